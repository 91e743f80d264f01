// The system's integer-to-text conversion, shared by the screen, the shape
// strings it builds and the plotter command streams.
#pragma once

#include <string>

namespace dova {

// A leading blank for a non-negative value, "-" for a negative one: " 120", "-14".
inline std::string decimal_text(int value) {
    std::string text = value < 0 ? std::string() : std::string(1, ' ');
    text += std::to_string(value);
    return text;
}

// A number as the screen shows it: the decimal text and one trailing blank.
inline std::string screen_number_text(int value) {
    std::string text = decimal_text(value);
    text += ' ';
    return text;
}

// A count as the status line shows it, thousands grouped: "32,571".
inline std::string grouped_number(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace dova
