/*
 * Implements the test doubles: a key queue, a recording printer and serial port, and a temporary
 * drive root. Running out of queued keys or serial replies throws ProgramEnd with script_finished,
 * which is how a scripted test ends the program under test. TempRoot makes a randomly named folder
 * under the system temp directory and removes it again on destruction. TestMachine creates its
 * drive folders before its DosFiles is built over them.
 */
#include "tests/support/test_machine.h"

#include <fstream>
#include <iterator>
#include <random>

#include "platform/failure.h"

namespace dova::testing {

void QueuedInput::type(std::string_view text) {
    for (char c : text)
        keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
}

std::optional<Key> QueuedInput::read_key() {
    if (keys.empty()) throw ProgramEnd{ProgramEnd::Reason::script_finished};
    Key key = keys.front();
    keys.pop_front();
    // A queued no_key stands for one poll that finds the keyboard empty, so it is consumed and
    // reported as no key.
    if (key == no_key) return std::nullopt;
    return key;
}

std::optional<PenPress> QueuedInput::light_pen_query() {
    // While pen events are off, queued presses stay in the queue for later.
    if (!pen_events_on || pen_presses.empty()) return std::nullopt;
    PenPress press = pen_presses.front();
    pen_presses.pop_front();
    return press;
}

void RecordingPrinter::open() {
    // A set fail_with throws before open_now is set, so a failed open leaves the port closed.
    if (fail_with != 0) throw Failure(fail_with);
    open_now = true;
}

void RecordingPrinter::write(std::string_view bytes) {
    // A failing write records nothing in received.
    if (fail_with != 0) throw Failure(fail_with);
    received.append(bytes);
}

void RecordingSerial::open(std::string_view s) {
    settings = s;
    open_now = true;
}

char RecordingSerial::read_byte() {
    if (replies.empty()) throw ProgramEnd{ProgramEnd::Reason::script_finished};
    char c = replies.front();
    replies.pop_front();
    return c;
}

TempRoot::TempRoot() {
    std::random_device random;
    // Two random numbers side by side name the folder, so tests running at once get folders of
    // their own.
    path_ = std::filesystem::temp_directory_path() /
            ("dova-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempRoot::~TempRoot() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ignored);
}

void TempRoot::put_file(char drive, const std::string& name, std::string_view bytes) const {
    auto folder = path_ / std::string(1, drive);
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempRoot::read_file(char drive, const std::string& name) const {
    std::ifstream in(path_ / std::string(1, drive) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The path is returned either way; root is declared before files in TestMachine, so it is already
// constructed when this runs inside the initializer list.
static std::filesystem::path make_drives(const TempRoot& root, bool make) {
    if (make) {
        for (char drive : {'A', 'B', 'C', 'D'})
            std::filesystem::create_directories(root.path() / std::string(1, drive));
    }
    return root.path();
}

TestMachine::TestMachine(bool make_drives_now) : files(make_drives(root, make_drives_now)) {}

}  // namespace dova::testing
