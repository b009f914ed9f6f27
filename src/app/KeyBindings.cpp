#include "app/KeyBindings.h"

#include <sstream>

TKeyBindings KeyBindings = TKeyBindings::Defaults();

namespace {

constexpr uint16_t VkF10 = 121;

}  // namespace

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
  } Named[] = {{8, "Backspace"},  {9, "Tab"},         {12, "Clear"},       {13, "Enter"},     {16, "Shift"},
               {17, "Ctrl"},      {18, "Alt"},        {19, "Pause"},       {20, "Caps Lock"}, {27, "Escape"},
               {32, "Space"},     {33, "Page Up"},    {34, "Page Down"},   {35, "End"},       {36, "Home"},
               {37, "Left"},      {38, "Up"},         {39, "Right"},       {40, "Down"},      {45, "Insert"},
               {46, "Delete"},    {106, "Num *"},     {107, "Num +"},      {109, "Num -"},    {110, "Num ."},
               {111, "Num /"},    {144, "Num Lock"},  {145, "Scroll Lock"}, {186, ";"},       {187, "="},
               {188, ","},        {189, "-"},         {190, "."},          {191, "/"},        {192, "`"},
               {219, "["},        {220, "\\"},        {221, "]"},          {222, "'"},        {226, "<"}};
  if (Key == 0) return "";
  if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) return std::string(1, static_cast<char>(Key));
  if (Key >= 96 && Key <= 105) return "Num " + std::to_string(Key - 96);
  if (Key >= 112 && Key <= 135) return "F" + std::to_string(Key - 111);
  for (const auto& N : Named)
    if (N.Key == Key) return N.Name;
  return "Key " + std::to_string(Key);
}

std::string ActionCaption(TBoardAction Action) {
  static const char* const Captions[BoardActionCount] = {"Move left", "Move right", "Rotate",
                                                         "Drop",      "Pause",      "Abort the game"};
  return Captions[static_cast<int>(Action)];
}

std::string ActionSettingName(TBoardAction Action) {
  static const char* const Names[BoardActionCount] = {"MoveLeft", "MoveRight", "Rotate", "Drop", "Pause", "Abort"};
  return Names[static_cast<int>(Action)];
}

bool KeyAssignable(uint16_t Key) { return Key != 0 && Key != VkF10 && Key < 256; }

bool ScreenKey(uint16_t Key) { return Key == 13 || Key == 27 || Key == 32 || Key == 38 || Key == 40; }

bool ActsOnBoardOnly(TBoardAction Action) {
  return Action == TBoardAction::Rotate || Action == TBoardAction::Drop || Action == TBoardAction::Abort;
}

std::string KeyRefusal(TBoardAction Action, uint16_t Key) {
  if (!KeyAssignable(Key)) return KeyName(Key) + " cannot be used: the window keeps it for itself.";
  if (ScreenKey(Key) && !ActsOnBoardOnly(Action))
    return "Refused: the menus need " + KeyName(Key) + "; only Rotate, Drop or Abort may have it.";
  return "";
}

std::string WriteStoredKeys(const std::array<uint16_t, KeysPerAction>& Keys) {
  std::string Text;
  for (uint16_t K : Keys) {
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
    if (Item.empty() || Item.size() > 3 || Slot == KeysPerAction) return std::nullopt;
    for (char C : Item)
      if (C < '0' || C > '9') return std::nullopt;
    const int Key = std::stoi(Item);
    if (Key > 255 || !KeyRefusal(Action, static_cast<uint16_t>(Key)).empty()) return std::nullopt;
    Keys[Slot++] = static_cast<uint16_t>(Key);
  }
  return Keys;
}

bool EveryKeyOnce(const TKeyBindings& B) {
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
