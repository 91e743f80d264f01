// Font files are read item by item: for the proportional fonts 101 advance
// widths first, then the 101 glyph strings of the characters 32..132. The file
// is read completely into a new table before it replaces the loaded font, so a
// damaged file leaves the font that was loaded before intact.
#include "tools/font.h"

#include "platform/decimal_text.h"
#include "platform/failure.h"
#include "shell/line_entry.h"
#include "tools/glyph_call.h"
#include "tools/item_reader.h"

namespace dova {

namespace {

constexpr std::array<FontMetrics, font_count> font_table{{
    {40, 8, 9, 6, false},
    {20, 16, 18, 14, false},
    {32, 0, 20, 16, true},
    {32, 0, 32, 25, true},
    {39, 0, 37, 25, true},
}};

constexpr int last_text_column_px = 319;

std::string glyph_string(ItemReader& reader) {
    std::string glyph = reader.read_string();
    if (glyph.size() > static_cast<std::size_t>(max_item_length)) throw Failure(code::illegal_function_call);
    return glyph;
}

void read_font_file(LoadedFont& font, ItemReader& reader, bool proportional) {
    // A width is the numeric value of its item, rounded; beyond 16 bits is an overflow.
    if (proportional) {
        for (int& width : font.widths)
            width = round_to_integer(reader.read_number());
    }
    for (std::string& glyph : font.glyphs)
        glyph = glyph_string(reader);
}

}  // namespace

struct EarlierFonts {
    struct Tables {
        std::shared_ptr<const std::string> source;  // the kept copy they were read from
        std::array<std::string, glyph_count> glyphs;
        std::array<int, glyph_count> widths{};
    };
    std::array<Tables, font_count> fonts;
};

namespace {

// Whether font_number was read before from the same kept copy.
bool has_earlier(const LoadedFont& font, int font_number, const std::shared_ptr<const std::string>& source) {
    return source && font.earlier &&
           font.earlier->fonts[static_cast<std::size_t>(font_number - 1)].source == source;
}

// The tables of the font (font.number) read before.
void take_earlier(LoadedFont& font, bool proportional) {
    const EarlierFonts::Tables& earlier = font.earlier->fonts[static_cast<std::size_t>(font.number - 1)];
    font.glyphs = earlier.glyphs;
    if (proportional) font.widths = earlier.widths;
}

void remember(LoadedFont& font, const std::shared_ptr<const std::string>& source) {
    if (!source) return;
    if (!font.earlier) font.earlier = std::make_shared<EarlierFonts>();
    font.earlier->fonts[static_cast<std::size_t>(font.number - 1)] = {source, font.glyphs, font.widths};
}

}  // namespace

const FontMetrics& font_metrics(int font) {
    if (font < 1 || font > font_count) throw Failure(code::illegal_function_call);
    return font_table[static_cast<std::size_t>(font - 1)];
}

int baseline_offset(int font) {
    return font_metrics(font).baseline_offset_px;
}

std::string font_file_name(int font) {
    return "DOVA.FT" + std::to_string(font);
}

void load_font(LoadedFont& font, DosFiles& files, int font_number) {
    if (font_number == font.number) return;
    const FontMetrics& metrics = font_metrics(font_number);
    files.open(font_file_number, font_file_name(font_number), FileMode::input);
    // Tables read before from the same kept copy are copied into the strings
    // of the loaded font, which mostly hold enough room for them already.
    const std::shared_ptr<const std::string> source = files.input_source(font_file_number);
    if (has_earlier(font, font_number, source)) {
        files.close(font_file_number);
        font.number = font_number;
        take_earlier(font, metrics.proportional);
        return;
    }
    // Every glyph is read into the new table; the widths stay those of the
    // last proportional font unless this one is proportional.
    LoadedFont fresh;
    fresh.number = font_number;
    fresh.widths = font.widths;
    fresh.earlier = font.earlier;
    try {
        ItemReader reader(files, font_file_number);
        read_font_file(fresh, reader, metrics.proportional);
        remember(fresh, source);
    } catch (...) {
        files.close(font_file_number);
        throw;
    }
    files.close(font_file_number);
    font = std::move(fresh);
}

int glyph_code_of(unsigned char character) {
    const int code = character - first_glyph_character;
    return code >= 0 && code < glyph_count ? code : 0;
}

TextDrawing build_text_drawing_string(LoadedFont& font, DosFiles& files, int font_number,
                                      std::string_view text, int* text_tool_width) {
    load_font(font, files, font_number);
    const FontMetrics& metrics = font_metrics(font_number);
    TextDrawing result;
    result.drawing = "BD" + decimal_text(metrics.baseline_offset_px);
    for (const char character : text) {
        const int code = glyph_code_of(static_cast<unsigned char>(character));
        if (text_tool_width && metrics.proportional) {
            const int advance = font.widths[static_cast<std::size_t>(code)];
            if (*text_tool_width + advance > last_text_column_px) break;
            *text_tool_width += advance;
        }
        result.drawing += glyph_call(code);
        result.last_glyph_code = code;
        ++result.glyph_count;
    }
    return result;
}

}  // namespace dova
