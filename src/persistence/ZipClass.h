#pragma once
// gzip (RFC 1952) for the shipped resources: the game reads, the content tool writes.
// Only gzip is accepted on input, never raw deflate or a zlib stream; concatenated
// gzip members are read one after another.
#include <cstdint>
#include <iosfwd>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/CodecErrors.h"

class ZipClass {
public:
    static constexpr std::size_t kCopyBufferSize = 4096;

    // The decompressed bytes decoded as UTF-8 text. GzipError when the bytes are not
    // gzip, are cut short, or fail the stream's CRC or length check;
    // TextEncodingError when the content is not UTF-8.
    static std::string Unzip(std::span<const std::uint8_t> bytes);
    // RFC 1952 gzip of the text (best compression, no file name, time stamp 0, so
    // the same text always gives the same bytes).
    static std::vector<std::uint8_t> Gzip(std::string_view text);
    // Copies src to its end into dest, 4096 bytes at a time. Errors raised by either
    // stream buffer (a gzip reader's GzipError, for instance) reach the caller.
    static void CopyTo(std::streambuf& src, std::streambuf& dest);
    static void CopyTo(std::istream& src, std::ostream& dest);
};

// A read-only stream buffer that inflates a gzip byte range held in memory.
class GzipInputBuffer : public std::streambuf {
public:
    explicit GzipInputBuffer(std::span<const std::uint8_t> gzipBytes);
    ~GzipInputBuffer() override;
    GzipInputBuffer(const GzipInputBuffer&) = delete;
    GzipInputBuffer& operator=(const GzipInputBuffer&) = delete;

protected:
    int_type underflow() override;

private:
    std::span<const std::uint8_t> in_;
    std::size_t consumed_ = 0;
    void* stream_ = nullptr;  // z_stream, kept out of this header
    bool finished_ = false;
    char out_[ZipClass::kCopyBufferSize];
};
