// Mirrors outline strings left to right by rewriting their commands in place:
// E<->H, F<->G, R<->L and the sign of every relative M's x value. Applying it
// twice gives back the strings exactly.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace dova {

std::string flip_rewritten(std::string_view outline);

// Rewrites each of the object's outline strings (strings 1..count, never string 0).
void flip_rewrite(std::span<std::string> outline_strings);

}  // namespace dova
