/*
 * Keeps the installed backend; Backend() asserts that SetBackend set one.
 */
#include "platform/Backend.h"

#include <cassert>

namespace {
IBackend* CurrentBackend = nullptr;
}

IBackend& Backend() {
  assert(CurrentBackend && "no backend installed");
  return *CurrentBackend;
}

void SetBackend(IBackend* NewBackend) { CurrentBackend = NewBackend; }
