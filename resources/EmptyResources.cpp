/*
 * An empty registration: no pictures, sounds or cursors are registered.
 */
#include "EmbeddedResources.h"

void RegisterEmbeddedResources() {}
