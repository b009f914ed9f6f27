#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzTarget.h"
#include "platform/headless/HeadlessBackend.h"

namespace fuzz {

THeadlessBackend& Backend() {
  static THeadlessBackend* Installed = [] {
    // Lives as long as the process: the loaders' statics may still reach the host
    // while the program ends.
    auto* B = new THeadlessBackend;
    B->Install();
    return B;
  }();
  return *Installed;
}

namespace {
struct TScratch {
  std::string Folder;
  TScratch() {
    // Memory-backed where the machine has it: the savers sync every file they write,
    // which on a disk would cost more than all the parsing.
    const char* Base = std::getenv("TMPDIR");
    std::string Parent = Base && *Base ? Base : "/tmp";
    if (std::filesystem::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0) Parent = "/dev/shm";
    std::string Template = Parent + "/kubelio-fuzz.XXXXXX";
    if (!::mkdtemp(Template.data())) {
      std::perror("kubelio fuzz: cannot make a scratch folder");
      std::abort();
    }
    Folder = Template + "/";
  }
  ~TScratch() {
    std::error_code Ignored;
    std::filesystem::remove_all(Folder, Ignored);
  }
};
}  // namespace

const std::string& Scratch() {
  static TScratch Made;
  return Made.Folder;
}

std::string WriteInput(const std::string& Name, const uint8_t* Data, size_t Size) {
  const std::string Path = Scratch() + Name;
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  return Path;
}

std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

void Check(bool Holds, const char* What) {
  if (Holds) return;
  std::fprintf(stderr, "kubelio fuzz: broken promise: %s\n", What);
  std::abort();
}

}  // namespace fuzz
