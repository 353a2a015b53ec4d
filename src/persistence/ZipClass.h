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
    // The most Unzip inflates: far above any shipped resource (the level database
    // holds well under 1 MiB of text), far below what a forged stream could ask for.
    static constexpr std::size_t kMaxUnzippedSize = 16u << 20;

    // The decompressed bytes decoded as UTF-8 text. GzipError when the bytes are not
    // gzip, are cut short, fail the stream's CRC or length check, or inflate beyond
    // kMaxUnzippedSize (found out after at most that much output, never more);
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
    // maxOutput: a GzipError is raised as soon as the stream yields more bytes.
    explicit GzipInputBuffer(std::span<const std::uint8_t> gzipBytes,
                             std::size_t maxOutput = static_cast<std::size_t>(-1));
    ~GzipInputBuffer() override;
    GzipInputBuffer(const GzipInputBuffer&) = delete;
    GzipInputBuffer& operator=(const GzipInputBuffer&) = delete;

protected:
    int_type underflow() override;

private:
    std::span<const std::uint8_t> in_;
    std::size_t maxOutput_;
    std::size_t produced_ = 0;
    void* stream_ = nullptr;  // z_stream, kept out of this header
    bool finished_ = false;
    char out_[ZipClass::kCopyBufferSize];
};
