// The title picture DOVA.PIC, drawn with the program's own shape-string
// interpreter into the emulated graphics memory and saved in the picture
// file format: 253, segment 0xB800, offset 0, length 16384, the memory, 26.
#pragma once

#include <string>

#include "disk/builder/font_design.h"
#include "platform/adapter.h"

namespace dova::diskette {

// The name DOVA in the decorated font at twice its size, a row of three
// rosettes, a double frame and "Press any key" in the clean roman.
GraphicsMemory title_screen(const FontDesign& decorated, const FontDesign& roman);

std::string picture_file_bytes(const GraphicsMemory& memory);

}  // namespace dova::diskette
