#pragma once
// What every loader target shares. Each target file defines LLVMFuzzerTestOneInput,
// the entry libFuzzer calls with one input; the same file links either with libFuzzer
// (tools/fuzz/run.sh, clang) or with the seed driver of the normal test suite.
#include <cstddef>
#include <cstdint>
#include <string>

class THeadlessBackend;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

namespace fuzz {

// The headless backend, installed on first use, so the loaders find a host, a display
// depth and answers to their message boxes.
THeadlessBackend& Backend();

// A folder of this process's own, made on first use and removed at exit; the loaders
// read their files by name, so each input is written here first.
const std::string& Scratch();

// Writes Size bytes at Data to the file Name in the scratch folder; answers its path.
std::string WriteInput(const std::string& Name, const uint8_t* Data, size_t Size);

// The whole contents of a file; empty when it cannot be read.
std::string ReadFile(const std::string& Path);

// Stops the run with a report on standard error when a loader breaks a promise its
// callers rely on; libFuzzer and the seed driver both count that as a crash.
void Check(bool Holds, const char* What);

}  // namespace fuzz
