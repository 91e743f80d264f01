// The shape-string parser both plotter translators share: it splits a stored
// shape string into a command letter and the text of its argument, reads the
// argument's numbers and turns the direction letters a quarter turn for
// vertical output.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace dova {

// The letters that end an argument: the commands of the stored form.
bool is_plotter_command_letter(char c);

// A direction letter turned a quarter turn (R->U->L->D->R, E->H->G->F->E);
// any other letter stays.
char quarter_turn(char letter);

struct ParsedCommand {
    char letter = 0;        // the command letter, turned for vertical output
    std::string argument;   // the text after the letter, as written ("1" when nothing follows)
    bool blank_argument{};  // the argument is empty or only blanks
    int v = 1;              // its numeric value (the first number of M)
    bool has_next = false;  // another command letter follows in the string
    std::size_t next = 0;   // index of that letter, else the string's length
};

// Parses the argument of the command whose letter stands at index `at` of s
// (for a blank move, the letter after B; `at` may be s.size() when B ends the
// string, then `letter` is 0). For M the second number lands in w, negated for
// horizontal output; an empty or blank argument leaves w as it was. The
// second number of M is found after the canonical length of the first number.
ParsedCommand parse_argument(std::string_view s, std::size_t at, char letter, int layout_state, int& w);

// Walks the commands of a shape string in order: a "B" makes the
// command after it a blank move. Each command is parsed (w as above) and
// handed to on_command with whether it is a blank move.
void for_each_shape_command(std::string_view s, int layout_state, int& w,
                            const std::function<void(const ParsedCommand&, bool blank_move)>& on_command);

}  // namespace dova
