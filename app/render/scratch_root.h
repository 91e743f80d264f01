// A drive root of its own for graph files that live outside the drives: a
// fresh folder under the system's temporary folder whose drive A is the
// library diskette of the real root and whose drive B shows the host files.
// The drives are links to the folders; a single file is copied in, since a
// drive never opens a file through a link. Removed again when it goes (links
// and copies only, never what the links point at).
#pragma once

#include <filesystem>
#include <string_view>

namespace dova {

class ScratchRoot {
public:
    // library_drive is the real root's drive A. Throws std::runtime_error
    // when no folder can be made.
    explicit ScratchRoot(const std::filesystem::path& library_drive);
    ~ScratchRoot();
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Drive B becomes the host folder itself, so the names of a graph list
    // are looked up there as on a drive.
    void show_folder(const std::filesystem::path& folder);
    // Drive B holds a copy of `file` under the DOS name `dos_name`.
    void show_file(const std::filesystem::path& file, std::string_view dos_name);

private:
    std::filesystem::path path_;
};

}  // namespace dova
