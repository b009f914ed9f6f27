#pragma once
// The script language of kubelio-script: one command per line, '#' starts a comment.
// Before "start": clock, date and depth set up the machine. After it the lines form a
// timeline in virtual time; "wait MS" moves the time on, every other line is an event
// that happens at the time reached so far.
#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/Host.h"

// A line that cannot be understood; Line counts from 1.
class EScriptError : public std::runtime_error {
 public:
  EScriptError(int Line, const std::string& Message)
      : std::runtime_error("line " + std::to_string(Line) + ": " + Message), Line(Line) {}
  int Line;
};

struct TScriptEvent {
  enum class TKind { Key, Type, Move, Click, Menu, Answer, File, Options, Autoplay, Pick, Shot, Dump, Quit, Pad, Focus };
  TKind Kind = TKind::Dump;
  int Line = 0;
  uint32_t At = 0;        // milliseconds after start
  uint16_t KeyCode = 0;   // Key
  std::string Text;       // Type, Menu, Shot (file name)
  int X = 0, Y = 0;       // Move, Click; X is the entry (1 the best) of Pick
  bool Right = false;     // Click with the right button
  host::TMsgResult Answer = host::TMsgResult::OK;
  bool On = false;        // Autoplay; Focus: in
  // Pad: the button (or the stick pushed one way, or the controller unplugged) and how
  // long it is held.
  std::string Pad;
  uint32_t HoldMs = 0;
  // Options: each given setting, and whether the dialog is left with OK.
  std::optional<bool> Clockwise, Grid, Sound;
  std::optional<int> Nastiness;
  std::optional<bool> Landing, Symbols, Calm, PauseWhenLeft;
  std::optional<int> Zoom;  // 0 automatic
  bool DefaultKeys = false;
  // Keys given to a command ("rotate=Z,Up"), in order: the command's setting name and
  // its keys (at most three).
  std::vector<std::pair<std::string, std::vector<uint16_t>>> Keys;
  bool OptionsOk = true;
};

struct TScript {
  std::optional<host::TTimeOfDay> Clock;
  std::optional<host::TDate> Date;
  std::optional<int> Depth;
  // The splash screen stays until the script dismisses it ("splash keep"); otherwise
  // it is clicked away as soon as it takes clicks.
  bool KeepSplash = false;
  // Answers and dialog choices given before "start", queued before the program runs
  // (the start-up may ask a question before the first message is handled).
  std::vector<TScriptEvent> Prepared;
  std::vector<TScriptEvent> Events;  // in time order
  bool Started = false;
};

// Reads a whole script; throws EScriptError for the first bad line.
TScript ParseScript(std::istream& In);

// The virtual-key code of a key name ("Enter", "a", "7", "80"), or nothing.
std::optional<uint16_t> KeyCodeOf(const std::string& Name);
