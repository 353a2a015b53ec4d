/*
 * Fetches an advertisement from the game service, checks it and keeps its picture on disk. Request
 * starts the coroutine fetch, which makes two web requests in turn: the description, read by
 * ParseCreative, then the picture it names, tested by CheckPng. Every return path of fetch first
 * calls the answer once, with either a complete creative or the kind of failure. Show then hands
 * the creative to HouseAdPlayer, which loads the picture from the stored file.
 */
#include "ads_analytics/HouseAdNetwork.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>
#include <zlib.h>

#include "ads_analytics/HouseAdPlayer.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace {

// PNG stores its numbers with the highest byte first. Building them from single bytes works on any
// host byte order and alignment: 00 00 01 00 gives 256. The bytes are widened first, because
// shifting a plain int by 24 could reach its sign bit.
std::uint32_t Be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool Fail(std::string* out, const std::string& why) {
    if (out) *out = why;
    return false;
}

// Samples per pixel for a PNG colour type. Zero marks a type the format does not define, which
// CheckPng refuses.
int Channels(int colorType) {
    switch (colorType) {
        case 0: return 1;  // grey
        case 2: return 3;  // RGB
        case 3: return 1;  // palette
        case 4: return 2;  // grey + alpha
        case 6: return 4;  // RGBA
        default: return 0;
    }
}

// Inflates the image data, counting the bytes out (nothing is kept).
bool InflatedSize(const std::string& data, std::uint64_t limit, std::uint64_t* size) {
    // The zeroed structure matters: null allocator fields tell zlib to use its own memory
    // functions.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    unsigned char out[16384];
    std::uint64_t total = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = out;
        z.avail_out = sizeof out;
        rc = inflate(&z, Z_NO_FLUSH);
        total += sizeof out - z.avail_out;
        // Stops at most one buffer past the limit, so a small stream that unpacks to something
        // huge costs little time and, as the output is overwritten each round, no extra memory.
        if (total > limit) break;
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break;  // the stream stops early
    }
    inflateEnd(&z);
    *size = total;
    // True means the stream came to its proper end. The size may still be above the limit when
    // that end falls in the last buffer, so the caller has to compare it as well.
    return rc == Z_STREAM_END;
}

// Makes text fit for a file name: "a b/c" becomes "a_b_c". It works byte by byte and cuts at 64
// bytes, so different texts can end up with the same name.
std::string SafeName(const std::string& text) {
    std::string out;
    for (char ch : text) out += (std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_') ? ch : '_';
    return out.empty() ? "ad" : out.substr(0, 64);
}

}  // namespace

HouseAdNetwork::HouseAdNetwork(std::string network, std::string baseUrl)
    : network_(std::move(network)), base_(std::move(baseUrl)) {}

std::string HouseAdNetwork::BaseUrlFromSettings() {
    std::string base = engine::Settings::GetString("houseAds.baseUrl");
    if (base.empty()) {
        base = engine::Settings::GetString("contentHost.baseUrl");
        const std::string folder = "content/";
        // The length is compared first because the subtraction is unsigned and would wrap for an
        // address shorter than the folder name. An address ending in "/content/" keeps everything
        // up to and including the slash before "content".
        if (base.size() >= folder.size() && base.compare(base.size() - folder.size(), folder.size(), folder) == 0)
            base.resize(base.size() - folder.size());
    }
    // fetch appends its paths directly, so a non-empty address must end in a slash. An empty one
    // stays empty, which fetch answers as NoNetwork.
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}

std::optional<HouseAdNetwork::PngInfo> HouseAdNetwork::CheckPng(std::string_view bytes, std::string* whatIsWrong) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        Fail(whatIsWrong, "not a PNG picture");
        return std::nullopt;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = 8;
    PngInfo info;
    int depth = 0, colorType = -1, interlace = 0;
    bool header = false, end = false;
    std::string idat;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes are
    // the least that can follow.
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = Be32(p + at);
        // The loop condition guarantees that this subtraction cannot wrap, whereas adding a huge
        // length to the position could on a 32-bit build.
        if (length > bytes.size() - at - 12) {
            Fail(whatIsWrong, "a chunk runs past the end of the file");
            return std::nullopt;
        }
        const std::string type(bytes.substr(at + 4, 4));
        const unsigned char* data = p + at + 8;
        const std::uint32_t crc = Be32(data + length);
        // The checksum covers the type and the data but not the length; the second crc32 call
        // continues from the result of the first.
        const auto computed = static_cast<std::uint32_t>(crc32(crc32(0L, p + at + 4, 4), data, length));
        if (crc != computed) {
            Fail(whatIsWrong, "chunk " + type + " is damaged (checksum)");
            return std::nullopt;
        }
        if (!header && type != "IHDR") {
            Fail(whatIsWrong, "the header chunk is missing");
            return std::nullopt;
        }
        if (type == "IHDR") {
            if (length != 13) {
                Fail(whatIsWrong, "the header chunk has the wrong size");
                return std::nullopt;
            }
            header = true;
            // Capped before the cast so that a huge value cannot turn negative as an int. The cap
            // is far above kMaxPictureSide, so such a picture is still refused below.
            info.width = static_cast<int>(std::min<std::uint32_t>(Be32(data), 1u << 30));
            info.height = static_cast<int>(std::min<std::uint32_t>(Be32(data + 4), 1u << 30));
            depth = data[8];
            colorType = data[9];
            interlace = data[12];
        } else if (type == "IDAT") {
            // The image data is one compressed stream that may be split between chunks at any
            // byte, so the pieces are joined before inflating. Chunk types not handled here are
            // skipped once their checksum has matched.
            idat.append(reinterpret_cast<const char*>(data), length);
        } else if (type == "IEND") {
            end = true;
            break;
        }
        at += 12 + length;
    }
    if (!header || !end) {
        Fail(whatIsWrong, "the picture is cut short");
        return std::nullopt;
    }
    if (info.width < 1 || info.height < 1 || info.width > kMaxPictureSide || info.height > kMaxPictureSide) {
        Fail(whatIsWrong, "the picture's size is out of range");
        return std::nullopt;
    }
    const int channels = Channels(colorType);
    if (channels == 0 || (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16)) {
        Fail(whatIsWrong, "the picture's pixel format is unknown");
        return std::nullopt;
    }
    // Pixels are packed into whole bytes, and each row starts with one filter byte. A palette
    // picture 10 wide at depth 4 needs 40 bits, so 5 + 1 = 6 bytes a row and 120 bytes for 20
    // rows.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(info.width) * channels * depth + 7) / 8 + 1;
    const std::uint64_t expected = rowBytes * static_cast<std::uint64_t>(info.height);
    std::uint64_t size = 0;
    // An interlaced picture holds more rows (one set per pass); it must still inflate whole.
    const std::uint64_t limit = interlace ? expected * 2 + 64 : expected;
    // A plain picture must inflate to exactly the expected size. For an interlaced one the size is
    // checked against the upper limit alone, since its rows are divided among passes.
    if (!InflatedSize(idat, limit, &size) || (!interlace && size != expected) || (interlace && size > limit)) {
        Fail(whatIsWrong, "the picture's image data is damaged");
        return std::nullopt;
    }
    return info;
}

// Checks the reply field by field and throws at the first bad one, so picturePath is written just
// when everything has passed. Width, height and the local picture file are left for fetch to fill
// in.
AdCreative HouseAdNetwork::ParseCreative(std::string_view json, std::string* picturePath) {
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("the reply is not a JSON object");
    auto text = [&](const char* key, std::size_t maxLength) {
        if (!j.contains(key) || !j[key].is_string())
            throw std::runtime_error(std::string("field ") + key + " is missing");
        std::string value = j[key].get<std::string>();
        // The length counts UTF-8 bytes, so a title in Persian script reaches the limit of 200
        // after about 100 letters.
        if (value.size() > maxLength) throw std::runtime_error(std::string("field ") + key + " is too long");
        return value;
    };
    AdCreative c;
    c.id = text("id", 64);
    static const std::regex kId("[A-Za-z0-9_-]+");
    // The id becomes part of a file name and of log lines. regex_match tests the whole text, and
    // the "+" refuses an empty id.
    if (!std::regex_match(c.id, kId)) throw std::runtime_error("field id holds unexpected characters");
    c.title = text("title", 200);
    c.text = text("text", 1000);
    if (!j.contains("seconds") || !j["seconds"].is_number_integer())
        throw std::runtime_error("field seconds is missing");
    const long long seconds = j["seconds"].get<long long>();
    // The range is tested on the wide type before narrowing to int: 1 to 120 pass, 0 and 121 are
    // refused.
    if (seconds < 1 || seconds > kMaxSeconds) throw std::runtime_error("field seconds is out of range");
    c.seconds = static_cast<int>(seconds);
    const std::string picture = text("picture", 512);
    // A path on the same host: no scheme, no host, no climbing out.
    if (picture.empty() || picture[0] != '/' || picture.find("..") != std::string::npos ||
        picture.find("//") != std::string::npos)
        throw std::runtime_error("field picture is not a path on this host");
    if (picturePath) *picturePath = picture;
    return c;
}

void HouseAdNetwork::Request(AdFormat format, std::function<void(AdLoadResult)> answer) {
    // The coroutine reads this object's members even after its waits, so the network object must
    // live until the answer has been called.
    engine::RunTask(fetch(format, std::move(answer)));
}

// The answer is taken by value because the coroutine outlives the call to Request; a reference
// would dangle after the first wait. It is called without a test, so it must not be empty.
engine::Task HouseAdNetwork::fetch(AdFormat format, std::function<void(AdLoadResult)> answer) {
    AdLoadResult result;
    // An address given to the constructor is used as it stands and must end in a slash; the one
    // from the settings already does.
    const std::string base = base_.empty() ? BaseUrlFromSettings() : base_;
    if (base.empty()) {
        result.kind = AdLoadResult::Kind::NoNetwork;
        answer(result);
        co_return;
    }
    const std::string formatName = format == AdFormat::rewarded ? "rewarded" : "native";
    auto req = engine::WebRequest::Get(base + "ads/request?network=" + engine::WebRequestLoop::EscapeURL(network_) +
                                       "&format=" + formatName);
    req->timeout = kTimeoutSeconds;
    req->maxBodyBytes = 64 * 1024;
    engine::WebRequestLoop::EnsureFrameHook();
    auto sent = req->SendWebRequest();
    co_await sent;
    if (req->result() == engine::WebRequest::Result::ConnectionError) {
        result.kind = AdLoadResult::Kind::NoNetwork;
        answer(result);
        co_return;
    }
    if (req->result() != engine::WebRequest::Result::Success) {
        result.kind = AdLoadResult::Kind::Error;
        result.message = req->error();
        answer(result);
        co_return;
    }
    // "No fill" has no body, so it must be dealt with before parsing, which would report it as
    // malformed.
    if (req->responseCode() == 204) {
        result.kind = AdLoadResult::Kind::NoFill;
        answer(result);
        co_return;
    }
    std::string picturePath;
    try {
        result.creative = ParseCreative(req->text(), &picturePath);
    } catch (const std::exception& e) {
        result.kind = AdLoadResult::Kind::Error;
        result.message = std::string("malformed advertisement: ") + e.what();
        answer(result);
        co_return;
    }
    // The base ends in a slash and ParseCreative made sure that the path starts with one, so one
    // is dropped: "/content/ads/x.png" is requested as "content/ads/x.png".
    auto pic = engine::WebRequest::Get(base + picturePath.substr(1));
    pic->timeout = kTimeoutSeconds;
    pic->maxBodyBytes = kMaxPictureBytes;
    auto picSent = pic->SendWebRequest();
    co_await picSent;
    if (pic->result() != engine::WebRequest::Result::Success) {
        result.kind = pic->result() == engine::WebRequest::Result::ConnectionError ? AdLoadResult::Kind::NoNetwork
                                                                                   : AdLoadResult::Kind::Error;
        result.message = "picture " + picturePath + ": " + pic->error();
        answer(result);
        co_return;
    }
    std::string why;
    const auto png = CheckPng(pic->text(), &why);
    if (!png) {
        result.kind = AdLoadResult::Kind::Error;
        result.message = "picture " + picturePath + ": " + why;
        answer(result);
        co_return;
    }
    // The size comes from the picture itself, not from the reply, so the player's proportions
    // match what it draws.
    result.creative.width = png->width;
    result.creative.height = png->height;
    // Kept on disk for the player; written whole, then renamed into place.
    std::error_code ec;
    const std::filesystem::path dir = engine::Application::persistentDataPath() / "ads";
    // A failure here stays in ec: the rename is then skipped and the shared error branch below
    // answers.
    std::filesystem::create_directories(dir, ec);
    // With the network in the name, the same id from two networks gives two files, while fetching
    // an advertisement again replaces its own file.
    const std::filesystem::path file = dir / (SafeName(network_) + "-" + SafeName(result.creative.id) + ".png");
    const std::filesystem::path part = file.string() + ".part";
    {
        // The enclosing block closes the stream before the rename; Windows would refuse to rename
        // a file that is still open.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(pic->text().data(), static_cast<std::streamsize>(pic->text().size()));
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        result.kind = AdLoadResult::Kind::Error;
        result.message = "cannot keep the picture in " + dir.string();
        answer(result);
        co_return;
    }
    result.creative.picture = file.string();
    result.kind = AdLoadResult::Kind::Available;
    answer(result);
}

void HouseAdNetwork::Show(const AdCreative& creative, AdShowEvents events) { HouseAdPlayer::Play(creative, events); }

void HouseAdNetwork::ReportClick(const AdCreative& creative) {
    // A click is just logged here; no request goes to the service.
    engine::Log::Info("***:ADM-> House: click on " + creative.id);
}
