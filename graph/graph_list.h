// Graph list files (NAME.GFL on the data drive): the names of graph files to
// show one after another.
//
// Items are separated by commas or line ends (CR LF, a lone CR or a lone LF).
// Blanks before an item are skipped and blanks after an unquoted item dropped.
// An item in double quotes may hold commas; anything between its closing quote
// and the next separator is dropped. An empty line is an item with an empty
// name. The list ends at the end of the file or at the end-of-file byte 26;
// blanks after the last item do not make another item.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/machine.h"

namespace dova {

inline constexpr int graph_list_file_number = 1;

// Reads list items from any byte source.
class GraphListItems {
public:
    using AtEnd = std::function<bool()>;
    using ReadByte = std::function<char()>;
    GraphListItems(AtEnd at_end, ReadByte read_byte);

    // True when no item is left.
    bool at_end();
    // The next item; an empty string once the list has ended.
    std::string next();

private:
    std::optional<char> peek();
    char take();
    void skip_to_separator();

    AtEnd source_at_end_;
    ReadByte read_byte_;
    std::optional<char> read_ahead_;
};

// The items of a whole list file's bytes.
std::vector<std::string> graph_list_items(std::string_view bytes);

// Opens data drive + name + ".GFL" for input as file 1; failures name the
// list-open place. The returned items read from that file.
GraphListItems open_graph_list(Machine& machine, std::string_view name);

// Data drive + name + ".GFL".
std::string graph_list_file_name(const ProgramState& state, std::string_view name);

// Data drive + name + ".GRF".
std::string graph_file_name(const ProgramState& state, std::string_view name);

}  // namespace dova
