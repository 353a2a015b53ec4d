#pragma once
// The game's persisted key names, the device identifier and the default level
// profile.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class Enums {
public:
    // Names of the secure-preference entries. The stored key name is the member
    // name exactly as spelled; the values are fixed (0..27), never reorder them.
    enum class SPPKey : int {
        Coins = 0,
        StarsConut_,
        UniqueIdentifier,
        IsServerConfig,
        UserID,
        ReagentID,
        RestoreCode,
        MusicSoundState,
        VFXSoundState,
        UsagePresentCode,
        Email,
        VerifyCode,
        FisrtOpenedLuckyWheel,
        IsHelpShow1,
        DBv2ComplateAllLevel,
        LaststLevelInfo,
        GameVersion,
        IsHelpShow2,
        IsHelpShow3,
        IsHelpShow5,
        IsHelpShowGift,
        SavedLuckySpineTimeout,
        UserRated,
        MainSceneOpenCountForRate,
        ChallengeLevelsIsInitilized,
        ChallengeComplateCountForRate,
        LastLoadedInAppMessageDataIdFromServer,
        UnreadInAppMessagesCount,
    };
    static constexpr int kSPPKeyCount = 28;

    // Per-level property names in the level profile, and the three scene names.
    enum class LevelPropertyKey : int {
        StarsCount = 0,
        FirstMenu,
        PreLoader,
        MainScene,
        isFirstLoading,
        IsPlayedAD,
        LossCount,
        SavedHelp,
        IsChallengeComplated,
    };
    static constexpr int kLevelPropertyKeyCount = 9;

    // What an entry holds (the type the game reads it as).
    enum class ValueKind { Int, Bool, String, Float };

    static std::string_view Name(SPPKey key);
    static std::string_view Name(LevelPropertyKey key);
    static std::optional<SPPKey> ParseSPPKey(std::string_view name);
    static std::optional<LevelPropertyKey> ParseLevelPropertyKey(std::string_view name);
    static ValueKind KindOf(SPPKey key);
    static std::string_view KindName(ValueKind kind);  // "int", "bool", "string", "float"
    static std::optional<ValueKind> ParseKind(std::string_view name);
    // Every member in declaration order.
    static const std::array<SPPKey, kSPPKeyCount>& AllSPPKeys();

    // The device identifier: "android_id" + "A%-%M" + the engine's device unique id.
    // Computed on first use and kept for the process lifetime.
    //
    // On the desktop the two platform values are built here:
    // - "android_id" is a random per-installation id (16 lower-case hex digits) kept
    //   in the plain settings store under kInstallationIdKey;
    // - the engine's device unique id is the SHA-1 (40 hex digits) of the machine id
    //   (/etc/machine-id) followed by an app-specific constant, so the raw machine id
    //   never leaves the machine; when it cannot be read, a random id of the same
    //   form kept in the plain store under kDeviceIdFallbackKey stands in.
    // Both plain entries survive SecurePlayerPrefs::DeleteAll, as the device's own
    // identifiers do on a phone.
    static const std::string& DeviceUniqueIdentifier();
    static constexpr const char* kDeviceIdSeparator = "A%-%M";
    static constexpr const char* kInstallationIdKey = "zerafin.android_id";
    static constexpr const char* kDeviceIdFallbackKey = "zerafin.device_unique_id";

    // The "android_id" part (read once, then kept in deviceId).
    static const std::string& AndroidId();
    // The engine's device unique identifier part.
    static std::string EngineDeviceUniqueIdentifier();
    // Forgets the cached identifier so the next use computes it again, reading the
    // machine id from the given file (tests; after switching the settings store).
    static void ResetDeviceIdentifier(const std::filesystem::path& machineIdPath = "/etc/machine-id");
    // Writes the identifiers read so far back into the plain store (after it was
    // emptied).
    static void RestorePlatformIdentifiers();

    // The default level profile: resource "LevelConfig/dfp", file-deciphered and
    // gunzipped. Raises engine::ResourceError, ResourceFormatError,
    // CryptoPaddingError, GzipError or TextEncodingError.
    static std::string LoadDPF();
    static constexpr const char* kDefaultProfileResource = "LevelConfig/dfp";

    // Set when a win unlocks the first level of a new season; read and cleared when
    // the menu scene loads.
    static inline bool isNewSeassonUnlocking = false;

    // The "android_id" once read; empty until then.
    static inline std::string deviceId;
};
