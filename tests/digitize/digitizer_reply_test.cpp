// Digitizer replies to screen points: rounding halves away from zero, division
// truncating toward zero, upper limits only, and the turn of y.
#include "digitize/digitizer_reply.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"
#include "tests/support/failure_code.h"

namespace dova {
namespace {

// One HPGL case: the x and y reply items as text and the screen point they must give. The name is
// printed with any failing comparison.
struct HpglCase {
    const char* name;
    const char* x;  // the reply items
    const char* y;
    Point expected;
};

// The cases fit 32 units a column and 38 a row, with row 199 at y 0. "31.5" rounds to 32, which is
// column 1, and "37.5" rounds to 38, which is row 198. "-63" divides to -1.97 and truncates to -1.
// "38,5" reads only 38. Only the upper limits 319 and 0 are applied, so -20000 and -3800 stay as
// -625 and 299.
TEST(DigitizerReply, HpglItemsToScreenPoints) {
    const HpglCase cases[] = {
        {"origin is the bottom row", "0", "0", {0, 199}},
        {"inside the first pixel", "31", "37", {0, 199}},
        {"half a unit rounds up", "31.5", "37.5", {1, 198}},
        {"just under half rounds down", "31.49", "37.49", {0, 199}},
        {"negative half rounds away from zero", "-31.5", "-37.5", {-1, 200}},
        {"negative division truncates toward zero", "-63", "-75", {-1, 200}},
        {"small negatives stay on the edge", "-31.4", "-37.4", {0, 199}},
        {"last column and top row", "10239", "7599", {319, 0}},
        {"x of 32 x 320 units is limited", "10240", "0", {319, 199}},
        {"x beyond is limited", "20000", "0", {319, 199}},
        {"y beyond the top is limited", "0", "30000", {0, 0}},
        {"far below the paper is kept", "-20000", "-3800", {-625, 299}},
        {"no numbers", "X", "", {0, 199}},
        {"leading number of the text", "320abc", "38,5", {10, 198}},
        {"exponent", "3.2E2", "3.8e2", {10, 189}},
    };
    for (const HpglCase& c : cases) {
        EXPECT_EQ(hpgl_reply_point(c.x, c.y), c.expected) << c.name;
    }
}

struct Type2Case {
    const char* name;
    const char* reply;  // the reply item
    Point expected;
};

// The cases fit x read from all but the last five characters and y from those five. With (x-300)/7
// and 199-(y-200)/8, "  1003 1396" gives 100 and 199-149=50. Empty text reads 0 twice: -300/7
// truncates to -42 and -200/8 gives row 224.
TEST(DigitizerReply, Type2ReplyToScreenPoints) {
    const Type2Case cases[] = {
        {"the built-in plotter's form", "  1003 1396", {100, 50}},
        {"leading blanks already skipped by the reader", "1003 1396", {100, 50}},
        {"origin of the paper is the bottom row", "   300  200", {0, 199}},
        {"half a unit rounds away from zero", " 306.5207.5", {1, 198}},
        {"negative division truncates toward zero", "   294  194", {0, 199}},
        {"a whole pixel below and left", "   293  192", {-1, 200}},
        {"x of 320 pixels is limited", "  2540  204", {319, 199}},
        {"y beyond the top is limited", "   300 1800", {0, 0}},
        {"no numbers", "", {-42, 224}},
        {"letters only", "ABCDEFGHIJK", {-42, 224}},
        {"shorter than five characters: both from the whole text", "1004", {100, 99}},
        {"twelve characters: the middle one unused", "  1003X 1396", {100, 50}},
    };
    for (const Type2Case& c : cases) {
        EXPECT_EQ(type2_reply_point(c.reply), c.expected) << c.name;
    }
}

// A value that does not round into 16 bits is the overflow error.
TEST(DigitizerReply, ValuesBeyondSixteenBitsOverflow) {
    // 32768 lies above the 16-bit range and -32769 below it, so both fail before any limit is
    // applied.
    EXPECT_EQ(testing::failure_code([] { hpgl_reply_point("32768", "0"); }), code::overflow);
    EXPECT_EQ(testing::failure_code([] { hpgl_reply_point("0", "-32769"); }), code::overflow);
    EXPECT_EQ(testing::failure_code([] { type2_reply_point(" 99999  200"); }), code::overflow);
    // 32767.4 rounds to 32767, which fits, and the column is then limited to 319.
    EXPECT_EQ(hpgl_reply_point("32767.4", "0"), (Point{319, 199}));
}

}  // namespace
}  // namespace dova
