#pragma once
// A tagged value, never changed after creation: the named inputs and outputs that game code
// and the script engine exchange. Made only through create(), held by shared pointer.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "framework/VariantTypes.h"

namespace QuorvelLib {

class Variant {
public:
    enum Type {
        TYPE_INT = 0,
        TYPE_FLOAT = 1,
        TYPE_BOOL = 2,
        TYPE_BYTE = 3,
        TYPE_STRING = 4,
        TYPE_COLOR4B = 5,
        TYPE_COLOR3B = 6,
        TYPE_POINT = 7,
        TYPE_SIZE = 8,
        TYPE_BLENDFUNC = 9,
    };

    static boost::shared_ptr<Variant> create(int value);
    static boost::shared_ptr<Variant> create(float value);
    static boost::shared_ptr<Variant> create(bool value);
    static boost::shared_ptr<Variant> create(unsigned char value);
    // A null text is stored as the empty text.
    static boost::shared_ptr<Variant> create(const char* value);
    static boost::shared_ptr<Variant> create(const Color4B& value);
    static boost::shared_ptr<Variant> create(const Color3B& value);
    static boost::shared_ptr<Variant> create(const Vec2& value);
    static boost::shared_ptr<Variant> create(const Size& value);
    static boost::shared_ptr<Variant> create(const BlendFunc& value);

    int getType() const { return m_type; }

    // The getters do not check the type: reading through another getter reinterprets the
    // stored bytes (a string Variant's value bytes are all zero).
    int getIntValue() const;
    float getFloatValue() const;
    // True exactly when the stored integer is 1.
    bool getBoolValue() const;
    unsigned char getByteValue() const;
    // Valid as long as the Variant lives.
    const char* getStringValue() const { return m_text.c_str(); }
    Color4B getColorValue() const;
    Color3B getColor3Value() const;
    Vec2 getPointValue() const;
    Size getSizeValue() const;
    BlendFunc getBlendFuncValue() const;

private:
    Variant() = default;
    template <typename V>
    static boost::shared_ptr<Variant> make(int type, const V& value);
    template <typename V>
    V read() const;

    unsigned char m_value[8] = {};
    std::string m_text;
    int m_type = TYPE_INT;
};

}  // namespace QuorvelLib
