/*
 * Installs this object as both backend and host; the tick workers it creates are spaced ones.
 */
#include "SpacedBackend.h"

#include "SpacedTickWorker.h"

void TSpacedBackend::Install() {
  SetBackend(this);
  host::SetHost(this);
}

std::unique_ptr<ITickWorker> TSpacedBackend::CreateTickWorker(std::function<void()> Tick) {
  return std::make_unique<TSpacedTickWorker>(std::move(Tick));
}
