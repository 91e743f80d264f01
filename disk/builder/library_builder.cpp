/*
 * Lays out DOVA.SYM as records of library_record_size bytes. library_file_bytes starts with the
 * configuration record, then for each group in order calls built_group, which checks the group and
 * encodes each outline, and group_records, which writes the index entries and appends the outline
 * records after them. Record 1 gets each group's first record number just before the group's
 * records are appended, so the number equals the group's position in the file. Numbers are stored
 * as 16-bit words, low byte first.
 */
#include "disk/builder/library_builder.h"

#include <set>
#include <stdexcept>

#include "disk/builder/shape_encoder.h"

namespace dova::diskette {
namespace {

constexpr int entries_per_record = 8;
constexpr int entry_size = 16;

using Record = std::string;

// Records start as blanks, so unused entries and the tail of a record read as spaces.
Record blank_record() {
    return Record(library_record_size, ' ');
}

// Only the low 16 bits are kept; for example 300 is stored as bytes 44 and 1.
void put_word(Record& record, std::size_t at, int value) {
    record[at] = static_cast<char>(value & 0xFF);
    record[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

struct BuiltSymbol {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::string> records;
};

// Names only need to be unique within one group, since the set is made per group.
std::vector<BuiltSymbol> built_group(const SymbolGroupSource& group) {
    if (group.symbols.size() > static_cast<std::size_t>(max_group_symbols)) {
        throw std::runtime_error("group " + std::to_string(group.group) + " has more than 99 symbols");
    }
    std::set<std::string> names;
    std::vector<BuiltSymbol> built;
    for (const SymbolSource& symbol : group.symbols) {
        if (!names.insert(symbol.name).second)
            throw std::runtime_error("symbol name used twice: " + symbol.name);
        const Bounds box = bounds_of(symbol.outline);
        // Width and height are the box's maximum x and y, measured from 0 and not from the box's
        // minimum.
        built.push_back({symbol.name, box.max_x, box.max_y, symbol_records(symbol)});
    }
    return built;
}

// The index records and then the outline records of one group whose index
// begins at record first.
std::vector<Record> group_records(const std::vector<BuiltSymbol>& symbols) {
    // Rounds up with room for the end entry: 7 symbols need 8 entries and fit in 1 record, while 8
    // symbols need 9 entries and take 2.
    const int index_records = (static_cast<int>(symbols.size()) + entries_per_record) / entries_per_record;
    std::vector<Record> index(static_cast<std::size_t>(index_records), blank_record());
    std::vector<Record> outlines;
    // The first outline record follows the index; with one index record it is relative record 2.
    int relative = index_records + 1;  // records are counted from the index's first, which is 1
    // Byte offset of entry k in its record; for example k = 9 is in the second record at offset
    // 16.
    auto entry = [&](std::size_t k) -> std::size_t { return (k % entries_per_record) * entry_size; };
    for (std::size_t k = 0; k <= symbols.size(); ++k) {
        Record& record = index[k / entries_per_record];
        const std::size_t at = entry(k);
        if (k < symbols.size()) {
            const BuiltSymbol& s = symbols[k];
            // An entry is the name in its first symbol_name_length bytes, then words at 10, 12 and
            // 14: the first outline record, the width and the height.
            record.replace(at, symbol_name_length,
                           s.name + std::string(symbol_name_length - s.name.size(), ' '));
            put_word(record, at + 10, relative);
            put_word(record, at + 12, s.width);
            put_word(record, at + 14, s.height);
            for (const std::string& text : s.records)
                outlines.push_back(text + std::string(library_record_size - text.size(), ' '));
            relative += static_cast<int>(s.records.size());
        } else {
            put_word(record, at + 10, relative);  // the end entry: blank name, end of the last outline
            put_word(record, at + 12, 0);
            put_word(record, at + 14, 0);
        }
    }
    // Every index record comes before every outline record, which is what the relative numbers
    // above count on.
    index.insert(index.end(), outlines.begin(), outlines.end());
    return index;
}

}  // namespace

std::vector<std::string> symbol_records(const SymbolSource& symbol) {
    // Encodes relative to the origin (0, 0) and cuts the shape string into pieces that each fill
    // at most one record.
    const auto records = split_shape(encode_outline(symbol.outline, {0, 0}), library_record_size);
    if (records.size() > static_cast<std::size_t>(max_records_per_symbol)) {
        throw std::runtime_error("symbol " + symbol.name + " needs more than 20 records");
    }
    return records;
}

std::string library_file_bytes(const std::vector<SymbolGroupSource>& groups) {
    if (groups.size() > static_cast<std::size_t>(library_group_count))
        throw std::runtime_error("more than 6 groups");
    Record configuration = blank_record();
    // Word 0 of record 1 holds the group count; the words after it hold each group's first record.
    put_word(configuration, 0, static_cast<int>(groups.size()));
    // Offset 80 is byte 81 when counted from 1.
    configuration.replace(80, 5, delivered_configuration);
    std::vector<Record> records{configuration};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Groups must be numbered 1, 2, 3 and so on with no gap, because their position sets the
        // slot in record 1.
        if (groups[g].group != static_cast<int>(g + 1))
            throw std::runtime_error("groups must be 1 to 6 in order");
        // For group 1 only the configuration record exists yet, so first is 2.
        const int first = static_cast<int>(records.size()) + 1;
        // Group g + 1 is stored at offset 2(g + 1): group 1 at bytes 2 and 3.
        put_word(records[0], 2 * (g + 1), first);
        const auto group = group_records(built_group(groups[g]));
        records.insert(records.end(), group.begin(), group.end());
    }
    std::string bytes;
    for (const Record& r : records)
        bytes += r;
    return bytes;
}

}  // namespace dova::diskette
