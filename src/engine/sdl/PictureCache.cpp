/*
 * Keeps painted ARGB8888 pictures on disk, one zstd-compressed file per key, in a folder named by
 * a hash of the version text. Loading and checking try the cache's own file first and then the
 * seed's, and both go through ReadHeader, which accepts a file only when version, key and length
 * fit. Store compresses the pixels, writes head and payload to a temporary file and renames it
 * into place. Store's writing order and ReadHeader's reading order are one layout and must change
 * together.
 */
#include "engine/sdl/PictureCache.h"

#include <SDL.h>
#include <unistd.h>
#include <zstd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"

namespace engine::sdl {

namespace {

constexpr char kMagic[4] = {'Z', 'P', 'I', 'C'};
constexpr std::uint32_t kFormat = 1;
constexpr std::uint32_t kMaxSide = 4096;
constexpr std::uint32_t kMaxText = 4096;
// Fast to write on the painter thread, and still several times smaller than the pixels.
constexpr int kLevel = 3;

// Folder and file names: letters, digits and a few marks stay, the rest is escaped,
// so a picture's name can never leave the folder.
std::string SafeName(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        // The percent sign is escaped too, so "a/b" becomes "a%2Fb" while a key that already reads
        // "a%2Fb" becomes "a%252Fb".
        if (std::isalnum(c) || c == '_' || c == '-' || c == '@' || c == '.') {
            out.push_back(static_cast<char>(c));
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    // A leading dot gets an underscore: ".." becomes "_..", and an empty text becomes "_". The
    // keys ".x" and "_.x" thus share one file name; the key in the header tells them apart.
    if (out.empty() || out[0] == '.') out.insert(out.begin(), '_');
    return out;
}

// Gives "v" and sixteen hex digits, the shape RemoveOtherVersions looks for. The full version text
// is in each header as well, so two versions with the same hash do not accept each other's files.
std::string VersionFolder(const std::string& version) {
    // Short and fixed in length whatever the version text is.
    const std::size_t h = std::hash<std::string>{}(version);
    char buf[24];
    std::snprintf(buf, sizeof buf, "v%016zx", h);
    return buf;
}

// What follows the magic and the format number, each text led by its 32-bit length. With a version
// of 2 bytes and a key of 12, the payload starts at 4+4+4+2+4+12+4+4+8 = 46.
struct Header {
    std::string version, key;
    std::uint32_t width = 0, height = 0;
    std::uint64_t payload = 0;
};

// Numbers are written in the machine's own byte order, and Get reads them back the same way.
void PutU32(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
void PutU64(std::string& out, std::uint64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

template <class T>
bool Get(std::istream& in, T& v) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof v));
}

bool GetText(std::istream& in, std::string& text) {
    std::uint32_t n = 0;
    // The length is checked before the resize, so a damaged one cannot ask for gigabytes.
    if (!Get(in, n) || n > kMaxText) return false;
    text.resize(n);
    return n == 0 || static_cast<bool>(in.read(text.data(), n));
}

// Reads and checks the header; on success `in` stands at the payload.
bool ReadHeader(std::istream& in, const std::string& version, const std::string& key, std::uint64_t fileSize,
                Header& h) {
    char magic[4];
    std::uint32_t format = 0;
    if (!in.read(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) return false;
    if (!Get(in, format) || format != kFormat) return false;
    if (!GetText(in, h.version) || h.version != version) return false;
    if (!GetText(in, h.key) || h.key != key) return false;
    if (!Get(in, h.width) || !Get(in, h.height) || !Get(in, h.payload)) return false;
    if (h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide) return false;
    const auto at = in.tellg();
    if (at < 0) return false;
    // The payload must end exactly where the file does: after a 46-byte head, a payload of 1000
    // needs a file of 1046. A cut file fails here with no pixels read, and LoadFile's buffer stays
    // below the file's size.
    return h.payload > 0 && static_cast<std::uint64_t>(at) + h.payload == fileSize;
}

}  // namespace

// The folders are built from `version` before version_ moves it away; that holds because version_
// is declared after them.
PictureCache::PictureCache(std::filesystem::path root, std::string version, std::filesystem::path seedRoot)
    : root_(std::move(root)),
      dir_(root_ / VersionFolder(version)),
      seedDir_(seedRoot.empty() ? std::filesystem::path() : seedRoot / VersionFolder(version)),
      version_(std::move(version)) {}

std::filesystem::path PictureCache::FileOf(const std::string& key) const { return dir_ / (SafeName(key) + ".pic"); }

std::filesystem::path PictureCache::SeedFileOf(const std::string& key) const {
    return seedDir_.empty() ? std::filesystem::path() : seedDir_ / (SafeName(key) + ".pic");
}

bool PictureCache::Has(const std::string& key) const {
    return HasFile(FileOf(key), key) || (!seedDir_.empty() && HasFile(SeedFileOf(key), key));
}

SurfacePtr PictureCache::Load(const std::string& key) const {
    if (SurfacePtr own = LoadFile(FileOf(key), key)) return own;
    return seedDir_.empty() ? nullptr : LoadFile(SeedFileOf(key), key);
}

bool PictureCache::HasFile(const std::filesystem::path& file, const std::string& key) const {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return false;
    std::ifstream in(file, std::ios::binary);
    Header h;
    return in && ReadHeader(in, version_, key, size, h);
}

SurfacePtr PictureCache::LoadFile(const std::filesystem::path& file, const std::string& key) const {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return nullptr;
    std::ifstream in(file, std::ios::binary);
    Header h;
    if (!in || !ReadHeader(in, version_, key, size, h)) return nullptr;
    std::vector<char> packed(static_cast<std::size_t>(h.payload));
    if (!in.read(packed.data(), static_cast<std::streamsize>(packed.size()))) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(h.width) * h.height * 4;
    // The size in the frame must match before anything is allocated for it: 230 by 230 needs
    // 211600. zstd's values for "unknown" and "error" are huge numbers that match no size allowed
    // here.
    if (ZSTD_getFrameContentSize(packed.data(), packed.size()) != bytes) return nullptr;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32,
                                                SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    // Rows are stored packed; a surface row may be padded.
    const std::size_t row = static_cast<std::size_t>(h.width) * 4;
    const bool packedRows = static_cast<std::size_t>(s->pitch) == row;
    std::vector<char> unpacked;
    char* target = static_cast<char*>(s->pixels);
    if (!packedRows) {
        unpacked.resize(bytes);
        target = unpacked.data();
    }
    // The frame carries a checksum of the pixels: a damaged payload fails here.
    const std::size_t got = ZSTD_decompress(target, bytes, packed.data(), packed.size());
    if (ZSTD_isError(got) || got != bytes) return nullptr;
    if (!packedRows)
        for (std::uint32_t y = 0; y < h.height; ++y)
            std::memcpy(static_cast<char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                        unpacked.data() + y * row, row);
    return s;
}

void PictureCache::Store(const std::string& key, const SDL_Surface& picture) const {
    auto fail = [this](const std::string& what) {
        // exchange returns the old value, so one caller alone sees false and logs, even with
        // several threads storing.
        if (!warned_.exchange(true))
            engine::Log::Warning("pictures: cannot keep painted pictures in " + dir_.string() + " (" + what +
                                 "); they are painted on every start");
    };
    if (picture.format->format != SDL_PIXELFORMAT_ARGB8888 || picture.w <= 0 || picture.h <= 0 ||
        static_cast<std::uint32_t>(picture.w) > kMaxSide || static_cast<std::uint32_t>(picture.h) > kMaxSide)
        return;
    const std::size_t row = static_cast<std::size_t>(picture.w) * 4;
    const std::size_t bytes = row * static_cast<std::size_t>(picture.h);
    std::vector<char> pixels;
    const char* source = static_cast<const char*>(picture.pixels);
    // The file has no field for a pitch, so padded rows are closed up before they are compressed.
    if (static_cast<std::size_t>(picture.pitch) != row) {
        pixels.resize(bytes);
        for (int y = 0; y < picture.h; ++y)
            std::memcpy(pixels.data() + static_cast<std::size_t>(y) * row,
                        source + static_cast<std::size_t>(y) * picture.pitch, row);
        source = pixels.data();
    }
    std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> cctx(ZSTD_createCCtx(), ZSTD_freeCCtx);
    if (!cctx) return fail("out of memory");
    // LoadFile depends on both flags set below: the checksum shows damaged pixels, and the content
    // size is compared with the header's width and height.
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_compressionLevel, kLevel);
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_checksumFlag, 1);
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_contentSizeFlag, 1);
    // compressBound is the largest result zstd can give for this input, so the buffer cannot be
    // too short; it is cut to the real length afterwards.
    std::string packed(ZSTD_compressBound(bytes), '\0');
    const std::size_t n = ZSTD_compress2(cctx.get(), packed.data(), packed.size(), source, bytes);
    if (ZSTD_isError(n)) return fail(ZSTD_getErrorName(n));
    packed.resize(n);

    std::string head(kMagic, 4);
    PutU32(head, kFormat);
    PutU32(head, static_cast<std::uint32_t>(version_.size()));
    head += version_;
    PutU32(head, static_cast<std::uint32_t>(key.size()));
    head += key;
    PutU32(head, static_cast<std::uint32_t>(picture.w));
    PutU32(head, static_cast<std::uint32_t>(picture.h));
    PutU64(head, packed.size());

    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) return fail(ec.message());
    const std::filesystem::path file = FileOf(key);
    // Unique per process and thread: two painters of one picture never share a half file.
    const std::filesystem::path temp =
        file.string() + ".tmp" + std::to_string(::getpid()) + "." +
        std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()) & 0xFFFFFF);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
        out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
        // Closed before the test: the last buffered bytes are written here, and a full disk may
        // show only now.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return fail("write failed");
        }
    }
    // The temporary file lies in the same folder, so the rename stays on one file system and
    // replaces an older file in one step.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        fail("rename failed");
    }
}

void PictureCache::RemoveOtherVersions() const {
    std::error_code ec;
    // The folder in use is kept even when it is the only one. Errors go to `ec` and are passed
    // over: a folder that cannot be removed simply stays.
    const std::string keep = dir_.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(root_, ec)) {
        const std::string name = entry.path().filename().string();
        // Only folders this cache made: "v" and sixteen hex digits.
        if (name == keep || name.size() != 17 || name[0] != 'v' || !entry.is_directory(ec)) continue;
        std::filesystem::remove_all(entry.path(), ec);
    }
}

}  // namespace engine::sdl
