#pragma once
// Building the shipped resources from content/, and reading them back.
//
//   bSwhDKoaLPqr     level database: JSON {"Items": [...]} -> gzip -> encrypted
//                    resource file (fresh random IV and salt, SHA-256 digest)
//   LevelConfig/dfp  default level profile: every level locked but the first,
//                    same gzip + encryption
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "puzzle/catalogue/Step.h"

namespace levelpack {

class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Bytes = std::vector<std::uint8_t>;

inline constexpr const char* kDatabaseName = "bSwhDKoaLPqr";
inline constexpr const char* kDefaultProfileName = "LevelConfig/dfp";

// "cipher.file" of a settings file. PackError naming the file and the member when
// it is missing; the value itself never appears in a message.
std::string ReadFilePassPhrase(const std::filesystem::path& settingsFile);

// The database's JSON text (compact UTF-8, members in record order).
std::string CatalogueJson(const std::vector<Step>& records);
Bytes BuildDatabase(const std::vector<Step>& records, const std::string& filePassPhrase);
// Levels per season, season 0 first, from records in catalogue order.
std::vector<int> LevelsPerSeason(const std::vector<Step>& records);
Bytes BuildDefaultProfile(const std::vector<int>& levelsPerSeason, const std::string& filePassPhrase);

// Writes a file through a temporary beside it, so a failed build never leaves half a file.
void WriteFileAtomically(const std::filesystem::path& file, const Bytes& bytes);
Bytes ReadFile(const std::filesystem::path& file);

// The JSON inside an encrypted resource (gzip payload unpacked), pretty-printed.
// PackError with a one-line reason for a wrong pass phrase or a damaged file.
std::string DumpResource(const Bytes& resource, const std::string& filePassPhrase);

}  // namespace levelpack
