/*
 * Turns loosely typed JSON values into checked C++ values for the record decoders. A decoder first
 * proves that its value is an object, then fetches a member and hands it to the reader for its
 * kind. A mismatch throws with the member's name in front, and Within extends that name outwards
 * into a path.
 */
#include "puzzle/catalogue/JsonFields.h"

#include <cmath>
#include <limits>

namespace catalogue_json {

void Fail(std::string_view field, std::string_view what) {
    throw CatalogueFormatError(std::string(field) + ": " + std::string(what));
}

// Goes before the member lookups: find on a non-object yields end(), so a wrong kind would be
// reported as a missing member.
void RequireObject(const nlohmann::json& v, std::string_view what) {
    if (!v.is_object()) throw CatalogueFormatError(std::string(what) + ": must be an object");
}

const nlohmann::json& Member(const nlohmann::json& obj, const char* name) {
    auto it = obj.find(name);
    if (it == obj.end()) Fail(name, "missing");
    return *it;
}

const nlohmann::json* OptionalMember(const nlohmann::json& obj, const char* name) {
    auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
}

std::int32_t AsInt32(const nlohmann::json& v, const char* name) {
    // Parsed non-negative integers are stored as unsigned, so they are compared unsigned first:
    // 3000000000 is refused, not wrapped. 12.0 is a float and fails below.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            Fail(name, "out of the 32-bit range");
        return static_cast<std::int32_t>(v.get<std::uint64_t>());
    }
    if (v.is_number_integer()) {
        auto x = v.get<std::int64_t>();
        if (x < std::numeric_limits<std::int32_t>::min() || x > std::numeric_limits<std::int32_t>::max())
            Fail(name, "out of the 32-bit range");
        return static_cast<std::int32_t>(x);
    }
    Fail(name, "must be an integer");
}

float AsFloat(const nlohmann::json& v, const char* name) {
    if (!v.is_number()) Fail(name, "must be a number");
    double d = v.get<double>();
    // Checked while still a double, since 1e39 has no float to narrow to.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Fail(name, "out of the float range");
    return static_cast<float>(d);
}

std::string AsString(const nlohmann::json& v, const char* name) {
    if (!v.is_string()) Fail(name, "must be a string");
    return v.get<std::string>();
}

const nlohmann::json& AsArray(const nlohmann::json& v, const char* name) {
    if (!v.is_array()) Fail(name, "must be an array");
    return v;
}

}  // namespace catalogue_json
