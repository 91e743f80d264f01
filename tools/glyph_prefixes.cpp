#include "tools/glyph_prefixes.h"

namespace dova {

namespace {

constexpr char no_prefix = 0;

// Font 4: B E H K L R take 127, O Q 128, V Y 129, S 130, G 131, U 132.
char font4_prefix(char letter) {
    switch (letter) {
        case 'B':
        case 'E':
        case 'H':
        case 'K':
        case 'L':
        case 'R':
            return static_cast<char>(127);
        case 'O':
        case 'Q':
            return static_cast<char>(128);
        case 'V':
        case 'Y':
            return static_cast<char>(129);
        case 'S':
            return static_cast<char>(130);
        case 'G':
            return static_cast<char>(131);
        case 'U':
            return static_cast<char>(132);
        default:
            return no_prefix;
    }
}

// Font 5, by the first character only: A L X z take 127, M N / 128, f p 130, j 132.
char font5_prefix(char first) {
    switch (first) {
        case 'A':
        case 'L':
        case 'X':
        case 'z':
            return static_cast<char>(127);
        case 'M':
        case 'N':
        case '/':
            return static_cast<char>(128);
        case 'f':
        case 'p':
            return static_cast<char>(130);
        case 'j':
            return static_cast<char>(132);
        default:
            return no_prefix;
    }
}

}  // namespace

std::string text_with_glyph_prefixes(int font, std::string_view text) {
    std::string stored;
    if (font == 4) {
        for (const char c : text) {
            if (const char prefix = font4_prefix(c); prefix != no_prefix) stored += prefix;
            stored += c;
        }
        return stored;
    }
    if (font == 5 && !text.empty()) {
        if (const char prefix = font5_prefix(text.front()); prefix != no_prefix) stored += prefix;
    }
    stored += text;
    return stored;
}

}  // namespace dova
