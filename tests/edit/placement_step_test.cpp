// The placement step: scale limits, flip, paint, colours, W and Esc, the
// BOX tool's missing F and the keys a text object ignores.
#include "edit/placement_step.h"

#include <gtest/gtest.h>

#include "editor/arrow.h"
#include "graph/current_object.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::TestMachine;

constexpr Key esc = Key::character(27);

// A text-screen machine holding the worked example's drawing object at
// (100, 40): 30 x 20, outline BD10R20F10U20M-30,10, colour 3, palette 0.
struct PlacementMachine : TestMachine {
    PlacementMachine() {
        state.screen_state = 1;
        state.palette = 0;
        state.background_colour = 9;
        state.current_tool = tool::lines;
        CurrentObject& object = state.current_object;
        object.kind = "D";
        object.width = 30;
        object.height = 20;
        object.scale_field = 4;
        object.string_count = 1;
        object.strings[0] = "";
        object.strings[1] = "BD10R20F10U20M-30,10";
        state.chosen_point = {100, 40};
        state.current_colour = 3;
    }
    std::string working_file() const { return root.read_file('A', "DOVAT.GRF"); }
    CurrentObject& object() { return state.current_object; }
};

TEST(LargestScale, FollowsWidthHeightAndTheShapeStringLimit) {
    struct Case {
        const char* kind;
        int width, height, largest;
    } cases[] = {
        {"D", 100, 50, 12},  // 1276 / 100 = 12, 796 / 50 = 15
        {"D", 0, 0, 252},    // 999 for no size, but shape strings scale by 255 at most
        {"D", 4, 3, 252},    // 319 and 265: beyond what a shape string can draw
        {"D", 319, 0, 4},   {"D", 0, 199, 4}, {"E", 0, 0, 999}, {"E", 10, 0, 127},
    };
    for (const Case& c : cases) {
        CurrentObject object;
        object.kind = c.kind;
        object.width = c.width;
        object.height = c.height;
        EXPECT_EQ(largest_scale(object), c.largest) << c.kind << " " << c.width << " x " << c.height;
    }
}

TEST(PlacementStep, WWritesTheObjectAndMovesTheOriginDownByItsHeight) {
    PlacementMachine m;
    m.input.type("W");
    placement_step(m.machine);
    EXPECT_EQ(m.working_file(), std::string("\"D\",0,100,40,3,4,0,0,30,20,1,9,0,0,0\r\n\"\"\r\n") +
                                    "\"BD10R20F10U20M-30,10\"\r\n");
    EXPECT_EQ(m.state.object_count, 1);
    EXPECT_EQ(m.state.chosen_point, (Point{100, 60}));
    EXPECT_FALSE(m.display.graphics_shown()) << "the step ends on the text screen";
    EXPECT_EQ(m.state.screen_snapshot.size(), 16004u) << "the switch back took the snapshot with the object";
}

TEST(PlacementStep, EscDropsTheObject) {
    PlacementMachine m;
    m.input.press(esc);
    placement_step(m.machine);
    EXPECT_FALSE(std::filesystem::exists(m.root.path() / "A" / "DOVAT.GRF"));
    EXPECT_EQ(m.state.object_count, 0);
    EXPECT_EQ(m.state.esc_flag, 0);
}

TEST(PlacementStep, ArrowKeysMoveTheObjectWithoutRedrawingIt) {
    PlacementMachine m;
    m.input.press(Key::scan(scan_code::right));
    m.input.press(Key::scan(scan_code::down));
    m.input.idle();
    m.input.type("W");
    placement_step(m.machine);
    EXPECT_NE(m.working_file().find(",101,41,"), std::string::npos) << m.working_file();
}

TEST(PlacementStep, ScaleKeysStopAtTheirLimits) {
    PlacementMachine m;  // 30 x 20: largest scale 1276 / 30 = 42, 796 / 20 = 39 -> 39
    m.state.chosen_point = {0, 0};
    m.input.type("D");  // at 4 already: ignored
    for (int i = 0; i < 12; ++i)
        m.input.type("U");  // 4 -> 36, the ninth U would pass 39
    m.input.type("W");
    placement_step(m.machine);
    EXPECT_EQ(m.object().scale_field, 36);
    EXPECT_EQ(m.state.arrow_limits, (Point{319 - 270, 199 - 180}));
}

TEST(PlacementStep, FlipTwiceGivesBackTheObject) {
    PlacementMachine m;
    m.input.type("F");
    m.input.type("W");
    placement_step(m.machine);
    EXPECT_EQ(m.object().strings[0], "BR 30");
    EXPECT_EQ(m.object().strings[1], "BD10L20G10U20M+30,10");

    m.input.type("FW");
    placement_step(m.machine);
    EXPECT_EQ(m.object().strings[0], "");
    EXPECT_EQ(m.object().strings[1], "BD10R20F10U20M-30,10");
}

TEST(PlacementStep, BoxToolHasNoFlipLine) {
    PlacementMachine m;
    m.state.current_tool = tool::box;
    m.input.type("FW");
    placement_step(m.machine);
    EXPECT_EQ(m.object().strings[0], "");
    EXPECT_EQ(m.state.instruction_lines[11], "        P key to paint");
    EXPECT_EQ(m.state.last_instruction_line, 13);
}

TEST(PlacementStep, InstructionLinesOfOtherTools) {
    PlacementMachine m;
    m.input.type("W");
    placement_step(m.machine);
    EXPECT_EQ(m.state.instruction_lines[11], "        F key to flip");
    EXPECT_EQ(m.state.instruction_lines[13], "        N key to unpaint");
    EXPECT_EQ(m.state.instruction_lines[14],
              "        W key to write the object onto your temporary graph file");
    EXPECT_EQ(m.state.last_instruction_line, 14);
}

TEST(PlacementStep, ColourKeyRecoloursTheObject) {
    PlacementMachine m;
    m.input.press(Key::scan(scan_code::alt_1 + 1));
    m.input.type("W");
    placement_step(m.machine);
    EXPECT_NE(m.working_file().find("\"D\",0,100,40,2,"), std::string::npos);
}

// The arrow starts in the middle of the object; the tip 7 pixels right of the
// origin at scale 8 gives offset 3 (7 / 2 truncated).
TEST(PlacementStep, PaintPointOffsetsAreInUnscaledUnits) {
    PlacementMachine m;
    m.object().scale_field = 8;
    m.input.type("P");
    // Middle of the 60 x 40 image: arrow at (130, 60), tip (134, 64). Move the
    // tip to (107, 45): 27 left, 19 up.
    for (int i = 0; i < 2; ++i)
        m.input.type("4");
    for (int i = 0; i < 7; ++i)
        m.input.press(Key::scan(scan_code::left));
    m.input.type("8");
    for (int i = 0; i < 9; ++i)
        m.input.press(Key::scan(scan_code::up));
    m.input.idle();
    m.input.press(Key::scan(scan_code::alt_1 + 1));  // paint colour 2
    m.input.type("W");
    placement_step(m.machine);
    EXPECT_EQ(m.object().paint_point_count, 0) << "no paint points after the step";
    const std::string file = m.working_file();
    EXPECT_NE(file.find("\"D\",1,100,40,3,8,"), std::string::npos) << "object colour kept: " << file;
    EXPECT_NE(file.find("\r\n2,3,2\r\n"), std::string::npos) << file;
}

TEST(PlacementStep, EscInPaintModeAddsNoPointAndUnpaintRemovesTheLast) {
    PlacementMachine m;
    m.input.type("P");
    m.input.press(esc);
    m.input.type("P");
    m.input.press(Key::scan(scan_code::alt_1));
    m.input.type("P");
    m.input.press(Key::scan(scan_code::alt_0));
    m.input.type("N");
    m.input.type("N");
    m.input.type("N");  // none left: ignored
    m.input.type("P");
    m.input.press(Key::scan(scan_code::alt_1 + 2));
    m.input.type("W");
    placement_step(m.machine);
    const std::string file = m.working_file();
    EXPECT_NE(file.find("\"D\",1,"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\n3,19,14\r\n"), std::string::npos) << file;
}

TEST(PlacementStep, TextObjectsIgnorePaintUnpaintAndFlip) {
    PlacementMachine m;
    m.state.current_tool = tool::text;
    CurrentObject& object = m.object();
    object.kind = "W";
    object.strings[0] = "HI";
    object.strings[1] = "BD10R20";
    colour_instructions(m.state);
    m.input.type("PNFUW");
    placement_step_for_text(m.machine);
    EXPECT_EQ(object.scale_field, 8);
    EXPECT_EQ(m.state.instruction_lines[11],
              "        W key to write the object onto your temporary graph file");
    EXPECT_EQ(m.state.last_instruction_line, 11);
    EXPECT_EQ(m.working_file().substr(0, 14), "\"W\",0,100,40,3");
}

TEST(PlacementStep, ASecondObjectIsDraggedOverThePicture) {
    PlacementMachine m;
    m.input.type("W");
    placement_step(m.machine);
    // The next object sits elsewhere; the picture of the first comes back from
    // the snapshot and the moving image is not yet on the screen.
    m.state.chosen_point = {10, 10};
    m.input.press(Key::scan(scan_code::right));
    m.input.idle();
    m.input.type("W");
    placement_step(m.machine);
    EXPECT_EQ(m.state.object_count, 2);
    const std::string file = m.working_file();
    EXPECT_NE(file.find("\"D\",0,11,10,"), std::string::npos) << file;
}

// Only a graph file made elsewhere holds such objects (F4, EDIT): the image is
// what fits on the screen, from its left and top edges.
TEST(PlacementStep, AnObjectLargerThanTheScreenOrLeftOfItIsPlacedAtTheEdge) {
    for (int object_count : {0, 1}) {
        PlacementMachine m;
        if (object_count != 0) {  // a run with a picture and a working file already
            m.state.object_count = object_count;
            m.state.screen_snapshot = m.display.save_rectangle(0, 0, 319, 199);
            m.files.open(1, "A:DOVAT.GRF", FileMode::output);
        }
        m.object().strings[1] = "BD10R400";
        m.object().width = 400;
        m.state.chosen_point = {-20, -5};
        m.input.press(Key::scan(scan_code::right));
        m.input.press(Key::scan(scan_code::down));
        m.input.idle();
        m.input.type("W");
        placement_step(m.machine);
        EXPECT_EQ(m.state.object_count, object_count + 1);
        EXPECT_NE(m.working_file().find(",0,1,3,4,0,0,400,20,"), std::string::npos) << m.working_file();
    }
}

}  // namespace
}  // namespace dova
