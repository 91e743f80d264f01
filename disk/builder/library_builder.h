// Writes the library file DOVA.SYM: record 1 with the group table and the
// delivered device configuration, then for each group its index records
// (8 entries of 16 bytes each, ended by an entry with a blank name that
// holds the end of the last outline) followed by its outline records, one
// stored-form shape string of 128 characters (blank-filled) per record.
#pragma once

#include <string>
#include <vector>

#include "disk/builder/symbol_source.h"
#include "tools/library_file.h"

namespace dova::diskette {

inline constexpr int library_record_size = record_size;
inline constexpr int max_records_per_symbol = max_symbol_records;

// Bytes 81-85 as delivered: data drive A, graphics printer, no joystick,
// light pen, plotter type 1.
inline constexpr const char* delivered_configuration = "AYNY1";

// The outline strings of a symbol, each at most 128 characters.
std::vector<std::string> symbol_records(const SymbolSource& symbol);

// The whole library file. Throws std::runtime_error when a group breaks a
// limit of the format (6 groups, 99 symbols, 20 records, unique names).
std::string library_file_bytes(const std::vector<SymbolGroupSource>& groups);

}  // namespace dova::diskette
