#include "persistence/PrefsCommand.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "persistence/Enums.h"
#include "persistence/LevelProfile.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"

namespace {

using Kind = Enums::ValueKind;

constexpr const char* kUsage =
    "usage: prefs list\n"
    "       prefs get KEY\n"
    "       prefs set KEY int|bool|string|float VALUE\n"
    "       prefs delete KEY\n"
    "KEY: an entry name (Coins, UserID, ...), any other key name, or @level-profile\n";

std::string ProfileName() {
    return SecurePlayerPrefs::GetString(LevelProfileStore::kProfileNameKey, Enums::DeviceUniqueIdentifier());
}

std::string ProfileKey() { return ProfileName() + LevelProfileStore::kProfileKeySuffix; }

std::string ResolveKey(const std::string& key) { return key == kLevelProfileAlias ? ProfileKey() : key; }

std::string Quoted(const std::string& s) { return nlohmann::json(s).dump(); }

// The value in its canonical text form, read as `kind`; raises when damaged.
std::string ReadAs(const std::string& key, Kind kind) {
    switch (kind) {
        case Kind::Int: return SecurePlayerPrefs::IntToText(SecurePlayerPrefs::GetInt(key, 0));
        case Kind::Bool: return SecurePlayerPrefs::BoolToText(SecurePlayerPrefs::GetBool(key, false));
        case Kind::Float: return SecurePlayerPrefs::FloatToText(SecurePlayerPrefs::GetFloat(key, 0.f));
        case Kind::String: return SecurePlayerPrefs::GetString(key, "");
    }
    return {};
}

std::string ProfileSummary(const std::string& text) {
    const LevelProfile p = LevelProfile::FromJson(text);
    std::size_t completed = 0;
    for (const auto& l : p.levels)
        if (l.completed) ++completed;
    const LevelProfileLevel* last = p.LastUnlockedLevel();
    return "level profile: " + std::to_string(p.levels.size()) + " levels, " + std::to_string(completed) +
           " completed, last unlocked " + (last ? last->name : std::string("none"));
}

// Prints one list line; false when the entry is damaged.
bool ListLine(std::ostream& out, const std::string& name, Kind kind) {
    out << name << '\t' << Enums::KindName(kind) << '\t';
    try {
        std::string v = ReadAs(name, kind);
        out << (kind == Kind::String ? Quoted(v) : v) << '\n';
        return true;
    } catch (const std::exception& e) {
        out << "damaged: " << e.what() << '\n';
        return false;
    }
}

int List(std::ostream& out, std::ostream& err) {
    int entries = 0;
    int damaged = 0;
    for (Enums::SPPKey key : Enums::AllSPPKeys()) {
        const std::string name(Enums::Name(key));
        if (!SecurePlayerPrefs::HasKey(name)) continue;
        ++entries;
        if (!ListLine(out, name, Enums::KindOf(key))) ++damaged;
    }
    for (const std::string& name : {std::string("TempEmail"), std::string(LevelProfileStore::kProfileNameKey)}) {
        if (!SecurePlayerPrefs::HasKey(name)) continue;
        ++entries;
        if (!ListLine(out, name, Kind::String)) ++damaged;
    }
    std::string profileName;
    try {
        profileName = ProfileName();
    } catch (const std::exception&) {
        // "profile_current" is damaged (listed above); fall back to the device's own.
        profileName = Enums::DeviceUniqueIdentifier();
    }
    const std::string recentKey = profileName + LevelProfileStore::kRecentLevelSuffix;
    if (SecurePlayerPrefs::HasKey(recentKey)) {
        ++entries;
        if (!ListLine(out, recentKey, Kind::String)) ++damaged;
    }
    const std::string profileKey = profileName + LevelProfileStore::kProfileKeySuffix;
    if (SecurePlayerPrefs::HasKey(profileKey)) {
        ++entries;
        out << profileKey << '\t' << "string" << '\t';
        try {
            out << ProfileSummary(SecurePlayerPrefs::GetString(profileKey, "")) << '\n';
        } catch (const std::exception& e) {
            out << "damaged: " << e.what() << '\n';
            ++damaged;
        }
    }
    if (entries == 0) err << "no entries\n";
    if (damaged > 0) {
        err << damaged << " damaged entr" << (damaged == 1 ? "y" : "ies") << '\n';
        return 1;
    }
    return 0;
}

int Get(const std::string& keyArg, std::ostream& out, std::ostream& err) {
    const std::string key = ResolveKey(keyArg);
    if (!SecurePlayerPrefs::HasKey(key)) {
        err << keyArg << ": not set\n";
        return 1;
    }
    try {
        const auto member = Enums::ParseSPPKey(key);
        out << (member ? ReadAs(key, Enums::KindOf(*member)) : SecurePlayerPrefs::GetString(key, "")) << '\n';
        return 0;
    } catch (const std::exception& e) {
        err << keyArg << ": damaged: " << e.what() << '\n';
        return 1;
    }
}

int Set(const std::string& keyArg, const std::string& kindArg, const std::string& value, std::ostream& out,
        std::ostream& err) {
    const std::optional<Kind> kind = Enums::ParseKind(kindArg);
    if (!kind) {
        err << "unknown kind \"" << kindArg << "\" (int, bool, string or float)\n";
        return 2;
    }
    const std::string key = ResolveKey(keyArg);
    if (const auto member = Enums::ParseSPPKey(key); member && Enums::KindOf(*member) != *kind) {
        const Kind declared = Enums::KindOf(*member);
        err << key << " holds " << (declared == Kind::Int ? "an " : "a ") << Enums::KindName(declared)
            << "; use: prefs set " << key << ' ' << Enums::KindName(declared) << " VALUE\n";
        return 2;
    }
    const bool isProfile = key == ProfileKey();
    if (isProfile && *kind != Kind::String) {
        err << keyArg << " holds a string (the level profile text)\n";
        return 2;
    }
    switch (*kind) {
        case Kind::Int: {
            const auto v = SecurePlayerPrefs::ParseInt(value);
            if (!v) {
                err << '"' << value << "\" is not a 32-bit integer\n";
                return 2;
            }
            SecurePlayerPrefs::SetInt(key, *v);
            break;
        }
        case Kind::Bool: {
            const auto v = SecurePlayerPrefs::ParseBool(value);
            if (!v) {
                err << '"' << value << "\" is not True or False\n";
                return 2;
            }
            SecurePlayerPrefs::SetBool(key, *v);
            break;
        }
        case Kind::Float: {
            const auto v = SecurePlayerPrefs::ParseFloat(value);
            if (!v) {
                err << '"' << value << "\" is not a number\n";
                return 2;
            }
            SecurePlayerPrefs::SetFloat(key, *v);
            break;
        }
        case Kind::String:
            if (isProfile) {
                try {
                    (void)LevelProfile::FromJson(value);
                } catch (const LevelProfileError& e) {
                    err << keyArg << ": refused: " << e.what() << '\n';
                    return 1;
                }
            }
            SecurePlayerPrefs::SetString(key, value);
            break;
    }
    SecurePlayerPrefs::Save();
    out << "set " << keyArg << '\n';
    return 0;
}

int Delete(const std::string& keyArg, std::ostream& out, std::ostream& err) {
    const std::string key = ResolveKey(keyArg);
    if (!SecurePlayerPrefs::HasKey(key)) {
        err << keyArg << ": not set\n";
        return 1;
    }
    SecurePlayerPrefs::DeleteKey(key);
    SecurePlayerPrefs::Save();
    out << "deleted " << keyArg << '\n';
    return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args = argsIn;
    if (!args.empty() && args.front() == "prefs") args.erase(args.begin());
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    const std::string& verb = args[0];
    try {
        if (verb == "list" && args.size() == 1) return List(out, err);
        if (verb == "get" && args.size() == 2) return Get(args[1], out, err);
        if (verb == "set" && args.size() == 4) return Set(args[1], args[2], args[3], out, err);
        if (verb == "delete" && args.size() == 2) return Delete(args[1], out, err);
        if (verb == "help" || verb == "--help" || verb == "-h") {
            out << kUsage;
            return 0;
        }
    } catch (const std::exception& e) {
        err << "prefs " << verb << ": " << e.what() << '\n';
        return 1;
    }
    err << kUsage;
    return 2;
}
