// The top-score file: any bytes must load as whole records, take a new score where it
// belongs, and save as exactly the list in memory.
#include <cstring>

#include "FuzzTarget.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ScoreList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::Backend().ClearMessageBoxes();
  const std::string File = fuzz::WriteInput("Kubelio.DAT", Data, Size);
  TScoreList List;
  List.FilePath = fuzz::Scratch() + "Kubelio";
  List.OnNoFile = [](TObject*) { fuzz::Check(false, "an existing file is never 'no file'"); };
  List.Open();
  fuzz::Check(List.Count() == static_cast<int>(Size / TScoreListItem::RecordSize), "one entry per whole record");

  // A score taken from the input itself, so the fuzzer steers it too.
  int32_t Score = 0;
  if (Size > 0) std::memcpy(&Score, Data, Size < sizeof Score ? Size : sizeof Score);
  const int Position = List.ScorePosition(Score);
  fuzz::Check(Position >= -1 && Position <= List.Count(), "a position inside the list");
  bool Inserted = false;
  if (Position >= 0) {
    auto Item = std::make_unique<TScoreListItem>();
    Item->SetName(std::string(reinterpret_cast<const char*>(Data), Size < 300 ? Size : 300));
    Item->SetScore(Score);
    try {
      List.InsertScore(std::move(Item));
      Inserted = true;
    } catch (const Exception&) {
      // A file holding more records than the list may keep refuses insertions.
      fuzz::Check(Size / TScoreListItem::RecordSize > static_cast<size_t>(List.MaxScores), "refused only when too long");
    }
  }
  std::string Expected;
  for (int I = 0; I < List.Count(); ++I) Expected.append(List.Items(I).Record().begin(), List.Items(I).Record().end());
  List.Close();
  fuzz::Check(fuzz::Backend().MessageBoxes().empty(), "a writable file saves without a message");
  const std::string Saved = fuzz::ReadFile(File);
  if (Inserted)
    fuzz::Check(Saved == Expected, "the saved file is the list in memory");
  else
    fuzz::Check(Saved == std::string(reinterpret_cast<const char*>(Data), Size), "an unchanged list leaves the file alone");
  return 0;
}
