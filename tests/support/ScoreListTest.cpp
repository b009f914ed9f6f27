/*
 * Tests the top-score list kept on disk as fixed 520-byte records. Open reads the file; with none,
 * it fills the defaults through OnNoFile and creates the file. InsertScore places an entry by
 * score, and Close writes a changed list back, either through a new file renamed over the old one
 * or by rewriting the old one in place, with a message when that cannot be done. Every test works
 * in its own temporary folder with a fake host, whose Answers reply to the message boxes and whose
 * Shown records them. Permission cases run their body in a child process as an unprivileged user,
 * because root passes every permission check.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "FakeHost.h"
#include "RunAsPlayer.h"
#include "support/FileUtils.h"
#include "support/PathUtils.h"
#include "support/ScoreList.h"

namespace fs = std::filesystem;

namespace {

using host::TMsgButtons;
using host::TMsgIcon;
using host::TMsgResult;

// Compared with the shown message byte for byte, carriage returns included, so any change to the
// program's wording must be made here too.
const char* const BusyText =
    "from Kubelio\r\n\r\n"
    "The ScoreList is in use by another user!\r\n"
    "You should probably just wait a moment and then try again.\r\n\r\n"
    "Warning: if you choose Abort then you won't be able to save\r\n"
    "any new topscores until you close the game and start it again.\r\n\r\n"
    "Try again?\r\n";

const char* const CantCreateText =
    "Can't create the scorelist on disk because it's either full or writeprotected.\r\n"
    "Won't be able to save any changes to the scorelist this time.";

const char* const CantSaveText =
    "Can't save scorelist on disk - full or writeprotected!\r\n"
    "Won't be able to save any changes to scorelist during this session.";

// The date defaults to empty, which the byte-by-byte check of the first record relies on.
std::unique_ptr<TScoreListItem> Entry(const std::string& Name, int Score, const std::string& Date = "") {
  auto Item = std::make_unique<TScoreListItem>();
  Item->SetName(Name);
  Item->SetScore(Score);
  Item->SetDate(Date);
  return Item;
}

std::string ReadBytes(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

void WriteBytes(const fs::path& Path, const std::string& Bytes) {
  std::ofstream(Path, std::ios::binary | std::ios::trunc) << Bytes;
}

// Joins each entry's 520-byte record in the order given, without sorting, so an expectation lists
// the entries in the order the saved file should hold them.
std::string Records(std::initializer_list<std::pair<const char*, int>> Entries) {
  std::string Bytes;
  for (const auto& [Name, Score] : Entries) {
    const auto Item = Entry(Name, Score);
    Bytes.append(Item->Record().begin(), Item->Record().end());
  }
  return Bytes;
}

class ScoreListTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string Template = testing::TempDir() + "scorelist.XXXXXX";
    ASSERT_NE(::mkdtemp(Template.data()), nullptr);
    Folder = Template;
    // Given without an extension: the list appends .DAT, which gives the name File() answers.
    List.FilePath = (Folder / "Kubelio").string();
    // The main window's defaults: ten entries from 10000 down to 1000.
    List.OnNoFile = [this](TObject* Sender) {
      ++NoFileCalls;
      EXPECT_EQ(Sender, &List);
      for (int Score = 10000; Score >= 1000; Score -= 1000) List.InsertScore(Entry("ZKR", Score));
    };
  }
  void TearDown() override {
    // Closing first lets an open list write, or give up, before the folder it writes to is
    // removed.
    List.Close();
    fs::remove_all(Folder);
  }

  fs::path File() const { return Folder / "Kubelio.DAT"; }
  std::vector<int> Scores() const {
    std::vector<int> Result;
    for (int Index = 0; Index < List.Count(); ++Index) Result.push_back(List.Items(Index).Score());
    return Result;
  }
  std::vector<fs::path> FolderContents() const {
    std::vector<fs::path> Result;
    for (const auto& Item : fs::directory_iterator(Folder)) Result.push_back(Item.path().filename());
    return Result;
  }

  // A question asked again and again (a retry that cannot succeed) ends the child
  // process that plays the player, rather than hanging it.
  void EndARepeatedQuestion() {
    // A fourth message throws; once the throw leaves the body, the child run by ReportAsPlayer
    // exits with status 1 and the parent sees a failure instead of waiting forever.
    Host.Answering = [this](const TShownMessage&) {
      if (Host.Shown.size() > 3) throw std::runtime_error("the same question again and again");
    };
  }

  TFakeHost Host;
  fs::path Folder;
  int NoFileCalls = 0;
  TScoreList List;
};

TEST_F(ScoreListTest, StartsEmptyWithItsDefaults) {
  TScoreList Fresh;
  EXPECT_EQ(Fresh.Count(), 0);
  EXPECT_EQ(Fresh.MaxScores, 10);
  EXPECT_EQ(Fresh.MaxPlayerNameLength, 20);
  // Indexing an empty list raises the program's Exception type.
  EXPECT_THROW(Fresh.Items(0), Exception);
}

TEST_F(ScoreListTest, NoFileGivesTheDefaultsAndWritesThemOnClose) {
  List.Open();
  EXPECT_EQ(NoFileCalls, 1);
  EXPECT_EQ(Scores(), (std::vector<int>{10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}));
  ASSERT_TRUE(fs::exists(File())) << "the file is created by Open";
  List.Close();
  const std::string Bytes = ReadBytes(File());
  // Ten records of 520 bytes each.
  ASSERT_EQ(Bytes.size(), 5200u);
  // The first record, byte by byte: "ZKR", 10000, an empty date, 0 seconds.
  std::string Expected(520, '\0');
  Expected[0] = 3, Expected[1] = 'Z', Expected[2] = 'K', Expected[3] = 'R';
  // 10000 is 0x2710, stored low byte first at offset 256, right after the 256 bytes given to the
  // name.
  Expected[256] = 0x10, Expected[257] = 0x27;
  EXPECT_EQ(Bytes.substr(0, 520), Expected);
  EXPECT_TRUE(Host.Shown.empty());
}

TEST_F(ScoreListTest, EntriesAreWholeRecordsAndATrailingPartIsIgnored) {
  // 1040 bytes is exactly two records; 1100 adds 60 bytes of filler that make up no whole record
  // and are skipped.
  for (size_t Size : {1040u, 1100u}) {
    std::string Bytes = Records({{"ANN", 700}, {"BOB", 300}});
    Bytes.resize(Size, '\x55');
    WriteBytes(File(), Bytes);
    TScoreList Other;
    Other.FilePath = List.FilePath;
    Other.Open();
    EXPECT_EQ(Other.Count(), 2) << Size << " bytes";
    EXPECT_EQ(Other.Items(0).Name(), "ANN");
    EXPECT_EQ(Other.Items(1).Score(), 300);
    Other.InsertScore(Entry("CY", 500));
    Other.Close();
    // Three records make 1560 bytes, because the save writes only whole records.
    EXPECT_EQ(ReadBytes(File()).size(), 1560u) << "the partial record is gone after the save";
  }
  EXPECT_EQ(NoFileCalls, 0);
}

TEST_F(ScoreListTest, ScorePositionInAFullList) {
  List.Open();
  struct Case {
    int Score, Position;
  };
  // A score equal to an entry takes that entry's place: 1000 gets the last slot, 5000 gets slot 5
  // above the old 5000, and 9999 gets slot 1 under 10000. 999, 0 and negative scores find no place
  // in a full list.
  for (const Case& C : {Case{1000, 9}, Case{999, -1}, Case{0, -1}, Case{10000, 0}, Case{12000, 0},
                        Case{9999, 1}, Case{5500, 5}, Case{5000, 5}, Case{-3, -1}})
    EXPECT_EQ(List.ScorePosition(C.Score), C.Position) << C.Score;
}

TEST_F(ScoreListTest, ScorePositionInAShortList) {
  WriteBytes(File(), Records({{"A", 300}, {"B", 200}, {"C", 100}}));
  List.Open();
  EXPECT_EQ(List.ScorePosition(1), 3) << "anything above 0 qualifies while there is room";
  // 100 ties with the last entry and goes above it, while 0 never qualifies, even with room left.
  EXPECT_EQ(List.ScorePosition(100), 2);
  EXPECT_EQ(List.ScorePosition(250), 1);
  EXPECT_EQ(List.ScorePosition(0), -1);
}

TEST_F(ScoreListTest, InsertingPushesTheLastEntryOff) {
  List.Open();
  auto Newcomer = Entry("NEW", 1000, "05/03/26");
  List.InsertScore(std::move(Newcomer));
  ASSERT_EQ(List.Count(), 10);
  EXPECT_EQ(List.Items(9).Name(), "NEW") << "an equal score goes above the older one";
  EXPECT_EQ(List.Items(9).Date(), "05/03/26");
  // The old 1000 fell off the end, leaving 2000 in slot 8.
  EXPECT_EQ(List.Items(8).Score(), 2000);
  List.InsertScore(Entry("TOP", 20000));
  EXPECT_EQ(Scores(), (std::vector<int>{20000, 10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000}));
  EXPECT_THROW(List.InsertScore(Entry("LOW", 5)), Exception) << "a score that does not qualify";
  EXPECT_EQ(List.Count(), 10);
}

TEST_F(ScoreListTest, MoreRecordsThanMaxScoresMakeInsertingFail) {
  std::string Bytes;
  // Twelve records, 1200 down to 100, are more than MaxScores, and Open keeps all twelve rather
  // than cutting the list.
  for (int Index = 0; Index < 12; ++Index) Bytes += Records({{"OLD", 1200 - 100 * Index}});
  WriteBytes(File(), Bytes);
  List.Open();
  EXPECT_EQ(List.Count(), 12);
  try {
    List.InsertScore(Entry("NEW", 5000));
    FAIL() << "no error for an over-long list";
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "Illegal length. (At TScoreList.InsertScore.)");
  }
  List.Close();
  EXPECT_EQ(ReadBytes(File()), Bytes) << "the failed insertion does not mark the list changed";
}

TEST_F(ScoreListTest, OpenAndCloseOnlyActOnce) {
  List.Close();
  EXPECT_FALSE(fs::exists(File())) << "Close without Open does nothing";
  WriteBytes(File(), Records({{"A", 300}}));
  List.Open();
  WriteBytes(File(), Records({{"A", 300}, {"B", 200}}));
  List.Open();
  EXPECT_EQ(List.Count(), 1) << "a second Open reads nothing";
  List.InsertScore(Entry("C", 100));
  List.Close();
  const std::string Saved = ReadBytes(File());
  // The save holds what the first Open read plus the new entry, not the two records written to the
  // file after that Open.
  EXPECT_EQ(Saved, Records({{"A", 300}, {"C", 100}}));
  WriteBytes(File(), Records({{"D", 50}}));
  List.Close();
  EXPECT_EQ(ReadBytes(File()), Records({{"D", 50}})) << "a second Close writes nothing";
  // An unchanged list is not written back either.
  List.Open();
  // The list was opened but not changed, so Close leaves alone the file written from outside.
  WriteBytes(File(), Records({{"E", 60}}));
  List.Close();
  EXPECT_EQ(ReadBytes(File()), Records({{"E", 60}}));
}

TEST_F(ScoreListTest, EveryOpenSeesWhatAnotherCopySaved) {
  TScoreList Other;
  Other.FilePath = List.FilePath;
  List.Open();
  List.Close();
  Other.Open();
  Other.InsertScore(Entry("OTH", 7500));
  Other.Close();
  List.Open();
  // Closing and opening again rereads the file, so the other copy's 7500 shows up in slot 3,
  // between 8000 and 7000, and the list still holds ten entries.
  EXPECT_EQ(List.Items(3).Name(), "OTH");
  EXPECT_EQ(List.Count(), 10);
  List.Close();
}

TEST_F(ScoreListTest, TheLastCopyToSaveWins) {
  TScoreList Other;
  Other.FilePath = List.FilePath;
  List.Open();
  List.Close();
  List.Open();
  Other.Open();
  Other.InsertScore(Entry("OTH", 7500));
  List.InsertScore(Entry("ME", 2500));
  Other.Close();
  // This copy read the file before the other one saved, and it writes its whole list last, so the
  // other's entry is lost: 2500 sits in slot 8 and slot 3 keeps the original 7000.
  List.Close();
  TScoreList Reader;
  Reader.FilePath = List.FilePath;
  Reader.Open();
  EXPECT_EQ(Reader.Items(8).Name(), "ME");
  EXPECT_EQ(Reader.Items(3).Name(), "ZKR");
  Reader.Close();
}

TEST_F(ScoreListTest, NamesAreStoredCutTo255Characters) {
  List.Open();
  List.InsertScore(Entry(std::string(300, 'x'), 99999));
  // The name is cut to 255 characters in memory as well as on disk, matching the one-byte length
  // stored in front of it.
  EXPECT_EQ(List.Items(0).Name(), std::string(255, 'x'));
  List.Close();
  const std::string Bytes = ReadBytes(File());
  EXPECT_EQ(static_cast<unsigned char>(Bytes[0]), 255);
  EXPECT_EQ(Bytes.substr(1, 255), std::string(255, 'x'));
  EXPECT_EQ(Bytes.substr(256, 4), std::string("\x9f\x86\x01\x00", 4)) << "99999, little-endian";
}

TEST_F(ScoreListTest, TextIsWindows1252OnDisk) {
  List.Open();
  // e acute and the euro sign fit the code page; the snowman does not.
  List.InsertScore(Entry("Z\xC3\xA9\xE2\x82\xAC\xE2\x98\x83", 99999));
  List.Close();
  const std::string Bytes = ReadBytes(File());
  // The length byte counts the converted characters, four of them. A character outside the code
  // page is stored as a question mark, so reading back gives UTF-8 text with that character lost.
  EXPECT_EQ(Bytes.substr(0, 5), std::string("\x04Z\xE9\x80?", 5));
  TScoreList Reader;
  Reader.FilePath = List.FilePath;
  Reader.Open();
  EXPECT_EQ(Reader.Items(0).Name(), "Z\xC3\xA9\xE2\x82\xAC?");
  Reader.Close();
}

TEST_F(ScoreListTest, LoadedRecordsAreWrittenBackByteForByte) {
  auto Item = Entry("ANN", 800, "01/02/03");
  TScoreListItem::TRecord Record = Item->Record();
  // Left-overs after the texts, as an older name or another program may leave them,
  // and a duration.
  for (size_t Offset : {10u, 200u, 255u, 300u, 515u}) Record[Offset] = 0xA5;
  Record[516] = 42;
  const std::string Original(Record.begin(), Record.end());
  WriteBytes(File(), Original);
  List.Open();
  EXPECT_EQ(List.Items(0).Date(), "01/02/03");
  EXPECT_EQ(List.Items(0).Seconds(), 42);
  List.InsertScore(Entry("BOB", 900));
  List.Close();
  // The new 900 entry outranks 800, so the loaded record follows the first 520 bytes and must
  // match the original byte for byte.
  EXPECT_EQ(ReadBytes(File()).substr(520), Original);
}

TEST_F(ScoreListTest, EmptyFilePathMeansScoreLstInTheCurrentFolder) {
  const fs::path Previous = fs::current_path();
  // The empty path is resolved against the current folder, so the test moves there and moves back
  // before checking, leaving later tests unaffected.
  fs::current_path(Folder);
  List.FilePath.clear();
  List.Open();
  List.Close();
  fs::current_path(Previous);
  EXPECT_EQ(fs::file_size(Folder / "ScoreLst.DAT"), 5200u);
}

TEST_F(ScoreListTest, ABusyFileIsRetriedWhileTheUserAnswersOk) {
  // Something that exists but cannot be opened for reading and writing.
  fs::create_directory(File());
  int Boxes = 0;
  // Runs as each message is shown. The first OK retries against the folder and fails again; during
  // the second question the folder gives way to a real two-entry file, which the second OK's retry
  // then reads.
  Host.Answering = [&](const TShownMessage&) {
    // The other user finishes while the second question is open.
    if (++Boxes == 2) {
      fs::remove(File());
      WriteBytes(File(), Records({{"ANN", 700}, {"BOB", 300}}));
    }
  };
  Host.Answers = {TMsgResult::OK, TMsgResult::OK};
  List.Open();
  ASSERT_EQ(Host.Shown.size(), 2u);
  EXPECT_EQ(Host.Shown[0].Caption, "Confirm");
  EXPECT_EQ(Host.Shown[0].Text, BusyText);
  EXPECT_EQ(Host.Shown[0].Buttons, TMsgButtons::OKAbort);
  EXPECT_EQ(Scores(), (std::vector<int>{700, 300}));
  // The file was read, so the defaults were never needed.
  EXPECT_EQ(NoFileCalls, 0);
  List.InsertScore(Entry("CY", 500));
  List.Close();
  // The saved file holds three records: 700, 500 and 300.
  EXPECT_EQ(ReadBytes(File()).size(), 1560u);
}

TEST_F(ScoreListTest, GivingUpOnABusyFileWorksFromMemoryForTheRestOfTheRun) {
  fs::create_directory(File());
  Host.Answers = {TMsgResult::Abort};
  List.Open();
  EXPECT_EQ(Host.Shown.size(), 1u);
  EXPECT_EQ(NoFileCalls, 1) << "an empty list gets the defaults";
  EXPECT_EQ(List.Count(), 10);
  // 5000 ties with the default 5000 and takes slot 5, the entry that is checked after the next
  // Open.
  List.InsertScore(Entry("NEW", 5000));
  List.Close();
  // The file is back; this run still neither reads nor writes it.
  fs::remove(File());
  WriteBytes(File(), Records({{"ANN", 700}}));
  // Having given up, this Open neither reads the restored file nor asks again, and the list in
  // memory stays as it was.
  List.Open();
  EXPECT_EQ(List.Count(), 10);
  EXPECT_EQ(List.Items(5).Name(), "NEW");
  List.Close();
  EXPECT_EQ(ReadBytes(File()), Records({{"ANN", 700}}));
  EXPECT_EQ(Host.Shown.size(), 1u);
}

TEST_F(ScoreListTest, GivingUpKeepsAListAlreadyInMemory) {
  WriteBytes(File(), Records({{"ANN", 700}, {"BOB", 300}}));
  List.Open();
  List.Close();
  fs::remove(File());
  fs::create_directory(File());
  Host.Answers = {TMsgResult::Abort};
  List.Open();
  // A list already loaded is kept after Abort, so the defaults are not called for.
  EXPECT_EQ(NoFileCalls, 0);
  EXPECT_EQ(Scores(), (std::vector<int>{700, 300}));
}

TEST_F(ScoreListTest, AFolderThatCannotTakeTheFileIsToldOnceAndNothingIsWritten) {
  const fs::path Missing = Folder / "missing";
  List.FilePath = (Missing / "Kubelio").string();
  Host.Answers = {TMsgResult::OK};
  // The folder is missing, so the file cannot be created; one Information message with an OK
  // button follows, and the defaults stay in memory.
  List.Open();
  ASSERT_EQ(Host.Shown.size(), 1u);
  EXPECT_EQ(Host.Shown[0].Caption, "Information");
  EXPECT_EQ(Host.Shown[0].Text, CantCreateText);
  EXPECT_EQ(Host.Shown[0].Buttons, TMsgButtons::OK);
  EXPECT_EQ(List.Count(), 10) << "the defaults are in memory";
  List.InsertScore(Entry("NEW", 5000));
  List.Close();
  fs::create_directory(Missing);
  // Even once the folder exists, this run neither creates the file nor loads the defaults again;
  // the entries in memory, with NEW in slot 5, remain.
  List.Open();
  List.Close();
  EXPECT_TRUE(fs::is_empty(Missing));
  EXPECT_EQ(NoFileCalls, 1);
  EXPECT_EQ(List.Items(5).Name(), "NEW");
  EXPECT_EQ(Host.Shown.size(), 1u);
}

// Lets writes to files stop at Limit bytes, as a full disk would, while it lives.
class TFileSizeLimit {
 public:
  // Ignoring SIGXFSZ turns a write past the limit into a failing write call instead of the
  // signal's default action, which ends the process; the destructor puts back both the limit and
  // the handler.
  explicit TFileSizeLimit(rlim_t Limit) {
    getrlimit(RLIMIT_FSIZE, &FSaved);
    FSavedHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit Lower = FSaved;
    Lower.rlim_cur = Limit;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &Lower), 0);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FSaved);
    signal(SIGXFSZ, FSavedHandler);
  }

 private:
  rlimit FSaved{};
  sighandler_t FSavedHandler;
};

TEST_F(ScoreListTest, ASaveFailingPartWayKeepsTheOldFile) {
  List.Open();
  List.Close();
  const std::string Before = ReadBytes(File());
  ASSERT_EQ(Before.size(), 5200u);
  ::chmod(File().c_str(), 0640);

  List.Open();
  List.InsertScore(Entry("NEW", 5000));
  Host.Answers = {TMsgResult::OK};
  {
    // 1000 bytes is far below the 5200 bytes a save needs, so the save fails part way.
    TFileSizeLimit DiskFull(1000);
    List.Close();
  }
  ASSERT_EQ(Host.Shown.size(), 1u);
  EXPECT_EQ(Host.Shown[0].Caption, "Information");
  EXPECT_EQ(Host.Shown[0].Text, CantSaveText);
  EXPECT_EQ(ReadBytes(File()), Before) << "the old list survives";
  EXPECT_EQ(FolderContents(), std::vector<fs::path>{"Kubelio.DAT"}) << "no half-written file is left";

  // Nothing more is saved this run, and the next Open shows the file as it is.
  List.Open();
  // After the failed save, this Open reads the file, which lacks NEW, so slot 5 holds the default
  // 5000 again. The Close that follows writes nothing and shows no second message.
  EXPECT_EQ(List.Items(5).Name(), "ZKR");
  List.InsertScore(Entry("AGAIN", 5000));
  List.Close();
  EXPECT_EQ(ReadBytes(File()), Before);
  EXPECT_EQ(Host.Shown.size(), 1u);
}

TEST_F(ScoreListTest, ASaveKeepsTheFilesPermissions) {
  List.Open();
  List.Close();
  ::chmod(File().c_str(), 0640);
  List.Open();
  List.InsertScore(Entry("NEW", 5000));
  List.Close();
  struct stat Info;
  ASSERT_EQ(::stat(File().c_str(), &Info), 0);
  // The saved file keeps mode 0640 even where the save writes a new file and renames it over the
  // old one.
  EXPECT_EQ(Info.st_mode & 07777, 0640u);
  EXPECT_EQ(FolderContents(), std::vector<fs::path>{"Kubelio.DAT"});
}

TEST_F(ScoreListTest, ASaveThroughALinkReplacesTheFileItNames) {
  const fs::path Elsewhere = Folder / "shared";
  fs::create_directory(Elsewhere);
  WriteBytes(Elsewhere / "scores.dat", Records({{"ANN", 700}}));
  fs::create_symlink(Elsewhere / "scores.dat", File());
  List.Open();
  List.InsertScore(Entry("BOB", 800));
  List.Close();
  EXPECT_TRUE(fs::is_symlink(File()));
  // The link itself stays, and the file it names gets the new list, with 800 above 700.
  EXPECT_EQ(ReadBytes(Elsewhere / "scores.dat"), Records({{"BOB", 800}, {"ANN", 700}}));
}

TEST_F(ScoreListTest, DestroyingAnOpenListSavesIt) {
  {
    TScoreList Other;
    Other.FilePath = List.FilePath;
    Other.Open();
    // The list is destroyed while open and changed, so the save its destructor makes is what
    // writes the file.
    Other.InsertScore(Entry("ANN", 700));
  }
  EXPECT_EQ(ReadBytes(File()), Records({{"ANN", 700}}));
}

struct TFileFacts {
  uid_t Uid;
  gid_t Gid;
  mode_t Mode;
  ino_t Inode;
};

// EXPECT rather than ASSERT, so a failing stat is reported while the function still returns zeroed
// facts.
TFileFacts FactsOf(const fs::path& Path) {
  struct stat Info {};
  EXPECT_EQ(::stat(Path.c_str(), &Info), 0) << Path;
  return {Info.st_uid, Info.st_gid, Info.st_mode & 07777, Info.st_ino};
}

// How a player meets the score file in shared places: who owns the folder and the file,
// and what their permissions are. The save must keep the file's owner and permissions,
// take the safe way (a new file renamed over the old, so a new inode) where the folder
// allows it, and otherwise rewrite the file in place; a message only when the file
// cannot be written at all.
TEST_F(ScoreListTest, SavesWhereverTheFileCanBeWrittenAndKeepsItsOwnerAndMode) {
  const TPlayer Player = UnprivilegedPlayer();
  struct TCase {
    const char* Situation;
    mode_t FolderMode;
    bool FolderIsPlayers, FileIsPlayers;
    mode_t FileMode;
    bool Saved, InPlace;
  };
  // Each row gives the folder's mode and owner, the file's owner and mode, whether the save
  // succeeds, and whether it rewrites the same inode.
  const TCase Cases[] = {
      {"the player's own folder", 0755, true, true, 0640, true, false},
      {"a folder the player cannot create files in", 0555, true, true, 0644, true, true},
      {"a system folder holding the player's file", 0755, false, true, 0600, true, true},
      {"a sticky shared folder, another user's file", 01777, false, false, 0666, true, true},
      {"a shared folder, another user's file open to the group", 0775, true, false, 0664, true, true},
      {"a folder the player cannot create files in, a read-only file", 0555, true, true, 0444, false, true},
  };
  ::chmod(Folder.c_str(), 0755);
  int Number = 0;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Situation);
    // Giving a file or folder to another user needs chown to another uid, which only root may do.
    if ((!Case.FolderIsPlayers || !Case.FileIsPlayers) && ::geteuid() != 0) {
      std::printf("[ SKIPPED  ] \"%s\" needs a file of another user; only root can make one\n", Case.Situation);
      continue;
    }
    const fs::path Shared = Folder / ("shared" + std::to_string(++Number));
    fs::create_directory(Shared);
    const fs::path Scores = Shared / "Kubelio.DAT";
    WriteBytes(Scores, Records({{"ANN", 700}, {"BOB", 300}}));
    // Another user's file shares the player's group, as in a games group.
    ::chown(Scores.c_str(), Case.FileIsPlayers ? Player.Uid : 0, Player.Gid);
    ::chmod(Scores.c_str(), Case.FileMode);
    ::chown(Shared.c_str(), Case.FolderIsPlayers ? Player.Uid : 0, Case.FolderIsPlayers ? Player.Gid : 0);
    ::chmod(Shared.c_str(), Case.FolderMode);
    const TFileFacts Before = FactsOf(Scores);

    List.FilePath = (Shared / "Kubelio").string();
    // The body runs in a forked child, so List and Host are the child's copies, and only the
    // message count comes back to the parent.
    const int Messages = RunAsPlayer(Player, [this] {
      // A file the player may not write is read, and said so.
      Host.Answers = {TMsgResult::OK};
      EndARepeatedQuestion();
      List.Open();
      List.InsertScore(Entry("NEW", 500));
      List.Close();
      return static_cast<int>(Host.Shown.size());
    });

    EXPECT_EQ(Messages, Case.Saved ? 0 : 1);
    // NEW 500 goes between 700 and 300.
    EXPECT_EQ(ReadBytes(Scores), Case.Saved ? Records({{"ANN", 700}, {"NEW", 500}, {"BOB", 300}})
                                            : Records({{"ANN", 700}, {"BOB", 300}}));
    const TFileFacts After = FactsOf(Scores);
    EXPECT_EQ(After.Uid, Before.Uid);
    EXPECT_EQ(After.Gid, Before.Gid);
    EXPECT_EQ(After.Mode, Before.Mode);
    // Renaming a new file over the old one gives a new inode, while an in-place rewrite keeps the
    // same one.
    EXPECT_EQ(After.Inode == Before.Inode, Case.InPlace);
    ::chmod(Shared.c_str(), 0755);
    EXPECT_EQ(fs::directory_iterator(Shared)->path().filename(), "Kubelio.DAT");
    EXPECT_EQ(std::distance(fs::directory_iterator(Shared), fs::directory_iterator()), 1) << "no temporary file is left";
  }
}

// Scores of a list as text ("700,300"), for the reports of a child process.
std::string ScoresText(const TScoreList& L) {
  std::string Text;
  for (int Index = 0; Index < L.Count(); ++Index)
    Text += (Index ? "," : "") + std::to_string(L.Items(Index).Score());
  return Text;
}

// Falls back to the numeric id when the account database has no entry for it.
std::string PlayerName(uid_t Uid) {
  const passwd* Account = ::getpwuid(Uid);
  return Account ? Account->pw_name : std::to_string(Uid);
}

std::string GroupName(gid_t Gid) {
  const group* Group = ::getgrgid(Gid);
  return Group ? Group->gr_name : std::to_string(Gid);
}

// A file the player may not write is no file in use: the player is told, once, which
// file it is and why (its permissions), and plays on with the list read from it (or
// with the defaults when it cannot even be read); nothing offers a retry, this run's
// scores stay on the list in memory, and the file is left as it was.
TEST_F(ScoreListTest, AFileThePlayerMayNotWriteIsToldPlainlyAndItsListIsPlayedFromMemory) {
  const TPlayer Player = UnprivilegedPlayer();
  const std::string Owner = PlayerName(Player.Uid), Group = GroupName(Player.Gid);
  const std::string Read = "700,300", Defaults = "10000,9000,8000,7000,6000,5000,4000,3000,2000,1000";
  // Mode is the file's permission bits in rwx form, for example 0444 as r--r--r--.
  const auto ReadOnly = [&](const fs::path& Path, const std::string& Mode) {
    return "The top scores in " + Path.string() + " can be read but not saved: the file's permissions (" + Mode +
           ", owner " + Owner + ", group " + Group +
           ") do not let you write it.\r\n\r\nYou can play on with these top scores. New ones stay on the list until "
           "you close the game, but they are not saved.";
  };
  const auto Unreadable = [&](const fs::path& Path, const std::string& Mode) {
    return "The top scores in " + Path.string() + " cannot be read: the file's permissions (" + Mode + ", owner " +
           Owner + ", group " + Group +
           ") do not let you read it.\r\n\r\nYou can play on with the game's own top scores, but they are not saved.";
  };
  struct TCase {
    const char* Situation;
    mode_t FolderMode, FileMode;
    std::function<std::string(const fs::path&)> Message;  // empty: none
    std::string Opened, Reopened;  // the list at Open, and at the next Open after a new score
    bool Saved;
  };
  // The last two rows cannot read the file, so Open starts from the defaults and 20000 pushes off
  // the 1000. In every row the second Open shows the list held in memory, because nothing was
  // saved or the saved file matches it.
  const TCase Cases[] = {
      {"a file the player may write", 0755, 0644, nullptr, Read, "20000,700,300", true},
      {"a read-only file", 0755, 0444, [&](const fs::path& P) { return ReadOnly(P, "r--r--r--"); }, Read,
       "20000,700,300", false},
      {"a read-only file in a folder the player cannot write", 0555, 0440,
       [&](const fs::path& P) { return ReadOnly(P, "r--r-----"); }, Read, "20000,700,300", false},
      {"a file the player may only write", 0755, 0200, [&](const fs::path& P) { return Unreadable(P, "-w-------"); },
       Defaults, "20000,10000,9000,8000,7000,6000,5000,4000,3000,2000", false},
      {"a file without any permission", 0755, 0000, [&](const fs::path& P) { return Unreadable(P, "---------"); },
       Defaults, "20000,10000,9000,8000,7000,6000,5000,4000,3000,2000", false},
  };
  ::chmod(Folder.c_str(), 0755);
  int Number = 0;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Situation);
    const fs::path Shared = Folder / ("shared" + std::to_string(++Number));
    fs::create_directory(Shared);
    const fs::path Scores = Shared / "Kubelio.DAT";
    const std::string Before = Records({{"ANN", 700}, {"BOB", 300}});
    WriteBytes(Scores, Before);
    ::chown(Scores.c_str(), Player.Uid, Player.Gid);
    ::chmod(Scores.c_str(), Case.FileMode);
    ::chown(Shared.c_str(), Player.Uid, Player.Gid);
    ::chmod(Shared.c_str(), Case.FolderMode);
    List.FilePath = (Shared / "Kubelio").string();

    const std::optional<std::string> Report = ReportAsPlayer(Player, [this] {
      // A second OK is ready although at most one message is expected; any extra message would
      // still appear in the report and fail the comparison.
      Host.Answers = {TMsgResult::OK, TMsgResult::OK};
      EndARepeatedQuestion();
      List.Open();
      std::string Seen = ScoresText(List) + "\n";
      List.InsertScore(Entry("NEW", 20000));
      List.Close();
      List.Open();
      Seen += ScoresText(List) + "\n";
      List.Close();
      // Every message shown goes into the report, so an unexpected one, or wrong buttons, changes
      // the compared text.
      for (const TShownMessage& Box : Host.Shown)
        Seen += Box.Caption + (Box.Buttons == TMsgButtons::OK ? " [OK]\n" : " [other buttons]\n") + Box.Text + "\n";
      return Seen;
    });
    ::chmod(Shared.c_str(), 0755);
    ::chmod(Scores.c_str(), 0644);
    // Permissions were put back before this ASSERT, so an early return still leaves TearDown a
    // folder it can remove.
    ASSERT_TRUE(Report);
    const std::string Told = Case.Message ? "Information [OK]\n" + Case.Message(Scores) + "\n" : "";
    EXPECT_EQ(*Report, Case.Opened + "\n" + Case.Reopened + "\n" + Told);
    // Unchanged bytes mean nothing was saved, while a saved list differs by its new entry.
    EXPECT_EQ(ReadBytes(Scores) == Before, !Case.Saved);
    EXPECT_EQ(std::distance(fs::directory_iterator(Shared), fs::directory_iterator()), 1) << "nothing else is made";
  }
}

// A score file's entries as text ("NEW 45, P1 40"), or "(none)" when there is no file.
std::string Described(const fs::path& Path) {
  if (!fs::exists(Path)) return "(none)";
  const std::string Bytes = ReadBytes(Path);
  std::string Text;
  // Only whole 520-byte records are described; a trailing part is skipped, just as the list skips
  // it.
  for (size_t At = 0; At + TScoreListItem::RecordSize <= Bytes.size(); At += TScoreListItem::RecordSize) {
    TScoreListItem::TRecord Record;
    std::copy_n(Bytes.begin() + static_cast<long>(At), TScoreListItem::RecordSize, Record.begin());
    const TScoreListItem Item(Record);
    Text += (At ? ", " : "") + Item.Name() + " " + std::to_string(Item.Score());
  }
  return Text;
}

// A list for a run of the program, placed as the main window places it.
void PlaceAsTheProgramDoes(TScoreList& Game) {
  // The location decides the folder, whether that folder is the player's own (which may then be
  // made), and what StartFrom is set to; the defaults are the same ten entries the fixture uses.
  const TSharedFileLocation Location = SharedFileLocation("Kubelio.DAT");
  Game.FilePath = Location.Folder + "Kubelio";
  Game.MakeFolder = Location.InUserFolder;
  Game.StartFrom = Location.StartFrom;
  Game.OnNoFile = [&Game](TObject*) {
    for (int Score = 10000; Score >= 1000; Score -= 1000) Game.InsertScore(Entry("ZKR", Score));
  };
}

// The list beside the program, as the players of one machine share it: a player who
// may write it plays on it where it lies, even where they may make no new files in that
// folder; a player who must keep a list of their own starts it from the shared one,
// once, rather than from the game's own scores. Each case is a first run with a game of
// 45 points (first place on the shared list, none among the game's own), then a second
// run after the shared list has changed.
TEST_F(ScoreListTest, AListBesideTheProgramIsPlayedWhereItLiesOrStartsThePlayersOwn) {
  const TPlayer Player = UnprivilegedPlayer();
  std::string TenBytes, Ten, TenWithNew = "NEW 45";
  // Ten entries run from P1 with 40 down to P10 with 31. A game of 45 tops them all, and
  // TenWithNew is that list with NEW 45 first and P10 pushed off.
  for (int Place = 1; Place <= 10; ++Place) {
    const std::string Name = "P" + std::to_string(Place), Shown = Name + " " + std::to_string(41 - Place);
    TenBytes += Records({{Name.c_str(), 41 - Place}});
    Ten += (Place > 1 ? ", " : "") + Shown;
    if (Place < 10) TenWithNew += ", " + Shown;
  }
  std::string Defaults;
  // The game's own list, 10000 down to 1000 in steps of 1000, where 45 finds no place.
  for (int Score = 10000; Score >= 1000; Score -= 1000) Defaults += (Defaults.empty() ? "" : ", ") + ("ZKR " + std::to_string(Score));
  const std::string None = "(none)";
  enum TWhere { Beside, Own };
  struct TCase {
    const char* Situation;
    bool Installed;
    mode_t FolderMode;
    int FileMode;  // -1: no list beside the program
    bool FileIsPlayers;
    TWhere Where;
    const char* FirstTop;  // the best name on the list the first run reads
    std::string BesideAfter, OwnAfter;
    const char* SecondTop;  // the best name on the list the second run reads
    int Messages;           // in each run
  };
  // Beside means the list beside the program is played. Own means the player's data folder,
  // started once from a readable list beside the program or else from the defaults. Messages
  // counts the boxes shown in each of the two runs.
  const TCase Cases[] = {
      {"the program's folder is the player's, no list", false, 0755, -1, true, Beside, "ZKR", Defaults, None, "CHG", 0},
      {"the program's folder is the player's, a list", false, 0755, 0644, true, Beside, "P1", TenWithNew, None, "CHG", 0},
      {"a folder the player cannot write, a list they may write", false, 0555, 0644, true, Beside, "P1", TenWithNew,
       None, "CHG", 0},
      {"a folder the player cannot write, another user's list open to the group", false, 0555, 0664, false, Beside,
       "P1", TenWithNew, None, "CHG", 0},
      {"a folder the player cannot write, a read-only list", false, 0555, 0444, true, Own, "P1", Ten, TenWithNew, "NEW",
       0},
      {"a folder the player cannot write, no list", false, 0555, -1, true, Own, "ZKR", None, Defaults, "ZKR", 0},
      {"a folder the player cannot write, a list they cannot read", false, 0555, 0000, true, Own, "ZKR", Ten, Defaults,
       "ZKR", 0},
      {"the program's folder is the player's, a read-only list", false, 0755, 0444, true, Beside, "P1", Ten, None, "CHG",
       1},
      {"installed, a list beside the program they may write", true, 0755, 0644, true, Beside, "P1", TenWithNew, None,
       "CHG", 0},
      {"installed, no list", true, 0755, -1, true, Own, "ZKR", None, Defaults, "ZKR", 0},
  };
  ::chmod(Folder.c_str(), 0755);
  int Number = 0;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Situation);
    if (!Case.FileIsPlayers && ::geteuid() != 0) {
      std::printf("[ SKIPPED  ] \"%s\" needs a file of another user; only root can make one\n", Case.Situation);
      continue;
    }
    const fs::path Root = Folder / ("case" + std::to_string(++Number));
    const fs::path Program = Root / "usr/games", Home = Root / "home";
    fs::create_directories(Program);
    fs::create_directories(Home);
    fs::create_directories(Root / "usr/share/kubelio");
    // Where the palette lies decides whether the program counts as installed.
    WriteBytes((Case.Installed ? Root / "usr/share/kubelio" : Program) / "MasterP.bmp", "palette");
    const fs::path BesideFile = Program / "Kubelio.DAT", OwnFile = Home / "kubelio/Kubelio.DAT";
    if (Case.FileMode >= 0) {
      WriteBytes(BesideFile, TenBytes);
      ::chown(BesideFile.c_str(), Case.FileIsPlayers ? Player.Uid : 0, Player.Gid);
      ::chmod(BesideFile.c_str(), static_cast<mode_t>(Case.FileMode));
    }
    // The player owns these folders, so the data folder under home can be made; the program
    // folder's mode is set only afterwards.
    for (const fs::path& Path : {Root, Root / "usr", Home, Program}) ::chown(Path.c_str(), Player.Uid, Player.Gid);
    ::chmod(Program.c_str(), Case.FolderMode);
    Host.ExePath = (Program / "kubelio").string();
    SetDataHome(Home.string());

    const auto Run = [&](bool WithAGame) {
      return ReportAsPlayer(Player, [&] {
        Host.Shown.clear();
        Host.Answers = {TMsgResult::OK};
        EndARepeatedQuestion();
        TScoreList Game;
        PlaceAsTheProgramDoes(Game);
        Game.Open();
        const std::string Top = Game.Count() ? Game.Items(0).Name() : "";
        // A game's score is entered only where it qualifies, so 45 is dropped on the default list.
        if (WithAGame && Game.ScorePosition(45) >= 0) Game.InsertScore(Entry("NEW", 45));
        Game.Close();
        // Names the file the run played on by comparing it with the two candidate paths; any other
        // path is reported as it is.
        const std::string Place = Game.FilePath == ProgramFolder() + "Kubelio"    ? "beside"
                                  : Game.FilePath == UserDataFolder() + "Kubelio" ? "own"
                                                                                  : Game.FilePath;
        return Place + " " + Top + " " + std::to_string(Host.Shown.size());
      });
    };
    const std::string Where = Case.Where == Beside ? "beside " : "own ";
    const std::string Told = " " + std::to_string(Case.Messages);
    const std::optional<std::string> First = Run(true);
    ::chmod(Program.c_str(), 0755);
    ASSERT_TRUE(First);
    EXPECT_EQ(*First, Where + Case.FirstTop + Told);
    EXPECT_EQ(Described(BesideFile), Case.BesideAfter);
    EXPECT_EQ(Described(OwnFile), Case.OwnAfter);
    // The program folder holds the palette unless the program is installed, plus the list when one
    // is expected there; anything more would be a leftover temporary file.
    const long Files = (Case.Installed ? 0 : 1) + (Case.BesideAfter != None ? 1 : 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(Program), fs::directory_iterator()), Files)
        << "no temporary file is left beside the program";

    // The shared list changes: the second run reads the list it plays on, and a
    // player's own list is not started again.
    if (fs::exists(BesideFile)) {
      // The test makes the file writable just long enough to put CHG 99 in it, then restores the
      // case's mode.
      const mode_t Mode = static_cast<mode_t>(fs::status(BesideFile).permissions());
      ::chmod(BesideFile.c_str(), 0644);
      WriteBytes(BesideFile, Records({{"CHG", 99}}));
      ::chmod(BesideFile.c_str(), Mode);
    }
    ::chmod(Program.c_str(), Case.FolderMode);
    const std::optional<std::string> Second = Run(false);
    ::chmod(Program.c_str(), 0755);
    ASSERT_TRUE(Second);
    // An Own case still shows the best entry of the player's own list, so the change to the shared
    // list must not start that list again.
    EXPECT_EQ(*Second, Where + Case.SecondTop + Told);
  }
  // Hands back an empty data home, as TearDown does, so this case's home does not carry over into
  // later tests.
  SetDataHome("");
}

// A file rewritten in place is half old, half new while it is written: the end of the
// session (SIGTERM) asked for meanwhile waits until the rewrite is done, then ends the
// program as it would have.
TEST(TerminationHeld, ARequestToEndTheProgramWaitsUntilTheHoldEnds) {
  int Pipe[2];
  ASSERT_EQ(::pipe(Pipe), 0);
  const pid_t Child = ::fork();
  // The child keeps SIGTERM's default action, so a delivered SIGTERM ends it.
  if (Child == 0) {
    ::close(Pipe[0]);
    ::signal(SIGTERM, SIG_DFL);
    {
      // While the hold lives, the raised signal must wait, and the text written inside the scope
      // must reach the pipe.
      TTerminationHeld Hold;
      ::raise(SIGTERM);
      if (::write(Pipe[1], "held ", 5) != 5) ::_exit(3);
    }
    // Written only if the process survives the end of the hold, which it must not.
    if (::write(Pipe[1], "not ended", 9) != 9) ::_exit(3);
    ::_exit(0);
  }
  ::close(Pipe[1]);
  std::string Seen;
  char Buffer[64];
  // Reads until end of file, which comes when the child has ended.
  for (ssize_t Got; (Got = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;) Seen.append(Buffer, static_cast<size_t>(Got));
  ::close(Pipe[0]);
  int Status = 0;
  ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
  EXPECT_EQ(Seen, "held ");
  // The child must have ended through SIGTERM rather than by exiting.
  EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGTERM);
}

TEST_F(ScoreListTest, AFileWithASecondHardLinkIsRewrittenSoBothNamesShowTheNewList) {
  WriteBytes(File(), Records({{"ANN", 700}}));
  fs::create_hard_link(File(), Folder / "backup.DAT");
  List.Open();
  List.InsertScore(Entry("BOB", 800));
  List.Close();
  // The other name shows the new list and both names are still linked, so the file was rewritten
  // in place rather than replaced.
  EXPECT_EQ(ReadBytes(Folder / "backup.DAT"), Records({{"BOB", 800}, {"ANN", 700}}));
  EXPECT_EQ(fs::hard_link_count(File()), 2u);
}

// What was there at Open may be gone by the save: the player's scores must not be
// written over a folder or through a link that now names nothing.
TEST_F(ScoreListTest, AFileReplacedByAFolderOrADanglingLinkIsToldAndLeftAsItIs) {
  for (const bool ByFolder : {true, false}) {
    SCOPED_TRACE(ByFolder ? "a folder" : "a dangling link");
    fs::remove_all(File());
    WriteBytes(File(), Records({{"ANN", 700}}));
    // Fresh is the host whose messages this pass checks.
    TFakeHost Fresh;
    TScoreList Other;
    Other.FilePath = List.FilePath;
    Other.Open();
    Other.InsertScore(Entry("BOB", 800));
    // Between Open and Close the file is replaced, either by a folder with content or by a link to
    // nothing.
    fs::remove(File());
    if (ByFolder) {
      fs::create_directory(File());
      WriteBytes(File() / "inside", "kept");
    } else {
      fs::create_symlink(Folder / "gone.DAT", File());
    }
    Fresh.Answers = {TMsgResult::OK};
    Other.Close();
    ASSERT_EQ(Fresh.Shown.size(), 1u);
    // Close reports the failed save with the usual message and writes nothing.
    EXPECT_EQ(Fresh.Shown[0].Text, CantSaveText);
    EXPECT_EQ(Other.Count(), 2) << "the scores are still in memory";
    if (ByFolder) {
      EXPECT_EQ(ReadBytes(File() / "inside"), "kept");
    } else {
      EXPECT_TRUE(fs::is_symlink(File()));
      EXPECT_FALSE(fs::exists(Folder / "gone.DAT"));
    }
  }
}

// A file-size limit (as a full disk) must end in the message, not in the program being
// killed by the limit's signal: the child here keeps the signal's default handling.
TEST_F(ScoreListTest, AFileSizeLimitDoesNotEndTheProgram) {
  List.Open();
  List.Close();
  const std::string Before = ReadBytes(File());
  // The child runs as the current user; only its signal handling and size limit differ from the
  // parent's.
  const int Messages = RunAsPlayer({::geteuid(), ::getegid()}, [this] {
    ::signal(SIGXFSZ, SIG_DFL);
    // 1000 bytes cannot hold the 5200-byte list, and SIGXFSZ keeps its default action, so a child
    // killed by it would make RunAsPlayer answer -1, not 1.
    rlimit Limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &Limit);
    Host.Answers = {TMsgResult::OK};
    List.Open();
    List.InsertScore(Entry("NEW", 5000));
    List.Close();
    return static_cast<int>(Host.Shown.size());
  });
  EXPECT_EQ(Messages, 1) << "the child ran to the message";
  EXPECT_EQ(ReadBytes(File()), Before);
  EXPECT_EQ(FolderContents(), std::vector<fs::path>{"Kubelio.DAT"});
}

// A save killed part-way leaves its temporary file; the next save clears those of
// processes that are gone and leaves a running copy's alone.
TEST_F(ScoreListTest, TemporaryFilesOfKilledSavesAreClearedByTheNextSave) {
  WriteBytes(File(), Records({{"ANN", 700}}));
  // A child that exits at once and is reaped leaves a process id that names no running process.
  const pid_t Gone = ::fork();
  if (Gone == 0) ::_exit(0);
  ::waitpid(Gone, nullptr, 0);
  const fs::path Stale = SaveTempName(File().string(), Gone);
  // The test's parent process is still running, so its temporary file must be left alone.
  const fs::path Running = SaveTempName(File().string(), ::getppid());
  WriteBytes(Stale, "half");
  WriteBytes(Running, "busy");
  List.Open();
  List.InsertScore(Entry("BOB", 800));
  List.Close();
  EXPECT_FALSE(fs::exists(Stale));
  EXPECT_TRUE(fs::exists(Running));
  EXPECT_EQ(ReadBytes(File()), Records({{"BOB", 800}, {"ANN", 700}}));
}

}  // namespace
