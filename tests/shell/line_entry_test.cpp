/*
 * Checks line_entry, which takes queued keys into entered_text up to entry_limit and echoes them
 * behind the prompt, together with the helpers translate_key, numeric_value and round_to_integer.
 * Each parameter row queues its keys first, so one call runs to Enter or Esc. The row then checks
 * the text, the Esc flag, the echo on row 3, that no key beeped and that none was left queued. Two
 * further tests check which rows are blanked and where the cursor ends, on the text and graphics
 * screens.
 */
#include "shell/line_entry.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/failure.h"
#include "tests/shell/shell_machine.h"

namespace dova::testing {
namespace {

struct EntryCase {
    const char* name;
    int entry_limit;
    int lowercase_flag;
    std::vector<Key> keys;  // typed in this order
    std::string entered;    // the entered text afterwards
    int esc_flag;
    std::string echoed;  // row 3 after the entry, behind the prompt (trailing blanks cut)
};

void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.name;
}

// The cast through uint8_t keeps characters above 127 from turning into negative key codes.
std::vector<Key> keys_of(std::string_view text) {
    std::vector<Key> keys;
    for (char c : text)
        keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
    return keys;
}

// Takes its left side by value and appends to it, so key sequences can be joined with + in the
// case table.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Key> enter{enter_key};
const std::vector<Key> esc{esc_key};
const std::vector<Key> backspace{backspace_key};

// The case names are already written as valid test names, so they are used as they stand.
std::string entry_case_name(const ::testing::TestParamInfo<EntryCase>& case_info) {
    return case_info.param.name;
}

class LineEntryCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(LineEntryCases, EntersEchoesAndEnds) {
    const EntryCase& c = GetParam();
    ShellMachine shell;
    shell.display.set_cursor(3, 1);
    shell.display.print("Name:");  // the entry must never eat into its prompt
    shell.state.entry_limit = c.entry_limit;
    shell.state.lowercase_flag = c.lowercase_flag;
    for (Key key : c.keys)
        shell.press(key);

    line_entry(shell.machine);

    EXPECT_EQ(shell.state.entered_text, c.entered);
    EXPECT_EQ(shell.state.esc_flag, c.esc_flag);
    EXPECT_EQ(row_trimmed(shell.text(), 3), "Name:" + c.echoed);
    EXPECT_EQ(shell.beeps(), 0) << "refused keys are ignored silently";
    EXPECT_TRUE(shell.input.keys.empty()) << "every key is consumed";
}

// Refused keys vanish: a character past the limit, a backspace on empty text, function and cursor
// keys, and with a limit of 0 even Enter, so only Esc ends that entry with nothing taken. Esc
// keeps what was typed.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEntryCases,
    ::testing::Values(
        EntryCase{"typed_then_enter", 8, 0, keys_of("PLAN") + enter, "PLAN", 0, "PLAN"},
        EntryCase{"limit_1_ignores_second", 1, 0, keys_of("12") + enter, "1", 0, "1"},
        EntryCase{"backspace_makes_room", 1, 0, keys_of("12") + backspace + keys_of("3") + enter, "3", 0,
                  "3"},
        EntryCase{"backspace_on_empty", 4, 0, backspace + backspace + keys_of("A") + enter, "A", 0, "A"},
        EntryCase{"backspace_erases_echo", 4, 0, keys_of("AB") + backspace + enter, "A", 0, "A"},
        EntryCase{"function_and_cursor_keys_dropped", 4, 0,
                  std::vector<Key>{Key::scan(scan_code::f1), Key::scan(scan_code::left)} + keys_of("X") +
                      std::vector<Key>{Key::scan(scan_code::alt_1)} + enter,
                  "X", 0, "X"},
        EntryCase{"esc_keeps_typed_text", 8, 0, keys_of("AB") + esc, "AB", 1, "AB"},
        EntryCase{"lower_case_becomes_capital", 8, 0, keys_of("b1z") + enter, "B1Z", 0, "B1Z"},
        EntryCase{"lowercase_flag_keeps_letters", 8, 1, keys_of("bZ") + enter, "bZ", 0, "bZ"},
        EntryCase{"empty_enter", 3, 0, enter, "", 0, ""},
        EntryCase{"limit_0_only_esc_ends", 0, 0, keys_of("AB") + enter + enter + esc, "", 1, ""},
        EntryCase{"other_control_codes_kept", 4, 0, keys_of("\t") + enter, "\t", 0, "\t"}),
    entry_case_name);

// An old message on row 2 is blanked, and the text echoes from the cursor's column 10 on row 3.
// Entry ends with the cursor hidden at the start of row 4.
TEST(LineEntry, BlanksRowTwoAndLeavesCursorOnRowFour) {
    ShellMachine shell;
    shell.display.set_cursor(2, 1);
    shell.display.print("graph file not found");
    shell.display.set_cursor(3, 10);
    shell.state.entry_limit = 2;
    shell.type("AB");
    shell.press(enter_key);

    line_entry(shell.machine);

    EXPECT_EQ(row_trimmed(shell.text(), 2), "");
    EXPECT_EQ(text_at(shell.text(), 3, 10, 2), "AB");
    EXPECT_EQ(shell.text().row, 4);
    EXPECT_EQ(shell.text().column, 1);
    EXPECT_FALSE(shell.text().cursor_visible);
}

// On the graphics screen rows 2 and 3 are both blanked, which clears the old row-three text, and
// the cursor ends at the start of row 5.
TEST(LineEntry, OnTheGraphicsScreenBlanksRowsTwoAndThreeAndEndsOnRowFive) {
    ShellMachine shell;
    shell.display.select_graphics_screen();
    shell.display.set_cursor(3, 1);
    shell.display.print("old text on row three");
    shell.display.set_cursor(1, 1);
    shell.state.entry_limit = 1;
    shell.type("Y");
    shell.press(enter_key);

    line_entry(shell.machine);

    EXPECT_EQ(row_trimmed(shell.text(), 2), "");
    EXPECT_EQ(row_trimmed(shell.text(), 3), "");
    EXPECT_EQ(shell.text().row, 5);
    EXPECT_EQ(shell.text().column, 1);
}

// Only character codes 'a' to 'z' are raised, and only while lowercase_flag is 0; the neighbours
// '`' and '{' stay. The Esc flag is set by character 27 alone, not by an extended key with that
// code.
TEST(TranslateKey, EscSetsTheFlagAndOnlyPlainLettersChange) {
    struct Case {
        Key key;
        int lowercase_flag;
        Key translated;
        int esc_flag;
    };
    const Case cases[] = {
        {Key::character('a'), 0, Key::character('A'), 0},
        {Key::character('z'), 0, Key::character('Z'), 0},
        {Key::character('a'), 1, Key::character('a'), 0},
        {Key::character('{'), 0, Key::character('{'), 0},  // just past z
        {Key::character('`'), 0, Key::character('`'), 0},  // just before a
        {Key::character(27), 0, Key::character(27), 1},
        {Key::scan(27), 0, Key::scan(27), 0},    // Alt-[ is not Esc
        {Key::scan(100), 0, Key::scan(100), 0},  // extended key with a letter's code
    };
    for (const Case& c : cases) {
        ProgramState state;
        state.last_key = c.key;
        state.lowercase_flag = c.lowercase_flag;
        translate_key(state);
        EXPECT_EQ(state.last_key, c.translated) << int{c.key.code};
        EXPECT_EQ(state.esc_flag, c.esc_flag) << int{c.key.code};
    }
}

// The leading number is read after any blanks, and a sign and a decimal point are taken. An
// exponent with no digits is dropped ("2e" gives 2), an underflowing 1e-400 gives 0, and inf, nan
// and "0x10" give 0.
TEST(NumericValue, TakesTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"", 0},       {"A", 0},       {"3", 3},    {"  42abc", 42}, {"-7", -7},         {"+2.5", 2.5},
        {".5", 0.5},   {"1.5E2", 150}, {"2e", 2},   {"2e+", 2},      {"-", 0},           {".", 0},
        {"1e-400", 0}, {"inf", 0},     {"0x10", 0}, {"12 3", 12},    {"4.25e-1", 0.425}, {"nan", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(numeric_value(c.text), c.value) << c.text;
}

// Halves round away from zero, and a result outside -32768 to 32767 throws Failure with
// code::overflow. So 32767.5 rounds to 32768 and is refused, while 32767.4 rounds down to 32767.
TEST(RoundToInteger, HalvesAwayFromZeroAndSixteenBitRange) {
    EXPECT_EQ(round_to_integer(2.5), 3);
    EXPECT_EQ(round_to_integer(-2.5), -3);
    EXPECT_EQ(round_to_integer(2.49), 2);
    EXPECT_EQ(round_to_integer(32767.4), 32767);
    EXPECT_EQ(round_to_integer(-32768.0), -32768);
    for (double out_of_range : {32767.5, -32768.5, 1e300}) {
        try {
            round_to_integer(out_of_range);
            ADD_FAILURE() << out_of_range << " was accepted";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.code(), code::overflow);
        }
    }
}

}  // namespace
}  // namespace dova::testing
