/*
 * Makes and later removes a throwaway drive root. The constructor picks a fresh folder under the
 * temporary folder and links its A to the library drive. show_folder or show_file then fill B, and
 * the destructor deletes the whole folder.
 */
#include "app/render/scratch_root.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace dova {

namespace fs = std::filesystem;

namespace {

constexpr int attempts = 100;

fs::path new_folder() {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error) throw std::runtime_error("no temporary folder: " + error.message());
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // A random number below one billion names the folder. A false result with no error means
        // the name is taken, so another is drawn, up to 100 times.
        const fs::path folder = temporary / ("dova-render-" + std::to_string(random() % 1000000000));
        if (fs::create_directory(folder, error)) return folder;
        if (error)
            throw std::runtime_error("cannot make a folder in " + temporary.string() + ": " +
                                     error.message());
    }
    throw std::runtime_error("cannot make a folder in " + temporary.string());
}

void link_folder(const fs::path& target, const fs::path& link_name) {
    std::error_code error;
    const fs::path absolute_target = fs::absolute(target, error);
    // The target is made absolute so the link still resolves, since a relative target would be
    // read from the link's own folder.
    if (!error) fs::create_directory_symlink(absolute_target, link_name, error);
    if (error) throw std::runtime_error("cannot link " + target.string() + ": " + error.message());
}

}  // namespace

ScratchRoot::ScratchRoot(const fs::path& library_drive) : path_(new_folder()) {
    try {
        link_folder(library_drive, path_ / "A");
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        throw;
    }
}

ScratchRoot::~ScratchRoot() {
    // remove_all takes the links away, never what they point at.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void ScratchRoot::show_folder(const fs::path& folder) {
    link_folder(folder, path_ / "B");
}

void ScratchRoot::show_file(const fs::path& file, std::string_view dos_name) {
    std::error_code error;
    // No error is reported when B is already a folder, but copy_file fails when the name exists,
    // and show_folder needs B to be absent.
    fs::create_directory(path_ / "B", error);
    if (error) throw std::runtime_error("cannot make a folder in " + path_.string() + ": " + error.message());
    fs::copy_file(file, path_ / "B" / std::string(dos_name), error);
    if (error) throw std::runtime_error("cannot copy " + file.string() + ": " + error.message());
}

}  // namespace dova
