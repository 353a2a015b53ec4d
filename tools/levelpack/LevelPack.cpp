#include "levelpack/LevelPack.h"

#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "persistence/CodecErrors.h"
#include "persistence/Cryptography.h"
#include "persistence/LevelProfile.h"
#include "persistence/ZipClass.h"

namespace levelpack {

namespace fs = std::filesystem;

Bytes ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PackError(file.string() + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    return Bytes(text.begin(), text.end());
}

std::string ReadFilePassPhrase(const fs::path& settingsFile) {
    Bytes raw = ReadFile(settingsFile);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(raw.begin(), raw.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw PackError(settingsFile.string() + ": not valid JSON: " + e.what());
    }
    const nlohmann::json* cipher = doc.is_object() && doc.contains("cipher") ? &doc["cipher"] : nullptr;
    if (!cipher || !cipher->is_object() || !cipher->contains("file") || !(*cipher)["file"].is_string() ||
        (*cipher)["file"].get<std::string>().empty())
        throw PackError(settingsFile.string() + ": cipher.file is missing or not a text");
    return (*cipher)["file"].get<std::string>();
}

std::string CatalogueJson(const std::vector<Step>& records) {
    nlohmann::ordered_json doc;
    doc["Items"] = records;
    return doc.dump(-1, ' ', false);
}

Bytes BuildDatabase(const std::vector<Step>& records, const std::string& filePassPhrase) {
    return Cryptography::EncryptResourceFile(ZipClass::Gzip(CatalogueJson(records)), filePassPhrase);
}

std::vector<int> LevelsPerSeason(const std::vector<Step>& records) {
    std::vector<int> counts;
    for (const Step& s : records) {
        if (s.SeassonNumber < 0) throw PackError("negative season number in the catalogue");
        if (static_cast<std::size_t>(s.SeassonNumber) >= counts.size()) counts.resize(s.SeassonNumber + 1, 0);
        ++counts[s.SeassonNumber];
    }
    return counts;
}

Bytes BuildDefaultProfile(const std::vector<int>& levelsPerSeason, const std::string& filePassPhrase) {
    const std::string text = LevelProfile::MakeDefault(levelsPerSeason).ToJson();
    return Cryptography::EncryptResourceFile(ZipClass::Gzip(text), filePassPhrase);
}

void WriteFileAtomically(const fs::path& file, const Bytes& bytes) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const fs::path tmp = file.string() + ".tmp." + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            fs::remove(tmp, ec);
            throw PackError(file.string() + ": cannot be written");
        }
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw PackError(file.string() + ": cannot be written (" + ec.message() + ")");
    }
}

std::string DumpResource(const Bytes& resource, const std::string& filePassPhrase) {
    Bytes payload;
    try {
        payload = Cryptography::DecryptBytesFile(resource, filePassPhrase);
    } catch (const CryptoPaddingError&) {
        throw PackError("cannot decipher: wrong pass phrase or damaged file");
    } catch (const CodecError& e) {
        throw PackError(std::string("not an encrypted resource: ") + e.what());
    }
    std::string text;
    const bool gzip = payload.size() >= 2 && payload[0] == 0x1F && payload[1] == 0x8B;
    try {
        text = gzip ? ZipClass::Unzip(payload) : std::string(payload.begin(), payload.end());
    } catch (const CodecError& e) {
        throw PackError(std::string("damaged payload: ") + e.what());
    }
    try {
        return nlohmann::ordered_json::parse(text).dump(2, ' ', false) + "\n";
    } catch (const nlohmann::json::exception& e) {
        throw PackError(std::string("the payload is not JSON: ") + e.what());
    }
}

}  // namespace levelpack
