/*
 * Runs a plot job against an in-memory plotter, giving the HP-GL text of one graph file.
 * RecordingPlotter counts each enquiry line instead of keeping it and answers each with one CR, so
 * the link's handshakes succeed without a device. capture_hpgl opens the link, sends "VS",
 * translates each object as read_graph_objects hands it over, and ends with a pen put-away only
 * when the file was read whole.
 */
#include "app/render/hpgl_capture.h"

#include "platform/serial_port.h"
#include "plotter/hpgl_translator.h"
#include "plotter/layout.h"
#include "plotter/plot_object_of.h"
#include "plotter/plotter_link.h"
#include "plotter/prepare_object.h"

namespace dova {

namespace {

constexpr std::string_view enquiry_line = "\x07\r";
constexpr char acknowledgement = '\r';

// A plotter that takes everything at once: it keeps the bytes it is sent,
// except the enquiries, and answers each enquiry with CR.
class RecordingPlotter final : public SerialPort {
public:
    void open(std::string_view) override { open_ = true; }
    void write(std::string_view bytes) override {
        if (bytes == enquiry_line) {
            ++unanswered_;
            return;
        }
        received_.append(bytes);
    }
    char read_byte() override {
        // A read with no enquiry outstanding fails as a device timeout, as a silent plotter would.
        if (unanswered_ == 0) throw Failure(code::device_timeout);
        --unanswered_;
        return acknowledgement;
    }
    void close() override { open_ = false; }
    bool is_open() const override { return open_; }

    const std::string& received() const { return received_; }

private:
    bool open_ = false;
    int unanswered_ = 0;
    std::string received_;
};

}  // namespace

CapturedHpgl capture_hpgl(Machine& machine, std::string_view name) {
    ProgramState& state = machine.state;
    RecordingPlotter plotter;
    PlotterLink link(plotter, plotter_type::hpgl);
    // Clearing the holder-2 colour makes every capture start as the first job of a run, whatever
    // an earlier file left there.
    state.holder2_colour = 0;
    // The pen change of the job: the pen put away before its prompt.
    HpglTranslator translator(link, layout::horizontal, [&](int colour) {
        // Colour 1, or the colour already in holder 2, needs no change; any other colour is stored
        // and the pen put away after a handshake.
        if (colour == 1 || colour == state.holder2_colour) return;
        state.holder2_colour = colour;
        link.hpgl_handshake();
        link.send_line("SP;");
    });
    link.open();
    link.send_line("VS");
    CapturedHpgl captured;
    captured.read = read_graph_objects(machine, name, [&] {
        PlotObject object = plot_object_of(state);
        const int text_height = prepare_object(object, state.point_list);
        translator.translate_and_send(object, text_height, state.loaded_font, machine.files);
    });
    if (captured.read.opened && !captured.read.damaged) {
        link.hpgl_handshake();
        link.send_line("SPPA0,0");
        link.send_line("SP");
    }
    link.close();
    captured.hpgl = plotter.received();
    return captured;
}

}  // namespace dova
