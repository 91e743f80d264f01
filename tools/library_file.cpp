// Group indexes are runs of 16-byte entries, 8 to a record, ended by an entry
// with a blank first character whose start record closes the last symbol.
// The tables in memory hold 99 symbols and a symbol at most 20 records; a file
// that asks for more is refused with code 9 instead of being cut silently.
#include "tools/library_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "platform/failure.h"

namespace dova {

namespace {

constexpr int entries_per_record = 8;
constexpr int entry_size = 16;
constexpr int start_offset = 10;
constexpr int width_offset = 12;
constexpr int height_offset = 14;
constexpr std::size_t max_kept_symbols = 1024;

[[noreturn]] void out_of_table() {
    throw Failure(code::subscript_out_of_range);
}

// What was read from one kept copy of the library (DosFiles::random_source):
// the same bytes give the same indexes and outlines, so a drawing of many
// symbol objects, each of which opens the library again, reads each group's
// index and each symbol once. Only reads that succeeded are kept.
struct ReadFromCopy {
    std::shared_ptr<const std::string> copy;
    std::map<int, GroupIndex> indexes;  // by the record the index begins at
    std::map<std::pair<int, std::string>, std::optional<SymbolOutline>, std::less<>> symbols;
};

ReadFromCopy& read_from(const std::shared_ptr<const std::string>& copy) {
    thread_local ReadFromCopy read;
    if (read.copy != copy) read = ReadFromCopy{copy, {}, {}};
    return read;
}

// The entries load_group_index writes, from an index it loaded before.
void copy_loaded_entries(const GroupIndex& from, GroupIndex& to) {
    const auto count = std::min(static_cast<std::size_t>(from.symbol_count), from.names.size());
    for (std::size_t k = 0; k < count; ++k) {
        // Names are 10 characters: copied in place, without a call.
        std::string& name = to.names[k];
        if (name.size() == symbol_name_length && from.names[k].size() == symbol_name_length) {
            std::memcpy(name.data(), from.names[k].data(), symbol_name_length);
        } else {
            name = from.names[k];
        }
    }
    std::memcpy(to.start_records.data(), from.start_records.data(), (count + 1) * sizeof(int));
    std::memcpy(to.widths.data(), from.widths.data(), count * sizeof(int));
    std::memcpy(to.heights.data(), from.heights.data(), count * sizeof(int));
    to.symbol_count = from.symbol_count;
    to.group = from.group;
}

std::optional<SymbolOutline> find_in_index(DosFiles& files, const GroupIndex& index, std::string_view name) {
    for (int k = 0; k < index.symbol_count; ++k) {
        if (index.names[static_cast<std::size_t>(k)] == name) return read_symbol(files, index, k);
    }
    return std::nullopt;
}

}  // namespace

void open_library(DosFiles& files) {
    files.open(library_file_number, library_file_name, FileMode::random);
}

void close_library(DosFiles& files) {
    files.close(library_file_number);
}

void load_group_index(DosFiles& files, std::span<const int> group_table, int group, GroupIndex& index) {
    index.group = 0;
    index.symbol_count = 0;
    if (group < 1 || group > library_group_count || static_cast<std::size_t>(group) >= group_table.size()) {
        out_of_table();
    }
    const int first_record = group_table[static_cast<std::size_t>(group)];
    const int base = first_record - 1;
    int k = 0;
    for (int record_number = first_record;; ++record_number) {
        const Record record = files.get_record(library_file_number, record_number);
        for (int entry = 0; entry < entries_per_record; ++entry) {
            const int offset = entry * entry_size;
            const auto slot = static_cast<std::size_t>(k);
            index.start_records[slot] = static_cast<std::int16_t>(
                record_int16(record, static_cast<std::size_t>(offset + start_offset)) + base);
            if (record[static_cast<std::size_t>(offset)] == ' ') {
                index.symbol_count = k;
                index.group = group;
                return;
            }
            if (k == max_group_symbols) out_of_table();
            index.names[slot].assign(&record[static_cast<std::size_t>(offset)], symbol_name_length);
            index.widths[slot] = record_int16(record, static_cast<std::size_t>(offset + width_offset));
            index.heights[slot] = record_int16(record, static_cast<std::size_t>(offset + height_offset));
            ++k;
        }
    }
}

SymbolOutline read_symbol(DosFiles& files, const GroupIndex& index, int k) {
    if (k < 0 || k >= index.symbol_count) out_of_table();
    const auto slot = static_cast<std::size_t>(k);
    const int first = index.start_records[slot];
    const int end = index.start_records[slot + 1];
    if (end < first || end - first > max_symbol_records) out_of_table();
    SymbolOutline symbol{index.widths[slot], index.heights[slot], {}};
    for (int record_number = first; record_number < end; ++record_number) {
        const Record record = files.get_record(library_file_number, record_number);
        symbol.strings.emplace_back(record.begin(), record.end());
    }
    return symbol;
}

std::optional<SymbolOutline> find_symbol_by_name(DosFiles& files, std::span<const int> group_table, int group,
                                                 std::string_view name, GroupIndex& index) {
    const std::shared_ptr<const std::string> copy = files.random_source(library_file_number);
    if (!copy || group < 1 || group > library_group_count ||
        static_cast<std::size_t>(group) >= group_table.size()) {
        load_group_index(files, group_table, group, index);
        return find_in_index(files, index, name);
    }
    ReadFromCopy& read = read_from(copy);
    const int first_record = group_table[static_cast<std::size_t>(group)];
    const auto loaded = read.indexes.find(first_record);
    if (loaded != read.indexes.end() && loaded->second.group == group) {
        copy_loaded_entries(loaded->second, index);
    } else {
        load_group_index(files, group_table, group, index);
        read.indexes.insert_or_assign(first_record, index);
    }
    const auto key = std::make_pair(first_record, std::string(name));
    const auto found = read.symbols.find(key);
    if (found != read.symbols.end()) return found->second;
    std::optional<SymbolOutline> symbol = find_in_index(files, index, name);
    // Names come from the drawing: a drawing of ever new names starts the list over.
    if (read.symbols.size() >= max_kept_symbols) read.symbols.clear();
    read.symbols.emplace(key, symbol);
    return symbol;
}

}  // namespace dova
