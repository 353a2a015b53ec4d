/*
 * Turns the local store into an enciphered XML document and back. Export walks ExportRows() and
 * writes a pref for each stored key, with the level progress slotted in on the way. Import has two
 * phases: Parse() deciphers the text and lets ParseDocument() check it, then Apply() replaces the
 * store. Apply() uses the number and boolean conversions without testing them, so it must be given
 * rows that passed ParseDocument().
 */
#include "online/CloudSave.h"

#include <pugixml.hpp>

#include <exception>
#include <sstream>

#include "engine/platform/PlayerPrefs.h"
#include "online/RestClientHandler.h"
#include "persistence/Cryptography.h"
#include "persistence/LevelProfile.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"

namespace {

using K = Enums::SPPKey;

// Used on import: the level progress lands under this device's identifier, whatever key the row
// carries, since the row may have been written on another device.
std::string ProfileKey() { return Enums::DeviceUniqueIdentifier() + LevelProfileStore::kProfileKeySuffix; }

// The key the level progress is kept under now (the profile's own name, which is the
// device identifier unless another profile was chosen).
std::string CurrentProfileKey() {
    return SecurePlayerPrefs::GetString(LevelProfileStore::kProfileNameKey, Enums::DeviceUniqueIdentifier()) +
           LevelProfileStore::kProfileKeySuffix;
}

}  // namespace

const std::vector<std::pair<Enums::SPPKey, prefsType>>& CloudSave::ExportRows() {
    // The order here is the order in the document. ExportSettings() takes MusicSoundState as the
    // mark for the level row, so that entry has to stay in the table, right after GameVersion.
    static const std::vector<std::pair<K, prefsType>> rows = {
        {K::Coins, prefsType::Int},
        {K::UserID, prefsType::Int},
        {K::LastLoadedInAppMessageDataIdFromServer, prefsType::Int},
        {K::IsServerConfig, prefsType::Bool},
        {K::UsagePresentCode, prefsType::Bool},
        {K::FisrtOpenedLuckyWheel, prefsType::Bool},
        {K::IsHelpShow1, prefsType::Bool},
        {K::IsHelpShow2, prefsType::Bool},
        {K::IsHelpShow5, prefsType::Bool},
        {K::DBv2ComplateAllLevel, prefsType::Bool},
        {K::ChallengeLevelsIsInitilized, prefsType::Bool},
        {K::ReagentID, prefsType::String},
        {K::SavedLuckySpineTimeout, prefsType::String},
        {K::LaststLevelInfo, prefsType::String},
        {K::RestoreCode, prefsType::String},
        {K::Email, prefsType::String},
        {K::GameVersion, prefsType::String},
        // the level progress row goes here
        {K::MusicSoundState, prefsType::Bool},
        {K::VFXSoundState, prefsType::Bool},
    };
    return rows;
}

std::string CloudSave::ExportSettings() {
    pugi::xml_document doc;
    pugi::xml_node prefs = doc.append_child("Prefs");
    auto add = [&](const std::string& type, const std::string& key, const std::string& value) {
        pugi::xml_node p = prefs.append_child("pref");
        p.append_attribute("Type") = type.c_str();
        p.append_attribute("Key") = key.c_str();
        p.append_attribute("Value") = value.c_str();
    };
    for (const auto& [key, type] : ExportRows()) {
        // Placed before the HasKey() test, so the level row is written even when MusicSoundState
        // itself is not stored.
        if (key == K::MusicSoundState) {
            // The level progress, after GameVersion; the built-in profile when none is stored.
            const std::string profileKey = CurrentProfileKey();
            std::string text = SecurePlayerPrefs::GetString(profileKey, "");
            if (text.empty()) text = Enums::LoadDPF();
            add("GameData", profileKey, text);
        }
        // An absent key gets no row, so it is absent after an import too and readers fall back to
        // their own defaults.
        if (!SecurePlayerPrefs::HasKey(key)) continue;
        const std::string name(Enums::Name(key));
        switch (type) {
            case prefsType::Int: add("Int", name, SecurePlayerPrefs::IntToText(SecurePlayerPrefs::GetInt(key))); break;
            case prefsType::Bool:
                add("Bool", name, SecurePlayerPrefs::BoolToText(SecurePlayerPrefs::GetBool(key, false)));
                break;
            case prefsType::String: add("String", name, SecurePlayerPrefs::GetString(key)); break;
        }
    }
    std::ostringstream out;
    // Printing the element instead of the document leaves out the XML declaration.
    prefs.print(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    std::string text = out.str();
    // print() ends the element with a newline, which is not part of the document.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::optional<std::string> CloudSave::EncryptedExport() {
    const std::string doc = ExportSettings();
    if (doc.empty()) return std::nullopt;
    auto encrypted = Cryptography::EncryptText(doc);
    if (!encrypted || encrypted->empty()) return std::nullopt;
    return encrypted;
}

std::vector<CloudSave::Row> CloudSave::Parse(std::string_view encrypted) {
    if (encrypted.empty()) throw CloudSaveError("the cloud save is empty");
    std::optional<std::string> xml;
    try {
        xml = Cryptography::DecryptText(std::string(encrypted));
    } catch (const std::exception& e) {
        // The cipher can fail by throwing or by returning nothing; both become CloudSaveError, so
        // callers see one kind of error.
        throw CloudSaveError(std::string("the cloud save does not decipher: ") + e.what());
    }
    if (!xml) throw CloudSaveError("the cloud save does not decipher");
    return ParseDocument(*xml);
}

std::vector<CloudSave::Row> CloudSave::ParseDocument(std::string_view xml) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) throw CloudSaveError(std::string("the cloud save is not XML: ") + parsed.description());
    pugi::xml_node prefs = doc.child("Prefs");
    if (!prefs) throw CloudSaveError("the cloud save has no Prefs element");
    std::vector<Row> rows;
    int index = 0;
    for (pugi::xml_node p : prefs.children()) {
        // Text between the elements is passed over and not counted: "row 3" in a message is the
        // third element.
        if (p.type() != pugi::node_element) continue;
        ++index;
        const std::string where = "row " + std::to_string(index);
        if (std::string(p.name()) != "pref") throw CloudSaveError(where + ": unexpected element " + p.name());
        pugi::xml_attribute type = p.attribute("Type"), key = p.attribute("Key"), value = p.attribute("Value");
        if (!type || !key || !value) throw CloudSaveError(where + ": Type, Key and Value are required");
        Row row{type.value(), key.value(), value.value()};
        if (row.Key.empty()) throw CloudSaveError(where + ": empty Key");
        if (row.Type == "Int") {
            // Apply() dereferences the result of this same conversion, so a bad number has to stop
            // the import here.
            if (!SecurePlayerPrefs::ParseInt(row.Value))
                throw CloudSaveError(where + " (" + row.Key + "): not an integer");
        } else if (row.Type == "Bool") {
            if (!SecurePlayerPrefs::ParseBool(row.Value))
                throw CloudSaveError(where + " (" + row.Key + "): not a boolean");
        } else if (row.Type == "GameData") {
            // Parsed only to prove that it loads; the result is dropped and the text is stored as
            // it came.
            try {
                (void)LevelProfile::FromJson(row.Value);
            } catch (const std::exception& e) {
                throw CloudSaveError(where + ": the level progress is damaged: " + e.what());
            }
        } else if (row.Type != "String") {
            // The attribute checks above have already run, so even a row of a skipped type needs
            // all three attributes and a key.
            continue;  // other types are skipped
        }
        rows.push_back(std::move(row));
    }
    // Also reached when all rows were of skipped types. Applying an empty list would wipe the
    // store and put nothing back.
    if (rows.empty()) throw CloudSaveError("the cloud save holds no values");
    return rows;
}

// Rows are written in order, so when a key occurs twice the later row wins; two GameData rows
// share one key and behave the same way.
void CloudSave::Apply(const std::vector<Row>& rows) {
    // The device's credential for its account is not part of anyone's save.
    const std::string token = RestClientHandler::AccountToken();
    // The token had to be read before this call, which removes it along with the rest.
    SecurePlayerPrefs::DeleteAll();  // also writes the device identifiers back
    for (const Row& row : rows) {
        if (row.Type == "Int")
            SecurePlayerPrefs::SetInt(row.Key, *SecurePlayerPrefs::ParseInt(row.Value));
        else if (row.Type == "Bool")
            SecurePlayerPrefs::SetBool(row.Key, *SecurePlayerPrefs::ParseBool(row.Value));
        else if (row.Type == "String")
            SecurePlayerPrefs::SetString(row.Key, row.Value);
        else if (row.Type == "GameData")
            SecurePlayerPrefs::SetString(ProfileKey(), row.Value);
    }
    // Written after the rows, so a row that happens to use the same key cannot replace this
    // device's token.
    if (!token.empty()) SecurePlayerPrefs::SetString(RestClientHandler::kAccountTokenKey, token);
    SecurePlayerPrefs::Save();  // one transaction: every change above lands together
}
