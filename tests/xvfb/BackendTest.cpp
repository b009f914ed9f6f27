// The host services of the GTK backend: clock, waiting, timers, display facts,
// clipboard, links, halting.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GtkTestUtils.h"
#include "platform/Controls.h"
#include "platform/gtk/GtkMessages.h"

namespace {

int MillisecondOfDay(int H, int M, int S, int Ms) { return ((H * 60 + M) * 60 + S) * 1000 + Ms; }

}  // namespace

TEST(GtkBackend, TheClockCountsMillisecondsAndNeverShowsZero) {
  const uint32_t Start = Backend().GetTickCount();
  EXPECT_NE(Start, 0u);
  g_usleep(30 * 1000);
  const uint32_t Elapsed = Backend().GetTickCount() - Start;
  EXPECT_GE(Elapsed, 30u);
  EXPECT_LT(Elapsed, 10000u);
}

TEST(GtkBackend, TimeOfDayIsUniversalTimeAndTheDateIsLocal) {
  GDateTime* Utc = g_date_time_new_now_utc();
  const host::TTimeOfDay Time = Backend().UtcTimeOfDay();
  const int Expected = MillisecondOfDay(g_date_time_get_hour(Utc), g_date_time_get_minute(Utc),
                                        g_date_time_get_second(Utc), g_date_time_get_microsecond(Utc) / 1000);
  const int Got = MillisecondOfDay(Time.Hour, Time.Minute, Time.Second, Time.Millisecond);
  const int Day = 24 * 3600 * 1000;
  EXPECT_LT(std::min((Got - Expected + Day) % Day, (Expected - Got + Day) % Day), 2000);
  EXPECT_LT(Time.Millisecond, 1000);
  g_date_time_unref(Utc);

  GDateTime* Local = g_date_time_new_now_local();
  const host::TDate Date = Backend().LocalDate();
  if (g_date_time_get_hour(Local) != 0 || g_date_time_get_minute(Local) != 0) {  // not at midnight
    EXPECT_EQ(Date.Year, g_date_time_get_year(Local));
    EXPECT_EQ(Date.Month, g_date_time_get_month(Local));
    EXPECT_EQ(Date.Day, g_date_time_get_day_of_month(Local));
  }
  g_date_time_unref(Local);
}

TEST(GtkBackend, WaitingSleepsUntilTheDeadlineInsteadOfSpinning) {
  const uint32_t Deadline = Backend().GetTickCount() + 200;
  int Rounds = 0;
  while (static_cast<int32_t>(Deadline - Backend().GetTickCount()) > 0) {
    Backend().WaitForEvent(Deadline);
    ++Rounds;
  }
  // Nothing happens meanwhile, so a blocking wait needs a round or two; a loop that
  // spun would have made thousands.
  EXPECT_LT(Rounds, 50);
}

TEST(GtkBackend, AWaitInsideAMessageLeavesTheOuterWaitItsDeadline) {
  // A message that waits in turn (a timer handler running a loop of its own) ends its
  // wait at its own deadline; the loop that ran it still ends at its own.
  int Inner = 0;
  uintptr_t Id = 0;
  Id = Backend().AddTimer(20, [&] {
    Backend().RemoveTimer(Id);
    const uint32_t End = Backend().GetTickCount() + 30;
    while (static_cast<int32_t>(End - Backend().GetTickCount()) > 0) Backend().WaitForEvent(End);
    ++Inner;
  });
  // Should the outer deadline be lost, only this timer would end the loop.
  uintptr_t Guard = Backend().AddTimer(3000, [] {});
  const uint32_t Start = Backend().GetTickCount();
  const uint32_t Deadline = Start + 200;
  while (static_cast<int32_t>(Deadline - Backend().GetTickCount()) > 0) Backend().WaitForEvent(Deadline);
  const uint32_t Took = Backend().GetTickCount() - Start;
  Backend().RemoveTimer(Guard);
  EXPECT_EQ(Inner, 1);
  EXPECT_GE(Took, 200u);
  EXPECT_LT(Took, 1500u);
}

TEST(GtkBackend, TimersRunAsMessagesAndWakeAWaitingLoop) {
  int Fired = 0;
  uintptr_t Id = 0;
  Id = Backend().AddTimer(20, [&] {
    if (++Fired == 3) Backend().RemoveTimer(Id);  // a timer may stop itself
  });
  const uint32_t Start = Backend().GetTickCount();
  while (Fired < 3 && Backend().GetTickCount() - Start < 10000) Backend().WaitForEvent(Start + 10000);
  EXPECT_EQ(Fired, 3);
  EXPECT_LT(Backend().GetTickCount() - Start, 5000u);  // woken by the timer, not the deadline
  PumpFor(100);
  EXPECT_EQ(Fired, 3);
}

TEST(GtkBackend, ProcessingMessagesHandlesEverythingWaitingAndThenReturns) {
  std::vector<int> Order;
  for (int I = 0; I < 3; ++I) gtkmsg::Post([&Order, I] { Order.push_back(I); });
  Backend().ProcessMessages();
  EXPECT_EQ(Order, (std::vector<int>{0, 1, 2}));
}

TEST(GtkBackend, AnExceptionInAMessageIsShownAndTheLoopGoesOn) {
  bool Shown = false;
  struct TCloser {
    static gboolean Close(gpointer Flag) {
      GtkWidget* Box = FindToplevel(GTK_TYPE_MESSAGE_DIALOG);
      if (!Box || !gtk_widget_get_mapped(Box)) return G_SOURCE_CONTINUE;
      *static_cast<bool*>(Flag) = true;
      gtk_dialog_response(GTK_DIALOG(Box), GTK_RESPONSE_OK);
      return G_SOURCE_REMOVE;
    }
  };
  g_timeout_add(20, TCloser::Close, &Shown);
  bool After = false;
  gtkmsg::Post([] { throw std::runtime_error("the score file is broken"); });
  gtkmsg::Post([&] { After = true; });
  ASSERT_TRUE(PumpUntil([&] { return After; }));
  EXPECT_TRUE(Shown);
}

TEST(GtkBackend, DisplayAndProgramFacts) {
  EXPECT_EQ(Backend().DisplayDepth(), 24);  // the test server runs at 24 bits
  const std::string Path = Backend().ExecutablePath();
  EXPECT_EQ(Path.substr(Path.rfind('/') + 1), "tests_gtk");
  EXPECT_EQ(Backend().ApplicationTitle(), "Kubelio");
}

TEST(GtkBackend, TheClipboardHoldsTheCopiedText) {
  Backend().SetClipboardText("Visit: www.example.org");
  gchar* Text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  ASSERT_NE(Text, nullptr);
  EXPECT_STREQ(Text, "Visit: www.example.org");
  g_free(Text);
}

TEST(GtkBackend, OpeningNothingOrALinkNoProgramHandlesFails) {
  EXPECT_FALSE(Backend().OpenUri(""));
  EXPECT_FALSE(Backend().OpenUri(" \t "));
  EXPECT_FALSE(Backend().OpenUri("kubelio-no-such-scheme:nothing"));
}

TEST(GtkBackend, HaltEndsTheProcessWithItsExitCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(Backend().Halt(3), testing::ExitedWithCode(3), "");
}
