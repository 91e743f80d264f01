// The DOS settings text of a serial port, "COM1:2400,S,7,1,RS,CS65535,DS,CD":
// speed, parity, data bits, stop bits, then options (RS: RTS off; CSn, DSn,
// CDn: milliseconds to wait for CTS, DSR and carrier detect, 0 = ignore).
#pragma once

#include <string_view>

namespace dova {

struct LinkSettings {
    int bits_per_second = 300;
    char parity = 'E';  // N none, E even, O odd, S space, M mark
    int data_bits = 7;
    int stop_bits = 1;
    bool rts_off = false;
    int cts_timeout_ms = 1000;
    int dsr_timeout_ms = 1000;
    int cd_timeout_ms = 0;
};

// Parses a settings text; a malformed one fails with code 64 (bad file name),
// as opening a device under a wrong name does.
LinkSettings parse_link_settings(std::string_view text);

}  // namespace dova
