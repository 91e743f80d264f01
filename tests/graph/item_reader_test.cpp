// The item syntax shared by graph files, font files, graph list files and the
// help file.
#include "tools/item_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::TestMachine;

constexpr int file_number = 2;

// Reads items by a plan: 's' a string item, 'n' the text of a number item,
// 'i' a number item as an integer ("none" when it is none).
std::vector<std::string> read_items(ItemReader& reader, std::string_view plan) {
    std::vector<std::string> items;
    for (char kind : plan) {
        if (kind == 'i') {
            const std::optional<int> value = reader.read_integer();
            items.push_back(value ? std::to_string(*value) : "none");
        } else {
            items.push_back(kind == 's' ? reader.read_string() : reader.read_number_text());
        }
    }
    return items;
}

struct ItemCase {
    const char* name;
    std::string bytes;               // file content
    const char* plan;                // how each item is read
    std::vector<std::string> items;  // what comes back
    bool at_end_afterwards;          // whether the file has ended after them
};

class ItemReaderTest : public ::testing::Test {
protected:
    ItemReader open(const std::string& bytes) {
        m.root.put_file('A', "T.TXT", bytes);
        m.files.open(file_number, "T.TXT", FileMode::input);
        return ItemReader(m.files, file_number);
    }
    TestMachine m;
};

TEST_F(ItemReaderTest, ReadsItemsAsTheFileSyntaxSays) {
    const std::vector<ItemCase> cases = {
        {"quoted string keeps its commas", "\"BD10M+5,3\",X\r\n\x1A", "ss", {"BD10M+5,3", "X"}, true},
        {"unquoted string ends at comma, trailing blanks dropped",
         "  ab c  ,d\r\n",
         "ss",
         {"ab c", "d"},
         true},
        {"number ends at a blank", "12 34,5\r\n", "nnn", {"12", "34", "5"}, true},
        {"blanks after a number belong to its comma", "7   ,8\r\n", "nn", {"7", "8"}, true},
        {"items spread over lines", "1\r\n2\r\n\"x\"\r\n\x1A", "nns", {"1", "2", "x"}, true},
        {"text after a closing quote is dropped", "\"ab\"cd,e\r\n", "ss", {"ab", "e"}, true},
        {"a quoted string runs over a line end", "\"a\r\nb\",c\r\n", "ss", {"a\r\nb", "c"}, true},
        {"empty items", ",,\"\",x\r\n", "ssss", {"", "", "", "x"}, true},
        {"a lone carriage return ends an item", "a\rb\r\n", "ss", {"a", "b"}, true},
        {"last item without a line end", "\"x\",-5", "sn", {"x", "-5"}, true},
        {"end-of-file byte ends the file before more bytes",
         "1\r\n\x1A"
         "2\r\n",
         "n",
         {"1"},
         true},
        {"more items after those read", "1,2\r\n3\r\n", "nn", {"1", "2"}, false},
        {"integers",
         "12 -5 ,+7\r\n32768,1x\r\n 0\r\n\x1A",
         "iiiiii",
         {"12", "-5", "7", "none", "none", "0"},
         true},
    };
    // Each case also after line feeds (skipped before the first item) that
    // put the end of the first read-ahead at each of its bytes in turn: items
    // are read from what was read ahead when they lie within it, byte by byte
    // across its end.
    constexpr std::size_t read_ahead = 4096;
    for (const ItemCase& c : cases) {
        for (std::size_t cut = 0; cut <= c.bytes.size() + 1; ++cut) {
            const std::string lead = cut == 0 ? std::string() : std::string(read_ahead - cut + 1, '\n');
            SCOPED_TRACE(std::string(c.name) +
                         (cut == 0 ? "" : ", read-ahead ending at byte " + std::to_string(cut)));
            ItemReader reader = open(lead + c.bytes);
            EXPECT_EQ(read_items(reader, c.plan), c.items);
            EXPECT_EQ(reader.at_end(), c.at_end_afterwards);
            m.files.close(file_number);
        }
    }
}

TEST_F(ItemReaderTest, AskingForAnItemAfterTheEndIsInputPastEnd) {
    for (const std::string& bytes :
         {std::string(), std::string("\x1A"), std::string("5\r\n\x1A"), std::string("5\r\n")}) {
        SCOPED_TRACE(bytes);
        ItemReader reader = open(bytes);
        if (bytes.starts_with("5")) reader.read_number_text();
        try {
            reader.read_string();
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.code(), code::input_past_end);
        }
        m.files.close(file_number);
    }
}

TEST_F(ItemReaderTest, LongItemsAreCutJustPastTheLimitAndTheNextItemFollows) {
    const std::string long_text(1000, 'A');
    ItemReader reader = open("\"" + long_text + "\"," + long_text + ",7\r\n");
    EXPECT_EQ(reader.read_string(), std::string(max_item_length + 1, 'A'));
    EXPECT_EQ(reader.read_string(), std::string(max_item_length + 1, 'A'));
    EXPECT_EQ(reader.read_integer(), 7);
}

TEST_F(ItemReaderTest, AnUnclosedQuoteIsReported) {
    ItemReader reader = open("\"ab\",\"cd");
    EXPECT_EQ(reader.read_string(), "ab");
    EXPECT_FALSE(reader.last_quote_open());
    EXPECT_EQ(reader.read_string(), "cd");
    EXPECT_TRUE(reader.last_quote_open());
}

TEST_F(ItemReaderTest, IntegersMustBeWhole16BitNumbers) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"0", 0},      {"-32768", -32768}, {"32767", 32767},    {"+5", 5},
        {"32768", {}}, {"-32769", {}},     {"99999999999", {}}, {"12a", {}},
        {"1.0", {}},   {"", {}},           {"-", {}},           {"abc", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        ItemReader reader = open(text + ",9\r\n");
        EXPECT_EQ(reader.read_integer(), expected);
        EXPECT_EQ(reader.read_integer(), 9);  // the bad item was consumed whole
        m.files.close(file_number);
    }
}

TEST(LeadingNumber, TakesTheLeadingNumberOrZero) {
    const std::vector<std::pair<std::string, double>> cases = {
        {"  -1.5e2x", -150.0}, {"42abc", 42.0}, {".5", 0.5},   {"+7", 7.0},
        {"1D2", 100.0},        {"abc", 0.0},    {"", 0.0},     {".", 0.0},
        {"inf", 0.0},          {"1e999", 0.0},  {"0x10", 0.0}, {"3e", 3.0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(leading_number(text), expected) << text;
}

}  // namespace
}  // namespace dova
