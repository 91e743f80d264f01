// Feeds arbitrary bytes to the library reader as DOVA.SYM: every group of a
// group table taken from the first record is loaded, each symbol read and
// looked up by name. Refusals with the system's error codes are fine; a read
// or write outside the index tables is not.
#include "tools/library_file.h"

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_machine.h"
#include "platform/dos_files.h"
#include "platform/failure.h"

namespace {

std::filesystem::path fuzz_root() {
    static const auto root = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("dova-fuzz-library-" + std::to_string(getpid()));
        std::filesystem::create_directories(path / "A");
        return path;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dova;
    const auto root = fuzz_root();
    dova::fuzzing::put_file(root / "A" / library_file_name,
                            std::string_view(reinterpret_cast<const char*>(data), size));

    // The group table: one byte per group from the start of the file, small
    // record numbers so that the index usually lies inside the input.
    std::array<int, library_group_count + 1> group_table{};
    for (int g = 1; g <= library_group_count; ++g) {
        group_table[static_cast<std::size_t>(g)] = static_cast<std::size_t>(g) < size ? data[g] % 16 : g + 1;
    }

    DosFiles files(root);
    GroupIndex index;
    open_library(files);
    for (int group = 0; group <= library_group_count + 1; ++group) {
        try {
            load_group_index(files, group_table, group, index);
            for (int k = 0; k <= index.symbol_count; ++k) {
                try {
                    (void)read_symbol(files, index, k);
                } catch (const Failure&) {
                }
            }
            if (index.symbol_count > 0) {
                const std::string name = index.names[static_cast<std::size_t>(index.symbol_count - 1)];
                (void)find_symbol_by_name(files, group_table, group, name, index);
            }
        } catch (const Failure&) {
        }
    }
    close_library(files);
    return 0;
}
