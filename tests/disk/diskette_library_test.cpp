// The library file of the bundled diskette: the configuration as delivered,
// six groups read through the system's own index reader, every outline in
// the stored form and as large as its index entry says.
#include <gtest/gtest.h>

#include <set>

#include "shell/configuration_record.h"
#include "tests/disk/diskette_machine.h"
#include "tools/library_file.h"
#include "tools/stored_form.h"

namespace dova::testing {
namespace {

TEST(DisketteLibrary, DeliveredConfigurationAndSixGroups) {
    DisketteMachine t;
    // The configuration is read from the delivered library: six groups, with the index starting at
    // record 2.
    read_configuration(t.machine);
    EXPECT_EQ(t.state.data_drive, "A:");
    EXPECT_EQ(t.state.graphics_printer_flag, 1);
    EXPECT_EQ(t.state.joystick_flag, 0);
    EXPECT_EQ(t.state.light_pen_flag, 1);
    EXPECT_EQ(t.state.plotter_type, 1);
    EXPECT_EQ(t.state.group_table[0], 6);
    EXPECT_EQ(t.state.group_table[1], 2);

    const std::string library = bundled_file("DOVA.SYM");
    EXPECT_EQ(library.size() % record_size, 0u);
    // Bytes 85..127, after the five configuration characters at 80..84, must all be blanks.
    EXPECT_EQ(library.substr(85, 43), std::string(43, ' '));
}

// A group number and the least number of symbols that group must hold.
struct GroupCase {
    int group;
    int at_least;
};

class DisketteGroup : public ::testing::TestWithParam<GroupCase> {
protected:
    DisketteMachine t;
    GroupIndex index;
    void SetUp() override {
        // The configuration must be read first, because the group table passed to load_group_index
        // comes from it; TearDown closes the library that SetUp opens.
        read_configuration(t.machine);
        open_library(t.files);
        load_group_index(t.files, t.state.group_table, GetParam().group, index);
    }
    void TearDown() override { close_library(t.files); }
};

TEST_P(DisketteGroup, HoldsEnoughSymbolsWithUniqueNames) {
    EXPECT_GE(index.symbol_count, GetParam().at_least);
    std::set<std::string> names;
    for (int k = 0; k < index.symbol_count; ++k) {
        const std::string& name = index.names[static_cast<std::size_t>(k)];
        // A name that starts with a blank or contains a double quote fails, as does any repeated
        // name in the group.
        EXPECT_NE(name[0], ' ');
        EXPECT_EQ(name.find('"'), std::string::npos);
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
    }
}

TEST_P(DisketteGroup, OutlinesAreStoredFormAndFillTheirIndexSizeExactly) {
    constexpr int origin = 4;
    for (int k = 0; k < index.symbol_count; ++k) {
        const SymbolOutline symbol = read_symbol(t.files, index, k);
        const std::string& name = index.names[static_cast<std::size_t>(k)];
        ASSERT_FALSE(symbol.strings.empty()) << name;
        // Each symbol has one to max_symbol_records strings, and each string fills a whole record.
        EXPECT_LE(symbol.strings.size(), static_cast<std::size_t>(max_symbol_records));
        std::string outline;
        for (const std::string& s : symbol.strings) {
            EXPECT_EQ(s.size(), static_cast<std::size_t>(record_size));
            EXPECT_EQ(stored_form_fault(s), "") << name;
            outline += s;
        }
        // All the records are joined and traced as one outline from (4,4).
        const ShapeTrace trace = trace_shape(t.display, outline, origin, origin);
        EXPECT_EQ(trace.pixels.min_x, origin) << name;
        EXPECT_EQ(trace.pixels.min_y, origin) << name;
        // The drawn pixels must start at the origin and reach exactly the width and height
        // recorded in the index entry.
        EXPECT_EQ(trace.pixels.max_x - origin, symbol.width) << name;
        EXPECT_EQ(trace.pixels.max_y - origin, symbol.height) << name;
    }
}

// Each of groups 1..6 is given its own minimum symbol count.
INSTANTIATE_TEST_SUITE_P(AllGroups, DisketteGroup,
                         ::testing::Values(GroupCase{1, 60}, GroupCase{2, 20}, GroupCase{3, 15},
                                           GroupCase{4, 15}, GroupCase{5, 15}, GroupCase{6, 12}),
                         [](const auto& test) { return "Group" + std::to_string(test.param.group); });

}  // namespace
}  // namespace dova::testing
