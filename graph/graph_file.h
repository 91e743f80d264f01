// Graph files: the object writer, the object reader and the completion step,
// the only ways graph objects enter or leave the program.
//
// A graph file is a text file of object records, lines ending in CR LF, the
// file ending with the end-of-file byte 26. One record is a header line of 15
// items (the kind in double quotes, then 14 integers without blanks: paint-
// point count, origin x, y, colour, scale field, 0, font number, width,
// height, string count, background colour, palette, 0, 0), one line per paint
// point (colour, offset x, offset y), then the string lines: strings 0 to the
// string count for a drawing, the text alone for a text object (double quotes
// stored as character 133), the flip prefix and the symbol name for a symbol.
#pragma once

#include <string>

#include "shell/machine.h"

namespace dova {

inline constexpr const char* working_file_name = "DOVAT.GRF";
inline constexpr const char* recovery_file_name = "DOVAX.GRF";
inline constexpr int working_file_number = 1;
inline constexpr int input_file_number = 2;

// The record of the current object exactly as Write object stores it. Text
// objects must already carry the quote substitute and string count 0.
std::string object_record(const ProgramState& state);

// Appends the current object to the working file (file number 1). The first
// object of a run (object count 0) creates data drive + "DOVAT.GRF" anew and
// deletes data drive + "DOVAX.GRF"; a working file already open or a missing
// recovery file is no failure. Text objects get string count 0 and the quote
// substitute. The object is synced to the disk before this returns, the
// object count rises by one and the snapshot request is set.
void write_object(Machine& machine);

// write_object without the sync, for objects rewritten from a copy that stays
// safe on the disk until sync_working_file has been called (the recovery file
// during recovery): one sync at the end instead of one per object.
void write_object_unsynced(Machine& machine);

// Makes everything written to the working file so far survive a killed
// process or a power cut.
void sync_working_file(Machine& machine);

// Fills the current object from the next record of the input file (file
// number 2) and, unless the EDIT tool is the current tool, completes it; with
// the EDIT tool current the object takes the applied screen colours instead.
// A record cut off by the end of the file (also inside a quoted string), or
// one beyond the object's tables (more than 301 paint points, a string count
// outside 0..20, a string over 128 characters, a kind above 6, an integer item
// that is not a 16-bit integer), or one with a value the object cannot be
// drawn with (a colour outside 0..3, a scale field below 1 or,
// for kinds drawn with shape strings, above 255, a text font outside 1..5, a
// background outside 0..15, a palette other than 0 and 1, an ellipse size or
// paint offset whose scaled value leaves 16 bits), is the incorrect-record
// condition: it goes to the error trap as code 62 at the object read, which
// sets the Esc flag; Read object then returns at once. The offending value is
// not stored.
void read_object(Machine& machine);

// The completion step: a symbol object takes its outline from the library
// file (mirrored when its flip prefix is not empty) or, when its group no
// longer holds the name, becomes the text "*" in font 1 at scale 4; a text
// object gets its double quotes back and its drawing string in string 1.
void complete_object(Machine& machine);

}  // namespace dova
