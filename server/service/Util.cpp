/*
 * Stateless helpers for the values that cross the service's border: random secrets and digests on
 * OpenSSL, checks of incoming text, and conversions for JSON, versions and times. The checks work
 * on bytes and accept listed characters or refuse listed ones, reporting bad input through false
 * or nullopt, while a failing OpenSSL call in the random and digest helpers throws. The Normalise
 * functions also fold case, so callers can compare and store their results directly.
 */
#include "service/Util.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <charconv>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace zsvc {

namespace {
void Random(unsigned char* out, std::size_t n) {
    // RAND_bytes returns 1 only on success; throwing keeps a buffer without proper random content
    // from becoming a secret.
    if (RAND_bytes(out, static_cast<int>(n)) != 1) throw std::runtime_error("RAND_bytes failed");
}
// The cast matters: passing a negative char to isalnum is undefined behaviour.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
}  // namespace

// Gives two lower-case digits per byte, high half first, so 16 bytes make 32 characters and 0x3f
// becomes "3f".
std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    Random(buf.data(), bytes);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(bytes * 2);
    for (unsigned char b : buf) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

// The alphabet must hold 1 to 256 characters. With 36 of them, 256 % 36 is 4 and the limit 252:
// bytes 252 to 255 are thrown away and each character keeps exactly 7 byte values. Without that,
// the first four would come up more often.
std::string RandomCode(std::string_view alphabet, std::size_t length) {
    // Rejection sampling keeps every character equally likely.
    const unsigned limit = 256 - (256 % alphabet.size());
    std::string out;
    while (out.size() < length) {
        unsigned char buf[32];
        // Draws 32 bytes at a time; rejected bytes can make another round necessary, and those
        // left over are dropped.
        Random(buf, sizeof buf);
        for (unsigned char b : buf) {
            if (b >= limit) continue;
            out += alphabet[b % alphabet.size()];
            if (out.size() == length) break;
        }
    }
    return out;
}

std::string Sha256Hex(std::string_view text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), md, &len, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp needs equal lengths, so the sizes are compared first; a length mismatch
    // returns early, and only the content comparison takes constant time.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Ten digits always fit the 64-bit value, so 9999999999 parses and is then refused by the range
// check instead of wrapping. Zero is refused, leading zeros are accepted: "007" gives 7.
std::optional<std::int32_t> ParseUserId(std::string_view text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v < 1 || v > 2147483647) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// Checks length and characters only, not the shape described below.
bool IsValidImei(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    // The game's device identifier is "<android_id>A%-%M<device id>" (61 characters).
    for (char c : text)
        if (!IsAlnum(c) && c != '-' && c != '_' && c != '%') return false;
    return true;
}

std::optional<std::string> NormaliseEmail(std::string_view text) {
    if (text.empty() || text.size() > 254) return std::nullopt;
    auto at = text.find('@');
    // Requires exactly one '@' with something before it.
    if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos)
        return std::nullopt;
    std::string_view domain = text.substr(at + 1);
    // The shortest domain that passes is like "a.b": a dot is needed, but not at either end nor
    // twice in a row.
    if (domain.size() < 3 || domain.find('.') == std::string_view::npos || domain.front() == '.' ||
        domain.back() == '.' || domain.find("..") != std::string_view::npos)
        return std::nullopt;
    std::string out;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        // Refusing control characters, CR and LF among them, keeps an accepted address on a single
        // mail header line. Bytes above 0x7f pass.
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' || c == '(' || c == ')' ||
            c == ',' || c == ';' || c == ':' || c == '[' || c == ']')
            return std::nullopt;
        out += static_cast<char>(std::tolower(u));
    }
    return out;
}

std::optional<std::string> NormaliseCode(std::string_view text, std::size_t minLen, std::size_t maxLen) {
    if (text.size() < minLen || text.size() > maxLen) return std::nullopt;
    std::string out;
    for (char c : text) {
        if (!IsAlnum(c)) return std::nullopt;
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

bool IsSixDigits(std::string_view text) {
    if (text.size() != 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsValidVersion(std::string_view text) {
    if (text.size() > 32) return false;
    for (char c : text)
        if (!IsAlnum(c) && c != '.' && c != '+' && c != '-') return false;
    return true;
}

bool IsValidKey(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!IsAlnum(c) && c != '_' && c != '.' && c != '-') return false;
    return true;
}

// Looks at the characters only: the length and the place of '=' are not checked, line breaks are
// allowed and an empty text passes.
bool IsBase64Text(std::string_view text) {
    for (char c : text)
        if (!IsAlnum(c) && c != '+' && c != '/' && c != '=' && c != '\r' && c != '\n') return false;
    return true;
}

std::string JsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

int CompareVersions(std::string_view a, std::string_view b) {
    // Cuts the first part off the view it is given, and yields 0 once the view is empty. That
    // makes "1.2" equal to "1.2.0".
    auto next = [](std::string_view& s) -> long long {
        auto dot = s.find('.');
        std::string_view part = s.substr(0, dot);
        s = dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
        long long v = 0;
        // Reads leading digits and ignores what follows, so "3-beta" counts as 3, while "beta" or
        // an overflowing number counts as 0.
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        return ec == std::errc() ? v : 0;
    };
    while (!a.empty() || !b.empty()) {
        long long x = next(a), y = next(b);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::string IsoUtc(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// The closing Z is optional and other trailing text, such as an offset, is refused. timegm reads
// the fields as UTC whatever the machine's time zone; mktime would shift them.
std::optional<std::int64_t> ParseIsoUtc(std::string_view text) {
    std::tm tm{};
    std::string s(text);
    const char* end = strptime(s.c_str(), "%Y-%m-%dT%H:%M:%S", &tm);
    if (!end || (*end != '\0' && std::string_view(end) != "Z")) return std::nullopt;
    return static_cast<std::int64_t>(timegm(&tm));
}

}  // namespace zsvc
