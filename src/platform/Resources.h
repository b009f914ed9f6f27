#pragma once
// Pictures, sounds and cursors embedded in the executable, found by name without
// regard to case. The build generates the table (resources/) and the program entry
// registers it before anything is loaded.
#include <cstddef>
#include <string>

struct TResourceEntry {
  const char* Name;
  const unsigned char* Data;
  size_t Size;
};

void RegisterResources(const TResourceEntry* Entries, size_t Count);
const TResourceEntry* FindResource(const std::string& Name);
