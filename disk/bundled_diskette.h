// The library diskette built into the program: written into drive A's folder
// the first time DOVA runs with a new drive root.
#pragma once

#include <span>
#include <string_view>

namespace dova {

struct BundledFile {
    std::string_view name;   // DOS name, e.g. "DOVA.SYM"
    std::string_view bytes;  // exact file contents
};

std::span<const BundledFile> bundled_diskette();

}  // namespace dova
