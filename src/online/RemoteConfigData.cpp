/*
 * Builds the in-memory form of the shipped configuration: Load reads the resource text and hands
 * it to FromJson, with its name for error messages.
 */
#include "online/RemoteConfigData.h"

#include <string>

#include "engine/platform/Resources.h"

RemoteConfigData RemoteConfigData::Load(std::string_view resourceName) {
    return FromJson(engine::Resources::LoadText(resourceName), resourceName);
}

RemoteConfigData RemoteConfigData::FromJson(std::string_view text, std::string_view origin) {
    RemoteConfigData data;
    data.remoteConfigFields = RemoteConfigFields::FromJson(text, origin);
    return data;
}
