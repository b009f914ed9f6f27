/*
 * Checks the GTK backend's text helpers with fixed inputs and expected outputs: captions become
 * mnemonics, message texts get their line ends normalised, component names become hints, and link
 * targets become URIs.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/GtkDialogs.h"
#include "platform/gtk/GtkMenuBar.h"

TEST(GtkText, AccessKeysBecomeMnemonics) {
  // A single & marks the access key and becomes _. A doubled && stands for a literal &. A literal
  // _ is doubled so GTK does not take it as a mnemonic.
  const std::pair<std::string, std::string> Cases[] = {
      {"&Game", "_Game"},
      {"&Exit program", "_Exit program"},
      {"Kubelio on the &internet", "Kubelio on the _internet"},
      {"Fish && Chips", "Fish & Chips"},
      {"snake_case", "snake__case"},
      {"-", "-"},
      {"", ""},
  };
  // Each failure streams its caption, so the failing case is named in the output.
  for (const auto& [Caption, Expected] : Cases) EXPECT_EQ(MnemonicCaption(Caption), Expected) << Caption;
}

TEST(GtkText, MessageTextsLoseTheirCarriageReturnsAndTrailingLineEnds) {
  EXPECT_EQ(DisplayText("from Kubelio\r\n\r\nThe ScoreList is in use!\r\nTry again?\r\n"),
            "from Kubelio\n\nThe ScoreList is in use!\nTry again?");
  EXPECT_EQ(DisplayText("one\rtwo"), "one\ntwo");
  EXPECT_EQ(DisplayText("plain"), "plain");
}

TEST(GtkText, ComponentNamesBecomeReadableHints) {
  EXPECT_EQ(HumanizeName("CounterClockwiseButton"), "Counter clockwise");
  EXPECT_EQ(HumanizeName("ClockwiseButton"), "Clockwise");
  EXPECT_EQ(HumanizeName("Button"), "Button");
}

TEST(GtkText, LinkTargetsBecomeUrisTheDesktopCanOpen) {
  EXPECT_EQ(UriForTarget("https://example.org/vorlap/Kubelio/Kubelio.htm"),
            "https://example.org/vorlap/Kubelio/Kubelio.htm");
  EXPECT_EQ(UriForTarget("mailto:support@example.org?subject=Kubelio"), "mailto:support@example.org?subject=Kubelio");
  EXPECT_EQ(UriForTarget("  www.example.org "), "http://www.example.org");
  EXPECT_EQ(UriForTarget("/tmp/Read me.txt"), "file:///tmp/Read%20me.txt");
  EXPECT_EQ(UriForTarget("notes.txt"), "file://" + (std::filesystem::current_path() / "notes.txt").string());
  EXPECT_EQ(UriForTarget(" \t "), "");
}
