// Turns outlines into shape strings in the stored form: relative moves only,
// direction letters where the step is straight or diagonal, "M+dx,dy" /
// "M-dx,dy" otherwise, "B" before every move that must not draw.
#pragma once

#include <string>
#include <vector>

#include "disk/builder/outline.h"

namespace dova::diskette {

// The relative move by (dx, dy), e.g. "R5", "E", "M+3,-2"; "R0" for no move.
std::string relative_move(int dx, int dy);

// The shape string that starts at start, draws every stroke (pen-up moves in
// between) and, when end is given, ends there with a pen-up move.
std::string encode_outline(const Outline& outline, Point start);
std::string encode_outline(const Outline& outline, Point start, Point end);

// Cuts a long shape string into pieces of at most max_length characters at
// command boundaries (a "B" stays with the move it belongs to).
std::vector<std::string> split_shape(const std::string& shape, std::size_t max_length);

}  // namespace dova::diskette
