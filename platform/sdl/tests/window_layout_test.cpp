// The window's sizes: the first scale against the display's usable area, the
// smallest size that keeps 80-column text whole, and where picture and strip go.
#include "platform/sdl/window_layout.h"

#include <gtest/gtest.h>

namespace dova {
namespace {

// The third field turns the status strip on: the same 320 x 200 shape gives 640 x 412 at scale 2
// with it and 640 x 400 without it.
constexpr ScreenShape colour{320, 200, true};
constexpr ScreenShape colour_4_3{320, 240, true};
constexpr ScreenShape bare{320, 200, false};
constexpr ScreenShape monochrome{640, 400, false};

struct ScaleCase {
    const char* name;
    ScreenShape shape;
    int requested;
    WindowSize usable;
    int opened;
};

class OpeningScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(OpeningScale, FitsTheDisplayAndKeepsTextWhole) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(opening_scale(c.shape, c.requested, c.usable), c.opened);
    const WindowSize size = window_size(c.shape, c.opened);
    // The fit is checked only above the smallest scale, which opens even when it is too large (500
    // x 300), and only for a known display, since a zero width means unknown.
    if (c.opened > smallest_scale(c.shape) && c.usable.width_px > 0) {
        EXPECT_LE(size.width_px, c.usable.width_px);
        EXPECT_LE(size.height_px + frame_allowance_px, c.usable.height_px);
    }
}

// On 1024 x 768, scale 4 is 1280 wide, so 3 opens. The strip and frame_allowance_px push scale 5
// past 1063 rows, while without a strip 1000 rows plus the allowance fit in 1040.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningScale,
    ::testing::Values(ScaleCase{"as_asked_when_it_fits", colour, 2, {1920, 1080}, 2},
                      ScaleCase{"scale_8_on_1280x1024", colour, 8, {1280, 1024}, 4},
                      ScaleCase{"scale_8_on_1024x768", colour, 8, {1024, 768}, 3},
                      ScaleCase{"height_decides_on_a_wide_screen", colour, 8, {3840, 1080}, 5},
                      ScaleCase{"strip_and_title_bar_count", colour, 5, {1600, 1063}, 4},
                      ScaleCase{"without_strip_one_more_fits", bare, 5, {1600, 1040}, 5},
                      ScaleCase{"four_to_three_is_taller", colour_4_3, 8, {1920, 1080}, 4},
                      ScaleCase{"scale_1_loses_text_columns", colour, 1, {1920, 1080}, 2},
                      ScaleCase{"never_below_whole_text", colour, 4, {500, 300}, 2},
                      ScaleCase{"unknown_display_lowers_nothing", colour, 8, {0, 0}, 8},
                      ScaleCase{"monochrome_is_whole_at_1", monochrome, 1, {1920, 1080}, 1}),
    [](const ::testing::TestParamInfo<ScaleCase>& case_info) { return std::string(case_info.param.name); });

// scale_notice is empty when the scale is unchanged; otherwise it names the cause, the usable area
// when the scale was lowered and lost columns when it was raised.
TEST(ScaleNotice, SaysWhyAndWhatScaleOpened) {
    EXPECT_EQ(scale_notice(2, 2, {1920, 1080}), "");
    EXPECT_EQ(scale_notice(8, 4, {1280, 1024}),
              "--scale 8 does not fit the screen (1280 x 1024 usable); the window opens at scale 4");
    EXPECT_EQ(scale_notice(1, 2, {1920, 1080}),
              "--scale 1 would lose pixel columns of 80-column text; the window opens at scale 2");
}

// The strip is 12, 24 and 48 rows at scales 2, 4 and 8. smallest_scale is the least scale whose
// width reaches widest_picture_px: 2 for 320 columns and 1 for 640.
TEST(WindowSizes, TheStripGrowsWithTheWindowAndTheSmallestKeeps640Columns) {
    EXPECT_EQ(window_size(colour, 2), (WindowSize{640, 412}));
    EXPECT_EQ(window_size(colour, 4), (WindowSize{1280, 824}));
    EXPECT_EQ(window_size(colour, 8), (WindowSize{2560, 1648}));
    EXPECT_EQ(window_size(bare, 2), (WindowSize{640, 400}));
    EXPECT_EQ(smallest_scale(colour), 2);
    EXPECT_EQ(window_size(colour, smallest_scale(colour)).width_px, widest_picture_px);
    EXPECT_EQ(smallest_scale(monochrome), 1);
}

TEST(WindowLayout, PictureIsScaledByAWholeFactorAndCentredAboveTheStrip) {
    // At 1920 x 1080 the strip is the bottom 36 rows from 1044, and the picture takes scale 5,
    // 1600 x 1000, centred at x (1920 - 1600) / 2 = 160 and y (1044 - 1000) / 2 = 22. With no
    // strip, y is (1080 - 1000) / 2 = 40.
    struct Case {
        const char* name;
        ScreenShape shape;
        WindowSize window;
        WindowRect picture;
        WindowRect strip;
    } cases[] = {
        {"exact size", colour, {640, 412}, {0, 0, 640, 400}, {0, 400, 640, 12}},
        {"wider: bars left and right", colour, {1000, 412}, {180, 0, 640, 400}, {0, 400, 1000, 12}},
        {"full screen 1920x1080", colour, {1920, 1080}, {160, 22, 1600, 1000}, {0, 1044, 1920, 36}},
        {"4:3 in full screen", colour_4_3, {1920, 1080}, {320, 42, 1280, 960}, {0, 1044, 1920, 36}},
        {"no strip", bare, {1920, 1080}, {160, 40, 1600, 1000}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowLayout layout = layout_window(c.shape, c.window);
        EXPECT_EQ(layout.picture, c.picture);
        EXPECT_EQ(layout.strip, c.strip);
        // The picture's bottom edge never reaches into the strip.
        EXPECT_LE(layout.picture.y_px + layout.picture.height_px, c.window.height_px - c.strip.height_px);
    }
}

}  // namespace
}  // namespace dova
