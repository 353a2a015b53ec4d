/*
 * Checks digit shaping at two levels. The first test calls ShapeDigits directly on a table of
 * strings, and the second goes through Text, where a process-wide switch decides which digits
 * ShownText gives back.
 */
#include "engine/ui/Digits.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"

using engine::DigitShapes;
using engine::ShapeDigits;

TEST(Digits, PersianShapesEveryAsciiDigitAndNothingElse) {
    struct Case {
        const char* in;
        bool rich;
        const char* out;
    } cases[] = {
        {"0123456789", false, "۰۱۲۳۴۵۶۷۸۹"},
        {"7/30", false, "۷/۳۰"},
        {"-30", false, "-۳۰"},
        {"سکه 104", false, "سکه ۱۰۴"},
        {"", false, ""},
        {"بدون عدد", false, "بدون عدد"},
        // Tags keep their codes; the text between them is shaped.
        {"<color=#ff0000>12</color> و <b>3</b>", true, "<color=#ff0000>۱۲</color> و <b>۳</b>"},
        {"<color=#ff0000>12</color>", false, "<color=#ff۰۰۰۰>۱۲</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // Without rich, a tag is plain text, so the zeros of ff0000 are shaped too.
        EXPECT_EQ(ShapeDigits(c.in, DigitShapes::Persian, c.rich), c.out);
        EXPECT_EQ(ShapeDigits(c.in, DigitShapes::Latin, c.rich), c.in);
    }
}

TEST(Digits, TheSwitchChangesWhatATextShowsButNotWhatItHolds) {
    ASSERT_EQ(engine::GetDigitShapes(), DigitShapes::Persian);  // the default
    engine::Text coins;
    coins.SetText("250");
    engine::Text code;
    code.SetText("AB12");
    code.SetKeepLatinDigits(true);
    EXPECT_EQ(coins.ShownText(), "۲۵۰");
    EXPECT_EQ(code.ShownText(), "AB12");
    engine::SetDigitShapes(DigitShapes::Latin);
    EXPECT_EQ(coins.ShownText(), "250");
    // The switch is global, so it goes back to Persian, which the ASSERT above expects at the
    // start.
    engine::SetDigitShapes(DigitShapes::Persian);
    EXPECT_EQ(coins.text(), "250");
}
