/*
 * Checks that a Data block owns its bytes, and that null or zero-length input leaves it null.
 */
#include "platform/engine/Data.h"

#include <gtest/gtest.h>

namespace {

using engine::Data;

TEST(Data, EmptyBlockIsNullWithNoPointer) {
    Data d;
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(d.getSize(), 0u);
    EXPECT_EQ(d.getBytes(), nullptr);
}

TEST(Data, CopyTakesItsOwnCopyOfTheRange) {
    unsigned char source[] = {'a', 0, 'b', 0xff, 'c'};
    Data d;
    // The range holds 0, b and ff; the leading zero shows that the length comes from the argument,
    // not from a terminator.
    d.copy(source + 1, 3);
    source[1] = 'x';
    ASSERT_EQ(d.getSize(), 3u);
    EXPECT_FALSE(d.isNull());
    EXPECT_EQ(d.getBytes()[0], 0);
    EXPECT_EQ(d.getBytes()[1], 'b');
    EXPECT_EQ(d.getBytes()[2], 0xff);

    Data copied = d;
    copied.getBytes()[0] = 'z';
    EXPECT_EQ(d.getBytes()[0], 0) << "copies of a block share no storage";
}

TEST(Data, CopyOfNothingClears) {
    const unsigned char source[] = {1, 2, 3};
    Data d(source, 3);
    d.copy(nullptr, 3);
    EXPECT_TRUE(d.isNull());
    // Refilled so the next check cannot pass on the earlier clear.
    d.copy(source, 3);
    d.copy(source, 0);
    EXPECT_TRUE(d.isNull());
}

}  // namespace
