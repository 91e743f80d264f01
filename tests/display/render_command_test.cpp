// The render command: graph files named by host paths or DOS names, drawn
// without a window and saved as PNG, or plotted and saved as SVG or HP-GL.
#include "app/render/render_command.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/render/enlarged_picture.h"
#include "graph/display_option.h"
#include "platform/render.h"
#include "platform/virtual_plotter/virtual_plotter.h"
#include "plotter/plot_job.h"
#include "tests/display/graph_fixtures.h"
#include "tests/plotter/graph_records.h"
#include "tests/support/hpgl_converter.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

using testing::line_file;
using testing::line_record;
using testing::TempRoot;

// Holds a decoded PNG as tightly packed 8-bit RGB rows, three bytes per pixel. at() finds a pixel
// at byte (y * width_px + x) * 3: on a 320-pixel-wide picture, (10, 40) starts at byte 38430.
// Callers keep x and y inside the picture.
struct Picture {
    int width_px = 0;
    int height_px = 0;
    std::vector<std::uint8_t> rgb;
    Rgb at(int x, int y) const {
        const auto i = (static_cast<std::size_t>(y) * width_px + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Reads a PNG file through libpng's simplified API into a Picture. It returns nullopt if the file
// can't be opened as a PNG or if decoding fails. Width and height are set only after a successful
// read.
std::optional<Picture> read_png(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
    // The format is set after the header is read and before the buffer is sized. libpng then
    // converts any stored colour type to plain RGB, and PNG_IMAGE_SIZE counts three channels.
    image.format = PNG_FORMAT_RGB;
    Picture picture;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows follow each other with no padding, which is the layout
    // Picture::at expects.
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) return std::nullopt;
    picture.width_px = static_cast<int>(image.width);
    picture.height_px = static_cast<int>(image.height);
    return picture;
}

// Returns the file's bytes unchanged. Binary mode keeps CR LF pairs and control bytes such as the
// plotter's BEL, which the HP-GL comparisons rely on.
std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes bytes exactly as given, creating missing parent folders first. The host folder does not
// exist until the first file is put into it.
void put_host_file(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Drives A..D and a host folder outside them, with graph files whose lines
// sit at heights of their own.
struct RenderRoot {
    // Every drive folder, the host folder and every output file live under this temporary root.
    TempRoot root;
    // Collects everything render_command writes: problem lines and, on a terminal, progress lines.
    std::ostringstream messages;

    // The host folder sits beside the drive folders, so files there are reachable only by host
    // path.
    fs::path host() const { return root.path() / "host"; }
    // Output names resolve in the root itself, beside the drives. For several pictures the command
    // numbers them, for example out-1.png and out-2.png.
    fs::path out(const std::string& name) const { return root.path() / name; }

    // The first argument of line_file is the row the line is drawn on (40, 60, 100, ...). Each
    // picture can then be identified by sampling that row.
    RenderRoot() {
        for (char drive : {'A', 'B', 'C', 'D'})
            fs::create_directories(root.path() / std::string(1, drive));
        // A: colour 1 on background 1 (blue), palette 1 (cyan).
        root.put_file('A', "A.GRF", line_file(40, 1, 1, 1));
        // B: colour 2 on background 1 (blue), palette 0 (red).
        root.put_file('A', "B.GRF", line_file(60, 2, 1, 0));
        // PLAN.GRF shares its base name with PLAN.GFL. A bare "PLAN" picks the list, while
        // "PLAN.GRF" picks this file with its line at 100.
        root.put_file('A', "PLAN.GRF", line_file(100, 3, 1, 1));
        // A list file has one DOS name per CR LF line and ends with the 0x1A end-of-file byte. A
        // and B resolve to A.GRF and B.GRF on drive A.
        root.put_file('A', "PLAN.GFL", "A\r\nB\r\n\x1a");
        // ONB is on drive B only, so it must be named with a drive prefix such as "b:onb" or
        // "B:ONB".
        root.put_file('B', "ONB.GRF", line_file(120, 3, 2, 1));
        put_host_file(host() / "farm.grf", line_file(80, 1));
        // The space and lower case make this name impossible as a DOS name, yet it still works as
        // a host path.
        put_host_file(host() / "my drawing.grf", line_file(90, 2));
        put_host_file(host() / "plan.gfl", "ONE\r\ntwo\r\n\x1a");
        // Items here are separated by commas. GONE has no file, so the second picture fails while
        // the first and third are still written.
        put_host_file(host() / "gaps.gfl", "ONE,GONE,two\x1a");
        put_host_file(host() / "ONE.GRF", line_file(130, 3));
        put_host_file(host() / "two.grf", line_file(140, 1));
        // A host file that is not a graph file, used to check the "not a graph file" problem.
        put_host_file(host() / "notes.txt", "Shopping list\r\n- milk\r\n");
    }

    // Inputs starting with "@" are in the host folder.
    int render(const std::vector<std::string>& inputs, const std::string& output = "out.png", int scale = 1,
               bool aspect = false, bool terminal = false) {
        // The fields are the root, the inputs (filled below), the output path, the scale and the
        // aspect flag, in that order.
        RenderRequest request{root.path(), {}, out(output), scale, aspect};
        for (const std::string& input : inputs)
            request.inputs.push_back(input.starts_with('@') ? (host() / input.substr(1)).string() : input);
        // terminal decides whether a progress line may be written to messages.
        return render_command(request, messages, terminal);
    }
    // Splits messages on '\n' only. A progress line rewritten with '\r' stays inside one line.
    std::vector<std::string> message_lines() const {
        std::vector<std::string> lines;
        std::istringstream in(messages.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

struct ConversionCase {
    const char* name;
    std::vector<std::string> inputs;  // "@" marks a file of the host folder
    std::string output;
    int status;
    // For PNG outputs the number is the row whose pixel at x = 10 must differ from the background.
    // Other formats give 0, which is not checked.
    std::vector<std::pair<std::string, int>> written;  // file, and for PNG the height of its line
    std::vector<std::string> not_written;
    // Each '@' in the text is replaced by the host folder path plus "/" before matching.
    std::vector<std::string> messages;  // one line each, holding this text ("@" the host folder)
};

class RenderConversions : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(RenderConversions, WriteOneFilePerGraphFile) {
    const ConversionCase& c = GetParam();
    RenderRoot r;
    EXPECT_EQ(r.render(c.inputs, c.output), c.status);

    for (const auto& [file, line_y] : c.written) {
        SCOPED_TRACE(file);
        // ASSERT stops this case at the first missing file, so the picture checks below never read
        // a file that is absent.
        ASSERT_TRUE(fs::exists(r.out(file)));
        EXPECT_GT(fs::file_size(r.out(file)), 0u);
        if (!file.ends_with(".png")) continue;
        const auto picture = read_png(r.out(file));
        ASSERT_TRUE(picture);
        // (100, 190) lies away from every fixture line (rows 40 to 140, short lines near x = 10),
        // so it samples the background.
        EXPECT_NE(picture->at(10, line_y), picture->at(100, 190)) << "no line at " << line_y;
    }
    for (const std::string& file : c.not_written)
        EXPECT_FALSE(fs::exists(r.out(file))) << file;
    const std::vector<std::string> lines = r.message_lines();
    // The count must match exactly, so any extra or missing problem line fails the case.
    ASSERT_EQ(lines.size(), c.messages.size()) << r.messages.str();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string expected = c.messages[i];
        // The search resumes at the start of the inserted text. This is enough here because the
        // host path holds no '@'.
        for (auto at = expected.find('@'); at != std::string::npos; at = expected.find('@', at))
            expected.replace(at, 1, r.host().string() + "/");
        EXPECT_TRUE(lines[i].starts_with("dova render: ")) << lines[i];
        // Containment is checked rather than equality, since the exact wording around the quoted
        // text may vary.
        EXPECT_NE(lines[i].find(expected), std::string::npos) << lines[i] << "\nlacks: " << expected;
    }
}

// One picture keeps the output name as given, while several are numbered 1.. in input order. A
// list counts one number per item, and a failing input or item still uses its number. That is why
// missing_files_among_good_ones writes out-1 and out-4 and gaps writes out-1 and out-3. Any
// failure gives status 1. A failed DOS name is reported with its resolved name, such as
// "A:NOPE.GRF", and a host list item with its resolved host name. SVG numbers like PNG. An
// upper-case extension keeps its case in the numbered names.
INSTANTIATE_TEST_SUITE_P(
    Conversions, RenderConversions,
    ::testing::Values(
        ConversionCase{"dos_name", {"A"}, "out.png", 0, {{"out.png", 40}}, {}, {}},
        ConversionCase{"dos_name_other_drive", {"b:onb"}, "out.png", 0, {{"out.png", 120}}, {}, {}},
        ConversionCase{"host_path", {"@farm.grf"}, "out.png", 0, {{"out.png", 80}}, {}, {}},
        ConversionCase{
            "host_path_not_a_dos_name", {"@my drawing.grf"}, "out.png", 0, {{"out.png", 90}}, {}, {}},
        ConversionCase{
            "dos_list", {"PLAN"}, "out.png", 0, {{"out-1.png", 40}, {"out-2.png", 60}}, {"out.png"}, {}},
        ConversionCase{"host_list_names_files_beside_it",
                       {"@plan.gfl"},
                       "out.png",
                       0,
                       {{"out-1.png", 130}, {"out-2.png", 140}},
                       {},
                       {}},
        ConversionCase{"several_inputs_numbered_in_order",
                       {"A", "@farm.grf", "B:ONB", "@plan.gfl"},
                       "out.png",
                       0,
                       {{"out-1.png", 40},
                        {"out-2.png", 80},
                        {"out-3.png", 120},
                        {"out-4.png", 130},
                        {"out-5.png", 140}},
                       {},
                       {}},
        ConversionCase{"missing_files_among_good_ones",
                       {"A", "@nope.grf", "NOPE", "@farm.grf"},
                       "out.png",
                       1,
                       {{"out-1.png", 40}, {"out-4.png", 80}},
                       {"out-2.png", "out-3.png"},
                       {"@nope.grf: no such file", "NOPE: cannot open graph file \"A:NOPE.GRF\""}},
        ConversionCase{"missing_list_item",
                       {"@gaps.gfl"},
                       "out.png",
                       1,
                       {{"out-1.png", 130}, {"out-3.png", 140}},
                       {"out-2.png"},
                       {"@gaps.gfl: cannot open graph file \"@GONE.GRF\""}},
        ConversionCase{"not_a_graph_file",
                       {"@notes.txt", "A"},
                       "out.png",
                       1,
                       {{"out-2.png", 40}},
                       {"out-1.png"},
                       {"@notes.txt: not a graph file"}},
        ConversionCase{"folder", {"@"}, "out.png", 1, {}, {"out.png"}, {"is a folder, not a graph file"}},
        ConversionCase{"svg", {"A", "@farm.grf"}, "out.svg", 0, {{"out-1.svg", 0}, {"out-2.svg", 0}}, {}, {}},
        ConversionCase{"hpgl", {"A"}, "out.hpgl", 0, {{"out.hpgl", 0}}, {}, {}},
        ConversionCase{
            "plt_from_host_list", {"@plan.gfl"}, "OUT.PLT", 0, {{"OUT-1.PLT", 0}, {"OUT-2.PLT", 0}}, {}, {}},
        ConversionCase{"not_a_graph_file_plotted",
                       {"@notes.txt"},
                       "out.svg",
                       1,
                       {},
                       {"out.svg"},
                       {"@notes.txt: not a graph file"}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The screen picture is 320 x 200. The line pixel has colour 1, and the row below and the point
// past the line's end have colour 0. All three use the file's background 1 and palette 1.
TEST(RenderCommand, DrawsAGraphFileInItsColours) {
    RenderRoot r;
    ASSERT_EQ(r.render({"A"}), 0);
    const auto picture = read_png(r.out("out.png"));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width_px, 320);
    ASSERT_EQ(picture->height_px, 200);
    EXPECT_EQ(picture->at(10, 40), graphics_colour(1, 1, 1));
    EXPECT_EQ(picture->at(10, 41), graphics_colour(0, 1, 1));
    EXPECT_EQ(picture->at(30, 40), graphics_colour(0, 1, 1));
    // A single successful conversion writes nothing to messages.
    EXPECT_EQ(r.messages.str(), "") << "a single file converts silently";
}

// Each file of a list on a clear screen.
TEST(RenderCommand, ListItemsAreDrawnOnAClearScreen) {
    RenderRoot r;
    ASSERT_EQ(r.render({"PLAN"}), 0);
    const auto second = read_png(r.out("out-2.png"));
    ASSERT_TRUE(second);
    // B is drawn in its own colours: colour 2 on background 1 with palette 0.
    EXPECT_EQ(second->at(10, 60), graphics_colour(2, 1, 0));
    // Row 40 held A's line in the first picture. Here it must show B's background, which proves
    // the screen was cleared between items.
    EXPECT_EQ(second->at(10, 40), graphics_colour(0, 1, 0)) << "the first file was not cleared away";
}

// Keys from a queue; keeps what the colour display showed at the last key read.
class CapturingInput : public testing::QueuedInput {
public:
    // The adapter is held by reference, so it must outlive this input. Here the TestMachine does.
    explicit CapturingInput(const Adapter& adapter) : adapter_(adapter) {}
    ColourAdapter last_seen;
    // Copies the colour display before handing out each key. After the last key is read, last_seen
    // holds the screen as it was at the final wait.
    std::optional<Key> read_key() override {
        last_seen = adapter_.colour;
        return QueuedInput::read_key();
    }

private:
    const Adapter& adapter_;
};

// The rendered picture is what option 4 shows at its wait, colours included:
// the second object changes the screen colours and so recolours the first.
TEST(RenderCommand, PictureIsWhatTheDisplayOptionShows) {
    // The second record uses background 5 and palette 0. Because these change the screen colours,
    // the first line, colour 1, must end up as graphics_colour(1, 5, 0) rather than (1, 1, 1).
    const std::string file = line_record(40, 1, 1, 1) + line_record(60, 2, 5, 0) + "\x1a";
    RenderRoot r;
    r.root.put_file('A', "TWO.GRF", file);
    ASSERT_EQ(r.render({"TWO"}), 0);
    const auto rendered = read_png(r.out("out.png"));
    ASSERT_TRUE(rendered);

    // The same file goes through the interactive display option on a separate machine, and its
    // screen at the wait is captured for comparison.
    testing::TestMachine t;
    t.root.put_file('A', "TWO.GRF", file);
    t.state.palette = 0;  // as start-up leaves it
    CapturingInput input(t.adapter);
    Machine machine{t.state, t.display, input, t.files, t.printer, t.serial};
    input.type("TWO");
    input.press(Key::character(13));
    input.press(Key::character(13));
    // Every key is queued before this call, so the option runs to its end without further input.
    display_graph_files(machine);

    const RgbImage shown = render_colour_display(input.last_seen);
    ASSERT_EQ(shown.width_px, rendered->width_px);
    ASSERT_EQ(shown.height_px, rendered->height_px);
    // Whole RGB buffers are compared byte for byte, so any pixel that differs fails the test.
    EXPECT_TRUE(shown.rgb == rendered->rgb);
    EXPECT_EQ(rendered->at(10, 40), graphics_colour(1, 5, 0));
}

struct NameCase {
    const char* name;
    std::string typed;
    int line_y;  // the line the single picture must show
};

class RenderNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(RenderNames, ResolveLikeTheDisplayOption) {
    RenderRoot r;
    // The list is rewritten to hold only A, so a list resolves to a single picture and the output
    // keeps the name out.png.
    r.root.put_file('A', "PLAN.GFL", "A\r\n");
    ASSERT_EQ(r.render({GetParam().typed}), 0);
    const auto picture = read_png(r.out("out.png"));
    ASSERT_TRUE(picture);
    EXPECT_NE(picture->at(10, GetParam().line_y), picture->at(100, 190));
}

INSTANTIATE_TEST_SUITE_P(Names, RenderNames,
                         ::testing::Values(NameCase{"list_before_file", "PLAN", 40},
                                           NameCase{"list_by_extension", "plan.gfl", 40},
                                           NameCase{"graph_file_by_extension", "PLAN.GRF", 100},
                                           NameCase{"other_drive", "B:ONB", 120}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(RenderCommand, DamagedRecordStillGivesThePictureSoFar) {
    RenderRoot r;
    // The second record is cut short, so reading the file stops with an error after the first
    // line.
    r.root.put_file('A', "CUT.GRF", line_record(40, 1, 1, 1) + "\"D\",0,5\x1a");
    // Status 1 reports the damaged record, yet the picture drawn so far is still written.
    EXPECT_EQ(r.render({"CUT"}), 1);
    const auto picture = read_png(r.out("out.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->at(10, 40), graphics_colour(1, 1, 1));
    // The problem line names the file with its drive and resolved name.
    EXPECT_NE(r.messages.str().find("A:CUT.GRF: incorrect record"), std::string::npos) << r.messages.str();
}

struct FailureCase {
    const char* name;
    std::string typed;
};

class RenderFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RenderFailures, ReportOneLineAndWriteNothing) {
    RenderRoot r;
    // Both files hold only the end-of-file byte: a list with no items and a graph file with no
    // records.
    r.root.put_file('A', "EMPTYL.GFL", "\x1a");
    r.root.put_file('A', "EMPTY.GRF", "\x1a");
    EXPECT_EQ(r.render({GetParam().typed}), 1);
    // Neither the plain nor the numbered output may exist after any of these failures.
    EXPECT_FALSE(fs::exists(r.out("out.png")));
    EXPECT_FALSE(fs::exists(r.out("out-1.png")));
    EXPECT_EQ(r.message_lines().size(), 1u) << r.messages.str();
}

// NINELONGX has nine characters, one more than a DOS base name allows. /dev/zero exists but is a
// device, not a regular file. The empty name resolves to nothing.
INSTANTIATE_TEST_SUITE_P(
    Failures, RenderFailures,
    ::testing::Values(FailureCase{"missing_file", "NOPE"}, FailureCase{"name_too_long", "NINELONGX"},
                      FailureCase{"wrong_extension", "A.TXT"}, FailureCase{"empty_list", "EMPTYL"},
                      FailureCase{"empty_graph_file", "EMPTY"},
                      FailureCase{"missing_host_folder", "/nonexistent-folder/FARM.GRF"},
                      FailureCase{"device_not_a_file", "/dev/zero"}, FailureCase{"empty_name", ""}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(RenderCommand, RootWithoutDrivesIsAnError) {
    TempRoot empty;
    std::ostringstream messages;
    // The remaining request fields keep their defaults. Without a drive A folder, nothing is
    // written and one message names the missing drive.
    EXPECT_EQ(render_command({empty.path(), {"A"}, empty.path() / "out.png"}, messages), 1);
    EXPECT_FALSE(fs::exists(empty.path() / "out.png"));
    EXPECT_NE(messages.str().find("no drive A"), std::string::npos);
}

// --scale repeats every pixel: the 3x picture is the 1x picture enlarged.
TEST(RenderCommand, ScaledPictureIsTheScreenPictureEnlarged) {
    RenderRoot r;
    ASSERT_EQ(r.render({"A"}, "one.png"), 0);
    ASSERT_EQ(r.render({"A"}, "three.png", 3), 0);
    const auto one = read_png(r.out("one.png"));
    const auto three = read_png(r.out("three.png"));
    ASSERT_TRUE(one && three);
    // Scale 3 multiplies both sides: 320 x 3 = 960 and 200 x 3 = 600.
    ASSERT_EQ(three->width_px, 960);
    ASSERT_EQ(three->height_px, 600);
    for (int y = 0; y < three->height_px; ++y) {
        for (int x = 0; x < three->width_px; ++x)
            ASSERT_EQ(three->at(x, y), one->at(x / 3, y / 3)) << x << "," << y;
    }
}

// --aspect: 200 rows become 240 x scale, every row of the screen kept, in
// order, each repeated evenly (the rounding spreads the extra rows).
TEST(EnlargedPicture, AspectKeepsEveryRowInOrder) {
    // Red holds the screen row and green holds the column mod 256, so each stretched pixel tells
    // which source pixel it came from.
    RgbImage screen(320, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x)
            screen.set(x, y, Rgb{static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x % 256), 0});
    }
    for (int scale : {1, 2, 5}) {
        SCOPED_TRACE(scale);
        const RgbImage stretched = enlarged_picture(screen, scale, true);
        ASSERT_EQ(stretched.width_px, 320 * scale);
        // The aspect mode gives 240 rows per scale step, so scale 5 gives 1200 rows.
        ASSERT_EQ(stretched.height_px, 240 * scale);
        std::vector<int> repeats(200, 0);
        int last_row = 0;
        for (int y = 0; y < stretched.height_px; ++y) {
            const int row = stretched.at(0, y).red;
            // The source row must never go down, which means rows are neither swapped nor skipped
            // backwards.
            ASSERT_GE(row, last_row) << "row " << y;
            last_row = row;
            ++repeats[static_cast<std::size_t>(row)];
            // At x = scale * 7 the pixel must come from column 7, which shows that columns are
            // repeated exactly scale times.
            ASSERT_EQ(stretched.at(scale * 7, y).green, 7) << "columns are whole repeats";
        }
        const auto [fewest, most] = std::minmax_element(repeats.begin(), repeats.end());
        // Each source row gets 1.2 x scale output rows, which is floor and ceil of 6 x scale / 5.
        // Scale 1 gives 1 or 2 rows each, scale 2 gives 2 or 3, and scale 5 gives exactly 6. A row
        // with 0 repeats would make fewest 0 and fail.
        EXPECT_EQ(*fewest, scale * 6 / 5) << "a row of the screen is lost or thinner";
        EXPECT_EQ(*most, (scale * 6 + 4) / 5);
    }
}

// The plot of a drawing with pens 1 and 2, a text and an ellipse, as a plot
// job on a type-3 plotter sends it and as the render command writes it.
struct PlotFixture {
    testing::TestMachine test;
    // The plotter writes its files into PLOTS under the test root and reads keys from the test's
    // input.
    VirtualPlotter plotter{test.root.path() / "PLOTS", test.input, test.events};

    PlotFixture() {
        // The font has 101 glyph strings, one quoted string per CR LF line, and ends with 0x1A. It
        // is needed to draw the text record's "Hi".
        std::string font;
        for (int glyph = 0; glyph < 101; ++glyph)
            font += glyph == 0 ? "\"BR8\"\r\n" : "\"U6R6D6BR2\"\r\n";
        test.root.put_file('A', "DOVA.FT1", font + "\x1a");
        // Five records give pens 1 and 2, further records and a text. The job therefore changes
        // pen several times.
        test.root.put_file('A', "PIC.GRF",
                           testing::graph_file({testing::drawing_record(100, 50, 1, "R20D10"),
                                                testing::drawing_record(20, 30, 2, "R5BR5R5"),
                                                testing::graph_record("E", 150, 40, 3, 4, 0, 40, 30, {}),
                                                testing::graph_record("W", 40, 150, 1, 4, 1, 30, 14, {"Hi"}),
                                                testing::drawing_record(200, 100, 2, "R10D10L10U10", 8)}));
    }

    // Main option 2 with a type-3 plotter: horizontal, default velocity,
    // Enter at each pen change.
    std::string plot_job_stream() {
        // Both settings must be in place before the Machine is built from the state.
        test.state.plotter_type = 3;
        test.state.main_option = 2;
        Machine machine{test.state, test.display, test.input, test.files, test.printer, plotter};
        test.input.type("H\rPIC\r\r\r\r\r");  // three pen changes: 2, 3, 2 again
        plot_job(machine);
        // raw_file holds the exact bytes sent to the plotter, handshakes included.
        return read_all(plotter.raw_file());
    }
};

// Removes every BEL CR pair. The search resumes at the same position after each erase, so adjacent
// pairs all go: "A\x07\r\x07\rB" becomes "AB".
std::string without_handshakes(std::string stream) {
    for (auto at = stream.find("\x07\r"); at != std::string::npos; at = stream.find("\x07\r", at))
        stream.erase(at, 2);
    return stream;
}

TEST(RenderPlot, HpglIsThePlotJobsStreamWithoutTheHandshakes) {
    PlotFixture f;
    const std::string job = f.plot_job_stream();
    // Without a pen change or a BEL in the job, the comparison below would prove nothing about
    // handshake removal.
    ASSERT_NE(job.find("SP;"), std::string::npos) << "the job had no pen change";
    ASSERT_NE(job.find('\x07'), std::string::npos);

    std::ostringstream messages;
    ASSERT_EQ(render_command({f.test.root.path(), {"PIC"}, f.test.root.path() / "pic.hpgl"}, messages), 0)
        << messages.str();
    const std::string hpgl = read_all(f.test.root.path() / "pic.hpgl");
    // The rendered HP-GL must equal the plot job's stream byte for byte, minus only the handshake
    // pairs.
    EXPECT_EQ(hpgl, without_handshakes(job));
    EXPECT_EQ(hpgl.find_first_of("\x07\x1b"), std::string::npos);

    // The skip comes after the main checks have already run. Only the external check needs hp2xx.
    if (!testing::hp2xx_installed()) GTEST_SKIP() << "hp2xx is not installed";
    const testing::ConverterReport report =
        testing::hp2xx_convert(f.test.root.path() / "pic.hpgl", f.test.root.path() / "hp2xx.svg");
    EXPECT_EQ(report.exit_status, 0) << report.text;
    EXPECT_EQ(report.ignored, 0) << report.text;
    EXPECT_EQ(report.unexpected, 0) << report.text;
    // More than 20 instructions must have been read, so a nearly empty file cannot pass.
    EXPECT_GT(report.read, 20) << report.text;
}

TEST(RenderPlot, SvgIsTheBuiltInPlottersDrawing) {
    PlotFixture f;
    // The call is made for its side effect: the built-in plotter writes svg_file. The returned
    // stream is not needed.
    f.plot_job_stream();
    std::ostringstream messages;
    ASSERT_EQ(render_command({f.test.root.path(), {"PIC"}, f.test.root.path() / "pic.svg"}, messages), 0)
        << messages.str();
    // The rendered SVG must be byte-identical to the built-in plotter's drawing of the same job.
    EXPECT_EQ(read_all(f.test.root.path() / "pic.svg"), read_all(f.plotter.svg_file()));
}

// A known drawing: one stroke in pen 1, two in pen 2 (a pen-up gap between);
// the strokes of a pen in a row share its path, one subpath each.
TEST(RenderPlot, SvgHoldsAPathPerPenWithASubpathPerStroke) {
    if (!testing::xmllint_installed()) GTEST_SKIP() << "xmllint is not installed";
    RenderRoot r;
    r.root.put_file('A', "KNOWN.GRF",
                    testing::graph_file({testing::drawing_record(100, 50, 1, "R20D10"),
                                         testing::drawing_record(20, 30, 2, "R5BR5R5")}));
    ASSERT_EQ(r.render({"KNOWN"}, "known.svg"), 0) << r.messages.str();
    const fs::path svg = r.out("known.svg");
    // local-name() matches path elements whatever their XML namespace. There must be exactly one
    // path per pen.
    EXPECT_EQ(testing::xml_count(svg, "count(//*[local-name()=\"path\"])"), 2);
    // Counts the subpaths of a pen's path by counting the M and m characters in its d attribute:
    // the full length minus the length with them removed. "M0 0L5 0M10 0L15 0" gives 2.
    const auto subpaths = [&](const std::string& ink) {
        const std::string data = "//*[local-name()=\"path\"][@stroke=\"" + ink + "\"]/@d";
        return testing::xml_count(
            svg, "string-length(" + data + ") - string-length(translate(" + data + ", \"Mm\", \"\"))");
    };
    EXPECT_EQ(subpaths("#000000"), 1);
    // The pen-up move BR5 splits pen 2's drawing into two strokes, while pen 1's single stroke
    // gives one.
    EXPECT_EQ(subpaths("#d01010"), 2);
}

struct ProgressCase {
    const char* name;
    int files;
    bool terminal;
    bool progress_shown;
};

class RenderProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(RenderProgress, ShownOnATerminalForMoreThanAFewFiles) {
    const ProgressCase& c = GetParam();
    RenderRoot r;
    // Each input is the same graph, A, so every progress line ends with A:A.GRF.
    ASSERT_EQ(r.render(std::vector<std::string>(static_cast<std::size_t>(c.files), "A"), "out.png", 1, false,
                       c.terminal),
              0);
    // The final progress line counts the last file as N of N.
    const std::string last =
        "dova render: " + std::to_string(c.files) + " of " + std::to_string(c.files) + ": A:A.GRF";
    if (c.progress_shown) {
        // Each progress line starts with CR and ESC [K, which erase the current terminal line so
        // the next count overwrites the last.
        EXPECT_NE(r.messages.str().find("\r\x1b[K" + last), std::string::npos) << r.messages.str();
        // The output must end with a newline so that later terminal output starts on a fresh line.
        EXPECT_TRUE(r.messages.str().ends_with("\n")) << "the terminal's next line is clear";
    } else {
        EXPECT_EQ(r.messages.str(), "");
    }
}

// On a terminal, 3 files show no progress and 4 do. Without a terminal, even 12 files show
// nothing.
INSTANTIATE_TEST_SUITE_P(Progress, RenderProgress,
                         ::testing::Values(ProgressCase{"single_file", 1, true, false},
                                           ProgressCase{"a_few_files", 3, true, false},
                                           ProgressCase{"more_than_a_few", 4, true, true},
                                           ProgressCase{"not_a_terminal", 12, false, false}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// A problem while the progress line shows: the line is cleared for it, so
// the message stands on a line of its own.
TEST(RenderProgressLine, ProblemsClearTheProgressLineFirst) {
    RenderRoot r;
    // Four inputs make the progress line appear, and the failing NOPE makes the status 1.
    EXPECT_EQ(r.render({"A", "NOPE", "A", "A"}, "out.png", 1, false, true), 1);
    // The problem line starts with CR and ESC [K, so it replaces the progress text instead of
    // being appended to it.
    EXPECT_NE(r.messages.str().find("\r\x1b[Kdova render: NOPE: cannot open"), std::string::npos)
        << r.messages.str();
}

}  // namespace
}  // namespace dova
