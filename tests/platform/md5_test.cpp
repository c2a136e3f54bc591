/*
 * Checks MD5 digests taken in one call, in pieces and from files against known hex texts. The
 * digests of "abc", "message digest" and the empty input return in several tests, so the different
 * ways in have to agree with each other. The file tests write their own files into temporary roots
 * first.
 */
#include "platform/engine/Md5.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/FileUtils.h"
#include "tests/support/TempRoots.h"

namespace {

using engine::Md5;

struct Vector {
    const char* input;
    const char* digest;
};

// The test suite of RFC 1321.
const Vector kVectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, PublishedDigests) {
    for (const Vector& v : kVectors) {
        // The length ends at the first zero byte, which suits these plain texts. The 80 digits are
        // longer than one 64-byte MD5 block.
        EXPECT_EQ(Md5::ofBuffer(v.input, std::string(v.input).size()), v.digest) << v.input;
    }
}

TEST(Md5, PiecesAddUpToTheWholeAndFinishStartsOver) {
    Md5 md5;
    md5.start();
    md5.add("message ", 8);
    md5.add("", 0);
    md5.add("digest", 6);
    EXPECT_EQ(md5.finish(), "f96b697d7cb7938d525a2f31aaf161d0");
    // No start in between: finish itself has to clear the state.
    md5.add("abc", 3);
    EXPECT_EQ(md5.finish(), "900150983cd24fb0d6963f7d28e17f72");
    md5.add("junk", 4);
    md5.start();
    EXPECT_EQ(md5.finish(), "d41d8cd98f00b204e9800998ecf8427e") << "start drops what was added";
}

TEST(Md5, DigestOfFile) {
    testsupport::TempRoots roots;
    const std::string abc = roots.putWritable("Library/save/glvalue", "abc");
    const std::string empty = roots.putWritable("empty", "");
    // The explicit length 3 keeps the zero bytes.
    const std::string binary = roots.putResource("res/bin", std::string("\0\xff\0", 3));
    EXPECT_EQ(Md5::ofFile(abc), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5::ofFile(empty), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::ofFile("res/bin"), Md5::ofBuffer("\0\xff\0", 3)) << "relative names go through the lookup";
    // A missing file gives an empty text, an empty file a real digest.
    EXPECT_EQ(Md5::ofFile(roots.writablePath() + "missing"), "");
}

}  // namespace
