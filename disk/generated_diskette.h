// The diskette's files as generated at build time by dova_diskette_builder
// from disk/sources.
#pragma once

#include "disk/bundled_diskette.h"

namespace dova {

std::span<const BundledFile> generated_diskette();

}  // namespace dova
