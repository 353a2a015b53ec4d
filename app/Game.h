#pragma once
// What runs once the platform is up: the scenes under the chosen backend.
#include "AppOptions.h"
#include "FrameLoop.h"
#include "LocalService.h"

// Throws on a failure that should end the program with status 1.
// The local service (may be null) is waited for before the headless game starts
// online, and after the window's first frame.
FrameLoopResult RunGame(const AppOptions& options, LocalService* service = nullptr);
