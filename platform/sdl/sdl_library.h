// SDL 2 opened at run time. The program does not link SDL: only a window
// needs it, so headless runs and the subcommands start without loading SDL
// and the dozens of libraries behind it. The window code calls SDL through
// the function table here, filled from libSDL2 when the first window opens.
#pragma once

#include <SDL.h>

#include <string>

namespace dova {

// Every SDL function the window front end calls, by its name without "SDL_".
#define DOVA_SDL_FUNCTIONS(X)     \
    X(Init)                       \
    X(InitSubSystem)              \
    X(QuitSubSystem)              \
    X(Quit)                       \
    X(GetError)                   \
    X(SetHint)                    \
    X(getenv)                     \
    X(GetCurrentVideoDriver)      \
    X(GetTicks64)                 \
    X(CreateWindow)               \
    X(DestroyWindow)              \
    X(GetWindowID)                \
    X(SetWindowTitle)             \
    X(SetWindowIcon)              \
    X(SetWindowMinimumSize)       \
    X(SetWindowSize)              \
    X(GetWindowSize)              \
    X(GetWindowPosition)          \
    X(SetWindowPosition)          \
    X(SetWindowBordered)          \
    X(RaiseWindow)                \
    X(GetWindowFlags)             \
    X(SetWindowFullscreen)        \
    X(GetWindowBordersSize)       \
    X(GetWindowDisplayIndex)      \
    X(GetDisplayUsableBounds)     \
    X(GetDisplayBounds)           \
    X(GetWindowSurface)           \
    X(UpdateWindowSurface)        \
    X(UpdateWindowSurfaceRects)   \
    X(CreateRGBSurfaceWithFormat) \
    X(FreeSurface)                \
    X(FillRect)                   \
    X(MapRGB)                     \
    X(UpperBlit)                  \
    X(LockSurface)                \
    X(UnlockSurface)              \
    X(PollEvent)                  \
    X(WaitEventTimeout)           \
    X(PushEvent)                  \
    X(RegisterEvents)             \
    X(StartTextInput)             \
    X(OpenAudioDevice)            \
    X(CloseAudioDevice)           \
    X(PauseAudioDevice)           \
    X(QueueAudio)                 \
    X(GetQueuedAudioSize)         \
    X(IsGameController)           \
    X(GameControllerOpen)         \
    X(GameControllerClose)        \
    X(GameControllerGetAxis)      \
    X(GameControllerGetJoystick)  \
    X(GameControllerName)         \
    X(JoystickOpen)               \
    X(JoystickClose)              \
    X(JoystickGetAxis)            \
    X(JoystickInstanceID)         \
    X(JoystickName)

struct SdlLibrary {
#define DOVA_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    DOVA_SDL_FUNCTIONS(DOVA_SDL_POINTER)
#undef DOVA_SDL_POINTER
};

// Loads SDL 2 and all its functions once; later calls return the same table.
// Throws std::runtime_error naming the library or function that is missing.
const SdlLibrary& load_sdl();

// The table after load_sdl() has succeeded.
const SdlLibrary& sdl();

}  // namespace dova
