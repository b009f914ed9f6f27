// The five sound effects, synthesised: 22050 Hz, mono, 16-bit, each under 0.4 s.
//   FLIP   the brick turned: a soft rising blip
//   FLIP4  a turn refused: a dull low thud
//   FLIP3  the brick touches down: a short tick
//   FLIP2  the brick settles: a wooden knock
//   FLIP1  rows collapse: a falling whoosh under a little chime
#include <algorithm>
#include <cmath>
#include <vector>

#include "Painters.h"

namespace art {

namespace {

constexpr int Rate = 22050;
constexpr double TwoPi = 2 * M_PI;

using TSamples = std::vector<double>;

TSamples Silence(double Seconds) { return TSamples(static_cast<size_t>(Seconds * Rate), 0.0); }

// A decaying sine whose pitch glides exponentially from F0 to F1 over Glide seconds.
void AddTone(TSamples& S, double Start, double F0, double F1, double Glide, double Tau, double Amp,
             double Attack = 0.002) {
  double Phase = 0;
  for (size_t I = static_cast<size_t>(Start * Rate); I < S.size(); ++I) {
    const double T = I / double(Rate) - Start;
    const double F = T < Glide ? F0 * std::pow(F1 / F0, T / Glide) : F1;
    Phase += TwoPi * F / Rate;
    const double Env = std::min(1.0, T / Attack) * std::exp(-T / Tau);
    S[I] += Amp * Env * std::sin(Phase);
  }
}

// White noise from a fixed seed, so that every build makes the same sounds.
class TNoise {
 public:
  double Next() {
    FState = FState * 1664525u + 1013904223u;
    return (FState >> 8) / 8388608.0 - 1.0;
  }

 private:
  uint32_t FState = 0x1234567u;
};

enum class TFilter { Band, Low };

// Filtered noise: a state-variable filter (band-pass or low-pass) whose frequency
// glides from F0 to F1.
void AddNoise(TSamples& S, double Start, double Length, double F0, double F1, double Q, double Amp, double AttackPart,
              TFilter Filter = TFilter::Band) {
  TNoise Noise;
  double Low = 0, Band = 0;
  const size_t First = static_cast<size_t>(Start * Rate);
  const size_t Count = static_cast<size_t>(Length * Rate);
  for (size_t K = 0; K < Count && First + K < S.size(); ++K) {
    const double T = double(K) / Count;
    const double F = F0 * std::pow(F1 / F0, T);
    const double Coef = 2 * std::sin(M_PI * std::min(F, Rate / 6.0) / Rate);
    const double High = Noise.Next() - Low - Band / Q;
    Band += Coef * High;
    Low += Coef * Band;
    const double Env = T < AttackPart ? T / AttackPart : std::pow((1 - T) / (1 - AttackPart), 2.0);
    S[First + K] += Amp * Env * (Filter == TFilter::Band ? Band : Low);
  }
}

// Scales to the peak and fades the last milliseconds so that no sound ends in a click.
TSamples Finish(TSamples S, double Peak) {
  double Max = 0;
  for (double V : S) Max = std::max(Max, std::abs(V));
  if (Max > 0)
    for (double& V : S) V *= Peak / Max;
  const size_t Fade = std::min<size_t>(S.size(), Rate / 200);
  for (size_t K = 0; K < Fade; ++K) S[S.size() - 1 - K] *= double(K) / Fade;
  return S;
}

TSamples Rotate() {
  TSamples S = Silence(0.11);
  AddTone(S, 0, 660, 1180, 0.06, 0.028, 1.0, 0.003);
  AddTone(S, 0, 1320, 2360, 0.06, 0.014, 0.22, 0.003);
  return Finish(S, 0.5);
}

TSamples Refused() {
  TSamples S = Silence(0.19);
  AddTone(S, 0, 150, 72, 0.12, 0.06, 1.0, 0.004);
  AddTone(S, 0, 228, 110, 0.12, 0.035, 0.35, 0.004);
  // Low-passed, so that the thud stays dull.
  AddNoise(S, 0, 0.05, 400, 160, 0.8, 0.6, 0.1, TFilter::Low);
  return Finish(S, 0.72);
}

TSamples TouchDown() {
  TSamples S = Silence(0.05);
  AddNoise(S, 0, 0.008, 3600, 2600, 2.0, 1.0, 0.15);
  AddTone(S, 0, 1900, 1700, 0.02, 0.009, 0.5, 0.001);
  return Finish(S, 0.42);
}

TSamples Settled() {
  TSamples S = Silence(0.15);
  AddTone(S, 0, 215, 200, 0.03, 0.042, 1.0, 0.0015);
  AddTone(S, 0, 540, 520, 0.03, 0.024, 0.55, 0.0015);
  AddTone(S, 0, 1180, 1150, 0.02, 0.011, 0.3, 0.001);
  AddNoise(S, 0, 0.006, 1800, 900, 1.2, 0.6, 0.2);
  return Finish(S, 0.62);
}

TSamples Collapse() {
  TSamples S = Silence(0.38);
  AddNoise(S, 0, 0.34, 2600, 380, 3.0, 1.0, 0.25);
  // A small chime of a major chord, one note after the other.
  const double Notes[] = {1046.5, 1318.5, 1568.0};
  for (int K = 0; K < 3; ++K) {
    AddTone(S, 0.03 * K, Notes[K], Notes[K], 0.01, 0.11, 0.22, 0.002);
    AddTone(S, 0.03 * K, Notes[K] * 2.76, Notes[K] * 2.76, 0.01, 0.04, 0.06, 0.002);
  }
  return Finish(S, 0.7);
}

}  // namespace

void MakeSounds(TOutput& Out) {
  Out.Wave("FLIP", Rotate(), Rate);
  Out.Wave("FLIP1", Collapse(), Rate);
  Out.Wave("FLIP2", Settled(), Rate);
  Out.Wave("FLIP3", TouchDown(), Rate);
  Out.Wave("FLIP4", Refused(), Rate);
}

}  // namespace art
