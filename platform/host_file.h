// Whole files on the host, outside the DOS drives: dumps, event records and
// the library diskette written on first use.
#pragma once

#include <filesystem>
#include <string_view>

namespace dova {

// Writes bytes as the whole content of file, replacing what was there.
// Throws std::runtime_error ("cannot write FILE") when it cannot.
void write_host_file(const std::filesystem::path& file, std::string_view bytes);

}  // namespace dova
