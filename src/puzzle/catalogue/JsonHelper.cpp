#include "puzzle/catalogue/JsonHelper.h"

nlohmann::json JsonHelper::Parse(std::string_view json) {
    try {
        return nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw CatalogueFormatError(std::string("not valid JSON: ") + e.what());
    }
}
