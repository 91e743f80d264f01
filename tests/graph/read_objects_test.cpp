// F4: objects of an input graph file read into the working file in batches,
// the last of each batch offered in the placement step.
#include "graph/read_objects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graph/graph_file.h"
#include "platform/failure.h"
#include "tests/graph/graph_fixtures.h"
#include "tests/support/test_machine.h"
#include "tests/support/text_grid.h"

namespace dova {
namespace {

using testing::row_trimmed;
using testing::TestMachine;

// Ellipse i of an input file: origin (20 i, 30 + i), background 9, palette 1.
std::string ellipse(int i) {
    return "\"E\",0," + std::to_string(20 * i) + "," + std::to_string(30 + i) +
           ",3,4,0,0,16,10,0,9,1,0,0\r\n";
}

std::string ellipses(int first, int last) {
    std::string records;
    for (int i = first; i <= last; ++i)
        records += ellipse(i);
    return records;
}

// An editing run on one display at the function-key menu, the screen in
// background colour 2 and palette 0; the input file IN.GRF on data drive B.
struct FileMachine : TestMachine {
    FileMachine() {
        state.data_drive = "B:";
        state.main_option = 1;
        state.screen_state = 1;
        state.background_colour = 2;
        state.palette = 0;
        state.applied_background_colour = 2;
        state.applied_palette = 0;
        state.current_tool = tool::lines;
    }
    void input_file(const std::string& bytes) const { root.put_file('B', "IN.GRF", bytes); }
    // Keys as typed: "\r" is Enter and "\x1B" Esc.
    void keys(std::string_view typed) { input.type(typed); }
    // Runs F4; false when the keys ran out first.
    bool run() {
        try {
            read_objects_from_file(machine);
            return true;
        } catch (const ProgramEnd&) {
            return false;
        }
    }
    std::string working_file() const {
        return std::filesystem::exists(root.path() / "B" / "DOVAT.GRF") ? root.read_file('B', "DOVAT.GRF")
                                                                        : std::string("(none)");
    }
    std::string row(int r) const { return row_trimmed(adapter.colour.text, r); }
};

constexpr const char* end_message = "End of input graph file";
constexpr const char* incorrect_message = "Your input graph file has incorrect record";

// The batches of the cases, and what they leave. W in the placement step
// writes the offered object where it was; the objects of a batch go into the
// working file exactly as stored. Each case ends with Esc.
TEST(ReadObjects, BatchesAndSkips) {
    struct Case {
        const char* name;
        int objects;          // ellipses 1..objects in the input file
        const char* typed;    // after the file name
        std::string written;  // the working file afterwards
        const char* message;  // row 2 during the final wait, if there is one
    } cases[] = {
        {"read 1", 5, "1\rW\x1B", ellipse(1), ""},
        {"read 3 of 5", 5, "3\rW\x1B", ellipses(1, 3), ""},
        {"read 3 of 5, then the last 2", 5, "3\rW2\rW\x1B", ellipses(1, 5), end_message},
        {"read 0 skip 2", 5, "0\r2\rW\x1B", ellipse(3), ""},
        {"read 0 skip 0", 5, "0\r0\rW\x1B", ellipse(1), ""},
        {"a negative skip asks for the read count again", 5, "0\r-2\r1\rW\x1B", ellipse(1), ""},
        {"read 10 of 4: nothing offered", 4, "10\r\x1B", ellipses(1, 4), end_message},
        {"skip past the end", 4, "0\r7\r\x1B", "(none)", end_message},
        {"Esc in the placement step drops the last", 5, "3\r\x1B\x1B", ellipses(1, 2), ""},
        {"Esc at the read count", 5, "\x1B", "(none)", ""},
        {"Esc at the skip count", 5, "0\r\x1B", "(none)", ""},
    };
    for (const Case& c : cases) {
        FileMachine m;
        m.input_file(ellipses(1, c.objects) + "\x1A");
        m.keys("IN\r");
        m.keys(c.typed);
        ASSERT_TRUE(m.run()) << c.name;
        EXPECT_EQ(m.input.keys.size(), 0u) << c.name;
        EXPECT_EQ(m.working_file(), c.written) << c.name;
        EXPECT_FALSE(m.files.is_open(input_file_number)) << c.name;
        EXPECT_FALSE(m.display.graphics_shown()) << c.name;

        // The same keys but the last Esc: the final message waits.
        if (*c.message == '\0') continue;
        FileMachine waiting;
        waiting.input_file(ellipses(1, c.objects) + "\x1A");
        waiting.keys("IN\r");
        waiting.keys(std::string_view(c.typed).substr(0, std::string_view(c.typed).size() - 1));
        EXPECT_FALSE(waiting.run()) << c.name;
        EXPECT_EQ(waiting.row(2), c.message) << c.name;
    }
}

TEST(ReadObjects, AfterABatchTheNameAndTheQuestionsComeAgain) {
    FileMachine m;
    m.input_file(ellipses(1, 5) + "\x1A");
    m.keys("in\r3\rW");
    EXPECT_FALSE(m.run());
    EXPECT_EQ(m.row(3), "Input graph file name = IN");
    EXPECT_EQ(m.row(5), "Enter number of objects to be read:");
    EXPECT_EQ(m.row(6), "Enter number of objects to be skipped:");
    EXPECT_EQ(m.state.object_count, 3);
    EXPECT_TRUE(m.files.is_open(input_file_number));
}

// The final wait ends with Esc only.
TEST(ReadObjects, EnterDoesNotEndTheFinalWait) {
    FileMachine m;
    m.input_file(ellipses(1, 2) + "\x1A");
    m.keys("IN\r5\r\r\r");
    EXPECT_FALSE(m.run());
    EXPECT_EQ(m.row(2), end_message);
    EXPECT_EQ(m.events.beeps, 1);
    EXPECT_TRUE(m.files.is_open(input_file_number)) << "still waiting";
}

TEST(ReadObjects, AnEmptyInputFileIsAnIncorrectRecord) {
    FileMachine waiting;
    waiting.input_file("\x1A");
    waiting.keys("IN\r1\r");
    EXPECT_FALSE(waiting.run());
    EXPECT_EQ(waiting.row(2), incorrect_message) << "where the error trap put the cursor";

    FileMachine m;
    m.input_file("\x1A");
    m.keys("IN\r1\r\x1B");
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.working_file(), "(none)");
    EXPECT_FALSE(m.files.is_open(input_file_number));
}

// Met in a batch on the graphics screen: the objects before stay written, the
// message waits for Esc over the picture, and the menu gets the text screen.
TEST(ReadObjects, AnIncorrectRecordInABatchKeepsTheObjectsBefore) {
    for (const bool esc : {false, true}) {
        FileMachine m;
        m.input_file(ellipses(1, 2) + "\"E\",0,5");
        m.keys(esc ? "IN\r5\r\r\x1B" : "IN\r5\r\r");
        EXPECT_EQ(m.run(), esc);
        EXPECT_EQ(m.working_file(), ellipses(1, 2));
        EXPECT_EQ(m.display.graphics_shown(), !esc) << (esc ? "after Esc" : "while waiting");
        EXPECT_EQ(m.files.is_open(input_file_number), !esc);
    }
}

TEST(ReadObjects, AMissingFileIsAskedAgain) {
    FileMachine m;
    m.keys("NONE\r\x1B");
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.events.beeps, 1);
    EXPECT_EQ(m.working_file(), "(none)");
}

// A text object goes through the text placement: F, P and N do nothing.
TEST(ReadObjects, ATextObjectIsPlacedAsText) {
    FileMachine m;
    testing::install_library_and_font(m);
    const std::string text =
        "\"W\",0,40,50,3,4,0,1,16,8,0,9,1,0,0\r\n\"A\x85"
        "B\"\r\n";
    m.input_file(text + "\x1A");
    m.keys("IN\r1\rFPNW\x1B");
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.working_file(), text);
    EXPECT_EQ(m.state.last_instruction_line, 11);
}

}  // namespace
}  // namespace dova
