/*
 * Parses a DOS serial settings text into LinkSettings. Everything after the first colon is split
 * at commas. The first four fields, when not empty, replace the defaults in order, and every later
 * field is an option. Any malformed piece throws Failure with bad_file_name.
 */
#include "platform/serial/link_settings.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/failure.h"

namespace dova {

namespace {

// Always yields at least one field: "" gives one empty field, and "2400,,7" gives three with an
// empty middle one.
std::vector<std::string_view> split_fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = text.find(',');
        fields.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        text.remove_prefix(comma + 1);
    }
}

int number_of(std::string_view text) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be digits. "12x", an empty field, a negative number and a value too
    // large for int all fail.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0) {
        throw Failure(code::bad_file_name);
    }
    return value;
}

// An option with an optional number ("CS65535", "DS"): the number, or 0.
int option_time(std::string_view field) {
    // "CS" alone gives 0, "CS65535" gives 65535, and "CSX" throws.
    return field.size() > 2 ? number_of(field.substr(2)) : 0;
}

}  // namespace

LinkSettings parse_link_settings(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) throw Failure(code::bad_file_name);
    const std::vector<std::string_view> fields = split_fields(text.substr(colon + 1));
    LinkSettings settings;
    // fields[0] always exists. The speed is not range-checked here; open rejects speeds termios
    // lacks.
    if (!fields[0].empty()) settings.bits_per_second = number_of(fields[0]);
    if (fields.size() > 1 && !fields[1].empty()) {
        if (fields[1].size() != 1 || std::string_view("NEOSM").find(fields[1][0]) == std::string_view::npos) {
            throw Failure(code::bad_file_name);
        }
        settings.parity = fields[1][0];
    }
    if (fields.size() > 2 && !fields[2].empty()) settings.data_bits = number_of(fields[2]);
    if (fields.size() > 3 && !fields[3].empty()) settings.stop_bits = number_of(fields[3]);
    // Also checks the defaults, so "COM1:2400,S,9" fails here after the parity has already been
    // accepted.
    if (settings.data_bits < 5 || settings.data_bits > 8 || settings.stop_bits < 1 ||
        settings.stop_bits > 2) {
        throw Failure(code::bad_file_name);
    }
    // LF, BIN, ASC and anything starting with PE are accepted and ignored. Any other field,
    // including an empty one from a trailing comma, fails.
    for (std::size_t i = 4; i < fields.size(); ++i) {
        const std::string_view option = fields[i];
        if (option == "RS") {
            settings.rts_off = true;
        } else if (option.rfind("CS", 0) == 0) {
            settings.cts_timeout_ms = option_time(option);
        } else if (option.rfind("DS", 0) == 0) {
            settings.dsr_timeout_ms = option_time(option);
        } else if (option.rfind("CD", 0) == 0) {
            settings.cd_timeout_ms = option_time(option);
        } else if (option != "LF" && option != "BIN" && option != "ASC" && option.rfind("PE", 0) != 0) {
            throw Failure(code::bad_file_name);
        }
    }
    return settings;
}

}  // namespace dova
