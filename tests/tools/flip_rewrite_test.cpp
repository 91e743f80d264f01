// The flip rewrite mirrors outlines left to right and undoes itself.
#include "edit/flip_rewrite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/test_machine.h"
#include "tools/shape_interpreter.h"

namespace dova {
namespace {

// Each string is the other's mirror, so one case checks both directions.
struct FlipCase {
    std::string outline;
    std::string flipped;
};

class FlipRewrite : public ::testing::TestWithParam<FlipCase> {};

TEST_P(FlipRewrite, MirrorsAndRestores) {
    EXPECT_EQ(flip_rewritten(GetParam().outline), GetParam().flipped);
    EXPECT_EQ(flip_rewritten(GetParam().flipped), GetParam().outline);
}

// Between them the cases swap R with L, E with H and F with G, negate the x offset of a relative
// M, and keep B, U, D, spaces and the empty string.
INSTANTIATE_TEST_SUITE_P(Outlines, FlipRewrite,
                         ::testing::Values(FlipCase{"BD10R20F10U20M-30,10", "BD10L20G10U20M+30,10"},
                                           FlipCase{"M+120,-5", "M-120,-5"}, FlipCase{"BEFGHRL", "BHGFELR"},
                                           FlipCase{"BU 5D 12", "BU 5D 12"}, FlipCase{"", ""},
                                           FlipCase{"M+5,3R2M-5,-3", "M-5,3L2M+5,-3"},
                                           FlipCase{"R 20D 10L 20U 10   ", "L 20D 10R 20U 10   "}),
                         [](const ::testing::TestParamInfo<FlipCase>& case_info) {
                             // Non-alphanumerics become "_", so the second case is named
                             // "case1_M_120__5".
                             return testing::shape_case_name(case_info.index, case_info.param.outline);
                         });

// flip_rewrite edits the strings in place.
TEST(FlipRewriteStrings, RewritesEveryGivenString) {
    std::vector<std::string> strings{"R5", "M+1,2E"};
    flip_rewrite(strings);
    EXPECT_EQ(strings, (std::vector<std::string>{"L5", "M-1,2H"}));
}

// Drawn behind the flip prefix "BR" + width, the rewritten outline is the
// original mirrored about the vertical centre line of its box.
TEST(FlipRewriteDrawing, MirrorsPixelsInsideTheBox) {
    const std::string outline = "BD10R20F10U20M-30,10E3";
    const int origin_x = 100;
    // x runs 0, 20, 30, 30 and M-30 brings it back to 0, so the outline's box is 30 wide, matching
    // the BR 30 prefix below.
    const int width = 30;
    testing::TestMachine plain;
    testing::TestMachine flipped;
    plain.display.select_graphics_screen();
    flipped.display.select_graphics_screen();
    draw_shape(plain.display, "BM100,40S4" + outline);
    draw_shape(flipped.display, "BM100,40S4BR 30" + flip_rewritten(outline));
    int lit = 0;
    for (int y = 0; y < screen_height_px; ++y) {
        for (int x = 0; x < screen_width_px; ++x) {
            // Mirrors about x = 115, the middle of the box from 100 to 130: x 100 maps to 130 and
            // 120 to 110.
            const int mirror_x = 2 * origin_x + width - x;
            // A mirror point off the screen cannot have been drawn, so the flipped pixel must be
            // unlit.
            const int expected = on_screen(mirror_x, y) ? plain.display.pixel(mirror_x, y) : 0;
            ASSERT_EQ(flipped.display.pixel(x, y), expected) << x << "," << y;
            lit += expected != 0;
        }
    }
    // Without enough lit pixels, two empty drawings would pass the loop.
    EXPECT_GT(lit, 60);
}

}  // namespace
}  // namespace dova
