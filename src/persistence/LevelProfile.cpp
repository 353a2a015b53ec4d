/*
 * Converts the level profile to and from JSON, builds a default one, merges shipped levels with
 * saved progress, and answers questions about levels and their locks. The order of the levels
 * vector is the play order, and a level is identified by its name. FromJson checks the document
 * field by field and throws LevelProfileError naming the place, so a caller gets a complete
 * profile or none. Lookups scan the vector and return pointers into it, which stop being valid
 * once levels are added, removed or moved. RepairLocks brings lock flags into line with completion
 * flags and reports what it changed.
 */
#include "persistence/LevelProfile.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>

using nlohmann::json;

namespace {

int DefaultInt(Enums::LevelPropertyKey) { return 0; }

// A level with no stored isFirstLoading counts as being loaded for the first time; the other flags
// start false.
bool DefaultBool(Enums::LevelPropertyKey key) { return key == Enums::LevelPropertyKey::isFirstLoading; }

// Builds the place named in error messages, such as: level profile: levels[2] ("Level 3"). It runs
// before the element has been checked, so it must cope with non-objects and with a missing or
// non-string name.
std::string Where(std::size_t index, const json& level) {
    std::string w = "level profile: levels[" + std::to_string(index) + "]";
    if (level.is_object()) {
        const auto it = level.find("name");
        if (it != level.end() && it->is_string()) w += " (\"" + it->get<std::string>() + "\")";
    }
    return w;
}

// The returned reference points into obj, so the parsed document has to outlive it. A field
// holding null counts as present and is left to the type checks of the callers.
const json& Required(const json& obj, const char* field, const std::string& where) {
    const auto it = obj.find(field);
    if (it == obj.end()) throw LevelProfileError(where + ": field \"" + field + "\" is missing");
    return *it;
}

std::string RequiredString(const json& obj, const char* field, const std::string& where) {
    const json& v = Required(obj, field, where);
    if (!v.is_string()) throw LevelProfileError(where + ": field \"" + field + "\" must be a string");
    return v.get<std::string>();
}

bool RequiredBool(const json& obj, const char* field, const std::string& where) {
    const json& v = Required(obj, field, where);
    if (!v.is_boolean()) throw LevelProfileError(where + ": field \"" + field + "\" must be true or false");
    return v.get<bool>();
}

std::map<std::string, bool, std::less<>> BoolMap(const json& v, const std::string& where, const char* field) {
    if (!v.is_object()) throw LevelProfileError(where + ": field \"" + field + "\" must be an object");
    std::map<std::string, bool, std::less<>> out;
    for (const auto& [k, b] : v.items()) {
        // Only true and false pass; 0, 1 and "true" are refused rather than converted.
        if (!b.is_boolean()) throw LevelProfileError(where + ": " + field + " \"" + k + "\" must be true or false");
        out.emplace(k, b.get<bool>());
    }
    return out;
}

std::map<std::string, int, std::less<>> IntMap(const json& v, const std::string& where, const char* field) {
    if (!v.is_object()) throw LevelProfileError(where + ": field \"" + field + "\" must be an object");
    std::map<std::string, int, std::less<>> out;
    for (const auto& [k, n] : v.items()) {
        bool ok = false;
        if (n.is_number_integer()) {
            // The parser keeps non-negative integers as unsigned. Reading one above the int64
            // range as signed would make it negative and could let it through, so it is compared
            // as unsigned first. 2147483647 passes and 2147483648 does not; 3.0 is a
            // floating-point number and is refused as well.
            if (n.is_number_unsigned()) {
                ok = n.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
            } else {
                const auto x = n.get<std::int64_t>();
                ok = x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max();
            }
        }
        if (!ok) throw LevelProfileError(where + ": " + field + " \"" + k + "\" must be a 32-bit integer");
        // The range check above guarantees that this narrowing keeps the value.
        out.emplace(k, static_cast<int>(n.get<std::int64_t>()));
    }
    return out;
}

}  // namespace

// ---- LevelProfileLevel ------------------------------------------------------------------

int LevelProfileLevel::GetInt(std::string_view key, int defaultValue) const {
    const auto it = ints.find(key);
    return it == ints.end() ? defaultValue : it->second;
}

bool LevelProfileLevel::GetBool(std::string_view key, bool defaultValue) const {
    const auto it = bools.find(key);
    return it == bools.end() ? defaultValue : it->second;
}

// The enum forms go through the key's name, so they read and write the same entries as the text
// forms.
int LevelProfileLevel::GetInt(Enums::LevelPropertyKey key, int defaultValue) const {
    return GetInt(Enums::Name(key), defaultValue);
}

bool LevelProfileLevel::GetBool(Enums::LevelPropertyKey key, bool defaultValue) const {
    return GetBool(Enums::Name(key), defaultValue);
}

int LevelProfileLevel::GetInt(Enums::LevelPropertyKey key) const { return GetInt(key, DefaultInt(key)); }

// Without an explicit default, the per-key one applies: isFirstLoading reads true on a level that
// has no entry for it.
bool LevelProfileLevel::GetBool(Enums::LevelPropertyKey key) const { return GetBool(key, DefaultBool(key)); }

// Replaces an existing value, where a plain insert would keep the old one.
void LevelProfileLevel::SetInt(std::string_view key, int value) { ints.insert_or_assign(std::string(key), value); }

void LevelProfileLevel::SetBool(std::string_view key, bool value) { bools.insert_or_assign(std::string(key), value); }

void LevelProfileLevel::SetInt(Enums::LevelPropertyKey key, int value) { SetInt(Enums::Name(key), value); }

void LevelProfileLevel::SetBool(Enums::LevelPropertyKey key, bool value) { SetBool(Enums::Name(key), value); }

// ---- text form -----------------------------------------------------------------------------

std::string LevelProfile::ToJson(int indent) const {
    json root = json::object();
    root["format"] = kFormatName;
    root["version"] = kFormatVersion;
    // Starting from an empty object matters: a profile without flags is written as {}, while an
    // untouched json value would be written as null and refused by BoolMap on reading.
    json b = json::object();
    for (const auto& [k, v] : booleans) b[k] = v;
    root["booleans"] = std::move(b);
    json list = json::array();
    for (const LevelProfileLevel& l : levels) {
        json o = json::object();
        o["name"] = l.name;
        o["group"] = l.group;
        o["argument"] = l.argument;
        o["locked"] = l.locked;
        o["completed"] = l.completed;
        o["scene"] = l.scene;
        // Empty maps are left out to keep the text short. FromJson treats a missing "ints" or
        // "bools" as empty, so nothing is lost on the way back.
        if (!l.ints.empty()) {
            json m = json::object();
            for (const auto& [k, v] : l.ints) m[k] = v;
            o["ints"] = std::move(m);
        }
        if (!l.bools.empty()) {
            json m = json::object();
            for (const auto& [k, v] : l.bools) m[k] = v;
            o["bools"] = std::move(m);
        }
        list.push_back(std::move(o));
    }
    root["levels"] = std::move(list);
    try {
        // The library throws type_error when a string is not valid UTF-8. A negative indent gives
        // one compact line.
        return root.dump(indent);
    } catch (const json::type_error& e) {
        throw LevelProfileError(std::string("level profile cannot be written: ") + e.what());
    }
}

LevelProfile LevelProfile::FromJson(std::string_view text) {
    json root;
    try {
        // The specific handlers must stand before json::exception, their base class, or they would
        // never be reached. A number such as 1e999 raises out_of_range, not parse_error.
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        throw LevelProfileError(std::string("level profile is not valid JSON: ") + e.what());
    } catch (const json::out_of_range&) {
        throw LevelProfileError("level profile holds a number too large to read");
    } catch (const json::exception& e) {
        throw LevelProfileError(std::string("level profile cannot be read: ") + e.what());
    }
    if (!root.is_object()) throw LevelProfileError("level profile: the document must be a JSON object");
    const std::string top = "level profile";
    const json& format = Required(root, "format", top);
    if (!format.is_string() || format.get<std::string>() != kFormatName)
        throw LevelProfileError(std::string("level profile: field \"format\" must be \"") + kFormatName + "\"");
    const json& version = Required(root, "version", top);
    if (!version.is_number_integer()) throw LevelProfileError("level profile: field \"version\" must be an integer");
    const auto v = version.get<std::int64_t>();
    // Older versions from 1 up are accepted and read by the same code, so a field added in a later
    // version must stay optional here or be handled by version.
    if (v < 1 || v > kFormatVersion)
        throw LevelProfileError("level profile: format version " + std::to_string(v) +
                                " is not one this game reads (1 to " + std::to_string(kFormatVersion) + ")");

    LevelProfile profile;
    // Optional: a document without "booleans" gives a profile with no flags set.
    if (const auto it = root.find("booleans"); it != root.end()) profile.booleans = BoolMap(*it, top, "booleans");

    const json& list = Required(root, "levels", top);
    if (!list.is_array()) throw LevelProfileError("level profile: field \"levels\" must be an array");
    // Name lookups stop at the first match, so a second level of the same name could never be
    // found. Names are collected here to refuse it.
    std::set<std::string, std::less<>> names;
    profile.levels.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& o = list[i];
        const std::string where = Where(i, o);
        if (!o.is_object()) throw LevelProfileError(where + ": must be a JSON object");
        LevelProfileLevel l;
        l.name = RequiredString(o, "name", where);
        if (l.name.empty()) throw LevelProfileError(where + ": field \"name\" must not be empty");
        if (!names.insert(l.name).second) throw LevelProfileError(where + ": a level of the same name comes earlier");
        l.group = RequiredString(o, "group", where);
        l.argument = RequiredString(o, "argument", where);
        l.locked = RequiredBool(o, "locked", where);
        l.completed = RequiredBool(o, "completed", where);
        // A missing scene keeps the member's initial value. Fields this loop does not ask for are
        // skipped without an error.
        if (const auto it = o.find("scene"); it != o.end()) {
            if (!it->is_string()) throw LevelProfileError(where + ": field \"scene\" must be a string");
            l.scene = it->get<std::string>();
        }
        if (const auto it = o.find("ints"); it != o.end()) l.ints = IntMap(*it, where, "ints");
        if (const auto it = o.find("bools"); it != o.end()) l.bools = BoolMap(*it, where, "bools");
        profile.levels.push_back(std::move(l));
    }
    return profile;
}

// Numbers run on across seasons while the group is the season number. For {2, 3}, "Level 1" and
// "Level 2" go to group "1" and "Level 3" to "Level 5" to group "2". A count of 0 adds no level
// but still uses up its season number, so {2, 0, 1} has groups "1" and "3".
LevelProfile LevelProfile::MakeDefault(const std::vector<int>& levelsPerSeason) {
    LevelProfile p;
    int number = 0;
    for (std::size_t season = 0; season < levelsPerSeason.size(); ++season) {
        const int count = levelsPerSeason[season];
        if (count < 0) throw LevelProfileError("season " + std::to_string(season + 1) + " has a negative level count");
        for (int k = 0; k < count; ++k) {
            ++number;
            LevelProfileLevel l;
            l.name = LevelName(number);
            l.group = std::to_string(season + 1);
            l.argument = std::to_string(number);
            // Only the very first level starts open, not the first of each season.
            l.locked = number != 1;
            p.levels.push_back(std::move(l));
        }
    }
    return p;
}

// The configuration decides order, group, argument and scene; the state decides progress. With
// configuration A, B and state B, C the result is A, B, C, where B takes its place from the
// configuration and its locks from the state.
LevelProfile LevelProfile::Overlay(const LevelProfile& configuration, const LevelProfile& state) {
    LevelProfile out;
    // Profile flags come from the state alone; those of the configuration are dropped.
    out.booleans = state.booleans;
    out.levels.reserve(std::max(configuration.levels.size(), state.levels.size()));
    for (const LevelProfileLevel& c : configuration.levels) {
        LevelProfileLevel l = c;
        // A level unknown to the state keeps the lock, completion and properties given by the
        // configuration.
        if (const LevelProfileLevel* s = state.Find(c.name)) {
            l.locked = s->locked;
            l.completed = s->completed;
            // Both maps are replaced whole, not merged, so a property found only in the
            // configuration disappears once the state knows the level.
            l.ints = s->ints;
            l.bools = s->bools;
        }
        out.levels.push_back(std::move(l));
    }
    // Levels missing from the configuration are kept at the end in state order, so their progress
    // survives.
    for (const LevelProfileLevel& s : state.levels)
        if (!configuration.Find(s.name)) out.levels.push_back(s);
    return out;
}

std::string LevelProfile::LevelName(int number) { return "Level " + std::to_string(number); }

// Group "2" gives "Unlocked: 2". The blank after the colon belongs to the key, and changing it
// would hide flags already saved.
std::string LevelProfile::UnlockedKey(std::string_view group) { return "Unlocked: " + std::string(group); }

// ---- queries ----------------------------------------------------------------------------------

std::optional<std::size_t> LevelProfile::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].name == name) return i;
    return std::nullopt;
}

const LevelProfileLevel* LevelProfile::Find(std::string_view name) const {
    const auto i = IndexOf(name);
    return i ? &levels[*i] : nullptr;
}

LevelProfileLevel* LevelProfile::Find(std::string_view name) {
    const auto i = IndexOf(name);
    return i ? &levels[*i] : nullptr;
}

// Both parts are compared as text, so argument "07" does not match "7".
const LevelProfileLevel* LevelProfile::Find(std::string_view group, std::string_view argument) const {
    for (const LevelProfileLevel& l : levels)
        if (l.group == group && l.argument == argument) return &l;
    return nullptr;
}

// The levels of a group need not be adjacent; the result keeps profile order.
std::vector<const LevelProfileLevel*> LevelProfile::LevelsOfGroup(std::string_view group) const {
    std::vector<const LevelProfileLevel*> out;
    for (const LevelProfileLevel& l : levels)
        if (l.group == group) out.push_back(&l);
    return out;
}

std::vector<std::string> LevelProfile::Groups() const {
    std::vector<std::string> out;
    // The set only detects repeats. The separate vector keeps the order of first appearance,
    // whereas the set would sort "10" before "2".
    std::set<std::string, std::less<>> seen;
    for (const LevelProfileLevel& l : levels)
        if (seen.insert(l.group).second) out.push_back(l.group);
    return out;
}

const LevelProfileLevel* LevelProfile::NextLevel(std::string_view name) const {
    const auto i = IndexOf(name);
    // Null means either an unknown name or the last level. The next level may belong to another
    // group, which is how play passes into a new season.
    if (!i || *i + 1 >= levels.size()) return nullptr;
    return &levels[*i + 1];
}

// Leaves a level open exactly when it is completed, is the first, or follows a completed one.
// Completion flags are only read, so no repair affects a later decision and one pass is enough.
// With level 1 completed, level 2 locked and level 3 open but neither 2 nor 3 completed, level 2
// is opened and level 3 is locked. The returned texts describe each change; an empty list means
// nothing was altered.
std::vector<std::string> LevelProfile::RepairLocks() {
    std::vector<std::string> repairs;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        LevelProfileLevel& level = levels[i];
        const LevelProfileLevel* before = i > 0 ? &levels[i - 1] : nullptr;
        const bool earned = !before || before->completed;
        if (level.locked && (level.completed || earned)) {
            level.locked = false;
            repairs.push_back("\"" + level.name + "\" unlocked: " +
                              (level.completed ? std::string("it is completed")
                               : before        ? "\"" + before->name + "\" before it is completed"
                                               : std::string("it is the first level")));
            // The first level of a season opens the season too.
            if (before && before->group != level.group && !GetProfileBool(UnlockedKey(level.group), false)) {
                // Reached only when this pass has just opened a level whose group differs from the
                // one before it, for example from "1" to "2". The very first level has no
                // predecessor and so sets no flag.
                SetProfileBool(UnlockedKey(level.group), true);
                repairs.push_back("season \"" + level.group + "\" unlocked with its first level");
            }
        } else if (!level.locked && !level.completed && !earned) {
            level.locked = true;
            // before cannot be null here, since a level without a predecessor counts as earned.
            // Locking leaves the season flag as it is.
            repairs.push_back("\"" + level.name + "\" locked: \"" + before->name + "\" before it is not completed");
        }
    }
    return repairs;
}

const LevelProfileLevel* LevelProfile::LastUnlockedLevel() const {
    // Searching from the back finds the furthest open level even when locked ones lie before it.
    // Null means that every level is locked or there are none.
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (!it->locked) return &*it;
    return nullptr;
}

bool LevelProfile::GetProfileBool(std::string_view key, bool defaultValue) const {
    // Looking up with find leaves the map unchanged, so asking for an unknown flag does not add it
    // to the saved profile.
    const auto it = booleans.find(key);
    return it == booleans.end() ? defaultValue : it->second;
}

void LevelProfile::SetProfileBool(std::string_view key, bool value) {
    booleans.insert_or_assign(std::string(key), value);
}
