// The screen print: the picture in the graphics memory sent to a dot-matrix
// graphics printer as bit-image graphics, turned a quarter turn clockwise so
// that the 320 x 200 screen fills the page lengthwise.
//
// Each of the 80 bands is one 4-pixel-wide byte column of the screen, 8 pins
// high: two pins per pixel (upper pin for colour bit 1, lower for bit 0). Left
// to right a band runs over the screen lines from 199 up to 0, each line as
// two identical dot columns.
#pragma once

#include <string>

#include "platform/adapter.h"
#include "shell/machine.h"

namespace dova {

inline constexpr int screen_print_bands = 80;
inline constexpr int screen_print_band_size = 407;  // 5 command bytes, 400 image bytes, CR LF
inline constexpr int screen_print_size = 9 + screen_print_bands * screen_print_band_size + 2;

// The printer commands around the picture.
std::string screen_print_setup();  // line spacing 8/72 inch, a tab stop at column 5
std::string screen_print_band(const GraphicsMemory& memory, int byte_column);  // 0..79
std::string screen_print_closing();                                            // CR, form feed

// The whole transmission for one picture, exactly as it goes to the printer.
std::string screen_print_stream(const GraphicsMemory& memory);

// F2 of the editor's function-key menu: nothing without a graphics printer or
// before the first object; with one display the screen snapshot is put back
// on the graphics screen for the print and the text screen shown again after.
void print_screen_from_editor(Machine& machine);

// F2 while graph files are displayed: prints what the graphics screen shows
// and leaves it shown.
void print_screen_from_display(Machine& machine);

}  // namespace dova
