// kubelio-savekill: kills a program that saves the top-score file, the settings and the
// statistics over all games over and over, with SIGKILL at random moments, and checks
// after every kill that each file reads as a whole, valid file equal to the contents of
// the save that was cut off or of the one before it: never empty, short or mixed.
//
//   kubelio-savekill [KILLS] [MAX-DELAY-MICROSECONDS]
//
// The saving program is a child of this one running the game's own score list and
// settings store. It works in a temporary folder; prints the figures and exits 1 when
// any file was torn or a temporary file was left behind for good.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "app/AllGamesStats.h"
#include "game/GameStats.h"
#include "platform/SettingsStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ScoreList.h"

namespace fs = std::filesystem;

namespace {

constexpr int Entries = 10;

// What the saving child has reached, in memory shared with this process.
struct TProgress {
  std::atomic<long> Attempt;       // the generation being saved now
  std::atomic<long> ScoresSaved;   // the last generation whose score file was saved whole
  std::atomic<long> SettingsSaved; // the same for the settings file
  std::atomic<long> TotalsSaved;   // the same for the statistics over all games
  std::atomic<long> Saves;         // generations saved by all children
};

std::unique_ptr<TScoreListItem> EntryOf(long Generation, int Index) {
  auto Item = std::make_unique<TScoreListItem>();
  Item->SetName("G" + std::to_string(Generation));
  Item->SetScore(static_cast<int>(1000 + (Generation % 100000) * 10 + (Entries - Index)));
  Item->SetDate(std::to_string(Index) + "/" + std::to_string(Generation % 12 + 1) + "/26");
  return Item;
}

std::string ExpectedScores(long Generation) {
  std::string Bytes;
  for (int Index = 0; Index < Entries; ++Index) {
    const auto Item = EntryOf(Generation, Index);
    Bytes.append(Item->Record().begin(), Item->Record().end());
  }
  return Bytes;
}

void SaveGeneration(const std::string& ScoreBase, long Generation, TProgress& Progress) {
  Progress.Attempt = Generation;
  TScoreList List;
  List.FilePath = ScoreBase;
  List.Open();
  List.Clear();
  for (int Index = 0; Index < Entries; ++Index) List.InsertScore(EntryOf(Generation, Index));
  List.Close();
  Progress.ScoresSaved = Generation;

  TSettingsStore Store("Kubelio");
  Store.Load();
  Store.WriteString("Div", "ScoreListPath", "/srv/scores/" + std::to_string(Generation));
  Store.WriteString("Settings", "Speed", std::to_string(Generation % 3));
  Store.WriteString("Audio", "GameMusicNo", std::to_string(Generation));
  std::string Error;
  if (!Store.Save(Error)) std::fprintf(stderr, "settings not saved: %s\n", Error.c_str());
  Progress.SettingsSaved = Generation;

  // One game more in the statistics over all games, whose score names the generation:
  // the best score is the generation of the last whole save.
  TAllGamesStats Totals;
  Totals.FollowScoreList(&List);
  TGameStats Game;
  Game.Bricks[0] = 1;
  Game.Score = static_cast<int>(Generation);
  Totals.AddGame(Game);
  Progress.TotalsSaved = Generation;
  ++Progress.Saves;
}

[[noreturn]] void SaveForever(const std::string& ScoreBase, TProgress& Progress, long From) {
  THeadlessBackend Backend;
  Backend.Install();
  for (long Generation = From;; ++Generation) {
    SaveGeneration(ScoreBase, Generation, Progress);
    Backend.ClearMessageBoxes();
  }
}

// The generation the settings file holds, or -1 when it is not one whole generation.
long SettingsGeneration() {
  TSettingsStore Store("Kubelio");
  if (!Store.Load()) return -1;
  const auto Music = Store.ReadString("Audio", "GameMusicNo");
  if (!Music) return -1;
  const long Generation = std::strtol(Music->c_str(), nullptr, 10);
  const bool Whole = Store.ReadString("Div", "ScoreListPath") == "/srv/scores/" + std::to_string(Generation) &&
                     Store.ReadString("Settings", "Speed") == std::to_string(Generation % 3);
  return Whole ? Generation : -1;
}

// The generation the totals file holds, or -1 when it does not read as whole totals.
long TotalsGeneration(const fs::path& File) {
  std::ifstream In(File, std::ios::binary);
  TGameTotals Totals;
  if (DecodeGameTotals(std::string(std::istreambuf_iterator<char>(In), {}), Totals) != TTotalsText::Read) return -1;
  return static_cast<long>(Totals.ByType[0].BestScore);
}

std::string ReadBytes(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

int TemporaryFiles(const fs::path& Folder) {
  int Count = 0;
  for (const auto& Entry : fs::recursive_directory_iterator(Folder))
    if (Entry.path().extension() == ".tmp" || Entry.path().filename().string().find(".ini.") != std::string::npos)
      ++Count;
  return Count;
}

}  // namespace

int main(int argc, char** argv) {
  const long Kills = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
  const long MaxDelay = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 20000;
  std::string Template = fs::temp_directory_path().string() + "/kubelio-savekill.XXXXXX";
  if (!::mkdtemp(Template.data())) return 2;
  const fs::path Folder = Template;
  const std::string ScoreBase = (Folder / "Kubelio").string();
  const fs::path ScoreFile = Folder / "Kubelio.DAT";
  const fs::path TotalsFile = Folder / "KubelioStats.txt";
  TSettingsStore::SetConfigHome((Folder / "config").string());

  auto* Progress = static_cast<TProgress*>(
      ::mmap(nullptr, sizeof(TProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  new (Progress) TProgress{};
  {
    THeadlessBackend Backend;
    Backend.Install();
    SaveGeneration(ScoreBase, 0, *Progress);
  }

  std::mt19937 Dice(std::random_device{}());
  long Torn = 0, TornSettings = 0, TornTotals = 0, MostTemporary = 0, Next = 1;
  for (long Kill = 0; Kill < Kills; ++Kill) {
    const pid_t Child = ::fork();
    if (Child == 0) SaveForever(ScoreBase, *Progress, Next);
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, MaxDelay)(Dice)));
    ::kill(Child, SIGKILL);
    ::waitpid(Child, nullptr, 0);

    // Each file must hold the generation whose save was cut off, or the last one it
    // was saved whole with.
    const long Cut = Progress->Attempt, OldScores = Progress->ScoresSaved, OldSettings = Progress->SettingsSaved,
               OldTotals = Progress->TotalsSaved;
    const std::string Bytes = ReadBytes(ScoreFile);
    const bool ScoresWhole = Bytes == ExpectedScores(Cut) || Bytes == ExpectedScores(OldScores);
    const long Settings = SettingsGeneration();
    const bool SettingsWhole = Settings == Cut || Settings == OldSettings;
    if (!ScoresWhole) {
      ++Torn;
      std::fprintf(stderr, "kill %ld: the score file (%zu bytes) is neither generation %ld nor %ld\n", Kill,
                   Bytes.size(), Cut, OldScores);
    }
    if (!SettingsWhole) {
      ++TornSettings;
      std::fprintf(stderr, "kill %ld: the settings file holds generation %ld, not %ld or %ld\n", Kill, Settings, Cut,
                   OldSettings);
    }
    // A torn totals file would also have been put aside as damaged by the next save.
    const long Totals = TotalsGeneration(TotalsFile);
    if ((Totals != Cut && Totals != OldTotals) || fs::exists(Folder / "KubelioStats.txt.damaged")) {
      ++TornTotals;
      std::fprintf(stderr, "kill %ld: the totals file holds generation %ld, not %ld or %ld\n", Kill, Totals, Cut,
                   OldTotals);
    }
    // What the files hold now is the "old" contents for the next child.
    if (Bytes == ExpectedScores(Cut)) Progress->ScoresSaved = Cut;
    if (Settings == Cut) Progress->SettingsSaved = Cut;
    if (Totals == Cut) Progress->TotalsSaved = Cut;
    MostTemporary = std::max<long>(MostTemporary, TemporaryFiles(Folder));
    Next = Cut + 1;
  }
  // One whole save after the last kill clears what the killed ones left.
  {
    THeadlessBackend Backend;
    Backend.Install();
    SaveGeneration(ScoreBase, Next, *Progress);
  }
  const int LeftOver = TemporaryFiles(Folder);
  std::printf("kills: %ld, saves completed: %ld\n", Kills, Progress->Saves.load());
  std::printf("torn score files: %ld, torn settings files: %ld, torn totals files: %ld\n", Torn, TornSettings,
              TornTotals);
  std::printf("temporary files: at most %ld after a kill, %d after the next whole save\n", MostTemporary, LeftOver);
  fs::remove_all(Folder);
  return Torn == 0 && TornSettings == 0 && TornTotals == 0 && LeftOver == 0 ? 0 : 1;
}
