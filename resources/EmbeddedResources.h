#pragma once
// Registers the pictures, sounds and cursors built into the executable.
void RegisterEmbeddedResources();
