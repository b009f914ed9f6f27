// The file of the statistics over all games: any bytes must read as totals, as damaged,
// or as a later version; totals read must write back as a file that reads the same,
// and the text written for them is exactly the input when the input was that text.
#include "FuzzTarget.h"
#include "support/GameTotals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Input(reinterpret_cast<const char*>(Data), Size);
  TGameTotals Totals;
  Totals.ByType[1].Games = 77;
  const TGameTotals Before = Totals;
  const TTotalsText Result = DecodeGameTotals(Input, Totals);
  if (Result != TTotalsText::Read) {
    fuzz::Check(Totals == Before, "totals that were not read are left as they were");
    return 0;
  }
  const std::string Written = EncodeGameTotals(Totals);
  TGameTotals Again;
  fuzz::Check(DecodeGameTotals(Written, Again) == TTotalsText::Read, "written totals read again");
  fuzz::Check(Again == Totals, "written totals read as the same");
  // Only one text stands for a set of totals: no leading zeros, no other spacing.
  fuzz::Check(Written == Input, "totals are read only from the text they are written as");
  // A game more never breaks the file.
  Again.AddGame(static_cast<int>(Size % 4), 999999999999999, 1, 1, 999999999999999, 999999999999999);
  TGameTotals Third;
  fuzz::Check(DecodeGameTotals(EncodeGameTotals(Again), Third) == TTotalsText::Read, "sums stay in the file's range");
  return 0;
}
