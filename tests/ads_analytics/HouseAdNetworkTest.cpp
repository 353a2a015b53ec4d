// The house network against a peer on loopback: a creative with its picture, an
// empty fill, a broken reply, a missing or damaged picture, the service down; the
// picture check itself; and the full-screen player's watch and early close.
#include "ads_analytics/HouseAdNetwork.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "ads_analytics/HouseAdPlayer.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "net/TestPeer.h"
#include "shell/TestStore.h"

namespace {

// Appends the number with its highest byte first, as PNG requires: the shifts run 24, 16, 8, 0, so
// 8 becomes 00 00 00 08.
void Be32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xff);
}
// A PNG chunk is length, type, data and checksum. The length counts the data alone, while the
// checksum covers type and data together, which is why both are joined in body first.
void Chunk(std::string& png, const std::string& type, const std::string& data) {
    Be32(png, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    png += body;
    Be32(png, static_cast<std::uint32_t>(
                  crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}
// A w x h RGB picture; rowsShort leaves rows out of the image data.
std::string MakePng(int w, int h, int rowsShort = 0) {
    std::string png("\x89PNG\r\n\x1a\n", 8), ihdr;
    Be32(ihdr, w);
    Be32(ihdr, h);
    // The explicit count is needed: the text contains zero bytes, and without it the string would
    // end at the first one.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    Chunk(png, "IHDR", ihdr);
    std::string raw;
    // The header still promises h rows, so a short picture has correct chunks and checksums and
    // can only be caught by unpacking the data. MakePng(8, 6, 2) packs 4 rows of 1 + 8 * 3 = 25
    // bytes, 100 instead of 150.
    for (int y = 0; y < h - rowsShort; ++y) {
        // Each PNG row begins with a filter byte; 0 means the row is stored unfiltered.
        raw += '\0';
        for (int x = 0; x < w; ++x) raw += std::string{static_cast<char>(x), static_cast<char>(y), '\x40'};
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    // compress takes the buffer size in size and replaces it with the number of bytes used. The
    // resize below cuts the unused rest, which would otherwise end up in the chunk.
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(size);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

TEST(HousePicture, OnlyAWholePngOfSaneSizePasses) {
    const std::string good = MakePng(8, 6);
    std::string flipped = good;
    flipped[40] ^= 0x20;  // inside the image data: the checksum no longer fits
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
    };
    // Cutting 14 bytes removes the 12-byte IEND chunk and the last two bytes of the checksum
    // before it. The 5000 x 1 picture is complete and correctly packed, so only its width can get
    // it refused.
    const Case cases[] = {
        {"whole", good, true},
        {"not a PNG", "GIF89a....", false},
        {"empty", "", false},
        {"cut short", good.substr(0, good.size() - 14), false},
        {"one byte changed", flipped, false},
        {"rows missing", MakePng(8, 6, 2), false},
        {"too large", MakePng(5000, 1), false},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a reason left by an earlier case cannot satisfy the check
        // that a refusal explains itself.
        std::string why;
        const auto info = HouseAdNetwork::CheckPng(c.bytes, &why);
        EXPECT_EQ(info.has_value(), c.ok) << c.name << ": " << why;
        if (c.ok) {
            EXPECT_EQ(info->width, 8);
        } else {
            EXPECT_FALSE(why.empty()) << c.name;
        }
    }
}

TEST(HouseCreative, RepliesWithAMissingOrUnsafeFieldAreRefused) {
    // In order: no id, a duration of zero, a picture on another host, a picture path with "..", an
    // id with a path in it, and text that is not JSON. All must surface as std::runtime_error. The
    // JSON library's own exceptions do not derive from it, so a parse error has to be converted.
    const char* bad[] = {
        R"({"title":"t","text":"x","seconds":5,"picture":"/content/ads/a.png"})",
        R"({"id":"a","title":"t","text":"x","seconds":0,"picture":"/content/ads/a.png"})",
        R"({"id":"a","title":"t","text":"x","seconds":5,"picture":"http://elsewhere/a.png"})",
        R"({"id":"a","title":"t","text":"x","seconds":5,"picture":"/content/../secret"})",
        R"({"id":"../a","title":"t","text":"x","seconds":5,"picture":"/content/ads/a.png"})",
        R"(not json)",
    };
    for (const char* reply : bad)
        EXPECT_THROW(HouseAdNetwork::ParseCreative(reply, nullptr), std::runtime_error) << reply;
    std::string path;
    // The extra "network" field does not get the reply refused. The picture's path on the service
    // comes back through the second argument.
    const AdCreative c = HouseAdNetwork::ParseCreative(
        R"({"id":"s2","title":"فصل دو","text":"x","seconds":15,"picture":"/content/ads/s2.png","network":"Admob"})",
        &path);
    EXPECT_EQ(c.seconds, 15);
    EXPECT_EQ(path, "/content/ads/s2.png");
}

class HouseNetwork : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetFile(store.dir / "zerafin.log"); }
    // Moves the log off the store's folder before the store member is destroyed.
    void TearDown() override { engine::Log::SetFile({}); }

    AdLoadResult Load(const std::string& base) {
        HouseAdNetwork net("Tapsell", base);
        std::optional<AdLoadResult> got;
        net.Request(AdFormat::rewarded, [&](AdLoadResult r) { got = r; });
        // The answer arrives while the driver steps, so the loop alternates a frame with a sleep
        // of 1 ms that gives the network work time to run. It gives up after 3000 rounds; the test
        // then fails and gets a default result instead of hanging.
        for (int i = 0; i < 3000 && !got; ++i) {
            driver.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(got.has_value());
        return got.value_or(AdLoadResult{});
    }

    TestStore store{"houseads"};
    engine::HeadlessDriver driver;
    TestPeer peer;
};

TEST_F(HouseNetwork, AnswersEachReplyOfTheService) {
    const std::string creative = R"({"id":"s2","title":"t","text":"x","seconds":3,"picture":"/content/ads/s2.png"})";
    // The handlers below hold references to these two, so each case changes the replies without
    // registering new handlers. They are changed only between loads.
    std::string adStatus = "200", picture = MakePng(8, 6);
    peer.server.Get("/ads/request", [&](const httplib::Request& req, httplib::Response& res) {
        EXPECT_EQ(req.get_param_value("network"), "Tapsell");
        EXPECT_EQ(req.get_param_value("format"), "rewarded");
        if (adStatus == "204")
            res.status = 204;
        else if (adStatus == "garbage")
            res.set_content("{{{", "application/json");
        else if (adStatus == "500") {
            res.status = 500;
            res.set_content("\"internal-error\"", "application/json");
        } else
            res.set_content(creative, "application/json");
    });
    peer.server.Get("/content/ads/s2.png", [&](const httplib::Request&, httplib::Response& res) {
        // An empty picture is the table's way to ask for a 404.
        if (picture.empty())
            res.status = 404;
        else
            res.set_content(picture, "image/png");
    });
    struct Case {
        const char* name;
        std::string status;
        std::string picture;
        AdLoadResult::Kind kind;
    };
    const Case cases[] = {
        {"filled", "200", MakePng(8, 6), AdLoadResult::Kind::Available},
        {"no fill", "204", MakePng(8, 6), AdLoadResult::Kind::NoFill},
        {"broken reply", "garbage", MakePng(8, 6), AdLoadResult::Kind::Error},
        {"service error", "500", MakePng(8, 6), AdLoadResult::Kind::Error},
        {"picture missing", "200", "", AdLoadResult::Kind::Error},
        {"picture damaged", "200", MakePng(8, 6, 3), AdLoadResult::Kind::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adStatus = c.status;
        picture = c.picture;
        const AdLoadResult r = Load(peer.base());
        EXPECT_EQ(r.kind, c.kind) << r.message;
        if (c.kind == AdLoadResult::Kind::Available) {
            EXPECT_EQ(r.creative.seconds, 3);
            // The reply has no width field, so the 8 must come from the picture itself.
            EXPECT_EQ(r.creative.width, 8);
            EXPECT_TRUE(std::filesystem::exists(r.creative.picture));
        }
    }
}

TEST_F(HouseNetwork, AServiceThatIsDownIsNoNetwork) {
    // Nothing answers at this address after the stop, which must be told apart from a service that
    // answers badly: that one gives Error.
    const std::string base = peer.base();
    peer.server.stop();
    EXPECT_EQ(Load(base).kind, AdLoadResult::Kind::NoNetwork);
}

class Player : public ::testing::Test {
protected:
    void Play(int seconds) {
        // Each event appends a word, so comparing one string checks which events came, in what
        // order and how often.
        AdShowEvents e;
        e.opened = [this] { log += "opened "; };
        e.reward = [this](bool done) { log += done ? "reward " : "no-reward "; };
        e.closed = [this] { log += "closed"; };
        e.failed = [this](const std::string&) { log += "failed"; };
        HouseAdPlayer::Play(AdCreative{"a", "title", "text", "", seconds}, e);
        driver.Step(2);
    }
    // A real tap on the close button (the panel goes with it).
    void PressClose() { driver.TapAt(driver.Require("HouseAdPlayer/Panel/Close").rect().worldCenter()); }
    engine::HeadlessDriver driver;
    std::string log;
};

TEST_F(Player, WatchedToTheEndRewardsThenClosesOnThePress) {
    Play(3);
    driver.StepSeconds(2);
    EXPECT_EQ(log, "opened ");
    EXPECT_EQ(HouseAdPlayer::instance->SecondsLeft(), 1);
    // 2 s and 1.1 s pass the 3 s length. The reward comes by itself at the end, but the player
    // stays open until the close button is pressed.
    driver.StepSeconds(1.1);
    EXPECT_EQ(log, "opened reward ");
    PressClose();
    driver.Step(2);
    EXPECT_EQ(log, "opened reward closed");
    EXPECT_FALSE(HouseAdPlayer::IsPlaying());
}

TEST_F(Player, ClosedEarlyIsNotRewardedAndASecondPlayFailsWhileOneRuns) {
    Play(10);
    std::string second;
    AdShowEvents e;
    e.failed = [&](const std::string&) { second = "failed"; };
    HouseAdPlayer::Play(AdCreative{"b", "", "", "", 5}, e);
    // The refusal arrives during the call, before any frame is stepped, and the log checked below
    // shows that the first ad is not disturbed.
    EXPECT_EQ(second, "failed");
    driver.StepSeconds(1.5);
    PressClose();
    EXPECT_EQ(log, "opened no-reward closed");
    // Runs past the ad's full 10 s, so a countdown that survived the close would show up as a late
    // reward.
    driver.StepSeconds(12);
    EXPECT_EQ(log, "opened no-reward closed") << "nothing after the close";
}

}  // namespace
