#include "platform/sdl/sdl_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace dova {

namespace {

SdlLibrary table;
bool loaded = false;

// The run-time library of SDL 2, as distributions install it; the plain name
// serves a build that has only the development link.
constexpr const char* library_names[] = {"libSDL2-2.0.so.0", "libSDL2.so"};

void* open_library() {
    for (const char* name : library_names) {
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return handle;
    }
    throw std::runtime_error("the window needs SDL 2 (libSDL2-2.0.so.0), which is not installed");
}

template <class Function>
void resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr) throw std::runtime_error(std::string("the installed SDL 2 lacks ") + name);
}

}  // namespace

const SdlLibrary& load_sdl() {
    if (loaded) return table;
    void* handle = open_library();
#define DOVA_SDL_RESOLVE(name) resolve(handle, "SDL_" #name, table.name);
    DOVA_SDL_FUNCTIONS(DOVA_SDL_RESOLVE)
#undef DOVA_SDL_RESOLVE
    loaded = true;
    return table;
}

const SdlLibrary& sdl() {
    return table;
}

}  // namespace dova
