// The drive root: drives A to D are the folders ROOT/A .. ROOT/D.
#pragma once

#include <filesystem>

namespace dova {

// Creates ROOT if needed. On first use (no ROOT/A yet) drive A is made with
// the bundled library diskette; an existing drive A is never touched. Drives
// B to D that are missing are made empty at every start. Throws
// std::runtime_error when it cannot.
void prepare_drives(const std::filesystem::path& root);

}  // namespace dova
