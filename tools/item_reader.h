// Reads the items of the system's text files (graph files, graph list files,
// font files, the help file) one after another, regardless of how they are
// spread over lines.
//
// Before an item, blanks and line feeds are skipped. A string item that
// begins with a double quote ends at the next double quote (commas and line
// ends inside belong to it); whatever follows up to the next comma or line end
// is dropped. An unquoted string item ends at the next comma or carriage
// return; line feeds inside it and its trailing blanks are dropped. A number
// item ends at a blank, comma or line end.
// The comma or carriage return that ends an item is consumed, and so is the
// line feed after a carriage return. The end-of-file byte 26 counts as the end
// of the file; an item cut off by the end of the file ends there, and asking
// for an item when the file has ended fails with code 62 (input past end).
//
// Items are bounded: an item longer than max_item_length characters comes back
// as its first max_item_length + 1 characters (the rest up to its delimiter is
// skipped), so a caller with a smaller limit can tell that it is too long.
#pragma once

#include <optional>
#include <string>

#include "platform/dos_files.h"

namespace dova {

inline constexpr int max_item_length = 255;

class ItemReader {
public:
    // Reads the input file open under file_number. The reader keeps at most one
    // byte it has read ahead (the byte after a lone carriage return or after the
    // blanks that end a number); keep one reader for the whole file.
    ItemReader(DosFiles& files, int file_number);

    // True when the file has ended: nothing is read ahead and the next byte is
    // the end-of-file byte or there is none.
    bool at_end();

    // The next string item (quoted or unquoted), without its quotes.
    std::string read_string();

    // The text of the next number item, blanks around it removed.
    std::string read_number_text();

    // The numeric value of the next number item: its leading number (optional
    // sign, digits, fraction, exponent), 0 when it starts with no number.
    double read_number();

    // The next number item as a 16-bit integer: an optional sign and decimal
    // digits and nothing else, within -32768..32767. Empty for anything else
    // (the item is consumed either way).
    std::optional<int> read_integer();

    // True when the last item read was a string that began with a double quote
    // and the file ended before its closing quote: a file cut off in a string.
    bool last_quote_open() const { return last_quote_open_; }

private:
    bool next_is_end();
    char next_byte();
    void skip_line_feed_after_return();
    // Skips blanks and line feeds before an item and returns its first byte;
    // code 62 when the file ends first.
    char first_byte_of_item();
    // After a number ended by a blank: the blanks and one comma or line end.
    void skip_delimiter_after_blank();
    // The next number item as read_integer reads it, when it lies, delimiter
    // and all, within the bytes read ahead; false, and nothing read, otherwise.
    bool read_integer_ahead(std::optional<int>& value);

    DosFiles& files_;
    int file_number_;
    bool last_quote_open_ = false;
};

// The numeric value of a text: its leading number after blanks (optional
// sign, digits, fraction, exponent), 0 when it starts with no number.
double leading_number(const std::string& text);

}  // namespace dova
