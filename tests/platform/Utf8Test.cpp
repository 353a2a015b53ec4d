/*
 * Checks UTF-8 validation, lenient decoding and encoding on hand-written byte sequences.
 */
#include "engine/platform/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, ValidatorAcceptsUtf8AndRejectsMalformedSequences) {
    EXPECT_TRUE(engine::utf8::IsValid(""));
    EXPECT_TRUE(engine::utf8::IsValid("plain ascii"));
    EXPECT_TRUE(engine::utf8::IsValid("ی ک آ \xE2\x80\x8C \xF0\x9F\x98\x80"));
    // stray continuation, overlong forms, a surrogate, past U+10FFFF, cut short, never valid
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xFF"})
        EXPECT_FALSE(engine::utf8::IsValid(bad)) << bad;
    // The literal is split because "\xFFc" would be read as one hex escape.
    EXPECT_EQ(engine::utf8::FirstInvalidByte("ab\xFF"
                                             "c"),
              2u);
}

TEST(Utf8, LenientDecodeMarksEachBadByteAndKeepsTheRest) {
    EXPECT_EQ(engine::utf8::Decode("\xD8\xB4\xD8\xA8"), U"\u0634\u0628");
    // E2 82 begins a three-byte character, but "b" cannot continue it: two bytes give two U+FFFD,
    // and "b" is kept.
    EXPECT_EQ(engine::utf8::Decode("a\xE2\x82"
                                   "b"),
              U"a\uFFFD\uFFFDb");
    EXPECT_EQ(engine::utf8::Decode("\xC0\xAF"), U"\uFFFD\uFFFD");
}

TEST(Utf8, EncodeRoundTripsEveryPlane) {
    // Characters of 1, 2, 2, 3 and 4 bytes, so the encoded text has 12.
    const std::u32string text = U"A\u00E9\u06CC\u200C\U0001F600";
    const std::string bytes = engine::utf8::Encode(text);
    EXPECT_EQ(bytes, "A\xC3\xA9\xDB\x8C\xE2\x80\x8C\xF0\x9F\x98\x80");
    EXPECT_EQ(engine::utf8::Decode(bytes), text);
}

}  // namespace
