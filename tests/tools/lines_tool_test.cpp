// The LINES tool end to end on a test machine: points from the light pen and
// keys, the figure through the placement step into the working file.
#include "tools/lines_tool.h"

#include <gtest/gtest.h>

#include "graph/current_object.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::TestMachine;

constexpr Key esc = Key::character(27);
constexpr Key enter = Key::character(13);

struct LinesMachine : TestMachine {
    LinesMachine() {
        state.screen_state = 1;
        state.palette = 0;
        state.background_colour = 9;
        state.light_pen_flag = 1;
        input.pen_events_on = true;
    }
    // Puts the arrow tip at (x, y) with the light pen, then presses key.
    void point(int x, int y, std::uint8_t key) {
        input.pen_presses.push_back({x - 4, y - 4});
        input.idle();
        input.press(Key::character(key));
    }
    std::string working_file() const { return root.read_file('A', "DOVAT.GRF"); }
};

TEST(LinesTool, DrawsTheWorkedExampleIntoTheWorkingFile) {
    LinesMachine m;
    m.point(100, 50, 'D');
    m.point(120, 50, 'D');
    m.point(130, 60, 'D');
    m.point(130, 40, 'D');
    m.point(100, 50, 'D');
    m.input.press(enter);
    m.input.type("W");
    m.input.press(esc);  // the next figure's first point
    lines_tool(m.machine);
    EXPECT_EQ(m.working_file(),
              "\"D\",0,100,40,3,4,0,0,30,20,1,9,0,0,0\r\n\"\"\r\n\"BD10R20F10U20M-30,10\"\r\n");
    EXPECT_FALSE(m.display.graphics_shown());
    EXPECT_EQ(m.state.esc_flag, 1);
}

TEST(LinesTool, MovesInARowKeepOnlyTheLast) {
    LinesMachine m;
    m.point(10, 10, 'D');
    m.point(50, 50, 'M');
    m.point(60, 20, 'M');
    m.point(70, 30, 'M');
    m.point(80, 30, 'D');
    m.input.press(enter);
    m.input.type("W");
    m.input.press(esc);
    lines_tool(m.machine);
    // Each M replaces the move before it, the first point too: the figure is
    // the move to (70,30) and the draw to (80,30).
    EXPECT_EQ(m.working_file(), "\"D\",0,70,30,3,4,0,0,10,0,1,9,0,0,0\r\n\"\"\r\n\"R10\"\r\n");
}

TEST(LinesTool, UndoTakesBackPointsAndRedraws) {
    LinesMachine m;
    m.point(10, 10, 'D');
    m.point(20, 10, 'D');
    m.point(20, 30, 'D');
    m.input.type("U");
    m.input.type("U");
    m.input.type("U");  // one point left: nothing happens
    m.point(10, 15, 'D');
    m.input.press(enter);
    m.input.type("W");
    m.input.press(esc);
    lines_tool(m.machine);
    EXPECT_EQ(m.working_file(), "\"D\",0,10,10,3,4,0,0,0,5,1,9,0,0,0\r\n\"\"\r\n\"D5\"\r\n");
}

TEST(LinesTool, EnterWithOnePointOrEscLeaveNoTrace) {
    for (bool with_escape : {false, true}) {
        LinesMachine m;
        m.point(10, 10, 'D');
        if (with_escape) {
            m.point(40, 40, 'D');
            m.input.press(esc);
        } else {
            m.input.press(enter);
        }
        lines_tool(m.machine);
        EXPECT_FALSE(std::filesystem::exists(m.root.path() / "A" / "DOVAT.GRF"));
        EXPECT_FALSE(m.display.graphics_shown());
        EXPECT_EQ(m.state.object_count, 0);
    }
}

TEST(LinesTool, ADrawToTheSamePlaceIsAZeroLengthDraw) {
    LinesMachine m;
    m.point(30, 30, 'D');
    m.point(30, 30, 'D');
    m.input.press(enter);
    m.input.type("W");
    m.input.press(esc);
    lines_tool(m.machine);
    EXPECT_EQ(m.working_file(), "\"D\",0,30,30,3,4,0,0,0,0,1,9,0,0,0\r\n\"\"\r\n\"H0\"\r\n");
}

// Points in general directions make commands of up to 11 characters: before
// the outline would need a 21st string, further points are refused with a
// beep, and the figure still becomes one object.
TEST(LinesTool, PointsBeyondTwentyStringsAreRefused) {
    LinesMachine m;
    m.display.select_graphics_screen();
    PointList& points = m.state.point_list;
    points.count = 1;
    points.pen[1] = pen_move;
    points.x[1] = 0;
    points.y[1] = 0;
    int accepted = 1;
    int refused = 0;
    for (int i = 0; i < 399; ++i) {
        m.state.chosen_point = i % 2 == 0 ? Point{300 - i % 7, 190} : Point{1 + i % 5, 3};
        if (append_point(m.machine, 'D')) {
            ++accepted;
        } else {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(points.count, accepted);
    EXPECT_EQ(m.events.beeps, refused);
    make_drawing_object(m.state);
    EXPECT_LE(m.state.current_object.string_count, max_string_index);
    EXPECT_GE(m.state.current_object.string_count, max_string_index - 1);
}

TEST(LinesTool, TheFourHundredthPointEndsTheFigure) {
    LinesMachine m;
    m.point(10, 10, 'D');
    for (int i = 2; i <= 400; ++i)
        m.point(10 + i % 2, 10, 'D');  // R and L: short commands, well inside 20 strings
    m.input.type("W");
    m.input.press(esc);
    lines_tool(m.machine);
    EXPECT_EQ(m.state.object_count, 1);
    EXPECT_EQ(m.state.point_list.count, 400);
}

}  // namespace
}  // namespace dova
