#pragma once
// The headless backend installed by the test program, put back to a clean state
// before each test.
#include <gtest/gtest.h>

#include "platform/Controls.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessWindow.h"

class HeadlessTest : public testing::Test {
 protected:
  THeadlessBackend& Headless = dynamic_cast<THeadlessBackend&>(Backend());
  void SetUp() override { Headless.Reset(); }
  void TearDown() override { Headless.Reset(); }

  uint32_t Now() { return Headless.GetTickCount(); }
  // Lets the virtual clock run on to Tick, handling everything due on the way.
  void RunUntil(uint32_t Tick) {
    while (static_cast<int32_t>(Now() - Tick) < 0) Headless.WaitForEvent(Tick);
  }
  void RunFor(uint32_t Milliseconds) { RunUntil(Now() + Milliseconds); }
};

// A shown form of the given client size, freed with the test.
struct TTestForm {
  std::unique_ptr<TForm> Form;
  explicit TTestForm(int Width = 100, int Height = 80, TColor Color = clBlack) : Form(std::make_unique<TForm>(nullptr)) {
    Form->Color = Color;
    Form->SetClientSize(Width, Height);
    Form->Show();
    Backend().ProcessMessages();
  }
  ~TTestForm() {
    if (Form) Form->BeforeDestruction();
  }
  TForm* operator->() const { return Form.get(); }
  TForm& operator*() const { return *Form; }
  THeadlessWindow& Window() const { return *THeadlessBackend::WindowOf(*Form); }
};
