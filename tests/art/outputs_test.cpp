/*
 * Checks what write_outputs leaves in a folder: a .bmp for a resource, the assembly bitmaps.S and
 * the resource script bitmaps.rc. The fixture supplies a temporary folder, file() builds tiny
 * bitmaps that can differ in colour alone, and slurp() reads a result back. Most tests write twice
 * into one folder, since the second call must react to what the first left there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "art/bmp.h"

namespace art {
namespace {
namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Size and depth are fixed, so files made with different greys differ in content but not in
// length, which the change tests rely on. The six pixels are 3 * 2.
Encoded file(u32 id, u32 grey) {
    Resource r{id, {3, 2}, Depth::Indexed8, std::vector<u32>(6, 0xFF000000 | grey)};
    return {id, encode_bmp(r)};
}

class Outputs : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("art_outputs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run cut short may have left files here that would upset the checks on stale and
        // unchanged ones. The folder is not created again, so write_outputs has to make it.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(Outputs, AssemblyEmbedsEachBitmapWithoutItsFileHeaderInATableEndedByZero) {
    write_outputs(dir.string(), {file(8004, 0x202020), file(8504, 0x404040)});
    const std::string as = slurp(dir / "bitmaps.S");
    EXPECT_NE(as.find(".globl BitmapResources"), std::string::npos);
    EXPECT_NE(as.find(".type BitmapResources, @object"), std::string::npos);
    EXPECT_NE(as.find(".section .data.rel.ro"), std::string::npos);
    EXPECT_NE(as.find(".section .note.GNU-stack,\"\",@progbits"), std::string::npos);
    const std::string incbin = ".incbin \"" + (fs::absolute(dir) / "8004.bmp").generic_string() + "\", 14";
    EXPECT_NE(as.find(incbin), std::string::npos);
    // Must agree with the skip of 14 in .incbin: the table gives the length of the embedded bytes,
    // not of the file.
    const std::size_t size = fs::file_size(dir / "8004.bmp") - 14;
    const std::size_t first = as.find("\t.long 8004, " + std::to_string(size) + "\n\t.quad bitmap_8004");
    const std::size_t second = as.find("\t.long 8504, ");
    const std::size_t end = as.find("\t.long 0, 0\n\t.quad 0");
    // npos is the largest size_t, so without these stops a missing end row would still pass the
    // order check below.
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, end);
}

TEST_F(Outputs, ResourceScriptHasOneEntryPerBitmapAndChangesWithItsPicture) {
    write_outputs(dir.string(), {file(8004, 0x202020), file(8504, 0x404040)});
    const std::string rc = slurp(dir / "bitmaps.rc");
    const std::size_t first = rc.find("\n8004 BITMAP \"" + (fs::absolute(dir) / "8004.bmp").generic_string() + "\"\n");
    const std::size_t second = rc.find("\n8504 BITMAP \"" + (fs::absolute(dir) / "8504.bmp").generic_string() + "\"\n");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    // The resource compiler does not follow the bitmap files: the script itself must change.
    write_outputs(dir.string(), {file(8004, 0x212121), file(8504, 0x404040)});
    EXPECT_NE(slurp(dir / "bitmaps.rc"), rc);
}

TEST_F(Outputs, UnchangedFilesAreNotRewrittenAndStaleBitmapsGo) {
    write_outputs(dir.string(), {file(8004, 0x202020), file(8005, 0x404040)});
    const auto when = fs::last_write_time(dir / "8004.bmp");
    const auto script = fs::last_write_time(dir / "bitmaps.rc");
    const std::string before = slurp(dir / "bitmaps.S");
    // Set back an hour, so that a rewrite shows however coarse the file system's clock is.
    fs::last_write_time(dir / "8004.bmp", when - std::chrono::hours(1));
    fs::last_write_time(dir / "bitmaps.rc", script - std::chrono::hours(1));

    write_outputs(dir.string(), {file(8004, 0x202020), file(8006, 0x606060)});
    EXPECT_EQ(fs::last_write_time(dir / "8004.bmp"), when - std::chrono::hours(1));
    EXPECT_FALSE(fs::exists(dir / "8005.bmp"));
    EXPECT_TRUE(fs::exists(dir / "8006.bmp"));
    EXPECT_NE(slurp(dir / "bitmaps.S"), before);
    for (const auto& e : fs::directory_iterator(dir)) {
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << "no temporary file is left behind";
    }
}

TEST_F(Outputs, AssemblyChangesWhenABitmapChangesAtTheSameSize) {
    write_outputs(dir.string(), {file(8004, 0x202020)});
    const std::string before = slurp(dir / "bitmaps.S");
    // Name and length stay the same, so the table row and the .incbin line cannot differ;
    // something that depends on the pixels must change the text.
    write_outputs(dir.string(), {file(8004, 0x303030)});
    EXPECT_NE(slurp(dir / "bitmaps.S"), before) << "the module is relinked when a picture changes";
}

}  // namespace
}  // namespace art
