#pragma once
// What the probe reads about its own process: CPU time spent by all threads and by the
// calling thread, and the resident memory.
#include <cstdint>

struct TCpuTimes {
  // Microseconds of user plus system time.
  uint64_t Process = 0;
  uint64_t CallingThread = 0;
};

// Both figures from getrusage, which counts to the microsecond (the clock ticks of
// /proc/self/stat would round a ten-second run to 10 ms steps).
TCpuTimes ReadCpuTimes();

// Nanoseconds the calling thread has spent runnable but waiting for a CPU, from
// /proc/thread-self/schedstat, or 0 when the kernel does not keep it. On a busy machine
// this is where late frames come from.
uint64_t ReadRunQueueWait();

// VmRSS from /proc/self/status in kB, or -1 when it cannot be read.
long ReadResidentKilobytes();
