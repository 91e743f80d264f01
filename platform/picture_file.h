// Picture files: the graphics memory saved as a memory image file.
//
// A 7-byte header (253, the segment 0xB800 and offset 0 of the memory copied,
// and its length 16384, all little-endian), the 16,384 bytes of the graphics
// memory in its own layout, and the end-of-file byte 26. Neither the
// background colour nor the palette is stored.
#pragma once

#include <string>
#include <string_view>

#include "platform/adapter.h"
#include "platform/dos_files.h"

namespace dova {

// The file name used for a picture: a name without a period gets ".BAS".
std::string picture_file_name(std::string_view name);

// Writes the picture file, replacing an existing one.
void save_picture(DosFiles& files, std::string_view name, const GraphicsMemory& memory);

// Reads a picture file into the memory from offset 0: code 53 when it is
// missing, 54 when the first byte is not 253, 62 when it is empty or shorter
// than its header says. A stored length beyond the memory's size loads the whole memory.
void load_picture(DosFiles& files, std::string_view name, GraphicsMemory& memory);

}  // namespace dova
