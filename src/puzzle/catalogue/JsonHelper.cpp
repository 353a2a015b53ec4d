#include "puzzle/catalogue/JsonHelper.h"

std::string JsonHelper::Reason(std::string what) {
    // "[json.exception.out_of_range.406] number overflow parsing '1e400'" -> the part
    // after the library's tag, and without its "parse error at line 1, column 9: ".
    if (what.starts_with("[json.exception."))
        if (auto b = what.find("] "); b != std::string::npos) what = what.substr(b + 2);
    if (what.starts_with("parse error"))
        if (auto c = what.find(": "); c != std::string::npos) what = what.substr(c + 2);
    return what;
}

nlohmann::json JsonHelper::Parse(std::string_view json) {
    try {
        return nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw CatalogueFormatError("not valid JSON at byte " + std::to_string(e.byte) + ": " + Reason(e.what()));
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double, for one: the reader's other errors.
        throw CatalogueFormatError("not valid JSON: " + Reason(e.what()));
    }
}
