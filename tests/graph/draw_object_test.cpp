// Drawing the current object: placement form, ellipses, outlines, screen
// colours applied only on change, and paint fills bounded by the object colour.
#include "graph/draw_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/current_object.h"
#include "tests/support/test_machine.h"
#include "tools/shape_interpreter.h"

namespace dova {
namespace {

using testing::TestMachine;

// A test machine whose graphics screen is selected and whose applied background and palette
// already equal the wanted ones, so a first draw_object sees no colour change. Two Screens that
// are drawn the same way therefore hold equal graphics memory, and the tests compare an object
// against the display's own services this way.
struct Screen : TestMachine {
    Screen() {
        display.select_graphics_screen();
        // The applied pair is set to the wanted pair before the display gets those colours.
        // Without this, every first draw would count as a colour change and would apply the
        // colours itself.
        state.applied_background_colour = state.background_colour;
        state.applied_palette = state.palette;
        display.set_graphics_colours(state.background_colour, state.palette);
    }

    // Clears the object first, so strings, counts and paint points left by an earlier case do not
    // leak into this one. The origin goes into state.chosen_point and the colour into
    // state.current_colour, not into the object.
    void object(const std::string& kind, Point origin, int colour, int scale, int width = 0, int height = 0) {
        state.current_object = {};
        state.current_object.kind = kind;
        state.chosen_point = origin;
        state.current_colour = colour;
        state.current_object.scale_field = scale;
        state.current_object.width = width;
        state.current_object.height = height;
    }

    void outline(std::initializer_list<std::string> strings) {
        int i = 0;
        for (const std::string& s : strings)
            state.current_object.strings[static_cast<std::size_t>(i++)] = s;
        // string_count is the last string index, not the number of strings: {"", "R5"} fills
        // strings 0 and 1 and gives a count of 1.
        state.current_object.string_count = i - 1;
    }

    // Paint points are numbered from 1, so after the loop k is both the last index and the count:
    // two points go to 1 and 2, and the count is 2.
    void paint(std::initializer_list<PaintPoint> points) {
        int k = 0;
        for (PaintPoint p : points)
            set_paint_point(state.point_list, ++k, p);
        state.current_object.paint_point_count = k;
    }

    // Counts every pixel whose colour is not 0 across the whole screen, so a test can prove that
    // nothing was drawn outside the expected pixels.
    int lit_pixels() const {
        int count = 0;
        for (int y = 0; y < screen_height_px; ++y) {
            for (int x = 0; x < screen_width_px; ++x)
                count += display.pixel(x, y) != 0 ? 1 : 0;
        }
        return count;
    }

    const GraphicsMemory& memory() const { return adapter.colour.memory; }
};

// A non-negative number gets a leading space, and a minus sign takes that space: (100, 40) with
// colour 3 and scale 4 gives "BM 100, 40C 3S 4", while (-5, -17) gives "BM-5,-17".
TEST(ObjectPlacementForm, WritesNumbersInTheSystemsDecimalForm) {
    struct Case {
        Point origin;
        int colour;
        int scale;
        const char* form;
    };
    const std::vector<Case> cases = {
        {{100, 40}, 3, 4, "BM 100, 40C 3S 4"},
        {{0, 0}, 0, 8, "BM 0, 0C 0S 8"},
        {{-5, -17}, 1, 12, "BM-5,-17C 1S 12"},
        {{-32768, 32767}, 2, 255, "BM-32768, 32767C 2S 255"},
    };
    for (const Case& c : cases) {
        // A bare ProgramState is enough here, because the form is built from the chosen point, the
        // colour and the scale field only.
        ProgramState state;
        state.chosen_point = c.origin;
        state.current_colour = c.colour;
        state.current_object.scale_field = c.scale;
        EXPECT_EQ(object_placement_form(state), c.form);
    }
}

// The ellipse object is drawn exactly as the screen service draws the ellipse
// with the centre, radius and aspect computed from its box.
TEST(DrawEllipse, UsesTheBoxHalvesAsRadii) {
    // Worked case: a 41 x 20 box at scale 4 gives halves rounded down of 20 and 10, radius 20 (the
    // larger half) and aspect 10/20 = 0.5. At scale 8 everything is doubled first: 82 x 40 halves
    // to 41 and 20, so the aspect is 20/41. A tall 10 x 40 box gives radius 20 and aspect 20/5 =
    // 4.
    struct Case {
        const char* name;
        int width, height, scale;
        int centre_x, centre_y, radius;  // relative centre, from origin (50, 60)
        double aspect;
    };
    const std::vector<Case> cases = {
        {"41 x 20 at scale 4", 41, 20, 4, 20, 10, 20, 0.5},
        {"scale 8 doubles the radii", 41, 20, 8, 41, 20, 41, 20.0 / 41.0},
        {"circle: aspect 1, no pixel-shape correction", 30, 30, 4, 15, 15, 15, 1.0},
        {"tall box: radius is ry", 10, 40, 4, 5, 20, 20, 4.0},
        {"scale 6 rounds to a factor of 2", 10, 6, 6, 10, 6, 10, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen drawn;
        drawn.object("E", {50, 60}, 2, c.scale, c.width, c.height);
        draw_object(drawn.machine);

        // The expected screen is drawn straight with draw_ellipse at the computed centre. Equal
        // memory then proves that the object drew the very same pixels, and the pen is left at the
        // centre in the object colour.
        Screen expected;
        expected.display.draw_ellipse(50 + c.centre_x, 60 + c.centre_y, c.radius, 2,
                                      static_cast<float>(c.aspect));
        EXPECT_EQ(drawn.memory(), expected.memory());
        EXPECT_EQ(drawn.adapter.pen.x, 50 + c.centre_x);
        EXPECT_EQ(drawn.adapter.pen.y, 60 + c.centre_y);
        EXPECT_EQ(drawn.adapter.pen.colour, 2);
        EXPECT_GT(drawn.lit_pixels(), 0);
    }
}

// A box of width 0 or 1 becomes a column from the origin down by the height at the object's scale.
// 10 at scale 8 becomes 20 rows, so the last row is 60. A height of 0 is a single pixel, and a
// height of 500 stops at row 199, the bottom of the screen.
TEST(DrawEllipse, WithoutWidthItIsAVerticalLineOfTheScaledHeight) {
    struct Case {
        int width, height, scale;
        int last_row;  // the line runs from row 40 to this row in column 30
    };
    for (const Case& c : std::vector<Case>{{1, 10, 4, 50}, {0, 10, 8, 60}, {0, 0, 4, 40}, {1, 500, 4, 199}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " S" +
                     std::to_string(c.scale));
        Screen s;
        s.object("E", {30, 40}, 1, c.scale, c.width, c.height);
        draw_object(s.machine);
        for (int y = 40; y <= c.last_row; ++y)
            EXPECT_EQ(s.display.pixel(30, y), 1) << y;
        // The exact count proves that the column is the only thing lit.
        EXPECT_EQ(s.lit_pixels(), c.last_row - 40 + 1);
    }
}

// The wanted pair (9, 1) differs from the applied pair (0, 0), so draw_object puts it on the
// adapter and records it as applied.
TEST(DrawObject, ScreenColoursAreAppliedOnlyOnChange) {
    Screen s;
    s.state.applied_background_colour = 0;
    s.state.applied_palette = 0;
    s.object("D", {10, 10}, 3, 4);
    s.outline({"", "R5"});
    s.state.background_colour = 9;
    s.state.palette = 1;
    draw_object(s.machine);
    EXPECT_EQ(s.adapter.colour.background_colour, 9);
    EXPECT_EQ(s.adapter.colour.palette, 1);
    EXPECT_EQ(s.state.applied_background_colour, 9);
    EXPECT_EQ(s.state.applied_palette, 1);

    // Something else (the screen switch) puts other colours on the screen
    // without touching the applied pair: an object of the applied pair leaves them.
    s.display.set_graphics_colours(4, 0);
    // The wanted pair still equals the applied pair, so nothing is reapplied and the 4, 0 put
    // there by set_graphics_colours stays on the adapter.
    draw_object(s.machine);
    EXPECT_EQ(s.adapter.colour.background_colour, 4);
    EXPECT_EQ(s.adapter.colour.palette, 0);

    // (9, 0) differs from the applied (9, 1) only in the palette, and (2, 0) then differs only in
    // the background. Each single change is enough to reapply both colours.
    for (auto [background, palette] : {std::pair{9, 0}, std::pair{2, 0}}) {
        s.state.background_colour = background;
        s.state.palette = palette;
        draw_object(s.machine);
        EXPECT_EQ(s.adapter.colour.background_colour, background);
        EXPECT_EQ(s.adapter.colour.palette, palette);
    }
}

TEST(DrawObject, OutlineStringsFollowThePlacementForm) {
    struct Case {
        const char* name;
        std::string kind;
        int scale;
        std::vector<std::string> strings;  // 0..count
        std::string same_as;               // shape drawn on a fresh screen for comparison
    };
    // same_as is written at the default scale. "BD2" in string 0 is a blind move that turns the
    // origin (10, 10) into (10, 12). Scale 8 turns R20D3 into R40D6. For kind "W", string 0
    // ("R50") is skipped, and only BD5R3 is drawn.
    const std::vector<Case> cases = {
        {"drawing from string 0", "D", 4, {"BD2", "R20"}, "BM 10, 12C 3R20"},
        {"scale 8 doubles", "D", 8, {"", "R20D3"}, "BM 10, 10C 3R40D6"},
        {"the flip prefix is drawn first", "D", 4, {"BR 20", "L20D4R3"}, "BM 30, 10C 3L20D4R3"},
        {"symbol strings", "3", 4, {"", "R2", "D2"}, "BM 10, 10C 3R2D2"},
        {"text: string 0 is never drawn", "W", 4, {"R50", "BD5R3"}, "BM 10, 15C 3R3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        s.object(c.kind, {10, 10}, 3, c.scale);
        for (std::size_t i = 0; i < c.strings.size(); ++i)
            s.state.current_object.strings[i] = c.strings[i];
        // The count is the last index, one less than the number of strings.
        s.state.current_object.string_count = static_cast<int>(c.strings.size()) - 1;
        draw_object(s.machine);

        Screen expected;
        draw_shape(expected.display, c.same_as);
        EXPECT_EQ(s.memory(), expected.memory());
        EXPECT_EQ(s.adapter.pen.scale, c.scale);
    }
}

// The box is 10 x 10 at the origin (20, 20) in colour 3 and covers 20..30 on both axes. A paint
// point is {colour, dx, dy}: {1, 5, 5} seeds colour 1 at (25, 25). In the scale 8 case {2, 10, 2}
// is doubled to the seed (40, 24), inside the second box, which runs 36..44 by 20..28. A fill
// crosses any colour but the object's own, so it overwrites the colour 2 ring and an earlier fill,
// and a seed on the border fills nothing.
TEST(DrawObject, PaintFillsStopOnlyAtTheObjectColour) {
    const std::string box = "R10D10L10U10";
    struct Case {
        const char* name;
        std::string before;  // drawn in advance on the screen
        int scale;
        std::vector<std::string> strings;
        std::vector<PaintPoint> paint;
        std::vector<std::pair<Point, int>> pixels;  // expected colours afterwards
    };
    const std::vector<Case> cases = {
        {"inside the box",
         "",
         4,
         {"", box},
         {{1, 5, 5}},
         {{{25, 25}, 1}, {{21, 21}, 1}, {{20, 20}, 3}, {{15, 15}, 0}, {{100, 100}, 0}}},
        {"offsets are scaled with the object",
         "",
         8,
         {"", "R4D4L4U4BR8R4D4L4U4"},
         {{2, 10, 2}},
         {{{38, 24}, 2}, {{42, 26}, 2}, {{32, 24}, 0}, {{5, 5}, 0}}},
        {"a ring of another colour does not stop the fill",
         "BM 40, 40C 2R20D20L20U20",
         4,
         {"", box},
         {{1, 30, 30}},
         {{{50, 50}, 1}, {{5, 5}, 1}, {{25, 25}, 0}, {{40, 40}, 1}}},
        {"a seed on the object colour fills nothing",
         "",
         4,
         {"", box},
         {{1, 0, 0}},
         {{{25, 25}, 0}, {{5, 5}, 0}}},
        {"colour 0 erases what the box holds",
         "BM 24, 24C 2R2",
         4,
         {"", box},
         {{0, 5, 5}},
         {{{24, 24}, 0}, {{26, 24}, 0}, {{20, 20}, 3}}},
        {"fills run in order", "", 4, {"", box}, {{1, 5, 5}, {2, 5, 5}}, {{{25, 25}, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        if (!c.before.empty()) draw_shape(s.display, c.before);
        s.object("D", {20, 20}, 3, c.scale);
        for (std::size_t i = 0; i < c.strings.size(); ++i)
            s.state.current_object.strings[i] = c.strings[i];
        s.state.current_object.string_count = static_cast<int>(c.strings.size()) - 1;
        for (std::size_t k = 0; k < c.paint.size(); ++k)
            set_paint_point(s.state.point_list, static_cast<int>(k) + 1, c.paint[k]);
        s.state.current_object.paint_point_count = static_cast<int>(c.paint.size());
        draw_object(s.machine);
        for (const auto& [point, colour] : c.pixels) {
            EXPECT_EQ(s.display.pixel(point.x, point.y), colour) << point.x << "," << point.y;
        }
    }
}

// At scale 8 the 20 x 10 box spans 40 x 20 from (100, 100), so its centre is (120, 110). The paint
// offset (10, 5) doubles to the same point. The fill is bounded by the colour 3 outline and never
// reaches the box corner.
TEST(DrawObject, EllipsesArePaintedToo) {
    Screen s;
    s.object("E", {100, 100}, 3, 8, 20, 10);
    s.paint({{2, 10, 5}});
    draw_object(s.machine);
    EXPECT_EQ(s.display.pixel(120, 110), 2);  // the centre: offsets doubled
    EXPECT_EQ(s.display.pixel(100, 100), 0);  // the box corner lies outside
}

// With limits (100, 50), (150, 20) moves to (100, 20) and (30, 90) moves to (30, 50). Negative
// coordinates are left as they are, because only the upper limits pull.
TEST(DrawObjectWithinLimits, PullsTheOriginBackToTheUpperLimitsOnly) {
    struct Case {
        Point origin;
        Point moved;
    };
    for (const Case& c :
         std::vector<Case>{{{150, 20}, {100, 20}}, {{30, 90}, {30, 50}}, {{-7, -9}, {-7, -9}}}) {
        Screen s;
        s.state.arrow_limits = {100, 50};
        s.object("D", c.origin, 3, 4);
        s.outline({"", "R0"});
        draw_object_within_limits(s.machine);
        EXPECT_EQ(s.state.chosen_point, c.moved);
        // "R0" lights just the origin pixel. This is checked only for a non-negative origin, since
        // (-7, -9) lies off the screen.
        if (c.moved.x >= 0) {
            EXPECT_EQ(s.display.pixel(c.moved.x, c.moved.y), 3);
        }
    }
}

}  // namespace
}  // namespace dova
