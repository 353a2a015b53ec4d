#include "persistence/ProjectAllSetting.h"

#include "engine/platform/Log.h"

void ProjectAllSetting::Awake() { engine::Log::SetLevel(engine::LogLevel::Off); }
