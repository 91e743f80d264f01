// The EDIT tool on a test machine: which object a point picks, moves and
// copies through the placement step into the working file, and what the data
// drive holds when the program stops in the middle of a move.
#include "edit/edit_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "disk/bundled_diskette.h"
#include "edit/bounding_box.h"
#include "graph/graph_file.h"
#include "platform/failure.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::TestMachine;

constexpr Key esc = Key::character(27);

// An ellipse record: colour 3, scale 4, the given box and screen colours.
std::string ellipse(int x, int y, int width, int height, int background = 9, int palette = 1) {
    return "\"E\",0," + std::to_string(x) + "," + std::to_string(y) + ",3,4,0,0," + std::to_string(width) +
           "," + std::to_string(height) + ",0," + std::to_string(background) + "," + std::to_string(palette) +
           ",0,0\r\n";
}

// The same record as a move or copy writes it: with the screen's colours.
std::string on_screen(int x, int y, int width, int height) {
    return ellipse(x, y, width, height, 2, 0);
}

// A text-screen machine in an editing run whose working file is open for
// appending; the screen shows background colour 2 and palette 0.
struct EditMachine : TestMachine {
    EditMachine() {
        state.screen_state = 1;
        state.background_colour = 2;
        state.palette = 0;
        state.applied_background_colour = 2;
        state.applied_palette = 0;
        state.light_pen_flag = 1;
        input.pen_events_on = true;
        for (const BundledFile& file : bundled_diskette()) {
            if (file.name == "DOVA.FT1") root.put_file('A', "DOVA.FT1", file.bytes);
        }
    }
    // The working file of an editing run that has written `count` objects.
    void working_file_holds(const std::string& records, int count) {
        root.put_file('A', "DOVAT.GRF", records + "\x1A");
        files.open(working_file_number, "A:DOVAT.GRF", FileMode::append);
        state.object_count = count;
    }
    // Puts the arrow tip at (x, y) with the light pen, then presses key.
    void point(int x, int y, char key) {
        input.pen_presses.push_back({x - 4, y - 4});
        input.idle();
        input.type(std::string(1, key));
    }
    // Runs the tool; false when the keys ran out before it returned.
    bool run() {
        try {
            edit_objects(machine);
            return true;
        } catch (const ProgramEnd&) {
            return false;
        }
    }
    std::string file(const char* name) const { return root.read_file('A', name); }
    bool has(const char* name) const { return std::filesystem::exists(root.path() / "A" / name); }
};

TEST(BoundingBox, HoldsBothEdgesAtEveryScale) {
    struct Case {
        const char* name;
        int scale_field, width, height;
        Point point;
        bool inside;
    } cases[] = {
        {"origin", 4, 30, 20, {100, 40}, true},
        {"right and bottom edge", 4, 30, 20, {130, 60}, true},
        {"past the right edge", 4, 30, 20, {131, 60}, false},
        {"past the bottom edge", 4, 30, 20, {130, 61}, false},
        {"left of the origin", 4, 30, 20, {99, 50}, false},
        {"above the origin", 4, 30, 20, {110, 39}, false},
        {"scale 8 doubles the box", 8, 30, 20, {160, 80}, true},
        {"past the doubled box", 8, 30, 20, {161, 80}, false},
        {"quarter steps: 6 x 30 / 4 = 45", 6, 30, 20, {145, 70}, true},
        {"a fraction is not rounded up: 5 x 3 / 4 = 3.75", 5, 3, 3, {104, 43}, false},
        {"a fraction below the edge", 5, 3, 3, {103, 43}, true},
        {"a box of no size holds its origin", 4, 0, 0, {100, 40}, true},
        {"a size beyond 16 bits when scaled", 200, 1000, 1000, {319, 199}, true},
    };
    for (const Case& c : cases) {
        ProgramState state;
        state.chosen_point = {100, 40};
        state.current_object.scale_field = c.scale_field;
        state.current_object.width = c.width;
        state.current_object.height = c.height;
        EXPECT_EQ(in_bounding_box(state, c.point), c.inside) << c.name;
    }
}

TEST(EditTool, MovingTheSecondOfThreeRewritesTheOthersAndAppendsIt) {
    EditMachine m;
    m.working_file_holds(ellipse(10, 20, 30, 20) + ellipse(100, 20, 30, 20) + ellipse(200, 20, 30, 20), 3);
    m.point(110, 30, 'M');
    m.input.type("W");
    m.input.press(esc);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.file("DOVAT.GRF"),
              on_screen(10, 20, 30, 20) + on_screen(200, 20, 30, 20) + on_screen(100, 20, 30, 20))
        << "open for output, so no end-of-file byte yet";
    EXPECT_FALSE(m.has("DOVAX.GRF"));
    EXPECT_EQ(m.state.object_count, 3);
    EXPECT_FALSE(m.files.is_open(input_file_number));
    EXPECT_FALSE(m.display.graphics_shown());
}

// The first object in the file whose box holds the point, though a later one
// is drawn over it; the moved object can also be taken elsewhere.
TEST(EditTool, OverlappingObjectsGiveTheEarliestInTheFile) {
    EditMachine m;
    m.working_file_holds(ellipse(100, 20, 60, 40) + ellipse(110, 30, 30, 20), 2);
    m.point(120, 35, 'M');
    m.input.press(Key::scan(scan_code::right));
    m.input.press(Key::scan(scan_code::down));
    m.input.idle();
    m.input.type("W");
    m.input.press(esc);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.file("DOVAT.GRF"), on_screen(110, 30, 30, 20) + on_screen(101, 21, 60, 40));
}

TEST(EditTool, MovingTheOnlyObjectAndDroppingItLeavesNothing) {
    EditMachine m;
    m.working_file_holds(ellipse(100, 20, 30, 20), 1);
    m.point(110, 30, 'M');
    m.input.press(esc);  // in the placement step; the tool then returns at once
    ASSERT_TRUE(m.run());
    EXPECT_FALSE(m.has("DOVAT.GRF"));
    EXPECT_FALSE(m.has("DOVAX.GRF"));
    EXPECT_EQ(m.state.object_count, 0);
    EXPECT_EQ(m.state.esc_flag, 0);
}

TEST(EditTool, MovingTheOnlyObjectAndWritingItKeepsIt) {
    EditMachine m;
    m.working_file_holds(ellipse(100, 20, 30, 20), 1);
    m.point(110, 30, 'M');
    m.input.type("W");
    m.input.press(esc);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.file("DOVAT.GRF"), on_screen(100, 20, 30, 20));
    EXPECT_FALSE(m.has("DOVAX.GRF"));
    EXPECT_EQ(m.state.object_count, 1);
}

TEST(EditTool, CopyAppendsADuplicateTenPixelsRightAndDown) {
    EditMachine m;
    const std::string records = ellipse(10, 20, 30, 20) + ellipse(100, 20, 30, 20);
    m.working_file_holds(records, 2);
    m.point(110, 30, 'C');
    m.input.type("W");
    m.input.press(esc);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.file("DOVAT.GRF"), records + on_screen(110, 30, 30, 20))
        << "the objects stay as they were, the copy takes the screen's colours";
    EXPECT_EQ(m.state.object_count, 3);
    EXPECT_TRUE(m.files.is_open(working_file_number));
}

TEST(EditTool, ACopyAtTheEdgeIsHeldInsideTheScreen) {
    EditMachine m;
    m.working_file_holds(ellipse(289, 179, 30, 20), 1);
    m.point(300, 190, 'C');
    m.input.type("W");
    m.input.press(esc);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.file("DOVAT.GRF"), ellipse(289, 179, 30, 20) + on_screen(289, 179, 30, 20));
}

TEST(EditTool, APointInNoObjectChangesNothing) {
    struct Case {
        const char* name;
        char key;
        bool open_for_appending;
    } cases[] = {
        {"move rewrites the file as it was", 'M', false},
        {"copy does nothing", 'C', true},
    };
    for (const Case& c : cases) {
        EditMachine m;
        const std::string records = on_screen(10, 20, 30, 20) + on_screen(100, 20, 30, 20);
        m.working_file_holds(records, 2);
        m.point(80, 150, c.key);
        m.input.press(esc);  // the next selection: no placement step came between
        ASSERT_TRUE(m.run()) << c.name;
        EXPECT_EQ(m.file("DOVAT.GRF"), records) << c.name;
        EXPECT_FALSE(m.has("DOVAX.GRF")) << c.name;
        EXPECT_EQ(m.state.object_count, 2) << c.name;
        EXPECT_TRUE(m.files.is_open(working_file_number)) << c.name;
    }
}

TEST(EditTool, EscAtTheSelectionLeavesTheWorkingFileOpenAndAlone) {
    EditMachine m;
    const std::string records = ellipse(10, 20, 30, 20);
    m.working_file_holds(records, 1);
    m.point(20, 30, 'X');  // ignored: only M, C and Esc end the selection
    m.input.press(esc);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.file("DOVAT.GRF"), records);
    EXPECT_TRUE(m.files.is_open(working_file_number));
    m.files.write(working_file_number, "x");
    EXPECT_EQ(m.file("DOVAT.GRF"), records + "x") << "still appending";
    EXPECT_FALSE(m.display.graphics_shown());
    EXPECT_EQ(m.state.instruction_lines[3], "        M key to move the object");
    EXPECT_EQ(m.state.last_instruction_line, 4);
}

TEST(EditTool, ReturnsAtOnceWithNoObjects) {
    EditMachine m;
    m.input.press(esc);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.input.keys.size(), 1u) << "no key was read";
    EXPECT_FALSE(m.has("DOVAT.GRF"));
}

// A text object is picked by the size in its header and keeps its text: the
// flip, paint and unpaint keys do nothing to it.
TEST(EditTool, AMovedTextObjectKeepsItsText) {
    EditMachine m;
    const std::string text =
        "\"W\",0,50,100,1,4,0,1,40,8,0,2,0,0,0\r\n\"A\x85"
        "B\"\r\n";
    m.working_file_holds(text + on_screen(10, 20, 30, 20), 2);
    m.point(90, 108, 'M');
    m.input.type("FPNW");
    m.input.press(esc);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.file("DOVAT.GRF"), on_screen(10, 20, 30, 20) + text);
}

TEST(EditTool, MovesOneAfterAnother) {
    EditMachine m;
    m.working_file_holds(ellipse(10, 20, 30, 20) + ellipse(100, 20, 30, 20) + ellipse(200, 20, 30, 20), 3);
    m.point(20, 30, 'M');
    m.input.type("W");
    m.point(110, 30, 'M');
    m.input.type("W");
    m.point(210, 30, 'C');
    m.input.type("W");
    m.input.press(esc);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.file("DOVAT.GRF"), on_screen(200, 20, 30, 20) + on_screen(10, 20, 30, 20) +
                                       on_screen(100, 20, 30, 20) + on_screen(210, 30, 30, 20));
    EXPECT_EQ(m.state.object_count, 4);
    EXPECT_FALSE(m.has("DOVAX.GRF"));
}

// Pixels of colour other than 0 inside a box of the screen snapshot (two
// bits a pixel, rows of 80 bytes after the 4-byte header).
int painted_in_snapshot(const ImageArray& snapshot, int x1, int y1, int x2, int y2) {
    int painted = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const auto byte = snapshot[static_cast<std::size_t>(4 + 80 * y + x / 4)];
            painted += ((byte >> (6 - 2 * (x % 4))) & 3) != 0 ? 1 : 0;
        }
    }
    return painted;
}

// The program stops while the moved object is in the placement step: the
// recovery file still holds the whole old drawing and the new working file
// the others, redrawn without the moved object.
TEST(EditTool, StoppedInThePlacementStepBothFilesAreOnTheDrive) {
    EditMachine m;
    const std::string records = ellipse(10, 20, 30, 20) + ellipse(100, 20, 30, 20) + ellipse(200, 20, 30, 20);
    m.working_file_holds(records, 3);
    m.point(110, 30, 'M');
    EXPECT_FALSE(m.run());
    EXPECT_EQ(m.file("DOVAX.GRF"), records + "\x1A");
    EXPECT_EQ(m.file("DOVAT.GRF"), on_screen(10, 20, 30, 20) + on_screen(200, 20, 30, 20));
    ASSERT_EQ(m.state.screen_snapshot.size(), 16004u);
    EXPECT_GT(painted_in_snapshot(m.state.screen_snapshot, 10, 20, 40, 40), 20);
    EXPECT_EQ(painted_in_snapshot(m.state.screen_snapshot, 100, 20, 130, 40), 0);
}

// Moving the only object: its write is the first of a new working file, and
// the recovery file must outlive it. Stopped before W, only the recovery
// file holds the object.
TEST(EditTool, TheOnlyObjectStaysInTheRecoveryFileUntilItIsWrittenAgain) {
    EditMachine m;
    m.working_file_holds(ellipse(100, 20, 30, 20), 1);
    m.point(110, 30, 'M');
    EXPECT_FALSE(m.run());
    EXPECT_EQ(m.file("DOVAX.GRF"), ellipse(100, 20, 30, 20) + "\x1A");
    EXPECT_FALSE(m.has("DOVAT.GRF"));
    EXPECT_TRUE(m.files.is_open(input_file_number)) << "so that the first write cannot delete it";
}

}  // namespace
}  // namespace dova
