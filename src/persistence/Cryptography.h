#pragma once
// The game's two ciphers.
//
// Text cipher: a deterministic AES-256-CBC transform. Key material is the SHA-256 of
// the pass phrase; PBKDF2-HMAC-SHA1 over the fixed 8-byte text salt (1000 rounds)
// gives 48 bytes: AES key (32) then IV (16). PKCS#7 padding, standard Base64 out.
// Being deterministic is what lets the secure preferences use enciphered key names
// as lookup keys.
//
// Encrypted resource file (little-endian):
//   [0,16) IV  [16,32) salt  [32,end) AES-256-CBC/PKCS#7 body, a multiple of 16.
//   Key = T1000 where T1 = SHA-256(pass phrase bytes + salt), Ti = SHA-256(Ti-1).
//   Body plaintext: int64 length N, uint64 tag (not examined), N payload bytes,
//   32-byte digest field (SHA-256 of the payload when we write it; not examined).
//
// The built-in pass phrases and the text salt are settings ("cipher" object of the
// settings file: "text" 125 chars, "file" 126 chars, "textSalt" 16 hex digits). They
// are read once, on first use, unless Configure() was called; they are never logged.
//
// Derived text-cipher keys are cached per pass phrase (the result depends only on the
// pass phrase and the salt, so output is byte-identical). SetKeyCacheEnabled(false)
// restores the derive-every-call behaviour (used to measure the cache).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/CodecErrors.h"

// An AES-256-CBC cipher with PKCS#7 padding and its key set; the caller sets the IV.
class RijndaelCipher {
public:
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kBlockSize = 16;

    RijndaelCipher(const std::array<std::uint8_t, kKeySize>& key);
    ~RijndaelCipher();
    RijndaelCipher(const RijndaelCipher&) = default;
    RijndaelCipher& operator=(const RijndaelCipher&) = default;

    void SetIV(const std::array<std::uint8_t, kBlockSize>& iv) { iv_ = iv; }
    const std::array<std::uint8_t, kBlockSize>& IV() const { return iv_; }

    std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain) const;
    // CryptoPaddingError when the length is not a positive multiple of 16 or the
    // padding is wrong (wrong key or altered data).
    std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> cipher) const;

private:
    std::array<std::uint8_t, kKeySize> key_{};
    std::array<std::uint8_t, kBlockSize> iv_{};
};

class Cryptography {
public:
    static constexpr std::size_t kTextPassPhraseLength = 125;
    static constexpr std::size_t kFilePassPhraseLength = 126;
    static constexpr std::size_t kTextSaltLength = 8;
    static constexpr std::size_t kResourceHeaderSize = 32;  // IV + salt
    static constexpr std::size_t kResourceChunkSize = 131072;
    static constexpr int kTextIterations = 1000;
    static constexpr int kFileKeyRounds = 1000;

    using Bytes = std::vector<std::uint8_t>;
    using Salt8 = std::array<std::uint8_t, kTextSaltLength>;

    // Sets the built-in values explicitly (tools, tests). Pass phrases must be
    // printable ASCII without blanks, of the lengths above; CryptoConfigError
    // otherwise. Clears the key cache.
    static void Configure(std::string_view text, std::string_view file, const Salt8& salt8);
    // Same, with the salt as 16 hex digits (the settings file's form).
    static void Configure(std::string_view text, std::string_view file, std::string_view saltHex);
    // Reads the "cipher" object of engine::Settings now. CryptoConfigError naming the
    // missing or malformed field.
    static void ConfigureFromSettings();
    // Forgets the values (the next use reads the settings again).
    static void ResetConfiguration();
    static bool IsConfigured();
    // 16 hex digits to 8 bytes; CryptoConfigError when malformed.
    static Salt8 ParseSalt(std::string_view hex);

    // Text cipher; nullopt in gives nullopt out.
    static std::optional<std::string> EncryptText(const std::optional<std::string>& plainText);
    static std::optional<std::string> EncryptText(const std::optional<std::string>& plainText,
                                                  std::string_view password);
    // CryptoFormatError (not Base64), CryptoPaddingError (wrong pass phrase or altered
    // text), TextEncodingError (deciphered bytes are not UTF-8).
    static std::optional<std::string> DecryptText(const std::optional<std::string>& encryptedText);
    static std::optional<std::string> DecryptText(const std::optional<std::string>& encryptedText,
                                                  std::string_view password);

    // The raw text cipher over 32 bytes of key material (SHA-256 of a pass phrase).
    static Bytes Encrypt(std::span<const std::uint8_t> bytesToBeEncrypted, std::span<const std::uint8_t> passwordBytes);
    static Bytes Decrypt(std::span<const std::uint8_t> bytesToBeDecrypted, std::span<const std::uint8_t> passwordBytes);

    // Reads an encrypted resource file and returns its payload. ResourceFormatError
    // for a truncated or foreign file, CryptoPaddingError for a wrong pass phrase or
    // an altered body. Never reads past the buffer.
    static Bytes DecryptBytesFile(std::span<const std::uint8_t> inByte);
    static Bytes DecryptBytesFile(std::span<const std::uint8_t> inByte, std::string_view passPhrase);

    // Writes an encrypted resource file (for the content build tool): fresh random IV
    // and salt, digest = SHA-256 of the payload.
    static Bytes EncryptResourceFile(const Bytes& payload, const std::string& filePassPhrase, std::uint64_t tag = 0);
    static Bytes EncryptResourceFile(const Bytes& payload);

    // The resource cipher: key derived from the pass phrase and the 16-byte salt.
    static RijndaelCipher CreateRijndael(std::string_view password, std::span<const std::uint8_t> salt);

    // Standard Base64 (with '=' padding, no line breaks).
    static std::string ToBase64(std::span<const std::uint8_t> bytes);
    // Accepts blanks and line breaks between characters like the platform's decoder;
    // CryptoFormatError for anything else that is not Base64.
    static Bytes FromBase64(std::string_view text);

    static std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> bytes);

    static void SetKeyCacheEnabled(bool enabled);
    static bool KeyCacheEnabled();
    static void ClearKeyCache();

    // The settings the no-pass-phrase forms use; read the settings on first call.
    static std::string Text();
    static std::string File();
    static Salt8 TextSalt();
};

// Raises TextEncodingError (with `what` in the message) unless the bytes are UTF-8.
void RequireUtf8(std::string_view bytes, std::string_view what);
