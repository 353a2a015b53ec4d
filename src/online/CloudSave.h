#pragma once
// The cloud-save document: an XML element `Prefs` whose `pref` children carry
// Type, Key and Value, in the fixed order of kExportRows (then the level progress),
// indented, without a declaration. The uploaded text is the document enciphered
// with the text cipher (Base64).
//
// Importing parses and checks the whole document before anything local changes, and
// applies it in one store transaction; a document that fails any check leaves the
// local data exactly as it was.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/Enums.h"

class CloudSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class prefsType : int { Int = 0, String = 1, Bool = 2 };

class CloudSave {
public:
    struct Row {
        std::string Type;  // "Int", "String", "Bool" or "GameData"
        std::string Key;
        std::string Value;
    };

    // The store keys of the document, in order; the level row follows "GameVersion".
    static const std::vector<std::pair<Enums::SPPKey, prefsType>>& ExportRows();

    // The document of the rows present in the store. Raises what the store raises.
    static std::string ExportSettings();
    // ExportSettings enciphered; nullopt when either step gives nothing.
    static std::optional<std::string> EncryptedExport();

    // Deciphers and parses a cloud-save text and checks every row. Raises
    // CloudSaveError naming what is wrong (the cipher's errors included).
    static std::vector<Row> Parse(std::string_view encrypted);
    static std::vector<Row> ParseDocument(std::string_view xml);
    // Replaces the store with the rows in one transaction (keeps the device's own
    // entries: its identifiers and the account token). The level row is stored
    // under this device's profile key.
    static void Apply(const std::vector<Row>& rows);
};
