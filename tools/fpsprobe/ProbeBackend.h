/*
 * Forwards every service to the wrapped GTK backend except the creation of tick workers, which it
 * builds itself with the pacing given at construction. Nothing reaches it until Install makes it
 * the current backend and host.
 */
#pragma once
// The GTK backend with one of the probe's experimental tick workers in place of its
// own; every other service is the GTK backend's.
#include "ProbeTickWorker.h"
#include "platform/gtk/GtkBackend.h"

class TProbeBackend final : public IBackend {
 public:
  // Only a reference to the GTK backend is kept, so that backend has to outlive this one.
  TProbeBackend(TGtkBackend& Inner, TPacing Pacing) : FInner(Inner), FPacing(Pacing) {}

  // Makes this the backend of the platform layer and the host of the support layer.
  void Install();

  void ProcessMessages() override { FInner.ProcessMessages(); }
  void WaitForEvent(uint32_t Deadline) override { FInner.WaitForEvent(Deadline); }
  void Sleep(uint32_t Milliseconds) override { FInner.Sleep(Milliseconds); }
  uint32_t GetTickCount() override { return FInner.GetTickCount(); }
  host::TTimeOfDay UtcTimeOfDay() override { return FInner.UtcTimeOfDay(); }
  host::TDate LocalDate() override { return FInner.LocalDate(); }
  bool Terminated() override { return FInner.Terminated(); }
  void Terminate() override { FInner.Terminate(); }
  host::TMsgResult MessageBox(const std::string& Caption, const std::string& Text, host::TMsgButtons Buttons,
                              host::TMsgIcon Icon) override {
    return FInner.MessageBox(Caption, Text, Buttons, Icon);
  }
  // The attribute holds only because the GTK backend's Halt does not return either.
  [[noreturn]] void Halt(int ExitCode) override { FInner.Halt(ExitCode); }
  void GetCursorPos(int& X, int& Y) override { FInner.GetCursorPos(X, Y); }
  void SetCursorPos(int X, int Y) override { FInner.SetCursorPos(X, Y); }
  std::string ExecutablePath() override { return FInner.ExecutablePath(); }
  std::string ApplicationTitle() override { return FInner.ApplicationTitle(); }

  std::unique_ptr<INativeWindow> CreateNativeWindow(TForm& Form) override { return FInner.CreateNativeWindow(Form); }
  // Timers stay the GTK backend's own, so only the frame ticks of a panel go through the probe's
  // worker.
  uintptr_t AddTimer(uint32_t Interval, std::function<void()> Callback) override {
    return FInner.AddTimer(Interval, std::move(Callback));
  }
  void RemoveTimer(uintptr_t Id) override { FInner.RemoveTimer(Id); }
  std::unique_ptr<ITickWorker> CreateTickWorker(std::function<void()> Tick) override;
  void SetCursorShape(int Slot, const TBitmap& Picture, const TBitmap& Mask, TPoint HotSpot) override {
    FInner.SetCursorShape(Slot, Picture, Mask, HotSpot);
  }
  int DisplayDepth() override { return FInner.DisplayDepth(); }
  void SetClipboardText(const std::string& Text) override { FInner.SetClipboardText(Text); }
  bool OpenUri(const std::string& Uri) override { return FInner.OpenUri(Uri); }
  void PlaySound(const std::string& ResourceName) override { FInner.PlaySound(ResourceName); }
  bool RunDialog(TDialogModel& Model) override { return FInner.RunDialog(Model); }

 private:
  TGtkBackend& FInner;
  // Copied into every tick worker this backend creates.
  TPacing FPacing;
};
