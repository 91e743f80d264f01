/*
 * Splits a shape string into letter commands with their arguments. for_each_shape_command walks
 * the string, where a B prefix marks the following command as a blank move. parse_argument reads
 * the text up to the next command letter and turns the letter a quarter turn on vertical layouts.
 * For M it also writes the second number into w, negated on horizontal pages.
 */
#include "plotter/shape_parser.h"

#include "plotter/layout.h"
#include "plotter/plotter_numbers.h"
#include "shell/line_entry.h"

namespace dova {

namespace {

bool only_blanks(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// Collects the argument text after the letter at `at`; sets the next command.
void read_argument_text(std::string_view s, std::size_t at, ParsedCommand& command) {
    // Next defaults to the end of the string, so the walk stops unless a following letter is
    // found.
    command.next = s.size();
    std::size_t p = at + 1;
    // A letter with nothing after it, at the string's end or directly before another command
    // letter, gets argument 1.
    if (p >= s.size()) {
        command.argument = "1";
        return;
    }
    const char first = s[p];
    if (is_plotter_command_letter(first)) {
        command.argument = "1";
        command.has_next = true;
        command.next = p;
        return;
    }
    // A leading "+" or blank is dropped; anything else starts the text.
    if (first != '+' && first != ' ') command.argument.push_back(first);
    for (++p; p < s.size(); ++p) {
        if (is_plotter_command_letter(s[p])) {
            command.has_next = true;
            command.next = p;
            return;
        }
        command.argument.push_back(s[p]);
    }
}

// The second number of M: skip the first number's canonical text and one separator.
int second_number_of_move(const std::string& argument, int v) {
    // The first number is taken to occupy its canonical text: for "12,30", v 12 gives "12", so 3
    // characters are skipped and the rest is "30".
    const std::size_t skipped = bare(v).size() + 1;
    const std::string_view rest =
        skipped < argument.size() ? std::string_view(argument).substr(skipped) : std::string_view();
    return round_to_integer(numeric_value(rest));
}

}  // namespace

bool is_plotter_command_letter(char c) {
    switch (c) {
        case 'B':
        case 'M':
        case 'R':
        case 'L':
        case 'U':
        case 'D':
        case 'E':
        case 'F':
        case 'G':
        case 'H':
            return true;
        default:
            return false;
    }
}

// Vertical pages turn each direction 90 degrees: R to U to L to D to R, and E to H to G to F to E.
// M, B and any other letter stay as they are.
char quarter_turn(char letter) {
    switch (letter) {
        case 'R':
            return 'U';
        case 'U':
            return 'L';
        case 'L':
            return 'D';
        case 'D':
            return 'R';
        case 'E':
            return 'H';
        case 'H':
            return 'G';
        case 'G':
            return 'F';
        case 'F':
            return 'E';
        default:
            return letter;
    }
}

ParsedCommand parse_argument(std::string_view s, std::size_t at, char letter, int layout_state, int& w) {
    ParsedCommand command;
    read_argument_text(s, at, command);
    command.letter = is_vertical(layout_state) ? quarter_turn(letter) : letter;
    command.blank_argument = only_blanks(command.argument);
    // A blank argument returns before v or w are set.
    if (command.blank_argument) return command;

    command.v = round_to_integer(numeric_value(command.argument));
    if (command.letter == 'M') {
        w = second_number_of_move(command.argument, command.v);
        // The plotter's y runs upwards. Negated as a 16-bit integer: -(-32768)
        // overflows (code 6) as every other out-of-range integer does.
        if (!is_vertical(layout_state)) w = round_to_integer(-static_cast<double>(w));
    }
    return command;
}

void for_each_shape_command(std::string_view s, int layout_state, int& w,
                            const std::function<void(const ParsedCommand&, bool blank_move)>& on_command) {
    std::size_t p = 0;
    char letter = s.empty() ? 0 : s[0];
    while (p < s.size()) {
        // B only flags the following command; its own letter never reaches on_command.
        const bool blank_move = letter == 'B';
        if (blank_move) {
            ++p;
            letter = p < s.size() ? s[p] : 0;
        }
        const ParsedCommand command = parse_argument(s, p, letter, layout_state, w);
        on_command(command, blank_move);
        p = command.next;
        // Without a next letter, p equals the string size here and the loop ends.
        letter = command.has_next ? s[p] : 0;
    }
}

}  // namespace dova
