#pragma once
// What start-up asks of subsystems it cannot name (they build on the shell): the
// remote configuration, the connectivity probe and its callbacks, the account check,
// the catalogue update check. The game fills them before the preloader runs; until a
// subsystem exists its default stands: no remote configuration wait, the probe answers
// "no connection" (the game runs offline) and keeps the callbacks for when one comes.
#include <functional>
#include <vector>

struct StartUpHooks {
    // The remote configuration has data (polled every 25 ms).
    static std::function<bool()> remoteConfigLoaded;
    // Runs once it has (Metrix and challenge data follow the switches there).
    static std::function<void()> afterRemoteConfig;
    // The connectivity probe: answers true / false once.
    static std::function<void(std::function<void(bool)>)> isInternetConnection;
    // Runs when the device comes online (the probe's callback list).
    static std::function<void(std::function<void()>)> addInternetConnectedCallback;
    // The account check with the game service.
    static std::function<void()> startUpServerChecking;
    // The catalogue update check; throws when the catalogue is broken.
    static std::function<void()> catalogueUpdateCheck;

    // The offline probe's callback list (what the default hook fills).
    static std::vector<std::function<void()>>& PendingConnectedCallbacks();
    // Back to the defaults above.
    static void Reset();
};
