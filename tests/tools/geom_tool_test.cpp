// The GEOM tool: its limits and caps, the curves against points computed
// here in single precision from the pattern formulas, and the dialogue end to
// end through the placement step into the working file.
#include "tools/geom_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/text_grid.h"
#include "tests/tools/tool_rig.h"
#include "tools/geom_curves.h"

namespace dova {
namespace {

using testing::ToolRig;

// A pixel point with a defaulted ==, so EXPECT_EQ on two vectors of XY compares them point by
// point and prints both lists on a mismatch.
struct XY {
    int x, y;
    friend bool operator==(XY, XY) = default;
};

// The curve's points as the pattern table defines them: single precision,
// the angle advanced by repeated addition, coordinates rounded half away
// from zero. `cycles` is the value after the caps (the sinusoid's length).
std::vector<XY> reference_curve(int pattern, float a, float b, int n, float cycles) {
    // The division comes before the multiplication by 2π, in float, as the curve itself is
    // expected to compute it. Example: a polygon of 400 points over 1 cycle steps by 1/400 ×
    // 6.283185.
    const float step = cycles / static_cast<float>(n) * 6.283185f;
    std::vector<XY> points;
    float t = 0.0f;
    // The loop runs from 0 to n inclusive, so it gives n + 1 points. With one cycle, the last
    // angle is near 2π, and the last point rounds back onto the first, as the triangle test
    // checks.
    for (int i = 0; i <= n; ++i) {
        float x = 0.0f;
        float y = 0.0f;
        // The pattern numbers follow the menu: 1 polygon, 2 involute, 3 hypocycloid, 4 epicycloid,
        // 5 rose and 6 sinusoid. Every pattern is centred on (160, 100).
        if (pattern == 1) {
            x = a * cosf(t) + 160.0f;
            y = a * sinf(t) + 100.0f;
        } else if (pattern == 2) {
            x = (t * sinf(t) + cosf(t)) * a + 160.0f;
            y = (sinf(t) - t * cosf(t)) * a + 100.0f;
        } else if (pattern == 3) {
            const float phi = t * (a - b) / b;
            x = (a - b) * cosf(t) + b * cosf(phi) + 160.0f;
            // Each sum keeps its grouping as written, because float addition is not associative
            // and another order can move a rounded coordinate by a pixel.
            y = (100.0f - b * sinf(phi)) + (a - b) * sinf(t);
        } else if (pattern == 4) {
            const float phi = t * (a + b) / b;
            x = (160.0f - b * cosf(phi)) + (a + b) * cosf(t);
            y = (100.0f - b * sinf(phi)) + (a + b) * sinf(t);
        } else if (pattern == 5) {
            const float r = a * sinf(b * t);
            x = r * cosf(t) + 160.0f;
            y = r * sinf(t) + 100.0f;
        } else {
            // x grows by 1/(2π) per radian, so over the run it rises by `cycles` pixels. Example:
            // b = 79 and cycles = 158 give x from 160 to 318 and t / b spanning two wavelengths.
            x = t * 0.1591549f + 160.0f;
            y = a * sinf(t / b) + 100.0f;
        }
        // roundf takes halves away from zero, so 160.5 becomes 161, and the cast then only drops
        // the zero fraction.
        points.push_back({static_cast<int>(roundf(x)), static_cast<int>(roundf(y))});
        // The angle is accumulated rather than taken as i × step, because the two differ in the
        // last bits. The involute case below has a point one pixel apart under the other way.
        t = t + step;
    }
    return points;
}

// Point lists are 1-based: slots 1 to count hold the figure, and slot 0 is left out here.
std::vector<XY> points_of(const PointList& list) {
    std::vector<XY> points;
    for (int i = 1; i <= list.count; ++i)
        points.push_back({list.x[static_cast<std::size_t>(i)], list.y[static_cast<std::size_t>(i)]});
    return points;
}

// The fields are in the order of generate_curve's argument, so a case passes to it directly.
// `cycles` is the value after the caps.
struct CurveCase {
    const char* name;
    int pattern;
    float a, b;
    int n;
    float cycles;
};

// This lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const CurveCase& c, std::ostream* out) {
    *out << c.name;
}

class GeomCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(GeomCurve, MatchesThePatternFormulas) {
    const CurveCase& c = GetParam();
    PointList list;
    ASSERT_TRUE(generate_curve({static_cast<Pattern>(c.pattern), c.a, c.b, c.n, c.cycles}, list));
    // There are n steps after the starting point, hence n + 1 points.
    EXPECT_EQ(list.count, c.n + 1);
    EXPECT_EQ(points_of(list), reference_curve(c.pattern, c.a, c.b, c.n, c.cycles));
    // The first point lifts the pen and every later one draws. ASSERT stops at the first wrong
    // slot, and << i names that slot.
    EXPECT_EQ(list.pen[1], pen_move);
    for (int i = 2; i <= list.count; ++i)
        ASSERT_EQ(list.pen[static_cast<std::size_t>(i)], pen_draw) << i;
}

// The sinusoid's cycles value is its length in pixels: 2 × 79 is two wavelengths of 79.
INSTANTIATE_TEST_SUITE_P(
    Patterns, GeomCurve,
    ::testing::Values(CurveCase{"polygon_of_400", 1, 99, 0, 400, 1},
                      // Point 87 lies one pixel apart when the angle is taken as i x step.
                      CurveCase{"involute_accumulated_angle", 2, 1, 0, 122, 7},
                      CurveCase{"hypocycloid", 3, 30, 9, 40, 33}, CurveCase{"epicycloid", 4, 12, 11, 36, 143},
                      CurveCase{"rose_of_fractional_petals", 5, 33, 0.3f, 180, 10},
                      CurveCase{"sinusoid", 6, 49, 79, 60, 2 * 79}),
    [](const ::testing::TestParamInfo<CurveCase>& curve) { return std::string(curve.param.name); });

// The polygon's point limit is round(2π × radius) capped at 400, so radius 99 gives 400, not 622.
// Each epicycloid value fits round(99 − a) / 2 in integer division: a = 4 gives 95 / 2 = 47, and a
// = 90 gives 9 / 2 = 4.
TEST(GeomLimits, TheDialoguesBoundsFollowTheFirstValue) {
    EXPECT_EQ(points_limit(Pattern::polygon, 10), 63);  // round(62.8315)
    EXPECT_EQ(points_limit(Pattern::polygon, 99), 400);
    EXPECT_EQ(points_limit(Pattern::rose, 1), 400);
    EXPECT_EQ(second_value_limit(Pattern::epicycloid, 4), 47);
    EXPECT_EQ(second_value_limit(Pattern::epicycloid, 90), 4);
    EXPECT_EQ(second_value_limit(Pattern::epicycloid, 0.5f), 49);  // round(98.5) = 99
    EXPECT_EQ(second_value_limit(Pattern::sinusoid, 10), 319);
    EXPECT_EQ(first_value_limit(Pattern::involute), 15);
    EXPECT_EQ(first_value_limit(Pattern::epicycloid), 90);
    EXPECT_EQ(first_value_limit(Pattern::hypocycloid), 99);
}

// The arguments are pattern, first value, second value and requested cycles. Values over the cap
// are lowered, and none of them fails: the involute of radius 1 drops from 20 cycles to 15.7563,
// and the polygon is always one cycle.
TEST(GeomLimits, CyclesAreCappedSilently) {
    EXPECT_EQ(curve_cycles(Pattern::involute, 1, 0, 20), 15.7563f);
    EXPECT_EQ(curve_cycles(Pattern::involute, 2, 0, 5), 5.0f);
    // The sinusoid result is length = cycles × wavelength, capped at 319 pixels. The cap is
    // written as the float quotient times the wavelength, because that need not be exactly 319.0f.
    EXPECT_EQ(curve_cycles(Pattern::sinusoid, 10, 50, 10),
              319.0f / 50.0f * 50.0f);  // 6.38 cycles, 319 pixels
    EXPECT_EQ(curve_cycles(Pattern::sinusoid, 10, 50, 2), 100.0f);
    EXPECT_EQ(curve_cycles(Pattern::polygon, 10, 0, 7), 1.0f);
    // The rose has no cap on cycles.
    EXPECT_EQ(curve_cycles(Pattern::rose, 10, 5, 1000), 1000.0f);
}

// A second radius of 1e-38 makes (a − b) / b overflow the angle, and 1e38 cycles make the step
// itself overflow. Either way generate_curve returns false.
TEST(GeomCurve, AngleBeyondSinglePrecisionIsNoCurve) {
    PointList list;
    // A count of 7 is set beforehand as a marker, so the test can tell that a refused curve writes
    // nothing into the list.
    list.count = 7;
    EXPECT_FALSE(generate_curve({Pattern::hypocycloid, 99, 1e-38f, 10, 1}, list));
    EXPECT_FALSE(generate_curve({Pattern::rose, 50, 5, 10, 1e38f}, list));
    EXPECT_EQ(list.count, 7) << "the point list is left as it was";
}

// A rig that runs the GEOM tool on typed answers; W keeps each curve and a
// final Esc leaves the tool at its pattern prompt.
struct GeomRig : ToolRig {
    // Each text becomes one typed answer, queued in the given order.
    void answers(std::initializer_list<const char*> typed) {
        for (const char* text : typed)
            answer(text);
    }
    // The final Esc is queued after everything else, so after the last W the tool is back at its
    // pattern prompt and that Esc ends it.
    void run() {
        esc();
        geom_tool(machine);
    }
};

TEST(GeomTool, TriangleHasFourPointsTheLastOnTheFirst) {
    GeomRig m;
    // The answers are pattern 1, radius 10 and 3 points. The angles 0, 2π/3, 4π/3 and 2π give 10
    // cos(2π/3) = −5, so x = 155, and 10 sin(2π/3) = 8.66, so y rounds to 109.
    m.answers({"1", "10", "3"});
    m.input.type("W");
    m.run();
    const PointList& list = m.state.point_list;
    ASSERT_EQ(list.count, 4);
    EXPECT_EQ(list.x[4], list.x[1]);
    EXPECT_EQ(list.y[4], list.y[1]);
    // (170,100) (155,109) (155,91) (170,100): a box from (155,91), 15 x 18.
    EXPECT_EQ(m.working_file(),
              "\"D\",0,155,91,3,4,0,0,15,18,1,9,0,0,0\r\n\"\"\r\n\"BM+15,9M-15,9U18M+15,9\"\r\n");
    // No beeps, since every answer is within its limit.
    EXPECT_EQ(m.t.events.beeps, 0);
}

// Radius 0.5: the first corner's x is exactly 160.5 and rounds away from zero
// to 161; the two corners in between round to the same pixel, a zero-length
// draw written as H0.
TEST(GeomTool, HalvesRoundAwayFromZeroAndRepeatedPixelsGiveH0) {
    // The points are (161,100), (160,100), (160,100) and (161,100), so the box corner is
    // (160,100), the width is 1 and the height is 0.
    GeomRig m;
    m.answers({"1", ".5", "3"});
    m.input.type("W");
    m.run();
    // BR moves from the corner to 161, L draws back to 160, H0 is the repeated pixel, and R
    // returns to 161.
    EXPECT_EQ(m.working_file(), "\"D\",0,160,100,3,4,0,0,1,0,1,9,0,0,0\r\n\"\"\r\n\"BRLH0R\"\r\n");
}

// Each case types up to one prompt, and run()'s Esc then cancels there. That prompt is therefore
// the last thing shown, and nothing is written.
TEST(GeomTool, PromptsOfferTheLimits) {
    struct Case {
        const char* name;
        std::vector<const char*> typed;  // up to the prompt looked at, then Esc
        int row;
        const char* prompt;
    } cases[] = {
        {"polygon radius 10", {"1", "10"}, 9, "Number of points (3- 63): "},
        {"polygon radius 99", {"1", "99"}, 9, "Number of points (3- 400): "},
        {"involute", {"2"}, 7, "Radius (maximum 15): "},
        {"epicycloid", {"4"}, 7, "Radius (maximum 90): "},
        {"epicycloid radius 4", {"4", "4"}, 8, "Second radius (maximum 47): "},
        {"epicycloid radius 90", {"4", "90"}, 8, "Second radius (maximum 4): "},
        {"rose", {"5", "3"}, 8, "Second radius (maximum 99): "},
        {"sinusoid amplitude", {"6"}, 7, "Amplitude (1 to 99): "},
        {"sinusoid wavelength", {"6", "3"}, 8, "Wavelength (maximum 319): "},
        {"rose points", {"5", "3", "3"}, 9, "Number of points (3- 400): "},
        {"rose cycles", {"5", "3", "3", "20"}, 10, "Number of cycles: "},
    };
    for (const Case& c : cases) {
        GeomRig m;
        for (const char* text : c.typed)
            m.answer(text);
        m.run();
        // row_trimmed drops trailing blanks, so a space is added back to match prompts that end in
        // one.
        EXPECT_EQ(testing::row_trimmed(m.last_screen(), c.row) + " ", c.prompt) << c.name;
        EXPECT_EQ(m.t.events.beeps, 0) << c.name;
        EXPECT_FALSE(m.working_file_exists()) << c.name;
    }
}

// Each rejected answer beeps once, and the accepted ones still end as one object. Epicycloid
// radius 10 allows a second radius of round(89) / 2 = 44, so 45 beeps and 44 passes. A radius of
// 10 allows 63 points, so 64 beeps.
TEST(GeomTool, WrongAnswersBeepAndAskAgain) {
    struct Case {
        const char* name;
        std::vector<const char*> typed;  // a polygon or epicycloid of radius 10 in the end
        int beeps;
    } cases[] = {
        {"pattern numbers", {"7", "0", "x", "1", "10", "3"}, 3},
        {"radius", {"1", "0", "-5", "100", "1E9", "10", "3"}, 4},
        {"points", {"1", "10", "2", "64", "1E9", "63"}, 3},
        {"second radius", {"4", "10", "45", "0", "44", "3", "5"}, 2},
        {"cycles", {"4", "10", "2", "3", "0", "-1", "5"}, 2},
    };
    for (const Case& c : cases) {
        GeomRig m;
        for (const char* text : c.typed)
            m.answer(text);
        m.input.type("W");
        m.run();
        EXPECT_EQ(m.t.events.beeps, c.beeps) << c.name;
        // Exactly one object shows that the retries did not leave a partial curve behind.
        EXPECT_EQ(m.state.object_count, 1) << c.name;
    }
}

TEST(GeomTool, CappedCurvesThroughTheDialogue) {
    GeomRig involute;
    // The involute asks for 20 cycles and gets the capped 15.7563, so the reference is computed
    // with the capped value.
    involute.answers({"2", "1", "100", "20"});
    involute.input.type("W");
    involute.run();
    EXPECT_EQ(points_of(involute.state.point_list), reference_curve(2, 1, 0, 100, 15.7563f));

    // Wavelength 50 and 10 cycles: 6.38 cycles, 319 pixels from x = 160.
    GeomRig sinusoid;
    // The answers are amplitude 10, wavelength 50, 100 points and 10 cycles. A length of 500 is
    // capped to 319, so the box is 319 wide and point 101, the last, is at x = 160 + 319 = 479.
    sinusoid.answers({"6", "10", "50", "100", "10"});
    sinusoid.input.type("W");
    sinusoid.run();
    EXPECT_EQ(sinusoid.object.width, 319);
    EXPECT_EQ(sinusoid.state.point_list.x[101], 479);
}

// Rose 99 / 17 with 400 points over 11 cycles needs 26 outline strings: it is
// refused at the points prompt, and fewer points make it an object.
TEST(GeomTool, CurvesBeyondTwentyStringsAreRefusedAtThePointsPrompt) {
    GeomRig m;
    m.answers({"5", "99", "17", "400", "11"});
    m.answers({"100", "11"});
    m.input.type("W");
    m.run();
    EXPECT_EQ(m.t.events.beeps, 1);
    EXPECT_EQ(m.state.object_count, 1);
    EXPECT_EQ(m.state.point_list.count, 101);
    EXPECT_LE(m.object.string_count, 20);
}

TEST(GeomTool, EveryExampleBecomesAnObject) {
    struct Example {
        const char* pattern;
        std::vector<const char*> values;
    } examples[] = {
        {"2", {"1", "390", "15"}},        {"3", {"49", "19", "380", "19"}}, {"4", {"33", "8", "320", "8"}},
        {"5", {"33", ".3", "180", "10"}}, {"6", {"99", "64", "400", "5"}},
    };
    // One rig chains all five curves, since after each W the tool returns to its pattern prompt.
    GeomRig m;
    for (const Example& e : examples) {
        m.answer(e.pattern);
        for (const char* value : e.values)
            m.answer(value);
        m.input.type("W");
    }
    m.run();
    EXPECT_EQ(m.t.events.beeps, 0);
    EXPECT_EQ(m.state.object_count, 5);
}

// Esc is pressed at each hypocycloid prompt in turn: pattern, radius, second radius, points and
// cycles.
TEST(GeomTool, EscAtAnyPromptReturns) {
    const std::vector<std::vector<const char*>> answered_before_esc = {
        {}, {"3"}, {"3", "30"}, {"3", "30", "9"}, {"3", "30", "9", "40"},
    };
    for (const auto& typed : answered_before_esc) {
        GeomRig m;
        for (const char* text : typed)
            m.answer(text);
        m.run();
        // An empty key queue shows the Esc was read at that prompt and not left over.
        EXPECT_TRUE(m.input.keys.empty()) << typed.size();
        EXPECT_FALSE(m.working_file_exists()) << typed.size();
        // Every way out through Esc sets esc_flag to 1.
        EXPECT_EQ(m.state.esc_flag, 1) << typed.size();
    }
}

TEST(GeomTool, MenuAndExamplesOnTheTextScreen) {
    GeomRig m;
    m.answer("6");
    m.run();
    const TextGrid& screen = m.last_screen();
    EXPECT_EQ(testing::row_trimmed(screen, 3), "1. Polygon          2. Involute         3. Hypocycloid");
    EXPECT_EQ(testing::row_trimmed(screen, 4), "4. Epicycloid       5. Rose             6. Sinusoid");
    // text_at reads 31 columns of row 6, so the echoed answer after the prompt is checked too.
    EXPECT_EQ(testing::text_at(screen, 6, 1, 31), "Enter a pattern number (1-6): 6");
    EXPECT_EQ(testing::row_trimmed(screen, 12), "For example, try the following:");
    EXPECT_EQ(testing::row_trimmed(screen, 13), "amplitude=50, wavelength=50, points=24,  cycles=6");
    EXPECT_EQ(testing::row_trimmed(screen, 16), "amplitude=99, wavelength=64, points=400, cycles=5");
    // The example rows end at row 16.
    EXPECT_EQ(testing::row_trimmed(screen, 17), "");

    GeomRig polygon;
    polygon.answer("1");
    polygon.run();
    EXPECT_EQ(testing::row_trimmed(polygon.last_screen(), 12), "") << "the polygon has no examples";
}

// Whatever tool ran before, a GEOM curve can be flipped; with two displays
// the placement step's instructions, F line included, are on the monochrome one.
TEST(GeomTool, FlipIsOfferedAfterTheBoxTool) {
    GeomRig m;
    m.use_two_displays();
    m.state.current_tool = tool::box;
    m.answers({"1", "10", "3"});
    m.input.type("FW");
    m.run();
    EXPECT_EQ(m.working_file(),
              "\"D\",0,155,91,3,4,0,0,15,18,1,9,0,0,0\r\n\"BR 15\"\r\n\"BM-15,9M+15,9U18M-15,9\"\r\n");
    EXPECT_TRUE(m.was_shown(14, 1, "        F key to flip"));
}

}  // namespace
}  // namespace dova
