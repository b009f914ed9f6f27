#include "app/WindowZoom.h"

#include <algorithm>

#include "app/AppState.h"
#include "platform/Backend.h"

void ApplyWindowZoom() { Backend().SetWindowZoom(WindowZoom); }

int LargestWindowZoom() { return std::clamp(Backend().LargestWindowZoom(), 1, MaxWindowZoom); }
