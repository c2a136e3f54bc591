/*
 * Packs small values into a tagged eight-byte buffer and unpacks them again. Numbers, colours and
 * pairs pass from a create() overload through make(), which copies their bytes and sets the tag;
 * text goes into a separate string instead. The getters ignore the tag, so a caller has to check
 * getType() first, and the layout a create() overload writes must match the one its getter reads.
 */
#include "framework/Variant.h"

#include <cstring>
#include <type_traits>

namespace QuorvelLib {

template <typename V>
boost::shared_ptr<Variant> Variant::make(int type, const V& value) {
    // The bytes are copied raw, so a value that is too large or not trivially copyable has to stop
    // the build here instead of overrunning the buffer.
    static_assert(sizeof(V) <= sizeof(m_value) && std::is_trivially_copyable<V>::value, "fits the value");
    boost::shared_ptr<Variant> variant(new Variant());
    // A value shorter than the buffer leaves the remaining bytes at zero: a three-byte colour read
    // as a Color4B gets alpha 0.
    std::memcpy(variant->m_value, &value, sizeof(V));
    variant->m_type = type;
    return variant;
}

template <typename V>
V Variant::read() const {
    V value;
    std::memcpy(&value, m_value, sizeof(V));
    return value;
}

boost::shared_ptr<Variant> Variant::create(int value) {
    return make(TYPE_INT, int32_t(value));
}

boost::shared_ptr<Variant> Variant::create(float value) {
    return make(TYPE_FLOAT, value);
}

boost::shared_ptr<Variant> Variant::create(bool value) {
    return make(TYPE_BOOL, int32_t(value ? 1 : 0));
}

boost::shared_ptr<Variant> Variant::create(unsigned char value) {
    // Widened to 32 bits because getByteValue reads four bytes and masks the low eight bits of the
    // number, whatever the platform's byte order.
    return make(TYPE_BYTE, uint32_t(value));
}

boost::shared_ptr<Variant> Variant::create(const char* value) {
    boost::shared_ptr<Variant> variant(new Variant());
    variant->m_type = TYPE_STRING;
    variant->m_text = value ? value : "";
    return variant;
}

boost::shared_ptr<Variant> Variant::create(const Color4B& value) {
    const unsigned char bytes[4] = {value.r, value.g, value.b, value.a};
    return make(TYPE_COLOR4B, bytes);
}

boost::shared_ptr<Variant> Variant::create(const Color3B& value) {
    const unsigned char bytes[3] = {value.r, value.g, value.b};
    return make(TYPE_COLOR3B, bytes);
}

boost::shared_ptr<Variant> Variant::create(const Vec2& value) {
    const float xy[2] = {value.x, value.y};
    return make(TYPE_POINT, xy);
}

boost::shared_ptr<Variant> Variant::create(const Size& value) {
    const float wh[2] = {value.width, value.height};
    return make(TYPE_SIZE, wh);
}

boost::shared_ptr<Variant> Variant::create(const BlendFunc& value) {
    const uint32_t factors[2] = {value.src, value.dst};
    return make(TYPE_BLENDFUNC, factors);
}

int Variant::getIntValue() const {
    return read<int32_t>();
}

float Variant::getFloatValue() const {
    return read<float>();
}

bool Variant::getBoolValue() const {
    return read<int32_t>() == 1;
}

unsigned char Variant::getByteValue() const {
    return (unsigned char)(read<uint32_t>() & 0xFF);
}

Color4B Variant::getColorValue() const {
    Color4B c;
    c.r = m_value[0];
    c.g = m_value[1];
    c.b = m_value[2];
    c.a = m_value[3];
    return c;
}

Color3B Variant::getColor3Value() const {
    Color3B c;
    c.r = m_value[0];
    c.g = m_value[1];
    c.b = m_value[2];
    return c;
}

Vec2 Variant::getPointValue() const {
    Vec2 p;
    std::memcpy(&p.x, m_value, 4);
    std::memcpy(&p.y, m_value + 4, 4);
    return p;
}

Size Variant::getSizeValue() const {
    // A size is stored like a point, two floats with the width first, so the point getter can
    // unpack it.
    Vec2 wh = getPointValue();
    Size s;
    s.width = wh.x;
    s.height = wh.y;
    return s;
}

BlendFunc Variant::getBlendFuncValue() const {
    BlendFunc f;
    std::memcpy(&f.src, m_value, 4);
    std::memcpy(&f.dst, m_value + 4, 4);
    return f;
}

}  // namespace QuorvelLib
