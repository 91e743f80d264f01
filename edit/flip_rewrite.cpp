// Left-right mirroring of outline strings: the horizontal component of every
// command changes sign. Direction letters swap with their mirror images; a
// relative M has its sign character swapped and the three characters after
// the sign are passed over unchanged.
#include "edit/flip_rewrite.h"

namespace dova {

namespace {

constexpr std::size_t characters_after_sign = 3;

char mirrored_letter(char c) {
    switch (c) {
        case 'E':
            return 'H';
        case 'H':
            return 'E';
        case 'F':
            return 'G';
        case 'G':
            return 'F';
        case 'R':
            return 'L';
        case 'L':
            return 'R';
        default:
            return c;
    }
}

}  // namespace

std::string flip_rewritten(std::string_view outline) {
    std::string result(outline);
    std::size_t i = 0;
    while (i < result.size()) {
        if (result[i] == 'M') {
            const std::size_t sign = i + 1;
            if (sign < result.size()) result[sign] = result[sign] == '+' ? '-' : '+';
            i = sign + 1 + characters_after_sign;
        } else {
            result[i] = mirrored_letter(result[i]);
            ++i;
        }
    }
    return result;
}

void flip_rewrite(std::span<std::string> outline_strings) {
    for (std::string& outline : outline_strings)
        outline = flip_rewritten(outline);
}

}  // namespace dova
