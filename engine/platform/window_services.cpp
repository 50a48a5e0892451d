/*
 * Defines the shared window pointer, null until it is set.
 */
#include "engine/platform/window_services.h"

IWindowServices* windowServices = nullptr;
