// Main option 4 run against the emulated screen: what the user sees at each
// key the option waits for, and what reaches the printer.
#include "graph/display_option.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "disk/bundled_diskette.h"
#include "graph/screen_print.h"
#include "platform/render.h"
#include "shell/configuration_record.h"
#include "tests/display/graph_fixtures.h"
#include "tests/support/test_machine.h"
#include "tests/support/text_grid.h"

namespace dova {
namespace {

using testing::line_file;
using testing::line_record;
using testing::QueuedInput;
using testing::row_trimmed;
using testing::TestMachine;

constexpr Key enter = Key::character(13);
constexpr Key esc = Key::character(27);
constexpr Key f2 = Key::scan(60);
constexpr Key f3 = Key::scan(61);

// Each fixture graph file draws one short line at its own height, so a look
// at those heights tells which files are on the screen.
const std::map<std::string, int> mark_rows{{"A", 40}, {"B", 60}, {"C", 80}, {"P", 100}};

// What the user sees when a key is read.
struct View {
    bool graphics = false;      // the colour display shows the graphics screen
    int background_colour = 0;  // the graphics screen's colours
    int palette = 0;
    std::string marks;                // the fixture files whose line is on the graphics screen
    std::array<std::string, 5> rows;  // rows 1..4 of the text the user reads (index 0 unused)
    GraphicsMemory memory{};
};

View look_at(const Adapter& adapter) {
    View view;
    view.graphics = adapter.colour.mode == VideoMode::graphics;
    view.background_colour = adapter.colour.background_colour;
    view.palette = adapter.colour.palette;
    if (view.graphics) {
        for (const auto& [name, y] : mark_rows) {
            if (get_pixel(adapter.colour.memory, 10, y) != 0) view.marks += name;
        }
    }
    const TextGrid& text = shown_text(adapter);
    for (int row = 1; row <= 4; ++row)
        view.rows[static_cast<std::size_t>(row)] = row_trimmed(text, row);
    view.memory = adapter.colour.memory;
    return view;
}

// Keys from a queue; notes the view before each key is handed out.
class WatchingInput : public QueuedInput {
public:
    explicit WatchingInput(const Adapter& adapter) : adapter_(adapter) {}
    std::vector<View> views;
    std::optional<Key> read_key() override {
        views.push_back(look_at(adapter_));
        return QueuedInput::read_key();
    }

private:
    const Adapter& adapter_;
};

struct OptionRun {
    TestMachine t;
    WatchingInput input{t.adapter};
    Machine machine{t.state, t.display, input, t.files, t.printer, t.serial};
    std::vector<std::string> prints;  // each picture sent to the printer

    OptionRun() {
        t.state.main_option = 4;
        for (const auto& [name, y] : mark_rows)
            t.root.put_file('A', name + ".GRF", line_file(y, 1));
    }

    void use_two_displays() {
        t.adapter.two_displays = true;
        t.display.set_equipment_byte(equipment_monochrome);
        t.state.screen_state = 0;
    }

    // Types the name, then the keys for the waits; runs the option to its end.
    void run(const std::string& name, const std::vector<Key>& keys) {
        input.type(name);
        input.press(enter);
        for (Key key : keys)
            input.press(key);
        display_graph_files(machine);
        EXPECT_TRUE(input.keys.empty()) << "keys left over";
    }

    // The views at the waits: key reads after the name entry, while graphics are up.
    std::vector<View> waits() const {
        std::vector<View> result;
        const std::size_t entry_keys = name_length + 1;
        for (std::size_t i = 0; i < input.views.size(); ++i) {
            if (i >= entry_keys) result.push_back(input.views[i]);
        }
        return result;
    }
    std::size_t name_length = 0;
};

struct Seen {
    std::string marks;
    std::string row2;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Seen& seen) {
        return out << "{marks \"" << seen.marks << "\", row 2 \"" << seen.row2 << "\"}";
    }
};

std::vector<Seen> seen_at(const std::vector<View>& views) {
    std::vector<Seen> seen;
    for (const View& view : views)
        seen.push_back({view.marks, view.rows[2]});
    return seen;
}

struct ListRunCase {
    const char* name;
    std::string list;        // PLAN.GFL
    std::vector<Key> keys;   // pressed at the waits
    std::vector<Seen> seen;  // what each wait shows
    int beeps;
    int prints;  // pictures printed
};

class DisplayOptionListRuns : public ::testing::TestWithParam<ListRunCase> {};

TEST_P(DisplayOptionListRuns, ShowEachListedFileInTurn) {
    const ListRunCase& c = GetParam();
    OptionRun run;
    run.t.root.put_file('A', "PLAN.GFL", c.list);
    run.t.root.put_file('A', "EMPTY.GRF", "");
    run.t.root.put_file('A', "CUT.GRF", line_record(mark_rows.at("C"), 2) + "\"D\",0,5\x1a");
    run.name_length = 4;

    run.run("PLAN", c.keys);

    const std::vector<View> waits = run.waits();
    EXPECT_EQ(seen_at(waits), c.seen);
    EXPECT_EQ(run.t.events.beeps, c.beeps);
    ASSERT_EQ(run.t.printer.received.size(), static_cast<std::size_t>(c.prints) * screen_print_size);
    // Back at the text screen with every file closed.
    EXPECT_EQ(run.t.state.screen_state, 1);
    EXPECT_FALSE(run.t.display.graphics_shown());
    EXPECT_FALSE(run.t.files.is_open(1));
    EXPECT_FALSE(run.t.files.is_open(2));
}

const std::string not_found = "graph file not found";
const std::string bad_name = "Bad file name";

INSTANTIATE_TEST_SUITE_P(
    Lists, DisplayOptionListRuns,
    ::testing::Values(
        ListRunCase{"three_lines",
                    "A\r\nB\r\nC\r\n\x1a",
                    {enter, enter, enter},
                    {{"A", ""}, {"B", ""}, {"C", ""}},
                    0,
                    0},
        ListRunCase{"commas_on_one_line",
                    "A,B,C\r\n\x1a",
                    {enter, enter, enter},
                    {{"A", ""}, {"B", ""}, {"C", ""}},
                    0,
                    0},
        ListRunCase{"esc_after_the_first_of_three", "A,B,C\r\n", {esc}, {{"A", ""}}, 0, 0},
        ListRunCase{"missing_file_then_the_next",
                    "A\r\nNOPE\r\nB\r\n",
                    {enter, enter, enter},
                    {{"A", ""}, {"", not_found}, {"B", ""}},
                    1,
                    0},
        ListRunCase{"empty_line_is_a_bad_name",
                    "A\r\n\r\nB\r\n",
                    {enter, enter, enter},
                    {{"A", ""}, {"", bad_name}, {"B", ""}},
                    1,
                    0},
        ListRunCase{"other_keys_are_ignored",
                    "A",
                    {Key::character('x'), f3, enter},
                    {{"A", ""}, {"A", ""}, {"A", ""}},
                    0,
                    0},
        ListRunCase{"f2_prints_and_the_wait_goes_on",
                    "A,B",
                    {f2, enter, enter},
                    {{"A", ""}, {"A", ""}, {"B", ""}},
                    0,
                    1},
        // The refused F2 clears the Esc flag, so the second one prints.
        ListRunCase{"f2_refused_after_a_missing_file_then_accepted",
                    "NOPE",
                    {f2, f2, enter},
                    {{"", not_found}, {"", not_found}, {"", not_found}},
                    1,
                    1},
        ListRunCase{"damaged_record_keeps_what_was_drawn_and_refuses_f2",
                    "CUT,A",
                    {f2, enter, enter},
                    {{"C", ""}, {"C", ""}, {"A", ""}},
                    0,
                    0},
        ListRunCase{
            "empty_graph_file_shows_an_empty_screen", "EMPTY", {f2, enter}, {{"", ""}, {"", ""}}, 0, 0},
        ListRunCase{"a_name_twice", "A\r\nA", {enter, enter}, {{"A", ""}, {"A", ""}}, 0, 0},
        ListRunCase{"empty_list_shows_nothing", "\x1a", {}, {}, 0, 0}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(DisplayOption, ThePrintedPictureIsTheOneOnTheScreen) {
    OptionRun run;
    run.name_length = 1;
    run.run("B", {f2, enter});
    const std::vector<View> waits = run.waits();
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0].marks, "B");
    EXPECT_EQ(run.t.printer.received, screen_print_stream(waits[0].memory));
}

// A list file wins over a graph file of the same name.
struct NameCase {
    const char* name;
    bool list_exists;  // PLAN.GFL listing A
    std::string typed;
    std::string marks;
};

class DisplayOptionNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(DisplayOptionNames, ListIsTriedFirst) {
    const NameCase& c = GetParam();
    OptionRun run;
    run.t.root.put_file('A', "PLAN.GRF", line_file(mark_rows.at("P"), 3));
    if (c.list_exists) run.t.root.put_file('A', "PLAN.GFL", "A\r\n\x1a");
    run.name_length = c.typed.size();

    run.run(c.typed, {enter});

    EXPECT_EQ(seen_at(run.waits()), (std::vector<Seen>{{c.marks, ""}}));
}

INSTANTIATE_TEST_SUITE_P(Names, DisplayOptionNames,
                         ::testing::Values(NameCase{"list_and_file", true, "PLAN", "A"},
                                           NameCase{"file_alone", false, "PLAN", "P"},
                                           NameCase{"typed_in_lower_case", true, "plan", "A"}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(DisplayOption, MissingSingleFileSaysSoAndWaits) {
    OptionRun run;
    run.name_length = 4;
    run.run("NOPE", {enter});
    EXPECT_EQ(seen_at(run.waits()), (std::vector<Seen>{{"", not_found}}));
    EXPECT_EQ(run.t.events.beeps, 1);
}

TEST(DisplayOption, EmptyNameIsABadGraphFileName) {
    OptionRun run;
    run.name_length = 0;
    run.run("", {enter});
    EXPECT_EQ(seen_at(run.waits()), (std::vector<Seen>{{"", bad_name}}));
    EXPECT_EQ(run.t.events.beeps, 1);
}

TEST(DisplayOption, EscAtTheNameReturnsAtOnce) {
    OptionRun run;
    run.input.type("A");
    run.input.press(esc);
    display_graph_files(run.machine);
    EXPECT_TRUE(run.input.keys.empty());
    EXPECT_EQ(run.t.state.esc_flag, 1);
    EXPECT_FALSE(run.t.display.graphics_shown());
    EXPECT_EQ(run.t.state.screen_state, 1);
    EXPECT_FALSE(run.t.files.is_open(1));
}

// A list name the file system refuses: "Bad file name" and the same prompt again.
TEST(DisplayOption, BadListNameAsksAgainAtTheSamePlace) {
    OptionRun run;
    run.input.type("A.B");
    run.input.press(enter);
    run.input.type("A");
    run.input.press(enter);
    run.input.press(enter);
    display_graph_files(run.machine);

    const std::vector<View>& views = run.input.views;
    ASSERT_EQ(views.size(), 7u);
    const View& second_entry = views[4];
    EXPECT_FALSE(second_entry.graphics);
    EXPECT_EQ(second_entry.rows[2], bad_name);
    EXPECT_EQ(second_entry.rows[3], "Enter graph(.GRF) or graph list(.GFL) file name: A.B");
    EXPECT_EQ(views[6].marks, "A");
    EXPECT_EQ(run.t.events.beeps, 1);
}

TEST(DisplayOption, PromptStandsAtRowThreeWithTheEntryAtColumnFifty) {
    OptionRun run;
    run.input.type("AB");
    run.input.press(esc);
    display_graph_files(run.machine);
    const View& before_first_key = run.input.views.at(0);
    EXPECT_EQ(before_first_key.rows[1], std::string(25, ' ') + "DOVA");
    EXPECT_EQ(before_first_key.rows[3], "Enter graph(.GRF) or graph list(.GFL) file name:");
    EXPECT_EQ(run.input.views.at(2).rows[3], "Enter graph(.GRF) or graph list(.GFL) file name: AB");
}

// Objects are completed before they are drawn: a text gets its outline from
// the font file, a symbol missing from the library becomes the text "*".
TEST(DisplayOption, TextsAndMissingSymbolsAreCompletedFromTheLibraryDiskette) {
    OptionRun run;
    for (const BundledFile& file : bundled_diskette())
        run.t.root.put_file('A', std::string(file.name), file.bytes);
    run.t.root.put_file('A', "TEXT.GRF", "\"W\",0,150,150,3,4,0,1,20,8,0,0,0,0,0\r\n\"HI\"\r\n\x1a");
    run.t.root.put_file('A', "SYMBOL.GRF",
                        "\"2\",0,150,150,3,8,0,0,10,10,0,0,0,0,0\r\n\"\"\r\n\"NOSUCHSYM \"\r\n\x1a");
    run.t.root.put_file('A', "PLAN.GFL", "TEXT,SYMBOL");
    read_configuration(run.machine);  // the group table, as at start-up
    run.name_length = 4;

    run.run("PLAN", {enter, enter});

    const std::vector<View> waits = run.waits();
    ASSERT_EQ(waits.size(), 2u);
    for (const View& view : waits) {
        int drawn = 0;
        for (int y = 140; y < 200; ++y) {
            for (int x = 140; x < 220; ++x)
                drawn += get_pixel(view.memory, x, y) != 0;
        }
        EXPECT_GT(drawn, 4);
        EXPECT_EQ(view.rows[2], "");
    }
    EXPECT_EQ(run.t.state.esc_flag, 0);
}

// The screen shows the colours of the file's objects, whatever colours the
// program state held when the graphics screen came up: those of start-up, or
// those of a file read by a plot job. The applied colours start at 0.
TEST(DisplayOption, TheFirstFileShownTakesItsOwnColours) {
    struct Case {
        const char* name;
        int state_background, state_palette;  // the colour fields before option 4
        int file_background, file_palette;
    };
    const std::vector<Case> cases = {
        {"after start-up", 9, 1, 0, 0},
        {"after plotting a file of other colours", 5, 0, 0, 0},
        {"file with colours of its own", 9, 1, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionRun run;
        run.t.root.put_file('A', "COLOURS.GRF", line_file(40, 1, c.file_background, c.file_palette));
        run.t.state.background_colour = c.state_background;
        run.t.state.palette = c.state_palette;
        run.name_length = 7;
        run.run("COLOURS", {enter});
        const std::vector<View> waits = run.waits();
        ASSERT_EQ(waits.size(), 1u);
        EXPECT_EQ(waits[0].background_colour, c.file_background);
        EXPECT_EQ(waits[0].palette, c.file_palette);
    }
}

// Two displays: the waits speak on the text display; the colour display
// keeps the picture, which F2 prints.
TEST(DisplayOption, TwoDisplaysShowTheWaitOnTheTextDisplay) {
    OptionRun run;
    run.use_two_displays();
    run.t.root.put_file('A', "PLAN.GFL", "A,NOPE,B");
    run.name_length = 4;

    run.run("PLAN", {f2, enter, f2, enter, esc});

    const std::vector<View> waits = run.waits();
    ASSERT_EQ(waits.size(), 5u);
    const std::string enter_line = "Press the Enter key to continue,";
    const std::string f2_line = "or press the F2 key to print the graph on the graphics printer.";
    for (int i : {0, 1, 4}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(waits[i].rows[3], enter_line);
        EXPECT_EQ(waits[i].rows[4], f2_line);
    }
    for (int i : {2, 3}) {  // the missing file: no F2 line
        SCOPED_TRACE(i);
        EXPECT_EQ(waits[i].rows[3], enter_line);
        EXPECT_EQ(waits[i].rows[4], "");
    }
    EXPECT_EQ(waits[0].marks, "A");
    EXPECT_EQ(waits[4].marks, "B");
    // Only the first F2 printed: the one after the missing file was refused.
    EXPECT_EQ(run.t.printer.received, screen_print_stream(waits[0].memory));
    EXPECT_TRUE(run.t.adapter.monochrome_active());
    EXPECT_EQ(run.t.state.screen_state, 0);
}

}  // namespace
}  // namespace dova
