/*
 * Saves and loads the graphics memory as a memory image file. The file is a fixed header, then the
 * memory's bytes, then the end-of-file byte. Loading reads no further than the header plus the
 * largest length it can announce. It checks the mark and the announced length, then copies into
 * memory from offset 0.
 */
#include "platform/picture_file.h"

#include <algorithm>

#include "platform/failure.h"

namespace dova {

namespace {

constexpr unsigned char memory_image_mark = 253;
constexpr std::size_t header_size = 7;
constexpr std::size_t max_announced_length = 65535;  // the 16-bit length of the header
constexpr unsigned char header[header_size] = {memory_image_mark, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40};

}  // namespace

std::string picture_file_name(std::string_view name) {
    std::string file(name);
    if (file.find('.') == std::string::npos) file += ".BAS";
    return file;
}

void save_picture(DosFiles& files, std::string_view name, const GraphicsMemory& memory) {
    std::string bytes(reinterpret_cast<const char*>(header), header_size);
    bytes.append(reinterpret_cast<const char*>(memory.data()), memory.size());
    bytes += end_of_file_byte;
    files.save_file(picture_file_name(name), bytes);
}

void load_picture(DosFiles& files, std::string_view name, GraphicsMemory& memory) {
    // Nothing beyond what the header can announce is ever looked at.
    const std::string bytes = files.load_file(picture_file_name(name), header_size + max_announced_length);
    if (bytes.empty()) throw Failure(code::input_past_end);
    // The mark is checked before the size. So a short file whose first byte is wrong gives
    // bad_file_mode, not input_past_end.
    if (static_cast<unsigned char>(bytes[0]) != memory_image_mark) throw Failure(code::bad_file_mode);
    if (bytes.size() < header_size) throw Failure(code::input_past_end);
    // Bytes 5 and 6 hold the length little-endian; for example 0x10 then 0x02 gives 0x0210 = 528.
    const std::size_t length = static_cast<unsigned char>(bytes[5]) | static_cast<unsigned char>(bytes[6])
                                                                          << 8;
    if (bytes.size() < header_size + length) throw Failure(code::input_past_end);
    // A longer length copies only memory.size() bytes; a shorter one leaves the rest of memory as
    // it was.
    const std::size_t loaded = std::min(length, memory.size());
    std::copy_n(bytes.begin() + header_size, loaded, memory.begin());
}

}  // namespace dova
