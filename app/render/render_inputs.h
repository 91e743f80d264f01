// What the inputs of `dova render` stand for. An input is a host path when it
// holds a "/" or names a file in the current folder; otherwise it is a DOS
// name "[D:]NAME[.GRF|.GFL]" on the drives of the root, where NAME.GFL is
// tried before NAME.GRF as main option 4 does. A graph list (a host file
// ending in ".GFL" in any case, or a DOS list) stands for the graph files it
// names; a host list's names are looked up in the list's own folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dova {

struct RenderInput {
    enum class Kind { drive_name, host_graph_file, host_graph_list, unusable };

    Kind kind = Kind::unusable;
    std::string given;                // as typed
    std::filesystem::path host_path;  // host kinds: the file
    std::string problem;              // unusable: why, one line without the name
    std::string data_drive;           // "X:" the graph files are read from
    std::vector<std::string> names;   // graph files: names on the data drive, without ".GRF"
    std::vector<std::string> shown;   // each as messages name it

    // The graph files this input takes a number for (an unusable input takes one).
    int file_count() const { return kind == Kind::unusable ? 1 : static_cast<int>(names.size()); }
};

// The data drive of a host input: drive B of its scratch root.
inline constexpr std::string_view host_data_drive = "B:";
// The name a single host graph file is read under there.
inline constexpr std::string_view host_graph_name = "GRAPH";

bool is_host_path(std::string_view input);

// root holds the drives (drive A the library diskette).
RenderInput plan_input(const std::filesystem::path& root, std::string_view input);

}  // namespace dova
