// Finding a name in a host folder ignoring the case of its letters.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dova {

// The first name in the folder, in the folder's own order, that equals
// upper_name once its letters a-z are capitals; nothing when there is none or
// the folder cannot be read. The folder is read entry by entry without
// building a path for each.
std::optional<std::string> name_ignoring_case(const std::filesystem::path& folder,
                                              std::string_view upper_name);

}  // namespace dova
