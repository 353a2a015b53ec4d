/*
 * Holds the process-wide cipher settings, enciphers and deciphers text and resource files, and
 * supplies the SHA-256, Base64 and UTF-8 steps these need. The text path hashes a pass phrase,
 * stretches the hash with PBKDF2 into a key and IV, runs AES-256-CBC and writes Base64. The
 * resource path chains SHA-256 over the pass phrase and a per-file salt, and keeps IV and salt in
 * the file header. Both end in AesCbc, where block length and padding are checked. Settings and
 * derived text keys share one mutex-guarded State, filled from the engine settings on first use
 * unless Configure ran earlier.
 */
#include "persistence/Cryptography.h"

#include "engine/platform/Utf8.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "engine/platform/Settings.h"

namespace {

using Bytes = Cryptography::Bytes;

// While configured is false the other fields are only empty defaults, and CurrentConfig goes to
// the settings instead of returning them.
struct CipherConfig {
    bool configured = false;
    std::string text;
    std::string file;
    Cryptography::Salt8 salt{};
};

// Sized for AES-256 in CBC mode: a 32-byte key and a one-block IV. Both are cut from the same
// PBKDF2 output, so enciphered text carries no IV of its own.
struct KeyIv {
    std::array<std::uint8_t, 32> key;
    std::array<std::uint8_t, 16> iv;
};

// The mutex guards all the other members. Cache entries do not record the salt they were derived
// with, so code that changes the salt must clear the cache under the same lock.
struct State {
    std::mutex mutex;
    CipherConfig config;
    bool cacheEnabled = true;
    // Key material (32 bytes, as a string) -> derived key and IV.
    std::map<std::string, KeyIv> cache;
};

// A function-local static is built on the first call, with thread-safe initialization, so the
// state is ready even for calls made during static start-up.
State& S() {
    static State state;
    return state;
}

// Enough for the few pass phrases the game uses; a caller cycling through many
// just starts the cache over.
constexpr std::size_t kMaxCachedKeys = 32;

// Takes the oldest entry of this thread's OpenSSL error queue and drops the rest, so a later
// failure is not explained by a stale message. Call it straight after the failing call.
std::string OpenSslWhat() {
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (e == 0) return "unknown OpenSSL failure";
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    return buf;
}

// Lets the unique_ptr release the context on the throwing paths of AesCbc too.
struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// Runs one whole buffer through AES-256-CBC with OpenSSL's default block padding. Encryption
// always adds 1 to 16 bytes: 0 bytes become 16, 16 become 32 and 20 become 32.
Bytes AesCbc(bool encrypt, const std::uint8_t* key, const std::uint8_t* iv, std::span<const std::uint8_t> in) {
    // Since padding is always added, real ciphertext is never empty and always fills whole blocks.
    // Testing this first gives an error that names the length.
    if (!encrypt && (in.empty() || in.size() % 16 != 0)) {
        throw CryptoPaddingError("ciphertext of " + std::to_string(in.size()) +
                                 " bytes is not a positive multiple of the 16-byte block "
                                 "(truncated or altered data)");
    }
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CodecError("cannot create a cipher context: " + OpenSslWhat());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1)
        throw CodecError("cannot set up AES-256-CBC: " + OpenSslWhat());
    // One spare block covers the padding that encryption adds, and the extra block that OpenSSL
    // asks callers to allow for when decrypting.
    Bytes out(in.size() + 16);
    int n1 = 0;
    int n2 = 0;
    // EVP takes int lengths; resources are far below 2 GiB, but never let it wrap.
    if (in.size() > static_cast<std::size_t>(INT32_MAX - 32))
        throw CodecError("data of " + std::to_string(in.size()) + " bytes is too large to cipher");
    // Update handles complete blocks and Final deals with the last one. Enciphering 20 bytes gives
    // n1 = 16 and n2 = 16; deciphering those 32 bytes gives n1 = 16 and n2 = 4, because the last
    // block is held back until its padding can be removed.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, in.data(), static_cast<int>(in.size())) != 1)
        throw CodecError("AES-256-CBC failed: " + OpenSslWhat());
    // When deciphering, this is the step that examines the padding. A garbled last block can still
    // end in valid padding by chance, so success here does not prove the pass phrase right;
    // DecryptText and DecryptBytesFile test the result further.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1) {
        ERR_clear_error();
        if (encrypt) throw CodecError("AES-256-CBC failed to finish");
        // Update may already have written deciphered bytes, so they are wiped before the exception
        // frees the buffer.
        OPENSSL_cleanse(out.data(), out.size());
        throw CryptoPaddingError("padding is invalid: wrong pass phrase or altered data");
    }
    // NOLINTNEXTLINE(bugprone-misplaced-widening-cast): both lengths are small and positive
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

// Derives 48 bytes and splits them: bytes 0 to 31 are the key, 32 to 47 the IV. Hash, iteration
// count, salt and split are all part of the text format; change one and text enciphered earlier no
// longer deciphers.
KeyIv DeriveTextKey(std::span<const std::uint8_t> passwordBytes, const Cryptography::Salt8& salt) {
    std::array<std::uint8_t, 48> derived{};
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(passwordBytes.data()), static_cast<int>(passwordBytes.size()),
                          salt.data(), static_cast<int>(salt.size()), Cryptography::kTextIterations, EVP_sha1(),
                          static_cast<int>(derived.size()), derived.data()) != 1) {
        throw CodecError("PBKDF2 failed: " + OpenSslWhat());
    }
    KeyIv k{};
    std::memcpy(k.key.data(), derived.data(), 32);
    std::memcpy(k.iv.data(), derived.data() + 32, 16);
    OPENSSL_cleanse(derived.data(), derived.size());
    return k;
}

// Returns the key and IV for this key material, from the cache if possible. The slow derivation
// runs without the lock so that other threads are not held up; if two threads derive the same key,
// emplace keeps the entry that is already there.
KeyIv TextKey(std::span<const std::uint8_t> passwordBytes) {
    // Must come before the lock below: TextSalt takes the same non-recursive mutex, and may load
    // the settings, which takes it again.
    const Cryptography::Salt8 salt = Cryptography::TextSalt();
    State& s = S();
    std::string id(reinterpret_cast<const char*>(passwordBytes.data()), passwordBytes.size());
    {
        std::lock_guard lock(s.mutex);
        if (s.cacheEnabled) {
            auto it = s.cache.find(id);
            if (it != s.cache.end()) return it->second;
        }
    }
    KeyIv k = DeriveTextKey(passwordBytes, salt);
    std::lock_guard lock(s.mutex);
    if (s.cacheEnabled) {
        if (s.cache.size() >= kMaxCachedKeys) s.cache.clear();
        s.cache.emplace(std::move(id), k);
    }
    return k;
}

// Accepts 0x21 to 0x7e. Bytes of 0x80 and above fail whether char is signed (negative) or unsigned
// (too large). An empty string passes, so CheckPhrase tests the length first.
bool PrintableNoBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// The messages give the setting's name and the lengths, never the value, because they may end up
// in a log.
void CheckPhrase(std::string_view value, std::size_t length, const char* name) {
    if (value.size() != length)
        throw CryptoConfigError(std::string("cipher setting \"") + name + "\" must be " + std::to_string(length) +
                                " characters long, found " + std::to_string(value.size()));
    if (!PrintableNoBlank(value))
        throw CryptoConfigError(std::string("cipher setting \"") + name + "\" must be printable ASCII without blanks");
}

// Builds the number from the highest byte down, independent of the host's byte order: 2C 01
// followed by six zero bytes gives 300. The caller must have 8 readable bytes at p.
std::uint64_t ReadLe64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// The inverse of ReadLe64: 300 is appended as 2C 01 and six zero bytes.
void WriteLe64(Bytes& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A view without a copy; the string behind it must outlive the span.
std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Used only to test whether a character belongs to the alphabet; OpenSSL does the decoding. '='
// gives -1 here, so FromBase64 lets it through separately.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsBase64Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// ---- RijndaelCipher --------------------------------------------------------------

RijndaelCipher::RijndaelCipher(const std::array<std::uint8_t, kKeySize>& key) : key_(key) {}

// OPENSSL_cleanse is used because a plain memset on a dying object may be optimized away.
RijndaelCipher::~RijndaelCipher() { OPENSSL_cleanse(key_.data(), key_.size()); }

// Each call starts afresh from iv_, with no chaining from one call to the next. Set the IV before
// calling, as both resource functions do.
std::vector<std::uint8_t> RijndaelCipher::Encrypt(std::span<const std::uint8_t> plain) const {
    return AesCbc(true, key_.data(), iv_.data(), plain);
}

std::vector<std::uint8_t> RijndaelCipher::Decrypt(std::span<const std::uint8_t> cipher) const {
    return AesCbc(false, key_.data(), iv_.data(), cipher);
}

// ---- configuration ------------------------------------------------------------------

void Cryptography::Configure(std::string_view text, std::string_view file, const Salt8& salt8) {
    // Both phrases are checked before anything is stored, so a rejected value leaves the previous
    // configuration in force.
    CheckPhrase(text, kTextPassPhraseLength, "text");
    CheckPhrase(file, kFilePassPhraseLength, "file");
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.config.text.assign(text);
    s.config.file.assign(file);
    s.config.salt = salt8;
    s.config.configured = true;
    // Cached keys were derived with the previous salt and are looked up by key material alone, so
    // they would be returned wrongly after a salt change.
    s.cache.clear();
}

void Cryptography::Configure(std::string_view text, std::string_view file, std::string_view saltHex) {
    Configure(text, file, ParseSalt(saltHex));
}

// Turns 16 hex digits of either case into 8 bytes, high digit first: "aF" becomes 10 * 16 + 15 =
// 175. A prefix such as "0x" or a separator is rejected.
Cryptography::Salt8 Cryptography::ParseSalt(std::string_view hex) {
    if (hex.size() != 2 * kTextSaltLength)
        throw CryptoConfigError("cipher setting \"textSalt\" must be 16 hex digits, found " +
                                std::to_string(hex.size()) + " characters");
    Salt8 out{};
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < kTextSaltLength; ++i) {
        const int hi = nibble(hex[2 * i]);
        const int lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) throw CryptoConfigError("cipher setting \"textSalt\" must be 16 hex digits");
        out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return out;
}

// Reads and checks all three fields before calling Configure, so a missing or mistyped one throws
// CryptoConfigError and changes nothing.
void Cryptography::ConfigureFromSettings() {
    const nlohmann::json& all = engine::Settings::Get();
    if (!all.is_object() || !all.contains("cipher") || !all["cipher"].is_object())
        throw CryptoConfigError("settings have no \"cipher\" object");
    const nlohmann::json& c = all["cipher"];
    auto field = [&](const char* name) -> std::string {
        // Needed before c[name]: on a const JSON object, operator[] with an absent key is
        // undefined behaviour.
        if (!c.contains(name)) throw CryptoConfigError(std::string("cipher setting \"") + name + "\" is missing");
        if (!c[name].is_string())
            throw CryptoConfigError(std::string("cipher setting \"") + name + "\" must be a string");
        return c[name].get<std::string>();
    };
    const std::string text = field("text");
    const std::string file = field("file");
    const std::string salt = field("textSalt");
    Configure(text, file, ParseSalt(salt));
}

// Returns to the unconfigured state, so the next use reads the settings again. The phrases are
// wiped before the assignment lets go of them; the cache's on/off switch is left as it was.
void Cryptography::ResetConfiguration() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    OPENSSL_cleanse(s.config.text.data(), s.config.text.size());
    OPENSSL_cleanse(s.config.file.data(), s.config.file.size());
    s.config = CipherConfig{};
    s.cache.clear();
}

bool Cryptography::IsConfigured() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.config.configured;
}

namespace {
// Returns a copy, so callers can use it without holding the lock. The first lock is released
// before loading because Configure takes the same mutex and would deadlock. If loading throws, the
// state stays unconfigured and the next call tries again.
CipherConfig CurrentConfig() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        if (s.config.configured) return s.config;
    }
    Cryptography::ConfigureFromSettings();
    std::lock_guard lock(s.mutex);
    return s.config;
}
}  // namespace

// These three getters load the settings if nothing is configured yet, so even a plain read can
// throw CryptoConfigError.
std::string Cryptography::Text() { return CurrentConfig().text; }
std::string Cryptography::File() { return CurrentConfig().file; }
Cryptography::Salt8 Cryptography::TextSalt() { return CurrentConfig().salt; }

// Switching the cache off also drops the stored keys, so switching it on again starts empty.
// Results stay the same either way; without the cache each text operation repeats the PBKDF2
// derivation.
void Cryptography::SetKeyCacheEnabled(bool enabled) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.cacheEnabled = enabled;
    if (!enabled) s.cache.clear();
}

bool Cryptography::KeyCacheEnabled() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.cacheEnabled;
}

void Cryptography::ClearKeyCache() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
}

// ---- hashing, Base64, UTF-8 ---------------------------------------------------------

std::array<std::uint8_t, 32> Cryptography::Sha256(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, 32> out{};
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, EVP_sha256(), nullptr) != 1 || len != 32)
        throw CodecError("SHA-256 failed: " + OpenSslWhat());
    return out;
}

std::string Cryptography::ToBase64(std::span<const std::uint8_t> bytes) {
    // Four characters for each started group of three bytes, plus one for the terminating zero
    // that EVP_EncodeBlock writes. For 5 bytes that is 4 * 2 + 1 = 9; the call returns 8 and the
    // resize drops the zero.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

Cryptography::Bytes Cryptography::FromBase64(std::string_view text) {
    // Blanks are removed first, so Base64 broken into lines is accepted; the length and padding
    // tests below apply to what remains. The position in the error message counts from 1 in the
    // text as given, blanks included.
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsBase64Blank(c)) continue;
        if (c != '=' && Base64Value(c) < 0)
            throw CryptoFormatError("not Base64: character " + std::to_string(i + 1) +
                                    " is outside the Base64 alphabet");
        clean.push_back(c);
    }
    if (clean.size() % 4 != 0)
        throw CryptoFormatError("not Base64: length " + std::to_string(clean.size()) + " is not a multiple of 4");
    std::size_t padding = 0;
    if (!clean.empty() && clean.back() == '=') {
        padding = 1;
        if (clean.size() >= 2 && clean[clean.size() - 2] == '=') padding = 2;
    }
    // '=' may only end the text, at most twice.
    const std::size_t firstPad = clean.find('=');
    // Each '=' must belong to the one or two counted at the end. "QQ==" passes, with its first '='
    // at 2 and 4 - 2 = 2; "Q===" fails, with its first '=' at 1.
    if (firstPad != std::string::npos && firstPad < clean.size() - padding)
        throw CryptoFormatError("not Base64: padding '=' inside the text");
    // Empty or all-blank text is valid and yields no bytes.
    if (clean.empty()) return {};
    Bytes out(clean.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                  static_cast<int>(clean.size()));
    if (n < 0) throw CryptoFormatError("not Base64");
    // EVP_DecodeBlock counts padding as zero bytes, so its result is a multiple of three. "QQ=="
    // gives 3, and taking off the 2 padding characters leaves the single byte 'A'.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

// The message carries only the caller's label, so deciphered text never gets into an error.
void RequireUtf8(std::string_view bytes, std::string_view what) {
    if (!engine::utf8::IsValid(bytes)) throw TextEncodingError(std::string(what) + " is not valid UTF-8 text");
}

// ---- text cipher ------------------------------------------------------------------------

Cryptography::Bytes Cryptography::Encrypt(std::span<const std::uint8_t> bytesToBeEncrypted,
                                          std::span<const std::uint8_t> passwordBytes) {
    // passwordBytes is key material rather than the phrase itself: EncryptText and DecryptText
    // pass the phrase's SHA-256, and TextKey also uses it as the cache id.
    const KeyIv k = TextKey(passwordBytes);
    return AesCbc(true, k.key.data(), k.iv.data(), bytesToBeEncrypted);
}

Cryptography::Bytes Cryptography::Decrypt(std::span<const std::uint8_t> bytesToBeDecrypted,
                                          std::span<const std::uint8_t> passwordBytes) {
    const KeyIv k = TextKey(passwordBytes);
    return AesCbc(false, k.key.data(), k.iv.data(), bytesToBeDecrypted);
}

// An absent value stays absent and does not touch the settings. An empty string is a value: it
// enciphers to one padding block, which is 24 Base64 characters.
std::optional<std::string> Cryptography::EncryptText(const std::optional<std::string>& plainText) {
    if (!plainText) return std::nullopt;
    return EncryptText(plainText, Text());
}

std::optional<std::string> Cryptography::EncryptText(const std::optional<std::string>& plainText,
                                                     std::string_view password) {
    if (!plainText) return std::nullopt;
    // Text that is not UTF-8 could be written but never read back.
    RequireUtf8(*plainText, "text to encipher");
    // Hashing gives 32 bytes of key material whatever the phrase length. DecryptText must do
    // exactly the same or the keys will differ.
    const auto passwordBytes = Sha256(AsBytes(password));
    const Bytes cipher = Encrypt(AsBytes(*plainText), passwordBytes);
    return ToBase64(cipher);
}

std::optional<std::string> Cryptography::DecryptText(const std::optional<std::string>& encryptedText) {
    if (!encryptedText) return std::nullopt;
    return DecryptText(encryptedText, Text());
}

// Undoes EncryptText step by step, and the exception tells where it stopped: CryptoFormatError for
// bad Base64, CryptoPaddingError for a wrong phrase or altered data, TextEncodingError when the
// padding held but the bytes are not UTF-8.
std::optional<std::string> Cryptography::DecryptText(const std::optional<std::string>& encryptedText,
                                                     std::string_view password) {
    if (!encryptedText) return std::nullopt;
    const Bytes cipher = FromBase64(*encryptedText);
    const auto passwordBytes = Sha256(AsBytes(password));
    Bytes plain = Decrypt(cipher, passwordBytes);
    std::string text(plain.begin(), plain.end());
    // The intermediate copy is wiped before the UTF-8 check, which may throw.
    OPENSSL_cleanse(plain.data(), plain.size());
    RequireUtf8(text, "deciphered text");
    return text;
}

// ---- resource files -------------------------------------------------------------------

RijndaelCipher Cryptography::CreateRijndael(std::string_view password, std::span<const std::uint8_t> salt) {
    // The seed is the phrase followed by the salt; the order is part of the file format.
    Bytes seed(password.begin(), password.end());
    seed.insert(seed.end(), salt.begin(), salt.end());
    std::array<std::uint8_t, 32> t = Sha256(seed);
    OPENSSL_cleanse(seed.data(), seed.size());
    {
        // One fetched digest and context for the whole chain: fetching per round
        // costs more than the hashing itself.
        std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md(EVP_MD_fetch(nullptr, "SHA256", nullptr), EVP_MD_free);
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        if (!md || !ctx) throw CodecError("SHA-256 is not available: " + OpenSslWhat());
        // The hash of the seed above was round 1, so counting starts at 2 and the chain makes
        // kFileKeyRounds hashes in total. Each round hashes the previous digest; writing back into
        // t is fine because Update has already taken it in.
        for (int i = 2; i <= kFileKeyRounds; ++i) {
            unsigned int len = 0;
            if (EVP_DigestInit_ex2(ctx.get(), md.get(), nullptr) != 1 ||
                EVP_DigestUpdate(ctx.get(), t.data(), t.size()) != 1 ||
                EVP_DigestFinal_ex(ctx.get(), t.data(), &len) != 1 || len != 32)
                throw CodecError("SHA-256 failed: " + OpenSslWhat());
        }
    }
    // The cipher keeps its own copy of the key, so t can be wiped next. The IV is not set here;
    // that is left to the caller.
    RijndaelCipher cipher(t);
    OPENSSL_cleanse(t.data(), t.size());
    return cipher;
}

Cryptography::Bytes Cryptography::DecryptBytesFile(std::span<const std::uint8_t> inByte) {
    return DecryptBytesFile(inByte, File());
}

// The file is a 16-byte IV, a 16-byte salt and the enciphered record; the record is an 8-byte
// length, an 8-byte tag, the payload and a 32-byte digest. A 100-byte payload makes a record of 16
// + 100 + 32 = 148 bytes, padded to 160, and a file of 192.
Cryptography::Bytes Cryptography::DecryptBytesFile(std::span<const std::uint8_t> inByte, std::string_view passPhrase) {
    if (inByte.size() < kResourceHeaderSize)
        throw ResourceFormatError("resource of " + std::to_string(inByte.size()) +
                                  " bytes is shorter than its 32-byte header");
    const std::size_t bodySize = inByte.size() - kResourceHeaderSize;
    if (bodySize == 0) throw ResourceFormatError("resource has a header but no body");
    // Tested before the costly key derivation, and so that a truncated file is reported as a
    // format error rather than as a wrong pass phrase.
    if (bodySize % RijndaelCipher::kBlockSize != 0)
        throw ResourceFormatError("resource body of " + std::to_string(bodySize) +
                                  " bytes is not a multiple of 16 (truncated or not a resource)");

    std::array<std::uint8_t, 16> iv{};
    std::memcpy(iv.data(), inByte.data(), 16);
    RijndaelCipher cipher = CreateRijndael(passPhrase, inByte.subspan(16, 16));
    cipher.SetIV(iv);
    Bytes inner;
    try {
        inner = cipher.Decrypt(inByte.subspan(kResourceHeaderSize));
    } catch (const CryptoPaddingError& e) {
        // Keeps the exception type, so callers can still tell this case apart, and adds where it
        // happened.
        throw CryptoPaddingError(std::string("resource: ") + e.what());
    }

    constexpr std::size_t kInnerHeader = 16;
    constexpr std::size_t kDigest = 32;
    if (inner.size() < kInnerHeader)
        throw ResourceFormatError("resource record of " + std::to_string(inner.size()) +
                                  " bytes is too short for its length and tag");
    // Read as signed so that a value with the top bit set is reported as negative; that test must
    // precede the unsigned comparison below.
    const auto length = static_cast<std::int64_t>(ReadLe64(inner.data()));
    // The tag (bytes 8..15) is not examined.
    const std::size_t available = inner.size() - kInnerHeader;
    if (length < 0) throw ResourceFormatError("resource payload length " + std::to_string(length) + " is negative");
    if (static_cast<std::uint64_t>(length) > available)
        throw ResourceFormatError("resource payload length " + std::to_string(length) +
                                  " is larger than the record's " + std::to_string(available) + " bytes");
    const auto n = static_cast<std::size_t>(length);
    // The subtraction cannot wrap, because length is known to be at most available. With a
    // 148-byte record available is 132: a length of 100 leaves 32 and passes, 101 leaves 31 and
    // throws.
    if (available - n < kDigest) throw ResourceFormatError("resource record ends inside its 32-byte digest field");

    Bytes payload;
    payload.reserve(n);
    const std::uint8_t* src = inner.data() + kInnerHeader;
    // The payload is stored without gaps, so the chunk size does not affect the result. A payload
    // shorter than one chunk is copied entirely by the remainder step, and an empty one yields an
    // empty vector.
    const std::size_t fullChunks = n / kResourceChunkSize;
    for (std::size_t c = 0; c < fullChunks; ++c) {
        payload.insert(payload.end(), src, src + kResourceChunkSize);
        src += kResourceChunkSize;
    }
    const std::size_t rest = n % kResourceChunkSize;
    if (rest > 0) payload.insert(payload.end(), src, src + rest);
    // The digest field that follows is consumed and not examined.
    return payload;
}

Cryptography::Bytes Cryptography::EncryptResourceFile(const Bytes& payload) {
    return EncryptResourceFile(payload, File());
}

// Writes the layout that DecryptBytesFile reads, so the two must change together. IV and salt are
// drawn anew for each call, so the same payload gives a different file each time.
Cryptography::Bytes Cryptography::EncryptResourceFile(const Bytes& payload, const std::string& filePassPhrase,
                                                      std::uint64_t tag) {
    std::array<std::uint8_t, 16> iv{};
    std::array<std::uint8_t, 16> salt{};
    if (RAND_bytes(iv.data(), 16) != 1 || RAND_bytes(salt.data(), 16) != 1)
        throw CodecError("no random bytes for the resource IV and salt: " + OpenSslWhat());

    Bytes inner;
    inner.reserve(16 + payload.size() + 32);
    WriteLe64(inner, static_cast<std::uint64_t>(payload.size()));
    WriteLe64(inner, tag);
    inner.insert(inner.end(), payload.begin(), payload.end());
    const auto digest = Sha256(payload);
    inner.insert(inner.end(), digest.begin(), digest.end());

    RijndaelCipher cipher = CreateRijndael(filePassPhrase, salt);
    cipher.SetIV(iv);
    const Bytes body = cipher.Encrypt(inner);

    // IV and salt go in front unenciphered, because the reader needs both before it can decipher
    // the body.
    Bytes out;
    out.reserve(32 + body.size());
    out.insert(out.end(), iv.begin(), iv.end());
    out.insert(out.end(), salt.begin(), salt.end());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}
