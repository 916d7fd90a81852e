// PPM parsing: header forms that must be read, and malformed files that must
// be refused with the fault named.
#include "codec/ppmreader.h"

#include <gtest/gtest.h>

namespace lumvo::testing {
namespace {

// Copies the text's characters into a byte vector for parsePpm.
std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

TEST(PpmReader, ReadsHeadersWithCommentsAndAnyWhitespace)
{
    // Six bytes are one 2 x 1 picture at three bytes a pixel; the explicit length keeps the whole
    // string.
    const std::string pixels("\x01\x02\x03\x04\x05\x06", 6);
    // Header forms: newlines, single spaces, a comment line, a tab with CR LF, and a comment after
    // the size.
    for (const std::string header : {"P6\n2 1\n255\n", "P6 2 1 255 ", "P6\n# made by a test\n2\t1\r\n255\n",
                                     "P6\n2 1 # trailing comment\n255\n"}) {
        // Bytes after the pixel data are ignored; rgb must hold exactly the six pixel bytes.
        const codec::PpmReadResult result = codec::parsePpm(bytesOf(header + pixels + "extra"));
        ASSERT_EQ(result.error.fault, codec::CodecFault::None) << header;
        EXPECT_EQ(result.picture.width, 2);
        EXPECT_EQ(result.picture.height, 1);
        EXPECT_EQ(result.picture.rgb, bytesOf(pixels));
    }
}

TEST(PpmReader, RefusesMalformedFiles)
{
    // Each file is paired with a message fragment; a 2 x 2 picture needs twelve bytes, so eleven
    // is truncated, and a width past the integer range counts as a malformed header.
    const std::pair<std::string, std::string> cases[] = {
        {"", "not a binary PPM"},
        {"P5\n1 1\n255\n\x10", "not a binary PPM"},
        {"P3\n1 1\n255\n1 2 3\n", "not a binary PPM"},
        {"P6\n1\n", "header is malformed"},
        {"P6\n1 1\n255", "header is malformed"},
        {"P6\n-1 1\n255\n", "header is malformed"},
        {"P6\n1 1\n15\n\x01\x02\x03", "maxval is 15"},
        {"P6\n1 1\n65535\n", "maxval is 65535"},
        {"P6\n0 5\n255\n", "outside 1x1 to 4095x4095"},
        {"P6\n4096 1\n255\n", "outside 1x1 to 4095x4095"},
        {"P6\n99999999999 1\n255\n", "header is malformed"},
        {"P6\n2 2\n255\n" + std::string(11, '\x7f'), "truncated"},
    };
    for (const auto& [text, fault] : cases) {
        const codec::PpmReadResult result = codec::parsePpm(bytesOf(text));
        EXPECT_NE(result.error.message().find(fault), std::string::npos) << text << " gave: " << result.error.message();
        // Parse faults must never be reported as PpmUnreadable, which is kept for a file that
        // cannot be read.
        EXPECT_NE(result.error.fault, codec::CodecFault::PpmUnreadable);
    }
}

TEST(PpmReader, TellsAnUnreadableFileApart)
{
    // A path in a missing folder cannot be opened, so the file-level fault is carried alongside
    // the codec fault.
    const codec::PpmReadResult result = codec::readPpmFile("/nonexistent/folder/picture.ppm");
    EXPECT_EQ(result.error.fault, codec::CodecFault::PpmUnreadable);
    ASSERT_TRUE(result.fileProblem.has_value());
    EXPECT_EQ(result.fileProblem->fault, fileio::FileFault::CannotOpen);
    EXPECT_NE(result.error.message().find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace lumvo::testing
