#pragma once
// The window of a form on the headless backend: it shows nothing and records what the
// program asked of it, for the tests to read.
#include <functional>
#include <string>
#include <vector>

#include "platform/Backend.h"

class THeadlessBackend;

class THeadlessWindow : public INativeWindow {
 public:
  THeadlessWindow(THeadlessBackend& Backend, TForm& Form);
  ~THeadlessWindow() override;
  THeadlessWindow(const THeadlessWindow&) = delete;
  THeadlessWindow& operator=(const THeadlessWindow&) = delete;

  TForm& Form() const { return FForm; }

  void Show() override;
  void Hide() override;
  void SetTitle(const std::string& Value) override { Title = Value; }
  void SetClientSize(int Width, int Height) override;
  void SetBorderless(bool Value) override { Borderless = Value; }
  void SetMenu(TMainMenu* Value) override { Menu = Value; }
  void MenuChanged() override { ++MenuChanges; }
  void SetFullScreen(bool Value) override { FullScreen = Value; }
  void Present(const TRect& Rect) override;
  void SetCursor(int Slot) override { Cursor = Slot; }
  void SetMouseCapture(bool Value) override { Captured = Value; }
  void Close() override;
  void PopupMenu(TMenuItem& Menu, int X, int Y) override { Popups.push_back({&Menu, X, Y}); }
  void SetAccessible(const std::string& Name, std::function<std::string()> Describe) override {
    AccessibleName = Name;
    FDescribe = std::move(Describe);
  }
  // The description a screen reader would read now ("" when none was set).
  std::string AccessibleDescription() const { return FDescribe ? FDescribe() : std::string(); }
  // Clicks the item PathOrName (caption without "&", or name) of the context menu
  // shown last, as the user choosing it would; false when there is no such item or it
  // is disabled. The menu is closed afterwards.
  bool ChoosePopupItem(const std::string& PathOrName);

  // What the program asked for.
  std::string Title;
  int ClientWidth = 0, ClientHeight = 0;
  bool Visible = false, Borderless = false, FullScreen = false, Captured = false, Closed = false;
  TMainMenu* Menu = nullptr;
  int MenuChanges = 0;
  int Cursor = -1;               // the last cursor slot set, -1 before any
  // The rectangles presented, in order: all of the last MaxPresented at least (a long
  // run, such as a soak of thousands of games, lets the older ones go).
  std::vector<TRect> Presented;
  static constexpr size_t MaxPresented = 8192;
  struct TPopup {
    TMenuItem* Menu;  // nullptr once closed
    int X, Y;
  };
  std::vector<TPopup> Popups;  // every context menu shown, in order
  std::string AccessibleName;

 private:
  THeadlessBackend& FBackend;
  TForm& FForm;
  std::function<std::string()> FDescribe;
};
