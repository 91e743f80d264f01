// Runs of the real dova program, headless, from a key script to the dumps,
// each over a drive root of its own. For tests that link the program's
// binary folder in as DOVA_BINARY_DIR.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/test_machine.h"

namespace dova::testing {

inline const std::filesystem::path dova_program = std::filesystem::path(DOVA_BINARY_DIR) / "app" / "dova";

inline std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// One headless run with every dump asked for; run() may be called again on
// the same drive root.
struct HeadlessRun {
    TempRoot folder;
    std::filesystem::path root = folder.path() / "drives";
    int status = -1;
    std::string stderr_text;

    int run(std::string_view script, const std::string& extra_options = "") {
        std::ofstream(folder.path() / "keys.txt", std::ios::binary) << script;
        const std::string command = dova_program.string() + " --headless --root " + root.string() +
                                    " --keys " + (folder.path() / "keys.txt").string() + " --text-dump " +
                                    path("text.txt") + " --vram-dump " + path("vram.bin") + " --screenshot " +
                                    path("shot.png") + " --events " + path("events.txt") + " " +
                                    extra_options + " 2>" + path("stderr.txt");
        const int raw = std::system(command.c_str());
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        stderr_text = read_all(folder.path() / "stderr.txt");
        return status;
    }
    std::string path(const char* name) const { return (folder.path() / name).string(); }
    std::string dump(const char* name) const { return read_all(folder.path() / name); }
    std::vector<std::string> text() const { return lines_of(dump("text.txt")); }
    std::string drive_file(char drive, const char* name) const {
        return read_all(root / std::string(1, drive) / name);
    }
};

}  // namespace dova::testing
