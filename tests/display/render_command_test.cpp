// The render command: graph files drawn without a window and saved as PNG.
#include "graph/render_command.h"

#include <gtest/gtest.h>
#include <png.h>

#include <optional>
#include <string>
#include <vector>

#include "graph/display_option.h"
#include "platform/render.h"
#include "tests/display/graph_fixtures.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::line_file;
using testing::line_record;
using testing::TempRoot;

struct Picture {
    int width_px = 0;
    int height_px = 0;
    std::vector<std::uint8_t> rgb;
    Rgb at(int x, int y) const {
        const auto i = (static_cast<std::size_t>(y) * width_px + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

std::optional<Picture> read_png(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    Picture picture;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) return std::nullopt;
    picture.width_px = static_cast<int>(image.width);
    picture.height_px = static_cast<int>(image.height);
    return picture;
}

// Drives A..D with graph files whose lines sit at their own heights.
struct RenderRoot {
    TempRoot root;
    std::filesystem::path out() const { return root.path() / "out.png"; }
    std::filesystem::path out(int number) const {
        return root.path() / ("out-" + std::to_string(number) + ".png");
    }

    RenderRoot() {
        for (char drive : {'A', 'B', 'C', 'D'})
            std::filesystem::create_directories(root.path() / std::string(1, drive));
        // A: colour 1 on background 1 (blue), palette 1 (cyan).
        root.put_file('A', "A.GRF", line_file(40, 1, 1, 1));
        // B: colour 2 on background 4 (red), palette 0 (red).
        root.put_file('A', "B.GRF", line_file(60, 2, 4, 0));
        root.put_file('A', "PLAN.GRF", line_file(100, 3, 1, 1));
        root.put_file('B', "ONB.GRF", line_file(120, 3, 2, 1));
    }

    int render(std::string_view name) { return render_command(root.path(), name, out()); }
};

TEST(RenderCommand, DrawsAGraphFileInItsColours) {
    RenderRoot r;
    ASSERT_EQ(r.render("A"), 0);
    const auto picture = read_png(r.out());
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width_px, 320);
    ASSERT_EQ(picture->height_px, 200);
    EXPECT_EQ(picture->at(10, 40), graphics_colour(1, 1, 1));
    EXPECT_EQ(picture->at(10, 41), graphics_colour(0, 1, 1));
    EXPECT_EQ(picture->at(30, 40), graphics_colour(0, 1, 1));
}

// Lists: one picture per item, numbered by its place; each file on a clear screen.
TEST(RenderCommand, ListGivesOnePicturePerItem) {
    RenderRoot r;
    r.root.put_file('A', "PLAN.GFL", "A,NOPE\r\nB\r\n\x1a");

    EXPECT_EQ(r.render("PLAN"), 1);  // NOPE could not be drawn

    const auto first = read_png(r.out(1));
    const auto third = read_png(r.out(3));
    ASSERT_TRUE(first && third);
    EXPECT_FALSE(std::filesystem::exists(r.out(2)));
    EXPECT_FALSE(std::filesystem::exists(r.out()));
    EXPECT_EQ(first->at(10, 40), graphics_colour(1, 1, 1));
    EXPECT_EQ(third->at(10, 60), graphics_colour(2, 4, 0));
    EXPECT_EQ(third->at(10, 40), graphics_colour(0, 4, 0)) << "the first file was not cleared away";
}

// Keys from a queue; keeps what the colour display showed at the last key read.
class CapturingInput : public testing::QueuedInput {
public:
    explicit CapturingInput(const Adapter& adapter) : adapter_(adapter) {}
    ColourAdapter last_seen;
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
    const std::string file = line_record(40, 1, 1, 1) + line_record(60, 2, 5, 0) + "\x1a";
    RenderRoot r;
    r.root.put_file('A', "TWO.GRF", file);
    ASSERT_EQ(r.render("TWO"), 0);
    const auto rendered = read_png(r.out());
    ASSERT_TRUE(rendered);

    testing::TestMachine t;
    t.root.put_file('A', "TWO.GRF", file);
    t.state.palette = 0;  // as start-up leaves it
    CapturingInput input(t.adapter);
    Machine machine{t.state, t.display, input, t.files, t.printer, t.serial};
    input.type("TWO");
    input.press(Key::character(13));
    input.press(Key::character(13));
    display_graph_files(machine);

    const RgbImage shown = render_colour_display(input.last_seen);
    ASSERT_EQ(shown.width_px, rendered->width_px);
    ASSERT_EQ(shown.height_px, rendered->height_px);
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
    r.root.put_file('A', "PLAN.GFL", "A\r\n");
    ASSERT_EQ(r.render(GetParam().typed), 0);
    const auto picture = read_png(r.out());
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
    r.root.put_file('A', "CUT.GRF", line_record(40, 1, 1, 1) + "\"D\",0,5\x1a");
    EXPECT_EQ(r.render("CUT"), 1);
    const auto picture = read_png(r.out());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->at(10, 40), graphics_colour(1, 1, 1));
}

struct FailureCase {
    const char* name;
    std::string typed;
};

class RenderFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RenderFailures, ReportAndWriteNothing) {
    RenderRoot r;
    r.root.put_file('A', "EMPTYL.GFL", "\x1a");
    EXPECT_EQ(r.render(GetParam().typed), 1);
    EXPECT_FALSE(std::filesystem::exists(r.out()));
    EXPECT_FALSE(std::filesystem::exists(r.out(1)));
}

INSTANTIATE_TEST_SUITE_P(Failures, RenderFailures,
                         ::testing::Values(FailureCase{"missing_file", "NOPE"},
                                           FailureCase{"name_too_long", "NINELONGX"},
                                           FailureCase{"path_outside_the_drive", "../../etc/passwd"},
                                           FailureCase{"wrong_extension", "A.TXT"},
                                           FailureCase{"empty_list", "EMPTYL"},
                                           FailureCase{"empty_name", ""}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(RenderCommand, RootWithoutDrivesIsAnError) {
    TempRoot empty;
    EXPECT_EQ(render_command(empty.path(), "A", empty.path() / "out.png"), 1);
    EXPECT_FALSE(std::filesystem::exists(empty.path() / "out.png"));
}

}  // namespace
}  // namespace dova
