#include "app/root_problem.h"

#include <system_error>

namespace dova {

namespace {

// The system's words for an error, begun in lower case to sit inside a sentence.
std::string reason(const std::error_code& error) {
    std::string text = error.message();
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' &&
        (text.size() < 2 || text[1] < 'A' || text[1] > 'Z'))
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

const char* const advice = "; give a folder you can write with --root DIR";

}  // namespace

std::string drive_root_problem(const std::filesystem::path& root) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(root, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return "the drive root " + root.string() + " is a file, not a folder" + advice;
    }
    if (!std::filesystem::exists(status)) {
        std::filesystem::create_directories(root, error);
        if (error)
            return "cannot create the drive folder " + root.string() + " (" + reason(error) + ")" + advice;
    }
    // A folder that is there: try to make something in it.
    const std::filesystem::path probe = root / ".dova-write-test";
    std::filesystem::create_directory(probe, error);
    if (error)
        return "cannot write in the drive folder " + root.string() + " (" + reason(error) + ")" + advice;
    std::filesystem::remove(probe, error);
    return {};
}

}  // namespace dova
