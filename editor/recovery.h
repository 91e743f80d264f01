// The recovery of an interrupted editing run. At the editor's first start in
// a program run the working file left by an earlier run becomes the recovery
// file DOVAX.GRF; the user may take its objects over into the new run.
#pragma once

#include "shell/machine.h"

namespace dova {

// Renames the working file to the recovery file, then offers the recovery
// file when it holds anything. False when the user left the question with
// Esc (back to the main menu); file 2 is closed either way.
bool offer_recovery(Machine& machine);

// The recovery file is open as file 2: draws each of its objects and writes
// it to the working file, until the file ends or a record is incorrect (cut
// off by an interrupted write, say); the objects read so far are kept. The
// working file is synced once, then file 2 is closed and the recovery file
// deleted. Leaves the text screen shown, with the screen snapshot taken.
void recover_objects(Machine& machine);

}  // namespace dova
