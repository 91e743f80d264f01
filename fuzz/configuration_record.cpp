// Feeds arbitrary bytes to start-up's configuration reader as the library
// file DOVA.SYM (its first record holds the group table and the device
// configuration), then rewrites the record as main option 5 does and reads
// it again. Refusals with the system's error codes are fine.
#include "shell/configuration_record.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_machine.h"
#include "platform/failure.h"

namespace {

const std::filesystem::path& root() {
    static const std::filesystem::path path = dova::fuzzing::make_root("configuration");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dova;
    fuzzing::put_file(root() / "A" / "DOVA.SYM", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzzing::FuzzMachine m(root());
    try {
        read_configuration(m.machine);
        // Entry 0 is the number of groups; the others are first record numbers, checked when used.
        if (m.state.group_table[0] < 0 || m.state.group_table[0] > max_symbol_groups) __builtin_trap();
        write_configuration(m.machine, "BNNN1");
        read_configuration(m.machine);
    } catch (const Failure&) {
    }
    return 0;
}
