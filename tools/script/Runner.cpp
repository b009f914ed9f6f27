/*
 * Runs the whole program headless under a script. Run sets the clock, date, display depth and
 * folders, hands the prepared answers to the backend, then queues every event at StartTick plus
 * its offset. Each event also gets a call that records its line and counts it, and a quit is added
 * when the script has none. RunProgram then runs the program's own loops, which meet the queued
 * events as their ticks come. Fail stores exit code 2 and terminates the backend, and the queued
 * menu, pick, shot and dump calls check FFailure and do nothing after a failure. At the end, FDone
 * is compared with the planned count to tell whether the program stopped before the script did.
 */
#include "Runner.h"

#include <algorithm>
#include <cctype>

#include "AutoPlayer.h"
#include "StateDump.h"
#include "app/KeyBindings.h"
#include "app/MainF.h"
#include "app/Program.h"
#include "app/SplashF.h"
#include "app/TextScreenForm.h"
#include "platform/DialogModel.h"
#include "platform/SettingsStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessPad.h"
#include "support/PathUtils.h"

namespace {

// Keys given on the keys page as a player gives them: each entry of the command clicked
// and its key pressed (an entry without a key emptied). What the page says to a
// refused key is passed on.
void ChooseKeys(const TScriptEvent& E, TDialogModel& Model, std::ostream& Err) {
  // The default button is clicked before any entry, so the keys given below change the default set
  // rather than the old one.
  if (E.DefaultKeys)
    if (TDialogControl* Button = Model.Find("DefaultKeysButton"); Button && Button->OnClick) Button->OnClick();
  for (const auto& [Command, Keys] : E.Keys) {
    // An action matches when its setting name, lowercased, equals the script's command, so the
    // command must be written in lower case.
    for (int A = 0; A < BoardActionCount; ++A) {
      std::string Name = ActionSettingName(static_cast<TBoardAction>(A));
      std::string LowerName = Name;
      for (char& C : LowerName) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
      if (LowerName != Command) continue;
      // Entries are named "Key", then the setting name, then the slot counted from 1. With one key
      // given, slot 1 gets it and each later slot gets 0, which empties it.
      for (int Slot = 0; Slot < KeysPerAction; ++Slot) {
        TDialogControl* Entry = Model.Find("Key" + Name + std::to_string(Slot + 1));
        if (!Entry || !Model.OnKeyChosen) continue;
        Model.OnKeyChosen(*Entry, Slot < static_cast<int>(Keys.size()) ? Keys[Slot] : 0);
        // The message is read after each slot because every choice can replace it; only a caption
        // that starts with "Refused" is passed on.
        const TDialogControl* Message = Model.Find("KeysMessage");
        if (Message && Message->Caption.rfind("Refused", 0) == 0)
          Err << "kubelio-script: line " << E.Line << ": the keys page says: " << Message->Caption << "\n";
      }
    }
  }
}

// What the options dialog is to be changed to, applied to the dialog the program shows.
bool ApplyOptions(const TScriptEvent& E, TDialogModel& Model, std::ostream& Err) {
  auto Set = [&Model](const char* Name, bool Value) {
    if (TDialogControl* C = Model.Find(Name)) C->Checked = Value;
  };
  // Both radio buttons are set, so exactly one of the pair stays checked.
  if (E.Clockwise) {
    Set("ClockwiseButton", *E.Clockwise);
    Set("CounterClockwiseButton", !*E.Clockwise);
  }
  if (E.Nastiness)
    if (TDialogControl* C = Model.Find("SpeedFactorRadioGroup")) C->ItemIndex = *E.Nastiness;
  if (E.Grid) Set("cbShowGridLines", *E.Grid);
  if (E.Sound) Set("cbSoundEffectEnabled", *E.Sound);
  if (E.Landing) Set("cbShowLandingSpot", *E.Landing);
  if (E.Symbols) Set("cbBrickSymbols", *E.Symbols);
  if (E.Calm) Set("cbCalmScreen", *E.Calm);
  if (E.PauseWhenLeft) Set("cbPauseWhenLeft", *E.PauseWhenLeft);
  // An index past the list picks the last zoom instead.
  if (E.Zoom)
    if (TDialogControl* C = Model.Find("WindowZoomList")) C->ItemIndex = std::min(*E.Zoom, static_cast<int>(C->Items.size()) - 1);
  ChooseKeys(E, Model, Err);
  // This is returned only after every change and key choice has been made.
  return E.OptionsOk;
}

}  // namespace

TScriptRunner::TScriptRunner(THeadlessBackend& Backend, std::ostream& Out, std::ostream& Err)
    : FBackend(Backend), FOut(Out), FErr(Err) {}

TScriptRunner::~TScriptRunner() = default;

void TScriptRunner::Fail(int Line, const std::string& Message) {
  FErr << "kubelio-script: line " << Line << ": " << Message << "\n";
  // Only the first failure sets the code; later failures keep it at 2.
  if (!FFailure) FFailure = 2;
  // The rest of the script would act on a state nobody planned for.
  FBackend.Terminate();
}

// This runs either from Run for the prepared events, before the program starts, or from a call
// queued for the event's tick. The options lambda copies E because it runs later, when the dialog
// is shown.
void TScriptRunner::Prepare(const TScriptEvent& E) {
  using K = TScriptEvent::TKind;
  if (E.Kind == K::Answer) FBackend.QueueAnswer(E.Answer);
  if (E.Kind == K::File) FBackend.QueueFileAnswer(E.Text);
  if (E.Kind == K::Options)
    FBackend.QueueDialog([this, E](TDialogModel& Model) { return ApplyOptions(E, Model, FErr); });
}

void TScriptRunner::Menu(const TScriptEvent& E) {
  TForm* Form = Application ? Application->MainForm() : nullptr;
  if (!Form || !Form->Visible()) return Fail(E.Line, "the main window is not showing, so its menu cannot be used");
  // Without a menu bar this is only reported, not a failure, so the script goes on.
  if (!Form->Menu()) {
    FErr << "kubelio-script: line " << E.Line << ": the window has no menu bar now (full screen); \"" << E.Text
         << "\" not chosen\n";
    return;
  }
  TMenuItem* Item = Form->Menu()->Items()->Find(E.Text);
  if (!Item) return Fail(E.Line, "no menu item \"" + E.Text + "\"");
  // The item and each of its parents are checked, so an item under a disabled submenu is also
  // refused.
  for (TMenuItem* I = Item; I; I = I->ParentItem()) {
    if (!I->Enabled()) {
      // A disabled item cannot be chosen; the player's click simply does nothing.
      FErr << "kubelio-script: line " << E.Line << ": menu item \"" << E.Text << "\" is disabled\n";
      return;
    }
  }
  Form->HandleMenuClick(Item);
}

void TScriptRunner::Shot(const TScriptEvent& E) {
  if (!MainForm) return Fail(E.Line, "there is no main window to take a picture of");
  // What the player sees: every waiting repaint done first.
  if (Application) Application->PaintPendingForms();
  TBitmap Picture = THeadlessBackend::Shot(*MainForm);
  if (!Picture.SaveToPng(E.Text)) Fail(E.Line, "cannot write " + E.Text);
}

void TScriptRunner::QueuePad(const TScriptEvent& E, uint32_t At) {
  // The pad is made at the first pad event and kept for all later ones.
  if (!FPad) FPad = std::make_unique<THeadlessPad>(FBackend);
  static const struct {
    const char* Name;
    TPadButton Button;
  } Buttons[] = {{"a", TPadButton::A},        {"b", TPadButton::B},       {"x", TPadButton::X},
                 {"y", TPadButton::Y},        {"start", TPadButton::Start}, {"back", TPadButton::Back},
                 {"up", TPadButton::Up},      {"down", TPadButton::Down}, {"left", TPadButton::Left},
                 {"right", TPadButton::Right}};
  for (const auto& B : Buttons)
    if (E.Pad == B.Name) return FPad->QueueButton(B.Button, At, E.HoldMs);
  if (E.Pad == "unplug") return FPad->QueueUnplug(At);
  // The stick pushed all the way.
  const bool Horizontal = E.Pad == "stick-left" || E.Pad == "stick-right";
  const int Value = E.Pad == "stick-left" || E.Pad == "stick-up" ? -32768 : 32767;
  FPad->QueueStick(Horizontal, Value, At, E.HoldMs);
}

void TScriptRunner::Queue(const TScriptEvent& E, uint32_t StartTick) {
  using K = TScriptEvent::TKind;
  const uint32_t At = StartTick + E.At;
  // The counting call is queued for the same tick, so FDone counts each event whose time was
  // reached, even when its action later fails or does nothing.
  FBackend.QueueCall(
      [this, E] {
        FLastDone = E.Line;
        ++FDone;
      },
      At);
  switch (E.Kind) {
    case K::Key: {
      // For a letter key the code is the upper-case letter and the character is lower case: code
      // 65 also queues "a".
      FBackend.QueueKey(E.KeyCode, 0, At);
      const char C = static_cast<char>(E.KeyCode);
      if (E.KeyCode == ' ' || std::isalnum(static_cast<unsigned char>(C)))
        FBackend.QueueChar(std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(C)))), At);
      break;
    }
    case K::Type:
      for (char C : E.Text) {
        const unsigned char U = static_cast<unsigned char>(C);
        // Letters, digits and space get a key with the upper-case code plus their character. Any
        // other character gets its character only, and all of them share the tick At.
        if (std::isalnum(U) || C == ' ') FBackend.QueueKey(static_cast<uint16_t>(std::toupper(U)), 0, At);
        FBackend.QueueChar(std::string(1, C), At);
      }
      break;
    case K::Move: FBackend.QueueMouseMove(E.X, E.Y, At); break;
    case K::Click:
      FBackend.QueueMouseMove(E.X, E.Y, At);
      FBackend.QueueMouseDown(E.X, E.Y, E.Right ? TMouseButton::Right : TMouseButton::Left, At);
      FBackend.QueueMouseUp(E.X, E.Y, E.Right ? TMouseButton::Right : TMouseButton::Left, At);
      break;
    case K::Menu: FBackend.QueueCall([this, E] { if (!FFailure) Menu(E); }, At); break;
    case K::Answer:
    case K::File:
    case K::Options: FBackend.QueueCall([this, E] { Prepare(E); }, At); break;
    case K::Autoplay:
      FBackend.QueueCall(
          [this, E] {
            if (!FAutoPlayer) FAutoPlayer = std::make_unique<TAutoPlayer>();
            if (E.On)
              FAutoPlayer->Start();
            else
              FAutoPlayer->Stop();
          },
          At);
      break;
    case K::Pick:
      FBackend.QueueCall(
          [this, E] {
            // As a click on the entry: only the start menu's table, with all its rows
            // there, takes it, and only for an entry with a kept game.
            if (!FFailure && (!ShowForm || !ShowForm->WatchRow(E.X - 1)))
              FErr << "kubelio-script: line " << E.Line << ": no kept game to watch at entry " << E.X << "\n";
          },
          At);
      break;
    case K::Pad: QueuePad(E, At); break;
    case K::Focus: QueueMainWindowFocus(FBackend, E.On, At); break;
    case K::Shot: FBackend.QueueCall([this, E] { if (!FFailure) Shot(E); }, At); break;
    case K::Dump:
      FBackend.QueueCall(
          [this] {
            if (!FFailure) FOut << DumpState(FBackend) << std::endl;
          },
          At);
      break;
    case K::Quit:
      FBackend.QueueCall(
          [] {
            // The close request comes first, so the main window goes through its own closing
            // before the application is told to end.
            if (TForm* Form = Application ? Application->MainForm() : nullptr) Form->HandleCloseRequest();
            if (Application) Application->Terminate();
          },
          At);
      break;
  }
}

int TScriptRunner::Run(const TScript& Script, const TRunOptions& Options) {
  if (Script.Clock) FBackend.SetTimeOfDay(*Script.Clock);
  if (Script.Date) FBackend.SetDate(*Script.Date);
  if (Script.Depth) FBackend.SetDisplayDepth(*Script.Depth);
  // The folders are set before the program starts, because it reads settings and data as it opens.
  TSettingsStore::SetConfigHome(Options.SettingsFolder);
  SetDataHome(Options.DataFolder);
  FBackend.SetExecutablePath(Options.ProgramFolder + "/kubelio");
  for (const TScriptEvent& E : Script.Prepared) Prepare(E);

  const uint32_t StartTick = FBackend.GetTickCount();
  bool Quits = false;
  uint32_t End = 0;
  for (const TScriptEvent& E : Script.Events) {
    Queue(E, StartTick);
    Quits = Quits || E.Kind == TScriptEvent::TKind::Quit;
    // End is the largest offset, so events need not be listed in time order.
    End = std::max(End, E.At);
  }
  // A script that does not say "quit" ends the program at its last moment, so that a
  // run always comes to an end.
  if (!Quits) {
    TScriptEvent Quit;
    Quit.Kind = TScriptEvent::TKind::Quit;
    Quit.At = End;
    Queue(Quit, StartTick);
  }
  // The added quit is counted too, so a script without "quit" needs one more done event.
  const int Planned = static_cast<int>(Script.Events.size()) + (Quits ? 0 : 1);

  // The splash screen is clicked away as soon as it takes clicks, as a player would,
  // unless the script looks at it itself.
  uintptr_t SplashClicker = 0;
  if (!Script.KeepSplash) {
    // Every 20 ticks, the first splash that is showing and ready gets one left click at 10,10.
    SplashClicker = FBackend.AddTimer(20, [] {
      if (!Application) return;
      for (TForm* Form : Application->Forms()) {
        auto* Splash = dynamic_cast<TSplashScreen*>(Form);
        if (!Splash || !Splash->Visible() || !Splash->Ready()) continue;
        Splash->HandleMouseDown(TMouseButton::Left, ssLeft, 10, 10);
        Splash->HandleMouseUp(TMouseButton::Left, 0, 10, 10);
        return;
      }
    });
  }
  int ExitCode = 0;
  try {
    ExitCode = RunProgram();
  } catch (const EHeadlessScript& E) {
    if (SplashClicker) FBackend.RemoveTimer(SplashClicker);
    FErr << "kubelio-script: " << E.what() << "\n";
    return 2;
  }
  if (SplashClicker) FBackend.RemoveTimer(SplashClicker);
  if (FAutoPlayer) FAutoPlayer->Stop();
  // A program that failed said why in a message box nobody saw.
  if (ExitCode != 0)
    for (const auto& Box : FBackend.MessageBoxes()) FErr << "kubelio-script: the program said: " << Box.Text << "\n";
  // A failed event outranks the program's own exit code.
  if (FFailure) return FFailure;
  if (FDone < Planned) {
    FErr << "kubelio-script: the program ended at tick " << FBackend.GetTickCount() - StartTick
         << " ms, before the script's later lines (last done: line " << FLastDone << ")\n";
    // The program's nonzero code is kept; 3 only when it exited with 0.
    return ExitCode ? ExitCode : 3;
  }
  return ExitCode;
}
