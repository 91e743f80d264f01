// Esc at the function-key menu of a run with objects: erase the working file,
// keep it under a name, or go back to the menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "graph/graph_file.h"
#include "tests/editor/editor_rig.h"

namespace dova::testing {
namespace {

// The top row of the function-key menu on text row 3; seeing it there means the menu is on screen
// again.
const std::string menu_top = "┌───────┬───────┐";
constexpr const char* old_picture = "an older graph file";

// One way of answering the end-of-run prompt, with the drive contents and beep count it must leave
// behind.
struct EndOfRun {
    const char* name;
    const char* keys;     // typed at the function-key menu
    bool picture_exists;  // B:PICTURE1.GRF is there before
    bool run_over;        // back at the main menu; else the keys ran out at the function-key menu
    const char* drive_b;  // files on drive B afterwards
    const char* kept_as;  // the graph file that holds the two objects, if any
    int beeps;
};

class EndOfRunCases : public ::testing::TestWithParam<EndOfRun> {};

// The contents of a kept file: the two records written by the test, closed with the end-of-file
// byte.
const std::string two_objects = ellipse_records(2) + "\x1A";

TEST_P(EndOfRunCases, LeavesTheDriveAsTheUserChose) {
    const EndOfRun& c = GetParam();
    EditorRig rig;
    // This marks the editor as already started, so the menu runs as part of an ongoing run and no
    // recovery question is asked.
    rig.state.editor_started_flag = 1;
    if (c.picture_exists) rig.put("PICTURE1.GRF", old_picture);
    rig.write_as_tool(0);
    rig.write_as_tool(1);
    rig.keys(c.keys);
    // Every later check depends on where the run stopped, so a mismatch ends the test here.
    ASSERT_EQ(rig.run_menu(), c.run_over);

    if (c.run_over) {
        EXPECT_FALSE(rig.t.files.is_open(working_file_number));
    } else {
        // The run goes on: the menu again, the count kept, the working file
        // taking the next object after the two.
        EXPECT_EQ(rig.row_utf8(3), menu_top);
        EXPECT_EQ(rig.state.object_count, 2);
        // A third object written after the menu must be appended to the same working file. Closing
        // all files then adds the end-of-file byte.
        rig.write_as_tool(2);
        rig.t.files.close_all();
        EXPECT_EQ(rig.file("DOVAT.GRF"), ellipse_records(3) + "\x1A");
    }
    EXPECT_EQ(rig.drive_b(), c.drive_b);
    // An empty `kept_as` means no file on drive B holds the two objects.
    if (*c.kept_as != '\0') {
        EXPECT_EQ(rig.file(c.kept_as), two_objects);
    }
    // The older picture must survive every answer that does not replace it.
    if (c.picture_exists && std::string(c.kept_as) != "PICTURE1.GRF") {
        EXPECT_EQ(rig.file("PICTURE1.GRF"), old_picture);
    }
    EXPECT_EQ(rig.t.events.beeps, c.beeps);
}

// Typed names are upper-cased and given .GRF, so "pic" keeps the objects as PIC.GRF. A bad name or
// an existing name costs one beep. An Esc at the prompt, even after a bad name or after declining
// a replace, reopens the working file and goes back to the menu.
INSTANTIATE_TEST_SUITE_P(
    Editor, EndOfRunCases,
    ::testing::Values(
        EndOfRun{"EnterErases", "{Esc}{Enter}", false, true, "", "", 0},
        EndOfRun{"NameKeepsTheObjects", "{Esc}pic{Enter}", false, true, "PIC.GRF", "PIC.GRF", 0},
        EndOfRun{"ExistingNameReplacedWithY", "{Esc}PICTURE1{Enter}y{Enter}", true, true, "PICTURE1.GRF",
                 "PICTURE1.GRF", 1},
        EndOfRun{"ExistingNameKeptWithNThenAnotherName", "{Esc}PICTURE1{Enter}N{Enter}NEW{Enter}", true, true,
                 "NEW.GRF PICTURE1.GRF", "NEW.GRF", 1},
        EndOfRun{"BadNameAskedAgain", "{Esc}A*B{Enter}NEW{Enter}", false, true, "NEW.GRF", "NEW.GRF", 1},
        EndOfRun{"EscGoesBackToTheMenu", "{Esc}{Esc}", false, false, "DOVAT.GRF", "", 0},
        EndOfRun{"EscAfterTypingGoesBack", "{Esc}PI{Esc}", false, false, "DOVAT.GRF", "", 0},
        EndOfRun{"EscAfterABadNameReopensTheWorkingFile", "{Esc}A*B{Enter}{Esc}", false, false, "DOVAT.GRF",
                 "", 1},
        EndOfRun{"EscAfterDecliningTheReplaceReopensTheWorkingFile", "{Esc}PICTURE1{Enter}N{Enter}{Esc}",
                 true, false, "DOVAT.GRF PICTURE1.GRF", "", 1}),
    CaseName());

// The name is entered from column 36 of row 4, so after "AB" the cursor stands at column 38.
TEST(EndOfRun, PromptsOnRowsThreeAndFourForANameAtColumn36) {
    EditorRig rig;
    rig.state.editor_started_flag = 1;
    rig.write_as_tool(0);
    rig.keys("{Esc}AB");
    EXPECT_FALSE(rig.run_menu());
    EXPECT_EQ(row_trimmed(rig.text(), 3), "Either press the Enter key to erase your temporary graph file,");
    EXPECT_EQ(row_trimmed(rig.text(), 4), "or enter a file name to rename it: AB");
    EXPECT_EQ(rig.text().row, 4);
    EXPECT_EQ(rig.text().column, 38);
    EXPECT_EQ(text_at(rig.text(), 25, 62, 17), "Object count = 1 ");
}

// After a bad name, the message is on row 2 and the cursor is back at column 36. The working file
// has already been closed, which is why it ends with the end-of-file byte.
TEST(EndOfRun, BadNameIsReportedAndAskedForAgainInPlace) {
    EditorRig rig;
    rig.state.editor_started_flag = 1;
    rig.write_as_tool(0);
    rig.keys("{Esc}A*B{Enter}");
    EXPECT_FALSE(rig.run_menu());
    EXPECT_EQ(row_trimmed(rig.text(), 2), "Bad file name");
    EXPECT_EQ(rig.text().row, 4);
    EXPECT_EQ(rig.text().column, 36);
    EXPECT_EQ(rig.t.events.beeps, 1);
    EXPECT_EQ(rig.state.working_file_closed_flag, 1);
    EXPECT_EQ(rig.file("DOVAT.GRF"), ellipse_records(1) + "\x1A")
        << "closed, so it ends with the end-of-file byte";
}

// After "N", the typed name is cleared across eight columns before the new name is entered, so
// "NEW" leaves five blanks and the cursor at column 39.
TEST(EndOfRun, ReplaceQuestionOnRowSevenAndNBlanksTheTypedName) {
    EditorRig asked;
    asked.state.editor_started_flag = 1;
    asked.put("PICTURE1.GRF", old_picture);
    asked.write_as_tool(0);
    asked.keys("{Esc}PICTURE1{Enter}");
    EXPECT_FALSE(asked.run_menu());
    EXPECT_EQ(row_trimmed(asked.text(), 7), "File already exists, do you want to replace it (Y or N):");
    EXPECT_EQ(asked.text().row, 7);
    EXPECT_EQ(asked.text().column, 58);

    EditorRig declined;
    declined.state.editor_started_flag = 1;
    declined.put("PICTURE1.GRF", old_picture);
    declined.write_as_tool(0);
    declined.keys("{Esc}PICTURE1{Enter}N{Enter}NEW");
    EXPECT_FALSE(declined.run_menu());
    EXPECT_EQ(text_at(declined.text(), 4, 36, 8), "NEW     ") << "the old name is blanked, not typed over";
    EXPECT_EQ(declined.text().column, 39);
}

// With no object written, Esc returns straight to the main menu. No prompt is shown, no beep
// sounds, and the directory's write time is unchanged.
TEST(EndOfRun, NothingWrittenReturnsWithoutAPromptOrTouchingTheDrive) {
    EditorRig rig;
    rig.state.editor_started_flag = 1;
    rig.put("KEEP.GRF", "x");
    const auto before = std::filesystem::last_write_time(rig.t.root.path() / "B");
    rig.keys("{Esc}");
    EXPECT_TRUE(rig.run_menu());
    EXPECT_EQ(rig.drive_b(), "KEEP.GRF");
    EXPECT_EQ(std::filesystem::last_write_time(rig.t.root.path() / "B"), before);
    EXPECT_EQ(rig.t.events.beeps, 0);
    EXPECT_EQ(rig.row_utf8(3), menu_top) << "no end-of-run prompt was shown";
}

}  // namespace
}  // namespace dova::testing
