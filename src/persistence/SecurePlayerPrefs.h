#pragma once
// The only way the game writes its own player state: a static facade over the plain
// settings store (engine::PlayerPrefs) in which both the entry name and the value are
// enciphered with the text cipher under SPP_Password, so the stored file shows
// neither which settings exist nor their values.
//
// Key names: an SPPKey member's name exactly as declared (optionally followed by a
// postfix) or a free string; both forms share one name space ("GameVersion" and
// SPPKey::GameVersion are the same entry). Because the text cipher is
// deterministic, Encrypt(key name) is the stored entry name.
//
// Value text forms before enciphering:
//   int    decimal digits, '-' when negative ("-42")
//   bool   "True" / "False" (read back case-insensitively)
//   float  the shortest text that reads back to the same float, in the platform's
//          general form: plain digits while the decimal exponent stays within
//          -5 < e < max(digits, 9), otherwise scientific with an upper-case E, a
//          sign and at least two exponent digits: "0.1", "1.5", "-60", "0.0001",
//          "123456790", "1E+20", "1E-05", "3.4028235E+38"; "NaN", "Infinity",
//          "-Infinity"; "-0" for negative zero.
//   string the string itself (UTF-8)
//
// A stored value that is not valid cipher text, does not decipher, or does not parse
// as the requested kind raises from the GetX call (CryptoFormatError,
// CryptoPaddingError, TextEncodingError or SecurePrefsError, the message naming the
// key); the entry is left as it is. An entry the store holds as the empty string
// counts as absent.
//
// SPP_Password is the "cipher.securePrefs" setting (63 printable ASCII characters),
// read on first use unless Configure() set it.
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "persistence/CodecErrors.h"
#include "persistence/Enums.h"

// A deciphered value that does not parse as the requested kind, or a missing or
// malformed pass phrase setting.
class SecurePrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SecurePlayerPrefs {
public:
    using SPPKey = Enums::SPPKey;
    static constexpr std::size_t kPasswordLength = 63;
    static constexpr int kAbsentInt = std::numeric_limits<int>::min();
    static constexpr float kAbsentFloat = std::numeric_limits<float>::lowest();

    static void SetInt(SPPKey Key, int Value);
    static void SetInt(std::string_view Key, int Value);
    static void SetInt(SPPKey Key, std::string_view postFix, int Value);
    static void SetString(SPPKey Key, std::string_view Value);
    static void SetString(std::string_view Key, std::string_view Value);
    static void SetFloat(SPPKey Key, float Value);
    static void SetFloat(std::string_view Key, float Value);
    static void SetBool(SPPKey Key, bool Value);
    static void SetBool(std::string_view Key, bool Value);

    // Stored string, or "" when absent.
    static std::string GetString(SPPKey Key);
    static std::string GetString(std::string_view Key, std::string_view defulatValue);
    // Stored int, or kAbsentInt (-2147483648) when absent.
    static int GetInt(SPPKey Key);
    static int GetInt(SPPKey Key, int defValue);
    static int GetInt(SPPKey Key, std::string_view postFix);
    static int GetInt(std::string_view Key, int defValue);
    // Stored float, or kAbsentFloat (-3.4028235E+38) when absent.
    static float GetFloat(SPPKey Key);
    static float GetFloat(std::string_view Key, float defValue);
    static bool GetBool(SPPKey Key, bool defVal);
    static bool GetBool(std::string_view Key, bool defVal);

    static bool HasKey(SPPKey Key);
    static bool HasKey(std::string_view Key);
    static void DeleteKey(SPPKey Key);
    static void DeleteKey(std::string_view Key);
    // Empties the whole settings store, plain entries included. The desktop's
    // stand-ins for the phone's device identifiers (see Enums) are written back.
    static void DeleteAll();
    // Flushes the settings store to disk.
    static void Save();

    // The deciphered value text, nullopt when absent (raises like GetX when the
    // entry does not decipher). For tools that show entries of unknown kind.
    static std::optional<std::string> GetRawText(std::string_view Key);
    // The stored (enciphered) entry name of a key name.
    static std::string EntryName(std::string_view keyName);

    // Raises SecurePrefsError ("<store file>: ...") when the open settings store holds
    // enciphered entries and not one of them deciphers under SPP_Password: another
    // pass phrase wrote them, and carrying on would start a new player beside them.
    // Reads only; a store with no enciphered entries (a new player) passes.
    static void RequireReadableStore();

    // Sets SPP_Password explicitly (tests, tools). SecurePrefsError unless it is 63
    // printable ASCII characters without blanks. Clears nothing in the store.
    static void Configure(std::string_view password);
    static void ResetConfiguration();

    // The text forms of the table above.
    static std::string IntToText(int value);
    static std::string BoolToText(bool value);
    static std::string FloatToText(float value);
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);

private:
    static std::string Encrypt(std::string_view key);
    static std::string Decrypt(std::string_view value, std::string_view keyName);
    static std::string SPP_Password();
};
