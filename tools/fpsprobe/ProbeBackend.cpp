/*
 * Installs the probe backend and hands each new tick worker the chosen pacing.
 */
#include "ProbeBackend.h"

void TProbeBackend::Install() {
  SetBackend(this);
  host::SetHost(this);
}

std::unique_ptr<ITickWorker> TProbeBackend::CreateTickWorker(std::function<void()> Tick) {
  return std::make_unique<TProbeTickWorker>(std::move(Tick), FPacing);
}
