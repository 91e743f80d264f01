// Font loading and the text drawing string, over font files on drive A.
#include "tools/font.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/failure.h"
#include "tests/support/failure_code.h"
#include "tests/support/test_machine.h"
#include "tools/glyph_call.h"
#include "tools/shape_interpreter.h"

namespace dova {
namespace {

// A font file: widths (proportional fonts only) then glyph strings in quotes,
// one item a line. glyph(c) gives the glyph of code c.
std::string font_file(int widths, int width_value, int glyphs, auto glyph) {
    std::string text;
    for (int i = 0; i < widths; ++i)
        text += std::to_string(width_value) + "\r\n";
    for (int c = 0; c < glyphs; ++c)
        text += "\"" + glyph(c) + "\"\r\n";
    return text + '\x1a';
}

std::string plain_glyph(int) {
    return "BR8";
}

class FontTest : public ::testing::Test {
protected:
    void put_font(int number, const std::string& bytes) {
        machine.root.put_file('A', font_file_name(number), bytes);
    }

    int load_failure_code(int font_number) {
        return testing::failure_code([&] { load_font(font, machine.files, font_number); });
    }

    testing::TestMachine machine;
    LoadedFont font;
};

TEST_F(FontTest, FontTableValues) {
    EXPECT_EQ(font_file_name(3), "DOVA.FT3");
    const int baselines[] = {6, 14, 16, 25, 25};
    for (int f = 1; f <= font_count; ++f)
        EXPECT_EQ(baseline_offset(f), baselines[f - 1]) << f;
    EXPECT_EQ(font_metrics(2).cell_width_px, 16);
    EXPECT_FALSE(font_metrics(2).proportional);
    EXPECT_TRUE(font_metrics(5).proportional);
    EXPECT_EQ(font_metrics(5).longest_text, 39);
    EXPECT_EQ(testing::failure_code([] { font_metrics(0); }), code::illegal_function_call);
    EXPECT_EQ(testing::failure_code([] { font_metrics(6); }), code::illegal_function_call);
}

TEST_F(FontTest, LoadsGlyphsAndWidths) {
    put_font(3, font_file(101, 7, 101, [](int c) { return "R" + std::to_string(c) + ",M+1,2"; }));
    load_font(font, machine.files, 3);
    EXPECT_EQ(font.number, 3);
    EXPECT_EQ(font.widths[0], 7);
    EXPECT_EQ(font.widths[100], 7);
    EXPECT_EQ(font.glyphs[0], "R0,M+1,2");
    EXPECT_EQ(font.glyphs[100], "R100,M+1,2");
    EXPECT_FALSE(machine.files.is_open(font_file_number));
}

TEST_F(FontTest, TextDrawingStringOfFixedFont) {
    put_font(2, font_file(0, 0, 101, plain_glyph));
    const TextDrawing text = build_text_drawing_string(font, machine.files, 2, "AB");
    EXPECT_EQ(text.drawing, "BD 14" + glyph_call(33) + glyph_call(34));
    EXPECT_EQ(text.glyph_count, 2);
    EXPECT_EQ(text.last_glyph_code, 34);
}

TEST_F(FontTest, LoadedFontIsNotReadAgain) {
    put_font(1, font_file(0, 0, 101, plain_glyph));
    load_font(font, machine.files, 1);
    machine.files.remove(font_file_name(1));
    EXPECT_EQ(load_failure_code(1), 0);
    EXPECT_EQ(font.number, 1);
}

TEST_F(FontTest, FixedFontKeepsWidthsOfLastProportionalFont) {
    put_font(3, font_file(101, 9, 101, plain_glyph));
    put_font(1, font_file(0, 0, 101, plain_glyph));
    load_font(font, machine.files, 3);
    load_font(font, machine.files, 1);
    EXPECT_EQ(font.number, 1);
    EXPECT_EQ(font.widths[50], 9);
}

// Fonts loaded in turn from font files that have settled (as they have in use)
// come back from the earlier load while the file is unchanged: the same
// tables, the widths of a fixed font still those of the last proportional
// one; a changed file is read again.
TEST_F(FontTest, FontsLoadedAgainMatchTheirFilesAndFollowAChange) {
    put_font(1, font_file(0, 0, 101, [](int c) { return "U" + std::to_string(c); }));
    put_font(3, font_file(101, 9, 101, plain_glyph));
    put_font(4, font_file(101, 5, 101, plain_glyph));
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        load_font(font, machine.files, 3);
        load_font(font, machine.files, 1);
        EXPECT_EQ(font.glyphs[7], "U7");
        EXPECT_EQ(font.widths[7], 9);
        load_font(font, machine.files, 4);
        load_font(font, machine.files, 1);
        EXPECT_EQ(font.widths[7], 5);
        EXPECT_EQ(font.glyphs[100], "U100");
    }
    put_font(1, font_file(0, 0, 101, [](int c) { return "D" + std::to_string(c); }));
    load_font(font, machine.files, 3);
    load_font(font, machine.files, 1);
    EXPECT_EQ(font.glyphs[7], "D7");
    EXPECT_EQ(font.widths[7], 9);
}

// Damaged or missing files fail clearly, close the file and keep the font loaded before.
struct BadFontCase {
    const char* name;
    int font;
    std::string bytes;  // empty: no file at all
    int code;
};

class BadFont : public FontTest, public ::testing::WithParamInterface<BadFontCase> {};

TEST_P(BadFont, FailsAndKeepsTheLoadedFont) {
    put_font(2, font_file(0, 0, 101, plain_glyph));
    load_font(font, machine.files, 2);
    const BadFontCase& c = GetParam();
    if (!c.bytes.empty()) put_font(c.font, c.bytes);
    EXPECT_EQ(load_failure_code(c.font), c.code);
    EXPECT_EQ(font.number, 2);
    EXPECT_EQ(font.glyphs[0], "BR8");
    EXPECT_FALSE(machine.files.is_open(font_file_number));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFont,
    ::testing::Values(
        BadFontCase{"Missing", 1, "", code::file_not_found},
        BadFontCase{"EmptyFile", 1, "\x1a", code::input_past_end},
        BadFontCase{"HundredGlyphs", 1, font_file(0, 0, 100, plain_glyph), code::input_past_end},
        BadFontCase{"NoGlyphsAfterWidths", 4, font_file(101, 5, 0, plain_glyph), code::input_past_end},
        BadFontCase{"WidthsOnlyHalf", 5, font_file(50, 5, 0, plain_glyph), code::input_past_end},
        BadFontCase{"WidthBeyond16Bits", 3, font_file(101, 40000, 101, plain_glyph), code::overflow},
        BadFontCase{"GlyphOver255", 1,
                    font_file(0, 0, 101, [](int c) { return std::string(c == 50 ? 300 : 1, 'R'); }),
                    code::illegal_function_call}),
    [](const auto& case_info) { return case_info.param.name; });

TEST_F(FontTest, TextToolCutsProportionalTextAt319) {
    put_font(3, font_file(101, 10, 101, plain_glyph));
    int width = 0;
    const TextDrawing text = build_text_drawing_string(font, machine.files, 3, std::string(40, 'W'), &width);
    EXPECT_EQ(text.glyph_count, 31);  // 310 fits, 320 would not
    EXPECT_EQ(width, 310);
    EXPECT_EQ(text.drawing.size(), 5u + 31u * glyph_call_length);

    width = 305;
    EXPECT_EQ(build_text_drawing_string(font, machine.files, 3, "WW", &width).glyph_count, 1);
    EXPECT_EQ(width, 315);

    // Outside the TEXT tool nothing is cut, and fixed-pitch fonts never count widths.
    EXPECT_EQ(build_text_drawing_string(font, machine.files, 3, std::string(40, 'W')).glyph_count, 40);
    put_font(1, font_file(0, 0, 101, plain_glyph));
    width = 315;
    EXPECT_EQ(build_text_drawing_string(font, machine.files, 1, std::string(40, 'W'), &width).glyph_count,
              40);
    EXPECT_EQ(width, 315);
}

TEST_F(FontTest, CharactersWithoutGlyphUseTheBlank) {
    put_font(1, font_file(0, 0, 101, plain_glyph));
    const TextDrawing text =
        build_text_drawing_string(font, machine.files, 1, std::string("\x1f\x84\x85\xff", 4));
    EXPECT_EQ(text.drawing, "BD 6" + glyph_call(0) + glyph_call(100) + glyph_call(0) + glyph_call(0));
    EXPECT_EQ(text.last_glyph_code, 0);
}

TEST_F(FontTest, DrawingStringDrawsTheGlyphsOnTheBaseline) {
    // Glyph of "A" a 2-pixel stroke up, then one advance of 4; the blank advances 4.
    put_font(1, font_file(0, 0, 101, [](int c) { return std::string(c == 33 ? "U1BD1BR4" : "BR4"); }));
    const TextDrawing text = build_text_drawing_string(machine.state.loaded_font, machine.files, 1, "A A");
    machine.display.select_graphics_screen();
    draw_shape(machine.machine, "BM10,20C3S4" + text.drawing);
    const auto& memory = machine.adapter.colour.memory;
    EXPECT_EQ(get_pixel(memory, 10, 26), 3);  // baseline 6 below the top
    EXPECT_EQ(get_pixel(memory, 10, 25), 3);
    EXPECT_EQ(get_pixel(memory, 18, 26), 3);  // third glyph, two advances on
    EXPECT_EQ(get_pixel(memory, 18, 25), 3);
    EXPECT_EQ(get_pixel(memory, 14, 26), 0);
    EXPECT_EQ(machine.adapter.pen.x, 22);
}

}  // namespace
}  // namespace dova
