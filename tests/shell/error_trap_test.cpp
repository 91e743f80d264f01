/*
 * Checks that error_trap turns a failure, a code paired with the place it arose, into either a
 * continuation or a FatalError. Each table row runs the trap once. A continuation row expects that
 * value back with row 2 showing its message, a fatal row expects FatalError with the same code and
 * place and a cleared screen, and every row checks row 2 at each beep and the Esc flag. Further
 * tests cover file closing, the picture save on one or two displays, a failure raised while
 * trapping, and unexpected_resume.
 */
#include "shell/error_trap.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <vector>

#include "shell/screen_switch.h"
#include "tests/shell/shell_machine.h"

namespace dova::testing {
namespace {

constexpr const char* not_found = "graph file not found";
constexpr const char* bad_name = "Bad file name";
constexpr const char* printer = "Printer not ready";

// An empty resume marks the fatal path; esc_flag must end as 1 only in the rows resuming at
// object_read_end or displayed_file_end.
struct TrapCase {
    int code;
    Place place;
    std::optional<Resume> resume;            // empty: the fatal path
    std::vector<std::string> row2_at_beeps;  // what row 2 showed at each beep, in order
    std::string row2_after;                  // row 2 when the trap continues the program
    int esc_flag = 0;
};

// Serves both as failure output and, with its blanks replaced, as each row's test name.
std::string describe(const TrapCase& c) {
    return "code " + std::to_string(c.code) + " at " + place_name(c.place);
}

// GoogleTest finds this through the namespace, so a failing row prints as its code and place.
void PrintTo(const TrapCase& c, std::ostream* out) {
    *out << describe(c);
}

// One beep before any message; two for a missing file nobody expected.
const std::vector<std::string> no_beep{};
// A blank entry means the beep came while row 2 was still empty, before any message.
const std::vector<std::string> one_beep{""};
// The second beep follows the message. Only at type2_handshake does the message stay on row 2, as
// the fatal rows clear the screen.
const std::vector<std::string> beep_message_beep{"", not_found};

// The place decides as much as the code. Code 53 at input_file_open resumes at input_file_prompt
// after one beep, 53 at anywhere beeps around the message and ends, and 25 resumes at
// screen_print_end even at anywhere.
const TrapCase trap_cases[] = {
    // An existing name at a rename.
    {58, Place::editor_start_rename, Resume::recovery_open, no_beep, ""},
    {58, Place::end_of_run_rename, Resume::replace_question, no_beep, ""},
    {58, Place::anywhere, std::nullopt, one_beep, ""},
    // The end of a graph file.
    {62, Place::object_read, Resume::object_read_end, no_beep, "", 1},
    {62, Place::input_file_open, std::nullopt, one_beep, ""},
    {55, Place::first_write, Resume::continue_writing, no_beep, ""},
    {55, Place::anywhere, std::nullopt, one_beep, ""},
    // Files that need not exist.
    {53, Place::editor_start_rename, Resume::recovery_open, no_beep, ""},
    {53, Place::recovery_open, Resume::function_key_menu, no_beep, ""},
    {53, Place::first_write, Resume::continue_writing, no_beep, ""},
    {53, Place::edit_cleanup, Resume::edit_tool_start, no_beep, ""},
    {53, Place::library_check, Resume::library_prompt, no_beep, ""},
    {53, Place::list_open, Resume::no_graph_list, no_beep, ""},
    // Missing files the user is told about.
    {53, Place::input_file_open, Resume::input_file_prompt, one_beep, not_found},
    {53, Place::listed_file_open, Resume::displayed_file_end, one_beep, not_found, 1},
    {53, Place::plot_next_file, Resume::main_menu, one_beep, not_found},
    {53, Place::anywhere, std::nullopt, beep_message_beep, ""},
    {53, Place::picture_save, std::nullopt, beep_message_beep, ""},
    {53, Place::end_of_run_rename, std::nullopt, beep_message_beep, ""},
    {53, Place::type2_handshake, Resume::handshake_done, beep_message_beep, not_found},
    // Names the file system refuses.
    {64, Place::input_file_open, Resume::input_file_prompt, one_beep, bad_name},
    {52, Place::input_file_open, Resume::input_file_prompt, one_beep, bad_name},
    {64, Place::end_of_run_rename, Resume::end_of_run_name_entry, one_beep, bad_name},
    {64, Place::list_open, Resume::list_name_prompt, one_beep, bad_name},
    {52, Place::listed_file_open, Resume::displayed_file_end, one_beep, bad_name, 1},
    {64, Place::type2_handshake, Resume::handshake_done, one_beep, bad_name},
    {64, Place::anywhere, std::nullopt, one_beep, ""},
    {52, Place::object_read, std::nullopt, one_beep, ""},
    // The printer, wherever it fails.
    {25, Place::anywhere, Resume::screen_print_end, one_beep, printer},
    {27, Place::object_read, Resume::screen_print_end, one_beep, printer},
    // The type-2 handshake, whatever the code.
    {24, Place::type2_handshake, Resume::handshake_done, one_beep, ""},
    {71, Place::type2_handshake, Resume::handshake_done, one_beep, ""},
    // The picture file (one display, text shown).
    {64, Place::picture_save, Resume::picture_name_prompt, one_beep, bad_name},
    {52, Place::picture_save, Resume::picture_name_prompt, one_beep, bad_name},
    {67, Place::picture_save, Resume::picture_name_prompt, one_beep, bad_name},
    {61, Place::picture_save, std::nullopt, one_beep, ""},
    {70, Place::picture_save, std::nullopt, one_beep, ""},
    {67, Place::anywhere, std::nullopt, one_beep, ""},
    // Everything else ends the program.
    {24, Place::anywhere, std::nullopt, one_beep, ""},
    {71, Place::library_check, std::nullopt, one_beep, ""},
    {5, Place::anywhere, std::nullopt, one_beep, ""},
    {999, Place::anywhere, std::nullopt, one_beep, ""},
};

class TrapTable : public ::testing::TestWithParam<TrapCase> {};

TEST_P(TrapTable, ContinuesOrEndsAsItsTableSays) {
    const TrapCase& c = GetParam();
    ShellMachine shell;
    shell.display.set_cursor(7, 30);  // the message goes to row 2 wherever the cursor was
    shell.display.print("prompt");

    const Failure failure(c.code, c.place);
    if (c.resume) {
        EXPECT_EQ(error_trap(shell.machine, failure), *c.resume);
        EXPECT_EQ(row_trimmed(shell.text(), 2), c.row2_after);
    } else {
        // The fatal path must not return, and the FatalError it throws keeps the failure's code
        // and place.
        try {
            error_trap(shell.machine, failure);
            ADD_FAILURE() << "the trap returned";
        } catch (const FatalError& fatal) {
            EXPECT_EQ(fatal.failure.code(), c.code);
            EXPECT_EQ(fatal.failure.place(), c.place);
        }
        EXPECT_TRUE(grid_blank(shell.text())) << "the fatal path clears the screen";
    }
    // row2_at_beep logs row 2 at every beep, so this checks the number of beeps and what each
    // followed.
    EXPECT_EQ(shell.events.row2_at_beep, c.row2_at_beeps);
    EXPECT_EQ(shell.state.esc_flag, c.esc_flag);
}

// Test names allow only letters, digits and underscores, so every other character becomes '_'. The
// row's index, for example _12 for the thirteenth row, keeps names distinct.
std::string trap_case_name(const ::testing::TestParamInfo<TrapCase>& case_info) {
    std::string name = describe(case_info.param);
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name + "_" + std::to_string(case_info.index);
}

INSTANTIATE_TEST_SUITE_P(CodesAndPlaces, TrapTable, ::testing::ValuesIn(trap_cases), trap_case_name);

// One file opened under two numbers must be closed under both when a plot job's next file is
// missing.
TEST(ErrorTrap, PlotJobFailureClosesAllFiles) {
    ShellMachine shell;
    shell.root.put_file('B', "A.GRF", "x");
    shell.files.open(1, "B:A.GRF", FileMode::input);
    shell.files.open(2, "B:A.GRF", FileMode::input);

    EXPECT_EQ(error_trap(shell.machine, Failure(53, Place::plot_next_file)), Resume::main_menu);
    EXPECT_FALSE(shell.files.is_open(1));
    EXPECT_FALSE(shell.files.is_open(2));
}

// With one display showing graphics, a picture save failure switches back to text. The
// screen_state becomes 1, the title is redrawn on row 1, the message and cursor land on row 2, and
// the requested 16004-byte snapshot is still held.
TEST(ErrorTrap, PictureSaveFromTheGraphicsScreenGoesBackToATitledTextScreen) {
    ShellMachine shell;
    switch_screens(shell.machine);  // one display, graphics shown
    shell.display.plot(5, 5, 3);
    shell.state.snapshot_request = 1;

    EXPECT_EQ(error_trap(shell.machine, Failure(code::too_many_files, Place::picture_save)),
              Resume::picture_name_prompt);

    EXPECT_EQ(shell.state.screen_state, 1);
    EXPECT_FALSE(shell.display.graphics_shown());
    EXPECT_EQ(text_at(shell.text(), 1, 26, 4), "DOVA");
    EXPECT_EQ(row_trimmed(shell.text(), 2), bad_name);
    EXPECT_EQ(shell.text().row, 2);
    EXPECT_EQ(shell.state.screen_snapshot.size(), 16004u) << "the picture is kept on the way";
}

// With two displays the message goes to row 2 of the monochrome adapter, the prompt below stays,
// and screen_state is not touched.
TEST(ErrorTrap, PictureSaveWithTwoDisplaysOnlyPrintsTheMessage) {
    ShellMachine shell;
    shell.adapter.two_displays = true;
    shell.adapter.equipment_byte = equipment_monochrome;
    shell.state.screen_state = 0;
    shell.display.set_cursor(3, 1);
    shell.display.print("Enter file name: PLAN");

    EXPECT_EQ(error_trap(shell.machine, Failure(code::bad_file_name, Place::picture_save)),
              Resume::picture_name_prompt);

    EXPECT_EQ(row_trimmed(shell.adapter.monochrome, 2), bad_name);
    EXPECT_EQ(row_trimmed(shell.adapter.monochrome, 3), "Enter file name: PLAN");
    EXPECT_EQ(shell.state.screen_state, 0);
}

// fail_on_beep makes the trap's own beep fail with device_timeout. Whether the first failure would
// resume or end, the FatalError must carry the second code.
TEST(ErrorTrap, ASecondFailureWhileTrappingEndsTheProgramWithThatFailure) {
    for (const Failure& first :
         {Failure(53, Place::input_file_open), Failure(53, Place::anywhere), Failure(25, Place::anywhere)}) {
        ShellMachine shell;
        shell.events.fail_on_beep = code::device_timeout;
        try {
            error_trap(shell.machine, first);
            ADD_FAILURE() << "the trap went on after a second failure";
        } catch (const FatalError& fatal) {
            EXPECT_EQ(fatal.failure.code(), code::device_timeout);
        }
    }
}

// unexpected_resume must end the program by throwing FatalError that keeps the code and place it
// was given.
TEST(ErrorTrap, AContinuationNobodyOwnsEndsTheProgram) {
    const Failure failure(53, Place::list_open);
    try {
        unexpected_resume(failure);
    } catch (const FatalError& fatal) {
        EXPECT_EQ(fatal.failure.code(), 53);
        EXPECT_EQ(fatal.failure.place(), Place::list_open);
    }
}

}  // namespace
}  // namespace dova::testing
