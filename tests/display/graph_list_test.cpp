// The items of graph list files.
#include "graph/graph_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dova {
namespace {

// The name becomes the test name; bytes is the raw file content and items the exact names
// expected.
struct ListCase {
    const char* name;
    std::string bytes;               // the list file
    std::vector<std::string> items;  // the names it gives, in order
};

class GraphListItemsTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(GraphListItemsTest, GivesTheNamesInOrder) {
    // The whole vector is compared, so order, count and empty names all matter.
    EXPECT_EQ(graph_list_items(GetParam().bytes), GetParam().items);
}

// Items end at CR LF, a lone LF or a comma. Leading blanks are skipped and trailing ones dropped.
// Quotes keep commas inside an item, and text after a closing quote is lost. Byte 0x1A ends the
// list. A final comma or trailing blanks add no item, but an empty line or an empty item between
// commas gives "".
INSTANTIATE_TEST_SUITE_P(
    Lists, GraphListItemsTest,
    ::testing::Values(ListCase{"one_a_line", "A\r\nB\r\nC\r\n\x1a", {"A", "B", "C"}},
                      ListCase{"commas_on_one_line", "A,B,C\r\n\x1a", {"A", "B", "C"}},
                      ListCase{"no_final_line_end", "A\r\nB", {"A", "B"}},
                      ListCase{"empty_line_is_an_empty_name", "A\r\n\r\nB\r\n", {"A", "", "B"}},
                      ListCase{"empty_item_between_commas", "A,,B", {"A", "", "B"}},
                      ListCase{"blanks_before_items_skipped", "  A,   B\r\n   C", {"A", "B", "C"}},
                      ListCase{"blanks_after_an_item_dropped", "A  ,B \r\n", {"A", "B"}},
                      ListCase{"quoted_item_holds_commas", "\"X,Y\",B\r\n", {"X,Y", "B"}},
                      ListCase{"text_after_closing_quote_dropped", "\"Q\"junk,R", {"Q", "R"}},
                      ListCase{"a_name_twice", "A\r\nA\r\n", {"A", "A"}},
                      ListCase{"end_of_file_byte_ends_the_list",
                               "A\r\nB\r\n\x1a"
                               "C\r\n",
                               {"A", "B"}},
                      ListCase{"lone_line_feeds", "A\nB\n\nC\n", {"A", "B", "", "C"}},
                      ListCase{"trailing_blanks_make_no_item", "A\r\n   ", {"A"}},
                      ListCase{"comma_before_the_end", "A,", {"A"}}, ListCase{"empty_file", "", {}},
                      ListCase{"only_the_end_of_file_byte", "\x1a", {}},
                      ListCase{"unclosed_quote_ends_with_the_file", "\"AB", {"AB"}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// A 100000-character item must come back with between 9 and 999 characters: longer than 8, so it
// is not a valid name, yet cut short. The next item, B, must still follow it.
TEST(GraphListItemsTest, OverlongItemIsKeptLongEnoughToBeRefused) {
    const std::string long_name(100000, 'X');
    const auto items = graph_list_items(long_name + "\r\nB");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_GT(items[0].size(), 8u);
    EXPECT_LT(items[0].size(), 1000u);
    EXPECT_EQ(items[1], "B");
}

}  // namespace
}  // namespace dova
