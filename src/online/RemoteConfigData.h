#pragma once
// The configuration asset shipped with the build ("RemoteConfigData.json" among the
// run-time assets): the built-in values of the remote switches. A successful fetch
// overwrites them in memory only; every launch starts again from the asset.
#include <string_view>

#include "online/RemoteConfigFields.h"

class RemoteConfigData {
public:
    static constexpr const char* kResourceName = "RemoteConfigData.json";

    RemoteConfigFields remoteConfigFields;
    bool OnValidating = false;  // an editor flag; no effect at run time

    void UpdateValues(const RemoteConfigFields& fields) { remoteConfigFields = fields; }

    // Reads the asset from the resources. Throws RemoteConfigError (damaged asset)
    // or engine::ResourceError (missing or unreadable), naming the file.
    static RemoteConfigData Load(std::string_view resourceName = kResourceName);
    static RemoteConfigData FromJson(std::string_view text, std::string_view origin = kResourceName);
};
