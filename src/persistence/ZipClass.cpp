/*
 * Inflates gzip bytes through a pull-style stream buffer and compresses text in one go. Unzip
 * wraps the input in a GzipInputBuffer, CopyTo draws from it until underflow reports the end, and
 * the collected bytes are checked as UTF-8. Failures travel as exceptions out of underflow,
 * through CopyTo, to the caller.
 */
#include "persistence/ZipClass.h"

#include <zlib.h>

#include <istream>
#include <ostream>
#include <sstream>

#include "persistence/Cryptography.h"

namespace {

constexpr int kGzipWindowBits = 16 + MAX_WBITS;  // gzip wrapper only, no auto-detect

z_stream* Z(void* p) { return static_cast<z_stream*>(p); }

// zlib leaves msg null for some errors, and a std::string must not be built from a null pointer.
std::string ZlibMessage(const z_stream* z, const char* fallback) {
    return z->msg ? std::string(z->msg) : std::string(fallback);
}

}  // namespace

// Keeps only a view of gzipBytes, so the caller's bytes must outlive this object.
GzipInputBuffer::GzipInputBuffer(std::span<const std::uint8_t> gzipBytes, std::size_t maxOutput)
    : in_(gzipBytes), maxOutput_(maxOutput) {
    if (in_.empty()) throw GzipError("not gzip: the stream is empty");
    if (in_.size() < 2 || in_[0] != 0x1f || in_[1] != 0x8b)
        throw GzipError("not gzip: the stream does not start with the gzip signature 1f 8b");
    auto* z = new z_stream{};
    z->next_in = const_cast<Bytef*>(in_.data());
    z->avail_in = static_cast<uInt>(in_.size());
    if (in_.size() > UINT32_MAX) {
        delete z;
        throw GzipError("gzip stream too large");
    }
    // A throwing constructor does not run the destructor, so z is deleted by hand; stream_ is set
    // only after initialisation succeeds, which lets the destructor pair it with inflateEnd.
    if (inflateInit2(z, kGzipWindowBits) != Z_OK) {
        delete z;
        throw GzipError("cannot start the gzip decompressor");
    }
    stream_ = z;
    // An empty get area makes the first read call underflow.
    setg(out_, out_, out_);
}

GzipInputBuffer::~GzipInputBuffer() {
    if (stream_) {
        inflateEnd(Z(stream_));
        delete Z(stream_);
    }
}

GzipInputBuffer::int_type GzipInputBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    z_stream* z = Z(stream_);
    // Goes round again when a call yields no output, as after an empty member, since returning
    // then would look like the end of the data.
    while (!finished_) {
        z->next_out = reinterpret_cast<Bytef*>(out_);
        z->avail_out = sizeof out_;
        const int ret = inflate(z, Z_NO_FLUSH);
        const std::size_t produced = sizeof out_ - z->avail_out;
        if (ret == Z_STREAM_END) {
            if (z->avail_in == 0) {
                // Output from this same call is still handed out below; the next underflow finds
                // finished_ set and returns eof.
                finished_ = true;
            } else if (z->avail_in >= 2 && z->next_in[0] == 0x1f && z->next_in[1] == 0x8b) {
                // The reset keeps the input position but not produced_, which is a field of this
                // class and runs on, so maxOutput_ limits all members together.
                inflateReset(z);  // the next gzip member
            } else {
                throw GzipError("unexpected bytes after the end of the gzip stream");
            }
        } else if (ret == Z_OK || ret == Z_BUF_ERROR) {
            if (produced == 0 && z->avail_in == 0)
                throw GzipError("gzip stream is truncated (ends before its trailer)");
        } else if (ret == Z_DATA_ERROR) {
            throw GzipError("not a valid gzip stream: " + ZlibMessage(z, "data error"));
        } else if (ret == Z_MEM_ERROR) {
            throw GzipError("out of memory while decompressing");
        } else {
            throw GzipError("gzip decompressor failed: " + ZlibMessage(z, "stream error"));
        }
        if (produced > 0) {
            // produced_ never exceeds maxOutput_, so this subtraction cannot wrap, whereas adding
            // could with the default limit. Exactly 16 MiB passes under Unzip's limit; one byte
            // more throws.
            if (produced > maxOutput_ - produced_)
                throw GzipError("gzip content is larger than the " + std::to_string(maxOutput_ >> 20) +
                                " MiB this game reads from one stream");
            produced_ += produced;
            setg(out_, out_, out_ + produced);
            return traits_type::to_int_type(*gptr());
        }
    }
    return traits_type::eof();
}

void ZipClass::CopyTo(std::streambuf& src, std::streambuf& dest) {
    char buffer[kCopyBufferSize];
    for (;;) {
        const std::streamsize n = src.sgetn(buffer, sizeof buffer);
        if (n <= 0) break;
        // A short write is an error; a short read is just the last piece, so 10000 bytes arrive as
        // 4096, 4096 and 1808.
        if (dest.sputn(buffer, n) != n) throw CodecError("cannot write the copied bytes");
    }
}

// Works on the buffers directly because formatted and unformatted istream calls catch a buffer's
// exception and merely set badbit, which would hide a GzipError.
void ZipClass::CopyTo(std::istream& src, std::ostream& dest) {
    if (!src.rdbuf() || !dest.rdbuf()) throw CodecError("CopyTo needs two streams with buffers");
    CopyTo(*src.rdbuf(), *dest.rdbuf());
}

std::string ZipClass::Unzip(std::span<const std::uint8_t> bytes) {
    GzipInputBuffer gzip(bytes, kMaxUnzippedSize);
    std::stringbuf memory(std::ios::out);
    CopyTo(gzip, memory);
    std::string text = std::move(memory).str();
    // Checked once on the whole text, since a multi-byte character may straddle two copied pieces.
    RequireUtf8(text, "decompressed text");
    return text;
}

std::vector<std::uint8_t> ZipClass::Gzip(std::string_view text) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw GzipError("cannot start the gzip compressor");
    std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(text.size())) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int ret;
    // Z_OK means the output filled up before the end. The used count is taken before the resize,
    // and next_out is set again because resizing may move the bytes.
    while ((ret = deflate(&z, Z_FINISH)) == Z_OK) {
        const std::size_t used = out.size() - z.avail_out;
        out.resize(out.size() * 2);
        z.next_out = out.data() + used;
        z.avail_out = static_cast<uInt>(out.size() - used);
    }
    const std::size_t total = z.total_out;
    deflateEnd(&z);
    // Tested after deflateEnd, so the compressor's memory is released on failure too.
    if (ret != Z_STREAM_END) throw GzipError("gzip compressor failed");
    out.resize(total);
    return out;
}
