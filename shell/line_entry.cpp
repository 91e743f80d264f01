/*
 * Keyboard input for the shell. line_entry reads plain keys until Enter or Esc. It keeps up to
 * entry_limit characters in state.entered_text, echoes them and lets backspace erase them. Every
 * key passes through translate_key, which sets the Esc flag and uppercases letters unless
 * lowercase_flag is set. numeric_value reads the leading number of a text, and round_to_integer
 * turns a value into a 16-bit integer or throws an overflow Failure.
 */
#include "shell/line_entry.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/failure.h"

namespace dova {

namespace {

constexpr std::uint8_t enter = 13;
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t escape = 27;
constexpr char cursor_left = 29;
constexpr int message_row = 2;

// Waits for a one-character key; extended keys are dropped.
Key next_plain_key(Machine& machine) {
    for (;;) {
        const Key key = wait_for_key(machine);
        // Extended keys never reach line entry.
        if (!key.extended) return key;
    }
}

void erase_last_character(Machine& machine) {
    std::string& text = machine.state.entered_text;
    if (text.empty()) return;
    text.pop_back();
    // Left, blank, left: steps back, overwrites the character, and leaves the cursor where it was
    // erased.
    machine.display.print(std::string{cursor_left, ' ', cursor_left});
}

void accept_character(Machine& machine, char c) {
    std::string& text = machine.state.entered_text;
    // Characters past the limit are dropped without echo. Enter and backspace still work.
    if (static_cast<int>(text.size()) >= machine.state.entry_limit) return;
    text.push_back(c);
    machine.display.print(std::string(1, c));
}

// Blanks the message row; 80 blanks and a line end leave the cursor on row 4
// of the text screen (row 5 of the 40-column screen, where they cover two rows).
void finish_entry(Display& display) {
    display.set_cursor(message_row, 1);
    display.show_cursor(false);
    display.print(std::string(80, ' '), true);
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skip_digits(std::string_view text, std::size_t at) {
    while (at < text.size() && is_digit(text[at]))
        ++at;
    return at;
}

}  // namespace

Key wait_for_key(Machine& machine) {
    for (;;) {
        // This keeps polling until a key arrives.
        if (const std::optional<Key> key = machine.input.read_key()) return *key;
    }
}

void translate_key(ProgramState& state) {
    Key& key = state.last_key;
    if (key.extended) return;
    // This only sets the flag. line_entry clears it before each entry.
    if (key.code == escape) state.esc_flag = 1;
    if (key.code >= 'a' && key.code <= 'z' && state.lowercase_flag == 0) {
        // 'a' (97) becomes 'A' (65).
        key.code = static_cast<std::uint8_t>(key.code - 32);
    }
}

void line_entry(Machine& machine) {
    ProgramState& state = machine.state;
    // Text and Esc flag are cleared first so nothing from an earlier entry carries over.
    state.entered_text.clear();
    machine.display.show_cursor(true);
    state.esc_flag = 0;

    for (;;) {
        state.last_key = next_plain_key(machine);
        translate_key(state);
        if (state.esc_flag != 0) break;
        // With a limit of 0 or less, only Esc ends the entry, and Enter is ignored.
        if (state.entry_limit <= 0) continue;

        const std::uint8_t code = state.last_key.code;
        if (code == enter) break;
        if (code == backspace) {
            erase_last_character(machine);
        } else {
            accept_character(machine, static_cast<char>(code));
        }
    }
    // This runs after both Enter and Esc.
    finish_entry(machine.display);
}

double numeric_value(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t start = at;
    at = skip_digits(text, at);
    // Digits before or after the point both count, so ".5" reads 0.5. A lone "." or "-" reads 0.
    bool has_digits = at > start;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = at + 1;
        const std::size_t after = skip_digits(text, fraction);
        has_digits = has_digits || after > fraction;
        at = after;
    }
    if (!has_digits) return 0.0;
    bool small_exponent = false;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            small_exponent = text[exponent] == '-';
            ++exponent;
        }
        const std::size_t after = skip_digits(text, exponent);
        // The exponent is used only when digits follow it, so "12E" and "12E+" both read 12.
        if (after > exponent) at = after;
    }

    double value = 0.0;
    // Parsing starts after the sign, which is applied at the end, so "+7" reads 7.
    const auto result = std::from_chars(text.data() + start, text.data() + at, value);
    // Out of range leaves value untouched, so it is set here: "1E-400" gives 0 and "1E400" gives
    // infinity.
    if (result.ec == std::errc::result_out_of_range) value = small_exponent ? 0.0 : HUGE_VAL;
    return negative ? -value : value;
}

int round_to_integer(double value) {
    const double rounded = std::round(value);  // halves away from zero
    // 2.5 gives 3 and -2.5 gives -3. 32767.5 rounds to 32768 and throws, and so does NaN, which
    // fails both comparisons.
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw Failure(code::overflow);
    return static_cast<int>(rounded);
}

}  // namespace dova
