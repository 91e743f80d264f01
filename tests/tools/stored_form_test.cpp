// The stored-form checker accepts what the producers write and names what is
// wrong with anything else.
#include "tools/stored_form.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace dova {
namespace {

// A shape string paired with whether the checker must accept it.
struct StoredFormCase {
    std::string shape;
    bool stored;
};

class StoredForm : public ::testing::TestWithParam<StoredFormCase> {};

// The checker signals acceptance with an empty string and any fault with a non-empty description.
// Only emptiness is checked here; the wording is checked in StoredFormReport.
TEST_P(StoredForm, AcceptsOnlyTheStoredForm) {
    const std::string fault = stored_form_fault(GetParam().shape);
    if (GetParam().stored) {
        EXPECT_EQ(fault, "") << GetParam().shape;
    } else {
        EXPECT_NE(fault, "") << GetParam().shape;
    }
}

// Accepted forms include the empty string, blanks between letter and number, bare direction
// letters, and relative M with a sign on both coordinates. A blank followed by 126 more gives 128
// characters, which passes, while 129 fails.
INSTANTIATE_TEST_SUITE_P(
    Shapes, StoredForm,
    ::testing::Values(
        // Forms the producers write.
        StoredFormCase{"", true}, StoredFormCase{"BD10R20F10U20M-30,10", true},
        StoredFormCase{"R 20D 10L 20U 10", true}, StoredFormCase{"M+5,3M-5,-3M+12,-40", true},
        StoredFormCase{"BR5BH0EFGH", true}, StoredFormCase{"R5" + std::string(126, ' '), true},
        StoredFormCase{"BM+9999,-9999", true},
        // Everything else.
        StoredFormCase{"r5", false}, StoredFormCase{"M5,3", false}, StoredFormCase{"M +5,3", false},
        StoredFormCase{"M+ 5,3", false}, StoredFormCase{"M+5", false}, StoredFormCase{"M+5,", false},
        StoredFormCase{"M+5;3", false}, StoredFormCase{"M+,3", false}, StoredFormCase{"M", false},
        StoredFormCase{"C1R5", false}, StoredFormCase{"S4", false},
        StoredFormCase{"X\3"
                       "00",
                       false},
        StoredFormCase{"A1", false}, StoredFormCase{"NR5", false}, StoredFormCase{"R5;U", false},
        StoredFormCase{"R=ABC", false}, StoredFormCase{"R\"", false}, StoredFormCase{"R-5", false},
        StoredFormCase{"R+5", false}, StoredFormCase{"R12345", false}, StoredFormCase{"R5 3", false},
        StoredFormCase{"5R", false}, StoredFormCase{std::string(129, 'R'), false}),
    [](const ::testing::TestParamInfo<StoredFormCase>& case_info) {
        // Names are built from the index and the shape, since shapes hold characters that are not
        // allowed in test names.
        return testing::shape_case_name(case_info.index, case_info.param.shape);
    });

// With no limit given, 200 characters are refused. With max_glyph_length they pass, while 256 are
// still refused.
TEST(StoredFormLimit, GlyphsMayBeLongerThanOutlines) {
    const std::string glyph(200, 'R');
    EXPECT_NE(stored_form_fault(glyph), "");
    EXPECT_EQ(stored_form_fault(glyph, max_glyph_length), "");
    EXPECT_NE(stored_form_fault(std::string(256, 'R'), max_glyph_length), "");
}

// Positions count from 1. In "R5C1" the C is the third character. In "BM5,3" position 3 is the
// '5', where a sign was expected.
TEST(StoredFormReport, NamesTheCommandAndPosition) {
    EXPECT_EQ(stored_form_fault("R5C1"), "character 'C' is not a stored command at position 3");
    EXPECT_EQ(stored_form_fault("BM5,3"),
              "M without a sign right after it (not a relative move) at position 3");
}

}  // namespace
}  // namespace dova
