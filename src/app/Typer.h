#pragma once
// The typewriter: writes lines of text onto a frame panel one character at a time.
// Each character gets a dark red shadow and a small sparkle beside it, and the next one
// follows 75 ms after the previous one began. A skip or escape request makes the rest
// of the text appear at once, without sparkles. Characters go into both the panel's
// frame buffer and its clean background, so the text shows at once and stays when
// sprites pass over it.
//
// The typer has no font of its own: it writes with the main window's font at the
// moment a line is typed. The text screens set that font before they type.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

class TGfxPanel;
class TSprite;
class TObject;
struct TFont;

// The typers' sparkles: the six sparkle sprites of the text-screen form, in the order
// they are handed out, and what every typer shares of them. The sprites are filled the
// first time a typer is made; a sprite is free while it is disabled.
struct TSparkleTable {
  std::array<TSprite*, 6> Sprites{};
  // Sparkles started and not yet finished.
  int Active = 0;
  // Flips after every character typed the normal way; picks the sparkle kind.
  bool Toggle = false;

  auto begin() { return Sprites.begin(); }
  auto end() { return Sprites.end(); }
  auto begin() const { return Sprites.begin(); }
  auto end() const { return Sprites.end(); }
};
// The one table, which the text-screen form empties when it goes.
TSparkleTable& SparkleTable();

// Pace of the typing, from the start of one character to the start of the next.
constexpr uint32_t TypingPaceMs = 75;

class TTyper {
 public:
  // Fills the sparkle table from the text-screen form when it is still empty.
  TTyper();
  TTyper(const TTyper&) = delete;
  TTyper& operator=(const TTyper&) = delete;

  // Left edge for left alignment, and the reference for centring and right alignment.
  int X = -1;
  // Top of the next line.
  int Y = -1;
  // Pixels added to the text height to give the line height.
  int LineSpacing = 1;
  // 0 left, 1 centred, 2 right.
  uint8_t Alignment = 1;
  // Width of the area, from X, in which lines are centred.
  int AreaWidth = 640;
  // The columns every line's ink must keep within (Right one past the last), when set:
  // lines are centred between them instead (whatever the alignment), and a line too
  // wide for them is typed in a smaller size of the font, in the middle of its line's
  // usual height, so that the lines after it stay where they were.
  struct TRoom {
    int Left, Right;
  };
  std::optional<TRoom> Room;
  TGfxPanel* Panel() const { return FPanel; }

  // Types on Panel; the sparkles move onto it.
  void SetPanel(TGfxPanel* Panel);
  void SetPosition(TPoint P);
  // Types Line at the current position and moves down a line; an empty line only moves
  // down half a line.
  void TypeLn(const std::string& Line);
  // Starts one sparkle near (X, Y) with the first free sprite; Kind must be 0 or 1.
  void StartVorlap(int X, int Y, int Kind);

  // What has been typed so far, one string per line (the line being typed grows
  // character by character).
  const std::vector<std::string>& Lines() const { return FLines; }
  // Where each line typed so far lies across the panel: the left edge of its first
  // character and the right edge of its last (equal for an empty line).
  struct TExtent {
    int Left, Right;
  };
  const std::vector<TExtent>& Extents() const { return FExtents; }

 private:
  TGfxPanel* FPanel = nullptr;
  std::vector<std::string> FLines;
  std::vector<TExtent> FExtents;
};

// The sparkles' animation-finished handler (all six sprites): the sprite is free again.
void TyperVorlapA1AnimFinished(TObject* Sender);

// The font the typer writes with: the main window's.
TFont& TyperFont();
