/*
 * Holds the merged settings as one JSON object in static state and answers typed look-ups by
 * dotted path. File input goes through ParseFile and ParseText, which turn JSON library errors
 * into SettingsError; loaders touch the shared state only after parsing succeeds. The typed
 * getters are built on Find, so they agree on what counts as absent. The top level stays an object
 * throughout, which Find and MergeInto rely on.
 */
#include "engine/platform/Settings.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {
namespace {

struct SettingsState {
    nlohmann::json data = nlohmann::json::object();
    std::vector<std::filesystem::path> sources;
};

SettingsState& S() {
    static SettingsState state;
    return state;
}

// The library's message without its "[json.exception...] " tag and without the
// "last read" excerpt: the excerpt may be part of a pass phrase.
std::string CleanParseMessage(const nlohmann::json::parse_error& e) {
    std::string m = e.what();
    // The rfind from position 0 is a prefix test, so a "] " later in an untagged message removes
    // nothing. The line and column come after the tag and survive.
    if (const auto close = m.find("] "); m.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        m.erase(0, close + 2);
    if (const auto last = m.find("; last read:"); last != std::string::npos) m.erase(last);
    return m;
}

// "number overflow parsing '1e400'" names the number; a number is never a pass phrase.
std::string OutOfRangeMessage(const nlohmann::json::out_of_range& e) {
    const std::string m = e.what();
    const auto open = m.find('\'');
    const auto close = m.rfind('\'');
    // With no quotes, or just one, open and close coincide and the general message is used.
    if (open != std::string::npos && close > open)
        return "the number " + m.substr(open + 1, close - open - 1) + " is too large to read";
    return "a number is too large to read";
}

nlohmann::json ParseText(std::string_view text, const std::string& origin) {
    try {
        nlohmann::json j = nlohmann::json::parse(text.begin(), text.end());
        // SettingsError is not a JSON exception, so this throw passes the handlers below
        // untouched.
        if (!j.is_object()) throw SettingsError(origin + ": the top level is not a JSON object");
        return j;
    } catch (const nlohmann::json::parse_error& e) {
        throw SettingsError(origin + ": " + CleanParseMessage(e));
    } catch (const nlohmann::json::out_of_range& e) {
        // The specific handlers must precede the one for the common base class, which would
        // otherwise catch these errors too. That last handler drops the library's text altogether.
        throw SettingsError(origin + ": " + OutOfRangeMessage(e));
    } catch (const nlohmann::json::exception&) {
        throw SettingsError(origin + ": not a settings file this game can read");
    }
}

nlohmann::json ParseFile(const std::filesystem::path& path) {
    std::error_code ec;
    // Some platforms let a stream open a folder and fail only on reading, so folders are named
    // here. An error in the check itself is ignored and surfaces when the file is opened.
    if (std::filesystem::is_directory(path, ec)) throw SettingsError(path.string() + ": is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SettingsError(path.string() + ": cannot read: " + std::strerror(errno));
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) throw SettingsError(path.string() + ": cannot read: " + std::strerror(errno));
    return ParseText(buf.str(), path.string());
}

const char* TypeName(const nlohmann::json& j) { return j.type_name(); }

// Names the path and the two types but not the value, which could be a secret.
[[noreturn]] void WrongType(std::string_view path, const nlohmann::json& j, const char* wanted) {
    throw SettingsError("settings: \"" + std::string(path) + "\" is " + TypeName(j) + ", not " + wanted);
}

// Recurses through objects and arrays and overwrites each leaf, numbers and booleans included.
// Keys and nesting stay visible, so a log still shows which entries exist.
void MaskAll(nlohmann::json& j) {
    if (j.is_object() || j.is_array()) {
        for (auto& item : j) MaskAll(item);
    } else {
        j = "***";
    }
}

}  // namespace

void Settings::Load(const std::filesystem::path& path) {
    // Parsed into a local first, so a throw leaves both the data and the source list as they were.
    nlohmann::json j = ParseFile(path);
    S().data = std::move(j);
    S().sources = {path};
}

void Settings::Merge(const std::filesystem::path& path) {
    nlohmann::json over = ParseFile(path);
    MergeInto(S().data, over);
    S().sources.push_back(path);
}

void Settings::LoadWithOverride(const std::filesystem::path& defaultPath, const std::filesystem::path& overridePath) {
    // Both files parse before anything is replaced.
    nlohmann::json base = ParseFile(defaultPath);
    std::vector<std::filesystem::path> sources{defaultPath};
    if (!overridePath.empty()) {
        MergeInto(base, ParseFile(overridePath));
        sources.push_back(overridePath);
    }
    S().data = std::move(base);
    S().sources = std::move(sources);
}

void Settings::LoadFromString(std::string_view text, std::string_view origin) {
    // ParseText throws before the assignment happens, so bad text keeps the old settings. The
    // source list is emptied because no file stands behind these values.
    S().data = ParseText(text, std::string(origin));
    S().sources.clear();
}

void Settings::Clear() {
    S().data = nlohmann::json::object();
    S().sources.clear();
}

const nlohmann::json& Settings::Get() { return S().data; }

// Walks one object level per dot: "a.b" finds "a" at the top, then "b" inside it. A key that
// itself contains a dot can't be reached, and arrays can't be indexed. The pointer refers into the
// shared state, so don't hold it across a load, merge or clear.
const nlohmann::json* Settings::Find(std::string_view dottedPath) {
    const nlohmann::json* node = &S().data;
    std::string_view rest = dottedPath;
    while (true) {
        const auto dot = rest.find('.');
        // On the last part dot is npos, and substr then takes all that remains.
        const std::string_view part = rest.substr(0, dot);
        if (!node->is_object()) return nullptr;
        const auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        rest.remove_prefix(dot + 1);
    }
}

bool Settings::Has(std::string_view dottedPath) { return Find(dottedPath) != nullptr; }

std::string Settings::GetString(std::string_view dottedPath, std::string_view defaultValue) {
    const nlohmann::json* j = Find(dottedPath);
    if (!j) return std::string(defaultValue);
    if (!j->is_string()) WrongType(dottedPath, *j, "a string");
    return j->get<std::string>();
}

int Settings::GetInt(std::string_view dottedPath, int defaultValue) {
    const nlohmann::json* j = Find(dottedPath);
    if (!j) return defaultValue;
    // A number written as 5.0 is stored as floating point and is refused here, whereas GetDouble
    // accepts both 5 and 5.0.
    if (!j->is_number_integer()) WrongType(dottedPath, *j, "an integer");
    // An unsigned value above the signed range would wrap to a negative one.
    const bool tooLarge = j->is_number_unsigned() && j->get<unsigned long long>() > std::numeric_limits<int>::max();
    // 3000000000 is stored as unsigned and sets tooLarge, while -3000000000 is stored as signed
    // and is caught by the lower bound below.
    const auto v = tooLarge ? 0LL : j->get<long long>();
    if (tooLarge || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw SettingsError("settings: \"" + std::string(dottedPath) + "\" is out of range");
    return static_cast<int>(v);
}

double Settings::GetDouble(std::string_view dottedPath, double defaultValue) {
    const nlohmann::json* j = Find(dottedPath);
    if (!j) return defaultValue;
    if (!j->is_number()) WrongType(dottedPath, *j, "a number");
    return j->get<double>();
}

bool Settings::GetBool(std::string_view dottedPath, bool defaultValue) {
    const nlohmann::json* j = Find(dottedPath);
    if (!j) return defaultValue;
    if (!j->is_boolean()) WrongType(dottedPath, *j, "a boolean");
    return j->get<bool>();
}

std::string Settings::Describe() {
    // Masks a copy, so the live settings keep their real values.
    nlohmann::json copy = S().data;
    if (auto it = copy.find("cipher"); it != copy.end()) MaskAll(*it);
    return copy.dump();
}

const std::vector<std::filesystem::path>& Settings::Sources() { return S().sources; }

// Merging {"a":{"y":3}} into {"a":{"x":1,"y":2}} gives {"a":{"x":1,"y":3}}. Arrays are replaced
// whole, and a null in the override is stored as null rather than removing the key.
void Settings::MergeInto(nlohmann::json& base, const nlohmann::json& over) {
    if (!base.is_object() || !over.is_object()) {
        base = over;
        return;
    }
    for (auto it = over.begin(); it != over.end(); ++it) {
        auto target = base.find(it.key());
        if (target != base.end() && target->is_object() && it->is_object())
            MergeInto(*target, *it);
        else
            base[it.key()] = *it;
    }
}

}  // namespace engine
