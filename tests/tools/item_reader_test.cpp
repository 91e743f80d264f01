// Unquoted items of the help file, font files and graph files drop the line
// feeds inside them, so a file with stray line feeds shows no broken rows.
#include "tools/item_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_machine.h"

namespace dova {
namespace {

struct LineFeedCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> items;
};

class UnquotedItemLineFeeds : public ::testing::TestWithParam<LineFeedCase> {};

TEST_P(UnquotedItemLineFeeds, AreDropped) {
    const LineFeedCase& c = GetParam();
    testing::TestMachine m;
    m.root.put_file('A', "T.TXT", c.bytes);
    m.files.open(2, "T.TXT", FileMode::input);
    ItemReader reader(m.files, 2);
    std::vector<std::string> items;
    for (std::size_t i = 0; i < c.items.size(); ++i)
        items.push_back(reader.read_string());
    EXPECT_EQ(items, c.items);
    EXPECT_TRUE(reader.at_end());
}

INSTANTIATE_TEST_SUITE_P(
    Items, UnquotedItemLineFeeds,
    ::testing::Values(LineFeedCase{"InsideAnItem", "Press\nF1,next\r\n", {"PressF1", "next"}},
                      LineFeedCase{"LoneLineFeedsDoNotEndAnItem", "one\ntwo\nthree\r\n", {"onetwothree"}},
                      LineFeedCase{"BeforeTheCarriageReturn", "last\n\r\n\x1A", {"last"}},
                      // Quoted items keep everything up to the closing quote.
                      LineFeedCase{"QuotedKeepsThem", "\"a\nb\",c\r\n", {"a\nb", "c"}}),
    [](const auto& case_info) { return case_info.param.name; });

}  // namespace
}  // namespace dova
