// Number texts of the plotter command streams and the 16-bit arithmetic the
// translators do their sums in.
#pragma once

#include <string>

namespace dova {

// An integer with the system's decimal conversion: a leading blank when it is
// not negative, a minus sign when it is (" 319", "-14").
std::string fmt(int value);

// The same without the leading blank ("319", "-14").
std::string bare(int value);

// A single-precision value written the same way with the fewest digits that
// give it back, no decimal point for whole values (" 149.5", " 100").
std::string fmt(float value);

// The low 16 bits of value as a signed integer (a 16-bit product wraps around).
int wrap_int16(int value);

}  // namespace dova
