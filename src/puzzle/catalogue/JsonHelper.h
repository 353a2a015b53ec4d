#pragma once
// Reads the "Items" wrapper the level database uses: {"Items": [record, ...]}.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/catalogue/CatalogueErrors.h"
#include "puzzle/catalogue/JsonFields.h"

class JsonHelper {
public:
    template <typename T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // The records of the object's "Items" array. CatalogueFormatError when the text
    // is not JSON, has no "Items" array, or a record does not decode (the message
    // names the record, "Items[7].SecondWord: missing").
    template <typename T>
    static std::vector<T> FromJson(std::string_view json) {
        return ItemsOf<T>(Parse(json)).Items;
    }

    template <typename T>
    static Wrapper<T> ItemsOf(const nlohmann::json& doc) {
        if (!doc.is_object()) throw CatalogueFormatError("the document must be an object with \"Items\"");
        auto it = doc.find("Items");
        if (it == doc.end()) throw CatalogueFormatError("Items: missing");
        if (!it->is_array()) throw CatalogueFormatError("Items: must be an array");
        Wrapper<T> w;
        w.Items.reserve(it->size());
        for (std::size_t i = 0; i < it->size(); ++i)
            w.Items.push_back(catalogue_json::Within(catalogue_json::Indexed("Items", i), [&] {
                try {
                    return (*it)[i].template get<T>();
                } catch (const nlohmann::json::exception& e) {
                    throw CatalogueFormatError(std::string("cannot be read: ") + Reason(e.what()));
                }
            }));
        return w;
    }

    // The text; CatalogueFormatError (in our words) for anything the JSON library
    // refuses, a syntax error or a number out of its range alike.
    static nlohmann::json Parse(std::string_view json);
    // A JSON library message without the library's own tag.
    static std::string Reason(std::string what);
};
