#pragma once
// The remote configuration's probe and fetch, over the connectivity probe and the
// REST client (whichever instances exist when asked).
#include "online/RemoteConfig.h"

class OnlineRemoteConfigSource : public RemoteConfigSource {
public:
    void Probe(std::function<void(bool online)> report) override;
    void Fetch(int version, FetchDone done) override;
    void SubscribeConnected(const void* owner, std::function<void()> callback) override;
    void UnsubscribeConnected(const void* owner) override;

    // The one source the game installs.
    static OnlineRemoteConfigSource& Shared();
};
