/*
 * Finds a folder entry by name without regard to letter case. It reads the folder with opendir and
 * readdir, compares each entry's raw name with the all-capital target through a helper, and keeps
 * the first match. The folder handle is closed after the loop, both when a match ends it early and
 * when the entries run out.
 */
#include "platform/posix/folder_scan.h"

#include <dirent.h>

#include <cstring>

namespace dova {

namespace {

bool equal_ignoring_case(const char* name, std::string_view upper_name) {
    // A length mismatch rejects the name at once. Only ASCII a-z are raised, so every other byte
    // must match exactly, and a lowercase letter in upper_name can never match.
    if (std::strlen(name) != upper_name.size()) return false;
    for (std::size_t i = 0; i < upper_name.size(); ++i) {
        char c = name[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upper_name[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> name_ignoring_case(const std::filesystem::path& folder,
                                              std::string_view upper_name) {
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) return std::nullopt;
    std::optional<std::string> found;
    // The loop stops at the first match, so of two names differing only in case, the one readdir
    // lists first wins.
    while (const dirent* entry = ::readdir(entries)) {
        if (equal_ignoring_case(entry->d_name, upper_name)) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(entries);
    return found;
}

}  // namespace dova
