// Feeds arbitrary bytes to the graph-file reader as an input graph file and
// draws every object it accepts, the way main option 4 shows a file. Any
// outcome but a crash, a sanitizer report or a hang is fine: incorrect
// records set the Esc flag, damaged strings fail with the system's errors.
#include "graph/graph_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz/fuzz_machine.h"
#include "graph/draw_object.h"
#include "platform/failure.h"
#include "shell/error_trap.h"

namespace {

using namespace dova;

constexpr int max_records = 64;

// Drive A holds the small library and font 1; drive B gets the input graph file.
const std::filesystem::path& root() {
    static const std::filesystem::path path = fuzzing::make_root("graph");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::put_file(root() / "B" / "IN.GRF", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzzing::FuzzMachine m(root());
    try {
        m.files.open(input_file_number, "B:IN.GRF", FileMode::input);
        for (int record = 0; record < max_records && !m.files.at_end(input_file_number); ++record) {
            read_object(m.machine);
            if (m.state.esc_flag != 0) break;
            draw_object(m.machine);
        }
    } catch (const Failure&) {
    } catch (const FatalError&) {
    }
    return 0;
}
