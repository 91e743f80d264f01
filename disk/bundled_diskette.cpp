// The bundled diskette is the one the builder generated from disk/sources.
#include "disk/bundled_diskette.h"

#include "disk/generated_diskette.h"

namespace dova {

std::span<const BundledFile> bundled_diskette() {
    return generated_diskette();
}

}  // namespace dova
