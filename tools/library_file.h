// The symbol records of the library file DOVA.SYM: group indexes and symbol
// outlines, read as random records of 128 bytes under file number 3. Record 1
// is the configuration record whose group table gives where each group's
// index begins.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

namespace dova {

inline constexpr const char* library_file_name = "DOVA.SYM";
inline constexpr int library_file_number = 3;
inline constexpr int library_group_count = 6;
inline constexpr int max_group_symbols = 99;
inline constexpr int max_symbol_records = 20;
inline constexpr int symbol_name_length = 10;

// The index of one group, loaded for one group at a time.
struct GroupIndex {
    int group = 0;         // the group loaded, 0 when none
    int symbol_count = 0;  // entries before the end entry
    std::array<std::string, max_group_symbols> names;
    std::array<int, max_group_symbols + 1> start_records{};  // absolute; [symbol_count] ends the last symbol
    std::array<int, max_group_symbols> widths{};
    std::array<int, max_group_symbols> heights{};
};

// A symbol's size from the index and its outline: one 128-character string per record.
struct SymbolOutline {
    int width = 0;
    int height = 0;
    std::vector<std::string> strings;
};

// Opens DOVA.SYM on the current drive for random access as file number 3.
void open_library(DosFiles& files);
void close_library(DosFiles& files);

// Loads the index of group (1..6) from the open library; group_table[g] is
// the record where group g's index begins. A group outside the table, or an
// index of more than 99 symbols, fails with 9.
void load_group_index(DosFiles& files, std::span<const int> group_table, int group, GroupIndex& index);

// Reads symbol k (0-based) of the loaded group. More than 20 records or a
// start record after the next one fails with 9.
SymbolOutline read_symbol(DosFiles& files, const GroupIndex& index, int k);

// Loads group's index and reads the first symbol whose 10-character name
// equals name; nothing when the group has no such symbol.
std::optional<SymbolOutline> find_symbol_by_name(DosFiles& files, std::span<const int> group_table, int group,
                                                 std::string_view name, GroupIndex& index);

}  // namespace dova
