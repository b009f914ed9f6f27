#include "platform/gtk/SdlSound.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Resources.h"

TSdlSound::~TSdlSound() {
  if (FDevice != 0) SDL_CloseAudioDevice(FDevice);
  if (FTried) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool TSdlSound::OpenDevice() {
  if (FTried) return FDevice != 0;
  FTried = true;
  // SDL must not take over Ctrl+C or the window system's signals: it only plays sounds.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Kubelio");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec Wanted;
  SDL_zero(Wanted);
  Wanted.freq = 44100;
  Wanted.format = AUDIO_S16SYS;
  Wanted.channels = 2;
  Wanted.samples = 1024;
  Wanted.callback = nullptr;  // sounds are queued, not pulled
  SDL_AudioSpec Obtained;
  FDevice = SDL_OpenAudioDevice(nullptr, 0, &Wanted, &Obtained, 0);
  if (FDevice == 0) return false;
  FFormat = Obtained.format;
  FChannels = Obtained.channels;
  FRate = Obtained.freq;
  SDL_PauseAudioDevice(FDevice, 0);
  return true;
}

const std::vector<uint8_t>* TSdlSound::Load(const std::string& Key, const std::string& ResourceName) {
  auto Cached = FConverted.find(Key);
  if (Cached != FConverted.end()) return &Cached->second;
  const TResourceEntry* Entry = FindResource(ResourceName);
  if (!Entry) return nullptr;
  SDL_RWops* Stream = SDL_RWFromConstMem(Entry->Data, static_cast<int>(Entry->Size));
  SDL_AudioSpec Spec;
  Uint8* Buffer = nullptr;
  Uint32 Length = 0;
  if (!SDL_LoadWAV_RW(Stream, 1, &Spec, &Buffer, &Length)) return nullptr;
  SDL_AudioCVT Convert;
  const int Needed = SDL_BuildAudioCVT(&Convert, Spec.format, Spec.channels, Spec.freq,
                                       static_cast<SDL_AudioFormat>(FFormat), static_cast<Uint8>(FChannels), FRate);
  std::vector<uint8_t> Samples;
  if (Needed >= 0) {
    Samples.resize(static_cast<size_t>(Length) * std::max(1, Convert.len_mult));
    std::memcpy(Samples.data(), Buffer, Length);
    Convert.len = static_cast<int>(Length);
    Convert.buf = Samples.data();
    if (Needed == 1 && SDL_ConvertAudio(&Convert) != 0) Samples.clear();
    else Samples.resize(Needed == 1 ? static_cast<size_t>(Convert.len_cvt) : Length);
  }
  SDL_FreeWAV(Buffer);
  if (Samples.empty()) return nullptr;
  return &(FConverted[Key] = std::move(Samples));
}

TSdlSound::TResult TSdlSound::Play(const std::string& ResourceName) {
  if (!FindResource(ResourceName)) return TResult::NoSuchSound;
  if (!OpenDevice()) return TResult::NoDevice;
  const std::vector<uint8_t>* Samples = Load(KeyOf(ResourceName), ResourceName);
  if (!Samples) return TResult::NoSuchSound;
  SDL_ClearQueuedAudio(FDevice);
  SDL_QueueAudio(FDevice, Samples->data(), static_cast<Uint32>(Samples->size()));
  return TResult::Played;
}

std::string TSdlSound::KeyOf(const std::string& ResourceName) {
  std::string Key = ResourceName;
  std::transform(Key.begin(), Key.end(), Key.begin(), [](unsigned char C) { return std::toupper(C); });
  return Key;
}

uint32_t TSdlSound::QueuedBytes() const { return FDevice != 0 ? SDL_GetQueuedAudioSize(FDevice) : 0; }

size_t TSdlSound::ConvertedBytes(const std::string& ResourceName) const {
  auto Found = FConverted.find(KeyOf(ResourceName));
  return Found == FConverted.end() ? 0 : Found->second.size();
}
