// The shape-string interpreter checked against graphics memory: which pixels a
// string sets, where it leaves the current point, and how damaged strings fail.
#include "tools/shape_interpreter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/support/case_name.h"
#include "tests/support/failure_code.h"
#include "tests/support/test_machine.h"
#include "tools/glyph_call.h"

namespace dova {
namespace {

struct Pixel {
    int x;
    int y;
    int colour;
    friend bool operator==(const Pixel&, const Pixel&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Pixel& p) {
        return out << "(" << p.x << "," << p.y << " c" << p.colour << ")";
    }
};

class ShapeInterpreterTest : public ::testing::Test {
protected:
    void SetUp() override { machine.display.select_graphics_screen(); }

    // Every pixel that is not background, row by row.
    std::vector<Pixel> lit_pixels() const {
        std::vector<Pixel> lit;
        for (int y = 0; y < screen_height_px; ++y) {
            for (int x = 0; x < screen_width_px; ++x) {
                const int colour = get_pixel(machine.adapter.colour.memory, x, y);
                if (colour != 0) lit.push_back({x, y, colour});
            }
        }
        return lit;
    }

    static std::vector<Pixel> sorted(std::vector<Pixel> pixels) {
        std::sort(pixels.begin(), pixels.end(),
                  [](const Pixel& a, const Pixel& b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
        return pixels;
    }

    void draw(std::string_view shape, std::span<const std::string> glyphs = {}) {
        draw_shape(machine.display, shape, glyphs);
    }

    const ShapePen& pen() const { return machine.adapter.pen; }

    // A fresh pen on a cleared screen.
    void start_over() {
        machine.adapter.pen = ShapePen{};
        machine.adapter.colour.memory.fill(0);
    }

    // The string as given and padded with blanks, which change nothing: long
    // strings are read once and drawn from their kept reading after that, so
    // the padded one, drawn twice, is checked from both.
    static std::vector<std::string> readings(const std::string& shape) {
        const std::string padded = shape + std::string(100, ' ');
        return {shape, padded, padded};
    }

    testing::TestMachine machine;
};

// Where strings that draw nothing leave the current point, from a fresh pen at
// (160, 100) with no scale set.
struct EndPointCase {
    const char* name;
    std::string shape;
    int x;
    int y;
};

class ShapeEndPoint : public ShapeInterpreterTest, public ::testing::WithParamInterface<EndPointCase> {};

TEST_P(ShapeEndPoint, LeavesCurrentPointThere) {
    for (const std::string& shape : readings(GetParam().shape)) {
        SCOPED_TRACE(shape);
        start_over();
        draw(shape);
        EXPECT_EQ(pen().x, GetParam().x);
        EXPECT_EQ(pen().y, GetParam().y);
        EXPECT_FALSE(pen().no_draw_pending);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ShapeEndPoint,
    ::testing::Values(
        // Default lengths: a letter alone moves by 1, at the end or before another letter.
        EndPointCase{"U", "BU", 160, 99}, EndPointCase{"D", "BD", 160, 101},
        EndPointCase{"L", "BL", 159, 100}, EndPointCase{"R", "BR", 161, 100},
        EndPointCase{"E", "BE", 161, 99}, EndPointCase{"F", "BF", 161, 101},
        EndPointCase{"G", "BG", 159, 101}, EndPointCase{"H", "BH", 159, 99},
        EndPointCase{"DefaultBeforeLetter", "BUBRBR", 162, 99},
        // The scale rule: d * S / 4 truncated toward zero, per command.
        EndPointCase{"S2R1", "S2BR1", 160, 100}, EndPointCase{"S2R3", "S2BR3", 161, 100},
        EndPointCase{"S8R3", "S8BR3", 166, 100}, EndPointCase{"S6L3", "S6BL3", 156, 100},
        EndPointCase{"S255R1", "S255BR1", 223, 100},
        EndPointCase{"S2ErrorsAccumulate", "S2BR1BR1BR1", 160, 100},
        EndPointCase{"S8Diagonal", "S8BH3", 154, 94}, EndPointCase{"S4Unscaled", "S4BR7", 167, 100},
        // Absolute and relative M: only a sign on x makes it relative; absolute is never scaled.
        EndPointCase{"AbsoluteNegativeY", "BM 10,-5", 10, -5},
        EndPointCase{"RelativeMinus", "BM-10,5", 150, 105}, EndPointCase{"RelativePlus", "BM+10,-5", 170, 95},
        EndPointCase{"RelativeDoubleMinus", "BM--5,3", 165, 103},
        EndPointCase{"AbsoluteNotScaled", "S8BM10,20", 10, 20},
        EndPointCase{"RelativeScaled", "S8BM+3,-2", 166, 96},
        // Reading: lower case, blanks and semicolons anywhere.
        EndPointCase{"LowerCase", "bm10,20", 10, 20}, EndPointCase{"BlanksInsideNumber", "BR 1 2", 172, 100},
        EndPointCase{"Semicolons", "B;M10,10;BR5;", 15, 10}, EndPointCase{"PlusSkipped", "BR+5", 165, 100},
        // A fifth digit is fine when only blanks and semicolons follow it.
        EndPointCase{"FifthDigitAtEnd", "BR00012 ; ", 172, 100},
        // 16-bit coordinates wrap.
        EndPointCase{"Wraps16Bit", "BM9999,0BR9999BR9999BR4000", -31539, 0},
        // N: after the move the point returns to where it started, clamped to the screen.
        EndPointCase{"ReturnPrefix", "BM10,10NBR5", 10, 10},
        EndPointCase{"ReturnPrefixClamped", "BM0,199BL5BD100NBR5", 0, 199}),
    [](const auto& case_info) { return case_info.param.name; });

// Damaged strings fail with code 5 at the offending command.
class ShapeFailure : public ShapeInterpreterTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShapeFailure, FailsWithInvalidArgument) {
    for (const std::string& shape : readings(GetParam()))
        EXPECT_EQ(testing::failure_code([&] { draw(shape); }), code::illegal_function_call);
}

INSTANTIATE_TEST_SUITE_P(Damaged, ShapeFailure,
                         ::testing::Values("S0", "S", "S-1", "S256", "SR", "C", "CU", "M10", "M10,", "M,5",
                                           "M", "Q", "A1", "R1,", "R,", "R-", "R00012U", "R123456", "X",
                                           "X\3", "X\0031", "XA00", std::string("X") + '\3' + "99", "=",
                                           "R=ABC", "Z", "\xC0", "BM10,10\"", "R5?"),
                         [](const ::testing::TestParamInfo<std::string>& case_info) {
                             return testing::shape_case_name(case_info.index, case_info.param);
                         });

TEST_F(ShapeInterpreterTest, ZeroLengthMoveSetsOnePixelUnlessNoDraw) {
    draw("R0");
    EXPECT_EQ(lit_pixels(), (std::vector<Pixel>{{160, 100, 3}}));
    draw("BM10,10BR0");
    EXPECT_EQ(lit_pixels(), (std::vector<Pixel>{{160, 100, 3}}));
}

// Lines: a + 1 pixels along the longer extent (y on a tie), error term from a / 2.
struct LineCase {
    const char* name;
    std::string shape;
    std::vector<Pixel> pixels;
};

class ShapeLine : public ShapeInterpreterTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ShapeLine, SetsExactlyThesePixels) {
    for (const std::string& shape : readings(GetParam().shape)) {
        SCOPED_TRACE(shape);
        start_over();
        draw(shape);
        EXPECT_EQ(lit_pixels(), sorted(GetParam().pixels));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShapeLine,
    ::testing::Values(
        LineCase{"Shallow", "BM0,0M5,2", {{0, 0, 3}, {1, 0, 3}, {2, 1, 3}, {3, 1, 3}, {4, 2, 3}, {5, 2, 3}}},
        LineCase{"ShallowBackwards",
                 "BM5,2M0,0",
                 {{5, 2, 3}, {4, 2, 3}, {3, 1, 3}, {2, 1, 3}, {1, 0, 3}, {0, 0, 3}}},
        LineCase{"Steep", "BM0,0M1,4", {{0, 0, 3}, {0, 1, 3}, {1, 2, 3}, {1, 3, 3}, {1, 4, 3}}},
        LineCase{"TieIsDiagonal", "BM10,10G3", {{10, 10, 3}, {9, 11, 3}, {8, 12, 3}, {7, 13, 3}}},
        LineCase{"ScaledR1AtS8", "BM10,10S8R1", {{10, 10, 3}, {11, 10, 3}, {12, 10, 3}}},
        LineCase{"C5Ignored", "C1C5BM0,0R0", {{0, 0, 1}}},
        LineCase{"ColourLow8Bits", "C257BM0,0R0", {{0, 0, 1}}},
        LineCase{"C0DrawsBackground", "BM0,0R2C0BL1R0", {{0, 0, 3}, {2, 0, 3}}},
        LineCase{"EndPointsClampedSeparately", "BM0,5BL10M3,5", {{0, 5, 3}, {1, 5, 3}, {2, 5, 3}, {3, 5, 3}}},
        LineCase{"WhollyOffScreenHitsCorner", "BM400,-20R10", {{319, 0, 3}}}),
    [](const auto& case_info) { return case_info.param.name; });

TEST_F(ShapeInterpreterTest, OffScreenLineIsClampedButCurrentPointIsNot) {
    draw("BM300,150M400,250");
    const auto lit = lit_pixels();
    ASSERT_EQ(lit.size(), 50u);  // 199 - 150 + 1 rows, y the longer extent
    EXPECT_EQ(lit.front(), (Pixel{300, 150, 3}));
    EXPECT_EQ(lit.back(), (Pixel{319, 199, 3}));
    for (const Pixel& p : lit)
        EXPECT_TRUE(p.x >= 300 && p.x <= 319) << p;
    EXPECT_EQ(pen().x, 400);
    EXPECT_EQ(pen().y, 250);

    // R10 continues from (400, 250): both its ends clamp to the corner pixel already set.
    draw("R10");
    EXPECT_EQ(lit_pixels(), lit);
    EXPECT_EQ(pen().x, 410);
    EXPECT_EQ(pen().y, 250);
}

TEST_F(ShapeInterpreterTest, StateCarriesOverBetweenCalls) {
    draw("C2S8");
    draw("BM0,0");
    draw("B");
    draw("R1");  // the no-draw prefix set by the previous call applies here
    draw("R1");
    EXPECT_EQ(lit_pixels(), (std::vector<Pixel>{{2, 0, 2}, {3, 0, 2}, {4, 0, 2}}));
    EXPECT_EQ(pen().scale, 8);
}

TEST_F(ShapeInterpreterTest, FailureKeepsWhatWasDrawn) {
    for (const std::string& shape : readings("BM0,0R3S0R3")) {
        start_over();
        EXPECT_EQ(testing::failure_code([&] { draw(shape); }), code::illegal_function_call);
        EXPECT_EQ(lit_pixels(), (std::vector<Pixel>{{0, 0, 3}, {1, 0, 3}, {2, 0, 3}, {3, 0, 3}}));
        EXPECT_EQ(pen().x, 3);
    }
}

// A string kept from an earlier drawing is never taken for another one: the
// same buffer changed in place, or glyphs changed under the same table.
TEST_F(ShapeInterpreterTest, ChangedStringsAndGlyphsAreReadAgain) {
    std::string shape = "BM0,0" + std::string(60, ' ') + "R1";
    draw(shape);
    shape.back() = '4';
    start_over();
    draw(shape);
    EXPECT_EQ(pen().x, 4);

    std::vector<std::string> glyphs{"R2" + std::string(40, ' ')};
    const std::string text = "BM0,0" + std::string(30, ' ') + glyph_call(0);
    draw(text, glyphs);
    glyphs[0] = "D2" + std::string(40, ' ');
    start_over();
    draw(text, glyphs);
    EXPECT_EQ(pen().x, 0);
    EXPECT_EQ(pen().y, 2);
}

// A kept string of relative moves drawn again, elsewhere, is drawn from what
// its earlier drawing set (its stamp): the same pixels and the same pen as a
// string never drawn before, also where the stamp does not fit and the
// string is drawn command by command (near the edges, where line ends are
// clamped).
TEST_F(ShapeInterpreterTest, KeptStringsDrawnAgainElsewhereSetTheSamePixels) {
    static int drawn = 0;  // each string is new to the process: trailing blanks make it unique
    const auto unique = [](const std::string& moves) { return moves + std::string(40 + ++drawn, ' '); };
    const std::string moves[] = {"BR5D5L5U5E3F3G3H3R0",
                                 "NR10ND10NL10NU10BM+3,3R1",
                                 "M+7,-3M-2,9BM+4,4R0L1",
                                 "R100D50L100U50M+60,30",
                                 "M+3,40M-3,-40M+40,3M-1,1",
                                 "R3D2B",
                                 "R3D2N",
                                 "BM-30,-20M+2,1M+2,1M+2,2M+1,5"};
    const int scales[] = {0, 4, 7, 13};
    const struct {
        int x;
        int y;
    } starts[] = {{160, 100}, {5, 5}, {100, 80}, {300, 190}, {0, 199}, {61, 3}};
    const auto draw_at = [&](const std::string& shape, int scale, int x, int y, bool no_draw) {
        start_over();
        draw("BM" + std::to_string(x) + "," + std::to_string(y));
        if (scale != 0) draw("S" + std::to_string(scale));
        draw("C2");
        if (no_draw) draw("B");
        draw(shape);
    };
    for (const std::string& m : moves) {
        for (const int scale : scales) {
            for (const bool no_draw : {false, true}) {
                const std::string kept = unique(m);
                // The stamp is made the second time the string is drawn.
                draw_at(kept, scale, 120, 90, no_draw);
                draw_at(kept, scale, 120, 90, no_draw);
                for (const auto& start : starts) {
                    SCOPED_TRACE(m + " S" + std::to_string(scale) + " at " + std::to_string(start.x) + "," +
                                 std::to_string(start.y) + (no_draw ? " after B" : ""));
                    draw_at(unique(m), scale, start.x, start.y, no_draw);
                    const GraphicsMemory expected = machine.adapter.colour.memory;
                    const ShapePen expected_pen = pen();
                    draw_at(kept, scale, start.x, start.y, no_draw);
                    EXPECT_TRUE(machine.adapter.colour.memory == expected);
                    EXPECT_EQ(pen().x, expected_pen.x);
                    EXPECT_EQ(pen().y, expected_pen.y);
                    EXPECT_EQ(pen().no_draw_pending, expected_pen.no_draw_pending);
                    EXPECT_EQ(pen().return_pending, expected_pen.return_pending);
                }
            }
        }
    }
}

// Every line over a screen already patterned, in each colour, against a
// plain pixel-by-pixel drawing: the pixels beside the line, in the same
// bytes, keep their colours.
TEST_F(ShapeInterpreterTest, LinesSetTheirPixelsAndNoOthers) {
    GraphicsMemory patterned{};
    for (std::size_t i = 0; i < patterned.size(); ++i)
        patterned[i] = static_cast<std::uint8_t>(i * 73 + 41);
    const auto expected_after = [&](int x0, int y0, int x1, int y1, int colour) {
        GraphicsMemory memory = patterned;
        const int extent_x = std::abs(x1 - x0);
        const int extent_y = std::abs(y1 - y0);
        const bool x_longer = extent_x > extent_y;
        const int a = std::max(extent_x, extent_y);
        const int b = std::min(extent_x, extent_y);
        const int step_x = (x1 > x0) - (x1 < x0);
        const int step_y = (y1 > y0) - (y1 < y0);
        int error = a / 2;
        for (int i = 0, x = x0, y = y0; i <= a; ++i) {
            set_pixel(memory, x, y, colour);
            error += b;
            const bool cross = error >= a;
            if (cross) error -= a;
            x += x_longer ? step_x : (cross ? step_x : 0);
            y += x_longer ? (cross ? step_y : 0) : step_y;
        }
        return memory;
    };
    const int ends[][4] = {{0, 0, 319, 0},     {319, 5, 0, 5},   {3, 7, 4, 7},      {1, 9, 2, 9},
                           {5, 9, 6, 9},       {2, 11, 13, 11},  {7, 12, 8, 12},    {4, 13, 11, 13},
                           {0, 20, 319, 199},  {319, 30, 0, 31}, {10, 40, 200, 45}, {200, 50, 10, 60},
                           {100, 0, 101, 199}, {50, 199, 55, 0}, {9, 9, 9, 9},      {30, 70, 37, 77}};
    for (const auto& e : ends) {
        for (int colour = 0; colour < 4; ++colour) {
            machine.adapter.colour.memory = patterned;
            draw("BM" + std::to_string(e[0]) + "," + std::to_string(e[1]) + "C" + std::to_string(colour) +
                 "M" + std::to_string(e[2]) + "," + std::to_string(e[3]));
            EXPECT_TRUE(machine.adapter.colour.memory == expected_after(e[0], e[1], e[2], e[3], colour))
                << e[0] << "," << e[1] << " to " << e[2] << "," << e[3] << " in colour " << colour;
        }
    }
}

TEST_F(ShapeInterpreterTest, TextScreenRefusesDrawing) {
    machine.display.select_text_screen(80);
    EXPECT_EQ(testing::failure_code([&] { draw("R0"); }), code::illegal_function_call);
}

TEST_F(ShapeInterpreterTest, GlyphCallDrawsGlyphThenContinues) {
    const std::vector<std::string> glyphs{"R2", "D1" + glyph_call(0) + "U1"};
    draw("BM10,10" + glyph_call(0) + "D2", glyphs);
    EXPECT_EQ(lit_pixels(),
              (std::vector<Pixel>{{10, 10, 3}, {11, 10, 3}, {12, 10, 3}, {12, 11, 3}, {12, 12, 3}}));

    // Nested: glyph 1 calls glyph 0 between its own moves.
    draw("BM50,50" + glyph_call(1) + "BR5", glyphs);
    EXPECT_EQ(pen().x, 57);
    EXPECT_EQ(pen().y, 50);
    EXPECT_EQ(get_pixel(machine.adapter.colour.memory, 52, 51), 3);
    EXPECT_EQ(get_pixel(machine.adapter.colour.memory, 52, 50), 3);
}

TEST(GlyphCall, EveryGlyphCodeHasItsOwnFourCharacterCall) {
    for (int code = 0; code <= 100; ++code) {
        const std::string call = glyph_call(code);
        ASSERT_EQ(call.size(), 4u);
        EXPECT_EQ(call[1], string_reference_mark);
        EXPECT_EQ(referenced_glyph(call[2], call[3]), code);
    }
    EXPECT_FALSE(referenced_glyph(':', '1'));  // 101
    EXPECT_FALSE(referenced_glyph('/', '0'));
    EXPECT_FALSE(referenced_glyph('0', 'A'));
}

TEST_F(ShapeInterpreterTest, GlyphCallingItselfFailsInsteadOfOverflowing) {
    const std::vector<std::string> glyphs{"R1" + glyph_call(0)};
    EXPECT_EQ(testing::failure_code([&] { draw(glyph_call(0), glyphs); }), code::illegal_function_call);
}

// Glyphs that each call the next four times stay within the depth limit but
// would make one call draw 4^15 times; the work of one string is bounded, and
// the longest text the system makes (40 glyphs of 255 commands) stays below
// the bound.
TEST_F(ShapeInterpreterTest, GlyphFanOutFailsLikeTooDeepACall) {
    std::vector<std::string> glyphs;
    for (int code = 0; code < 15; ++code) {
        std::string glyph = "R1";
        for (int call = 0; call < 4; ++call)
            glyph += glyph_call(code + 1);
        glyphs.push_back(glyph);
    }
    glyphs.push_back("L1");
    EXPECT_EQ(testing::failure_code([&] { draw(glyph_call(0), glyphs); }), code::illegal_function_call);

    const std::vector<std::string> longest_glyph{std::string(255, 'B')};
    std::string longest_text = "BD6";
    for (int i = 0; i < 40; ++i)
        longest_text += glyph_call(0);
    EXPECT_NO_THROW(draw(longest_text, longest_glyph));
}

TEST_F(ShapeInterpreterTest, GlyphCallBeyondLoadedGlyphsFails) {
    const std::vector<std::string> glyphs{"R1"};
    EXPECT_EQ(testing::failure_code([&] { draw(glyph_call(1), glyphs); }), code::illegal_function_call);
}

}  // namespace
}  // namespace dova
