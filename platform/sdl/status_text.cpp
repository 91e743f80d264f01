/*
 * Decodes a UTF-8 status line into code points, shortens it in the middle to a count, and then
 * either maps each code point to a code page 437 glyph for the strip or encodes it back to UTF-8
 * behind "DOVA - " for the title. Strip and title share decode_utf8 and shortened, so both cut the
 * same way and count code points, not bytes.
 */
#include "platform/sdl/status_text.h"

#include <algorithm>

#include "platform/headless/cp437_unicode.h"

namespace dova {

namespace {

constexpr std::size_t title_chars = 72;
constexpr std::u32string_view ellipsis = U"...";

// Keeps a third of the room for the start and the rest for the end.
template <class Text>
Text shortened(const Text& text, std::size_t room) {
    if (text.size() <= room) return text;
    // When the room holds only the dots or less, the last room characters are kept: room 3 gives
    // "PRN", and room 0 gives nothing.
    if (room <= ellipsis.size()) return text.substr(text.size() - room);
    // With room 33, head is (33 - 3) / 3 = 10 and tail is 20, so 10 leading characters, the dots
    // and 20 trailing ones make 33.
    const std::size_t head = (room - ellipsis.size()) / 3;
    const std::size_t tail = room - ellipsis.size() - head;
    Text out = text.substr(0, head);
    out.append(ellipsis.begin(), ellipsis.end());
    out += text.substr(text.size() - tail);
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The length comes from the lead byte alone; a stray continuation byte becomes one
        // character of its own value.
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 1;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

std::basic_string<std::uint8_t> status_glyphs(std::string_view utf8, int max_chars) {
    const std::u32string text =
        shortened(decode_utf8(utf8), static_cast<std::size_t>(std::max(0, max_chars)));
    std::basic_string<std::uint8_t> glyphs;
    for (const char32_t c : text)
        glyphs.push_back(unicode_to_cp437(c).value_or('?'));
    return glyphs;
}

std::string status_title(std::string_view utf8) {
    if (utf8.empty()) return "DOVA";
    std::string title = "DOVA - ";
    for (const char32_t c : shortened(decode_utf8(utf8), title_chars))
        append_utf8(title, c);
    return title;
}

}  // namespace dova
