// The dumps a run leaves behind: the text screen as UTF-8 lines, the
// graphics memory as raw bytes, and a screenshot of what the displays show.
// Each writer throws std::runtime_error when its file cannot be written.
#pragma once

#include <filesystem>
#include <string>

#include "platform/adapter.h"

namespace dova {

// The 25 rows of the text screen the user reads (the monochrome one with two
// displays), each exactly as wide as that screen, code page 437 as UTF-8,
// every row ended by a line feed.
std::string text_dump(const Adapter& adapter);

void write_text_dump(const std::filesystem::path& file, const Adapter& adapter);
void write_vram_dump(const std::filesystem::path& file, const Adapter& adapter);  // the 16,384 bytes
void write_screenshot(const std::filesystem::path& file,
                      const Adapter& adapter);  // PNG, blinking shown steady

}  // namespace dova
