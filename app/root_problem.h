// A drive root that cannot be used, said in one line with what to do.
#pragma once

#include <filesystem>
#include <string>

namespace dova {

// Why the drive folder root cannot hold the drives: it is a file, it cannot
// be made, or it cannot be written. Empty when none of these is the case.
std::string drive_root_problem(const std::filesystem::path& root);

}  // namespace dova
