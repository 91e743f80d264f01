// A headless run of the dova program in the background, for tests that stop
// it from outside (SIGKILL) at a moment of their choosing.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/headless_run.h"

extern char** environ;

namespace dova::testing {

class BackgroundProgram {
public:
    // Starts dova --headless over `root` with the key script `keys`; its
    // standard error goes to `errors`.
    BackgroundProgram(const std::filesystem::path& root, const std::filesystem::path& keys,
                      const std::filesystem::path& errors) {
        args_ = {dova_program.string(), "--headless", "--root", root.string(), "--keys", keys.string()};
        std::vector<char*> argv;
        for (std::string& arg : args_)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) pid_ = -1;
    }
    ~BackgroundProgram() {
        if (pid_ > 0) kill_now();
    }
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    bool started() const { return pid_ > 0; }
    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
        status_ = status;
        pid_ = -1;
        return false;
    }
    void kill_now() {
        if (!running()) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        pid_ = -1;
    }
    // The exit status once it ends by itself, -1 when it did not exit.
    int wait() {
        if (pid_ > 0) waitpid(pid_, &status_, 0);
        pid_ = -1;
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

private:
    std::vector<std::string> args_;
    pid_t pid_ = -1;
    int status_ = 0;
};

inline std::string file_or_empty(const std::filesystem::path& file) {
    return std::filesystem::exists(file) ? read_all(file) : std::string();
}

// For tests that kill the program: a folder of key scripts and drive roots,
// and a template root whose library diskette is already written, so that a
// kill never lands in the program's first use of a drive root.
class KilledRunTest : public ::testing::Test {
protected:
    TempRoot folder;
    std::filesystem::path template_root = folder.path() / "template";

    void SetUp() override {
        if (!std::filesystem::exists(dova_program)) GTEST_FAIL() << dova_program << " is not built";
        write_keys("empty.keys", "");
        ASSERT_EQ(BackgroundProgram(template_root, path("empty.keys"), path("errors.txt")).wait(), 0);
    }
    std::filesystem::path path(const char* name) const { return folder.path() / name; }
    void write_keys(const char* name, const std::string& script) const {
        std::ofstream(path(name), std::ios::binary) << script;
    }
    // A copy of the template root under `name`.
    std::filesystem::path fresh_root(const std::string& name) const {
        const std::filesystem::path root = folder.path() / name;
        std::filesystem::copy(template_root, root, std::filesystem::copy_options::recursive);
        return root;
    }
};

}  // namespace dova::testing
