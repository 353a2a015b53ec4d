/*
 * Turns the JSON text of the remote switches into a RemoteConfigFields value and back. Parsing
 * checks the document as a whole, then passes each member through one reader that accepts whole
 * numbers within int and throws otherwise, so a caller gets either a complete value or an
 * exception. The numbers are cast to the enumerations without a check against the named values.
 */
#include "online/RemoteConfigFields.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

int ReadMember(const nlohmann::json& object, const char* name, std::string_view origin) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return 0;
    const nlohmann::json& v = *it;
    auto fail = [&](const char* what) -> int {
        throw RemoteConfigError(std::string(origin) + ": member \"" + name + "\" " + what);
    };
    // The library stores a parsed non-negative integer as unsigned, and is_number_integer() is
    // true for it too, so this test comes first; 3000000000 is rejected here before the cast.
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return fail("is out of range");
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        const std::int64_t s = v.get<std::int64_t>();
        if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) return fail("is out of range");
        return static_cast<int>(s);
    }
    // A float passes when the cast loses nothing: 1.0 gives 1, while 1.5 becomes 1, differs from d
    // and is rejected.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d == static_cast<double>(static_cast<std::int64_t>(d)) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
        return fail("is not a whole number");
    }
    return fail("is not a number");
}

}  // namespace

RemoteConfigFields RemoteConfigFields::FromJson(std::string_view text, std::string_view origin) {
    // With exceptions off, bad text comes back as a discarded value, which the next line turns
    // into this module's own error type.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) throw RemoteConfigError(std::string(origin) + ": not valid JSON");
    if (!doc.is_object()) throw RemoteConfigError(std::string(origin) + ": not a JSON object");
    RemoteConfigFields f;
    f.GamePlayBaseType = static_cast<GamePlayType>(ReadMember(doc, "GamePlayBaseType", origin));
    f.MetrixSDK = static_cast<ActiveableItem>(ReadMember(doc, "MetrixSDK", origin));
    f.TapsellNetworkAD = static_cast<ActiveableItem>(ReadMember(doc, "TapsellNetworkAD", origin));
    f.OtherNetworkAds = static_cast<ActiveableItem>(ReadMember(doc, "OtherNetworkAds", origin));
    f.ProbaSDK = static_cast<ActiveableItem>(ReadMember(doc, "ProbaSDK", origin));
    return f;
}

std::string RemoteConfigFields::ToJson() const {
    nlohmann::ordered_json doc;
    doc["GamePlayBaseType"] = static_cast<int>(GamePlayBaseType);
    doc["MetrixSDK"] = static_cast<int>(MetrixSDK);
    doc["TapsellNetworkAD"] = static_cast<int>(TapsellNetworkAD);
    doc["OtherNetworkAds"] = static_cast<int>(OtherNetworkAds);
    doc["ProbaSDK"] = static_cast<int>(ProbaSDK);
    return doc.dump();
}
