// The example values the GEOM tool shows under "For example, try the
// following:" for each pattern (the polygon has none).
#pragma once

#include <span>

#include "tools/geom_curves.h"

namespace dova {

std::span<const char* const> geom_examples(Pattern pattern);

}  // namespace dova
