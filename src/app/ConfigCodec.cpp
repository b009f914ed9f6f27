// The text encoding of stored settings values.
#include <cctype>
#include <cstdint>
#include <limits>

#include "app/Config.h"

namespace {

bool IsHexDigit(char C) { return std::isxdigit(static_cast<unsigned char>(C)) != 0; }

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  // Called only after IsHexDigit accepted C, so a letter here is a to f in either case and maps to
  // 10 to 15.
  return std::tolower(static_cast<unsigned char>(C)) - 'a' + 10;
}

// Hexadecimal digits into a 32-bit value; more than 32 bits of value is not a number.
// A value above the signed range wraps, as the stored hexadecimal values always did.
std::optional<int> ParseHex(const std::string& Digits) {
  if (Digits.empty()) return std::nullopt;
  uint64_t Value = 0;
  for (char C : Digits) {
    if (!IsHexDigit(C)) return std::nullopt;
    Value = Value * 16 + static_cast<uint64_t>(HexValue(C));
    // Checking after each digit stops the 64-bit value long before it could overflow: nine digits
    // such as "100000000" already exceed 32 bits and fail.
    if (Value > 0xFFFFFFFFull) return std::nullopt;
  }
  // Going through uint32_t wraps the top half, so "FFFFFFFF" reads as -1 and "80000000" as the
  // lowest int.
  return static_cast<int>(static_cast<uint32_t>(Value));
}

std::optional<int> ParseDecimal(const std::string& Digits, bool Negative) {
  if (Digits.empty()) return std::nullopt;
  int64_t Value = 0;
  for (char C : Digits) {
    if (C < '0' || C > '9') return std::nullopt;
    Value = Value * 10 + (C - '0');
    // One above the int maximum is let through so that "-2147483648" can be read; the range check
    // after the sign then refuses "2147483648".
    if (Value > int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
  }
  if (Negative) Value = -Value;
  if (Value > std::numeric_limits<int>::max() || Value < std::numeric_limits<int>::min())
    return std::nullopt;
  return static_cast<int>(Value);
}

std::optional<int> ParseInteger(const std::string& S) {
  // The size test keeps a bare "0x" out of the hex branch; the decimal reader then refuses the
  // "x". A sign before "0x" also ends in the decimal reader and fails.
  if (S.size() > 2 && S[0] == '0' && (S[1] == 'x' || S[1] == 'X')) return ParseHex(S.substr(2));
  size_t Pos = 0;
  bool Negative = false;
  if (Pos < S.size() && (S[Pos] == '-' || S[Pos] == '+')) {
    Negative = S[Pos] == '-';
    ++Pos;
  }
  // A sign may come before "$", so "-$10" is -16, while "$" alone has no digits and gives no
  // number.
  if (Pos < S.size() && S[Pos] == '$') {
    std::optional<int> Hex = ParseHex(S.substr(Pos + 1));
    // Negating in unsigned arithmetic lets "-$80000000" wrap instead of overflowing int.
    if (Hex && Negative) return static_cast<int>(0u - static_cast<uint32_t>(*Hex));
    return Hex;
  }
  return ParseDecimal(S.substr(Pos), Negative);
}

}  // namespace

int ReadStoredInteger(const std::optional<std::string>& Text, int Default) {
  if (!Text) return Default;
  return ParseInteger(*Text).value_or(Default);
}

bool ReadStoredBoolean(const std::optional<std::string>& Text, bool Default) {
  // The default becomes 1 or 0 so that unreadable text keeps it; any non-zero number, such as "2"
  // or "$FF", is true.
  return ReadStoredInteger(Text, Default ? 1 : 0) != 0;
}

std::string ReadStoredPath(const std::optional<std::string>& Text) {
  // One blank is how WriteStoredPath writes an empty path, so "" survives a save and load.
  if (!Text || *Text == " ") return "";
  return *Text;
}

std::string WriteStoredInteger(int Value) { return std::to_string(Value); }

std::string WriteStoredBoolean(bool Value) { return Value ? "1" : "0"; }

std::string WriteStoredPath(const std::string& Path) { return Path.empty() ? " " : Path; }

std::string SettingsTitle(const std::string& ExecutablePath) {
  std::string Name = ExecutablePath;
  size_t Slash = Name.find_last_of('/');
  if (Slash != std::string::npos) Name = Name.substr(Slash + 1);
  // The first dot cuts the name, so "/opt/my.game.exe" gives "My"; only '/' counts as a folder
  // separator.
  size_t Dot = Name.find('.');
  if (Dot != std::string::npos) Name = Name.substr(0, Dot);
  for (size_t I = 0; I < Name.size(); ++I) {
    unsigned char C = static_cast<unsigned char>(Name[I]);
    Name[I] = static_cast<char>(I == 0 ? std::toupper(C) : std::tolower(C));
  }
  // A name that is nothing but an extension still needs a key of its own.
  return Name.empty() ? "Kubelio" : Name;
}
