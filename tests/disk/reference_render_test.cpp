// The font specimens, symbol galleries, sample drawings and the title
// picture as the system draws them, compared byte for byte with reviewed
// graphics memory dumps in data/. Set DOVA_UPDATE_REFERENCES=1 to write new
// dumps (and a PNG of each to look at) instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "graph/display_option.h"
#include "platform/picture_file.h"
#include "platform/png_writer.h"
#include "platform/render.h"
#include "tests/disk/diskette_machine.h"

namespace dova::testing {
namespace {

// For example, "FARM" with ".bin" gives FARM.bin in the directory named by DOVA_TEST_DATA.
std::filesystem::path reference_path(const std::string& name, const char* extension) {
    return std::filesystem::path(DOVA_TEST_DATA) / (name + extension);
}

// Only the exact value "1" switches to writing; "0", "true" or an unset variable all compare.
bool updating() {
    const char* flag = std::getenv("DOVA_UPDATE_REFERENCES");
    return flag != nullptr && std::string(flag) == "1";
}

// Shows the memory as graphics with background 0 and palette 1, whatever colours the drawing
// chose. The PNG is only for people to look at; the check uses the raw bytes.
void write_picture_png(const GraphicsMemory& memory, const std::filesystem::path& path) {
    ColourAdapter colour;
    colour.mode = VideoMode::graphics;
    colour.memory = memory;
    colour.background_colour = 0;
    colour.palette = 1;
    const RgbImage image = render_colour_display(colour);
    write_png(path, image.width_px, image.height_px, image.rgb);
}

// In update mode this writes the .bin dump and its PNG and compares nothing. Otherwise a missing
// dump ends the test. A mismatch writes what was drawn to the temp directory, such as
// dova_FARM_actual.png, and marks the test failed.
void compare_with_reference(const std::string& name, const GraphicsMemory& memory) {
    const auto dump = reference_path(name, ".bin");
    if (updating()) {
        std::ofstream(dump, std::ios::binary)
            .write(reinterpret_cast<const char*>(memory.data()), memory.size());
        write_picture_png(memory, reference_path(name, ".png"));
        return;
    }
    std::ifstream in(dump, std::ios::binary);
    ASSERT_TRUE(in) << "no reference " << dump << "; make it with DOVA_UPDATE_REFERENCES=1 and review it";
    std::ostringstream expected;
    expected << in.rdbuf();
    // The whole memory becomes a string, so a dump of a different length also counts as differing.
    const std::string actual(memory.begin(), memory.end());
    if (actual != expected.str()) {
        const auto seen = std::filesystem::temp_directory_path() / ("dova_" + name + "_actual.png");
        write_picture_png(memory, seen);
        ADD_FAILURE() << name << " differs from its reference; what was drawn is in " << seen;
    }
}

class SampleDrawing : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleDrawing, DrawsAsReviewed) {
    DisketteMachine t;
    // Clearing first leaves only the graph file's drawing in the compared memory.
    t.display.clear_screen();
    ASSERT_EQ(draw_graph_file(t.machine, GetParam()), DisplayedFile::drawn);
    compare_with_reference(GetParam(), t.adapter.colour.memory);
}

INSTANTIATE_TEST_SUITE_P(Diskette, SampleDrawing,
                         ::testing::Values("FONT1", "FONT2", "FONT3", "FONT4", "FONT5", "GROUP1", "GROUP2",
                                           "GROUP3", "GROUP4", "GROUP5", "GROUP6", "FARM", "FLOWCHRT",
                                           "NOTES"),
                         [](const auto& test) { return std::string(test.param); });

TEST(TitlePicture, LooksAsReviewed) {
    DisketteMachine t;
    // Zeroed memory, so anything load_picture does not write compares as zero.
    GraphicsMemory memory{};
    load_picture(t.files, "DOVA.PIC", memory);
    compare_with_reference("DOVA_PIC", memory);
}

}  // namespace
}  // namespace dova::testing
