/*
 * Turns the numeric values of the two key enums into stored names and value kinds, builds the
 * device identifier, and loads the default level profile. Lookups go through tables indexed by
 * enum value, and the parse functions search the same tables backwards. The identifier joins a
 * random installation id to an id hashed from the machine id, or to a second random one when no
 * machine id can be read. Both halves are cached, the first in deviceId and the second in a
 * private state object, and random ones also live in the plain settings store, so resetting and
 * restoring have to deal with both places.
 */
#include "persistence/Enums.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "persistence/Cryptography.h"
#include "persistence/ZipClass.h"

namespace {

// Indexed by the numeric value of SPPKey, so the order must match the enum. The odd spellings are
// part of the stored key names, and correcting one would orphan the values saved under it. A
// forgotten entry still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, Enums::kSPPKeyCount> kSPPKeyNames = {
    "Coins",
    "StarsConut_",
    "UniqueIdentifier",
    "IsServerConfig",
    "UserID",
    "ReagentID",
    "RestoreCode",
    "MusicSoundState",
    "VFXSoundState",
    "UsagePresentCode",
    "Email",
    "VerifyCode",
    "FisrtOpenedLuckyWheel",
    "IsHelpShow1",
    "DBv2ComplateAllLevel",
    "LaststLevelInfo",
    "GameVersion",
    "IsHelpShow2",
    "IsHelpShow3",
    "IsHelpShow5",
    "IsHelpShowGift",
    "SavedLuckySpineTimeout",
    "UserRated",
    "MainSceneOpenCountForRate",
    "ChallengeLevelsIsInitilized",
    "ChallengeComplateCountForRate",
    "LastLoadedInAppMessageDataIdFromServer",
    "UnreadInAppMessagesCount",
};

using K = Enums::ValueKind;
// Shares its index with the name table. A forgotten entry would shift the later kinds and leave
// Int, the zero value, in the last place.
constexpr std::array<K, Enums::kSPPKeyCount> kSPPKeyKinds = {
    K::Int,     // Coins
    K::Int,     // StarsConut_
    K::String,  // UniqueIdentifier (never stored)
    K::Bool,    // IsServerConfig
    K::Int,     // UserID
    K::String,  // ReagentID
    K::String,  // RestoreCode
    K::Bool,    // MusicSoundState
    K::Bool,    // VFXSoundState
    K::Bool,    // UsagePresentCode
    K::String,  // Email
    K::Int,     // VerifyCode
    K::Bool,    // FisrtOpenedLuckyWheel
    K::Bool,    // IsHelpShow1
    K::Bool,    // DBv2ComplateAllLevel
    K::String,  // LaststLevelInfo
    K::String,  // GameVersion
    K::Bool,    // IsHelpShow2
    K::Bool,    // IsHelpShow3
    K::Bool,    // IsHelpShow5
    K::Bool,    // IsHelpShowGift
    K::String,  // SavedLuckySpineTimeout
    K::Bool,    // UserRated
    K::Int,     // MainSceneOpenCountForRate
    K::Bool,    // ChallengeLevelsIsInitilized
    K::Int,     // ChallengeComplateCountForRate
    K::Int,     // LastLoadedInAppMessageDataIdFromServer
    K::Int,     // UnreadInAppMessagesCount
};

constexpr std::array<std::string_view, Enums::kLevelPropertyKeyCount> kLevelPropertyNames = {
    "StarsCount", "FirstMenu",      "PreLoader",
    "MainScene",  "isFirstLoading", "IsPlayedAD",
    "LossCount",  "SavedHelp",      "IsChallengeComplated",
};

// Mixed into the machine id before hashing so the identifier is ours alone and the
// machine id cannot be read back from it.
constexpr std::string_view kDeviceIdContext = "zerafin.device-unique-identifier.v1";

// An empty engineId means that half is not worked out yet; computed covers only the joined
// identifier.
struct DeviceState {
    bool computed = false;
    std::string identifier;
    std::string engineId;
    std::filesystem::path machineIdPath = "/etc/machine-id";
};

// Being a local static, the state is built on first call, so start-up code in other source files
// can use it too.
DeviceState& D() {
    static DeviceState d;
    return d;
}

std::string Hex(const unsigned char* p, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        // The high four bits come first, so byte 0x3f becomes "3f".
        out.push_back(digits[p[i] >> 4]);
        out.push_back(digits[p[i] & 15]);
    }
    return out;
}

bool IsLowerHex(std::string_view s, std::size_t length) {
    return s.size() == length &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string RandomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    // RAND_bytes reports success only with 1. Stopping here keeps the zero-filled buffer from
    // becoming an id.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw CodecError("no random bytes for the device identifier");
    return Hex(reinterpret_cast<const unsigned char*>(raw.data()), bytes);
}

// A random id kept in the plain store under `key`; made on first need.
std::string StoredRandomId(const char* key, std::size_t hexDigits) {
    std::string id = engine::PlayerPrefs::GetString(key, "");
    // A missing entry reads as an empty string and fails this test, as does one with upper-case
    // digits or the wrong length; each is replaced by a new id. Asking for 16 digits draws 8
    // bytes, 40 digits draws 20.
    if (!IsLowerHex(id, hexDigits)) {
        id = RandomHex(hexDigits / 2);
        // Flushed by the next Save, which also carries anything keyed by this id.
        engine::PlayerPrefs::SetString(key, id);
    }
    return id;
}

std::string ReadMachineId(const std::filesystem::path& path) {
    std::ifstream in(path);
    // An empty result tells callers to use the stored random id instead.
    if (!in) return {};
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    // systemd writes 32 hex digits; anything else is not a machine id.
    if (line.size() != 32 || !std::all_of(line.begin(), line.end(),
                                          [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
        return {};
    return line;
}

std::string Sha1Hex(std::string_view text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), md, &len, EVP_sha1(), nullptr) != 1)
        throw CodecError("SHA-1 failed for the device identifier");
    // SHA-1 yields 20 bytes, hence 40 digits.
    return Hex(md, len);
}

}  // namespace

std::string_view Enums::Name(SPPKey key) {
    const auto i = static_cast<std::size_t>(key);
    // A negative value turns into a huge index in the cast, so this one comparison covers both
    // ends of the range.
    return i < kSPPKeyNames.size() ? kSPPKeyNames[i] : std::string_view();
}

std::string_view Enums::Name(LevelPropertyKey key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kLevelPropertyNames.size() ? kLevelPropertyNames[i] : std::string_view();
}

std::optional<Enums::SPPKey> Enums::ParseSPPKey(std::string_view name) {
    for (std::size_t i = 0; i < kSPPKeyNames.size(); ++i)
        if (kSPPKeyNames[i] == name) return static_cast<SPPKey>(i);
    return std::nullopt;
}

std::optional<Enums::LevelPropertyKey> Enums::ParseLevelPropertyKey(std::string_view name) {
    for (std::size_t i = 0; i < kLevelPropertyNames.size(); ++i)
        if (kLevelPropertyNames[i] == name) return static_cast<LevelPropertyKey>(i);
    return std::nullopt;
}

Enums::ValueKind Enums::KindOf(SPPKey key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kSPPKeyKinds.size() ? kSPPKeyKinds[i] : ValueKind::String;
}

std::string_view Enums::KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int: return "int";
        case ValueKind::Bool: return "bool";
        case ValueKind::String: return "string";
        case ValueKind::Float: return "float";
    }
    return "string";
}

std::optional<Enums::ValueKind> Enums::ParseKind(std::string_view name) {
    // A new kind must be added to this list as well as to KindName, or its name will not parse.
    for (ValueKind k : {ValueKind::Int, ValueKind::Bool, ValueKind::String, ValueKind::Float})
        if (KindName(k) == name) return k;
    return std::nullopt;
}

const std::array<Enums::SPPKey, Enums::kSPPKeyCount>& Enums::AllSPPKeys() {
    static const auto all = [] {
        std::array<SPPKey, kSPPKeyCount> a{};
        // Relies on the enum values running from 0 to 27 without gaps.
        for (int i = 0; i < kSPPKeyCount; ++i) a[static_cast<std::size_t>(i)] = static_cast<SPPKey>(i);
        return a;
    }();
    return all;
}

const std::string& Enums::AndroidId() {
    if (deviceId.empty()) deviceId = StoredRandomId(kInstallationIdKey, 16);
    return deviceId;
}

std::string Enums::EngineDeviceUniqueIdentifier() {
    DeviceState& d = D();
    if (!d.engineId.empty()) return d.engineId;
    const std::string machineId = ReadMachineId(d.machineIdPath);
    if (!machineId.empty()) {
        std::string seed = machineId;
        // Changing the constant or the joining order gives every machine with a readable id a new
        // identifier.
        seed += kDeviceIdContext;
        d.engineId = Sha1Hex(seed);
    } else {
        // Asks for 40 digits to match the length of the hashed form.
        d.engineId = StoredRandomId(kDeviceIdFallbackKey, 40);
    }
    return d.engineId;
}

const std::string& Enums::DeviceUniqueIdentifier() {
    DeviceState& d = D();
    if (!d.computed) {
        // With a 16-digit installation id the result has 16 + 5 + 40 = 61 characters.
        std::string id = AndroidId();
        id += kDeviceIdSeparator;
        id += EngineDeviceUniqueIdentifier();
        d.identifier = std::move(id);
        // Set last, so an exception from either half leaves the next call to try again.
        d.computed = true;
    }
    return d.identifier;
}

void Enums::ResetDeviceIdentifier(const std::filesystem::path& machineIdPath) {
    DeviceState& d = D();
    // The fresh state brings back the default path, so the given path must be assigned after it.
    // The stored entries stay, and the same store therefore yields the same random ids again.
    d = DeviceState{};
    d.machineIdPath = machineIdPath;
    deviceId.clear();
}

void Enums::RestorePlatformIdentifiers() {
    // Only an id already read is written, so an unused one does not leave an empty entry. Nothing
    // is flushed here.
    if (!deviceId.empty()) engine::PlayerPrefs::SetString(kInstallationIdKey, deviceId);
    const DeviceState& d = D();
    // Only the fallback id lives in the store; a machine-derived one is recomputed.
    if (!d.engineId.empty() && ReadMachineId(d.machineIdPath).empty())
        engine::PlayerPrefs::SetString(kDeviceIdFallbackKey, d.engineId);
}

std::string Enums::LoadDPF() {
    const std::vector<std::uint8_t> file = engine::Resources::LoadBytes(kDefaultProfileResource);
    // Deciphering comes first because the compressed data is the payload inside the encrypted
    // file. This form uses the configured file pass phrase.
    const std::vector<std::uint8_t> payload = Cryptography::DecryptBytesFile(file);
    return ZipClass::Unzip(payload);
}
