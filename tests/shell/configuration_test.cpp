// The configuration record and main option 5, the device configuration dialog.
#include <gtest/gtest.h>

#include "shell/configuration_record.h"
#include "shell/device_configuration.h"
#include "shell/program.h"
#include "tests/shell/shell_machine.h"

namespace dova::testing {
namespace {

// Each case fills bytes 81 to 85 of the library record: byte 81 plus a colon becomes the drive,
// bytes 82 to 84 give 1 only for a capital Y, and byte 85 gives the plotter only when it is a
// digit. So "BNYN-" yields drive "B:", joystick 1, every other flag 0 and plotter 0.
TEST(ReadConfiguration, TakesFlagsOnlyFromAYesAndThePlotterFromADigit) {
    struct Case {
        const char* bytes_81_to_85;
        const char* drive;
        int printer, joystick, light_pen, plotter;
    };
    const Case cases[] = {
        {"AYYY3", "A:", 1, 1, 1, 3}, {"DNNN0", "D:", 0, 0, 0, 0},
        {"B    ", "B:", 0, 0, 0, 0}, {"Cyyy1", "C:", 0, 0, 0, 1},  // only a capital Y counts
        {"AXZ1x", "A:", 0, 0, 0, 0},                               // a plotter byte that is no digit gives 0
        {"BNYN-", "B:", 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        ShellMachine shell;
        put_library_file(shell.root, configuration_record({2, 5, 7}, c.bytes_81_to_85));
        read_configuration(shell.machine);
        EXPECT_EQ(shell.state.data_drive, c.drive) << c.bytes_81_to_85;
        EXPECT_EQ(shell.state.graphics_printer_flag, c.printer) << c.bytes_81_to_85;
        EXPECT_EQ(shell.state.joystick_flag, c.joystick) << c.bytes_81_to_85;
        EXPECT_EQ(shell.state.light_pen_flag, c.light_pen) << c.bytes_81_to_85;
        // Pen events are switched on exactly when the light pen flag reads 1.
        EXPECT_EQ(shell.input.pen_events_on, c.light_pen == 1) << c.bytes_81_to_85;
        EXPECT_EQ(shell.state.plotter_type, c.plotter) << c.bytes_81_to_85;
        EXPECT_EQ(shell.state.group_table, (std::array<int, 7>{3, 2, 5, 7, 0, 0, 0}));
        EXPECT_FALSE(shell.files.is_open(library_file_number));
    }
}

// A record with the eight groups 11 to 18 gets its stored count overwritten. A count above six is
// cut to six and a negative one reads as zero, so a stored 7 gives count 6 with slots 1 to 6
// holding 11 to 16, and -3 leaves every slot zero.
TEST(ReadConfiguration, AGroupCountTheTableCannotHoldIsCut) {
    struct Case {
        int stored_count;
        int table_count;
    };
    for (const Case c : {Case{6, 6}, Case{7, 6}, Case{32767, 6}, Case{-3, 0}, Case{0, 0}}) {
        ShellMachine shell;
        Record record = configuration_record({11, 12, 13, 14, 15, 16, 17, 18}, "AYNY1");
        set_group_count(record, c.stored_count);
        put_library_file(shell.root, record);
        read_configuration(shell.machine);
        EXPECT_EQ(shell.state.group_table[0], c.table_count) << c.stored_count;
        for (int g = 1; g <= max_symbol_groups; ++g) {
            // Slot g holds 10 + g only within the cut count and must be zero past it.
            EXPECT_EQ(shell.state.group_table[static_cast<std::size_t>(g)], g <= c.table_count ? 10 + g : 0);
        }
    }
}

// Writing replaces only the five answer bytes of record 1 and blanks the 43 bytes behind them, so
// the 128-byte record ends in spaces whatever it held before.
TEST(WriteConfiguration, KeepsTheFirstEightyBytesAndBlanksTheRest) {
    ShellMachine shell;
    Record before = configuration_record({3, 4, 5, 6, 7, 8}, "AYNY1");
    std::fill(before.begin() + 85, before.end(), 'Z');  // an older record with more in it
    put_library_file(shell.root, before);

    write_configuration(shell.machine, "BYNN2");

    const Record after = read_record_1(shell.root);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 80, after.begin()));
    EXPECT_EQ(std::string(after.begin() + 80, after.begin() + 85), "BYNN2");
    EXPECT_EQ(std::string(after.begin() + 85, after.end()), std::string(43, ' '));
    EXPECT_EQ(shell.root.read_file('A', "DOVA.SYM").substr(128), std::string(128, 'S'))
        << "the other records stay as they were";
    EXPECT_FALSE(shell.files.is_open(library_file_number));
}

// The dialog as main option 5 of a whole run.
class DeviceDialog : public ::testing::Test {
protected:
    ShellMachine shell;
    MainOptions options;
    // The stored answers "AYNY1" are what the start-up read applies, and what the Esc case expects
    // still to find on disk.
    Record stored = configuration_record({3, 9, 14}, "AYNY1");

    // Keys are only queued here; each test queues its answers behind 'x' and '5' and then calls
    // run_program itself.
    void SetUp() override {
        put_title_picture(shell);
        put_library_file(shell.root, stored);
        options[5] = device_configuration_dialog;
        shell.type("x5\r");  // past the title picture into option 5
    }
    // Each character goes in as its own key, then Enter, so answer("") is a bare Enter.
    void answer(std::string_view keys) {
        for (char c : keys)
            shell.press(Key::character(static_cast<std::uint8_t>(c)));
        shell.press(enter_key);
    }
    std::string stored_answers() {
        const Record record = read_record_1(shell.root);
        return std::string(record.begin() + 80, record.begin() + 85);
    }
};

// The fifth answer writes the record and sets the state; the Esc that follows leaves the main menu
// with 0. The lower-case "b" is stored as "B".
TEST_F(DeviceDialog, StoresTheFiveAnswersAfterTheLast) {
    answer("b");
    answer("Y");
    answer("N");
    answer("N");
    answer("2");
    shell.press(esc_key);
    EXPECT_EQ(run_program(shell.machine, options), 0);

    const Record record = read_record_1(shell.root);
    EXPECT_EQ(std::string(record.begin() + 80, record.end()), "BYNN2" + std::string(43, ' '));
    EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + 80, record.begin()));
    EXPECT_EQ(shell.state.data_drive, "B:");
    EXPECT_EQ(shell.state.graphics_printer_flag, 1);
    EXPECT_EQ(shell.state.joystick_flag, 0);
    EXPECT_EQ(shell.state.light_pen_flag, 0);
    EXPECT_FALSE(shell.input.pen_events_on);
    EXPECT_EQ(shell.state.plotter_type, 2);
    EXPECT_EQ(shell.beeps(), 0);

    // The next start reads the new answers.
    ShellMachine next;
    // A fresh machine gets only the rewritten DOVA.SYM. Once its one key is used the run ends in
    // ProgramEnd, after the start-up read has applied the new answers.
    next.root.put_file('A', "DOVA.SYM", shell.root.read_file('A', "DOVA.SYM"));
    put_title_picture(next);
    next.type("x");
    EXPECT_THROW(run_program(next.machine, MainOptions{}), ProgramEnd);
    EXPECT_EQ(next.state.data_drive, "B:");
    EXPECT_EQ(next.state.plotter_type, 2);
    EXPECT_EQ(next.state.light_pen_flag, 0);
}

// With four answers queued the run stops at the plotter question and leaves the dialog's screen in
// place. The questions sit on every second row, the lower-case "n" is echoed as "N", and the
// joystick and pen settings are applied before any record is written.
TEST_F(DeviceDialog, AsksEveryQuestionInItsPlace) {
    answer("C");
    answer("n");
    answer("Y");
    answer("Y");
    EXPECT_THROW(run_program(shell.machine, options), ProgramEnd);  // waiting for the plotter

    const TextGrid& text = shell.text();
    EXPECT_EQ(row_trimmed(text, 3),
              "Which diskette drive do you want your graph files to reside (A, B, C, or D)? C");
    EXPECT_EQ(row_trimmed(text, 5), "Do you have a graphics printer (Y or N)? N");
    EXPECT_EQ(row_trimmed(text, 7), "Do you have a joystick (Y or N)? Y");
    EXPECT_EQ(row_trimmed(text, 9), "Do you have a lightpen (Y or N)? Y");
    EXPECT_EQ(row_trimmed(text, 11), "What plotter do you have (0 - 3):");
    EXPECT_EQ(row_trimmed(text, 12), "0. None");
    EXPECT_EQ(row_trimmed(text, 13), "1. ZT 110");
    EXPECT_EQ(row_trimmed(text, 14), "2. ZT 220 or ZT 230");
    EXPECT_EQ(row_trimmed(text, 15), "3. ZT 340 or ZT 350");
    EXPECT_EQ(row_trimmed(text, 18),
              "To use the lightpen, select a bright color for the graphics screen background,");
    EXPECT_EQ(row_trimmed(text, 19), "viz. color 9 to 15");
    EXPECT_EQ(text.row, 11);
    EXPECT_EQ(text.column, 35);
    EXPECT_TRUE(shell.input.pen_events_on);
    EXPECT_EQ(shell.state.joystick_flag, 1);
}

TEST_F(DeviceDialog, NoLightPenAdviceWithoutALightPen) {
    answer("A");
    answer("Y");
    answer("Y");
    answer("N");
    EXPECT_THROW(run_program(shell.machine, options), ProgramEnd);
    EXPECT_EQ(row_trimmed(shell.text(), 18), "");
    EXPECT_EQ(row_trimmed(shell.text(), 19), "");
}

// A drive outside A to D, an empty drive answer, a plotter outside 0 to 3 and an empty plotter
// answer each beep and ask again, five beeps here. The yes/no questions never beep and store "" or
// "x" as N.
TEST_F(DeviceDialog, WrongDriveAndPlotterAnswersBeepAndAskAgain) {
    answer("E");  // beep
    answer("");   // beep
    answer("1");  // beep
    answer("d");
    answer("");   // no printer
    answer("x");  // no joystick
    answer("N");
    answer("4");  // beep
    answer("");   // beep
    answer("0");
    shell.press(esc_key);
    EXPECT_EQ(run_program(shell.machine, options), 0);

    EXPECT_EQ(shell.beeps(), 5);
    EXPECT_EQ(stored_answers(), "DNNN0");
    EXPECT_EQ(shell.state.plotter_type, 0);
}

// Esc at the joystick question leaves the dialog. The drive and printer already answered stay in
// the state, the record keeps "AYNY1", and the light pen read at start-up stays on.
TEST_F(DeviceDialog, EscKeepsTheAnswersGivenButStoresNothing) {
    answer("c");
    answer("N");
    shell.press(esc_key);  // at the joystick question
    shell.press(esc_key);  // at the main menu
    EXPECT_EQ(run_program(shell.machine, options), 0);

    EXPECT_EQ(shell.state.data_drive, "C:");
    EXPECT_EQ(shell.state.graphics_printer_flag, 0);
    EXPECT_EQ(stored_answers(), "AYNY1");
    EXPECT_TRUE(shell.input.pen_events_on) << "the stored light pen is still in force";
}

}  // namespace
}  // namespace dova::testing
