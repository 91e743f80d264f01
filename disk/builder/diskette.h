// The whole library diskette built from the sources in disk/sources: the five
// font files, the library file, the help file, the title picture and the
// sample graph files with their list. Building is deterministic: the same
// sources give the same bytes.
#pragma once

#include <filesystem>
#include <vector>

#include "disk/builder/samples.h"

namespace dova::diskette {

std::vector<NamedFile> build_diskette(const std::filesystem::path& sources);

// A C++ source defining dova::generated_diskette() over the files' bytes.
std::string bundled_source(const std::vector<NamedFile>& files);

}  // namespace dova::diskette
