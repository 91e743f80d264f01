// Small library and font files built inside the tests, and helpers to read
// graph files through a whole test machine.
#pragma once

#include <string>
#include <vector>

#include "tests/support/test_machine.h"

namespace dova::testing {

// A symbol of the fixture library: its 10-character name, size and records
// (each padded with blanks to 128 characters in the file).
struct FixtureSymbol {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::string> records;
};

// DOVA.SYM with one group whose index starts at group_start_record (record 1
// is a blank configuration record). Give state.group_table = {1, start}.
std::string library_bytes(const std::vector<FixtureSymbol>& group, int group_start_record = 2);

// The symbols of the standard fixture group: "BOX       " (one record) and
// "TRIANGLE  " (two records).
std::vector<FixtureSymbol> fixture_symbols();

// DOVA.FT1: 101 glyph strings, each "BR8" except the ones given (glyph code
// = character code - 32), in double quotes, CR LF lines, end-of-file byte.
std::string font1_bytes(const std::vector<std::pair<int, std::string>>& glyphs = {});

// Puts DOVA.SYM (standard group as group 1) and DOVA.FT1 on drive A and sets
// the group table.
void install_library_and_font(TestMachine& m);

// Writes bytes as B:IN.GRF and opens it as the input file (file number 2).
void open_input_graph(TestMachine& m, const std::string& bytes);

}  // namespace dova::testing
