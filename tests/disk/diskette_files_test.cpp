// The other files of the bundled diskette: help pages, title picture, sample
// graph files and their list, and the build that makes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "disk/bundled_diskette.h"
#include "graph/display_option.h"
#include "graph/graph_file.h"
#include "platform/picture_file.h"
#include "tests/disk/diskette_machine.h"
#include "tools/item_reader.h"

namespace dova::testing {
namespace {

TEST(DisketteFiles, HelpFileHoldsTwoPagesOfShortItems) {
    DisketteMachine t;
    t.files.open(2, "DOVA.HLP", FileMode::input);
    ItemReader reader(t.files, 2);
    for (int item = 1; item <= 42; ++item) {
        ASSERT_FALSE(reader.at_end()) << "only " << item - 1 << " items";
        const std::string text = reader.read_string();
        EXPECT_LE(text.size(), 79u) << "item " << item;
    }
    EXPECT_TRUE(reader.at_end());
    t.files.close(2);
    // Page 1 opens with the function keys, page 2 with the tools.
    const std::string help = bundled_file("DOVA.HLP");
    for (const char* key : {"F1 ", "F10", "Alt 0", "Esc", "LINES", "SYMBOLS", "W "}) {
        EXPECT_NE(help.find(key), std::string::npos) << key;
    }
}

TEST(DisketteFiles, TitlePictureLoadsAndShowsTheNameAndThePattern) {
    DisketteMachine t;
    const std::string bytes = bundled_file("DOVA.PIC");
    ASSERT_EQ(bytes.size(), 7u + 16384 + 1);
    EXPECT_EQ(bytes.substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7));
    EXPECT_EQ(bytes.back(), '\x1A');
    GraphicsMemory memory{};
    load_picture(t.files, "DOVA.PIC", memory);
    std::array<int, 4> used{};
    for (int y = 0; y < screen_height_px; ++y) {
        for (int x = 0; x < screen_width_px; ++x)
            ++used[static_cast<std::size_t>(get_pixel(memory, x, y))];
    }
    EXPECT_GT(used[1], 500) << "pattern";
    EXPECT_GT(used[2], 500) << "frame";
    EXPECT_GT(used[3], 500) << "name and prompt";
    // The system's own picture writer gives the same file for that memory.
    save_picture(t.files, "COPY.PIC", memory);
    EXPECT_EQ(t.root.read_file('A', "COPY.PIC"), bytes);
}

std::vector<std::string> list_items(DosFiles& files, const std::string& name) {
    files.open(1, name, FileMode::input);
    ItemReader reader(files, 1);
    std::vector<std::string> items;
    while (!reader.at_end())
        items.push_back(reader.read_string());
    files.close(1);
    return items;
}

int drawn_pixels(const Display& display) {
    int count = 0;
    for (int y = 0; y < screen_height_px; ++y) {
        for (int x = 0; x < screen_width_px; ++x)
            count += display.pixel(x, y) != 0 ? 1 : 0;
    }
    return count;
}

TEST(DisketteFiles, DemoListNamesEverySampleAndEachDrawsWithoutAnIncorrectRecord) {
    DisketteMachine t;
    const auto names = list_items(t.files, "DEMO.GFL");
    std::set<std::string> expected{"FARM", "FLOWCHRT", "NOTES"};
    for (int k = 1; k <= 5; ++k)
        expected.insert("FONT" + std::to_string(k));
    for (int k = 1; k <= 6; ++k)
        expected.insert("GROUP" + std::to_string(k));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    for (const std::string& name : names) {
        t.display.clear_screen();
        EXPECT_EQ(draw_graph_file(t.machine, name), DisplayedFile::drawn) << name;
        EXPECT_EQ(t.state.esc_flag, 0) << name;
        EXPECT_GT(drawn_pixels(t.display), 1000) << name << " shows too little";
    }
}

// Read with the EDIT tool current (no completion) and written again by the
// system's own object writer, every sample file comes out byte for byte, as
// if its objects had been made one after another in one editing run.
TEST(DisketteFiles, SamplesAreExactlyWhatTheObjectWriterWrites) {
    DisketteMachine t;
    t.state.current_tool = tool::edit;
    // The samples were made on a screen in the start-up colours, which EDIT reads objects with.
    t.state.applied_background_colour = 9;
    t.state.applied_palette = 0;
    for (const BundledFile& file : bundled_diskette()) {
        const std::string name(file.name);
        if (!name.ends_with(".GRF")) continue;
        t.files.open(input_file_number, name, FileMode::input);
        t.state.loaded_font.number = 0;  // each file is a run of its own
        std::string rewritten;
        while (!t.files.at_end(input_file_number)) {
            read_object(t.machine);
            ASSERT_EQ(t.state.esc_flag, 0) << name;
            // Writing a text object follows loading its font, and the writer records the loaded font.
            if (t.state.current_object.kind == "W")
                t.state.loaded_font.number = t.state.current_object.font_number;
            rewritten += object_record(t.state);
        }
        t.files.close(input_file_number);
        EXPECT_EQ(rewritten + end_of_file_byte, file.bytes) << name;
    }
}

// Each font specimen shows every glyph that draws something.
TEST(DisketteFiles, FontSpecimensShowEveryGlyph) {
    DisketteMachine t;
    for (int number = 1; number <= font_count; ++number) {
        const std::string name = "FONT" + std::to_string(number) + ".GRF";
        std::set<int> shown;
        t.files.open(input_file_number, name, FileMode::input);
        while (!t.files.at_end(input_file_number)) {
            read_object(t.machine);
            ASSERT_EQ(t.state.esc_flag, 0) << name;
            EXPECT_EQ(t.state.current_object.font_number, number) << name;
            for (unsigned char c : t.state.current_object.strings[0])
                shown.insert(glyph_code_of(c));
        }
        t.files.close(input_file_number);
        load_font(t.state.loaded_font, t.files, number);
        for (int code = 0; code < glyph_count; ++code) {
            const std::string& glyph = t.state.loaded_font.glyphs[static_cast<std::size_t>(code)];
            if (!trace_shape(t.display, glyph, 100, 100).drew) continue;
            EXPECT_TRUE(shown.contains(code)) << name << " lacks character " << code + 32;
        }
    }
}

std::filesystem::path builder_program() {
    return std::filesystem::path(DOVA_BINARY_DIR) / "disk/builder/dova_diskette_builder";
}
std::filesystem::path diskette_sources() {
    return std::filesystem::path(DOVA_TEST_DATA) / "../../../disk/sources";
}

std::string read_whole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DisketteBuild, BuildingTwiceGivesTheBundledBytes) {
    TempRoot out;
    for (const char* run : {"first", "second"}) {
        const std::string command = builder_program().string() + " --sources " + diskette_sources().string() +
                                    " --output " + (out.path() / run).string();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    for (const BundledFile& file : bundled_diskette()) {
        const std::string name(file.name);
        EXPECT_EQ(read_whole(out.path() / "first" / name), file.bytes) << name;
        EXPECT_EQ(read_whole(out.path() / "second" / name), file.bytes) << name;
    }
}

}  // namespace
}  // namespace dova::testing
