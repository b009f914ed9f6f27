/*
 * Parses a kubelio-script text into a TScript, one line at a time, throwing EScriptError at the
 * first line it cannot accept. ParseScript feeds each line to a TParser, which strips comments,
 * splits off the lower-cased command word and dispatches it. The parser shares three pieces of
 * state across lines: the current line number, the virtual time built up by "wait", and whether
 * "quit" has been seen. Setup commands are checked against Script.Started. Events are stamped with
 * the line and time and go to Prepared before "start" and to Events after it. Finish must run
 * after the last line.
 */
#include "Script.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

// Lower-cases byte by byte; going through unsigned char keeps std::tolower defined for bytes above
// 127.
std::string Lower(std::string S) {
  for (char& C : S) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return S;
}

std::string Trim(const std::string& S) {
  // Strips spaces, tabs and carriage returns at both ends, so CRLF scripts parse; an all-blank
  // line becomes "".
  size_t B = S.find_first_not_of(" \t\r");
  if (B == std::string::npos) return "";
  size_t E = S.find_last_not_of(" \t\r");
  return S.substr(B, E - B + 1);
}

// Splits on any whitespace; runs of blanks give no empty words.
std::vector<std::string> Words(const std::string& S) {
  std::istringstream In(S);
  std::vector<std::string> Result;
  std::string W;
  while (In >> W) Result.push_back(W);
  return Result;
}

// A whole decimal number within [Low, High].
std::optional<long> Number(const std::string& S, long Low, long High) {
  // Rejects anything longer than ten characters before std::stol, along with empty text; an
  // optional leading '-' must be followed by digits only, so "+5", " 5" and "-" all fail.
  if (S.empty() || S.size() > 10) return std::nullopt;
  size_t Pos = (S[0] == '-') ? 1 : 0;
  if (Pos == S.size()) return std::nullopt;
  for (size_t I = Pos; I < S.size(); ++I)
    if (!std::isdigit(static_cast<unsigned char>(S[I]))) return std::nullopt;
  long V = std::stol(S);
  if (V < Low || V > High) return std::nullopt;
  return V;
}

// Case-insensitive; any other word, including "", gives nullopt, so callers can report their own
// message.
std::optional<bool> OnOff(const std::string& S) {
  std::string L = Lower(S);
  if (L == "on" || L == "yes" || L == "true" || L == "1") return true;
  if (L == "off" || L == "no" || L == "false" || L == "0") return false;
  return std::nullopt;
}

// Holds the script being built; Line is called once per input line in order, then Finish.
class TParser {
 public:
  TScript Script;

  void Line(int No, const std::string& Raw) {
    // Set for every line, blank or not, so errors and events carry the line number counted from 1.
    FLine = No;
    std::string Text = Raw;
    // Only the five characters after trimming decide the exception, so "type a#b" types "a#b"
    // while "key a # note" keeps just "key a"; a tab after the command word does not count.
    size_t Hash = Text.find('#');
    // '#' inside the text of "type" is typed, not a comment.
    std::string Head = Lower(Trim(Text).substr(0, 5));
    if (Hash != std::string::npos && Head != "type " && Head != "menu " && Head != "shot ")
      Text = Text.substr(0, Hash);
    Text = Trim(Text);
    if (Text.empty()) return;
    // Checked after comments and blanks are removed, so only comment or empty lines may follow
    // "quit".
    if (FQuit) Fail("nothing may follow \"quit\"");
    size_t Space = Text.find_first_of(" \t");
    std::string Command = Lower(Text.substr(0, Space));
    // The rest keeps its inner spacing, which matters for "type", "menu", "shot" and "file", where
    // it is used whole.
    std::string Rest = Space == std::string::npos ? "" : Trim(Text.substr(Space + 1));
    Dispatch(Command, Rest);
  }

  void Finish() {
    // FLine is the number of the last line read, so the error points one past the end of the
    // script.
    if (!Script.Started) throw EScriptError(FLine + 1, "the script has no \"start\" line");
  }

 private:
  // Line number of the line being parsed; Fail and Event both read it.
  int FLine = 0;
  // Virtual milliseconds reached so far; only "wait" moves it, and "wait" needs "start", so every
  // prepared event has At 0.
  uint32_t FTime = 0;
  bool FQuit = false;

  // Throwing is the only way out, so callers can use the values they checked right after calling
  // it.
  [[noreturn]] void Fail(const std::string& Message) { throw EScriptError(FLine, Message); }

  void NeedStarted(const std::string& Command) {
    if (!Script.Started) Fail("\"" + Command + "\" must come after \"start\"");
  }

  void NeedNotStarted(const std::string& Command) {
    if (Script.Started) Fail("\"" + Command + "\" must come before \"start\"");
  }

  // Stamps the kind with the current line and time; the other fields keep the TScriptEvent
  // defaults.
  TScriptEvent Event(TScriptEvent::TKind Kind) {
    TScriptEvent E;
    E.Kind = Kind;
    E.Line = FLine;
    E.At = FTime;
    return E;
  }

  void Add(const TScriptEvent& E) {
    // Answers and dialog choices may be queued before the program starts.
    if (!Script.Started) {
      Script.Prepared.push_back(E);
      return;
    }
    Script.Events.push_back(E);
  }

  // Commands up to "options" are accepted before "start": the first four must precede it, and
  // "answer", "file" and "options" may come on either side. Every command after NeedStarted below
  // needs "start" first. Each branch either returns or ends in Fail.
  void Dispatch(const std::string& Command, const std::string& Rest) {
    using K = TScriptEvent::TKind;
    std::vector<std::string> Args = Words(Rest);
    if (Command == "clock") return ParseClock(Args);
    if (Command == "date") return ParseDate(Args);
    if (Command == "depth") {
      NeedNotStarted(Command);
      // Checking the count first keeps Args[0] in range when no argument is given.
      auto Bits = Args.size() == 1 ? Number(Args[0], 1, 32) : std::nullopt;
      if (!Bits) Fail("\"depth\" needs a colour depth in bits, 1 to 32");
      Script.Depth = static_cast<int>(*Bits);
      return;
    }
    if (Command == "splash") {
      NeedNotStarted(Command);
      std::string Mode = Args.size() == 1 ? Lower(Args[0]) : "";
      // An empty Mode, from a missing or extra argument, falls into the same error.
      if (Mode != "keep" && Mode != "click") Fail("\"splash\" needs keep or click");
      Script.KeepSplash = Mode == "keep";
      return;
    }
    if (Command == "start") {
      if (!Args.empty()) Fail("\"start\" takes nothing");
      if (Script.Started) Fail("\"start\" may come only once");
      Script.Started = true;
      return;
    }
    if (Command == "answer") return ParseAnswer(Args);
    if (Command == "file") {
      // The answer of the next file chooser: a path, or nothing for Cancel.
      TScriptEvent E = Event(TScriptEvent::TKind::File);
      E.Text = Rest;
      return Add(E);
    }
    if (Command == "options") return ParseOptions(Args);
    NeedStarted(Command);
    if (Command == "wait") {
      auto Ms = Args.size() == 1 ? Number(Args[0], 0, 100000000) : std::nullopt;
      if (!Ms) Fail("\"wait\" needs a number of milliseconds");
      // Adds to the running time, so "wait 100" twice puts the next event at 200.
      FTime += static_cast<uint32_t>(*Ms);
      return;
    }
    if (Command == "key") {
      if (Args.size() != 1) Fail("\"key\" needs one key name");
      auto Code = KeyCodeOf(Args[0]);
      if (!Code) Fail("unknown key \"" + Args[0] + "\"");
      TScriptEvent E = Event(K::Key);
      E.KeyCode = *Code;
      return Add(E);
    }
    if (Command == "type") {
      if (Rest.empty()) Fail("\"type\" needs the text to type");
      TScriptEvent E = Event(K::Type);
      E.Text = Rest;
      return Add(E);
    }
    if (Command == "move" || Command == "click") {
      bool Click = Command == "click";
      // Only a click takes a third word, and only "right" makes it right-handed; "click 1 2 left"
      // then fails the count check below.
      bool Right = Click && Args.size() == 3 && Lower(Args[2]) == "right";
      if (Args.size() != (Right ? 3u : 2u)) Fail("\"" + Command + "\" needs X and Y" + (Click ? " (and optionally \"right\")" : ""));
      // Both coordinates are parsed before the check so one message covers either being bad.
      auto X = Number(Args[0], -10000, 10000), Y = Number(Args[1], -10000, 10000);
      if (!X || !Y) Fail("\"" + Command + "\" needs whole-number coordinates");
      TScriptEvent E = Event(Click ? K::Click : K::Move);
      E.X = static_cast<int>(*X);
      E.Y = static_cast<int>(*Y);
      E.Right = Right;
      return Add(E);
    }
    if (Command == "menu") {
      if (Rest.empty()) Fail("\"menu\" needs a menu path such as Game/New or an item name");
      TScriptEvent E = Event(K::Menu);
      E.Text = Rest;
      return Add(E);
    }
    if (Command == "autoplay") {
      auto On = Args.size() == 1 ? OnOff(Args[0]) : std::nullopt;
      if (!On) Fail("\"autoplay\" needs on or off");
      TScriptEvent E = Event(K::Autoplay);
      E.On = *On;
      return Add(E);
    }
    if (Command == "pick") {
      auto Entry = Args.size() == 1 ? Number(Args[0], 1, 100) : std::nullopt;
      if (!Entry) Fail("\"pick\" needs the place of an entry of the top-score table (1 the best)");
      TScriptEvent E = Event(K::Pick);
      E.X = static_cast<int>(*Entry);
      return Add(E);
    }
    if (Command == "shot") {
      if (Rest.empty()) Fail("\"shot\" needs a file name");
      TScriptEvent E = Event(K::Shot);
      E.Text = Rest;
      return Add(E);
    }
    if (Command == "pad") {
      static const char* const Names[] = {"a", "b", "x", "y", "start", "back", "up", "down", "left", "right",
                                          "stick-left", "stick-right", "stick-up", "stick-down", "unplug"};
      const std::string Name = Args.empty() ? "" : Lower(Args[0]);
      bool Known = false;
      // Exact, lower-cased match against the list; "" from a missing argument never matches.
      for (const char* N : Names) Known = Known || Name == N;
      if (!Known) Fail("\"pad\" needs a, b, x, y, start, back, up, down, left, right, stick-left, stick-right, stick-up, stick-down or unplug");
      TScriptEvent E = Event(K::Pad);
      E.Pad = Name;
      // "hold MS" is taken only as the second and third word and never for unplug; every other
      // shape except a lone button name fails, so "pad unplug hold 5" is refused.
      if (Args.size() == 3 && Lower(Args[1]) == "hold" && Name != "unplug") {
        auto Ms = Number(Args[2], 0, 600000);
        if (!Ms) Fail("\"hold\" needs milliseconds");
        E.HoldMs = static_cast<uint32_t>(*Ms);
      } else if (Args.size() != 1) {
        Fail("\"pad\" takes a button and optionally \"hold MS\"");
      }
      return Add(E);
    }
    if (Command == "focus") {
      const std::string Way = Args.size() == 1 ? Lower(Args[0]) : "";
      if (Way != "in" && Way != "out") Fail("\"focus\" needs in or out");
      TScriptEvent E = Event(K::Focus);
      E.On = Way == "in";
      return Add(E);
    }
    if (Command == "dump" || Command == "quit") {
      if (!Args.empty()) Fail("\"" + Command + "\" takes nothing");
      // FQuit is set only by "quit"; from then on Line refuses further commands.
      FQuit = Command == "quit";
      return Add(Event(FQuit ? K::Quit : K::Dump));
    }
    Fail("unknown command \"" + Command + "\"");
  }

  void ParseClock(const std::vector<std::string>& Args) {
    NeedNotStarted("clock");
    int H = 0, M = 0, S = 0, Ms = 0;
    char C1 = 0, C2 = 0, Dot = '.';
    bool Ok = false;
    if (Args.size() == 1) {
      std::istringstream In(Args[0]);
      // Reads H, separator, M, separator, S; the separators are read as chars, so any non-digit is
      // caught by the ':' checks below. "10:00:00" leaves Ms at 0.
      In >> H >> C1 >> M >> C2 >> S;
      Ok = In && C1 == ':' && C2 == ':';
      // A trailing part must be '.' and a number with nothing after it, as in "10:00:00.250"
      // giving 250.
      if (Ok && In.peek() != EOF) {
        In >> Dot >> Ms;
        Ok = In && Dot == '.' && In.peek() == EOF;
      }
    }
    if (!Ok || H < 0 || H > 23 || M < 0 || M > 59 || S < 0 || S > 59 || Ms < 0 || Ms > 999)
      Fail("\"clock\" needs a time of day as HH:MM:SS.mmm");
    Script.Clock = host::TTimeOfDay{H, M, S, Ms};
  }

  void ParseDate(const std::vector<std::string>& Args) {
    NeedNotStarted("date");
    int Y = 0, M = 0, D = 0;
    char C1 = 0, C2 = 0;
    bool Ok = false;
    if (Args.size() == 1) {
      std::istringstream In(Args[0]);
      // Example: "2024-03-05" gives Y 2024, M 3, D 5; any character left over fails the EOF check.
      In >> Y >> C1 >> M >> C2 >> D;
      Ok = In && C1 == '-' && C2 == '-' && In.peek() == EOF;
    }
    static const int DaysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is range-checked before DaysIn[M - 1] is read, so the index never goes out of
    // bounds.
    if (!Ok || Y < 1 || Y > 9999 || M < 1 || M > 12 || D < 1 || D > DaysIn[M - 1])
      Fail("\"date\" needs a date as YYYY-MM-DD");
    Script.Date = host::TDate{Y, M, D};
  }

  void ParseAnswer(const std::vector<std::string>& Args) {
    std::string A = Args.size() == 1 ? Lower(Args[0]) : "";
    // Built before the word is checked; Fail throws before a bad event is added.
    TScriptEvent E = Event(TScriptEvent::TKind::Answer);
    if (A == "yes") E.Answer = host::TMsgResult::Yes;
    else if (A == "no") E.Answer = host::TMsgResult::No;
    else if (A == "ok") E.Answer = host::TMsgResult::OK;
    else if (A == "abort") E.Answer = host::TMsgResult::Abort;
    else Fail("\"answer\" needs Yes, No, OK or Abort");
    Add(E);
  }

  void ParseOptions(const std::vector<std::string>& Args) {
    TScriptEvent E = Event(TScriptEvent::TKind::Options);
    // Each word is lower-cased first, so names, values and key names are all matched without
    // regard to case.
    for (size_t I = 0; I < Args.size(); ++I) {
      std::string A = Lower(Args[I]);
      if (A == "ok" || A == "cancel") {
        // Only the last word may be ok or cancel; without one the event keeps OptionsOk true.
        if (I + 1 != Args.size()) Fail("\"ok\" or \"cancel\" must end the \"options\" line");
        E.OptionsOk = A == "ok";
        continue;
      }
      size_t Eq = A.find('=');
      // A word with no '=' gets an empty Value, which fails every value check below.
      std::string Name = A.substr(0, Eq), Value = Eq == std::string::npos ? "" : A.substr(Eq + 1);
      if (Name == "nastiness") {
        auto N = Number(Value, 0, 2);
        if (!N) Fail("nastiness must be 0, 1 or 2");
        E.Nastiness = static_cast<int>(*N);
        continue;
      }
      if (Name == "zoom") {
        // "auto" is stored as 0, which TScriptEvent reads as automatic.
        auto N = Value == "auto" ? std::optional<long>(0) : Number(Value, 1, 8);
        if (!N) Fail("zoom must be auto or 1 to 8");
        E.Zoom = static_cast<int>(*N);
        continue;
      }
      if (Name == "keys") {
        if (Value != "default") Fail("keys= takes only default");
        E.DefaultKeys = true;
        continue;
      }
      static const char* const Commands[] = {"moveleft", "moveright", "rotate", "drop", "pause", "abort"};
      bool IsCommand = false;
      for (const char* C : Commands) IsCommand = IsCommand || Name == C;
      if (IsCommand) {
        std::vector<uint16_t> Keys;
        std::istringstream In(Value);
        std::string KeyText;
        // Comma-separated key names; "none" adds nothing, so "drop=none" gives an empty key list
        // for that command.
        while (std::getline(In, KeyText, ',')) {
          if (KeyText == "none") continue;
          auto Code = KeyCodeOf(KeyText);
          if (!Code) Fail("unknown key \"" + KeyText + "\"");
          Keys.push_back(*Code);
        }
        // Counted after "none" is dropped, so "rotate=a,b,c,none" is accepted with three keys.
        if (Keys.size() > 3) Fail("a command takes at most three keys");
        E.Keys.emplace_back(Name, Keys);
        continue;
      }
      // The value is checked before the name, so an unknown name with a bad value gets this
      // general message, while one with a valid on/off value reaches "unknown option" below.
      auto On = OnOff(Value);
      if (!On)
        Fail("\"" + Args[I] +
             "\": use clockwise=, grid=, sound=, landing=, symbols=, calm= or pausewhenleft= with on or off, "
             "nastiness=0..2, zoom=auto|1..8, keys=default or COMMAND=KEY,KEY");
      if (Name == "clockwise") E.Clockwise = On;
      else if (Name == "grid") E.Grid = On;
      else if (Name == "sound") E.Sound = On;
      else if (Name == "landing") E.Landing = On;
      else if (Name == "symbols") E.Symbols = On;
      else if (Name == "calm") E.Calm = On;
      else if (Name == "pausewhenleft") E.PauseWhenLeft = On;
      else Fail("unknown option \"" + Name + "\"");
    }
    // One Options event per line, holding only the settings given; unset ones stay nullopt.
    Add(E);
  }
};

}  // namespace

std::optional<uint16_t> KeyCodeOf(const std::string& Name) {
  static const struct {
    const char* Name;
    uint16_t Code;
  } Named[] = {{"enter", 13}, {"return", 13}, {"escape", 27}, {"esc", 27},   {"space", 32},
               {"left", 37},  {"up", 38},     {"right", 39},  {"down", 40},  {"delete", 46},
               {"shift", 16}, {"ctrl", 17},   {"tab", 9},     {"backspace", 8}};
  // Named keys match without regard to case, so "Enter" and "ENTER" both give 13.
  std::string L = Lower(Name);
  for (const auto& N : Named)
    if (L == N.Name) return N.Code;
  // One character is the key of that letter or digit; a longer number is a code.
  if (Name.size() == 1 && std::isalnum(static_cast<unsigned char>(Name[0])))
    return static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(Name[0])));
  // Two or more digits are a raw code from 1 to 255, so "80" gives 80 while "0" and "-5" fail.
  auto Code = Number(Name, 1, 255);
  if (Code) return static_cast<uint16_t>(*Code);
  return std::nullopt;
}

TScript ParseScript(std::istream& In) {
  TParser Parser;
  std::string Line;
  int No = 0;
  while (std::getline(In, Line)) Parser.Line(++No, Line);
  Parser.Finish();
  // Moving out avoids copying the event vectors; the parser is discarded afterwards.
  return std::move(Parser.Script);
}
