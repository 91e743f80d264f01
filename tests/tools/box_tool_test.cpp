// The BOX tool on a test machine: corners from the light pen, the rectangle
// or ellipse through the placement step into the working file.
#include "tools/box_tool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/text_grid.h"
#include "tests/tools/tool_rig.h"

namespace dova {
namespace {

using testing::ToolRig;

bool graphics_blank(const ToolRig& m) {
    const GraphicsMemory& memory = m.t.adapter.colour.memory;
    return std::all_of(memory.begin(), memory.end(), [](std::uint8_t byte) { return byte == 0; });
}

TEST(BoxTool, CornersInAnyOrderGiveTheSameRectangle) {
    const Point top_left{40, 30};
    const Point bottom_right{140, 80};
    const Point top_right{140, 30};
    const Point bottom_left{40, 80};
    struct Case {
        const char* name;
        Point first, second;
    } cases[] = {
        {"top-left first", top_left, bottom_right},
        {"bottom-right first", bottom_right, top_left},
        {"top-right first", top_right, bottom_left},
        {"bottom-left first", bottom_left, top_right},
    };
    for (const Case& c : cases) {
        ToolRig m;
        m.point(c.first, 'D');
        m.point(c.second, 'R');
        m.input.type("W");
        m.esc();  // the next box's first corner
        box_tool(m.machine);
        EXPECT_EQ(m.working_file(),
                  "\"D\",0,40,30,3,4,0,0,100,50,1,9,0,0,0\r\n\"\"\r\n\"R 100D 50L 100U 50\"\r\n")
            << c.name;
    }
}

TEST(BoxTool, OtherKeysAtTheSecondCornerAreIgnored) {
    ToolRig m;
    m.point({10, 10}, 'D');
    m.point({20, 15}, 'D');  // not a shape key: the arrow goes on
    m.point({30, 18}, 'M');
    m.point({25, 40}, 'E');
    m.input.type("W");
    m.esc();
    box_tool(m.machine);
    // An ellipse keeps no strings in the file.
    EXPECT_EQ(m.working_file(), "\"E\",0,10,10,3,4,0,0,15,30,1,9,0,0,0\r\n");
}

TEST(BoxTool, BothCornersOnOnePointSetOnePixel) {
    ToolRig m;
    m.use_two_displays();  // the colour adapter keeps its graphics for the test to look at
    m.point({60, 70}, 'D');
    m.point({60, 70}, 'R');
    m.input.type("W");
    m.esc();
    box_tool(m.machine);
    EXPECT_EQ(m.working_file(), "\"D\",0,60,70,3,4,0,0,0,0,1,9,0,0,0\r\n\"\"\r\n\"R 0D 0L 0U 0\"\r\n");
    int lit = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            lit += get_pixel(m.t.adapter.colour.memory, x, y) != 0 ? 1 : 0;
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(get_pixel(m.t.adapter.colour.memory, 60, 70), 3);
}

// Two corners in one column: an ellipse of width 0, drawn and scaled up
// without stopping the program.
TEST(BoxTool, EllipseOfZeroWidthIsKept) {
    ToolRig m;
    m.point({100, 20}, 'D');
    m.point({100, 60}, 'E');
    m.input.type("UUW");
    m.esc();
    box_tool(m.machine);
    EXPECT_EQ(m.working_file(), "\"E\",0,100,20,3,12,0,0,0,40,1,9,0,0,0\r\n");
}

TEST(BoxTool, TheFlipKeyDoesNothing) {
    ToolRig m;
    m.point({10, 10}, 'D');
    m.point({30, 20}, 'R');
    m.input.type("FW");
    m.esc();
    box_tool(m.machine);
    EXPECT_EQ(m.working_file(), "\"D\",0,10,10,3,4,0,0,20,10,1,9,0,0,0\r\n\"\"\r\n\"R 20D 10L 20U 10\"\r\n");
}

TEST(BoxTool, EscBeforeTheSecondCornerLeavesNoTrace) {
    ToolRig m;
    m.use_two_displays();
    m.point({50, 50}, 'D');
    m.esc();
    box_tool(m.machine);
    EXPECT_TRUE(graphics_blank(m)) << "the first corner's mark is taken away";
    EXPECT_FALSE(m.working_file_exists());
    EXPECT_EQ(m.state.object_count, 0);
    EXPECT_TRUE(m.t.adapter.monochrome_active());
}

TEST(BoxTool, InstructionsOnTheMonochromeDisplay) {
    ToolRig m;
    m.use_two_displays();
    m.esc();
    box_tool(m.machine);
    // What the monochrome display showed while the arrow waited for a corner.
    const TextGrid& text = m.last_screen();
    EXPECT_EQ(testing::text_at(text, 6, 1, 45), "        D key to define one corner of the box");
    EXPECT_EQ(testing::row_trimmed(text, 12), "        R key to draw a rectangle");
    EXPECT_EQ(testing::row_trimmed(text, 13), "        E key to draw an ellipse");
    EXPECT_EQ(testing::row_trimmed(text, 14), "");
}

}  // namespace
}  // namespace dova
