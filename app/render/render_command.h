// `dova render INPUT... -o OUT.EXT`: graph files turned into files today's
// tools open, without a window. The extension of the output chooses what is
// written for each graph file:
//   .png         the screen picture exactly as main option 4 shows it, in its
//                real colours, optionally enlarged and in the monitor's shape;
//   .svg         the drawing the built-in plotter makes of the file's HP-GL,
//                pens in their colours;
//   .hpgl, .plt  that HP-GL itself, without the serial handshakes.
// Symbols and fonts come from the library diskette on drive A of the root.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace dova {

enum class OutputFormat { png, svg, hpgl };

// The format an output file name asks for (extension in any case), if any.
std::optional<OutputFormat> output_format(const std::filesystem::path& output);

struct RenderRequest {
    std::filesystem::path root;       // holds the drive folders A..D
    std::vector<std::string> inputs;  // host paths and DOS names (see app/render/render_inputs.h)
    std::filesystem::path output;     // one graph file in all: OUT.EXT; else OUT-1.EXT, OUT-2.EXT, ...
    int scale = 1;                    // .png: whole-number enlargement, 1 to 8
    bool aspect = false;              // .png: stretched to the monitor's 4:3 shape
};

// Converts every graph file the inputs stand for, numbered by its place among
// them all (a file that cannot be converted keeps its number, so the others
// keep theirs). A file cut short by a damaged record is written as far as it
// was read. Problems go to `messages`, one line each naming the file, with a
// progress line there when it is a terminal and more than a few files are
// converted. Returns 0 when every file was converted whole, else 1.
int render_command(const RenderRequest& request, std::ostream& messages, bool messages_on_terminal = false);

}  // namespace dova
