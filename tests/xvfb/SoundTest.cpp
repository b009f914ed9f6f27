// Sound effects through SDL with its silent "dummy" audio device, which plays queued
// sound at the real rate without a sound card.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/Resources.h"
#include "platform/gtk/SdlSound.h"

namespace {

// A wave file of Samples 8-bit mono samples at 11025 Hz, as the game's sounds are.
std::vector<uint8_t> Wave(uint32_t Samples) {
  std::vector<uint8_t> File(44 + Samples);
  auto Put32 = [&](size_t At, uint32_t V) { std::memcpy(&File[At], &V, 4); };
  auto Put16 = [&](size_t At, uint16_t V) { std::memcpy(&File[At], &V, 2); };
  std::memcpy(&File[0], "RIFF", 4);
  Put32(4, 36 + Samples);
  std::memcpy(&File[8], "WAVEfmt ", 8);
  Put32(16, 16);
  Put16(20, 1);       // PCM
  Put16(22, 1);       // mono
  Put32(24, 11025);   // samples a second
  Put32(28, 11025);   // bytes a second
  Put16(32, 1);       // bytes a frame
  Put16(34, 8);       // bits a sample
  std::memcpy(&File[36], "data", 4);
  Put32(40, Samples);
  for (uint32_t I = 0; I < Samples; ++I) File[44 + I] = static_cast<uint8_t>(128 + ((I / 20) % 2 ? 60 : -60));
  return File;
}

const std::vector<uint8_t> LongSound = Wave(11025);  // one second
const std::vector<uint8_t> ShortSound = Wave(1103);  // a tenth
const uint8_t Broken[] = "RIFF....WAVEjunk";
const TResourceEntry TestSounds[] = {
    {"SOUNDTESTLONG", LongSound.data(), LongSound.size()},
    {"SOUNDTESTSHORT", ShortSound.data(), ShortSound.size()},
    {"SOUNDTESTBROKEN", Broken, sizeof Broken},
};

struct TSoundTest : testing::Test {
  static void SetUpTestSuite() { RegisterResources(TestSounds, 3); }
};

}  // namespace

TEST_F(TSoundTest, ANewSoundCutsOffThePlayingOne) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TSdlSound Sound;
  ASSERT_EQ(Sound.Play("SoundTestLong"), TSdlSound::TResult::Played);  // names in any case
  // Converted once to the device's 44100 Hz, 16-bit stereo: one second of it.
  EXPECT_NEAR(static_cast<double>(Sound.ConvertedBytes("SOUNDTESTLONG")), 176400.0, 1764.0);
  EXPECT_GT(Sound.QueuedBytes(), 88200u);  // far more than the short sound holds
  ASSERT_EQ(Sound.Play("soundtestshort"), TSdlSound::TResult::Played);
  EXPECT_GT(Sound.QueuedBytes(), 0u);
  EXPECT_LE(Sound.QueuedBytes(), Sound.ConvertedBytes("SoundTestShort"));
}

TEST_F(TSoundTest, MissingAndUnreadableSoundsAreReportedAsMissing) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TSdlSound Sound;
  EXPECT_EQ(Sound.Play("NoSuchSound"), TSdlSound::TResult::NoSuchSound);
  EXPECT_EQ(Sound.Play("SoundTestBroken"), TSdlSound::TResult::NoSuchSound);
}

TEST_F(TSoundTest, WithoutAnAudioDeviceSoundsAreSilentlyDropped) {
  // SDL keeps its audio system for the whole process; a fresh copy of the test program
  // starts without one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "kubelio-no-such-driver", 1);
        TSdlSound Sound;
        const bool First = Sound.Play("SoundTestShort") == TSdlSound::TResult::NoDevice;
        const bool Again = Sound.Play("SoundTestShort") == TSdlSound::TResult::NoDevice;
        // SDL, loaded for the first sound, is let go again, with its libraries.
        const bool Released = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD) == nullptr;
        std::_Exit(First && Again && Released && Sound.QueuedBytes() == 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}
