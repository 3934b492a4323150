#include "engine/platform/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace talon {
namespace {

struct Vector {
    std::string bytes;
    const char* text;
};

// RFC 4648's own vectors, then bytes that reach the two last letters of the alphabet.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\0\xff", 2), "AP8="},
    {"\xfb\xff", "+/8="},
    {std::string("\0\0\0", 3), "AAAA"},
};

TEST(Base64Test, EncodesAndDecodesKnownVectors) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.text);
        EXPECT_EQ(Base64Encode(v.bytes), v.text);
        EXPECT_EQ(Base64Decode(v.text), v.bytes);
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    for (size_t length : {size_t(254), size_t(255), size_t(256)}) {
        EXPECT_EQ(Base64Decode(Base64Encode(all.substr(0, length))), all.substr(0, length));
    }
}

TEST(Base64Test, DecodeRejectsAnythingButTheCanonicalForm) {
    const std::string invalid[] = {
        "Zg=",        // length not a multiple of four
        "Zg",         // padding left out
        "Z===",       // a single letter cannot make a byte
        "Zg==Zg==",   // padding before the end
        "=Zg=",       // padding first
        "Zm=v",       // padding inside the last group
        "Zh==",       // dropped bits not zero
        "Zm9=",       // dropped bits not zero
        "Zm9v\n",     // whitespace
        "Zm 9",       // whitespace
        "-_8=",       // URL-safe alphabet
        "Zm9\xc3",    // not ASCII
        std::string("Zg\0=", 4),
    };
    for (const std::string& text : invalid) {
        EXPECT_EQ(Base64Decode(text), std::nullopt) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace talon
