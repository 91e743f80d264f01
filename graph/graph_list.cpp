/*
 * Splits a graph list into item names. It reads one byte ahead through two callbacks: one says
 * whether the source has ended, the other hands out the next byte. at_end skips leading blanks and
 * next consumes one item with its separator, so callers alternate at_end and next until at_end is
 * true. graph_list_items does this over a buffer in memory; open_graph_list returns a reader over
 * open file 1. The name helpers join the data drive, a name and an extension.
 */
#include "graph/graph_list.h"

#include "platform/failure.h"

namespace dova {

namespace {

constexpr char blank = ' ';
constexpr char comma = ',';
constexpr char quote = '"';
constexpr char carriage_return = 13;
constexpr char line_feed = 10;
// Longer items cannot be file names anyway; the rest of such an item is skipped.
constexpr std::size_t max_kept_item_length = 255;

// Bytes past 255 are still taken by the caller, so the rest of a long item is consumed and lost
// rather than left for the next item.
void keep(std::string& item, char byte) {
    if (item.size() < max_kept_item_length) item.push_back(byte);
}

}  // namespace

GraphListItems::GraphListItems(AtEnd at_end, ReadByte read_byte)
    : source_at_end_(std::move(at_end)), read_byte_(std::move(read_byte)) {}

std::optional<char> GraphListItems::peek() {
    // A byte is fetched only when none is held and the source has not ended; after the end, peek
    // keeps returning an empty optional.
    if (!read_ahead_ && !source_at_end_()) read_ahead_ = read_byte_();
    return read_ahead_;
}

char GraphListItems::take() {
    // Dereferences peek, so callers must first see a byte from peek.
    const char byte = *peek();
    read_ahead_.reset();
    return byte;
}

bool GraphListItems::at_end() {
    // Taking the blanks here means trailing blanks, as in "A, ", leave nothing, so they make no
    // extra item.
    while (peek() == blank)
        take();
    return !peek();
}

// Consumes the separator that ends an item: a comma, or a line end with the
// line feed that may follow its carriage return.
void GraphListItems::skip_to_separator() {
    while (peek()) {
        const char byte = take();
        // For the quoted item "A,B" x,C everything after the closing quote up to and including the
        // comma is dropped.
        if (byte == comma || byte == line_feed) return;
        if (byte == carriage_return) {
            // A CR LF pair is consumed as one line end, so its LF does not make an empty item.
            if (peek() == line_feed) take();
            return;
        }
    }
}

std::string GraphListItems::next() {
    std::string item;
    if (at_end()) return item;
    if (peek() == quote) {
        take();
        // A missing closing quote reads to the end of the source; a present one is consumed by
        // skip_to_separator.
        while (peek() && peek() != quote)
            keep(item, take());
        skip_to_separator();
        return item;
    }
    while (peek() && peek() != comma && peek() != carriage_return && peek() != line_feed)
        keep(item, take());
    skip_to_separator();
    // Trimming applies only to unquoted items: "AB  ," gives "AB".
    while (!item.empty() && item.back() == blank)
        item.pop_back();
    return item;
}

std::vector<std::string> graph_list_items(std::string_view bytes) {
    std::size_t position = 0;
    // Reading stops at the end-of-file byte even when more bytes follow it.
    GraphListItems items([&] { return position >= bytes.size() || bytes[position] == end_of_file_byte; },
                         [&] { return bytes[position++]; });
    std::vector<std::string> names;
    while (!items.at_end())
        names.push_back(items.next());
    return names;
}

GraphListItems open_graph_list(Machine& machine, std::string_view name) {
    const std::string list_name = graph_list_file_name(machine.state, name);
    at_place(Place::list_open,
             [&] { machine.files.open(graph_list_file_number, list_name, FileMode::input); });
    DosFiles& files = machine.files;
    // The callbacks hold a reference to machine.files, so the items can be read only while that
    // machine lives and file 1 stays open.
    return GraphListItems([&files] { return files.at_end(graph_list_file_number); },
                          [&files] { return files.read_byte(graph_list_file_number); });
}

std::string graph_list_file_name(const ProgramState& state, std::string_view name) {
    // A data drive of "B:" and the name SHOW give "B:SHOW.GFL".
    return state.data_drive + std::string(name) + ".GFL";
}

std::string graph_file_name(const ProgramState& state, std::string_view name) {
    return state.data_drive + std::string(name) + ".GRF";
}

}  // namespace dova
