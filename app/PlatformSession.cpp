/*
 * Sets up process-wide services from the parsed options and closes the preferences store when the
 * run ends. The object holds no data of its own: its methods work on the engine's static services.
 * A caller that must learn of a failed save calls Close() itself, since the destructor only logs
 * the error.
 */
#include "PlatformSession.h"

#include <cstdlib>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "persistence/SecurePlayerPrefs.h"

#ifndef ZERAFIN_VERSION
#define ZERAFIN_VERSION "0.0.0"
#endif
#ifndef ZERAFIN_DEFAULT_SETTINGS
#define ZERAFIN_DEFAULT_SETTINGS "content/settings.json"
#endif
#ifndef ZERAFIN_DEFAULT_ASSETS_DIR
#define ZERAFIN_DEFAULT_ASSETS_DIR "assets"
#endif

using namespace engine;

std::filesystem::path PlatformSession::OverrideSettings(const AppOptions& options) {
    if (!options.settingsFile.empty()) return options.settingsFile;
    // A variable that is set but empty counts as unset, and the empty path means no override.
    if (const char* env = std::getenv("ZERAFIN_SETTINGS"); env && *env) return env;
    return {};
}

PlatformSession::PlatformSession(const AppOptions& options) {
    Application::SetVersion(ZERAFIN_VERSION);
    const std::filesystem::path overrideFile = OverrideSettings(options);
    Settings::LoadWithOverride(ZERAFIN_DEFAULT_SETTINGS, overrideFile);

    // Must precede the read below, as the log and the store are both placed under this path.
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    const std::filesystem::path& data = Application::persistentDataPath();
    Log::SetFile(data / "zerafin.log");

    Resources::SetRoot(options.assetsDir.empty() ? std::filesystem::path(ZERAFIN_DEFAULT_ASSETS_DIR)
                                                 : options.assetsDir);
    PlayerPrefs::Open(data / PlayerPrefs::kFileName);
    try {
        // A store this pass phrase cannot read is another player's: stop before
        // anything writes a new player beside it.
        SecurePlayerPrefs::RequireReadableStore();
    } catch (...) {
        // A constructor that throws never reaches its destructor, so the open store is closed
        // here.
        PlayerPrefs::Close();  // nothing is pending, so nothing is written
        throw;
    }

    std::string sources;
    for (const auto& s : Settings::Sources()) sources += (sources.empty() ? "" : ", ") + s.string();
    Log::Info("zerafin " + Application::version() + " started; data folder " + data.string() + "; settings " + sources);
}

PlatformSession::~PlatformSession() {
    try {
        Close();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

void PlatformSession::Close() {
    // The check makes a second call harmless, as when the destructor follows an explicit Close().
    if (PlayerPrefs::IsOpen()) PlayerPrefs::Close();
}
