#pragma once
// Sound effects through SDL's audio subsystem (never its video): embedded WAVE
// resources are converted once to the device's format and queued; a new sound cuts
// off the one playing. Without an audio device everything stays silent.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TSdlSound {
 public:
  TSdlSound();
  ~TSdlSound();
  TSdlSound(const TSdlSound&) = delete;
  TSdlSound& operator=(const TSdlSound&) = delete;

  // Asks for the audio device now (once), so that the first sound does not wait for
  // it: without a sound server or card, the asking takes tens of milliseconds.
  void Prepare() { OpenDevice(); }
  bool DeviceAsked() const { return FTried; }

  enum class TResult { Played, NoDevice, NoSuchSound };
  TResult Play(const std::string& ResourceName);
  // Bytes still waiting to be played (0 without a device).
  uint32_t QueuedBytes() const;
  // The size of a sound once converted for the device (0 when not loaded yet).
  size_t ConvertedBytes(const std::string& ResourceName) const;

 private:
  bool FTried = false;   // the device was asked for once; a failure is not retried
  struct TSdl;
  std::unique_ptr<TSdl> FSdl;  // the library, loaded while there is a device
  uint32_t FDevice = 0;  // SDL_AudioDeviceID, 0 when there is none
  int FFormat = 0, FChannels = 0, FRate = 0;
  std::map<std::string, std::vector<uint8_t>> FConverted;  // by upper-case name

  bool OpenDevice();
  static std::string KeyOf(const std::string& ResourceName);
  const std::vector<uint8_t>* Load(const std::string& Key, const std::string& ResourceName);
};
