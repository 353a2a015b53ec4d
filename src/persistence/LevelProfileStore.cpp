#include "persistence/LevelProfileStore.h"

#include "engine/platform/Log.h"
#include "persistence/Enums.h"
#include "persistence/PlayerDataCommit.h"
#include "persistence/SecurePlayerPrefs.h"

#include <utility>

namespace {

struct StoreState {
    std::optional<LevelProfile> configuration;
    bool loaded = false;
    LevelProfile profile;
    std::string profileName;
    std::size_t current = 0;
    LevelProfileStore::LoadSceneHook hook;
    bool dirty = false;  // a change waits for the open commit
};

StoreState& S() {
    static StoreState s;
    return s;
}

StoreState& Loaded() {
    StoreState& s = S();
    if (!s.loaded) LevelProfileStore::Load();
    return s;
}

std::string ReadProfileName() {
    return SecurePlayerPrefs::GetString(LevelProfileStore::kProfileNameKey, Enums::DeviceUniqueIdentifier());
}

LevelProfile Configuration() {
    StoreState& s = S();
    if (s.configuration) return *s.configuration;
    return LevelProfile::FromJson(Enums::LoadDPF());
}

// Builds the full state from a profile text without touching what is held.
struct Built {
    LevelProfile profile;
    std::size_t current = 0;
};

Built Build(std::string_view text, const std::string& profileName) {
    Built b;
    LevelProfile configuration = Configuration();
    b.profile =
        text.empty() ? std::move(configuration) : LevelProfile::Overlay(configuration, LevelProfile::FromJson(text));
    const std::string recent = SecurePlayerPrefs::GetString(profileName + LevelProfileStore::kRecentLevelSuffix, "");
    if (const auto i = b.profile.IndexOf(recent)) b.current = *i;
    return b;
}

void Install(StoreState& s, Built b, std::string profileName) {
    s.profile = std::move(b.profile);
    s.current = b.current;
    s.profileName = std::move(profileName);
    s.loaded = true;
    s.dirty = false;
}

// Mends the lock state and stores the result when anything changed.
void RepairInstalled(StoreState& s) {
    const std::vector<std::string> repairs = s.profile.RepairLocks();
    if (repairs.empty()) return;
    for (const std::string& r : repairs) engine::Log::Warning("LevelProfileStore: repaired: " + r);
    LevelProfileStore::Save();
}

LevelProfileLevel& Level(std::string_view name) {
    StoreState& s = Loaded();
    LevelProfileLevel* l = s.profile.Find(name);
    if (!l) throw LevelProfileError("level profile has no level named \"" + std::string(name) + "\"");
    return *l;
}

}  // namespace

void LevelProfileStore::SetConfiguration(std::optional<LevelProfile> configuration) {
    S().configuration = std::move(configuration);
}

void LevelProfileStore::Load() {
    StoreState& s = S();
    std::string name = ReadProfileName();
    const std::string text = SecurePlayerPrefs::GetString(name + kProfileKeySuffix, "");
    Built b = Build(text, name);
    Install(s, std::move(b), std::move(name));
    RepairInstalled(s);
}

void LevelProfileStore::LoadFromText(std::string_view text) {
    StoreState& s = S();
    std::string name = ReadProfileName();
    Built b = Build(text, name);
    Install(s, std::move(b), std::move(name));
    RepairInstalled(s);
    Save();
}

void LevelProfileStore::Unload() {
    StoreState& s = S();
    s.loaded = false;
    s.profile = LevelProfile{};
    s.profileName.clear();
    s.current = 0;
}

bool LevelProfileStore::IsLoaded() { return S().loaded; }

void LevelProfileStore::Save() {
    StoreState& s = Loaded();
    s.dirty = true;
    if (PlayerDataCommit::IsOpen()) return;
    PlayerDataCommit::SaveOrDefer();
}

void LevelProfileStore::WritePending() {
    StoreState& s = S();
    if (!s.loaded || !s.dirty) return;
    SecurePlayerPrefs::SetString(s.profileName + kProfileKeySuffix, s.profile.ToJson());
    s.dirty = false;
}

const LevelProfile& LevelProfileStore::Profile() { return Loaded().profile; }

std::string LevelProfileStore::ProfileName() { return Loaded().profileName; }

std::string LevelProfileStore::ProfileKey() { return ProfileName() + kProfileKeySuffix; }

std::string LevelProfileStore::RecentLevelKey() { return ProfileName() + kRecentLevelSuffix; }

const LevelProfileLevel& LevelProfileStore::CurrentLevel() {
    StoreState& s = Loaded();
    if (s.profile.levels.empty()) throw LevelProfileError("level profile has no levels");
    return s.profile.levels[s.current];
}

std::string LevelProfileStore::CurrentLevelName() { return CurrentLevel().name; }

std::string LevelProfileStore::CurrentGroupName() { return CurrentLevel().group; }

void LevelProfileStore::SetCurrentLevel(std::string_view name) {
    StoreState& s = Loaded();
    const auto i = s.profile.IndexOf(name);
    if (!i) throw LevelProfileError("level profile has no level named \"" + std::string(name) + "\"");
    s.current = *i;
    SecurePlayerPrefs::SetString(s.profileName + kRecentLevelSuffix, name);
    PlayerDataCommit::SaveOrDefer();
}

const LevelProfileLevel* LevelProfileStore::NextLevel() {
    StoreState& s = Loaded();
    if (s.profile.levels.empty()) return nullptr;
    return s.profile.NextLevel(s.profile.levels[s.current].name);
}

const LevelProfileLevel* LevelProfileStore::FindLevel(std::string_view name) {
    return std::as_const(Loaded().profile).Find(name);
}

const LevelProfileLevel* LevelProfileStore::FindLevel(std::string_view group, std::string_view argument) {
    return Loaded().profile.Find(group, argument);
}

std::vector<const LevelProfileLevel*> LevelProfileStore::LevelsOfGroup(std::string_view group) {
    return Loaded().profile.LevelsOfGroup(group);
}

void LevelProfileStore::SetLocked(std::string_view name, bool locked) {
    Level(name).locked = locked;
    Save();
}

void LevelProfileStore::SetCompleted(std::string_view name, bool completed) {
    Level(name).completed = completed;
    Save();
}

int LevelProfileStore::GetInt(std::string_view name, Enums::LevelPropertyKey key, int defaultValue) {
    return Level(name).GetInt(key, defaultValue);
}

bool LevelProfileStore::GetBool(std::string_view name, Enums::LevelPropertyKey key, bool defaultValue) {
    return Level(name).GetBool(key, defaultValue);
}

void LevelProfileStore::SetInt(std::string_view name, Enums::LevelPropertyKey key, int value) {
    Level(name).SetInt(key, value);
    Save();
}

void LevelProfileStore::SetBool(std::string_view name, Enums::LevelPropertyKey key, bool value) {
    Level(name).SetBool(key, value);
    Save();
}

bool LevelProfileStore::GetProfileBool(std::string_view key, bool defaultValue) {
    return Loaded().profile.GetProfileBool(key, defaultValue);
}

void LevelProfileStore::SetProfileBool(std::string_view key, bool value) {
    Loaded().profile.SetProfileBool(key, value);
    Save();
}

void LevelProfileStore::SetLoadSceneHook(LoadSceneHook hook) { S().hook = std::move(hook); }

void LevelProfileStore::LoadLevel(std::string_view name) {
    StoreState& s = S();
    if (!s.hook) throw LevelProfileError("no scene loader is set for the level profile");
    SetCurrentLevel(name);
    // Copy: the hook may reload the profile while the scene changes.
    const LevelProfileLevel level = CurrentLevel();
    s.hook(level);
}
