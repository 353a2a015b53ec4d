/*
 * Turns typed values into text, enciphers the entry name and the text separately, and hands both
 * to engine::PlayerPrefs; a read enciphers the name again, looks it up and deciphers what it
 * finds. The SPPKey overloads only build a key name and forward to the key-name overloads, and the
 * int, float and bool reads pass through GetRawText and then a ParseX function. An entry is found
 * only while the same pass phrase is in force as when it was written. That phrase is the state
 * kept here, a mutex-guarded copy set by Configure or loaded from the settings.
 */
#include "persistence/SecurePlayerPrefs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "persistence/Cryptography.h"

namespace {

// An empty password means "not loaded yet" and sends the next SPP_Password call to the settings;
// mutex guards each access to it.
struct PasswordState {
    std::mutex mutex;
    std::optional<std::string> password;
};

// A function-local static is built on first use, and that construction is thread-safe, so the
// state is ready even for a caller that runs during static initialisation.
PasswordState& P() {
    static PasswordState p;
    return p;
}

void CheckPassword(std::string_view pw) {
    if (pw.size() != SecurePlayerPrefs::kPasswordLength)
        throw SecurePrefsError("cipher setting \"securePrefs\" must be 63 characters long, found " +
                               std::to_string(pw.size()));
    // Whether char is signed or not, bytes from 0x80 up fail one of the two comparisons, so 63
    // characters also means 63 bytes.
    if (!std::all_of(pw.begin(), pw.end(), [](char c) { return c > 0x20 && c < 0x7f; }))
        throw SecurePrefsError("cipher setting \"securePrefs\" must be printable ASCII without blanks");
}

std::string KeyName(Enums::SPPKey key) { return std::string(Enums::Name(key)); }

// The postfix is appended without a separator: GameVersion with "2" names the same entry as the
// free string "GameVersion2".
std::string KeyName(Enums::SPPKey key, std::string_view postFix) {
    std::string name(Enums::Name(key));
    name += postFix;
    return name;
}

// Returns a view into the caller's text, so that text must outlive the result. NUL counts as blank
// here, and text made up of blanks alone comes back empty.
std::string_view Trim(std::string_view s) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\0';
    };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The size test has to come first, because this form of std::equal reads b for the whole
    // length of a. The unsigned char casts keep tolower defined for bytes above 0x7f.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "<store file>: secure entry "<key>"", so the player's error line names the file.
std::string EntryWhere(std::string_view keyName) {
    const std::filesystem::path file = engine::PlayerPrefs::Path();
    return (file.empty() ? std::string("prefs (in memory)") : file.string()) + ": secure entry \"" +
           std::string(keyName) + "\"";
}

// Being noreturn, it lets the GetX functions dereference their parsed optional right after the
// failure branch.
[[noreturn]] void NotOfKind(std::string_view keyName, const char* kind) {
    throw SecurePrefsError(EntryWhere(keyName) + " does not hold " + kind);
}

}  // namespace

// ---- pass phrase and cipher --------------------------------------------------------

void SecurePlayerPrefs::Configure(std::string_view password) {
    // Checked before the lock and the assignment, so a rejected phrase leaves the one in force
    // untouched.
    CheckPassword(password);
    PasswordState& p = P();
    std::lock_guard lock(p.mutex);
    p.password = std::string(password);
}

void SecurePlayerPrefs::ResetConfiguration() {
    PasswordState& p = P();
    std::lock_guard lock(p.mutex);
    p.password.reset();
}

// Returns a copy, so no caller holds a reference to the guarded string after the lock is released.
// The lock is not held while the settings are searched.
std::string SecurePlayerPrefs::SPP_Password() {
    PasswordState& p = P();
    {
        std::lock_guard lock(p.mutex);
        if (p.password) return *p.password;
    }
    const nlohmann::json* v = engine::Settings::Find("cipher.securePrefs");
    if (!v) throw SecurePrefsError("cipher setting \"securePrefs\" is missing");
    if (!v->is_string()) throw SecurePrefsError("cipher setting \"securePrefs\" must be a string");
    const std::string pw = v->get<std::string>();
    // A malformed setting throws before it is cached, so a later call looks at the settings again
    // instead of finding a bad phrase stored.
    CheckPassword(pw);
    std::lock_guard lock(p.mutex);
    p.password = pw;
    return pw;
}

std::string SecurePlayerPrefs::Encrypt(std::string_view key) {
    return *Cryptography::EncryptText(std::string(key), SPP_Password());
}

// Each codec error is rethrown as its own type with the file and key name put in front, so callers
// can still tell bad format, bad padding and bad encoding apart. A SecurePrefsError from
// SPP_Password passes through unchanged.
std::string SecurePlayerPrefs::Decrypt(std::string_view value, std::string_view keyName) {
    const std::string where = EntryWhere(keyName) + ": ";
    try {
        return *Cryptography::DecryptText(std::string(value), SPP_Password());
    } catch (const CryptoFormatError& e) {
        throw CryptoFormatError(where + e.what());
    } catch (const CryptoPaddingError& e) {
        throw CryptoPaddingError(where + e.what());
    } catch (const TextEncodingError& e) {
        throw TextEncodingError(where + e.what());
    }
}

std::string SecurePlayerPrefs::EntryName(std::string_view keyName) { return Encrypt(keyName); }

std::optional<std::string> SecurePlayerPrefs::GetRawText(std::string_view Key) {
    // The lookup uses the enciphered name, while Decrypt gets the plain key so that an error
    // message shows a name people can read.
    const std::string stored = engine::PlayerPrefs::GetString(Encrypt(Key), "");
    if (stored.empty()) return std::nullopt;
    return Decrypt(stored, Key);
}

namespace {

// An entry name the text cipher could have written: Base64 of whole 16-byte blocks.
bool LooksEnciphered(std::string_view key) {
    // The minimum of 24 is one 16-byte block in Base64, and it also keeps the padding loop inside
    // the string.
    if (key.size() < 24 || key.size() % 4 != 0) return false;
    std::size_t pad = 0;
    while (pad < 2 && key[key.size() - 1 - pad] == '=') ++pad;
    const std::string_view body = key.substr(0, key.size() - pad);
    const bool alphabet = std::all_of(body.begin(), body.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
    });
    // Every 4 characters stand for 3 bytes, less the padding: 24 characters ending in "==" give 18
    // - 2 = 16 and pass, while 24 without padding give 18 and do not.
    return alphabet && (key.size() / 4 * 3 - pad) % 16 == 0;
}

}  // namespace

// Tries entry names rather than values, and one name that deciphers is enough to accept the store.
// Damage to some entries therefore does not stop the game here; it shows up when those entries are
// read.
void SecurePlayerPrefs::RequireReadableStore() {
    std::size_t enciphered = 0;
    for (const std::string& key : engine::PlayerPrefs::Keys()) {
        if (!LooksEnciphered(key)) continue;
        ++enciphered;
        try {
            (void)Cryptography::DecryptText(key, SPP_Password());
            return;
        } catch (const CodecError&) {}
    }
    // Names that do not look enciphered were not counted, so a store holding only plain entries
    // passes like an empty one.
    if (enciphered == 0) return;
    const std::filesystem::path file = engine::PlayerPrefs::Path();
    throw SecurePrefsError((file.empty() ? std::string("prefs (in memory)") : file.string()) + ": none of its " +
                           std::to_string(enciphered) +
                           " player entries can be read with the configured \"cipher.securePrefs\" pass phrase "
                           "(they were written with another one); nothing was changed");
}

// ---- text forms ----------------------------------------------------------------------

std::string SecurePlayerPrefs::IntToText(int value) { return std::to_string(value); }

std::string SecurePlayerPrefs::BoolToText(bool value) { return value ? "True" : "False"; }

// Takes the shortest round-trip digits from to_chars and lays them out again by hand, because the
// notation and exponent style wanted here differ from what to_chars writes. NaN, infinities and
// zero are settled first, so the digit code sees only finite non-zero magnitudes.
std::string SecurePlayerPrefs::FloatToText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // signbit is needed because -0.0f < 0 is false; it is what keeps the sign of negative zero.
    const bool negative = std::signbit(value);
    if (value == 0.0f) return negative ? "-0" : "0";

    // Shortest round-trip digits and the decimal exponent, from "d.ddde+XX".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits.push_back(c);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    std::string_view expText = sci.substr(ePos + 1);
    // from_chars does not accept a leading '+', so for "1e+20" the sign must go or the exponent
    // would stay 0.
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    const int count = static_cast<int>(digits.size());
    // For 1.5 the digits are "15" and the exponent 0, so digPos is 1; for 0.0001 the exponent is
    // -4 and digPos is -3, the smallest value still written plainly.
    const int digPos = exponent + 1;  // digits before the decimal point
    const int maxDigits = std::max(count, 9);
    std::string out = negative ? "-" : "";
    // 1E+09 has digPos 10, above the 9 allowed, and turns scientific; 0.00001 has digPos -4 and
    // becomes "1E-05".
    if (digPos > maxDigits || digPos < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int a = std::abs(exponent);
        if (a < 10) out += '0';
        out += std::to_string(a);
    } else if (digPos > 0) {
        // Digits that end before the decimal point are filled up with zeros: "12345679" with
        // digPos 9 becomes "123456790". Otherwise the point goes inside, so "15" with digPos 1
        // becomes "1.5".
        if (count <= digPos) {
            out += digits;
            out.append(static_cast<std::size_t>(digPos - count), '0');
        } else {
            out.append(digits, 0, static_cast<std::size_t>(digPos));
            out += '.';
            out.append(digits, static_cast<std::size_t>(digPos), std::string::npos);
        }
    } else {
        out += "0.";
        // -digPos zeros follow the point: 0.0001 has digPos -3 and gets three before its digit,
        // while 0.1 has digPos 0 and gets none.
        out.append(static_cast<std::size_t>(-digPos), '0');
        out += digits;
    }
    return out;
}

// Surrounding blanks and one leading '+' are allowed, so " +42 " gives 42. Empty text, "42x" and
// out-of-range numbers such as "2147483648" give nullopt.
std::optional<int> SecurePlayerPrefs::ParseInt(std::string_view text) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        // from_chars takes a '-' itself, so without this test "+-5" would be read as -5.
        if (!t.empty() && t.front() == '-') return std::nullopt;
    }
    if (t.empty()) return std::nullopt;
    int v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<bool> SecurePlayerPrefs::ParseBool(std::string_view text) {
    const std::string_view t = Trim(text);
    if (EqualsNoCase(t, "true")) return true;
    if (EqualsNoCase(t, "false")) return false;
    return std::nullopt;
}

// The sign is taken off first and applied at the end, which covers the spelled-out infinity as
// well and turns "-0" back into negative zero. NaN comes back the same whatever its sign.
std::optional<float> SecurePlayerPrefs::ParseFloat(std::string_view text) {
    std::string_view t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty() || t.front() == '+' || t.front() == '-') return std::nullopt;
    if (EqualsNoCase(t, "Infinity") || t == "\xE2\x88\x9E")
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    if (EqualsNoCase(t, "NaN")) return std::numeric_limits<float>::quiet_NaN();
    float v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // Trailing characters are refused, and so is a number outside the float range such as "1E+50",
    // rather than being clamped.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    if (std::isnan(v) || std::isinf(v)) return std::nullopt;  // only the spelled-out forms above
    return negative ? -v : v;
}

// ---- writes ---------------------------------------------------------------------------

void SecurePlayerPrefs::SetInt(SPPKey Key, int Value) { SetInt(KeyName(Key), Value); }
void SecurePlayerPrefs::SetInt(SPPKey Key, std::string_view postFix, int Value) {
    SetInt(KeyName(Key, postFix), Value);
}
void SecurePlayerPrefs::SetInt(std::string_view Key, int Value) {
    // No kind is stored beside the text, so an entry written here as "42" can also be read by
    // GetFloat or GetString.
    engine::PlayerPrefs::SetString(Encrypt(Key), Encrypt(IntToText(Value)));
}
void SecurePlayerPrefs::SetString(SPPKey Key, std::string_view Value) { SetString(KeyName(Key), Value); }
void SecurePlayerPrefs::SetString(std::string_view Key, std::string_view Value) {
    engine::PlayerPrefs::SetString(Encrypt(Key), Encrypt(Value));
}
void SecurePlayerPrefs::SetFloat(SPPKey Key, float Value) { SetFloat(KeyName(Key), Value); }
void SecurePlayerPrefs::SetFloat(std::string_view Key, float Value) {
    engine::PlayerPrefs::SetString(Encrypt(Key), Encrypt(FloatToText(Value)));
}
void SecurePlayerPrefs::SetBool(SPPKey Key, bool Value) { SetBool(KeyName(Key), Value); }
void SecurePlayerPrefs::SetBool(std::string_view Key, bool Value) {
    engine::PlayerPrefs::SetString(Encrypt(Key), Encrypt(BoolToText(Value)));
}

// ---- reads ------------------------------------------------------------------------------

std::string SecurePlayerPrefs::GetString(SPPKey Key) { return GetString(KeyName(Key), ""); }

std::string SecurePlayerPrefs::GetString(std::string_view Key, std::string_view defulatValue) {
    // The text is returned exactly as deciphered; unlike the parsed kinds, strings are not
    // trimmed.
    std::optional<std::string> text = GetRawText(Key);
    return text ? std::move(*text) : std::string(defulatValue);
}

// A stored int equal to kAbsentInt looks the same as a missing entry; use HasKey where that
// difference matters.
int SecurePlayerPrefs::GetInt(SPPKey Key) { return GetInt(KeyName(Key), kAbsentInt); }
int SecurePlayerPrefs::GetInt(SPPKey Key, int defValue) { return GetInt(KeyName(Key), defValue); }
int SecurePlayerPrefs::GetInt(SPPKey Key, std::string_view postFix) {
    return GetInt(KeyName(Key, postFix), kAbsentInt);
}
int SecurePlayerPrefs::GetInt(std::string_view Key, int defValue) {
    const std::optional<std::string> text = GetRawText(Key);
    // Only an absent entry yields the default. One that is present but not an int throws, so
    // damage is not mistaken for a new player's missing value.
    if (!text) return defValue;
    const std::optional<int> v = ParseInt(*text);
    if (!v) NotOfKind(Key, "an int");
    return *v;
}

float SecurePlayerPrefs::GetFloat(SPPKey Key) { return GetFloat(KeyName(Key), kAbsentFloat); }
float SecurePlayerPrefs::GetFloat(std::string_view Key, float defValue) {
    const std::optional<std::string> text = GetRawText(Key);
    if (!text) return defValue;
    const std::optional<float> v = ParseFloat(*text);
    if (!v) NotOfKind(Key, "a float");
    return *v;
}

bool SecurePlayerPrefs::GetBool(SPPKey Key, bool defVal) { return GetBool(KeyName(Key), defVal); }
bool SecurePlayerPrefs::GetBool(std::string_view Key, bool defVal) {
    const std::optional<std::string> text = GetRawText(Key);
    if (!text) return defVal;
    const std::optional<bool> v = ParseBool(*text);
    if (!v) NotOfKind(Key, "a bool");
    return *v;
}

// ---- store operations -------------------------------------------------------------------

bool SecurePlayerPrefs::HasKey(SPPKey Key) { return HasKey(KeyName(Key)); }
// Looks for the name alone and deciphers no value, so true does not promise that a GetX call will
// succeed.
bool SecurePlayerPrefs::HasKey(std::string_view Key) { return engine::PlayerPrefs::HasKey(Encrypt(Key)); }

void SecurePlayerPrefs::DeleteKey(SPPKey Key) { DeleteKey(KeyName(Key)); }
void SecurePlayerPrefs::DeleteKey(std::string_view Key) { engine::PlayerPrefs::DeleteKey(Encrypt(Key)); }

void SecurePlayerPrefs::DeleteAll() {
    // On a phone the device identifiers live outside the app's settings; here they
    // are in the store, so read them before it is emptied and put them back.
    (void)Enums::DeviceUniqueIdentifier();
    engine::PlayerPrefs::DeleteAll();
    Enums::RestorePlatformIdentifiers();
}

void SecurePlayerPrefs::Save() { engine::PlayerPrefs::Save(); }
