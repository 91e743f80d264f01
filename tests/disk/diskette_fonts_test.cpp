// The five font files of the bundled diskette, loaded through the system's
// font loader and drawn with its shape interpreter.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/disk/diskette_machine.h"
#include "tools/font.h"
#include "tools/stored_form.h"

namespace dova::testing {
namespace {

// 127 - 32 = 95, so characters 127..132 have codes 95..100.
constexpr int first_special = 95;  // glyph codes of the characters 127..132

int glyph_code(char c) {
    // Going through unsigned char keeps character codes from 128 up positive; for example, 'A'
    // (65) becomes code 33.
    return static_cast<unsigned char>(c) - 32;
}

// Runs for each font number from the parameter. SetUp loads that font into font before every test.
class DisketteFont : public ::testing::TestWithParam<int> {
protected:
    DisketteMachine t;
    LoadedFont font;
    int number() const { return GetParam(); }
    const FontMetrics& metrics() const { return font_metrics(GetParam()); }
    // Proportional fonts advance by each glyph's own width; the others advance by the one cell
    // width for every glyph.
    int advance(int code) const {
        return metrics().proportional ? font.widths[static_cast<std::size_t>(code)] : metrics().cell_width_px;
    }
    void SetUp() override { load_font(font, t.files, number()); }
};

TEST_P(DisketteFont, LoadsWithEveryGlyphInTheStoredForm) {
    ASSERT_EQ(font.number, number());
    for (int code = 0; code < glyph_count; ++code) {
        EXPECT_EQ(stored_form_fault(font.glyphs[static_cast<std::size_t>(code)], max_glyph_length), "")
            << "font " << number() << " glyph " << code + 32;
    }
}

// Overhang past the advance that the TEXT tool allows for a last letter of font 5.
int allowed_overhang(int font_number, int code) {
    // Only font 5 has an allowance, and it is looked up by character: 'W' is code 55, and 55+32
    // selects the case that returns 3.
    if (font_number != 5) return 0;
    switch (code + 32) {
        case 'T':
        case 'V':
        case 'Z':
            return 1;
        case 'X':
        case '/':
            return 2;
        case 'N':
        case 'W':
            return 3;
        default:
            return 0;
    }
}

TEST_P(DisketteFont, GlyphsStayInTheirCellAndEndAtTheNextOrigin) {
    constexpr int origin_x = 100;
    constexpr int base_y = 100;
    for (int code = 0; code < glyph_count; ++code) {
        const std::string& glyph = font.glyphs[static_cast<std::size_t>(code)];
        const ShapeTrace trace = trace_shape(t.display, glyph, origin_x, base_y);
        SCOPED_TRACE("font " + std::to_string(number()) + " character " + std::to_string(code + 32));
        // Every glyph, blank ones included, must leave the pen at the next origin on the base
        // line. The cell bounds are checked only for glyphs that draw.
        EXPECT_EQ(trace.end.x, origin_x + advance(code));
        EXPECT_EQ(trace.end.y, base_y);
        if (!trace.drew) continue;
        // The cell starts baseline_offset_px above the base line and is height_px rows tall;
        // pixels must stay in that half-open range.
        EXPECT_GE(trace.pixels.min_y, base_y - metrics().baseline_offset_px);
        EXPECT_LT(trace.pixels.max_y, base_y - metrics().baseline_offset_px + metrics().height_px);
        EXPECT_GE(trace.pixels.min_x, origin_x);
        EXPECT_LE(trace.pixels.max_x, origin_x + advance(code) + allowed_overhang(number(), code));
    }
}

TEST_P(DisketteFont, HasLettersDigitsAndPunctuation) {
    for (char c : std::string("AZaz09.,;:!?()+-=/")) {
        const ShapeTrace trace =
            trace_shape(t.display, font.glyphs[static_cast<std::size_t>(glyph_code(c))], 100, 100);
        EXPECT_TRUE(trace.drew) << "font " << number() << " draws nothing for " << c;
    }
    // Glyph 0 is the space (character 32), and it must draw nothing.
    EXPECT_FALSE(trace_shape(t.display, font.glyphs[0], 100, 100).drew) << "the blank draws";
}

// Range(1, 6) stops before 6, so the suite covers fonts 1..5, named Font1..Font5.
INSTANTIATE_TEST_SUITE_P(AllFonts, DisketteFont, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& case_info) {
                             return "Font" + std::to_string(case_info.param);
                         });

TEST(DisketteFonts, LastLettersOfTheScriptOverhangByWhatTheTextToolAdds) {
    DisketteMachine t;
    LoadedFont font;
    load_font(font, t.files, 5);
    for (char c : std::string("TVZX/NW")) {
        const int code = glyph_code(c);
        const ShapeTrace trace =
            trace_shape(t.display, font.glyphs[static_cast<std::size_t>(code)], 100, 100);
        // This checks equality, not a bound: each listed letter reaches exactly width plus
        // allowance, so the allowance table is neither too small nor too generous.
        EXPECT_EQ(trace.pixels.max_x,
                  100 + font.widths[static_cast<std::size_t>(code)] + allowed_overhang(5, code))
            << c;
    }
}

TEST(DisketteFonts, SpecialGlyphsDrawWhereTheTextToolUsesThem) {
    DisketteMachine t;
    LoadedFont font;
    struct Case {
        int font;
        std::vector<int> drawn;  // characters 127..132 that must draw and advance
    };
    // Font 5 lists only four of the six special characters; 129 and 131 are not checked there.
    const Case cases[] = {{4, {127, 128, 129, 130, 131, 132}}, {5, {127, 128, 130, 132}}};
    for (const Case& c : cases) {
        load_font(font, t.files, c.font);
        for (int character : c.drawn) {
            const int code = character - 32;
            EXPECT_GE(code, first_special);
            EXPECT_TRUE(trace_shape(t.display, font.glyphs[static_cast<std::size_t>(code)], 100, 100).drew)
                << "font " << c.font << " special " << character;
            // A positive width is required so the special glyph moves the pen before the letter
            // that follows it.
            EXPECT_GT(font.widths[static_cast<std::size_t>(code)], 0);
        }
    }
}

// The tallest run of set pixels in one column among columns from..to.
int tallest_column(const Display& display, int from_x, int to_x) {
    int tallest = 0;
    for (int x = from_x; x <= to_x; ++x) {
        int run = 0;
        for (int y = 0; y < screen_height_px; ++y) {
            // Any clear pixel resets the run; the column range includes both ends.
            run = display.pixel(x, y) != 0 ? run + 1 : 0;
            tallest = std::max(tallest, run);
        }
    }
    return tallest;
}

// In font 4 the capitals B E H K L R and U get their stem from the special
// glyph the TEXT tool puts before them: the pair draws a full-height stem
// inside the special glyph's advance, the letter alone starts without one.
TEST(DisketteFonts, DecoratedCapitalsTakeTheirStemFromTheSpecialGlyph) {
    DisketteMachine t;
    LoadedFont font;
    load_font(font, t.files, 4);
    const ShapeTrace plain_d =
        trace_shape(t.display, font.glyphs[static_cast<std::size_t>(glyph_code('D'))], 100, 100);
    // The capital D's drawn height serves as the reference cap height.
    const int cap_height = plain_d.pixels.max_y - plain_d.pixels.min_y + 1;
    for (char c : std::string("BEHKLRU")) {
        // U is paired with special 132; every other letter is paired with 127.
        const int special = c == 'U' ? 132 : 127;
        const std::string& prefix = font.glyphs[static_cast<std::size_t>(special - 32)];
        const std::string& letter = font.glyphs[static_cast<std::size_t>(glyph_code(c))];
        const int prefix_width = font.widths[static_cast<std::size_t>(special - 32)];

        trace_shape(t.display, prefix + letter, 100, 100);
        // The full stem must stand within the prefix's advance and be at least two thirds of the
        // cap height.
        EXPECT_GE(tallest_column(t.display, 100, 100 + prefix_width), cap_height * 2 / 3)
            << c << " with its prefix";

        trace_shape(t.display, letter, 100, 100);
        // Drawn alone, the letter's first two columns must stay below half the cap height.
        EXPECT_LT(tallest_column(t.display, 100, 101), cap_height / 2) << c << " alone";
    }
}

}  // namespace
}  // namespace dova::testing
