/*
 * Text forms of plotter numbers, with a leading blank or bare, and a wrap of integers to 16 bits.
 */
#include "plotter/plotter_numbers.h"

#include <charconv>
#include <cstdint>

#include "platform/decimal_text.h"

namespace dova {

std::string fmt(int value) {
    return decimal_text(value);
}

std::string bare(int value) {
    return std::to_string(value);
}

std::string fmt(float value) {
    // -0.0f compares equal to 0, so this assignment replaces it with +0.
    if (value == 0) value = 0;  // no "-0" for a negative zero
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    std::string text(digits, result.ptr);
    return value < 0 ? text : " " + text;
}

// Casting through uint16_t keeps the low 16 bits: 40000 becomes -25536 and 65536 becomes 0.
int wrap_int16(int value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace dova
