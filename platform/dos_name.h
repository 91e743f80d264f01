// DOS file names: "[D:]NAME[.EXT]".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dova {

struct DosName {
    char drive;        // 'A'..'D'
    std::string file;  // upper case, "NAME" or "NAME.EXT"
};

// The text with letters a-z turned into capitals, as DOS names are compared
// and kept; every other byte stays as it is.
std::string upper_case(std::string_view text);

// The drive and upper-case file name of `name`, or nothing when it is not a
// valid name: a drive other than A to D, a name part of 0 or more than 8
// characters, an extension of more than 3, a second period, or any character
// outside letters, digits and $ % ' - _ @ ~ ` ! ( ) { } ^ # &. A name ending in
// a bare period has no extension ("FOO." is "FOO").
std::optional<DosName> parse_dos_name(std::string_view name, char current_drive);

}  // namespace dova
