#include "editor/editor_session.h"

namespace dova {

void editor_session(Machine&) {}

void function_key_menu(Machine&) {}

}  // namespace dova
