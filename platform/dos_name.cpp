/*
 * Checks and normalises DOS file names. parse_dos_name takes an optional drive prefix and splits
 * the rest at its first period. valid_part then checks the length and characters of each part, and
 * the name is rebuilt in upper case. Drive letters and names are compared and stored only in this
 * upper-case form.
 */
#include "platform/dos_name.h"

#include <algorithm>
#include <string>

namespace dova {

namespace {

constexpr std::size_t max_name_chars = 8;
constexpr std::size_t max_extension_chars = 3;

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool allowed_char(char c) {
    const char u = upper(c);
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) return true;
    constexpr std::string_view specials = "$%'-_@~`!(){}^#&";
    return specials.find(c) != std::string_view::npos;
}

bool valid_part(std::string_view part, std::size_t max_chars) {
    return part.size() <= max_chars && std::all_of(part.begin(), part.end(), allowed_char);
}

}  // namespace

std::string upper_case(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = upper(c);
    return out;
}

std::optional<DosName> parse_dos_name(std::string_view name, char current_drive) {
    // The default drive is upper-cased too, so a current drive of 'b' counts as B.
    DosName result{upper(current_drive), {}};
    if (name.size() >= 2 && name[1] == ':') {
        result.drive = upper(name[0]);
        name.remove_prefix(2);
    }
    // This check runs after any prefix is taken, so it covers both the default drive and a drive
    // given in the name.
    if (result.drive < 'A' || result.drive > 'D') return std::nullopt;

    // The split uses the first period, so a second period ends up in the extension and fails
    // allowed_char: "a:foo.b.c" gives nothing. "FOO." leaves an empty extension, so the result is
    // "FOO", and ".EXT" fails on its empty base.
    const std::size_t period = name.find('.');
    const std::string_view base = name.substr(0, period);
    const std::string_view extension =
        period == std::string_view::npos ? std::string_view{} : name.substr(period + 1);
    if (base.empty() || !valid_part(base, max_name_chars) || !valid_part(extension, max_extension_chars)) {
        return std::nullopt;
    }
    result.file = upper_case(base);
    if (!extension.empty()) {
        result.file += '.';
        result.file += upper_case(extension);
    }
    return result;
}

}  // namespace dova
