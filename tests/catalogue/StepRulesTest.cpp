// The rules a level record is held to: pairs too close to make the player think,
// and the display forms against the tiles.
#include <gtest/gtest.h>

#include "puzzle/catalogue/StepRules.h"

// WeakPair returns its reason as text, and only a piece of it is looked for, so the rest of the
// wording may change without touching this table.
TEST(StepRules, WeakPairsAreNamedAndGoodPairsPass) {
    // The order of the two words matters: in the first row the answer contains the shown word, in
    // the second row it is the other way round.
    struct Case {
        const char* shown;
        const char* answer;
        const char* why;  // a piece of the reason, or "" for a good pair
    };
    const Case cases[] = {
        {"مهربان", "نامهربان", "contains the shown word"},
        {"ناامید", "امید", "contained in"},
        {"باادب", "بی\u200Cادب", "prefix"},
        {"پرجمعیت", "کم\u200Cجمعیت", "prefix"},
        {"خوش\u200Cبین", "بدبین", "prefix"},
        {"امیدوارکننده", "ناامیدکننده", "prefix or suffix"},
        {"کمیاب", "نایاب", "prefix"},
        {"پیام", "پیغام", "spelling variant"},
        {"اتاق", "اطاق", "spelling variant"},
        {"فقیر", "تهیدست", ""},
        {"تمیز", "کثیف", ""},
        {"خوشحال", "ناراحت", ""},
        {"ناگهانی", "غیرمنتظره", ""},
        {"بی\u200Cنظیر", "منحصربه\u200Cفرد", ""},
        {"سرد", "گرم", ""},  // three letters each and two apart
        {"فوراً", "بلافاصله", ""},
    };
    for (const auto& c : cases) {
        const std::string why = StepRules::WeakPair(c.shown, c.answer);
        // A good pair needs its own branch: find("") succeeds at position 0 of every string, so a
        // wrongly refused pair would pass the search below.
        if (std::string(c.why).empty())
            EXPECT_EQ(why, "") << c.shown << " / " << c.answer;
        else
            EXPECT_NE(why.find(c.why), std::string::npos) << c.shown << " / " << c.answer << ": " << why;
    }
}

TEST(StepRules, DisplayFormsAgreeWithTheTiles) {
    // Time and the one flat curve are the same in each step, so a difference in the result comes
    // from the three words alone.
    auto step = [](const std::string& first, const std::string& tiles, const std::string& spaced) {
        Step s;
        s.FirstWord = first;
        s.SecondWord = tiles;
        s.SecondWordSpaced = spaced;
        s.Time = 5.f;
        RotateCurve c;
        c.rotationDir = RotationDir::Left;
        c.animationCurve.keys = {{0.f, 0.5f}, {1.f, 0.5f}};
        s.RotateCurves = {c};
        return s;
    };
    // Joins the problems as "field: message" lines. An empty string then means no problem, and one
    // search can tie a field to the start of its message.
    auto fieldsOf = [](const Step& s) {
        std::string f;
        for (const auto& p : StepRules::Content(s)) f += p.field + ": " + p.message + "\n";
        return f;
    };
    // A half-space, a blank between words and tanwin are all display-only.
    EXPECT_EQ(fieldsOf(step("گرانبها", "بیارزش", "بی\u200Cارزش")), "");
    EXPECT_EQ(fieldsOf(step("فداکاری", "ازخودگذشتگی", "از خود گذشتگی")), "");
    EXPECT_EQ(fieldsOf(step("حتماً", "قطعا", "قطعاً")), "");
    // The spaced form has one letter more than the tiles, so removing the half-space does not make
    // them equal.
    EXPECT_NE(fieldsOf(step("گرانبها", "بیارزش", "بی\u200Cارزشی")).find("SecondWordSpaced: without"),
              std::string::npos);
    // Both forms are the same string here, yet the tiles are reported, because a half-space may
    // not stand in them.
    EXPECT_NE(fieldsOf(step("گرانبها", "بی\u200Cارزش", "بی\u200Cارزش")).find("SecondWord: zero-width"),
              std::string::npos);
    EXPECT_EQ(StepRules::TileForm("از خود گذشتگی"), "ازخودگذشتگی");
    // Unlike TileForm, which closes the blanks up, Words splits at them. It drops tanwin too, but
    // keeps the alef that carried it.
    EXPECT_EQ(StepRules::Words("فرهنگ لغت"), (std::vector<std::string>{"فرهنگ", "لغت"}));
    EXPECT_EQ(StepRules::Words("احتمالاً"), (std::vector<std::string>{"احتمالا"}));
}
