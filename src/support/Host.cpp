/*
 * Keeps the installed host in one file-level pointer; Host() asserts it is set, and
 * SetHost(nullptr) removes it.
 */
#include "support/Host.h"

#include <cassert>

namespace host {

namespace {
IHost* CurrentHost = nullptr;
}

IHost& Host() {
  assert(CurrentHost && "no host installed");
  return *CurrentHost;
}

void SetHost(IHost* NewHost) { CurrentHost = NewHost; }

bool HasHost() { return CurrentHost != nullptr; }

}  // namespace host
