#include "persistence/ProjectAllSetting.h"

#include "engine/platform/Log.h"

// Play builds drop the chatty informational lines; warnings and errors still reach
// the log file, which is what support asks players to send.
void ProjectAllSetting::Awake() { engine::Log::SetLevel(engine::LogLevel::Warning); }
