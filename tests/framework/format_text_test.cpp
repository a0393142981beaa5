/*
 * Checks what the text formatters write at and around the end of a buffer, and which status they
 * return. Buffers are filled with 'X' beforehand, so a byte that is still 'X' afterwards was left
 * untouched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/helpers.h"

namespace {

using fw::format_text;

struct FormatCase {
    const char* what;
    std::size_t size;
    fw::u32 status;
    std::string text;
};

// The size counts the terminator: "01:02:03" is eight characters, so 9 just fits, while 8 keeps
// seven characters and reports truncation.
TEST(FormatText, CutsAtTheBufferAndAlwaysTerminates) {
    const FormatCase cases[] = {
        {"fits with room", 16, fw::kFormatOk, "01:02:03"},
        {"fits exactly", 9, fw::kFormatOk, "01:02:03"},
        {"one short", 8, fw::kFormatTruncated, "01:02:0"},
        {"cut to five", 6, fw::kFormatTruncated, "01:02"},
        {"only the terminator", 1, fw::kFormatTruncated, ""},
    };
    for (const auto& c : cases) {
        char buf[32];
        std::memset(buf, 'X', sizeof buf);
        EXPECT_EQ(format_text(buf, c.size, "%02d:%02d:%02d", 1, 2, 3), c.status) << c.what;
        EXPECT_EQ(std::string(buf), c.text) << c.what;
        // The largest size is 16, so this index stays inside the 32-byte buffer.
        EXPECT_EQ(buf[c.size], 'X') << c.what << ": wrote past the buffer";
    }
}

TEST(FormatText, EmptyTextFitsInOneByte) {
    char buf[2] = {'X', 'X'};
    EXPECT_EQ(format_text(buf, 1, "%s", ""), fw::kFormatOk);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(buf[1], 'X');
}

TEST(FormatText, SizeZeroWritesNothing) {
    char buf[1] = {'X'};
    EXPECT_EQ(format_text(buf, 0, "%d", 5), fw::kFormatInvalidSize);
    EXPECT_EQ(buf[0], 'X');
}

TEST(FormatText, OversizedBufferIsRefusedButTerminated) {
    char buf[4] = {'X', 'X', 'X', 'X'};
    // The size claims 2 GiB for a four-byte array, which works only because a refused call writes
    // a single terminator.
    EXPECT_EQ(format_text(buf, std::size_t{0x80000000}, "%d", 5), fw::kFormatInvalidSize);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(buf[1], 'X');
    // The largest size it accepts.
    EXPECT_EQ(format_text(buf, std::size_t{0x7FFFFFFF}, "%d", 5), fw::kFormatOk);
    EXPECT_STREQ(buf, "5");
}

TEST(FormatText, ElementTextIsBoundedByMaxChars) {
    char buf[8];
    std::memset(buf, 'X', sizeof buf);
    fw::StringElement e{};
    e.text = buf;
    // Here the limit leaves the terminator out: four characters and a NUL fill bytes 0 to 4, so
    // byte 5 is the first that must survive.
    e.max_chars = 4;
    EXPECT_EQ(fw::format_element_text(&e, "%05d", 12345), fw::kFormatTruncated);
    EXPECT_STREQ(buf, "1234");
    EXPECT_EQ(buf[5], 'X');
}

}  // namespace
