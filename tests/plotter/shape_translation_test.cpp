// The shared shape-string parser and the two shape-string translators, as
// tables of shape strings and the plotter text each must become.
#include <gtest/gtest.h>

#include <string>

#include "plotter/hpgl_translator.h"
#include "plotter/layout.h"
#include "plotter/plotter_numbers.h"
#include "plotter/shape_parser.h"
#include "plotter/type2_translator.h"

namespace dova {
namespace {

// One row of a translation table: the stored shape string, the layout state, and the exact text
// the translator must append.
struct TranslationCase {
    const char* name;
    const char* shape;  // the stored shape string
    int layout_state;
    const char* moves;  // what the translator appends to the command buffer
};

class HpglShapeString : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(HpglShapeString, BecomesRelativePenMoves) {
    const TranslationCase& c = GetParam();
    // `w` receives the second number of an M command and carries it between commands; each case
    // starts it at 0.
    int w = 0;
    EXPECT_EQ(hpgl_shape_string(c.shape, c.layout_state, w), c.moves);
}

// In horizontal layout y is negated: D10 becomes 0,-10, and M+5,+3 becomes 5,-3. A leading B turns
// the next command into a PU move, while the other letters join one PD list. A missing length is
// 1. Length digits are copied as written, so "05" and trailing blanks stay. Vertical layouts first
// turn each letter a quarter, so R5 becomes U5, giving 0,5. A letter the translator does not know,
// such as C, has its argument copied into the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, HpglShapeString,
    ::testing::Values(
        TranslationCase{"BlankMoveThenDraws", "BM+10,+5R20D10", layout::horizontal, "PU10,-5PD20,0,0,-10"},
        TranslationCase{"LengthOmittedAtEnd", "R", layout::horizontal, "PD1,0"},
        TranslationCase{"LengthOmittedBeforeLetter", "RU3", layout::horizontal, "PD1,0,0,3"},
        TranslationCase{"PlusDropped", "R+5", layout::horizontal, "PD5,0"},
        TranslationCase{"BlankDropped", "R 5", layout::horizontal, "PD5,0"},
        TranslationCase{"LeadingZeroKept", "R05", layout::horizontal, "PD05,0"},
        TranslationCase{"OnlyPlusIsLengthOne", "R+", layout::horizontal, "PD1,0"},
        TranslationCase{"BlankMoveThenSingleLetter", "BR5U", layout::horizontal, "PU5,0PD0,1"},
        TranslationCase{"AllDirections", "LUDEFGH2", layout::horizontal,
                        "PD-1,0,0,1,0,-1,1,1,1,-1,-1,-1,-2,2"},
        TranslationCase{"MoveNegativeBoth", "M-5,-3", layout::horizontal, "PD-5,3"},
        TranslationCase{"MovePositiveBoth", "M+5,+3", layout::horizontal, "PD5,-3"},
        TranslationCase{"MoveBlankBeforeSecond", "M+5, 3", layout::horizontal, "PD5,-3"},
        TranslationCase{"VerticalRight", "R5", layout::vertical_single, "PD0,5"},
        TranslationCase{"VerticalDown", "D5", layout::vertical_single, "PD5,0"},
        TranslationCase{"VerticalUpRight", "E5", layout::vertical_first_of_two, "PD-5,5"},
        TranslationCase{"VerticalMoveSwapsNumbers", "M+3,-2", layout::vertical_second_of_two, "PD-2,3"},
        TranslationCase{"ZeroDiagonalFromEllipse", "H0", layout::horizontal, "PD-0,0"},
        TranslationCase{"ColourCommandPassesThrough", "C2R5", layout::horizontal, "PD2,5,0"},
        TranslationCase{"PaddingStaysWithLastCommand", "R5   ", layout::horizontal, "PD5   ,0"},
        TranslationCase{"OnlyBlanks", "   ", layout::horizontal, "PD "},
        TranslationCase{"TrailingBlankMoveLetter", "R2B", layout::horizontal, "PD2,0PU1"},
        TranslationCase{"TwoBlankMoves", "BR2BU3D", layout::horizontal, "PU2,0PDPU0,3PD0,-1"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

class Type2ShapeString : public ::testing::TestWithParam<TranslationCase> {};

// Every length is multiplied by the unit factor for scale 4. Horizontal layout uses 8, so R5
// becomes 40/0. Vertical single uses 6, so M+3,-2 becomes 18 and -12, written swapped as -12/18.
// Unlike HP-GL, "05" is read as the value 5. A blank move ends in HJ, the first draw after
// anything else in IJ, and each later draw in J alone.
TEST_P(Type2ShapeString, BecomesRelativeMovesInPlotterUnits) {
    const TranslationCase& c = GetParam();
    int w = 0;
    const int k = type2_unit_factor(4, c.layout_state);
    EXPECT_EQ(type2_shape_string(c.shape, c.layout_state, k, w), c.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Type2ShapeString,
    ::testing::Values(
        TranslationCase{"BlankMoveThenDraws", "BM+10,+5R20D10", layout::horizontal, "80/-40HJ160/0IJ0/-80J"},
        TranslationCase{"LengthOmittedAtEnd", "R", layout::horizontal, "8/0IJ"},
        TranslationCase{"DrawsAfterDraw", "R5U2L", layout::horizontal, "40/0IJ0/16J-8/0J"},
        TranslationCase{"BlankMoveRestartsDrawing", "R1BR2R3", layout::horizontal, "8/0IJ16/0HJ24/0IJ"},
        TranslationCase{"TrailingBlankMoveLetter", "R2B", layout::horizontal, "16/0IJ1HJ"},
        TranslationCase{"LeadingZeroIsValue", "R05", layout::horizontal, "40/0IJ"},
        TranslationCase{"VerticalRight", "R5", layout::vertical_single, "0/30IJ"},
        TranslationCase{"VerticalMoveSwapsNumbers", "M+3,-2", layout::vertical_single, "-12/18IJ"},
        TranslationCase{"DiagonalsHorizontal", "E1F1G1H1", layout::horizontal, "8/8IJ8/-8J-8/-8J-8/8J"},
        TranslationCase{"UnknownLetterWritesArgument", "C2R5", layout::horizontal, "2IJ40/0J"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// Horizontal layout doubles the scale. Vertical single takes one and a half times the scale, with
// halves rounded up: 1 gives 1.5, then 2; 3 gives 4.5, then 5; 4 gives exactly 6.
TEST(Type2UnitFactor, RoundsHalvesUp) {
    struct Case {
        int scale;
        int layout_state;
        int factor;
    };
    for (const Case& c : {Case{4, layout::horizontal, 8}, Case{4, layout::vertical_single, 6},
                          Case{1, layout::vertical_single, 2}, Case{3, layout::vertical_single, 5},
                          Case{8, layout::horizontal, 16}, Case{1, layout::horizontal, 2}}) {
        EXPECT_EQ(type2_unit_factor(c.scale, c.layout_state), c.factor) << "scale " << c.scale;
    }
}

TEST(Type2ShapeString, LengthsWrapAtSixteenBits) {
    // The factor is passed in directly here, not taken from `type2_unit_factor`.
    int w = 0;
    // 4096 x 8 = 32768 wraps to -32768, as the 16-bit product does.
    EXPECT_EQ(type2_shape_string("R4096", layout::horizontal, 8, w), "-32768/0IJ");
}

// For M, the first number is read, then the parser skips the characters its canonical text takes,
// sign included, to reach the second number. That second number lands in `w`, negated for
// horizontal layout: "+5" gives -5. A bare M gives v=1 and w=0.
TEST(ParseArgument, SecondNumberOfMoveSkipsCanonicalLengthOfFirst) {
    struct Case {
        const char* shape;
        int v;
        int w;  // horizontal: negated
    };
    for (const Case& c : {Case{"M+10,+5", 10, -5}, Case{"M-123,4", -123, -4}, Case{"M+0,-7", 0, 7},
                          Case{"M+05,3", 5, 0},  // "05" is not canonical: the skip lands on ",3"
                          Case{"M", 1, 0}}) {
        // `w` starts at 99, so every row shows that `parse_argument` overwrites it, including with
        // 0.
        int w = 99;
        const ParsedCommand command = parse_argument(c.shape, 0, 'M', layout::horizontal, w);
        EXPECT_EQ(command.v, c.v) << c.shape;
        EXPECT_EQ(w, c.w) << c.shape;
    }
}

TEST(ParseArgument, BlankMoveArgumentKeepsEarlierSecondNumber) {
    int w = 42;
    // "M+" followed by a letter has no digits. `v` takes the default 1, `w` keeps its earlier 42,
    // and `next` points at index 2, the R that follows.
    const ParsedCommand command = parse_argument("M+R", 0, 'M', layout::horizontal, w);
    EXPECT_TRUE(command.blank_argument);
    EXPECT_EQ(command.v, 1);
    EXPECT_EQ(w, 42);
    EXPECT_TRUE(command.has_next);
    EXPECT_EQ(command.next, 2u);
}

TEST(ParseArgument, QuarterTurnForVerticalOutput) {
    // Each direction turns a quarter: R to U, U to L, L to D, D to R, and the diagonals likewise.
    // M and B are unchanged.
    const std::string from = "RULDEHGFMB";
    const std::string to = "ULDRHGFEMB";
    for (std::size_t i = 0; i < from.size(); ++i)
        EXPECT_EQ(quarter_turn(from[i]), to[i]);
}

// `fmt` puts a blank before values of zero and above, and nothing before negatives; `bare` drops
// the blank. Floats lose a zero fraction, so 100.0 prints as " 100". Negative zero prints as " 0".
TEST(PlotterNumbers, LeadingBlankOnlyForNonNegativeValues) {
    EXPECT_EQ(fmt(319), " 319");
    EXPECT_EQ(fmt(-14), "-14");
    EXPECT_EQ(fmt(0), " 0");
    EXPECT_EQ(bare(319), "319");
    EXPECT_EQ(fmt(149.5f), " 149.5");
    EXPECT_EQ(fmt(100.0f), " 100");
    EXPECT_EQ(fmt(-0.5f), "-0.5");
    EXPECT_EQ(fmt(-0.0f), " 0");
}

}  // namespace
}  // namespace dova
