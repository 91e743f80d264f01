// Drive A is written in a side folder and renamed into place when complete,
// so that a run broken off half-way does not leave a partial diskette that
// later runs would take as the user's own.
#include "app/drive_root.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "disk/bundled_diskette.h"
#include "platform/dos_name.h"
#include "platform/host_file.h"

namespace dova {

namespace {

// A DOS name "NAME.EXT" already in the form the drive keeps it (capitals, no
// drive), so the file stays inside the drive folder under the name looked for.
bool plain_dos_name(std::string_view name) {
    const auto dos_name = parse_dos_name(name, 'A');
    return dos_name && dos_name->file == name;
}

void write_library_diskette(const std::filesystem::path& root) {
    const std::filesystem::path partial = root / "A.partial";
    std::filesystem::remove_all(partial);
    std::filesystem::create_directories(partial);
    for (const BundledFile& file : bundled_diskette()) {
        if (!plain_dos_name(file.name)) {
            throw std::runtime_error("bundled diskette holds a bad file name: " + std::string(file.name));
        }
        write_host_file(partial / std::string(file.name), file.bytes);
    }
    std::filesystem::rename(partial, root / "A");
}

}  // namespace

void prepare_drives(const std::filesystem::path& root) {
    try {
        std::filesystem::create_directories(root);
        if (!std::filesystem::exists(root / "A")) write_library_diskette(root);
        // Also at later starts: a run broken off after drive A leaves the others
        // to be made. Whatever already stands under a drive's name (a folder, or a
        // link the user made) is left as it is.
        for (const char* drive : {"B", "C", "D"}) {
            const std::filesystem::path folder = root / drive;
            if (!std::filesystem::exists(std::filesystem::symlink_status(folder))) {
                std::filesystem::create_directory(folder);
            }
        }
    } catch (const std::filesystem::filesystem_error& error) {
        throw std::runtime_error(error.what());
    }
}

}  // namespace dova
