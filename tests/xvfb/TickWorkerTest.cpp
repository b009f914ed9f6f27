// The tick worker with its real thread and the real main loop. The tests wait for
// events, never for fixed times: every wait is bounded by a generous deadline so a
// fault fails the test instead of hanging it.
#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "GtkTestUtils.h"
#include "platform/Controls.h"
#include "platform/gtk/GtkTickWorker.h"
#include "support/Host.h"

TEST(TickWorker, TicksRunOnTheMainThreadOnlyWhileItHandlesMessages) {
  const std::thread::id Main = std::this_thread::get_id();
  int Ticks = 0;
  bool OnMain = true;
  TGtkTickWorker Worker([&] {
    ++Ticks;
    OnMain = OnMain && std::this_thread::get_id() == Main;
  });
  Worker.SetInterval(50);
  EXPECT_TRUE(Worker.Suspended());
  Worker.Resume();
  EXPECT_FALSE(Worker.Suspended());
  ASSERT_TRUE(PumpUntil([&] { return Ticks >= 3; }));
  EXPECT_TRUE(OnMain);

  // While the main thread does not handle messages, ticks wait; they are neither
  // queued up nor delivered twice: the worker waits for each hand-over.
  const int Before = Ticks;
  host::Host().Sleep(200);
  EXPECT_EQ(Ticks, Before);
  host::Host().ProcessMessages();
  EXPECT_EQ(Ticks, Before + 1);
}

TEST(TickWorker, RestartsInsideATickKeepTheTicksComingButNeverHurried) {
  // As the frame panel's correction does, the first ticks suspend and resume the worker
  // with a new interval from inside the tick; the ticks go on. Every tick also takes
  // time of its own, and the next one still waits nearly a whole interval after it has
  // ended: a late tick is never made up by a hurried one. A tick that only suspends
  // the worker stops the ticks until the worker is resumed from outside.
  constexpr uint32_t Interval = 10, Busy = 6, Restarts = 6;
  std::vector<std::pair<uint32_t, uint32_t>> Ticks;  // start and end of each tick
  bool Pause = false;
  std::unique_ptr<TGtkTickWorker> Worker;
  Worker = std::make_unique<TGtkTickWorker>([&] {
    const uint32_t Start = host::Host().GetTickCount();
    host::Host().Sleep(Busy);
    if (Ticks.size() + 1 < Restarts) {
      Worker->Suspend();
      Worker->SetInterval(Interval);
      Worker->Resume();
    } else if (Pause) {
      Worker->Suspend();
    }
    Ticks.emplace_back(Start, host::Host().GetTickCount());
  });
  Worker->SetInterval(Interval);
  Worker->Resume();
  ASSERT_TRUE(PumpUntil([&] { return Ticks.size() >= Restarts + 2; }));
  for (size_t I = 1; I < Ticks.size(); ++I) EXPECT_GE(Ticks[I].first - Ticks[I - 1].second, Interval - 1) << I;

  Pause = true;
  const size_t Before = Ticks.size();
  ASSERT_TRUE(PumpUntil([&] { return Worker->Suspended(); }));
  PumpFor(5 * Interval);
  EXPECT_EQ(Ticks.size(), Before + 1);
  Pause = false;
  Worker->Resume();
  ASSERT_TRUE(PumpUntil([&] { return Ticks.size() >= Before + 3; }));
}

TEST(TickWorker, APaintAfterATickGetsTheSameWorkersNextTicks) {
  // The forms paint what a tick changed once the tick is over: a paint that waits for
  // the next ticks of the worker whose tick led to it (a frame panel wiping in) gets
  // them instead of waiting for ever.
  struct TWaitingForm : TForm {
    using TForm::TForm;
    std::function<void()> OnPaint;
    void Paint(TCanvas& Canvas) override {
      TForm::Paint(Canvas);
      if (OnPaint) OnPaint();
    }
  };
  auto* Form = new TWaitingForm(Application);
  Form->SetClientSize(32, 32);
  Form->Loaded();
  Form->Show();
  PumpFor(200);
  int Ticks = 0, TicksDuringPaint = -1;
  TGtkTickWorker Worker([&] {
    if (++Ticks == 2) Form->Invalidate();
  });
  Form->OnPaint = [&] {
    if (Ticks != 2 || TicksDuringPaint >= 0) return;
    PumpUntil([&] { return Ticks >= 4; });
    TicksDuringPaint = Ticks - 2;
  };
  Worker.SetInterval(10);
  Worker.Resume();
  EXPECT_TRUE(PumpUntil([&] { return TicksDuringPaint >= 0; }));
  EXPECT_EQ(TicksDuringPaint, 2);
  Worker.Suspend();
  Form->BeforeDestruction();
  delete Form;
}

TEST(TickWorker, ASuspendedWorkerAndAZeroIntervalDeliverNothing) {
  std::atomic<int> Ticks = 0;
  TGtkTickWorker Worker([&] { ++Ticks; });
  Worker.SetInterval(5);
  PumpFor(50);
  EXPECT_EQ(Ticks, 0);  // created suspended

  Worker.Resume();
  ASSERT_TRUE(PumpUntil([&] { return Ticks >= 1; }));
  Worker.Suspend();
  // A tick handed over before the suspension does not run after it.
  const int AtSuspend = Ticks;
  PumpFor(50);
  EXPECT_EQ(Ticks, AtSuspend);

  Worker.SetInterval(0);
  Worker.Resume();
  PumpFor(50);
  EXPECT_EQ(Ticks, AtSuspend);
  Worker.SetInterval(3);
  ASSERT_TRUE(PumpUntil([&] { return Ticks > AtSuspend; }));
}

TEST(TickWorker, AnExceptionInATickIsDiscardedAndTheTicksGoOn) {
  int Ticks = 0;
  TGtkTickWorker Worker([&] {
    ++Ticks;
    throw std::runtime_error("a broken frame");
  });
  Worker.SetInterval(2);
  Worker.Resume();
  ASSERT_TRUE(PumpUntil([&] { return Ticks >= 3; }));
}

TEST(TickWorker, AWorkerDestroyedInsideItsOwnTickStopsCleanly) {
  int Ticks = 0;
  std::unique_ptr<TGtkTickWorker> Worker;
  Worker = std::make_unique<TGtkTickWorker>([&] {
    ++Ticks;
    Worker.reset();
  });
  Worker->SetInterval(2);
  Worker->Resume();
  ASSERT_TRUE(PumpUntil([&] { return Worker == nullptr; }));
  PumpFor(30);
  EXPECT_EQ(Ticks, 1);
}

TEST(TickWorker, DestructionWhileATickWaitsInTheLoopRemovesThatTick) {
  int Ticks = 0;
  auto Worker = std::make_unique<TGtkTickWorker>([&] { ++Ticks; });
  Worker->SetInterval(1);
  Worker->Resume();
  host::Host().Sleep(30);  // the first tick is now waiting in the main loop
  Worker.reset();
  PumpFor(30);
  EXPECT_EQ(Ticks, 0);
}

TEST(TickWorker, NoTickRunsWhileTheApplicationTerminates) {
  // The terminate request cannot be taken back, so this runs in a fresh copy of the
  // test program.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        int Ticks = 0;
        TGtkTickWorker Worker([&] { ++Ticks; });
        Worker.SetInterval(2);
        Worker.Resume();
        if (!PumpUntil([&] { return Ticks >= 1; })) std::_Exit(2);
        host::Host().Terminate();
        const int AtTerminate = Ticks;
        PumpFor(30);
        std::_Exit(Ticks == AtTerminate ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(TickWorker, PrioritiesMapToNiceValuesFromHighToLow) {
  EXPECT_LT(NiceForPriority(15), NiceForPriority(2));
  EXPECT_LT(NiceForPriority(2), NiceForPriority(1));
  EXPECT_LT(NiceForPriority(1), NiceForPriority(0));
  EXPECT_EQ(NiceForPriority(0), 0);
  EXPECT_LT(NiceForPriority(0), NiceForPriority(-1));
  EXPECT_LT(NiceForPriority(-2), NiceForPriority(-15));
  EXPECT_EQ(NiceForPriority(-15), 19);
  // Asking for a priority is never an error, also when the system refuses it.
  TGtkTickWorker Worker([] {});
  Worker.SetPriority(15);
  Worker.SetPriority(-15);
}
