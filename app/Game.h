#pragma once
// What runs once the platform is up: the scenes under the chosen backend.
#include "AppOptions.h"
#include "FrameLoop.h"

// Throws on a failure that should end the program with status 1.
FrameLoopResult RunGame(const AppOptions& options);
