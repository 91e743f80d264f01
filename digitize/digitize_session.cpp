#include "digitize/digitize_session.h"

namespace dova {

// Not built yet: back to the main menu at once.
void digitize_session(Machine&) {}

}  // namespace dova
