#pragma once
// Small helpers of the service: secrets, hashing, input checks, JSON texts, versions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zsvc {

// Cryptographically random (OpenSSL).
std::string RandomHex(std::size_t bytes);
// length characters drawn uniformly from alphabet.
std::string RandomCode(std::string_view alphabet, std::size_t length);
std::string Sha256Hex(std::string_view text);
bool ConstantTimeEquals(std::string_view a, std::string_view b);

// Input checks of the wire contract; nullopt when malformed.
std::optional<std::int32_t> ParseUserId(std::string_view text);
bool IsValidImei(std::string_view text);
// Lower-cased address, or nullopt.
std::optional<std::string> NormaliseEmail(std::string_view text);
// Upper-cased code of [A-Za-z0-9] within the length bounds, or nullopt.
std::optional<std::string> NormaliseCode(std::string_view text, std::size_t minLen, std::size_t maxLen);
bool IsSixDigits(std::string_view text);
bool IsValidVersion(std::string_view text);  // empty allowed
bool IsValidKey(std::string_view text);
bool IsBase64Text(std::string_view text);

// A JSON string literal; '/' is left alone (the client cuts the quotes off and
// does not decode escapes).
std::string JsonString(std::string_view text);

// Dotted numeric compare ("1.10" > "1.2"); a part that is not a number counts as 0.
int CompareVersions(std::string_view a, std::string_view b);

// "2026-12-30T19:10:17Z" for seconds since the epoch; nullopt on a malformed text.
std::string IsoUtc(std::int64_t unixSeconds);
std::optional<std::int64_t> ParseIsoUtc(std::string_view text);

}  // namespace zsvc
