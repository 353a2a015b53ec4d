#pragma once
// Strict member readers shared by the record decoders. Each raises
// CatalogueFormatError with the member's name, so an outer reader can prefix the
// path of the record ("Items[3].Time: must be a number").
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "puzzle/catalogue/CatalogueErrors.h"

namespace catalogue_json {

[[noreturn]] void Fail(std::string_view field, std::string_view what);

// Runs f; a CatalogueFormatError coming out of it gets `prefix` put in front.
template <typename F>
decltype(auto) Within(const std::string& prefix, F&& f) {
    try {
        return std::forward<F>(f)();
    } catch (const CatalogueFormatError& e) {
        std::string inner = e.what();
        throw CatalogueFormatError(prefix + (inner.starts_with("[") ? "" : ".") + inner);
    }
}

const nlohmann::json& Member(const nlohmann::json& obj, const char* name);
const nlohmann::json* OptionalMember(const nlohmann::json& obj, const char* name);
void RequireObject(const nlohmann::json& v, std::string_view what);
std::int32_t AsInt32(const nlohmann::json& v, const char* name);
float AsFloat(const nlohmann::json& v, const char* name);
std::string AsString(const nlohmann::json& v, const char* name);
const nlohmann::json& AsArray(const nlohmann::json& v, const char* name);

inline std::string Indexed(const char* name, std::size_t i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

}  // namespace catalogue_json
