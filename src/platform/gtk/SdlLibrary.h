#pragma once
// SDL loaded by name when a part of the program first needs it (the sound, the game
// controllers) rather than linked: it brings some twenty libraries that a player
// without sound or controllers never needs. Each user keeps its own handle; the
// system loads the library once for all of them.
#include <dlfcn.h>

#include <cstdint>

class TSdlLibrary {
 public:
  TSdlLibrary() = default;
  ~TSdlLibrary() { Close(); }
  TSdlLibrary(const TSdlLibrary&) = delete;
  TSdlLibrary& operator=(const TSdlLibrary&) = delete;

  // False when the library is not installed.
  bool Open() {
    if (!FHandle) FHandle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    return FHandle != nullptr;
  }
  // Before the library goes, SDL is shut whole when no part of the program uses any of
  // it any more (the sound and the game controllers share the process's one SDL): what
  // it keeps for the process (its hints) is then freed, not left behind unreachable.
  void Close() {
    if (!FHandle) return;
    auto* WasInit = reinterpret_cast<uint32_t (*)(uint32_t)>(dlsym(FHandle, "SDL_WasInit"));
    auto* Quit = reinterpret_cast<void (*)()>(dlsym(FHandle, "SDL_Quit"));
    if (WasInit && Quit && WasInit(0) == 0) Quit();
    dlclose(FHandle);
    FHandle = nullptr;
  }
  bool IsOpen() const { return FHandle != nullptr; }

  // Points Function at SDL's function Name; false when this SDL lacks it.
  template <class TFunction>
  bool Find(TFunction& Function, const char* Name) {
    Function = FHandle ? reinterpret_cast<TFunction>(dlsym(FHandle, Name)) : nullptr;
    return Function != nullptr;
  }

 private:
  void* FHandle = nullptr;
};
