// `dova render` as a user runs it: the real program, the bundled library
// diskette, graph files in a folder of the user's, exit statuses and what is
// said on stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/test_machine.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

const fs::path dova_program = fs::path(DOVA_BINARY_DIR) / "app" / "dova";

std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A user's folder with a copy of the sample drawing, and drives of its own.
struct UserFolder {
    testing::TempRoot folder;
    fs::path drives = folder.path() / "drives";
    fs::path drawings = folder.path() / "drawings";
    int status = -1;
    std::string errors;

    // Runs "dova render ARGUMENTS" in the drawings folder.
    int render(const std::string& arguments) {
        fs::create_directories(drawings);
        const std::string command = "cd '" + drawings.string() + "' && '" + dova_program.string() +
                                    "' render --root '" + drives.string() + "' " + arguments + " 2>'" +
                                    (folder.path() / "stderr.txt").string() + "' >/dev/null";
        const int raw = std::system(command.c_str());
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        errors = read_all(folder.path() / "stderr.txt");
        return status;
    }
};

class RenderCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(dova_program)) GTEST_FAIL() << dova_program << " is not built";
    }
};

TEST_F(RenderCommandLine, FileInTheCurrentFolderConvertsSilently) {
    UserFolder user;
    ASSERT_EQ(user.render("FARM -o first.png"), 0) << user.errors;  // the sample on drive A
    fs::copy_file(user.drives / "A" / "FARM.GRF", user.drawings / "farm.grf");
    ASSERT_EQ(user.render("farm.grf -o farm.png --scale 2"), 0) << user.errors;
    EXPECT_EQ(user.errors, "");
    EXPECT_TRUE(fs::exists(user.drawings / "farm.png"));
    EXPECT_GT(fs::file_size(user.drawings / "farm.png"), fs::file_size(user.drawings / "first.png"));
}

TEST_F(RenderCommandLine, MissingFileIsOneLineAndStatusOne) {
    UserFolder user;
    EXPECT_EQ(user.render("old/NOPE.GRF FARM -o out.svg"), 1);
    EXPECT_EQ(user.errors, "dova render: old/NOPE.GRF: no such file\n");
    EXPECT_TRUE(fs::exists(user.drawings / "out-2.svg"));
}

struct UsageCase {
    const char* name;
    std::string arguments;
};

class RenderUsage : public RenderCommandLine, public ::testing::WithParamInterface<UsageCase> {};

// Wrong options are usage errors, with a status of their own above 100.
TEST_P(RenderUsage, IsRefusedBeforeAnythingIsWritten) {
    UserFolder user;
    user.render(GetParam().arguments);
    EXPECT_GT(user.status, 100) << user.errors;
    EXPECT_NE(user.errors.find("Run with --help"), std::string::npos) << user.errors;
    EXPECT_TRUE(fs::is_empty(user.drawings));
}

INSTANTIATE_TEST_SUITE_P(Usage, RenderUsage,
                         ::testing::Values(UsageCase{"unknown_extension", "FARM -o farm.gif"},
                                           UsageCase{"scale_for_a_drawing", "FARM -o farm.svg --scale 2"},
                                           UsageCase{"aspect_for_hpgl", "FARM -o farm.plt --aspect"},
                                           UsageCase{"scale_too_large", "FARM -o farm.png --scale 9"},
                                           UsageCase{"no_input", "-o farm.png"}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace dova
