#pragma once
// The online service objects of the game, made once per process and kept across
// scene changes: the REST client, the connectivity probe, the online gate, the remote
// configuration and the account. The preloader calls StartUpCheck() once the game
// starts (with a connection the account check runs at once, otherwise it waits for
// the device to come online).
#include <functional>

class OnlineServices {
public:
    // Creates the objects (idempotent). With remoteConfig false the caller keeps its
    // own RemoteConfig object.
    static void Install(bool remoteConfig = true);
    static bool IsInstalled();
    // The preloader's connectivity question: asks the probe once; online, runs the
    // account check; offline, subscribes it to the next connection. `answered` (may be
    // empty) hears whether the device was online.
    static void StartUpCheck(std::function<void(bool online)> answered = {});
    // The profile window, kept across scenes, with a small account button in the top
    // corner that opens it (until a settings view opens it).
    static void InstallProfileWindow(bool withButton);
    // Whether the first menu shows its own page (no wheel, map or window over it); the
    // account button hides otherwise. Unset: the first menu alone decides.
    static inline std::function<bool()> FirstMenuPageShown;
};
