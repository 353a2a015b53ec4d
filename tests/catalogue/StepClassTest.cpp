// The level catalogue: look-ups over a small fixture catalogue, record decoding, and
// loading (lazy, replaced, failing) from real encrypted bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/platform/Resources.h"
#include "persistence/Cryptography.h"
#include "persistence/ZipClass.h"
#include "puzzle/catalogue/JsonHelper.h"
#include "puzzle/catalogue/StepClass.h"

namespace fs = std::filesystem;

namespace {

// Pass phrases of the lengths the ciphers expect; only these tests use them.
const std::string kText(125, 't');
// Both file phrases are 126 characters long, so a failure with the other one comes from its
// content and not from its length.
const std::string kFile = std::string(63, 'f') + std::string(63, 'F');
const std::string kOtherFile(126, 'x');

// Builds a record that passes the loader's checks, so a test can break one member and know what
// caused the error. Season and level are stored from 0, and the kind of question alternates with
// the level: even indices are Motazad, odd ones Motaradef.
Step MakeStep(int season, int level, const std::string& answer) {
    Step s;
    s.Type = (level % 2) ? StepType::Motaradef : StepType::Motazad;
    s.FirstWord = "شب";
    s.SecondWord = answer;
    s.SecondWordSpaced = answer;
    s.SeassonNumber = season;
    s.LevelNumber = level;
    s.CoinsPerStar = 5;
    s.Time = 4.5f;
    RotateCurve c;
    c.rotationDir = RotationDir::Left;
    // Both keys hold a speed above zero, since a curve that brings the dish to a stop is refused
    // on loading.
    c.animationCurve.keys = {{0.0f, 0.5f}, {1.0f, 0.5f}};
    s.RotateCurves = {c};
    return s;
}

// Produces bytes in the form the loader expects: records to JSON, then gzip, then encryption.
// Loading undoes these steps in reverse, so each stage can be made to fail on its own. An empty
// list gives a valid catalogue without levels.
std::vector<std::uint8_t> Pack(const std::vector<Step>& steps, const std::string& pass = kFile) {
    nlohmann::ordered_json doc;
    doc["Items"] = steps;
    return Cryptography::EncryptResourceFile(ZipClass::Gzip(doc.dump()), pass);
}

// Seasons 0, 1 and 2 with 3, 2 and 1 levels.
std::vector<Step> Fixture() {
    // The answers all differ, so a test can tell from the word alone which record it was given.
    return {MakeStep(0, 0, "روز"), MakeStep(0, 1, "گرم"), MakeStep(0, 2, "تند"),
            MakeStep(1, 0, "صلح"), MakeStep(1, 1, "قمر"), MakeStep(2, 0, "دیر")};
}

// Works on the static state of StepClass and Cryptography, which is why both are reset after each
// test.
class StepClassTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The keys must be set before loading, because LoadFrom deciphers with the configured file
        // phrase and Pack encrypts with the same one.
        Cryptography::Configure(kText, kFile, "0011223344556677");
        StepClass::Reset();
        StepClass::LoadFrom(Pack(Fixture()));
    }
    void TearDown() override {
        StepClass::Reset();
        Cryptography::ResetConfiguration();
    }
};

}  // namespace

// The season argument counts from 1 and the level runs on across seasons. Season 2, level 4 is
// therefore stored as season 1, level 0: three levels come before it and 4 - 3 - 1 = 0.
TEST_F(StepClassTest, GetStepCountsLevelsAcrossSeasons) {
    struct Case {
        int seasson, level, wantSeason, wantLevel;
    };
    const Case cases[] = {{1, 1, 0, 0}, {1, 3, 0, 2}, {2, 4, 1, 0}, {2, 5, 1, 1}, {3, 6, 2, 0}};
    for (const auto& c : cases) {
        const Step& s = StepClass::GetStep(c.seasson, c.level);
        EXPECT_EQ(s.SeassonNumber, c.wantSeason) << c.seasson << "/" << c.level;
        EXPECT_EQ(s.LevelNumber, c.wantLevel) << c.seasson << "/" << c.level;
    }
}

// Both numbers must agree: level 3 exists but belongs to season 1, so asking for it in season 2 is
// an error and not a silent correction.
TEST_F(StepClassTest, GetStepOutsideTheCatalogueRaisesOutOfRange) {
    // Past the end of season 1, before the start of season 2 (counted across seasons),
    // a season with no levels, and numbers below 1.
    const std::pair<int, int> cases[] = {{1, 4}, {2, 3}, {2, 6}, {3, 7}, {4, 7}, {0, 1}, {1, 0}};
    for (auto [seasson, level] : cases) {
        try {
            StepClass::GetStep(seasson, level);
            ADD_FAILURE() << "no error for " << seasson << "/" << level;
        } catch (const std::out_of_range& e) {
            // The text is compared whole, so rewording the message breaks this test.
            EXPECT_STREQ(e.what(), "Level Index Out of Range form Steps.");
        }
    }
}

// Unlike GetStep, this takes the numbers as stored, both from 0 and with the level counted inside
// its season.
TEST_F(StepClassTest, GetNextStepFollowsCatalogueOrder) {
    auto next = StepClass::GetNextStep(0, 2);  // last of season 0 -> first of season 1
    ASSERT_TRUE(next);
    EXPECT_EQ(next->SeassonNumber, 1);
    EXPECT_EQ(next->LevelNumber, 0);
    EXPECT_EQ(StepClass::GetNextStep(0, 0)->LevelNumber, 1);
    // The end of the catalogue gives an empty result, not an exception.
    EXPECT_FALSE(StepClass::GetNextStep(2, 0));  // the last record
    // A pair in no record gives the first record.
    auto first = StepClass::GetNextStep(7, 9);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->SecondWord, "روز");
}

// The season here counts from 0 as well, and one that does not exist has 0 levels instead of
// raising an error.
TEST_F(StepClassTest, GetLevelCountAndGetLastStep) {
    EXPECT_EQ(StepClass::GetLevelCount(0), 3);
    EXPECT_EQ(StepClass::GetLevelCount(1), 2);
    EXPECT_EQ(StepClass::GetLevelCount(2), 1);
    EXPECT_EQ(StepClass::GetLevelCount(3), 0);
    EXPECT_EQ(StepClass::GetLevelCount(-1), 0);
    EXPECT_EQ(StepClass::GetLastStep().SecondWord, "دیر");

    // An empty catalogue does load. Asking for its last step throws, while asking for the next one
    // gives nothing, since there is no first record to fall back on.
    StepClass::LoadFrom(Pack({}));
    EXPECT_THROW(StepClass::GetLastStep(), std::out_of_range);
    EXPECT_FALSE(StepClass::GetNextStep(0, 0));
}

// The failures come from successive stages: deciphering, unzipping, then reading the records. None
// may leave a half-replaced catalogue, so both the raw bytes and the decoded records are checked
// at the end.
TEST_F(StepClassTest, FailedReplacementKeepsTheCatalogue) {
    const auto before = StepClass::DB();
    // Another pass phrase deciphers to noise: mostly bad padding, but now and then the
    // noise ends in valid padding and the payload's length is what gives it away.
    EXPECT_THROW(StepClass::LoadFrom(Pack(Fixture(), kOtherFile)), CodecError);
    // A deciphered payload that is not gzip.
    auto notGzip = Cryptography::EncryptResourceFile(std::vector<std::uint8_t>{'{', '}'}, kFile);
    EXPECT_THROW(StepClass::LoadFrom(notGzip), GzipError);
    // Deciphers and unzips without trouble, but its only record lacks nearly all of its members.
    auto badRecord = Cryptography::EncryptResourceFile(ZipClass::Gzip(R"({"Items":[{"Type":0}]})"), kFile);
    EXPECT_THROW(StepClass::LoadFrom(badRecord), CatalogueFormatError);
    EXPECT_EQ(StepClass::DB(), before);
    EXPECT_EQ(StepClass::DBDataset().size(), 6u);
}

TEST_F(StepClassTest, LoadsTheResourceOnFirstUseAndRetriesAfterAFailure) {
    // The random suffix keeps test processes running at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("zerafin-catalogue-" + std::to_string(std::random_device{}()));
    fs::create_directories(root);
    // The resource root is shared by the whole process, so it is remembered here and put back at
    // the end.
    const fs::path previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    StepClass::Reset();

    // A failed first load must leave the catalogue unloaded, so that a later call tries again
    // instead of working with an empty one.
    EXPECT_THROW(StepClass::DBDataset(), engine::ResourceError);  // not there yet
    EXPECT_FALSE(StepClass::IsLoaded());

    const auto bytes = Pack(Fixture());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the next line reads it.
    std::ofstream(root / "bSwhDKoaLPqr", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(StepClass::GetStep(2, 5).SecondWord, "قمر");
    EXPECT_TRUE(StepClass::IsLoaded());
    // DB returns the bytes as they were read, still encrypted.
    EXPECT_EQ(StepClass::DB(), bytes);

    // Loaded once: the file going away changes nothing.
    fs::remove(root / "bSwhDKoaLPqr");
    EXPECT_EQ(StepClass::DBDataset().size(), 6u);

    // Restored before the folder is deleted, so the root does not point at a missing folder.
    engine::Resources::SetRoot(previousRoot);
    fs::remove_all(root);
}

// Values differ from member to member where they can, so two members swapped by the reader would
// be noticed.
TEST(StepRecord, DecodesEveryField) {
    const char* json = R"({"Items":[{
        "Type": 1, "FirstWord": "زیبا", "SecondWord": "قشنگ", "SecondWordSpaced": "قشنگ",
        "SeassonNumber": 2, "LevelNumber": 17, "CoinsPerStar": 7, "Time": 12.5,
        "RotateCurves": [
          {"animationCurve": {"keys": [
             {"time": 0, "value": 0.4, "inTangent": 1.5, "outTangent": -2, "weightedMode": 3,
              "inWeight": 0.25, "outWeight": 0.75},
             {"time": 0.5, "value": 0.9}]},
           "rotationDir": 0},
          {"animationCurve": {"keys": [{"time": 0, "value": 1}, {"time": 1.25, "value": 0.5}]},
           "rotationDir": 1}],
        "EmptyMiniDishPosition": [0, 120, 359],
        "GiftPositions": [{"angle": 45, "index": 0}],
        "SettedMiniDishPosition": [{"angle": 200, "index": 3}, {"angle": 10, "index": 0}]
    }]})";
    auto steps = JsonHelper::FromJson<Step>(json);
    ASSERT_EQ(steps.size(), 1u);
    const Step& s = steps[0];
    EXPECT_EQ(s.Type, StepType::Motaradef);
    EXPECT_EQ(s.FirstWord, "زیبا");
    EXPECT_EQ(s.SecondWord, "قشنگ");
    EXPECT_EQ(s.SecondWordSpaced, "قشنگ");
    EXPECT_EQ(s.SeassonNumber, 2);
    EXPECT_EQ(s.LevelNumber, 17);
    EXPECT_EQ(s.CoinsPerStar, 7);
    EXPECT_FLOAT_EQ(s.Time, 12.5f);
    ASSERT_EQ(s.RotateCurves.size(), 2u);
    // In the data 0 means Right and 1 means Left.
    EXPECT_EQ(s.RotateCurves[0].RotationDir(), RotationDir::Right);
    EXPECT_EQ(s.RotateCurves[1].RotationDir(), RotationDir::Left);
    const auto& k0 = s.RotateCurves[0].AnimationCurve().keys[0];
    // Member order is time, value, the two tangents, weighted mode, then the two weights.
    EXPECT_EQ(k0, (CurveKeyframe{0.0f, 0.4f, 1.5f, -2.0f, 3, 0.25f, 0.75f}));
    // Left-out tangents and weights take their defaults.
    EXPECT_EQ(s.RotateCurves[0].AnimationCurve().keys[1], (CurveKeyframe{0.5f, 0.9f}));
    EXPECT_FLOAT_EQ(s.RotateCurves[1].animationCurve.keys[1].time, 1.25f);
    EXPECT_EQ(s.EmptyMiniDishPosition, (std::vector<std::int32_t>{0, 120, 359}));
    // The angle comes first and the letter index second.
    EXPECT_EQ(s.GiftPositions, (std::vector<PreSettedMD>{{45, 0}}));
    EXPECT_EQ(s.SettedMiniDishPosition, (std::vector<PreSettedMD>{{200, 3}, {10, 0}}));
    // A plain mean of the key values, (0.4 + 0.9) / 2 = 0.65; the key times play no part.
    EXPECT_FLOAT_EQ(s.RotateCurves[0].AvgOfKeysValues(), 0.65f);

    // Writing the record and reading it again gives the same record.
    nlohmann::ordered_json again;
    again["Items"] = steps;
    EXPECT_EQ(JsonHelper::FromJson<Step>(again.dump()), steps);
}

// Starts from one valid record and changes or removes a single member per case, so the message can
// be tied to that member.
TEST(StepRecord, MalformedRecordsNameTheMember) {
    const std::string good = R"({"Type":0,"FirstWord":"a","SecondWord":"b","SecondWordSpaced":"b",
        "SeassonNumber":0,"LevelNumber":0,"CoinsPerStar":0,"Time":1,
        "RotateCurves":[{"animationCurve":{"keys":[{"time":0,"value":1}]},"rotationDir":1}],
        "EmptyMiniDishPosition":[],"GiftPositions":[],"SettedMiniDishPosition":[]})";
    struct Case {
        const char* path;  // JSON pointer to change
        nlohmann::json value;
        bool erase;
        const char* expected;
    };
    // 4294967296 is 2 to the power of 32, one past the largest unsigned 32-bit value and so too
    // big for a signed one as well.
    const Case cases[] = {
        {"/Time", nullptr, true, "Items[1].Time: missing"},
        {"/Time", "3", false, "Items[1].Time: must be a number"},
        {"/Type", 2, false, "Items[1].Type: must be 0 (Motazad) or 1 (Motaradef)"},
        {"/LevelNumber", 1.5, false, "Items[1].LevelNumber: must be an integer"},
        {"/CoinsPerStar", 4294967296LL, false, "Items[1].CoinsPerStar: out of the 32-bit range"},
        {"/RotateCurves/0/rotationDir", 5, false,
         "Items[1].RotateCurves[0].rotationDir: must be 0 (Right) or 1 (Left)"},
        {"/RotateCurves/0/animationCurve/keys/0/value", nullptr, true,
         "Items[1].RotateCurves[0].animationCurve.keys[0].value: missing"},
        {"/EmptyMiniDishPosition", nlohmann::json::array({"90"}), false,
         "Items[1].EmptyMiniDishPosition[0].value: must be an integer"},
        {"/SettedMiniDishPosition", nlohmann::json::array({{{"angle", 3}}}), false,
         "Items[1].SettedMiniDishPosition[0].index: missing"},
        {"/GiftPositions", 0, false, "Items[1].GiftPositions: must be an array"},
    };
    for (const auto& c : cases) {
        // Parsed anew for each case so that changes do not pile up.
        auto rec = nlohmann::json::parse(good);
        const nlohmann::json::json_pointer ptr(c.path);
        // Removal has to go through the parent, as a JSON pointer names the member and not its
        // container.
        if (c.erase)
            rec[ptr.parent_pointer()].erase(ptr.back());
        else
            rec[ptr] = c.value;
        // The changed record comes second, behind a good one, so the message must carry the right
        // position: Items[1].
        nlohmann::json doc{{"Items", {nlohmann::json::parse(good), rec}}};
        try {
            JsonHelper::FromJson<Step>(doc.dump());
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const CatalogueFormatError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
    // Broken syntax, a missing Items member and a top level that is no object all raise the same
    // error type, while an empty list is accepted.
    EXPECT_THROW(JsonHelper::FromJson<Step>("{\"Items\": [}"), CatalogueFormatError);
    EXPECT_THROW(JsonHelper::FromJson<Step>("{\"Records\": []}"), CatalogueFormatError);
    EXPECT_THROW(JsonHelper::FromJson<Step>("[]"), CatalogueFormatError);
    EXPECT_TRUE(JsonHelper::FromJson<Step>("{\"Items\": []}").empty());
}

TEST(RotateCurves, AverageAndDishForm) {
    RotateCurve empty;
    // A curve without keys averages to 0, so there is no division by a zero count.
    EXPECT_EQ(empty.AvgOfKeysValues(), 0.0f);
    RotateCurve c;
    c.animationCurve.keys = {{0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 1.5f}};
    // (0.5 + 1.0 + 1.5) / 3 = 1.
    EXPECT_FLOAT_EQ(c.AvgOfKeysValues(), 1.0f);

    EulerRotateCurve made;
    EXPECT_TRUE(made.AnimationCurve.keys.empty());
    // The direction becomes a sign, positive for Left and negative for Right.
    EXPECT_EQ(EulerRotateCurve(RotationDir::Left).RotateDirBySign, 1.0f);
    EXPECT_EQ(EulerRotateCurve(RotationDir::Right).RotateDirBySign, -1.0f);
}

// These records are well-formed JSON with all members present; what refuses them is a check of
// their content during loading. Each case gives the member the message must name, down to the list
// position.
TEST_F(StepClassTest, RefusesRecordsTheSceneCannotLayOutNamingThem) {
    struct Case {
        const char* what;
        std::function<void(Step&)> breakIt;
        const char* field;
    };
    const Case cases[] = {
        {"two-letter answer", [](Step& s) { s.SecondWord = s.SecondWordSpaced = "رو"; }, "SecondWord"},
        {"preset outside the answer",
         [](Step& s) {
             // Four letters have the indices 0 to 3, so 4 is the first one outside.
             s.SettedMiniDishPosition = {{90, 4}};
         },
         "SettedMiniDishPosition[0].index"},
        {"two presets on one letter",
         [](Step& s) {
             // The error points at the second preset, the one that repeats the letter.
             s.SettedMiniDishPosition = {{90, 1}, {200, 1}};
         },
         "SettedMiniDishPosition[1].index"},
        // Four letters less two presets: the grid has no layout for two tiles.
        {"grid below three",
         [](Step& s) {
             // The presets stand half a turn apart, so they cannot be refused for touching.
             s.SettedMiniDishPosition = {{0, 0}, {180, 2}};
         },
         "SettedMiniDishPosition"},
        {"more empty tiles than the scene holds",
         [](Step& s) {
             // Five tiles spaced 72 degrees apart leave their number as the only thing wrong.
             s.EmptyMiniDishPosition = {0, 72, 144, 216, 288};
         },
         "EmptyMiniDishPosition"},
        {"no motion", [](Step& s) { s.RotateCurves.clear(); }, "RotateCurves"},
        {"stopped dish", [](Step& s) { s.RotateCurves[0].animationCurve.keys[1].value = 0.f; },
         "RotateCurves[0].animationCurve.keys[1].value"},
        {"empty tiles on one another",
         [](Step& s) {
             // 10 degrees is less than the separation at which tiles stop touching, and the later
             // tile is the one named.
             s.EmptyMiniDishPosition = {10, 20};
         },
         "EmptyMiniDishPosition[1]"},
    };
    for (const auto& c : cases) {
        std::vector<Step> steps = Fixture();
        // Four letters are needed here: with three, a single preset would already leave too few
        // tiles for the grid and hide the error being tested.
        steps[1].SecondWord = steps[1].SecondWordSpaced = "منزل";
        c.breakIt(steps[1]);
        try {
            StepClass::LoadFrom(Pack(steps));
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const CatalogueFormatError& e) {
            const std::string msg = e.what();
            // The list position counts from 0, but season and level are shown from 1: the record
            // stored as season 0, level 1 appears as season 1 level 2. The first word is quoted to
            // help find the record.
            EXPECT_TRUE(msg.starts_with("Items[1] (season 1 level 2 \"شب\"): " + std::string(c.field) + ": "))
                << c.what << ": " << msg;
        }
        // The catalogue in place is kept.
        EXPECT_EQ(StepClass::DBDataset(), Fixture()) << c.what;
    }
}

TEST_F(StepClassTest, KeepsRecordsTheGameReadsItsOwnWay) {
    // A budget that is not positive means three turns in the session, and the win
    // window prints whatever display form it is given: neither stops the load.
    std::vector<Step> steps = Fixture();
    // Zero and a negative budget are both tried, as both count as not positive.
    steps[0].Time = 0.f;
    steps[1].Time = -2.f;
    // The display form has its space in the middle of the word and is still stored unchanged.
    steps[2].SecondWordSpaced = "ت ند";
    StepClass::LoadFrom(Pack(steps));
    EXPECT_EQ(StepClass::DBDataset(), steps);
}

TEST(StepRecord, ANumberOutOfTheReadersRangeIsAFormatError) {
    // A double ends near 1.8e308, so both numbers overflow although their syntax is correct. The
    // second sits in a member the catalogue does not use, yet the whole text is refused.
    for (const char* text : {R"({"Items": [{"Time": 1e400}]})", R"({"Items": [], "x": -1e999})"}) {
        try {
            JsonHelper::FromJson<Step>(text);
            ADD_FAILURE() << text;
        } catch (const CatalogueFormatError& e) {
            const std::string msg = e.what();
            // The error must be in the catalogue's own words, without the JSON library's exception
            // prefix.
            EXPECT_NE(msg.find("not valid JSON"), std::string::npos) << msg;
            EXPECT_EQ(msg.find("json.exception"), std::string::npos) << msg;
        }
    }
}
