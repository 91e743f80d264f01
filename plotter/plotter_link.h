// The serial link to a pen plotter: opening it with the plotter type's
// initialisation, command lines ended by CR, reply items, and the block
// handshakes of the two command languages. The link also keeps the pen last
// selected and the scaling last sent, which start again at 0 on every opening.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "platform/serial_port.h"

namespace dova {

// The fixed settings of the first serial port.
inline constexpr std::string_view link_settings = "COM1:2400,S,7,1,RS,CS65535,DS,CD";
inline constexpr int link_bytes_per_second = 240;  // 2400 bit/s, ten bits a character
inline constexpr int max_reply_item_length = 255;

inline constexpr char hpgl_enquiry = 7;    // BEL
inline constexpr char type2_enquiry = 17;  // DC1, followed by "0"
inline constexpr char type2_ready = 1;     // SOH

// Plotter types of the configuration.
namespace plotter_type {
inline constexpr int none = 0;
inline constexpr int hpgl_handshake_mode = 1;
inline constexpr int type2 = 2;
inline constexpr int hpgl = 3;
}  // namespace plotter_type

inline bool speaks_hpgl(int type) {
    return type == plotter_type::hpgl_handshake_mode || type == plotter_type::hpgl;
}

// The initialisation sent when the link opens (empty for type 3).
std::string link_initialisation(int type);

class PlotterLink {
public:
    // Told about a failure inside the type-2 handshake, which then ends as if
    // the reply had come; without a handler such a failure propagates.
    using HandshakeFailure = std::function<void(const Failure&)>;

    PlotterLink(SerialPort& port, int type, HandshakeFailure on_type2_failure = {});
    ~PlotterLink();
    PlotterLink(const PlotterLink&) = delete;
    PlotterLink& operator=(const PlotterLink&) = delete;

    // Opens the port, resets the link state and sends the initialisation.
    void open();
    void close();

    void send_line(std::string_view text);  // the text and one CR
    // One reply item: leading blanks skipped, up to a comma or CR (consumed),
    // LF dropped, at most 255 characters.
    std::string read_item();
    std::vector<std::string> read_items(int count);

    void hpgl_handshake();   // BEL CR, one reply item ignored
    void type2_handshake();  // DC1 "0" CR until the reply item is SOH

    int type() const { return type_; }
    std::uint64_t bytes_sent() const { return bytes_sent_; }

    // Link state, reset on opening: the pen and scaling last sent to the plotter.
    int selected_colour = 0;
    int scaling_x = 0;
    int scaling_y = 0;

private:
    SerialPort& port_;
    int type_;
    HandshakeFailure on_type2_failure_;
    std::uint64_t bytes_sent_ = 0;
};

}  // namespace dova
