/*
 * Wraps a serial port for the plotter. Opening resets the link state and sends the type's
 * initialisation; every line goes out through send_line, which adds CR and counts bytes. Replies
 * are read item by item, and both handshakes are built from send_line and read_item.
 */
#include "plotter/plotter_link.h"

namespace dova {

namespace {

constexpr char carriage_return = 13;
constexpr char line_feed = 10;

}  // namespace

std::string link_initialisation(int type) {
    switch (type) {
        case plotter_type::hpgl_handshake_mode:
            return "\x1b.I255;7;13:";
        case plotter_type::type2:
            return "\x01P&17,48,0,0,13,0,0,1,26";
        default:
            return {};
    }
}

PlotterLink::PlotterLink(SerialPort& port, int type, HandshakeFailure on_type2_failure)
    : port_(port), type_(type), on_type2_failure_(std::move(on_type2_failure)) {}

// Closing here releases the port even when a job unwinds by exception.
PlotterLink::~PlotterLink() {
    close();
}

void PlotterLink::open() {
    port_.open(link_settings);
    // Zeroed so that nothing from an earlier opening carries over.
    selected_colour = 0;
    scaling_x = 0;
    scaling_y = 0;
    bytes_sent_ = 0;
    const std::string initialisation = link_initialisation(type_);
    if (!initialisation.empty()) send_line(initialisation);
}

void PlotterLink::close() {
    if (port_.is_open()) port_.close();
}

void PlotterLink::send_line(std::string_view text) {
    std::string line(text);
    line.push_back(carriage_return);
    port_.write(line);
    // The CR is counted too: "SP;" adds 4 bytes.
    bytes_sent_ += line.size();
}

std::string PlotterLink::read_item() {
    char c = port_.read_byte();
    while (c == ' ' || c == line_feed)
        c = port_.read_byte();  // an LF after the last CR too
    std::string item;
    for (;;) {
        // The terminating comma or CR is consumed but not stored; once 255 characters are stored,
        // reading stops without consuming a terminator.
        if (c == ',' || c == carriage_return) break;
        if (c != line_feed) item.push_back(c);
        if (item.size() == max_reply_item_length) break;
        c = port_.read_byte();
    }
    return item;
}

std::vector<std::string> PlotterLink::read_items(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i)
        items.push_back(read_item());
    return items;
}

void PlotterLink::hpgl_handshake() {
    send_line(std::string(1, hpgl_enquiry));
    read_item();
}

void PlotterLink::type2_handshake() {
    const std::string enquiry{type2_enquiry, '0'};
    try {
        at_place(Place::type2_handshake, [&] {
            for (;;) {
                send_line(enquiry);
                // The whole item is compared, so a reply with other characters after SOH, before
                // the comma or CR, does not count as ready.
                if (read_item() == std::string(1, type2_ready)) return;
            }
        });
    } catch (const Failure& failure) {
        if (!on_type2_failure_) throw;
        on_type2_failure_(failure);
    }
}

}  // namespace dova
