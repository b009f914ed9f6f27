#pragma once
// The root of every object of the program and the notify event, which the support
// units (the score list) share with the controls of the platform layer.
#include <functional>

class TObject {
 public:
  virtual ~TObject() = default;
};

// An event handler that only learns who sent the event. An empty one is not called.
using TNotifyEvent = std::function<void(TObject* Sender)>;
