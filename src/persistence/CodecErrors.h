#pragma once
// Errors raised by the codecs. Each kind has its own class so callers can tell a
// damaged file from a wrong pass phrase; the message always says what failed and
// never carries a pass phrase or a deciphered value.
#include <stdexcept>

class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The built-in pass phrases or the text salt are missing or malformed in the
// settings (the message names the setting, never its value).
class CryptoConfigError : public CodecError {
public:
    using CodecError::CodecError;
};

// Text that is not valid Base64.
class CryptoFormatError : public CodecError {
public:
    using CodecError::CodecError;
};

// Wrong pass phrase or altered ciphertext: the padding did not check out.
class CryptoPaddingError : public CodecError {
public:
    using CodecError::CodecError;
};

// A resource file that is truncated or was never one of ours.
class ResourceFormatError : public CodecError {
public:
    using CodecError::CodecError;
};

// Bytes that should be UTF-8 text and are not.
class TextEncodingError : public CodecError {
public:
    using CodecError::CodecError;
};

// A stream that is not gzip, is truncated, or fails its check sum.
class GzipError : public CodecError {
public:
    using CodecError::CodecError;
};
