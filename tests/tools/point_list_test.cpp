// The point-list conversion: the commands it writes, how it packs them into
// strings, and that the outline redraws the figure exactly.
#include "tools/point_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/support/failure_code.h"
#include "tests/support/test_machine.h"
#include "tools/shape_interpreter.h"
#include "tools/stored_form.h"

namespace dova {
namespace {

// One point as written into a list: its pen state and its absolute pixel.
struct Step {
    int pen;
    int x;
    int y;
};

// Each step first increments count and then fills that slot, so a list starting empty is filled
// from slot 1 upward, matching the 1-based list.
PointList make_points(const std::vector<Step>& steps) {
    PointList points;
    for (const Step& step : steps) {
        ++points.count;
        const auto i = static_cast<std::size_t>(points.count);
        points.pen[i] = step.pen;
        points.x[i] = step.x;
        points.y[i] = step.y;
    }
    return points;
}

// The box is x 100 to 130 and y 40 to 60, so the corner is (100,40) at 30 × 20. BD10 moves from
// the corner to (100,50), R20, F10 to (130,60), U20 to (130,40), and M-30,10 goes back to
// (100,50).
TEST(PointListConversion, MakesTheRelativeOutlineOfAFigure) {
    PointList points = make_points({{pen_move, 100, 50},
                                    {pen_draw, 120, 50},
                                    {pen_draw, 130, 60},
                                    {pen_draw, 130, 40},
                                    {pen_draw, 100, 50}});
    const ConvertedOutline outline = convert_point_list(points);
    EXPECT_EQ(outline.origin_x, 100);
    EXPECT_EQ(outline.origin_y, 40);
    EXPECT_EQ(outline.width, 30);
    EXPECT_EQ(outline.height, 20);
    EXPECT_EQ(outline.strings, (std::vector<std::string>{"BD10R20F10U20M-30,10"}));
    // The conversion writes the box corner into the list's unused slot 0, which is why the list is
    // passed as non-const.
    EXPECT_EQ(points.x[0], 100);
    EXPECT_EQ(points.y[0], 40);
}

// One step from (100, 100) after a move there from the box corner (50, 50), BF50.
struct StepCase {
    // Each case gives the pen state of the third point, its offset from (100,100), and the command
    // expected after BF50.
    const char* name;
    int pen;
    int dx;
    int dy;
    std::string command;
};

class PointListStep : public ::testing::TestWithParam<StepCase> {};

// The first point sits on the corner (50,50), so only the move to (100,100), BF50, comes before
// the case's command.
TEST_P(PointListStep, WritesTheCommand) {
    const StepCase& c = GetParam();
    PointList points =
        make_points({{pen_move, 50, 50}, {pen_move, 100, 100}, {c.pen, 100 + c.dx, 100 + c.dy}});
    const ConvertedOutline outline = convert_point_list(points);
    EXPECT_EQ(outline.strings, (std::vector<std::string>{"BF50" + c.command}));
}

// A one-pixel step is a bare letter, and a straight or exactly diagonal step adds its length. Any
// other step is M with both offsets signed, + included. Moves take a B prefix, a zero draw is H0,
// and a zero move writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Commands, PointListStep,
    ::testing::Values(
        StepCase{"Right1", pen_draw, 1, 0, "R"}, StepCase{"Left1", pen_draw, -1, 0, "L"},
        StepCase{"Down1", pen_draw, 0, 1, "D"}, StepCase{"Up1", pen_draw, 0, -1, "U"},
        StepCase{"DownRight1", pen_draw, 1, 1, "F"}, StepCase{"UpRight1", pen_draw, 1, -1, "E"},
        StepCase{"DownLeft1", pen_draw, -1, 1, "G"}, StepCase{"UpLeft1", pen_draw, -1, -1, "H"},
        StepCase{"MoveRight1", pen_move, 1, 0, "BR"}, StepCase{"Right5", pen_draw, 5, 0, "R5"},
        StepCase{"Left5", pen_draw, -5, 0, "L5"}, StepCase{"Up12", pen_draw, 0, -12, "U12"},
        StepCase{"Diagonal3", pen_draw, 3, 3, "F3"}, StepCase{"UpLeft7", pen_draw, -7, -7, "H7"},
        StepCase{"DownLeft7", pen_draw, -7, 7, "G7"}, StepCase{"UpRight7", pen_draw, 7, -7, "E7"},
        StepCase{"GeneralPlus", pen_draw, 5, 3, "M+5,3"},
        StepCase{"GeneralMinus", pen_draw, -5, -3, "M-5,-3"},
        StepCase{"GeneralMixed", pen_draw, 12, -40, "M+12,-40"},
        StepCase{"GeneralMove", pen_move, -2, 9, "BM-2,9"}, StepCase{"ZeroDrawIsH0", pen_draw, 0, 0, "H0"},
        StepCase{"ZeroMoveSkipped", pen_move, 0, 0, ""}),
    [](const auto& case_info) { return case_info.param.name; });

// The figure starts on the box corner, so no opening move is written.
TEST(PointListConversion, FirstPointAtCornerGivesNoCommand) {
    PointList points = make_points({{pen_move, 10, 10}, {pen_draw, 15, 10}});
    EXPECT_EQ(convert_point_list(points).strings, (std::vector<std::string>{"R5"}));
}

// The final move to (40,30) is written and counts in the box: x 10 to 40 and y 10 to 30 give 30 ×
// 20.
TEST(PointListConversion, TrailingMoveIsKeptAndCountsInTheBox) {
    PointList points = make_points({{pen_move, 10, 10}, {pen_draw, 15, 10}, {pen_move, 40, 30}});
    const ConvertedOutline outline = convert_point_list(points);
    EXPECT_EQ(outline.strings, (std::vector<std::string>{"R5BM+25,20"}));
    EXPECT_EQ(outline.width, 30);
    EXPECT_EQ(outline.height, 20);
}

TEST(PointListConversion, RejectsCountsOutsideTheList) {
    // Zero, negative and oversized counts all fail with subscript_out_of_range.
    for (const int count : {0, -1, max_converted_points + 1}) {
        PointList points;
        points.count = count;
        EXPECT_EQ(testing::failure_code([&] { convert_point_list(points); }), code::subscript_out_of_range)
            << count;
    }
}

// A zig-zag of 400 general moves: every command is an M of 8 characters, so
// strings fill up and commands must move whole into the next string.
PointList zig_zag() {
    // Pen moves fall at point 1 and every 7th point. The coordinates stay within x 20 to 299 and y
    // 10 to 189.
    PointList points;
    points.count = max_points;
    for (int i = 1; i <= max_points; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        points.pen[slot] = i == 1 || i % 7 == 0 ? pen_move : pen_draw;  // a figure starts with a move
        points.x[slot] = 20 + (i * 37) % 280;
        points.y[slot] = 10 + (i * 53) % 180;
    }
    return points;
}

TEST(PointListConversion, PacksCommandsWholeIntoStringsOf128) {
    PointList points = zig_zag();
    const ConvertedOutline outline = convert_point_list(points);
    // More than 20 strings makes sure the packing is exercised across many string ends.
    ASSERT_GT(outline.strings.size(), 20u);
    for (std::size_t i = 0; i < outline.strings.size(); ++i) {
        const std::string& s = outline.strings[i];
        EXPECT_LE(s.size(), 128u);
        // stored_form_fault returns an empty string when it finds no fault in a string.
        EXPECT_EQ(stored_form_fault(s), "") << "string " << i + 1 << ": " << s;
        // A command cut at the string's end would leave the next string starting inside it.
        if (i + 1 < outline.strings.size()) {
            const char next = outline.strings[i + 1][0];
            // A string must start with a command letter, B or M included, so no string begins
            // inside a number.
            EXPECT_NE(std::string_view("BMUDLREFGH").find(next), std::string_view::npos)
                << outline.strings[i + 1];
        }
    }
}

// The outline drawn from the object's origin sets the same pixels as the
// figure drawn point by point with absolute moves.
TEST(PointListConversion, OutlineRedrawsTheFigure) {
    PointList points = zig_zag();
    std::string by_points;
    // The reference draws each point with an absolute move or draw, taking no relative path at
    // all.
    for (int i = 1; i <= points.count; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        by_points += (points.pen[slot] == pen_move ? "BM" : "M") + std::to_string(points.x[slot]) + "," +
                     std::to_string(points.y[slot]);
    }
    const ConvertedOutline outline = convert_point_list(points);

    testing::TestMachine expected;
    testing::TestMachine actual;
    expected.display.select_graphics_screen();
    actual.display.select_graphics_screen();
    // Both drawings start with the same S4 and BM to their first position, so they differ only in
    // how the points are reached.
    draw_shape(expected.display,
               "S4BM" + std::to_string(points.x[1]) + "," + std::to_string(points.y[1]) + by_points);
    draw_shape(actual.display,
               "S4BM" + std::to_string(outline.origin_x) + "," + std::to_string(outline.origin_y));
    for (const std::string& s : outline.strings)
        draw_shape(actual.display, s);
    // The whole colour memory must match. Then the pen must end on the last point, which shows the
    // outline ends where the figure does.
    EXPECT_EQ(actual.adapter.colour.memory, expected.adapter.colour.memory);
    EXPECT_EQ(actual.adapter.pen.x, points.x[max_points]);
    EXPECT_EQ(actual.adapter.pen.y, points.y[max_points]);
}

}  // namespace
}  // namespace dova
