// Whole runs of the program: start-up, the library prompt, the main menu and
// the fatal path.
#include "shell/program.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/device_configuration.h"
#include "tests/shell/shell_machine.h"

namespace dova::testing {
namespace {

// The main menu prompt as row 3 shows it. The menu tests expect the cursor to wait at column 28,
// one blank after its 26 characters.
constexpr const char* menu_prompt = "Select an option (1 to 5):";
// The prompt that row 3 shows while drive A holds no library file. The cursor then waits at the
// start of row 4.
constexpr const char* library_prompt =
    "Insert VIVOROR diskette in drive A:, then press the Enter key to continue";

// A library diskette with a title picture and a configuration record.
class ProgramRun : public ::testing::Test {
protected:
    // Each test gets a fresh machine with its own temporary drive folders, so files written by one
    // test do not reach the next.
    ShellMachine shell;
    // Empty unless a test sets a routine, so choosing such an option returns to the menu at once.
    MainOptions options;

    void SetUp() override {
        put_title_picture(shell);
        // Groups {3, 9} give the group table 2, 3, 9, with the count first. The menu test expects
        // the text BYNY2 to become drive B:, flags 1, 0, 1 and plotter type 2.
        put_library_file(shell.root, configuration_record({3, 9}, "BYNY2"));
    }
    int run() { return run_program(shell.machine, options); }
    // Runs until the typed keys are used up while the program waits for more.
    void run_until_keys_run_out() { EXPECT_THROW(run(), ProgramEnd); }
};

TEST_F(ProgramRun, ShowsTheTitlePictureWithPaletteOneUntilAKey) {
    // The position read at start-up is expected back as the joystick centre.
    shell.input.joystick_position = {123, 77};
    run_until_keys_run_out();

    const ColourAdapter& colour = shell.adapter.colour;
    EXPECT_EQ(colour.mode, VideoMode::graphics);
    EXPECT_EQ(colour.memory, title_picture_memory());
    EXPECT_EQ(colour.background_colour, 9);
    EXPECT_EQ(colour.palette, 1);
    EXPECT_EQ(shell.state.palette, 0) << "palette 0 waits for the next switch";
    // Screen state 2 means one display showing graphics, as the screen switch tests also expect.
    EXPECT_EQ(shell.state.screen_state, 2);
    EXPECT_EQ(shell.state.joystick_centre, (Point{123, 77}));
    EXPECT_EQ(shell.state.chosen_point, (Point{100, 60}));
    EXPECT_EQ(shell.state.current_colour, 3);
}

TEST_F(ProgramRun, StartsIntoTheMainMenuWithTheStoredConfiguration) {
    // One key dismisses the title, and the queue then runs dry at the main menu.
    shell.type("x");
    run_until_keys_run_out();

    const TextGrid& text = shell.text();
    EXPECT_EQ(shell.adapter.colour.mode, VideoMode::text80);
    EXPECT_EQ(text_at(text, 1, 26, 4), "DOVA");
    // Foreground 0 is in the low nibble and background 7 in the high nibble, the attribute the
    // title gives the name.
    EXPECT_EQ(text.attrs[static_cast<std::size_t>(text_cell(1, 26))], 0 | 7 << 4);
    EXPECT_EQ(row_trimmed(text, 3), menu_prompt);
    const char* options_shown[] = {
        "1. Create a graph file",
        "2. Send graph file(s) to a plotter",
        "3. Digitize a picture on a plotter",
        "4. Display graph file(s)",
        "5. Set up new device configuration",
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(row_trimmed(text, 5 + i), options_shown[i]);
    EXPECT_EQ(row_trimmed(text, 25), "Press the Esc key to Exit");
    EXPECT_EQ(text.row, 3);
    EXPECT_EQ(text.column, 28);
    EXPECT_TRUE(text.cursor_visible);

    const ProgramState& state = shell.state;
    // Read from the fixture's record: the count 2, then the groups 3 and 9.
    EXPECT_EQ(state.group_table[0], 2);
    EXPECT_EQ(state.group_table[1], 3);
    EXPECT_EQ(state.group_table[2], 9);
    // These follow from the configuration text BYNY2 in the fixture's record.
    EXPECT_EQ(state.data_drive, "B:");
    EXPECT_EQ(state.graphics_printer_flag, 1);
    EXPECT_EQ(state.joystick_flag, 0);
    EXPECT_EQ(state.light_pen_flag, 1);
    EXPECT_TRUE(shell.input.pen_events_on);
    EXPECT_EQ(state.plotter_type, 2);
    EXPECT_EQ(state.main_option, 0);
    EXPECT_EQ(shell.beeps(), 0);
    EXPECT_FALSE(shell.files.is_open(3)) << "the library file is closed again";
}

TEST_F(ProgramRun, EscAtTheMainMenuEndsWithAClearedScreen) {
    shell.type("x");
    shell.press(esc_key);
    // Esc at the menu is a normal end, so run returns 0 instead of throwing ProgramEnd.
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(grid_blank(shell.text()));
    EXPECT_EQ(shell.beeps(), 0);
}

TEST_F(ProgramRun, TheKeyThatDismissesTheTitleIsNotPassedOn) {
    int chosen = 0;
    // This routine would run if the 1 that closes the title were also read as a menu choice.
    options[1] = [&](Machine&) { ++chosen; };
    shell.type("1");
    shell.press(esc_key);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(chosen, 0);
}

TEST_F(ProgramRun, WrongMenuEntriesBeepAndWaitInTheSamePlace) {
    // Digits out of range, a letter, punctuation and a bare Enter must each be rejected by the
    // menu.
    const std::vector<std::vector<Key>> wrong_entries = {
        {Key::character('0'), enter_key},
        {Key::character('6'), enter_key},
        {Key::character('A'), enter_key},
        {Key::character('.'), enter_key},
        {enter_key},
    };
    for (const auto& entry : wrong_entries) {
        // A fresh machine for each entry keeps the beep count and the screen of one entry out of
        // the next.
        ShellMachine fresh;
        put_title_picture(fresh);
        // An empty group table and another configuration text are enough to reach the menu.
        put_library_file(fresh.root, configuration_record({}, "AYNY1"));
        bool any_option_ran = false;
        MainOptions watched;
        for (auto& option : watched)
            option = [&](Machine&) { any_option_ran = true; };
        fresh.type("x");
        for (Key key : entry)
            fresh.press(key);
        EXPECT_THROW(run_program(fresh.machine, watched), ProgramEnd);

        // A bare Enter types nothing, so column 28 is expected to hold a blank. Otherwise it holds
        // the rejected character, such as '6'.
        const std::string typed = entry.size() > 1 ? std::string(1, char(entry[0].code)) : " ";
        EXPECT_EQ(fresh.beeps(), 1) << typed;
        EXPECT_FALSE(any_option_ran) << typed;
        EXPECT_EQ(text_at(fresh.text(), 3, 28, 1), typed) << "the wrong entry stays visible";
        EXPECT_EQ(fresh.text().row, 3) << typed;
        EXPECT_EQ(fresh.text().column, 28) << typed;
        // The menu is not redrawn or cleared, so its last option stays on row 9.
        EXPECT_EQ(row_trimmed(fresh.text(), 9), "5. Set up new device configuration");
    }
}

TEST_F(ProgramRun, ChoosingAnOptionResetsTheObjectCount) {
    std::vector<std::pair<int, int>> seen;  // (main option, object count) on entry
    // The routine records what it finds on entry and then leaves a non-zero count behind.
    options[1] = [&](Machine& m) {
        seen.emplace_back(m.state.main_option, m.state.object_count);
        m.state.object_count = 7;
    };
    options[3] = options[1];
    // x dismisses the title, then 1, 1 and 3 are each chosen with Enter. Every entry must see
    // count 0 although the run before it left 7.
    shell.type("x1\r1\r3\r");
    shell.press(esc_key);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}, {3, 0}}));
}

TEST_F(ProgramRun, AnOptionWithoutARoutineComesStraightBack) {
    shell.type("x2\r");
    run_until_keys_run_out();
    // The choice returns without a routine, main option goes back to 0 and no beep marks an error.
    EXPECT_EQ(shell.state.main_option, 0);
    EXPECT_EQ(row_trimmed(shell.text(), 3), menu_prompt);
    EXPECT_EQ(shell.beeps(), 0);
}

TEST_F(ProgramRun, StartsWithTwoDisplaysKeepingTheTitleOnTheColourDisplay) {
    // With two displays and the monochrome bit in the equipment byte, the menu goes to the
    // monochrome display while the colour display keeps the title.
    shell.adapter.two_displays = true;
    shell.adapter.equipment_byte = equipment_monochrome;
    shell.type("x");
    run_until_keys_run_out();

    // Screen state 0 marks the two-display setup, the state in which the instruction tests draw
    // without being asked.
    EXPECT_EQ(shell.state.screen_state, 0);
    EXPECT_TRUE(shell.adapter.monochrome_active());
    EXPECT_EQ(row_trimmed(shell.adapter.monochrome, 3), menu_prompt);
    EXPECT_EQ(shell.adapter.colour.mode, VideoMode::graphics);
    EXPECT_EQ(shell.adapter.colour.memory, title_picture_memory());
}

TEST_F(ProgramRun, AFailureLeftByAnOptionTakesTheFatalPath) {
    // A Failure escaping an option goes to the program's fatal path, not back to the menu.
    options[4] = [](Machine&) { throw Failure(code::disk_not_ready); };
    shell.type("x4\r");
    ::testing::internal::CaptureStderr();
    // The fatal path returns 1 and reports the error on standard error and at the start of row 1,
    // with a single beep.
    EXPECT_EQ(run(), 1);
    const std::string error_output = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(error_output.find("Disk not Ready"), std::string::npos) << error_output;
    EXPECT_EQ(row_trimmed(shell.text(), 1).rfind("Disk not Ready", 0), 0u);
    EXPECT_EQ(shell.beeps(), 1);
}

TEST_F(ProgramRun, APlotJobMissingFileReturnsToTheMainMenu) {
    options[2] = [](Machine& m) {
        m.files.open(1, "B:X.GRF", FileMode::output);
        // A failure tagged Place::plot_next_file goes back to the menu. The test checks that file
        // 1, opened just before, is closed on the way.
        throw Failure(code::file_not_found, Place::plot_next_file);
    };
    shell.type("x2\r");
    run_until_keys_run_out();
    EXPECT_EQ(row_trimmed(shell.text(), 3), menu_prompt);
    // There is exactly one beep, made while row 2 was still blank.
    EXPECT_EQ(shell.events.row2_at_beep, (std::vector<std::string>{""}));
    EXPECT_FALSE(shell.files.is_open(1));
}

TEST(StartUp, MissingTitlePictureBeepsTwiceAndEndsWithTheStandardMessage) {
    ShellMachine shell;
    // Only the library file is written, so the title picture cannot be found.
    put_library_file(shell.root, configuration_record({}, "AYNY1"));
    ::testing::internal::CaptureStderr();
    // The run ends with status 1 before any key is needed.
    EXPECT_EQ(run_program(shell.machine, MainOptions{}), 1);
    const std::string error_output = ::testing::internal::GetCapturedStderr();

    // The first beep comes with row 2 blank and the second with the message already shown.
    EXPECT_EQ(shell.events.row2_at_beep, (std::vector<std::string>{"", "graph file not found"}));
    EXPECT_NE(error_output.find("File not found"), std::string::npos) << error_output;
    EXPECT_EQ(row_trimmed(shell.text(), 1).rfind("File not found", 0), 0u);
    EXPECT_FALSE(shell.files.is_open(3));
}

// Puts the library file on drive A as soon as the given number of keys is left.
class DiskInserter : public QueuedInput {
public:
    // keys_left is compared, before each read, with the number of keys still queued.
    DiskInserter(ShellMachine& shell, std::size_t keys_left) : shell_(shell), keys_left_(keys_left) {}
    std::optional<Key> read_key() override {
        // With 2 and four keys queued (x, Enter, Q, Enter), the file appears just before Q is
        // read, so the first Enter still finds no diskette.
        if (keys.size() == keys_left_) {
            // The test expects this record's text CNYN3 to become drive C: and plotter type 3.
            put_library_file(shell_.root, configuration_record({4}, "CNYN3"));
        }
        return QueuedInput::read_key();
    }

private:
    ShellMachine& shell_;
    std::size_t keys_left_;
};

TEST(StartUp, MissingLibraryAsksForTheDisketteUntilItIsThere) {
    ShellMachine shell;
    put_title_picture(shell);
    DiskInserter input(shell, 2);
    // The Machine is built from the shell's parts with the inserter in place of shell.input, so
    // the keys are queued on input.
    Machine machine{shell.state, shell.display, input, shell.files, shell.printer, shell.serial};
    input.type("x");         // the title picture
    input.press(enter_key);  // no diskette yet: asked again
    input.type("Q");         // the diskette goes in while this is typed
    input.press(enter_key);

    // The queue runs dry at the main menu, which shows that the second try at the library prompt
    // succeeded.
    EXPECT_THROW(run_program(machine, MainOptions{}), ProgramEnd);

    EXPECT_EQ(row_trimmed(shell.text(), 3), "Select an option (1 to 5):");
    EXPECT_EQ(shell.state.data_drive, "C:");
    EXPECT_EQ(shell.state.plotter_type, 3);
    // Asking for the diskette again makes no beep.
    EXPECT_EQ(shell.beeps(), 0);
}

TEST(StartUp, TheLibraryPromptWaitsOnRowFour) {
    ShellMachine shell;
    put_title_picture(shell);
    shell.type("x");
    EXPECT_THROW(run_program(shell.machine, MainOptions{}), ProgramEnd);
    EXPECT_EQ(row_trimmed(shell.text(), 3), library_prompt);
    EXPECT_EQ(shell.text().row, 4);
    EXPECT_EQ(shell.text().column, 1);
    EXPECT_EQ(shell.beeps(), 0);
}

TEST(StartUp, EscAtTheLibraryPromptEndsWithAClearedScreen) {
    ShellMachine shell;
    put_title_picture(shell);
    shell.type("x");
    shell.press(esc_key);
    // Esc while waiting for the diskette is a normal end with status 0.
    EXPECT_EQ(run_program(shell.machine, MainOptions{}), 0);
    EXPECT_TRUE(grid_blank(shell.text()));
}

}  // namespace
}  // namespace dova::testing
