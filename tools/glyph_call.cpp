/*
 * Turns a glyph code into its call text and back: glyph_call writes the two digits that
 * referenced_glyph reads.
 */
#include "tools/glyph_call.h"

namespace dova {

namespace {
constexpr int max_referenced_glyph = 100;
}

std::string glyph_call(int glyph_code) {
    std::string call = "X";
    call += string_reference_mark;
    call += static_cast<char>('0' + glyph_code / 10);
    call += static_cast<char>('0' + glyph_code % 10);
    return call;
}

std::optional<int> referenced_glyph(char first, char second) {
    const int tens = first - '0';
    const int units = second - '0';
    // A tens byte above '9' is allowed, so ":0" reads as 100, and the code cap below bounds it.
    if (tens < 0 || units < 0 || units > 9) return std::nullopt;
    const int code = tens * 10 + units;
    if (code > max_referenced_glyph) return std::nullopt;
    return code;
}

}  // namespace dova
