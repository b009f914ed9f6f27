/*
 * Holds a player's game totals, adds games to them and converts them to and from their text file.
 * AddGame keeps each sum it makes inside MaxValue, the largest fifteen-digit number. Number
 * accepts up to fifteen digits, so totals built by AddGame and written by EncodeGameTotals read
 * back unchanged. DecodeGameTotals splits the text into newline-ended lines and checks the header
 * and version before the line count. It parses into a local copy and hands it out only when every
 * line is good.
 */
#include "support/GameTotals.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

const char* const Header = "Kubelio game totals ";
// Index order matches ByType: EncodeGameTotals writes these names in this order and
// DecodeGameTotals requires them in the same order.
const char* const TypeNames[TGameTotals::Types] = {"speed", "time", "clean"};
// The largest number a field holds: fifteen digits, far beyond any player's games.
constexpr int MaxDigits = 15;
// Fifteen nines, so every sum CappedSum returns fits in MaxDigits digits and can be read back by
// Number.
constexpr int64_t MaxValue = 999999999999999;

// Negative operands count as 0 and the sum stops at MaxValue: CappedSum(10, -3) gives 10, and
// CappedSum(MaxValue, 5) gives MaxValue.
int64_t CappedSum(int64_t A, int64_t B) { return std::min(MaxValue, std::max<int64_t>(0, A) + std::max<int64_t>(0, B)); }

// The text split at single spaces; an empty piece (two spaces, a leading space) stays
// as such, so that it is refused.
std::vector<std::string> Split(const std::string& Line) {
  std::vector<std::string> Pieces;
  size_t Start = 0;
  for (size_t Space = Line.find(' '); Space != std::string::npos; Space = Line.find(' ', Start)) {
    Pieces.push_back(Line.substr(Start, Space - Start));
    Start = Space + 1;
  }
  // The piece after the last space is kept even when empty, so a line ending in a space has an
  // empty last field that Number refuses.
  Pieces.push_back(Line.substr(Start));
  return Pieces;
}

std::optional<int64_t> Number(const std::string& Text) {
  // An empty field, a sign, a space or more than fifteen digits is refused. Leading zeros are
  // allowed ("007" gives 7), and fifteen digits cannot overflow int64_t.
  if (Text.empty() || Text.size() > MaxDigits || Text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  int64_t Value = 0;
  for (char Digit : Text) Value = Value * 10 + (Digit - '0');
  return Value;
}

}  // namespace

void TGameTotals::AddGame(int Type, int64_t Rows, int64_t Bricks, int64_t Seconds, int64_t Score, int64_t Level) {
  // A type outside 0 .. Types - 1 is ignored without a report.
  if (Type < 0 || Type >= Types) return;
  TTypeTotals& T = ByType[static_cast<size_t>(Type)];
  T.Games = CappedSum(T.Games, 1);
  T.Rows = CappedSum(T.Rows, Rows);
  T.Bricks = CappedSum(T.Bricks, Bricks);
  T.Seconds = CappedSum(T.Seconds, Seconds);
  // A negative Score or Level counts as 0, so the best values never drop below 0.
  T.BestScore = std::max(T.BestScore, CappedSum(0, Score));
  T.BestLevel = std::max(T.BestLevel, CappedSum(0, Level));
}

std::string EncodeGameTotals(const TGameTotals& Totals) {
  std::ostringstream Text;
  // Every line, the last included, ends in '\n', which DecodeGameTotals requires.
  Text << Header << GameTotalsVersion << '\n';
  for (int Type = 0; Type < TGameTotals::Types; ++Type) {
    const TTypeTotals& T = Totals.ByType[static_cast<size_t>(Type)];
    Text << TypeNames[Type] << ' ' << T.Games << ' ' << T.Rows << ' ' << T.Bricks << ' ' << T.Seconds << ' '
         << T.BestScore << ' ' << T.BestLevel << '\n';
  }
  return Text.str();
}

TTotalsText DecodeGameTotals(const std::string& Text, TGameTotals& Totals) {
  std::vector<std::string> Lines;
  // Empty Text yields no lines and fails the header check below; text without its final newline is
  // Damaged.
  for (size_t Start = 0; Start < Text.size();) {
    const size_t End = Text.find('\n', Start);
    // Every line ends with its newline, the last one too.
    if (End == std::string::npos) return TTotalsText::Damaged;
    Lines.push_back(Text.substr(Start, End - Start));
    Start = End + 1;
  }
  const std::string HeaderText = Header;
  // Only the start of the first line is compared; what follows must be the version digits alone.
  if (Lines.empty() || Lines[0].compare(0, HeaderText.size(), HeaderText) != 0) return TTotalsText::Damaged;
  const std::optional<int64_t> Version = Number(Lines[0].substr(HeaderText.size()));
  // A version of 0 or one that is not a number means Damaged.
  if (!Version || *Version < 1) return TTotalsText::Damaged;
  // Newer is reported before the line count is checked, so a later version with a different number
  // of lines is not called Damaged.
  if (*Version > GameTotalsVersion) return TTotalsText::Newer;
  // Exactly the header plus one line per type. A blank line at the end ("\n\n") counts as an extra
  // line and makes the text Damaged.
  if (Lines.size() != 1 + TGameTotals::Types) return TTotalsText::Damaged;

  TGameTotals Read;
  for (int Type = 0; Type < TGameTotals::Types; ++Type) {
    const std::vector<std::string> Fields = Split(Lines[static_cast<size_t>(Type) + 1]);
    // The type name and six numbers, in the order Games, Rows, Bricks, Seconds, BestScore,
    // BestLevel.
    if (Fields.size() != 7 || Fields[0] != TypeNames[Type]) return TTotalsText::Damaged;
    int64_t Values[6];
    for (size_t K = 0; K < 6; ++K) {
      const std::optional<int64_t> Value = Number(Fields[K + 1]);
      if (!Value) return TTotalsText::Damaged;
      Values[K] = *Value;
    }
    Read.ByType[static_cast<size_t>(Type)] = {Values[0], Values[1], Values[2], Values[3], Values[4], Values[5]};
  }
  // Assigned only here, after every line has parsed, so a failure leaves Totals unchanged.
  Totals = Read;
  return TTotalsText::Read;
}
