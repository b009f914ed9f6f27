/*
 * Builds the plain data the Help windows show: the About box's facts and the groups of shortcuts.
 * AboutFacts fills fixed facts, passing the shown texts through translation, and keeps the
 * translator credits only when a translation supplies them. ShortcutGroups makes five groups; only
 * the Playing group comes from the player's current bindings, while the others list fixed keys,
 * the router's playback key tables and the controller's printed buttons. The KeyLine helpers turn
 * a run of key codes into one shortcut line.
 */
#include "app/HelpContent.h"

#include "app/CommandLine.h"
#include "app/InputRouter.h"
#include "platform/KeyCodes.h"
#include "support/Translation.h"

namespace {

// The game's home, the page the Help menu's link opens.
const char* const HomePage = "https://kubelio.example.org/vorlap/Kubelio/Kubelio.htm";

// Each key in [First, Last) becomes an entry with its second and third fields zero; the Ctrl lines
// below use the opposite form, with key 0, a character and ssCtrl.
TShortcutLine KeyLine(const std::string& Title, const uint16_t* First, const uint16_t* Last) {
  TShortcutLine Line{Title, {}, {}};
  for (const uint16_t* Key = First; Key != Last; ++Key) Line.Keys.push_back({*Key, 0, 0});
  return Line;
}

TShortcutLine KeyLine(const std::string& Title, std::initializer_list<uint16_t> Keys) {
  return KeyLine(Title, Keys.begin(), Keys.end());
}

// A controller line names its buttons as text in the third field and has no key entries, since
// buttons have no key codes.
TShortcutLine ButtonLine(const std::string& Title, const std::string& Buttons) { return {Title, {}, Buttons}; }

}  // namespace

TAboutFacts AboutFacts() {
  TAboutFacts Facts;
  Facts.ProgramName = "Kubelio";
  Facts.Version = ProgramVersion();
  // Two translated sentences joined by a newline; FillIn puts the name into the second sentence's
  // %1.
  Facts.Comments = std::string(_("A falling-block puzzle game: fit the falling bricks into full rows.")) + "\n" +
                   FillIn(_("Based on the original idea by %1."), {"Orvan Delisk"});
  Facts.Copyright = "© 2026 " + std::string(_("The Kubelio developers"));
  Facts.Website = HomePage;
  Facts.WebsiteLabel = _("Kubelio's home page");
  Facts.Authors = {"Teodor Vanke Ilmarsson", _("The Kubelio developers")};
  Facts.Licence = "GPL-3.0-or-later";
  // TRANSLATORS: your name (and address), one translator a line, shown in the About box.
  const std::string Translators = _("translator-credits");
  // Without a translation the lookup returns the message id itself, so the id compares equal and
  // the credits field is left empty.
  if (Translators != "translator-credits") Facts.TranslatorCredits = Translators;
  return Facts;
}

std::vector<TShortcutGroup> ShortcutGroups(const TKeyBindings& Keys) {
  TShortcutGroup Playing{_("Playing"), {}};
  // Each board action gets one line, in enum order from 0 to BoardActionCount - 1; zero key slots
  // are skipped, so an action with no key still gets a line with an empty key list.
  for (int A = 0; A < BoardActionCount; ++A) {
    const auto Action = static_cast<TBoardAction>(A);
    TShortcutLine Line{ActionCaption(Action), {}, {}};
    for (uint16_t Key : Keys.KeysOf(Action))
      if (Key != 0) Line.Keys.push_back({Key, 0, 0});
    Playing.Lines.push_back(std::move(Line));
  }

  TShortcutGroup Screens{_("Start menu and screens"),
                         {KeyLine(_("Choose an entry"), {VK_UP, VK_DOWN}),
                          KeyLine(_("Take the entry, go on"), {VK_RETURN, VK_SPACE}),
                          KeyLine(_("Leave the screen"), {VK_ESCAPE})}};

  TShortcutGroup Window{_("Window"),
                        {KeyLine(_("Open the menu bar"), {VK_F10}), KeyLine(_("Leave full screen"), {VK_ESCAPE}),
                         TShortcutLine{_("Keyboard shortcuts"), {{0, ShortcutsCharacter, ssCtrl}}, {}}}};

  // The recordings the player watches again (not the demonstration).
  TShortcutGroup Watching{_("Watching a replay or a kept game"),
                          {KeyLine(_("Pause or go on"), std::begin(PlaybackPauseKeys), std::end(PlaybackPauseKeys)),
                           KeyLine(_("Play at 1x, 2x or 4x"), {'1', '2', '4'}),
                           KeyLine(_("Step to the next brick"), std::begin(PlaybackStepKeys), std::end(PlaybackStepKeys)),
                           KeyLine(_("Stop watching"), {VK_ESCAPE}),
                           TShortcutLine{_("Open a replay file"), {{0, U'o', ssCtrl}}, {}},
                           TShortcutLine{_("Save a replay file"), {{0, U's', ssCtrl}}, {}}}};

  // A controller's buttons are fixed: they are printed on it.
  TShortcutGroup Controller{
      _("Game controller"),
      {ButtonLine(_("Move left and right"), _("Direction pad or left stick")),
       ButtonLine(ActionCaption(TBoardAction::Rotate), _("A")),
       ButtonLine(ActionCaption(TBoardAction::Drop), _("B or down")),
       ButtonLine(ActionCaption(TBoardAction::Pause), _("Start")),
       ButtonLine(ActionCaption(TBoardAction::Abort), _("Back")),
       ButtonLine(_("Choose an entry"), _("Up and down")),
       ButtonLine(_("Take the entry, go on"), _("A or Start"))}};

  // Watching is built after Window but is listed before it.
  return {Playing, Screens, Watching, Window, Controller};
}
