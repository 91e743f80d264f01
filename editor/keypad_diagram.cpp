#include "editor/keypad_diagram.h"

#include <string>

#include "editor/box_characters.h"

namespace dova {

namespace {

// Arrow characters of the adapter's character set.
constexpr char arrow_up = '\x18';
constexpr char arrow_down = '\x19';
constexpr char arrow_right = '\x1A';
constexpr char arrow_left = '\x1B';

// A row of three cells, each three characters wide.
std::string rule(char left, char middle, char right) {
    const std::string cell(3, box::horizontal);
    return left + cell + middle + cell + middle + cell + right;
}

// A row of diagonal keys: two arrows in the outer cells, one in the middle.
std::string diagonal_keys(std::string left_cell, char middle_arrow, std::string right_cell) {
    const std::string start = std::string{box::vertical, ' '};
    const std::string end = std::string{' ', box::vertical};
    return start + left_cell + start + middle_arrow + end + right_cell + end;
}

std::string side_keys() {
    const std::string start = std::string{box::vertical, ' '};
    const std::string end = std::string{' ', box::vertical};
    const std::string middle = end + "   " + start;
    return start + arrow_left + middle + arrow_right + end;
}

}  // namespace

void build_keypad_diagram(ProgramState& state) {
    state.keypad_diagram = {
        rule(box::top_left, box::top_tee, box::top_right),
        diagonal_keys({arrow_left, arrow_up}, arrow_up, {arrow_up, arrow_right}),
        rule(box::left_tee, box::cross, box::right_tee),
        side_keys(),
        rule(box::left_tee, box::cross, box::right_tee),
        diagonal_keys({arrow_left, arrow_down}, arrow_down, {arrow_down, arrow_right}),
        rule(box::bottom_left, box::bottom_tee, box::bottom_right),
        "Use SHIFT key",
        "to move fast.",
    };
}

}  // namespace dova
