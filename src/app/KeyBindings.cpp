/*
 * Maps the window's virtual-key codes to board commands and back to names a player reads, and
 * checks stored key lists before they are used. KeyRefusal is the single rule for which key a
 * command may have: the keys page shows its words, and ParseKeys uses it to reject stored keys.
 * ReadStoredBindings starts from the defaults, lays each stored command's keys over them, and then
 * checks the whole map so no key serves two commands. If any check fails, the whole map goes back
 * to the defaults. Display strings are marked with N_ and translated through _ only when they are
 * returned.
 */
#include "app/KeyBindings.h"

#include <sstream>

#include "support/Translation.h"


namespace {

constexpr uint16_t VkF10 = 121;

}  // namespace

// Slots fill from the left and unused slots stay 0. The defaults pass every check that is applied
// to stored keys. Up (38), Enter (13) and Space (32) are screen keys, but they may belong to
// Rotate because Rotate acts on the board only. Down (40) goes to Drop and Escape (27) to Abort
// for the same reason.
TKeyBindings TKeyBindings::Defaults() {
  TKeyBindings B;
  B.Keys[static_cast<int>(TBoardAction::MoveLeft)] = {37, 0, 0};
  B.Keys[static_cast<int>(TBoardAction::MoveRight)] = {39, 0, 0};
  B.Keys[static_cast<int>(TBoardAction::Rotate)] = {38, 13, 32};
  B.Keys[static_cast<int>(TBoardAction::Drop)] = {40, 0, 0};
  B.Keys[static_cast<int>(TBoardAction::Pause)] = {'P', 0, 0};
  B.Keys[static_cast<int>(TBoardAction::Abort)] = {27, 0, 0};
  return B;
}

// Key 0 is refused first because empty slots hold 0. Without this, 0 would match MoveLeft's empty
// second slot and return MoveLeft. The search goes in enum order, but EveryKeyOnce keeps keys
// unique, so at most one command matches.
std::optional<TBoardAction> TKeyBindings::ActionFor(uint16_t Key) const {
  if (Key == 0) return std::nullopt;
  for (int A = 0; A < BoardActionCount; ++A)
    for (uint16_t K : Keys[A])
      if (K == Key) return static_cast<TBoardAction>(A);
  return std::nullopt;
}

std::string KeyName(uint16_t Key) {
  static const struct {
    uint16_t Key;
    const char* Name;
  } Named[] = {
      {8, N_("Backspace")}, {9, N_("Tab")},         {12, N_("Clear")},      {13, N_("Enter")},
      {16, N_("Shift")},    {17, N_("Ctrl")},       {18, N_("Alt")},        {19, N_("Pause")},
      {20, N_("Caps Lock")}, {27, N_("Escape")},    {32, N_("Space")},      {33, N_("Page Up")},
      {34, N_("Page Down")}, {35, N_("End")},       {36, N_("Home")},       {37, N_("Left")},
      {38, N_("Up")},       {39, N_("Right")},      {40, N_("Down")},       {45, N_("Insert")},
      {46, N_("Delete")},   {106, "Num *"},         {107, "Num +"},         {109, "Num -"},
      {110, "Num ."},       {111, "Num /"},         {144, N_("Num Lock")},  {145, N_("Scroll Lock")},
      {186, ";"},           {187, "="},             {188, ","},             {189, "-"},
      {190, "."},           {191, "/"},             {192, "`"},             {219, "["},
      {220, "\\"},          {221, "]"},             {222, "'"},             {226, "<"}};
  if (Key == 0) return "";
  // Letters and digits are their own ASCII codes, so 'P' (80) gives "P". These ranges are tested
  // before the table.
  if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) return std::string(1, static_cast<char>(Key));
  // Number pad digits: 100 gives "Num 4".
  if (Key >= 96 && Key <= 105) return "Num " + std::to_string(Key - 96);
  // Function keys: 116 gives "F5" and 135 gives "F24".
  if (Key >= 112 && Key <= 135) return "F" + std::to_string(Key - 111);
  for (const auto& N : Named)
    if (N.Key == Key) return _(N.Name);
  // Any unnamed code is shown by its number, for example 200 gives the text "Key %1" filled with
  // "200".
  return FillIn(_("Key %1"), {std::to_string(Key)});
}

std::string ActionCaption(TBoardAction Action) {
  // The array is indexed by the enum's value, so its order must follow TBoardAction.
  static const char* const Captions[BoardActionCount] = {N_("Move left"), N_("Move right"), N_("Rotate"),
                                                         N_("Drop"),      N_("Pause"),      N_("Abort the game")};
  return _(Captions[static_cast<int>(Action)]);
}

std::string ActionSettingName(TBoardAction Action) {
  // These names are never translated, so a settings file reads the same in every language. The
  // order follows TBoardAction.
  static const char* const Names[BoardActionCount] = {"MoveLeft", "MoveRight", "Rotate", "Drop", "Pause", "Abort"};
  return Names[static_cast<int>(Action)];
}

// The limit of 256 matches ParseKeys' limit of 255 and the 256 entries of EveryKeyOnce's Seen
// array.
bool KeyAssignable(uint16_t Key) { return Key != 0 && Key != VkF10 && Key < 256; }

bool ScreenKey(uint16_t Key) { return Key == 13 || Key == 27 || Key == 32 || Key == 38 || Key == 40; }

bool ActsOnBoardOnly(TBoardAction Action) {
  return Action == TBoardAction::Rotate || Action == TBoardAction::Drop || Action == TBoardAction::Abort;
}

std::string KeyRefusal(TBoardAction Action, uint16_t Key) {
  // The check for an unusable key comes first, so 0 or F10 gets this message whatever the command.
  // Space given to Drop passes both checks and returns "". Space given to MoveLeft gets the second
  // message.
  if (!KeyAssignable(Key)) return FillIn(_("%1 cannot be used: the window keeps it for itself."), {KeyName(Key)});
  if (ScreenKey(Key) && !ActsOnBoardOnly(Action))
    return FillIn(_("Refused: the menus need %1; only Rotate, Drop or Abort may have it."), {KeyName(Key)});
  return "";
}

std::string WriteStoredKeys(const std::array<uint16_t, KeysPerAction>& Keys) {
  std::string Text;
  for (uint16_t K : Keys) {
    // Empty slots are left out, so {38, 0, 32} is stored as "38,32". A command with no keys is
    // stored as "", which ParseKeys reads back as three empty slots.
    if (K == 0) continue;
    if (!Text.empty()) Text += ',';
    Text += std::to_string(K);
  }
  return Text;
}

namespace {

// One command's stored keys; nothing when the text is not a list of key codes the
// command may have.
std::optional<std::array<uint16_t, KeysPerAction>> ParseKeys(TBoardAction Action, const std::string& Text) {
  std::array<uint16_t, KeysPerAction> Keys{};
  std::istringstream In(Text);
  std::string Item;
  int Slot = 0;
  while (std::getline(In, Item, ',')) {
    // An empty item (such as "38,,32"), more than three digits, or a fourth key rejects the whole
    // text. The three-digit limit also keeps stoi within range.
    if (Item.empty() || Item.size() > 3 || Slot == KeysPerAction) return std::nullopt;
    for (char C : Item)
      if (C < '0' || C > '9') return std::nullopt;
    const int Key = std::stoi(Item);
    // "300" is over 255. "0", F10, and a screen key given to a command that does not act on the
    // board only are refused through KeyRefusal.
    if (Key > 255 || !KeyRefusal(Action, static_cast<uint16_t>(Key)).empty()) return std::nullopt;
    Keys[Slot++] = static_cast<uint16_t>(Key);
  }
  return Keys;
}

bool EveryKeyOnce(const TKeyBindings& B) {
  // Indexing by key code is possible only because every key that reaches this point is below 256.
  std::array<bool, 256> Seen{};
  for (const auto& Keys : B.Keys)
    for (uint16_t K : Keys) {
      if (K == 0) continue;
      if (Seen[K]) return false;
      Seen[K] = true;
    }
  return true;
}

}  // namespace

// A command with nothing stored keeps its default, but the final check covers the mix. For
// example, Pause stored as "37" collides with MoveLeft's default Left key, so the whole map falls
// back to the defaults.
TKeyBindings ReadStoredBindings(const std::array<std::optional<std::string>, BoardActionCount>& Stored) {
  TKeyBindings B = TKeyBindings::Defaults();
  for (int A = 0; A < BoardActionCount; ++A) {
    if (!Stored[A]) continue;
    std::optional<std::array<uint16_t, KeysPerAction>> Keys = ParseKeys(static_cast<TBoardAction>(A), *Stored[A]);
    if (!Keys) return TKeyBindings::Defaults();
    B.Keys[A] = *Keys;
  }
  return EveryKeyOnce(B) ? B : TKeyBindings::Defaults();
}
