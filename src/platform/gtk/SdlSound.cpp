#include "platform/gtk/SdlSound.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Resources.h"
#include "platform/gtk/SdlLibrary.h"

// SDL is loaded when the device is first asked for (Prepare, or the first sound), not
// with the program: it brings some twenty libraries (sound servers, codecs) that cost
// memory and start-up time, and a program that finds no audio device lets go of them
// again.
struct TSdlSound::TSdl {
  TSdlLibrary Library;
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_Quit) Quit = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&SDL_RWFromConstMem) RWFromConstMem = nullptr;
  decltype(&SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&SDL_FreeWAV) FreeWAV = nullptr;
  decltype(&SDL_BuildAudioCVT) BuildAudioCVT = nullptr;
  decltype(&SDL_ConvertAudio) ConvertAudio = nullptr;
  decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio = nullptr;
  decltype(&SDL_QueueAudio) QueueAudio = nullptr;
  decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize = nullptr;

  // False when the library or one of its functions is missing.
  bool Load() {
    if (!Library.Open()) return false;
    const bool Found =
        Library.Find(SetHint, "SDL_SetHint") && Library.Find(InitSubSystem, "SDL_InitSubSystem") &&
        Library.Find(QuitSubSystem, "SDL_QuitSubSystem") && Library.Find(Quit, "SDL_Quit") &&
        Library.Find(OpenAudioDevice, "SDL_OpenAudioDevice") && Library.Find(CloseAudioDevice, "SDL_CloseAudioDevice") &&
        Library.Find(PauseAudioDevice, "SDL_PauseAudioDevice") && Library.Find(RWFromConstMem, "SDL_RWFromConstMem") &&
        Library.Find(LoadWAV_RW, "SDL_LoadWAV_RW") && Library.Find(FreeWAV, "SDL_FreeWAV") &&
        Library.Find(BuildAudioCVT, "SDL_BuildAudioCVT") && Library.Find(ConvertAudio, "SDL_ConvertAudio") &&
        Library.Find(ClearQueuedAudio, "SDL_ClearQueuedAudio") && Library.Find(QueueAudio, "SDL_QueueAudio") &&
        Library.Find(GetQueuedAudioSize, "SDL_GetQueuedAudioSize");
    if (!Found) Unload();
    return Found;
  }
  void Unload() { Library.Close(); }
};

TSdlSound::TSdlSound() = default;

TSdlSound::~TSdlSound() {
  if (!FSdl) return;
  if (FDevice != 0) FSdl->CloseAudioDevice(FDevice);
  FSdl->QuitSubSystem(SDL_INIT_AUDIO);
}

bool TSdlSound::OpenDevice() {
  if (FTried) return FDevice != 0;
  FTried = true;
  auto Sdl = std::make_unique<TSdl>();
  if (!Sdl->Load()) return false;
  // SDL must not take over Ctrl+C or the window system's signals: it only plays sounds.
  Sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Sdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Kubelio");
  if (Sdl->InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec Wanted{};
    Wanted.freq = 44100;
    Wanted.format = AUDIO_S16SYS;
    Wanted.channels = 2;
    Wanted.samples = 1024;
    Wanted.callback = nullptr;  // sounds are queued, not pulled
    SDL_AudioSpec Obtained;
    FDevice = Sdl->OpenAudioDevice(nullptr, 0, &Wanted, &Obtained, 0);
    if (FDevice != 0) {
      FFormat = Obtained.format;
      FChannels = Obtained.channels;
      FRate = Obtained.freq;
      Sdl->PauseAudioDevice(FDevice, 0);
      FSdl = std::move(Sdl);
      return true;
    }
    // Without a device SDL would only keep watching for one in a thread of its own.
    Sdl->QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Only the sound's own part of SDL is shut: the game controllers may be using SDL too.
  Sdl->Unload();
  return false;
}

const std::vector<uint8_t>* TSdlSound::Load(const std::string& Key, const std::string& ResourceName) {
  auto Cached = FConverted.find(Key);
  if (Cached != FConverted.end()) return &Cached->second;
  const TResourceEntry* Entry = FindResource(ResourceName);
  if (!Entry) return nullptr;
  SDL_RWops* Stream = FSdl->RWFromConstMem(Entry->Data, static_cast<int>(Entry->Size));
  SDL_AudioSpec WaveFormat;
  Uint8* Buffer = nullptr;
  Uint32 Length = 0;
  if (!FSdl->LoadWAV_RW(Stream, 1, &WaveFormat, &Buffer, &Length)) return nullptr;
  SDL_AudioCVT Convert;
  const int Needed = FSdl->BuildAudioCVT(&Convert, WaveFormat.format, WaveFormat.channels, WaveFormat.freq,
                                         static_cast<SDL_AudioFormat>(FFormat), static_cast<Uint8>(FChannels), FRate);
  std::vector<uint8_t> Samples;
  if (Needed >= 0) {
    Samples.resize(static_cast<size_t>(Length) * std::max(1, Convert.len_mult));
    std::memcpy(Samples.data(), Buffer, Length);
    Convert.len = static_cast<int>(Length);
    Convert.buf = Samples.data();
    if (Needed == 1 && FSdl->ConvertAudio(&Convert) != 0) Samples.clear();
    else Samples.resize(Needed == 1 ? static_cast<size_t>(Convert.len_cvt) : Length);
  }
  FSdl->FreeWAV(Buffer);
  if (Samples.empty()) return nullptr;
  return &(FConverted[Key] = std::move(Samples));
}

TSdlSound::TResult TSdlSound::Play(const std::string& ResourceName) {
  if (!FindResource(ResourceName)) return TResult::NoSuchSound;
  if (!OpenDevice()) return TResult::NoDevice;
  const std::vector<uint8_t>* Samples = Load(KeyOf(ResourceName), ResourceName);
  if (!Samples) return TResult::NoSuchSound;
  FSdl->ClearQueuedAudio(FDevice);
  FSdl->QueueAudio(FDevice, Samples->data(), static_cast<Uint32>(Samples->size()));
  return TResult::Played;
}

std::string TSdlSound::KeyOf(const std::string& ResourceName) {
  std::string Key = ResourceName;
  std::transform(Key.begin(), Key.end(), Key.begin(), [](unsigned char C) { return std::toupper(C); });
  return Key;
}

uint32_t TSdlSound::QueuedBytes() const { return FDevice != 0 ? FSdl->GetQueuedAudioSize(FDevice) : 0; }

size_t TSdlSound::ConvertedBytes(const std::string& ResourceName) const {
  auto Found = FConverted.find(KeyOf(ResourceName));
  return Found == FConverted.end() ? 0 : Found->second.size();
}
