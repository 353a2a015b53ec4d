#pragma once
// Brings up the platform services for one run of the game, in an order that
// leaves nothing behind on bad input: settings first (no side effects), then the
// data folder, the log file and the settings store. Close() saves the store.
#include "AppOptions.h"

class PlatformSession {
public:
    // Throws the platform's errors ("<file>: <what>") when set-up fails.
    explicit PlatformSession(const AppOptions& options);
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

    // Saves and closes the settings store; throws if the save fails.
    void Close();

    // The settings file named by --settings, else by $ZERAFIN_SETTINGS, else none.
    static std::filesystem::path OverrideSettings(const AppOptions& options);
};
