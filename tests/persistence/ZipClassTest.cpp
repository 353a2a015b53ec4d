/*
 * Checks gzip packing and unpacking of UTF-8 text, both against streams from the gzip tool and by
 * round trips through Gzip and Unzip. Damaged, cut or oversized streams have to end in GzipError,
 * while a sound stream with the wrong content ends in TextEncodingError. CopyTo is tested
 * separately, with plain streams and with a gzip reader as its source.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "persistence/ZipClass.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes two digits per byte, so "1f8b" gives 0x1f and 0x8b. An odd digit at the end is dropped,
// and a pair that does not start with a hex digit makes stoi throw.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Made with the gzip command line: printf 'TEXT' | gzip -n -9 | xxd -p
TEST(ZipClass, UnzipReadsStreamsMadeByTheGzipTool) {
    EXPECT_EQ(ZipClass::Unzip(FromHex("1f8b0800000000000203bbb1f966cb8de5375b156eacbfd976bbe7c67200279f1d0911000000")),
              "سلام دنیا");
    EXPECT_EQ(ZipClass::Unzip(FromHex("1f8b080000000000000303000000000000000000")), "");  // empty text
    // Two members one after another ("ab" then "cd").
    EXPECT_EQ(ZipClass::Unzip(FromHex("1f8b08000000000000034b4c02006d48839e02000000"
                                      "1f8b08000000000000034b4e0100da8fd64502000000")),
              "abcd");
}

TEST(ZipClass, GzipRoundTripsAndIsRepeatable) {
    std::string big;
    // The multiplication scatters the numbers so that neighbouring lines differ. The text comes to
    // about half a megabyte, and the largest product, 39999 * 7919, still fits an int.
    for (int i = 0; i < 40000; ++i) big += "واژه " + std::to_string(i * 7919 % 1000) + "\n";
    for (const std::string& text : {std::string(), std::string("x"), std::string("{\"Items\":[]}"), big}) {
        SCOPED_TRACE(text.size());
        const Bytes z = ZipClass::Gzip(text);
        // A gzip member has at least a 10-byte header and an 8-byte trailer.
        ASSERT_GE(z.size(), 18u);
        EXPECT_EQ(z[0], 0x1f);
        EXPECT_EQ(z[1], 0x8b);
        EXPECT_EQ(ZipClass::Unzip(z), text);
        // Equal text must give equal bytes, so the header cannot carry the current time.
        EXPECT_EQ(ZipClass::Gzip(text), z);
    }
}

TEST(ZipClass, BadStreamsRaiseGzipError) {
    const Bytes good = ZipClass::Gzip("some text that compresses, some text that compresses");
    Bytes crc = good;
    // The last eight bytes are the check sum and then the length, four bytes each, so size - 6
    // falls on the third byte of the check sum.
    crc[crc.size() - 6] ^= 0xff;  // CRC-32 of the trailer
    Bytes trailing = good;
    trailing.push_back(0);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"plain text", Bytes{'h', 'e', 'l', 'l', 'o'}},
        {"zlib stream", FromHex("789c4b4c4a060002d70127")},
        {"truncated", Bytes(good.begin(), good.end() - 9)},
        {"header only", Bytes(good.begin(), good.begin() + 10)},
        {"bad check sum", crc},
        {"junk after the stream", trailing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ZipClass::Unzip(c.bytes), GzipError);
    }
}

// A small stream that inflates to far more than any resource stops at the cap with
// an error, however it is split into members; the cap itself is still read.
TEST(ZipClass, OutputIsCappedAtTheLargestSizeAResourceMayHave) {
    const std::size_t cap = ZipClass::kMaxUnzippedSize;
    const Bytes atCap = ZipClass::Gzip(std::string(cap, 'a'));
    ASSERT_LT(atCap.size(), 64u * 1024);
    EXPECT_EQ(ZipClass::Unzip(atCap).size(), cap);

    Bytes twoHalves = ZipClass::Gzip(std::string(cap / 2, 'b'));
    const Bytes secondHalf = ZipClass::Gzip(std::string(cap / 2 + 1, 'c'));
    // The members unpack to cap / 2 and cap / 2 + 1 bytes, each below the cap but together one
    // above it, so the limit has to count across members.
    twoHalves.insert(twoHalves.end(), secondHalf.begin(), secondHalf.end());
    for (const Bytes& bytes : {ZipClass::Gzip(std::string(cap + 1, 'a')), twoHalves}) {
        try {
            ZipClass::Unzip(bytes);
            ADD_FAILURE() << "no error";
        } catch (const GzipError& e) {
            EXPECT_NE(std::string(e.what()).find("larger than the 16 MiB"), std::string::npos) << e.what();
        }
    }
}

TEST(ZipClass, ContentThatIsNotUtf8RaisesTextEncodingError) {
    // The gzip layer is sound here; the bytes 0xff and 0xfe never occur in UTF-8, so the text
    // check is what fails.
    EXPECT_THROW(ZipClass::Unzip(ZipClass::Gzip(std::string("ok \xff\xfe"))), TextEncodingError);
}

TEST(ZipClass, CopyToCopiesEverythingAcrossBufferBoundaries) {
    // Three full buffers and a rest of 17 bytes test both the repeated and the partial read.
    std::string data(3 * ZipClass::kCopyBufferSize + 17, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 31);
    std::istringstream in(data);
    std::ostringstream out;
    ZipClass::CopyTo(in, out);
    EXPECT_EQ(out.str(), data);

    // A gzip reader's error reaches the caller of CopyTo.
    Bytes cut = ZipClass::Gzip(data);
    cut.resize(cut.size() / 2);
    GzipInputBuffer reader(cut);
    std::stringbuf sink;
    // Passes the buffers themselves, since an istream would by default catch the exception and
    // merely set its bad bit.
    EXPECT_THROW(ZipClass::CopyTo(reader, sink), GzipError);
}

}  // namespace
