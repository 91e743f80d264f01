// Test names for parameterised cases whose parameter is a shape or outline
// string: the case number and the string (its first 24 characters), each
// character a test name cannot hold shown as "_", so that a failure says
// which case broke.
#pragma once

#include <string>
#include <string_view>

namespace dova::testing {

inline std::string shape_case_name(std::size_t index, std::string_view shape) {
    std::string name = "case" + std::to_string(index) + "_";
    for (const char c : shape.substr(0, 24)) {
        const bool letter_or_digit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += letter_or_digit ? c : '_';
    }
    return name;
}

}  // namespace dova::testing
