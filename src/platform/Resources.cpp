#include "platform/Resources.h"

#include <strings.h>

#include <vector>

namespace {

// The registered tables; entries are never copied, only pointed at, since the build
// generates them as constant data inside the executable.
std::vector<const TResourceEntry*>& Registry() {
  static std::vector<const TResourceEntry*> Entries;
  return Entries;
}

}  // namespace

void RegisterResources(const TResourceEntry* Entries, size_t Count) {
  for (size_t I = 0; I < Count; ++I) Registry().push_back(&Entries[I]);
}

const TResourceEntry* FindResource(const std::string& Name) {
  // Later registrations win, so a table registered after another can replace an entry.
  const auto& Entries = Registry();
  for (auto It = Entries.rbegin(); It != Entries.rend(); ++It) {
    if ((*It)->Name && strcasecmp((*It)->Name, Name.c_str()) == 0) return *It;
  }
  return nullptr;
}
