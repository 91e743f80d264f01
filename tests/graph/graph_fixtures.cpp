/*
 * Builds in-memory images of a symbol library and a font file for the graph tests, and puts them,
 * or an input graph, on a test machine's drives. library_bytes places zero-filled records before
 * the group, then the index records, then the blank-padded outline records. font1_bytes writes a
 * quoted glyph table, and install_library_and_font and open_input_graph put these bytes in place.
 */
#include "tests/graph/graph_fixtures.h"

#include "graph/graph_file.h"
#include "platform/dos_files.h"

namespace dova::testing {

namespace {

// Each index entry is a 10-byte name followed by three words: the entry's first outline record
// counted from the group start, the width and the height.
constexpr int entry_size = 16;
constexpr int entries_per_record = 8;

// Stores the value as two little-endian bytes, keeping only its low 16 bits.
void put_word(std::string& record, int offset, int value) {
    record[static_cast<std::size_t>(offset)] = static_cast<char>(value & 0xFF);
    record[static_cast<std::size_t>(offset + 1)] = static_cast<char>((value >> 8) & 0xFF);
}

std::string padded(std::string text, char fill) {
    // Truncates longer text as well as padding shorter text.
    text.resize(record_size, fill);
    return text;
}

}  // namespace

std::string library_bytes(const std::vector<FixtureSymbol>& group, int group_start_record) {
    // For the two fixture symbols this gives 3 entries and 1 index record.
    int entries = static_cast<int>(group.size()) + 1;  // and the end entry
    int index_records = (entries + entries_per_record - 1) / entries_per_record;
    std::string index(static_cast<std::size_t>(index_records * record_size), ' ');
    std::string outlines;
    // With one index record, BOX's outline is record 2, TRIANGLE's are records 3 and 4, and the
    // end entry points to 5.
    int relative_start = index_records + 1;  // first outline record after the index
    for (int k = 0; k < entries; ++k) {
        int offset = k * entry_size;
        bool end_entry = k == static_cast<int>(group.size());
        std::string name = end_entry ? std::string(10, ' ') : group[static_cast<std::size_t>(k)].name;
        index.replace(static_cast<std::size_t>(offset), 10, padded(name, ' ').substr(0, 10));
        put_word(index, offset + 10, relative_start);
        put_word(index, offset + 12, end_entry ? 0 : group[static_cast<std::size_t>(k)].width);
        put_word(index, offset + 14, end_entry ? 0 : group[static_cast<std::size_t>(k)].height);
        if (end_entry) break;
        for (const std::string& outline : group[static_cast<std::size_t>(k)].records) {
            outlines += padded(outline, ' ');
            ++relative_start;
        }
    }
    // Fills the records before the group; the default start of 2 leaves one zero-filled record.
    std::string bytes(static_cast<std::size_t>((group_start_record - 1) * record_size), '\0');
    return bytes + index + outlines;
}

std::vector<FixtureSymbol> fixture_symbols() {
    return {
        {"BOX       ", 24, 10, {"R24D10L24U10"}},
        {"TRIANGLE  ", 20, 12, {"BD12E10F10", "L20M+5,-3"}},
    };
}

std::string font1_bytes(const std::vector<std::pair<int, std::string>>& glyphs) {
    std::vector<std::string> table(101, "BR8");
    for (const auto& [code, glyph] : glyphs)
        table[static_cast<std::size_t>(code)] = glyph;
    std::string bytes;
    for (const std::string& glyph : table)
        bytes += "\"" + glyph + "\"\r\n";
    return bytes + end_of_file_byte;
}

void install_library_and_font(TestMachine& m) {
    m.root.put_file('A', "DOVA.SYM", library_bytes(fixture_symbols()));
    // '*' - 32 selects glyph index 10.
    m.root.put_file('A', "DOVA.FT1", font1_bytes({{'*' - 32, "U4R8D4"}}));
    m.state.group_table = {1, 2, 0, 0, 0, 0, 0};
}

void open_input_graph(TestMachine& m, const std::string& bytes) {
    m.root.put_file('B', "IN.GRF", bytes);
    m.files.open(input_file_number, "B:IN.GRF", FileMode::input);
}

}  // namespace dova::testing
