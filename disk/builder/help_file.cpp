/*
 * Converts the help source into DOVA.HLP line by line: strips a trailing CR, rejects long lines
 * and quotes, quotes the lines the reader would split or trim, and finally demands exactly
 * help_items lines.
 */
#include "disk/builder/help_file.h"

#include <sstream>
#include <stdexcept>

namespace dova::diskette {

std::string help_file_bytes(const std::string& source) {
    std::istringstream in(source);
    std::string line;
    std::string bytes;
    int count = 0;
    while (std::getline(in, line)) {
        ++count;
        // Without this, a source saved with CR LF would count each line one character longer and
        // write a stray CR into every item.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = "help line " + std::to_string(count);
        if (line.size() > static_cast<std::size_t>(help_item_width))
            throw std::runtime_error(where + " is too long");
        if (line.find('"') != std::string::npos) throw std::runtime_error(where + " holds a double quote");
        // A blank row must not be an empty item; the reader skips leading blanks anyway.
        const bool quote = line.find(',') != std::string::npos || line.empty() || line.front() == ' ';
        bytes += (quote ? "\"" + line + "\"" : line) + "\r\n";
    }
    // Checked only after every line passes, so a line error is reported before a wrong count.
    if (count != help_items) throw std::runtime_error("the help file needs exactly 42 lines");
    return bytes;
}

}  // namespace dova::diskette
