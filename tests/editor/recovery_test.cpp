// The editor's first start in a program run: the working file of an earlier
// run becomes the recovery file, which is offered and taken over.
#include <gtest/gtest.h>

#include <algorithm>

#include "graph/graph_file.h"
#include "platform/display.h"
#include "platform/headless/cp437_unicode.h"
#include "tests/editor/editor_rig.h"

namespace dova::testing {
namespace {

constexpr const char* question = "Do you want to recover from your previous session (Y or N)?";
const std::string menu_top = "┌───────┬───────┐";

bool question_shown(const EditorRig& rig) {
    return row_trimmed(rig.text(), 3) == question;
}

TEST(Recovery, TakesEveryObjectOverDrawsItAndDeletesTheRecoveryFile) {
    EditorRig rig;
    const std::string records = ellipse_records(3) + drawing_record();
    rig.put("DOVAT.GRF", records + "\x1A");
    rig.keys("y{Enter}");
    EXPECT_FALSE(rig.run_editor());

    EXPECT_EQ(rig.drive_b(), "DOVAT.GRF");
    EXPECT_EQ(rig.file("DOVAT.GRF"), records) << "open for more objects, so no end-of-file byte yet";
    EXPECT_TRUE(rig.t.files.is_open(working_file_number));
    EXPECT_FALSE(rig.t.files.is_open(input_file_number));
    EXPECT_EQ(rig.state.object_count, 4);
    EXPECT_EQ(rig.state.current_tool, 0);

    // Back on the text screen at the menu, the picture kept in the snapshot.
    EXPECT_EQ(rig.t.adapter.colour.mode, VideoMode::text80);
    EXPECT_EQ(rig.row_utf8(3), menu_top);
    EXPECT_EQ(text_at(rig.text(), 25, 62, 17), "Object count = 4 ");
    ASSERT_EQ(rig.state.screen_snapshot.size(), 16004u);
    EXPECT_EQ(rig.state.snapshot_request, 0);
    const auto painted = std::count_if(rig.state.screen_snapshot.begin() + 4, rig.state.screen_snapshot.end(),
                                       [](std::uint8_t byte) { return byte != 0; });
    EXPECT_GT(painted, 40) << "the ellipses and the drawing are in the snapshot";
}

// With two displays the question and the menu stay on the monochrome display
// while the objects are drawn on the colour one, whose picture is kept.
TEST(Recovery, WithTwoDisplaysDrawsOnTheColourDisplayAndAsksOnTheMonochrome) {
    EditorRig rig;
    rig.t.adapter.two_displays = true;
    rig.t.adapter.equipment_byte = equipment_monochrome;
    rig.state.screen_state = 0;
    rig.put("DOVAT.GRF", ellipse_records(2));
    rig.keys("Y{Enter}");
    EXPECT_FALSE(rig.run_editor());

    EXPECT_TRUE(rig.t.adapter.monochrome_active());
    std::string top;
    for (char c : row_text(rig.t.adapter.monochrome, 3).substr(0, 17))
        append_cp437_as_utf8(top, static_cast<std::uint8_t>(c));
    EXPECT_EQ(top, menu_top);
    EXPECT_EQ(rig.state.object_count, 2);
    EXPECT_EQ(rig.state.screen_state, 0);
    EXPECT_EQ(rig.t.adapter.colour.mode, VideoMode::graphics) << "the picture stays on the colour display";
    ASSERT_EQ(rig.state.screen_snapshot.size(), 16004u);
    EXPECT_EQ(rig.state.screen_snapshot, rig.t.display.save_rectangle(0, 0, 319, 199));
    EXPECT_NE(rig.t.adapter.colour.memory, GraphicsMemory{}) << "the ellipses are drawn";
}

TEST(Recovery, IsOfferedOnlyAtTheFirstStartOfAProgramRun) {
    EditorRig rig;
    rig.put("DOVAT.GRF", ellipse_records(2) + "\x1A");
    rig.keys("N{Enter}{Esc}");
    EXPECT_TRUE(rig.run_editor()) << "N, then Esc at the menu with nothing written";
    EXPECT_EQ(rig.state.editor_started_flag, 1);

    rig.put("DOVAT.GRF", ellipse_records(1) + "\x1A");  // not renamed, not offered
    EXPECT_FALSE(rig.run_editor());
    EXPECT_EQ(rig.row_utf8(3), menu_top);
    EXPECT_EQ(rig.drive_b(), "DOVAT.GRF DOVAX.GRF");
    EXPECT_EQ(rig.file("DOVAX.GRF"), ellipse_records(2) + "\x1A");
}

// An empty recovery file is not offered; the first object written deletes it.
class EmptyRecoveryFile : public ::testing::TestWithParam<const char*> {};

TEST_P(EmptyRecoveryFile, IsNotOfferedAndGoesWithTheFirstObject) {
    EditorRig rig;
    rig.put("DOVAT.GRF", GetParam());
    EXPECT_FALSE(rig.run_editor());
    EXPECT_EQ(rig.row_utf8(3), menu_top);
    EXPECT_EQ(rig.drive_b(), "DOVAX.GRF");
    EXPECT_FALSE(rig.t.files.is_open(input_file_number));

    rig.write_as_tool(0);
    EXPECT_EQ(rig.drive_b(), "DOVAT.GRF");
}

INSTANTIATE_TEST_SUITE_P(Editor, EmptyRecoveryFile, ::testing::Values("", "\x1A"),
                         [](const ::testing::TestParamInfo<const char*>& case_info) {
                             return std::string(case_info.index == 0 ? "NoBytes" : "EndOfFileByte");
                         });

// Any answer but Y keeps the recovery file until the first object is written.
struct Declined {
    const char* name;
    const char* keys;
};

class DeclinedRecovery : public ::testing::TestWithParam<Declined> {};

TEST_P(DeclinedRecovery, KeepsTheRecoveryFileUntilTheFirstWrite) {
    EditorRig rig;
    const std::string old_run = ellipse_records(2) + "\x1A";
    rig.put("DOVAT.GRF", old_run);
    rig.keys(GetParam().keys);
    EXPECT_FALSE(rig.run_editor());
    EXPECT_EQ(rig.row_utf8(3), menu_top);
    EXPECT_EQ(rig.state.object_count, 0);
    EXPECT_EQ(rig.drive_b(), "DOVAX.GRF");
    EXPECT_EQ(rig.file("DOVAX.GRF"), old_run);
    EXPECT_FALSE(rig.t.files.is_open(input_file_number));

    rig.write_as_tool(5);
    EXPECT_EQ(rig.drive_b(), "DOVAT.GRF");
    EXPECT_EQ(rig.file("DOVAT.GRF"), ellipse_record(5));
}

INSTANTIATE_TEST_SUITE_P(Editor, DeclinedRecovery,
                         ::testing::Values(Declined{"N", "n{Enter}"}, Declined{"Enter", "{Enter}"},
                                           Declined{"OtherLetter", "X{Enter}"}),
                         CaseName());

TEST(Recovery, EscAtTheQuestionGoesBackToTheMainMenuKeepingTheRecoveryFile) {
    EditorRig rig;
    rig.put("DOVAT.GRF", ellipse_records(2) + "\x1A");
    rig.keys("{Esc}");
    EXPECT_TRUE(rig.run_editor());
    EXPECT_EQ(rig.drive_b(), "DOVAX.GRF");
    EXPECT_FALSE(rig.t.files.is_open(input_file_number));

    // Option 1 again: straight to the menu, which still has its keypad diagram.
    EXPECT_FALSE(rig.run_editor());
    EXPECT_EQ(rig.row_utf8(3), menu_top);
    EXPECT_EQ(rig.state.keypad_diagram[7], "Use SHIFT key");
}

TEST(Recovery, QuestionStandsOnRowThreeWithTheCursorAtColumn61) {
    EditorRig rig;
    rig.put("DOVAT.GRF", ellipse_records(1));
    EXPECT_FALSE(rig.run_editor());
    EXPECT_TRUE(question_shown(rig));
    EXPECT_EQ(rig.text().row, 3);
    EXPECT_EQ(rig.text().column, 61);
    EXPECT_EQ(text_at(rig.text(), 25, 62, 17), "Object count = 0 ");
    EXPECT_EQ(rig.t.events.beeps, 0);
}

TEST(Recovery, NoWorkingFileMeansNoQuestion) {
    EditorRig rig;
    EXPECT_FALSE(rig.run_editor());
    EXPECT_EQ(rig.row_utf8(3), menu_top);
    EXPECT_EQ(rig.drive_b(), "");
    EXPECT_EQ(rig.t.events.beeps, 0);
}

// A recovery file left by an interrupted recovery: the working file of that
// recovery stays under its name (the rename finds DOVAX.GRF there), the
// recovery file is offered, and the first object written empties the working file.
TEST(Recovery, AnExistingRecoveryFileIsOfferedAndTheWorkingFileRewritten) {
    EditorRig rig;
    rig.put("DOVAX.GRF", ellipse_records(3) + "\x1A");
    rig.put("DOVAT.GRF", ellipse_record(0) + "\"E\",0,10");
    rig.keys("Y{Enter}");
    EXPECT_FALSE(rig.run_editor());
    EXPECT_EQ(rig.drive_b(), "DOVAT.GRF");
    EXPECT_EQ(rig.file("DOVAT.GRF"), ellipse_records(3));
    EXPECT_EQ(rig.state.object_count, 3);
}

// A program killed while it wrote an object leaves the record cut off. The
// whole records before it are recovered, and the program goes on.
struct CutRecord {
    const char* name;
    std::string tail;  // the beginning of a record, as far as it reached the disk
};

class CutLastRecord : public ::testing::TestWithParam<CutRecord> {};

TEST_P(CutLastRecord, RecoversTheWholeRecordsBeforeIt) {
    EditorRig rig;
    const std::string whole = ellipse_records(2) + drawing_record();
    rig.put("DOVAT.GRF", whole + GetParam().tail);
    rig.keys("Y{Enter}");
    EXPECT_FALSE(rig.run_editor()) << "keys run out at the menu";
    EXPECT_EQ(rig.row_utf8(3), menu_top);
    EXPECT_EQ(rig.drive_b(), "DOVAT.GRF");
    EXPECT_EQ(rig.file("DOVAT.GRF"), whole);
    EXPECT_EQ(rig.state.object_count, 3);
    EXPECT_EQ(rig.state.esc_flag, 0) << "cleared by the menu";
}

const std::string cut_drawing = drawing_record();

INSTANTIATE_TEST_SUITE_P(
    Editor, CutLastRecord,
    ::testing::Values(CutRecord{"InTheKind", "\"E"}, CutRecord{"InTheHeader", "\"E\",0,30,2"},
                      CutRecord{"AfterTheHeader", cut_drawing.substr(0, cut_drawing.find('\n') + 1)},
                      CutRecord{"InAPaintPoint", cut_drawing.substr(0, cut_drawing.find("27") + 2)},
                      CutRecord{"BeforeTheStrings", cut_drawing.substr(0, cut_drawing.find("\"\"\r\n"))},
                      CutRecord{"InsideTheOutline", cut_drawing.substr(0, cut_drawing.size() - 8)},
                      CutRecord{"BeforeTheLastQuote", cut_drawing.substr(0, cut_drawing.size() - 3)},
                      CutRecord{"LineEndOfTheHeaderHalfWritten", ellipse_record(4).substr(0, 33)}),
    CaseName());

}  // namespace
}  // namespace dova::testing
