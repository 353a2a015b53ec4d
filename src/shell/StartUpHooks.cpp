/*
 * Holds the replaceable start-up functions and gives them defaults that let start-up run through
 * without the subsystems behind them.
 */
#include "shell/StartUpHooks.h"

std::function<bool()> StartUpHooks::remoteConfigLoaded;
std::function<void()> StartUpHooks::afterRemoteConfig;
std::function<void(std::function<void(bool)>)> StartUpHooks::isInternetConnection;
std::function<void(std::function<void()>)> StartUpHooks::addInternetConnectedCallback;
std::function<void()> StartUpHooks::startUpServerChecking;
std::function<void()> StartUpHooks::catalogueUpdateCheck;

std::vector<std::function<void()>>& StartUpHooks::PendingConnectedCallbacks() {
    static std::vector<std::function<void()>> list;
    return list;
}

void StartUpHooks::Reset() {
    remoteConfigLoaded = [] { return true; };
    afterRemoteConfig = {};
    isInternetConnection = [](std::function<void(bool)> answer) {
        if (answer) answer(false);
    };
    addInternetConnectedCallback = [](std::function<void()> callback) {
        if (callback) PendingConnectedCallbacks().push_back(std::move(callback));
    };
    startUpServerChecking = {};
    catalogueUpdateCheck = {};
    PendingConnectedCallbacks().clear();
}

namespace {
// Installs the defaults during static initialisation. It has to stay below the hook definitions,
// since objects in one source file are constructed in order and the hooks must exist before Reset
// assigns them.
const bool kDefaults = [] {
    StartUpHooks::Reset();
    return true;
}();
}  // namespace
