/*
 * Checks a Variant's stored value, its type code and how its objects are shared. The overload of
 * create chosen by the argument's type fixes the code, the getters read the value back or convert
 * it, and boost::shared_ptr keeps an object alive while someone holds it.
 */
#include "framework/Variant.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using QuorvelLib::Variant;

TEST(VariantTest, EachValueComesBackWithItsTypeCode) {
    EXPECT_EQ(Variant::create(-7)->getType(), 0);
    EXPECT_EQ(Variant::create(-7)->getIntValue(), -7);
    EXPECT_EQ(Variant::create(2.5f)->getType(), 1);
    EXPECT_FLOAT_EQ(Variant::create(2.5f)->getFloatValue(), 2.5f);
    EXPECT_EQ(Variant::create(true)->getType(), 2);
    EXPECT_TRUE(Variant::create(true)->getBoolValue());
    EXPECT_FALSE(Variant::create(false)->getBoolValue());
    // The cast selects the byte overload; a plain 200 is an int and would give code 0.
    EXPECT_EQ(Variant::create((unsigned char)200)->getType(), 3);
    EXPECT_EQ(Variant::create((unsigned char)200)->getByteValue(), 200);
    EXPECT_EQ(Variant::create("text")->getType(), 4);
    EXPECT_STREQ(Variant::create("text")->getStringValue(), "text");

    const auto c4 = Variant::create(QuorvelLib::Color4B{1, 2, 3, 4});
    EXPECT_EQ(c4->getType(), 5);
    EXPECT_EQ(c4->getColorValue().r, 1);
    EXPECT_EQ(c4->getColorValue().g, 2);
    EXPECT_EQ(c4->getColorValue().b, 3);
    EXPECT_EQ(c4->getColorValue().a, 4);
    const auto c3 = Variant::create(QuorvelLib::Color3B{9, 8, 7});
    EXPECT_EQ(c3->getType(), 6);
    EXPECT_EQ(c3->getColor3Value().r, 9);
    EXPECT_EQ(c3->getColor3Value().g, 8);
    EXPECT_EQ(c3->getColor3Value().b, 7);
    const auto point = Variant::create(QuorvelLib::Vec2{1.5f, -2.0f});
    EXPECT_EQ(point->getType(), 7);
    EXPECT_FLOAT_EQ(point->getPointValue().x, 1.5f);
    EXPECT_FLOAT_EQ(point->getPointValue().y, -2.0f);
    const auto size = Variant::create(QuorvelLib::Size{1364, 768});
    EXPECT_EQ(size->getType(), 8);
    EXPECT_FLOAT_EQ(size->getSizeValue().width, 1364);
    EXPECT_FLOAT_EQ(size->getSizeValue().height, 768);
    const auto blend = Variant::create(QuorvelLib::BlendFunc{0x302, 0x303});
    EXPECT_EQ(blend->getType(), 9);
    EXPECT_EQ(blend->getBlendFuncValue().src, 0x302u);
    EXPECT_EQ(blend->getBlendFuncValue().dst, 0x303u);
}

TEST(VariantTest, OtherGettersReinterpretTheStoredValue) {
    const struct {
        // An int reads as true when the whole value is 1. 257 has a low byte of 1 and still reads
        // false, so the test is neither "not zero" nor a look at one byte.
        int value;
        bool asBool;
    } ints[] = {{1, true}, {2, false}, {0, false}, {-1, false}, {257, false}};
    for (const auto& c : ints) EXPECT_EQ(Variant::create(c.value)->getBoolValue(), c.asBool) << c.value;
    EXPECT_EQ(Variant::create(true)->getIntValue(), 1);
    EXPECT_EQ(Variant::create((unsigned char)255)->getIntValue(), 255);
    // Reading an int as a byte keeps the low eight bits: 0x1234 gives 0x34.
    EXPECT_EQ(Variant::create(0x1234)->getByteValue(), 0x34);
    // Text is not parsed as a number, so "12" reads as 0, and a number is not turned into text
    // either.
    EXPECT_EQ(Variant::create("12")->getIntValue(), 0);
    EXPECT_FLOAT_EQ(Variant::create("12")->getFloatValue(), 0.0f);
    EXPECT_STREQ(Variant::create(12)->getStringValue(), "");
    // The cast gives the null pointer the type of the string overload; it must read back as empty
    // text, not as null.
    EXPECT_STREQ(Variant::create(static_cast<const char*>(nullptr))->getStringValue(), "");
}

TEST(VariantTest, EveryCreateMakesADistinctObjectThatHoldersShare) {
    const auto a = Variant::create(5);
    const auto b = Variant::create(5);
    EXPECT_NE(a.get(), b.get());

    // The map stores a copy of the pointer, so a and the map now share one object.
    std::map<std::string, boost::shared_ptr<Variant>> values{{"x", a}};
    boost::shared_ptr<Variant> kept = values["x"];
    // Replaces the map's pointer, not the object behind it: the count of holders goes from three
    // to two and kept still reads 5.
    values["x"] = Variant::create(6);
    EXPECT_EQ(kept->getIntValue(), 5);
    EXPECT_EQ(values["x"]->getIntValue(), 6);
    EXPECT_EQ(a.use_count(), 2);  // a and kept
}

}  // namespace
