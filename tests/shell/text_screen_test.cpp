// The title screen, the instruction display, the screen switch with its
// snapshot, and the input graph file prompt.
#include <gtest/gtest.h>

#include "shell/input_graph_file.h"
#include "shell/instructions.h"
#include "shell/screen_switch.h"
#include "shell/title_screen.h"
#include "tests/shell/shell_machine.h"

namespace dova::testing {
namespace {

TEST(TitleScreen, FramesEveryDialogue) {
    ShellMachine shell;
    // Text printed earlier must be gone once the title screen is drawn.
    shell.display.print("left over");
    show_title_screen(shell.machine);

    const TextGrid& text = shell.text();
    // Row 1 has the name at columns 26 to 29 between blanks, 80 columns in all.
    EXPECT_EQ(row_text(text, 1), std::string(25, ' ') + "DOVA" + std::string(51, ' '));
    EXPECT_EQ(text.attrs[static_cast<std::size_t>(text_cell(1, 26))], 0 | 7 << 4);
    EXPECT_EQ(text_at(text, 25, 1, 51), "Press the Esc key to Exit" + std::string(26, ' '));
    // The exit hint uses attribute 2, the same foreground the screen is left with.
    EXPECT_EQ(text.attrs[static_cast<std::size_t>(text_cell(25, 1))], 2);
    for (int row = 2; row <= 24; ++row)
        EXPECT_EQ(row_trimmed(text, row), "") << row;
    // The cursor is left at row 3, column 1, ready for the dialogue that follows.
    EXPECT_EQ(text.row, 3);
    EXPECT_EQ(text.column, 1);
    EXPECT_EQ(text.foreground, 2);
    EXPECT_EQ(text.background, 0);
}

TEST(TitleScreen, ShowsTheObjectCountOnlyInOptionOne) {
    struct Case {
        int main_option;
        int object_count;
        std::string columns_62_to_80;
    };
    // Only main option 1 fills columns 62 to 80. The count is left-aligned in 19 columns, so
    // "Object count = 123" (18 characters) leaves one blank.
    const Case cases[] = {
        {1, 0, "Object count = 0   "}, {1, 42, "Object count = 42  "}, {1, 123, "Object count = 123 "},
        {4, 42, std::string(19, ' ')}, {0, 3, std::string(19, ' ')},
    };
    for (const Case& c : cases) {
        ShellMachine shell;
        shell.state.main_option = c.main_option;
        shell.state.object_count = c.object_count;
        show_title_screen(shell.machine);
        EXPECT_EQ(text_at(shell.text(), 25, 62, 19), c.columns_62_to_80) << c.object_count;
        EXPECT_EQ(text_at(shell.text(), 1, 26, 4), "DOVA") << "a long status line scrolls nothing";
        EXPECT_EQ(row_trimmed(shell.text(), 24), "");
    }
}

TEST(Instructions, PutsTheKeypadDiagramBesideTheFirstNineLines) {
    ShellMachine shell;
    ProgramState& state = shell.state;
    // Each line gets its own text so its row can be told apart.
    for (int i = 0; i < instruction_line_count; ++i) {
        state.instruction_lines[static_cast<std::size_t>(i)] = "line " + std::to_string(i);
    }
    // The line's 67 columns end just before the keypad diagram at column 68.
    state.instruction_lines[4] = std::string(67, 'L');  // the longest line that fits
    for (int i = 0; i < 9; ++i) {
        // Each diagram row is 13 characters, the width checked at column 68.
        state.keypad_diagram[static_cast<std::size_t>(i)] = "keypad-row-" + std::to_string(i) + "!";
    }
    state.last_instruction_line = 11;

    show_instructions(shell.machine);

    const TextGrid& text = shell.text();
    EXPECT_EQ(text_at(text, 1, 26, 4), "DOVA");
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(text_at(text, 3 + i, 68, 13), "keypad-row-" + std::to_string(i) + "!") << i;
    }
    EXPECT_EQ(text_at(text, 3, 1, 7), "line 0 ");
    EXPECT_EQ(text_at(text, 7, 1, 67), std::string(67, 'L'));
    EXPECT_EQ(row_trimmed(text, 12), "line 9");
    EXPECT_EQ(row_trimmed(text, 13), "line 10");
    EXPECT_EQ(row_trimmed(text, 14), "line 11");
    EXPECT_EQ(row_trimmed(text, 15), "");
}

TEST(Instructions, OnlyTwoDisplaysShowThemWithoutBeingAsked) {
    // Only state 0 draws the instructions; states 1 and 2 leave the earlier text on row 1.
    for (int screen_state : {0, 1, 2}) {
        ShellMachine shell;
        shell.state.screen_state = screen_state;
        shell.state.instruction_lines[0] = "Move the arrow";
        shell.display.print("untouched");
        show_instructions_if_two_displays(shell.machine);
        EXPECT_EQ(row_trimmed(shell.text(), 1),
                  screen_state == 0 ? std::string(25, ' ') + "DOVA" : "untouched");
    }
}

TEST(SwitchScreens, OneDisplayTogglesAndTakesTheSnapshotOnlyWhenAsked) {
    ShellMachine shell;
    // The switch to graphics applies these state colours to the adapter.
    shell.state.background_colour = 4;
    shell.state.palette = 1;

    // The first switch shows graphics (state 2) with 40-column text.
    switch_screens(shell.machine);
    EXPECT_EQ(shell.state.screen_state, 2);
    EXPECT_EQ(shell.adapter.colour.mode, VideoMode::graphics);
    EXPECT_EQ(shell.adapter.colour.background_colour, 4);
    EXPECT_EQ(shell.adapter.colour.palette, 1);
    EXPECT_EQ(shell.text().width, 40);
    // This pixel must not lead to a snapshot on the next switch, because no request is set.
    shell.display.plot(1, 1, 3);

    switch_screens(shell.machine);  // no request: no snapshot
    EXPECT_EQ(shell.state.screen_state, 1);
    EXPECT_EQ(shell.adapter.colour.mode, VideoMode::text80);
    EXPECT_TRUE(shell.state.screen_snapshot.empty());

    shell.state.palette = 0;
    switch_screens(shell.machine);
    EXPECT_EQ(shell.adapter.colour.palette, 0) << "colours are applied at every switch";
    shell.display.plot(0, 0, 2);
    shell.display.plot(319, 199, 1);
    // With the request set, the switch back to text first saves the graphics screen.
    shell.state.snapshot_request = 1;
    switch_screens(shell.machine);

    const ImageArray& snapshot = shell.state.screen_snapshot;
    // The snapshot is a 4-byte header plus 16000 bytes of pixels: 320 pixels at 2 bits make 640
    // bits, 80 bytes per row, times 200 rows.
    ASSERT_EQ(snapshot.size(), 16004u);
    EXPECT_EQ(snapshot[0] | snapshot[1] << 8, 640);  // width in bits
    EXPECT_EQ(snapshot[2] | snapshot[3] << 8, 200);
    // Colour 2 is binary 10 in the top two bits of the first pixel byte, giving 0x80. Pixel
    // (319,199) in colour 1 lands in the lowest bits of the last byte, giving 0x01.
    EXPECT_EQ(snapshot[4], 0x80) << "pixel (0,0) colour 2 in the highest bits";
    EXPECT_EQ(snapshot[16003], 0x01);
    // The request is cleared once the snapshot is taken.
    EXPECT_EQ(shell.state.snapshot_request, 0);
}

TEST(SwitchScreens, TwoDisplaysSwapTheActiveDisplayAndKeepTheGraphics) {
    ShellMachine shell;
    shell.adapter.two_displays = true;
    shell.adapter.equipment_byte = equipment_monochrome | 0x01;  // other bits stay as they are
    // State 0 marks two displays with the monochrome one active.
    shell.state.screen_state = 0;
    shell.display.print("prompt on the monochrome display");

    switch_screens(shell.machine);
    // The first switch makes the colour display active and shows graphics on it.
    EXPECT_EQ(shell.display.equipment_byte(), equipment_colour80 | 0x01);
    EXPECT_TRUE(shell.display.graphics_shown());
    shell.display.plot(10, 10, 3);
    shell.state.snapshot_request = 1;

    // Switching back returns the text to the monochrome display while the colour display stays in
    // graphics. The requested snapshot is still taken.
    switch_screens(shell.machine);
    EXPECT_EQ(shell.display.equipment_byte(), equipment_monochrome | 0x01);
    EXPECT_TRUE(shell.adapter.monochrome_active());
    EXPECT_EQ(shell.adapter.colour.mode, VideoMode::graphics);
    EXPECT_EQ(get_pixel(shell.adapter.colour.memory, 10, 10), 3) << "the colour display keeps it";
    EXPECT_EQ(shell.state.screen_snapshot.size(), 16004u);
    EXPECT_EQ(shell.state.screen_state, 0);
}

// The input graph file prompt in the plot job (main option 2), on drive B.
class InputGraphFile : public ::testing::Test {
protected:
    ShellMachine shell;
    void SetUp() override {
        // Main option 2 is the plot job, under which the titled prompt sits on row 5.
        shell.state.main_option = 2;
        shell.state.data_drive = "B:";
        // A non-zero tool shows whether opening a file resets it to 0.
        shell.state.current_tool = 5;
        // This is the only file on drive B, so any other name is missing.
        shell.root.put_file('B', "PLAN.GRF", "D,1,0,0\r\n");
    }
    void answer(std::string_view text) {
        shell.type(text);
        shell.press(enter_key);
    }
};

TEST_F(InputGraphFile, OpensTheNamedFileAsFileTwo) {
    answer("plan");
    // The typed name is upper-cased, the tool is reset and the file is opened as
    // input_graph_file_number.
    ask_for_input_graph_file_with_title(shell.machine);

    EXPECT_TRUE(shell.files.is_open(input_graph_file_number));
    EXPECT_EQ(shell.state.input_file_name, "PLAN");
    EXPECT_EQ(shell.state.current_tool, 0);
    EXPECT_EQ(shell.state.esc_flag, 0);
    EXPECT_EQ(text_at(shell.text(), 1, 26, 4), "DOVA");
    EXPECT_EQ(row_trimmed(shell.text(), 5), "Enter input graph file name: PLAN");
}

TEST_F(InputGraphFile, AMissingFileIsReportedAndAskedForAgainAtRowFive) {
    answer("nope");
    // The second prompt finds no keys left, so the run ends there with ProgramEnd.
    EXPECT_THROW(ask_for_input_graph_file_with_title(shell.machine), ProgramEnd);

    // The beep comes before the message is written, so row 2 was blank at the beep.
    EXPECT_EQ(shell.events.row2_at_beep, (std::vector<std::string>{""}));
    EXPECT_EQ(row_trimmed(shell.text(), 2), "graph file not found");
    EXPECT_EQ(row_trimmed(shell.text(), 5), "Enter input graph file name: NOPE")
        << "the earlier answer stays until it is typed over";
    EXPECT_EQ(shell.text().row, 5);
    // Column 30 is just after the 28-character prompt and its blank.
    EXPECT_EQ(shell.text().column, 30);
    EXPECT_FALSE(shell.files.is_open(input_graph_file_number));
}

TEST_F(InputGraphFile, BadNamesAndMissingFilesLoopUntilAFileOpens) {
    // A missing name and then a bad one each beep once before PLAN opens.
    answer("NOPE");
    answer("A/B");
    answer("PLAN");
    ask_for_input_graph_file(shell.machine);

    EXPECT_EQ(shell.events.row2_at_beep, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(row_trimmed(shell.text(), 2), "") << "the next entry blanks the message";
    EXPECT_TRUE(shell.files.is_open(input_graph_file_number));
    EXPECT_EQ(shell.state.input_file_name, "PLAN");
}

TEST_F(InputGraphFile, ABadNameSaysSo) {
    answer("A/B");
    EXPECT_THROW(ask_for_input_graph_file(shell.machine), ProgramEnd);
    // A slash in the name is reported as a bad name, not as a missing file.
    EXPECT_EQ(row_trimmed(shell.text(), 2), "Bad file name");
    EXPECT_EQ(shell.beeps(), 1);
}

TEST_F(InputGraphFile, AnEmptyEntryPromptsAgainOnTheNextRow) {
    // Under option 4 the titled prompt starts on row 3.
    shell.state.main_option = 4;
    // A bare Enter counts as no answer, and the prompt is asked again on row 4 without a beep.
    shell.press(enter_key);
    answer("PLAN");
    ask_for_input_graph_file_with_title(shell.machine);

    EXPECT_EQ(row_trimmed(shell.text(), 3), "Enter input graph file name:");
    EXPECT_EQ(row_trimmed(shell.text(), 4), "Enter input graph file name: PLAN");
    EXPECT_EQ(shell.beeps(), 0);
    EXPECT_TRUE(shell.files.is_open(input_graph_file_number));
}

TEST_F(InputGraphFile, EscOpensNothing) {
    shell.type("PL");
    // Esc after a partial name gives up: esc_flag is set, and the name and the tool stay as they
    // were.
    shell.press(esc_key);
    ask_for_input_graph_file_with_title(shell.machine);

    EXPECT_EQ(shell.state.esc_flag, 1);
    EXPECT_FALSE(shell.files.is_open(input_graph_file_number));
    EXPECT_EQ(shell.state.input_file_name, "");
    EXPECT_EQ(shell.state.current_tool, 5);
}

}  // namespace
}  // namespace dova::testing
