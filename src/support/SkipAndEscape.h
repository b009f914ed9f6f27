#pragma once
// The skip and escape requests with which the user hurries or leaves the splash
// screen, the text screens, the wipes and the end of a game, and the waits that end on
// them. Main thread only.
#include <functional>

// Skipping and escaping stay enabled for the rest of the run once enabled.
void EnableSkip();
void EnableEscape();
void EnableSkipAndEscape();

// Sets the request when it is enabled. RequestSkip then lets waiting messages run once.
void RequestSkip();
void RequestEscape();

void ClearSkip();
void ClearEscape();
void ClearRequests();

// Let waiting messages run, read the request, let messages run again, answer.
bool SkipRequested();
bool EscapeRequested();
bool SkipOrEscapeRequested();

// Handles messages for Seconds seconds, sleeping while nothing happens. Returns
// early on a skip or escape request (which stays set) or when the application is
// terminating.
void Wait(int Seconds);
// The same, ending also as soon as AlsoEndWhen answers true.
void Wait(int Seconds, const std::function<bool()>& AlsoEndWhen);

// Blocks for Milliseconds without handling any message; nothing cuts it short.
void Delay(int Milliseconds);

// Puts the four flags back to their start values, for tests that run many scenarios.
void ResetFlowControlForTests();
