// The status line shortened to the strip and the title: the start of the
// message and the end of a path both stay.
#include "platform/sdl/status_text.h"

#include <gtest/gtest.h>

namespace dova {
namespace {

std::string as_text(const std::basic_string<std::uint8_t>& glyphs) {
    return {glyphs.begin(), glyphs.end()};
}

TEST(StatusText, LongLinesLoseTheirMiddle) {
    const std::string line = "Printed 32,571 bytes to /home/someone/.local/share/dova/LPT1.PRN";
    EXPECT_EQ(as_text(status_glyphs(line, 80)), line);
    EXPECT_EQ(as_text(status_glyphs(line, 33)), "Printed 32.../share/dova/LPT1.PRN");
    EXPECT_EQ(status_glyphs(line, 33).size(), 33u);
    EXPECT_EQ(as_text(status_glyphs(line, 3)), "PRN");
    EXPECT_EQ(status_glyphs(line, 0).size(), 0u);
}

TEST(StatusText, CharactersBecomeTheFontsOwnAndUnknownOnesAQuestionMark) {
    EXPECT_EQ(status_glyphs("Ä½ ☺ \xE4\xB8\xAD", 20),
              (std::basic_string<std::uint8_t>{0x8E, 0xAB, ' ', 1, ' ', '?'}));
}

TEST(StatusText, TheTitleIsAShortForm) {
    EXPECT_EQ(status_title(""), "DOVA");
    EXPECT_EQ(status_title("Plotting FARM: 12 of 40 objects"), "DOVA - Plotting FARM: 12 of 40 objects");
    const std::string title = status_title("Plot 3 drawn: " + std::string(200, 'x') + "/PLOT0003.SVG");
    EXPECT_EQ(title.size(), 7u + 72u);
    EXPECT_EQ(title.rfind("DOVA - Plot 3 drawn:", 0), 0u);
    EXPECT_EQ(title.substr(title.size() - 13), "/PLOT0003.SVG");
}

}  // namespace
}  // namespace dova
