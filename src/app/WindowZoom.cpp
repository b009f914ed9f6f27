/*
 * Passes the saved zoom setting to the backend and bounds the backend's largest zoom.
 */
#include "app/WindowZoom.h"

#include <algorithm>

#include "app/PlayerSettings.h"
#include "platform/Backend.h"

void ApplyWindowZoom() { Backend().SetWindowZoom(PlayerSettings().WindowZoom); }

int LargestWindowZoom() { return std::clamp(Backend().LargestWindowZoom(), 1, MaxWindowZoom); }
