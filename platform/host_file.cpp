/*
 * Replaces a host file's whole content in binary mode, throwing when the open, write or flush
 * fails.
 */
#include "platform/host_file.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace dova {

void write_host_file(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the check so that buffered write errors show in the stream state.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace dova
