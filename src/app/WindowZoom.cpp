#include "app/WindowZoom.h"

#include <algorithm>

#include "game/PlayerOptions.h"
#include "platform/Backend.h"

void ApplyWindowZoom() { Backend().SetWindowZoom(WindowZoom); }

int LargestWindowZoom() { return std::clamp(Backend().LargestWindowZoom(), 1, MaxWindowZoom); }
