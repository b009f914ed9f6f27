/*
 * Reads the probe's own resource use. CPU times for the process and the calling thread come from
 * getrusage, resident memory from the VmRSS line of /proc/self/status, and run-queue wait from the
 * second field of /proc/thread-self/schedstat. Each reader falls back to a fixed value when its
 * source fails.
 */
#include "ProcessStats.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace {

uint64_t Microseconds(const rusage& Usage) {
  const auto Part = [](const timeval& T) {
    return static_cast<uint64_t>(T.tv_sec) * 1000000 + static_cast<uint64_t>(T.tv_usec);
  };
  return Part(Usage.ru_utime) + Part(Usage.ru_stime);
}

}  // namespace

TCpuTimes ReadCpuTimes() {
  TCpuTimes Times;
  rusage Usage{};
  // A failed call leaves that figure at its default of 0.
  if (getrusage(RUSAGE_SELF, &Usage) == 0) Times.Process = Microseconds(Usage);
  if (getrusage(RUSAGE_THREAD, &Usage) == 0) Times.CallingThread = Microseconds(Usage);
  return Times;
}

long ReadResidentKilobytes() {
  std::FILE* File = std::fopen("/proc/self/status", "r");
  if (!File) return -1;
  long Kilobytes = -1;
  char Line[256];
  while (std::fgets(Line, sizeof Line, File)) {
    if (std::strncmp(Line, "VmRSS:", 6) == 0) {
      // If the number cannot be parsed, Kilobytes keeps its -1.
      std::sscanf(Line + 6, "%ld", &Kilobytes);
      break;
    }
  }
  std::fclose(File);
  return Kilobytes;
}

uint64_t ReadRunQueueWait() {
  std::FILE* File = std::fopen("/proc/thread-self/schedstat", "r");
  if (!File) return 0;
  unsigned long long OnCpu = 0, Waiting = 0;
  const bool Read = std::fscanf(File, "%llu %llu", &OnCpu, &Waiting) == 2;
  std::fclose(File);
  return Read ? Waiting : 0;
}
