// levelpack build -> lint -> dump: what is packed reads back as the same records,
// the default profile matches the catalogue, and damaged input fails cleanly.
#include <gtest/gtest.h>

#include <sstream>

#include "ToolsTestUtil.h"
#include "levelpack/Commands.h"
#include "levelpack/LevelPack.h"
#include "levelpack/LevelSource.h"
#include "persistence/Cryptography.h"
#include "persistence/LevelProfile.h"
#include "persistence/ZipClass.h"
#include "puzzle/catalogue/StepClass.h"

using namespace levelpack;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Parentheses, not braces: these give 126 copies of the letter, while braces would give a string
// of two characters. The wrong phrase has the same length, so it is not refused for its length
// alone.
const std::string kPass(126, 'p');
const std::string kWrongPass(126, 'q');

// Five records, three in season 1 and two in season 2. The last one departs from the SourceLevel
// defaults in its type, its spaced form and its second segment, so that a field lost on the way
// shows. Calling this again overwrites the same files, which is how a test restores content it has
// damaged.
void WriteSmallContent(const ScratchDir& dir) {
    dir.WriteSettings(kPass);
    json compound = SourceLevel(1, 1, "گستاخ", "بیادب");
    compound["SecondWordSpaced"] = "بی\u200Cادب";
    compound["Type"] = "Motazad";
    compound["FirstWord"] = "باتربیت";
    compound["RotateCurves"].push_back(
        {{"rotationDir", "Right"},
         {"animationCurve", {{"keys", {{{"time", 0}, {"value", 0.5}}, {{"time", 0.5}, {"value", 0.5}}}}}}});
    dir.Write("levels/season-01.json", SeasonFile({SourceLevel(0, 0, "زیبا", "قشنگ"), SourceLevel(0, 1, "سریع", "چابک"),
                                                   SourceLevel(0, 2, "خانه", "منزل")}));
    dir.Write("levels/season-02.json", SeasonFile({SourceLevel(1, 0, "کمک", "یاری"), compound}));
}

}  // namespace

// Follows the content through the three commands: lint accepts it, build packs it, and the result
// is read both by the game's own classes and through dump. Each step needs the files of the one
// before, hence the ASSERTs.
TEST(RoundTrip, BuildLintDumpGiveBackTheSources) {
    ScratchDir content, assets;
    WriteSmallContent(content);
    std::ostringstream out, err;
    ASSERT_EQ(RunCommand({"lint", content.str()}, out, err), 0) << err.str();
    ASSERT_EQ(RunCommand({"build", content.str(), assets.str()}, out, err), 0) << err.str();

    const Content sources = LoadContent(content.path());
    ASSERT_EQ(sources.records.size(), 5u);
    std::vector<Step> expected;
    // Keeps the order of the sources, file by file, so index 3 is the first record of season 2 and
    // index 4 the compound.
    for (const auto& r : sources.records) expected.push_back(r.step);

    // The database reads back as the same records, through the game's own reader.
    const Bytes db = ReadFile(assets.path() / "bSwhDKoaLPqr");
    EXPECT_EQ(StepClass::Decode(db, kPass), expected);
    // The comparison above cannot see a value that the source reader itself got wrong, as both
    // sides would hold the same mistake. These fields are therefore checked against the values
    // written by hand.
    const Step& compound = expected[4];
    EXPECT_EQ(compound.Type, StepType::Motazad);
    EXPECT_EQ(compound.SecondWordSpaced, "بی\u200Cادب");
    EXPECT_EQ(compound.RotateCurves[1].rotationDir, RotationDir::Right);

    // dump prints that JSON.
    const fs::path settings = content.path() / "settings.json";
    // Fresh streams, because the earlier one already holds what lint and build printed and would
    // not parse as JSON.
    std::ostringstream dumped, dumpErr;
    ASSERT_EQ(RunCommand({"dump", (assets.path() / "bSwhDKoaLPqr").string(), "--settings", settings.string()}, dumped,
                         dumpErr),
              0)
        << dumpErr.str();
    json doc = json::parse(dumped.str());
    ASSERT_EQ(doc["Items"].size(), 5u);
    EXPECT_EQ(doc["Items"][4]["SecondWord"], "بیادب");
    // The sources give the type and the direction by name, the dump gives them as numbers: Motazad
    // and Right both come out as 0.
    EXPECT_EQ(doc["Items"][4]["Type"], 0);
    EXPECT_EQ(doc["Items"][4]["RotateCurves"][1]["rotationDir"], 0);
    // Compared exactly: a float widened to a double on the way would print as 0.60000002 and fail.
    EXPECT_EQ(doc["Items"][0]["RotateCurves"][0]["animationCurve"]["keys"][1]["value"], 0.6);

    // The default profile: one level per record, grouped by season, only the first open.
    std::ostringstream profileText, profileErr;
    ASSERT_EQ(RunCommand({"dump", (assets.path() / "LevelConfig/dfp").string(), "--settings", settings.string()},
                         profileText, profileErr),
              0)
        << profileErr.str();
    LevelProfile profile = LevelProfile::FromJson(profileText.str());
    ASSERT_EQ(profile.levels.size(), 5u);
    EXPECT_FALSE(profile.levels[0].locked);
    for (std::size_t i = 1; i < profile.levels.size(); ++i) EXPECT_TRUE(profile.levels[i].locked) << i;
    // Groups are season numbers counted from 1, while argument and name count through all seasons:
    // the first record of season 2 follows three others and so becomes level 4.
    EXPECT_EQ(profile.levels[3].group, "2");
    EXPECT_EQ(profile.levels[3].argument, "4");
    EXPECT_EQ(profile.levels[3].name, "Level 4");

    // Every build uses a fresh IV and salt; the records stay the same.
    ASSERT_EQ(RunCommand({"build", content.str(), assets.str()}, out, err), 0) << err.str();
    // The second build wrote over the first file, but the bytes read earlier are still in memory
    // for the comparison.
    const Bytes again = ReadFile(assets.path() / "bSwhDKoaLPqr");
    EXPECT_NE(again, db);
    EXPECT_EQ(StepClass::Decode(again, kPass), expected);
}

TEST(RoundTrip, ShippedContentBuilds) {
    ScratchDir assets;
    std::ostringstream out, err;
    const std::string content = std::string(ZERAFIN_TEST_SOURCE_DIR) + "/content";
    ASSERT_EQ(RunCommand({"build", content, assets.str()}, out, err), 0) << err.str();
    // The phrase comes from the content's own settings, so the test needs no copy of it.
    const std::string pass = ReadFilePassPhrase(content + "/settings.json");
    auto steps = StepClass::Decode(ReadFile(assets.path() / "bSwhDKoaLPqr"), pass);
    // Tied to the levels in the content folder: adding or removing one means changing this number
    // too.
    EXPECT_EQ(steps.size(), 240u);
    EXPECT_EQ(out.str().find(pass), std::string::npos) << "the pass phrase must never be printed";
}

// The build checks everything before it writes. The assets folder starts empty, so a file found
// there afterwards could only come from a build that should have stopped.
TEST(RoundTrip, BrokenContentBuildsNothing) {
    ScratchDir content, assets;
    WriteSmallContent(content);
    json bad = SourceLevel(0, 0, "زیبا", "قشنگ");
    // The answer has four letters, with indices 0 to 3.
    bad["SettedMiniDishPosition"][0]["index"] = 9;
    content.Write("levels/season-01.json", SeasonFile({bad}));
    std::ostringstream out, err;
    EXPECT_EQ(RunCommand({"build", content.str(), assets.str()}, out, err), 1);
    EXPECT_NE(err.str().find("levels/season-01.json: level 1 \"زیبا\": SettedMiniDishPosition[0].index:"),
              std::string::npos)
        << err.str();
    EXPECT_FALSE(fs::exists(assets.path() / "bSwhDKoaLPqr"));
    EXPECT_FALSE(fs::exists(assets.path() / "LevelConfig/dfp"));

    // Content that is fine but whose settings lack the pass phrase.
    WriteSmallContent(content);
    // Has to follow the restoring call, which writes complete settings of its own. The levels are
    // good again, so only the missing entry can stop the build.
    content.Write("settings.json", R"({"cipher": {"text": "x"}})");
    std::ostringstream out2, err2;
    EXPECT_EQ(RunCommand({"build", content.str(), assets.str()}, out2, err2), 1);
    EXPECT_NE(err2.str().find("cipher.file is missing"), std::string::npos) << err2.str();
    EXPECT_FALSE(fs::exists(assets.path() / "bSwhDKoaLPqr"));
}

// Whatever is wrong with the input, dump must end with exit code 1, one line on the error stream
// and nothing on the output, so that half a dump is never taken for a whole one.
TEST(Dump, WrongPassPhraseOrDamagedFileGivesOneLine) {
    ScratchDir content, assets, other;
    WriteSmallContent(content);
    std::ostringstream out, err;
    ASSERT_EQ(RunCommand({"build", content.str(), assets.str()}, out, err), 0) << err.str();
    other.WriteSettings(kWrongPass);
    const std::string db = (assets.path() / "bSwhDKoaLPqr").string();

    Bytes bytes = ReadFile(db);
    // Needs a database of at least 40 bytes, which the small content gives.
    Bytes truncated(bytes.begin(), bytes.begin() + 40);
    // With blocks of 16 bytes, size - 17 is the last byte ahead of the final block. Valid padding
    // bytes run from 1 to 16, and XOR with 0x5A turns them into values from 0x4A up: 0x01 becomes
    // 0x5B, 0x10 becomes 0x4A.
    Bytes flipped = bytes;
    // The last byte of the block before the last: in CBC it flips the padding byte of the
    // last block itself, always to a value no padding has (a flip inside the last block
    // would leave the padding valid about once in 256).
    flipped[flipped.size() - 17] ^= 0x5A;
    assets.Write("truncated", std::string(truncated.begin(), truncated.end()));
    assets.Write("flipped", std::string(flipped.begin(), flipped.end()));
    assets.Write("text", "{\"Items\": []}");
    // A resource whose payload deciphers but is neither gzip nor JSON.
    Bytes junk = Cryptography::EncryptResourceFile(Bytes{'n', 'o', 't', ' ', 'j', 's', 'o', 'n'}, kPass);
    assets.Write("junk", std::string(junk.begin(), junk.end()));

    struct Case {
        std::string file, settings, expect;
        // Garbage from another pass phrase ends in valid padding about once in 256, and
        // a later stage then refuses it: still one line, never a dump.
        bool deciphered = false;
    };
    const Case cases[] = {
        {db, (other.path() / "settings.json").string(), "wrong pass phrase or damaged file", true},
        {(assets.path() / "flipped").string(), (content.path() / "settings.json").string(),
         "wrong pass phrase or damaged file"},
        {(assets.path() / "truncated").string(), (content.path() / "settings.json").string(),
         "not an encrypted resource"},
        {(assets.path() / "text").string(), (content.path() / "settings.json").string(), "not an encrypted resource"},
        {(assets.path() / "junk").string(), (content.path() / "settings.json").string(), "not JSON"},
        {(assets.path() / "missing").string(), (content.path() / "settings.json").string(), "cannot be read"},
    };
    for (const auto& c : cases) {
        // New streams for each case, so that the count of line ends covers this one command.
        std::ostringstream o, e;
        EXPECT_EQ(RunCommand({"dump", c.file, "--settings", c.settings}, o, e), 1) << c.file;
        const std::string msg = e.str();
        // Only a case marked as deciphered may end with one of these other messages; the rest must
        // give exactly the one listed.
        const bool laterStage = c.deciphered && (msg.find("not an encrypted resource") != std::string::npos ||
                                                 msg.find("damaged payload") != std::string::npos ||
                                                 msg.find("not JSON") != std::string::npos);
        EXPECT_TRUE(msg.find(c.expect) != std::string::npos || laterStage) << msg;
        EXPECT_EQ(std::count(msg.begin(), msg.end(), '\n'), 1) << "one line: " << msg;
        EXPECT_TRUE(o.str().empty());
        EXPECT_EQ(msg.find(kPass), std::string::npos);
    }
}

// Help that was asked for goes to the output with code 0; the same usage text after a mistake goes
// to the error stream with code 2.
TEST(Commands, HelpPrintsTheUsageAndSucceeds) {
    for (const char* flag : {"--help", "-h", "help"}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCommand({flag}, out, err), 0) << flag;
        EXPECT_NE(out.str().find("usage:"), std::string::npos) << flag;
        EXPECT_TRUE(err.str().empty()) << flag;
    }
}

TEST(Commands, BadUsageExitsTwo) {
    // No command, an unknown command, a build without its target and a dump with an unknown
    // option. The first element spells out its type because the loop deduces the element type from
    // it; the bare braces after it could not supply one.
    for (std::vector<std::string> args :
         {std::vector<std::string>{}, {"pack"}, {"build", "x"}, {"dump", "f", "--key", "k"}}) {
        std::ostringstream out, err;
        // Code 2 keeps a wrong call apart from code 1, which stands for content or files that
        // failed.
        EXPECT_EQ(RunCommand(args, out, err), 2);
        EXPECT_NE(err.str().find("usage:"), std::string::npos);
    }
}
