// Feeds arbitrary bytes to the graph list reader as a list file (NAME.GFL),
// both as a whole and from drive B through the file the display option opens,
// and checks that the two give the same names.
#include "graph/graph_list.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "platform/failure.h"

namespace {

using namespace dova;

// Far more names than any list holds: a list of nothing but commas still ends.
constexpr std::size_t max_items = 100000;

const std::filesystem::path& root() {
    static const std::filesystem::path path = fuzzing::make_root("graph-list");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> whole = graph_list_items(bytes);

    fuzzing::put_file(root() / "B" / "LIST.GFL", bytes);
    fuzzing::FuzzMachine m(root());
    m.state.data_drive = "B:";
    std::vector<std::string> read;
    try {
        GraphListItems items = open_graph_list(m.machine, "LIST");
        while (!items.at_end() && read.size() < max_items)
            read.push_back(items.next());
    } catch (const Failure&) {
        return 0;
    }
    if (read.size() < max_items && read != whole) __builtin_trap();
    return 0;
}
