#pragma once
// Publishes the remote switches. When created it loads the built-in asset, asks the
// connection probe, fetches the current values when online and then publishes one
// read-only copy in `loadedData`, which every other part reads. Offline it publishes
// the built-in values at once and fetches the next time the device comes online;
// such a late fetch only updates the asset's values, which a later
// ForceToUseOldData() publishes.
//
// The probe and the fetch belong to the connectivity and REST layers; they reach
// this class through RemoteConfigSource. With no source installed the device counts
// as offline: the built-in values are published and nothing is fetched.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "online/RemoteConfigData.h"
#include "online/RemoteConfigFields.h"

class RemoteConfigSource {
public:
    enum class FetchResult {
        Fetched,    // the reply held the values
        Failed,     // no reply, or an empty one: try again at the next connection
        Malformed,  // a reply that is not a valid JSON object
    };
    using FetchDone = std::function<void(FetchResult, const RemoteConfigFields&)>;

    virtual ~RemoteConfigSource() = default;
    // Reports once, on the main thread, whether the device is online.
    virtual void Probe(std::function<void(bool online)> report) = 0;
    // GET "RemoteConfigData({Version}).json"; calls `done` once, on the main thread.
    virtual void Fetch(int version, FetchDone done) = 0;
    // Runs `callback` the next time the device comes online (one entry per owner).
    virtual void SubscribeConnected(const void* owner, std::function<void()> callback) = 0;
    virtual void UnsubscribeConnected(const void* owner) = 0;
};

class RemoteConfig : public engine::Component {
public:
    static constexpr int Version = 1;

    // The published copy; absent until the first publication.
    static std::optional<RemoteConfigFields> loadedData;
    static RemoteConfig* instance;

    RemoteConfigData remoteConfigData;

    // Publishes a copy of the asset's current values at once (the built-in asset
    // when no RemoteConfig object exists).
    static void ForceToUseOldData();

    // The connectivity and REST layers; not owned; nullptr = offline.
    static void SetSource(RemoteConfigSource* source);
    static RemoteConfigSource* Source();

    // The fetch: unsubscribe, fetch, keep the values or re-arm for the next connection.
    void UpdateValues(std::function<void()> done = {});

    void Awake() override;
    void OnDestroy() override;

private:
    void onProbeReported(bool online);
    void publish();
};
