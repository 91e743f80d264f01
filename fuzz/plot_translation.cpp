// Feeds arbitrary bytes to the plot job's road as a graph file: every object
// the reader accepts is prepared and translated into HP-GL and into the
// type-2 command set, and sent to a plotter that answers every handshake.
// The first byte picks the layout (horizontal, or one of the three vertical
// ones). Incorrect records end the file; damaged strings are sent as they are.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "fuzz/fuzz_machine.h"
#include "graph/graph_file.h"
#include "platform/failure.h"
#include "plotter/hpgl_translator.h"
#include "plotter/plot_object_of.h"
#include "plotter/plotter_link.h"
#include "plotter/prepare_object.h"
#include "plotter/type2_translator.h"
#include "shell/error_trap.h"

namespace {

using namespace dova;

constexpr int max_records = 64;

// A plotter that answers every enquiry at once and keeps nothing it is sent.
struct AnsweringPort : SerialPort {
    int type = 1;
    std::deque<char> replies;
    bool open_now = false;
    void open(std::string_view) override { open_now = true; }
    void write(std::string_view bytes) override {
        for (const char byte : bytes) {
            if (byte == '\x07') replies.push_back('\r');
            if (byte == '\x11') replies.insert(replies.end(), {'\x01', '\r'});
        }
    }
    char read_byte() override {
        if (replies.empty()) throw ProgramEnd{ProgramEnd::Reason::script_finished};
        const char byte = replies.front();
        replies.pop_front();
        return byte;
    }
    void close() override { open_now = false; }
    bool is_open() const override { return open_now; }
};

const std::filesystem::path& root() {
    static const std::filesystem::path path = fuzzing::make_root("plot");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int layout_state = data[0] % 4;
    fuzzing::put_file(root() / "B" / "IN.GRF",
                      std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    fuzzing::FuzzMachine m(root());
    AnsweringPort port;
    PlotterLink hpgl_link(port, 1, [](const Failure&) {});
    PlotterLink type2_link(port, 2, [](const Failure&) {});
    HpglTranslator hpgl(hpgl_link, layout_state, [](int) {});
    Type2Translator type2(type2_link, layout_state);
    try {
        m.files.open(input_file_number, "B:IN.GRF", FileMode::input);
        for (int record = 0; record < max_records && !m.files.at_end(input_file_number); ++record) {
            read_object(m.machine);
            if (m.state.esc_flag != 0) break;
            for (const bool type2_plotter : {false, true}) {
                PlotObject object = plot_object_of(m.state);
                const int text_height = prepare_object(object, m.state.point_list);
                if (type2_plotter) {
                    type2.translate_and_send(object, text_height, m.state.loaded_font, m.files);
                } else {
                    hpgl.translate_and_send(object, text_height, m.state.loaded_font, m.files);
                }
            }
        }
    } catch (const Failure&) {
    } catch (const FatalError&) {
    }
    return 0;
}
