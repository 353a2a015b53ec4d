#include "online/RemoteConfig.h"

#include <exception>

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"

std::optional<RemoteConfigFields> RemoteConfig::loadedData;
RemoteConfig* RemoteConfig::instance = nullptr;

namespace {

RemoteConfigSource* g_source = nullptr;

// Analytics reads the published MetrixSDK switch through this reader.
void InstallMetrixSwitch() {
    GameAnalytics::SetMetrixSwitch([]() -> std::optional<bool> {
        if (!RemoteConfig::loadedData) return std::nullopt;
        return RemoteConfig::loadedData->IsMetrixOn();
    });
}

// The built-in values; a missing or damaged asset is reported and leaves every
// switch at 0 (level mode, no outside services) so the game still starts.
RemoteConfigData LoadBuiltIn(const char* methode) {
    try {
        return RemoteConfigData::Load();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("***: Remote Config asset unusable: ") + e.what());
        GameAnalytics::SaveErrorMessage("RemoteConfig", methode, e, "built-in asset");
        return RemoteConfigData{};
    }
}

}  // namespace

void RemoteConfig::SetSource(RemoteConfigSource* source) { g_source = source; }

RemoteConfigSource* RemoteConfig::Source() { return g_source; }

void RemoteConfig::ForceToUseOldData() {
    loadedData =
        instance ? instance->remoteConfigData.remoteConfigFields : LoadBuiltIn("ForceToUseOldData").remoteConfigFields;
    InstallMetrixSwitch();
    engine::Log::Info("***: Remote Config is Force Used Old Date");
}

void RemoteConfig::Awake() {
    instance = this;
    InstallMetrixSwitch();
    loadedData.reset();
    remoteConfigData = LoadBuiltIn("Awake");

    if (!g_source) {
        onProbeReported(false);
        return;
    }
    g_source->Probe([self = engine::ObjectRef<RemoteConfig>(this)](bool online) {
        if (self) self->onProbeReported(online);
    });
}

void RemoteConfig::OnDestroy() {
    if (g_source) g_source->UnsubscribeConnected(this);
    if (instance == this) instance = nullptr;
}

void RemoteConfig::onProbeReported(bool online) {
    engine::Log::Info("***: Remote Config Has Loading...");
    if (online) {
        UpdateValues([this] { publish(); });
        return;
    }
    if (g_source) {
        g_source->SubscribeConnected(this, [self = engine::ObjectRef<RemoteConfig>(this)] {
            if (self) self->UpdateValues();
        });
    }
    publish();
}

void RemoteConfig::publish() {
    loadedData = remoteConfigData.remoteConfigFields;
    InstallMetrixSwitch();
    engine::Log::Info("***: Remote Config is Initialized.");
}

void RemoteConfig::UpdateValues(std::function<void()> done) {
    if (!g_source) {
        if (done) done();
        return;
    }
    g_source->UnsubscribeConnected(this);
    g_source->Fetch(Version, [this, self = engine::ObjectRef<RemoteConfig>(this), done = std::move(done)](
                                 RemoteConfigSource::FetchResult result, const RemoteConfigFields& fields) {
        if (!self) return;
        switch (result) {
            case RemoteConfigSource::FetchResult::Fetched: remoteConfigData.UpdateValues(fields); break;
            case RemoteConfigSource::FetchResult::Failed:
                // Built-in values stay in force; try again at the next connection.
                if (g_source) {
                    g_source->SubscribeConnected(this, [self] {
                        if (self) self->UpdateValues();
                    });
                }
                break;
            case RemoteConfigSource::FetchResult::Malformed:
                // A reply we cannot read is not retried; the built-in values stay in force
                // and are published now: the start-up waits on loadedData without a time
                // limit, and these are the very values a user would force anyway.
                GameAnalytics::SaveErrorMessage("RemoteConfig", "UpdateValues", "reply is not a valid JSON object", "");
                break;
        }
        if (done) done();
    });
}
