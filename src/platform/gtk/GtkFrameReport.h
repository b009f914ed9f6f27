#pragma once
// When the environment variable KUBELIO_FRAME_STATS names a file, the signal SIGUSR1
// makes the program write its frame counters there (see platform/FrameCounters.h), so
// that a measuring tool can read them from outside without the program waking up for
// it at any other time.
void ReportFrameCountersOnSignal();
