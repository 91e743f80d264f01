// F3: the picture saved as a screen picture file under the name typed.
#include "graph/picture_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/failure.h"
#include "platform/picture_file.h"
#include "shell/error_trap.h"
#include "shell/screen_switch.h"
#include "tests/support/test_machine.h"
#include "tests/support/text_grid.h"

namespace dova {
namespace {

using testing::row_trimmed;
using testing::TestMachine;

// An editing run on one display, at the function-key menu, whose screen
// snapshot holds a picture with a pixel of colour 3 at (0, 1) and a line.
struct PictureMachine : TestMachine {
    GraphicsMemory picture{};

    PictureMachine() {
        state.data_drive = "B:";
        state.main_option = 1;
        state.object_count = 1;
        state.screen_state = 1;
        display.select_graphics_screen();
        display.plot(0, 1, 3);
        for (int x = 10; x < 200; ++x)
            display.plot(x, 100, 2);
        state.screen_snapshot = display.save_rectangle(0, 0, 319, 199);
        picture = adapter.colour.memory;
        display.clear_screen();
        display.select_text_screen(80);
    }
    void keys(std::string_view typed) { input.type(typed); }
    // Runs F3; false when the keys ran out first.
    bool run() {
        try {
            save_screen_picture(machine);
            return true;
        } catch (const ProgramEnd&) {
            return false;
        }
    }
    std::string file(const std::string& name) const { return root.read_file('B', name); }
    bool has(const std::string& name) const { return std::filesystem::exists(root.path() / "B" / name); }
    const TextGrid& text() const { return adapter.colour.text; }
};

TEST(PictureSave, WritesTheSnapshotAsAPictureFile) {
    PictureMachine m;
    m.keys("PLAN\r");
    ASSERT_TRUE(m.run());
    const std::string bytes = m.file("PLAN.BAS");
    ASSERT_EQ(bytes.size(), 7u + 16384u + 1u);
    EXPECT_EQ(bytes.substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7));
    EXPECT_EQ(bytes.back(), '\x1A');
    EXPECT_EQ(static_cast<unsigned char>(bytes[7 + 8192]), 192) << "colour 3 at (0, 1)";
    EXPECT_EQ(bytes.substr(7, 16384), std::string(m.picture.begin(), m.picture.end()));
    EXPECT_FALSE(m.display.graphics_shown()) << "back on the text screen";
    EXPECT_EQ(m.state.object_count, 1);

    GraphicsMemory loaded{};
    load_picture(m.files, "B:PLAN", loaded);
    EXPECT_EQ(loaded, m.picture);
}

// With two displays the colour display holds the picture: it is saved as it
// is, the snapshot is not put back and the monochrome display stays active.
TEST(PictureSave, WithTwoDisplaysSavesTheColourDisplay) {
    TestMachine t;
    t.adapter.two_displays = true;
    t.display.set_equipment_byte(equipment_monochrome);
    t.state.screen_state = 0;
    t.state.data_drive = "B:";
    t.state.main_option = 1;
    t.state.object_count = 1;
    switch_screens(t.machine);                                           // colour display active
    t.state.screen_snapshot = t.display.save_rectangle(0, 0, 319, 199);  // blank: must not come back
    t.display.plot(7, 7, 3);
    const GraphicsMemory picture = t.adapter.colour.memory;
    switch_screens(t.machine);
    t.input.type("PLAN\r");
    save_screen_picture(t.machine);
    EXPECT_EQ(t.root.read_file('B', "PLAN.BAS").substr(7, 16384),
              std::string(picture.begin(), picture.end()));
    EXPECT_TRUE(t.adapter.monochrome_active());
}

TEST(PictureSave, NamesWithAndWithoutAPeriod) {
    struct Case {
        const char* typed;
        const char* file;
    } cases[] = {
        {"PLAN\r", "PLAN.BAS"},
        {"plan\r", "PLAN.BAS"},
        {"PIC1.PIC\r", "PIC1.PIC"},
        {"HOUSE.\r", "HOUSE"},
        {"ABCDEFGH.XYZ\r", "ABCDEFGH.XYZ"},
    };
    for (const Case& c : cases) {
        PictureMachine m;
        m.keys(c.typed);
        ASSERT_TRUE(m.run()) << c.typed;
        EXPECT_EQ(m.file(c.file).size(), 16392u) << c.typed;
    }
}

TEST(PictureSave, ReplacesAnExistingFile) {
    PictureMachine m;
    m.root.put_file('B', "PLAN.BAS", "old");
    m.keys("PLAN\r");
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.file("PLAN.BAS").size(), 16392u);
}

TEST(PictureSave, ReturnsAtOnceWithNoObjects) {
    PictureMachine m;
    m.state.object_count = 0;
    m.keys("PLAN\r");
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.input.keys.size(), 5u) << "no key was read";
    EXPECT_FALSE(m.has("PLAN.BAS"));
}

TEST(PictureSave, AnEmptyEntryAsksAgainOnTheNextRow) {
    PictureMachine m;
    m.keys("\r");
    EXPECT_FALSE(m.run());
    EXPECT_EQ(row_trimmed(m.text(), 3), "Enter file name:");
    EXPECT_EQ(row_trimmed(m.text(), 4), "Enter file name:");
}

TEST(PictureSave, EscWritesNothing) {
    PictureMachine m;
    m.keys("PL\x1B");
    ASSERT_TRUE(m.run());
    EXPECT_TRUE(std::filesystem::is_empty(m.root.path() / "B"));
    EXPECT_EQ(m.state.esc_flag, 1);
}

// A name the file system refuses: one beep, "Bad file name" on a fresh title
// screen, and the name is asked again.
TEST(PictureSave, ABadNameIsAskedAgain) {
    for (const char* bad : {"A.B.C\r", "TOOLONGNAME\r", "X/Y\r"}) {
        PictureMachine m;
        m.keys(bad);
        EXPECT_FALSE(m.run()) << bad;
        EXPECT_EQ(m.events.beeps, 1) << bad;
        EXPECT_EQ(row_trimmed(m.text(), 2), "Bad file nameEnter file name:") << bad;
        EXPECT_FALSE(m.display.graphics_shown()) << bad;

        m.keys("OK\r");
        ASSERT_TRUE(m.run()) << bad;
        EXPECT_TRUE(m.has("OK.BAS")) << bad;
    }
}

TEST(PictureSave, ADriveThatIsNotReadyEndsTheProgram) {
    PictureMachine m;
    std::filesystem::remove_all(m.root.path() / "B");
    m.keys("PLAN\r");
    try {
        m.run();
        FAIL() << "the program went on";
    } catch (const FatalError& fatal) {
        EXPECT_EQ(fatal.failure.code(), code::disk_not_ready);
    }
}

}  // namespace
}  // namespace dova
