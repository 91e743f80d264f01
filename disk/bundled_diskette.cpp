// A minimal library diskette: the configuration record with six empty symbol
// groups and a blank title picture. Replaced by the generated diskette.
#include "disk/bundled_diskette.h"

#include <array>
#include <string>

namespace dova {
namespace {

void put_word(std::string& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

std::string minimal_library() {
    constexpr int groups = 6;
    std::string bytes((1 + groups) * 128, ' ');
    put_word(bytes, 0, groups);
    for (int g = 1; g <= groups; ++g) {
        const int index_record = 1 + g;
        put_word(bytes, static_cast<std::size_t>(2 * g), index_record);
        // An end entry first: blank name, start record 1 (the index record itself).
        const auto entry = static_cast<std::size_t>((index_record - 1) * 128);
        put_word(bytes, entry + 10, 1);
        put_word(bytes, entry + 12, 0);
        put_word(bytes, entry + 14, 0);
    }
    bytes.replace(80, 5, "AYNY1");
    return bytes;
}

std::string blank_picture() {
    std::string bytes{'\xFD', '\x00', '\xB8', '\x00', '\x00', '\x00', '\x40'};
    bytes.append(16384, '\0');
    bytes.push_back('\x1A');
    return bytes;
}

}  // namespace

std::span<const BundledFile> bundled_diskette() {
    static const std::string library = minimal_library();
    static const std::string picture = blank_picture();
    static const std::array<BundledFile, 2> files{{{"DOVA.SYM", library}, {"DOVA.PIC", picture}}};
    return files;
}

}  // namespace dova
