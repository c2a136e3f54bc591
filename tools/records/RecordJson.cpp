/*
 * Converts records between JSON and Thrift's binary form by walking a schema at run time instead
 * of using generated classes. The Encoder follows a JSON value along its record type and writes to
 * a protocol; the Decoder reads the bytes and builds a rapidjson document within bounds on output
 * and memory. Both keep a Path to the current value and throw on a fault; RecordJson's encode and
 * decode turn the exception into false and a message, and hand over a result only on success. The
 * rest parses JSON text and writes it on one line or indented.
 */
#include "tools/records/RecordJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <set>
#include <utility>

#include "codec/BoundedBinaryProtocol.h"
#include "platform/engine/Base64.h"
#include "platform/engine/JsonText.h"

namespace tools::records {

namespace {

namespace tt = apache::thrift::protocol;
using apache::thrift::transport::TMemoryBuffer;
using rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// A fault at a place in the JSON form; the message is "<path>: <what>".
struct Fault {
    std::string path;
    std::string what;
};

// The JSON path of the value being converted: "$", "$.Players[2]", "$.UserBag[\"12\"].Count".
// A segment stays in place while an exception unwinds through it, so a fault raised by the
// protocol deep inside a record still knows where it happened.
class Path {
public:
    class Segment {
    public:
        // Only the earlier length is kept, so segments have to end in the reverse order of their
        // making, as nested scopes make them do.
        Segment(Path& path, const std::string& text)
            : path_(path), length_(path.text_.size()), unwinding_(std::uncaught_exceptions()) {
            path_.text_ += text;
        }
        ~Segment() {
            // An equal count means the scope ends normally, and the text is cut back: "$.Players"
            // returns to "$". A higher count means an exception is passing, and the path stays for
            // the catch block to read. Comparing counts, not just asking whether any exception is
            // in flight, also works for a segment made during an earlier unwinding.
            if (std::uncaught_exceptions() == unwinding_) path_.text_.resize(length_);
        }
        // A copy would cut the path a second time, when the text may already belong to another
        // segment.
        Segment(const Segment&) = delete;
        Segment& operator=(const Segment&) = delete;

    private:
        Path& path_;
        size_t length_;
        int unwinding_;
    };

    const std::string& text() const { return text_; }

    // Being noreturn, it can end functions that return a value, such as integer and enumValue,
    // without a dummy return. The fault takes its own copy of the path.
    [[noreturn]] void fail(const std::string& what) const { throw Fault{text_, what}; }

    static std::string member(const std::string& name) { return "." + name; }
    static std::string index(size_t i) { return "[" + std::to_string(i) + "]"; }
    // Escapes just the quote and the backslash, so that the end of the key stays recognizable: the
    // key a"b gives ["a\"b"].
    static std::string key(const std::string& k) {
        std::string out = "[\"";
        for (char c : k) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"]";
    }

private:
    std::string text_ = "$";
};

// Worded with its article to follow "found " in messages. rapidjson has separate types for true
// and false, which are one kind here.
const char* jsonKind(const Value& v) {
    switch (v.GetType()) {
        case rapidjson::kNullType:
            return "null";
        case rapidjson::kFalseType:
        case rapidjson::kTrueType:
            return "a boolean";
        case rapidjson::kObjectType:
            return "an object";
        case rapidjson::kArrayType:
            return "an array";
        case rapidjson::kStringType:
            return "a string";
        case rapidjson::kNumberType:
            return "a number";
    }
    return "a value";
}

// The IDL's spelling of a wire type. The type may come straight from the input's bytes, so a value
// outside the known ones is shown by its number.
std::string typeName(tt::TType type) {
    switch (type) {
        case tt::T_BOOL:
            return "bool";
        case tt::T_BYTE:
            return "i8";
        case tt::T_I16:
            return "i16";
        case tt::T_I32:
            return "i32";
        case tt::T_I64:
            return "i64";
        case tt::T_DOUBLE:
            return "double";
        case tt::T_STRING:
            return "string";
        case tt::T_STRUCT:
            return "struct";
        case tt::T_MAP:
            return "map";
        case tt::T_SET:
            return "set";
        case tt::T_LIST:
            return "list";
        default:
            return "unknown type " + std::to_string(int(type));
    }
}

// Enums share the i32 range because they travel as i32.
void rangeOf(Kind kind, int64_t* low, int64_t* high) {
    switch (kind) {
        case Kind::I8:
            *low = INT8_MIN, *high = INT8_MAX;
            break;
        case Kind::I16:
            *low = INT16_MIN, *high = INT16_MAX;
            break;
        case Kind::I32:
        case Kind::Enum:
            *low = INT32_MIN, *high = INT32_MAX;
            break;
        default:
            *low = INT64_MIN, *high = INT64_MAX;
            break;
    }
}

// A whole decimal integer written without sign noise ("12", "-3"), or false.
bool parseDecimal(const std::string& text, int64_t* value, bool* overflow) {
    *overflow = false;
    // Index of the first digit, past an optional minus; a text that ends there ("" or "-") has no
    // digits.
    size_t digits = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (digits == text.size()) return false;
    // Checked by hand because strtoll would skip leading spaces and take a plus sign. Leading
    // zeros do pass: "07" and "7" both give 7, which is why map keys are compared by value and not
    // by text.
    for (size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(text.c_str(), &end, 10);
    // Kept apart from malformed text so that memberKey can tell "9223372036854775808", a number
    // too large, from a text that is no number.
    if (errno == ERANGE) {
        *overflow = true;
        return false;
    }
    *value = n;
    return true;
}

// Decodes each sequence and checks the code point, not just the bit patterns: overlong forms,
// surrogates and values above 0x10FFFF are refused. The empty string is valid.
bool validUtf8(const std::string& s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // The lead byte gives the number of continuation bytes and the top bits of the code
            // point. For C3 A9, cp starts at 3 and becomes (3 << 6) | 0x29 = 0xE9.
            extra = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07;
        } else {
            // A continuation byte where a lead byte belongs, or a byte from F8 up.
            return false;
        }
        // i + extra is the index of the sequence's last byte. For a text that is only E2 82, extra
        // is 2 and the size 2, so the sequence is cut short.
        if (i + extra >= n) return false;
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point that needs 1, 2 or 3 continuation bytes; a lower one is
        // overlong. C0 80 decodes to 0, below 0x80, and is refused. ASCII never gets here, so slot
        // 0 only pads the index.
        static const uint32_t lowest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < lowest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// A scalar key or set element by its typed value, so that entries are written in the order the
// generated code's std::map and std::set keep them and duplicates are found.
struct Ordered {
    // A key fills just the member that fits its kind and leaves the others at their zero, so
    // comparing all three in turn compares the one that counts. This holds only while all keys
    // compared are of one kind.
    int64_t integer = 0;
    double real = 0;
    std::string text;
    bool operator<(const Ordered& o) const {
        if (integer != o.integer) return integer < o.integer;
        if (real != o.real) return real < o.real;
        return text < o.text;
    }
    // Derived from the order, as std::map and std::set judge equality; 0.0 and -0.0 are thus one
    // key.
    bool operator==(const Ordered& o) const { return !(*this < o) && !(o < *this); }
};

// Structs and containers have no Ordered form. As keys or set elements they keep the order they
// came in and are not searched for duplicates, so callers ask here first.
bool orderable(Kind kind) {
    return kind != Kind::Struct && kind != Kind::List && kind != Kind::Set && kind != Kind::Map;
}

// The value that a record holds in a field that was never set: the IDL default, or the type's
// zero. A record comes whole: its default-requiredness and required fields at their defaults,
// its optional fields absent.
Value zeroOf(const Type& type, Allocator& alloc);

// Makes a deep copy in alloc: rapidjson moves values on assignment, and the schema's own default
// must stay whole for the next record.
Value defaultOf(const Field& field, Allocator& alloc) {
    if (field.defaultValue) return Value(*field.defaultValue, alloc);
    return zeroOf(field.type, alloc);
}

// Recurses with defaultOf through the non-optional fields of structs, so it ends only for a record
// that does not contain itself through such fields.
Value zeroOf(const Type& type, Allocator& alloc) {
    switch (type.kind) {
        case Kind::Bool:
            return Value(false);
        case Kind::I8:
        case Kind::I16:
        case Kind::I32:
        case Kind::I64:
            return Value(0);
        case Kind::Double:
            return Value(0.0);
        case Kind::String:
        case Kind::Binary:
            return Value("", alloc);
        case Kind::Enum:
            // An enum with no member for 0 gets the plain number, which enumValue accepts when the
            // JSON is encoded again.
            if (const std::string* name = type.enumeration->nameOf(0)) return Value(name->c_str(), alloc);
            return Value(0);
        case Kind::Struct: {
            Value object(rapidjson::kObjectType);
            for (const Field& f : type.record->fields) {
                if (f.requiredness == Requiredness::Optional) continue;
                object.AddMember(Value(f.name.c_str(), alloc), defaultOf(f, alloc), alloc);
            }
            return object;
        }
        case Kind::List:
        case Kind::Set:
            return Value(rapidjson::kArrayType);
        case Kind::Map:
            // The empty form has to match what the converters use for this key type: an object
            // where keys can be member names, otherwise an array of pairs.
            return Value(mapKeysAreMembers(*type.element) ? rapidjson::kObjectType : rapidjson::kArrayType);
    }
    return Value();
}

std::string enumMembers(const EnumType& e) {
    std::string out;
    for (const auto& m : e.members) out += (out.empty() ? "" : ", ") + m.first;
    return out;
}

// ---------------------------------------------------------------------------------------------
// JSON -> binary

class Encoder {
public:
    // Keeps a reference, so the protocol has to outlive the encoder.
    explicit Encoder(tt::TProtocol& out) : out_(out) {}

    const Path& path() const { return path_; }

    // Works in two passes. The first checks the members given; the second goes through the
    // declared fields and writes them, and would by itself never notice a misspelled or repeated
    // member. The order of members in the JSON has no effect on the bytes.
    void record(const RecordType& record, const Value& json) {
        if (!json.IsObject())
            path_.fail("expected an object for " + record.qualifiedName + ", found " + jsonKind(json));
        std::set<std::string> given;
        for (auto m = json.MemberBegin(); m != json.MemberEnd(); ++m) {
            // Taken with its length because a JSON name may contain a NUL character.
            const std::string name(m->name.GetString(), m->name.GetStringLength());
            Path::Segment at(path_, Path::member(name));
            if (!record.fieldNamed(name))
                path_.fail("unknown field \"" + name + "\" of " + record.qualifiedName);
            // rapidjson keeps both members of a repeated name and FindMember returns the first, so
            // the second would be lost without a word.
            if (!given.insert(name).second) path_.fail("field given twice");
        }
        if (record.isUnion && given.size() > 1)
            path_.fail("a union holds one field, " + std::to_string(given.size()) + " given");

        // Nesting deeper than the game's readers accept is refused here already.
        tt::TOutputRecursionTracker depth(out_);
        // Holds the defaults built for fields that the JSON leaves out; value() has written them
        // before it goes.
        Allocator scratch;
        out_.writeStructBegin(record.qualifiedName.c_str());
        for (size_t index : record.idOrder()) {
            const Field& field = record.fields[index];
            auto member = json.FindMember(field.name.c_str());
            // Opened before the presence test, so that the fault for a missing required field
            // names that field.
            Path::Segment at(path_, Path::member(field.name));
            if (member == json.MemberEnd()) {
                // Only an optional field can be absent from the bytes. One of default requiredness
                // is written with its default, so {} still gives a record with those fields.
                if (field.requiredness == Requiredness::Optional) continue;
                if (field.requiredness == Requiredness::Required) path_.fail("required field missing");
            }
            out_.writeFieldBegin(field.name.c_str(), tt::TType(field.type.wireType()), field.id);
            if (member != json.MemberEnd()) {
                value(field.type, member->value);
            } else {
                // A default takes the same way as a given value, and so passes the same checks.
                value(field.type, defaultOf(field, scratch));
            }
            out_.writeFieldEnd();
        }
        // The stop marker is what ends the field loop of a reader; an empty struct consists of it
        // alone.
        out_.writeFieldStop();
        out_.writeStructEnd();
    }

private:
    // Each case tests the JSON kind before it reads the value, because rapidjson's getters require
    // the right type and do not report a wrong one as an exception by default.
    void value(const Type& type, const Value& json) {
        switch (type.kind) {
            case Kind::Bool:
                if (!json.IsBool())
                    path_.fail(std::string("expected true or false, found ") + jsonKind(json));
                out_.writeBool(json.GetBool());
                return;
            case Kind::I8:
                // The cast loses nothing: integer() has already held the value to the range of
                // this kind, here and in the two cases below.
                out_.writeByte(int8_t(integer(type.kind, json)));
                return;
            case Kind::I16:
                out_.writeI16(int16_t(integer(type.kind, json)));
                return;
            case Kind::I32:
                out_.writeI32(int32_t(integer(type.kind, json)));
                return;
            case Kind::I64:
                out_.writeI64(integer(type.kind, json));
                return;
            case Kind::Double:
                // Whole numbers are accepted too, so 3 is written as 3.0.
                if (!json.IsNumber()) path_.fail(std::string("expected a number, found ") + jsonKind(json));
                out_.writeDouble(json.GetDouble());
                return;
            case Kind::String:
                if (!json.IsString()) path_.fail(std::string("expected a string, found ") + jsonKind(json));
                out_.writeString(std::string(json.GetString(), json.GetStringLength()));
                return;
            case Kind::Binary:
                out_.writeBinary(binary(json));
                return;
            case Kind::Enum:
                // On the wire an enum is its i32 value; the name exists only in the JSON form.
                out_.writeI32(enumValue(*type.enumeration, json));
                return;
            case Kind::Struct:
                record(*type.record, json);
                return;
            case Kind::List:
            case Kind::Set:
                sequence(type, json);
                return;
            case Kind::Map:
                map(type, json);
                return;
        }
    }

    // Returns a number within the range of kind or throws. rapidjson stores a number as a signed
    // or unsigned integer where it fits and as a double otherwise, and each form gets its own
    // message.
    int64_t integer(Kind kind, const Value& json) {
        const std::string name = kind == Kind::I8    ? "i8"
                                 : kind == Kind::I16 ? "i16"
                                 : kind == Kind::I32 ? "i32"
                                                     : "i64";
        if (!json.IsNumber()) path_.fail("expected an integer (" + name + "), found " + jsonKind(json));
        int64_t low = 0, high = 0;
        rangeOf(kind, &low, &high);
        const std::string range =
            " is out of range for " + name + " (" + std::to_string(low) + ".." + std::to_string(high) + ")";
        if (json.IsInt64()) {
            int64_t v = json.GetInt64();
            // For an i8, 128 ends here with "128 is out of range for i8 (-128..127)".
            if (v < low || v > high) path_.fail(std::to_string(v) + range);
            return v;
        }
        // Not an int64 but a uint64 means above the largest i64, which no kind here can hold.
        if (json.IsUint64()) path_.fail(std::to_string(json.GetUint64()) + range);
        char shown[40];
        // 17 significant digits identify a double exactly; with sign, point and exponent they stay
        // well below 40 characters.
        std::snprintf(shown, sizeof shown, "%.17g", json.GetDouble());
        double d = json.GetDouble();
        // A whole double such as 1e30 is called out of range; 1.5 goes on to the message that an
        // integer was expected.
        if (std::isfinite(d) && d == std::floor(d)) path_.fail(shown + range);
        path_.fail("expected an integer (" + name + "), found " + shown);
    }

    // The returned string is a container of raw bytes, not text.
    std::string binary(const Value& json) {
        if (!json.IsString()) path_.fail(std::string("expected a base64 string, found ") + jsonKind(json));
        std::vector<unsigned char> bytes;
        if (!engine::Base64::decode(std::string(json.GetString(), json.GetStringLength()), bytes))
            path_.fail("not base64 text");
        return std::string(bytes.begin(), bytes.end());
    }

    // Takes a member's name or its number; the fault for an unknown name lists the members there
    // are.
    int32_t enumValue(const EnumType& e, const Value& json) {
        int32_t v = 0;
        if (json.IsString()) {
            const std::string name(json.GetString(), json.GetStringLength());
            if (!e.valueOf(name, &v))
                path_.fail("\"" + name + "\" is no member of " + e.qualifiedName + " (" + enumMembers(e) +
                           ")");
            return v;
        }
        if (json.IsInt64()) {
            // A number is taken only where it names a member, or is 0: the value of an enum field
            // that nothing set, which the game writes for an enum without a 0 member too.
            int64_t n = json.GetInt64();
            // The range is tested before the cast because the cast would wrap: 4294967297 would
            // turn into 1 and might match a member.
            if (n == 0 || (n >= INT32_MIN && n <= INT32_MAX && e.nameOf(int32_t(n)))) return int32_t(n);
            path_.fail(std::to_string(n) + " is out of range for " + e.qualifiedName + ": no member has it");
        }
        path_.fail("expected a member name of " + e.qualifiedName + ", found " + jsonKind(json));
    }

    // A key or set element by its typed value, checked as the value itself would be.
    Ordered orderedKey(const Type& type, const Value& json) {
        // Kinds that are not orderable leave this blank, and all such keys would look equal; that
        // is why callers test orderable first.
        Ordered o;
        switch (type.kind) {
            case Kind::Bool:
                if (!json.IsBool())
                    path_.fail(std::string("expected true or false, found ") + jsonKind(json));
                o.integer = json.GetBool() ? 1 : 0;
                break;
            case Kind::I8:
            case Kind::I16:
            case Kind::I32:
            case Kind::I64:
                o.integer = integer(type.kind, json);
                break;
            case Kind::Enum:
                o.integer = enumValue(*type.enumeration, json);
                break;
            case Kind::Double:
                if (!json.IsNumber()) path_.fail(std::string("expected a number, found ") + jsonKind(json));
                o.real = json.GetDouble();
                break;
            case Kind::String:
                if (!json.IsString()) path_.fail(std::string("expected a string, found ") + jsonKind(json));
                o.text.assign(json.GetString(), json.GetStringLength());
                break;
            case Kind::Binary:
                // Compares the decoded bytes, so the order is that of the data and not of its
                // base64 spelling.
                o.text = binary(json);
                break;
            default:
                break;
        }
        return o;
    }

    // Writes lists in the order given and sets of orderable elements in sorted order. All keys are
    // checked before the header is written.
    void sequence(const Type& type, const Value& json) {
        if (!json.IsArray()) path_.fail(std::string("expected an array, found ") + jsonKind(json));
        // Positions in the JSON array. Sorting these leaves the JSON untouched and lets each fault
        // name the place where the element was given.
        std::vector<size_t> order(json.Size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        if (type.kind == Kind::Set && orderable(type.element->kind)) {
            std::vector<Ordered> keys;
            for (size_t i = 0; i < order.size(); ++i) {
                Path::Segment at(path_, Path::index(i));
                keys.push_back(orderedKey(*type.element, json[rapidjson::SizeType(i)]));
            }
            // Being stable, it keeps equal elements in the order given, so the later one is
            // reported. For [3, 1, 3] the order becomes 1, 0, 2, and positions 0 and 2 are found
            // equal: the fault is at index 2.
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t b) { return keys[a] < keys[b]; });
            // After sorting, equal elements are neighbours, so one pass finds them.
            for (size_t i = 1; i < order.size(); ++i) {
                if (keys[order[i]] == keys[order[i - 1]]) {
                    Path::Segment at(path_, Path::index(order[i]));
                    path_.fail("a set holds each element once; this one is given twice");
                }
            }
        }
        if (type.kind == Kind::Set) {
            // The element count goes ahead of the elements, so it has to be final here.
            out_.writeSetBegin(tt::TType(type.element->wireType()), uint32_t(order.size()));
        } else {
            out_.writeListBegin(tt::TType(type.element->wireType()), uint32_t(order.size()));
        }
        for (size_t i : order) {
            Path::Segment at(path_, Path::index(i));
            value(*type.element, json[rapidjson::SizeType(i)]);
        }
        if (type.kind == Kind::Set) {
            out_.writeSetEnd();
        } else {
            out_.writeListEnd();
        }
    }

    // A key written as an object member name, as its typed JSON value.
    Value memberKey(const Type& keyType, const std::string& text, Allocator& alloc) {
        // Comes before the number parsing: in a map with string keys, "12" is a text and stays
        // one.
        if (keyType.kind == Kind::String) return Value(text.c_str(), rapidjson::SizeType(text.size()), alloc);
        int64_t n = 0;
        bool overflow = false;
        // For an enum key, a decimal text is passed on as a number, and enumValue then looks for a
        // member with that value.
        if (parseDecimal(text, &n, &overflow)) return Value(n);
        // Has to precede the enum case below, or a number too large would be reported as an
        // unknown member name.
        if (overflow) path_.fail(text + " is out of range for " + keyType.spelling());
        if (keyType.kind == Kind::Enum) return Value(text.c_str(), rapidjson::SizeType(text.size()), alloc);
        path_.fail("map key \"" + text + "\" is not a decimal integer (" + keyType.spelling() + ")");
    }

    // Gathers and checks all entries first, because the header needs the count and the entries go
    // out in key order. Keys given as member names are first turned into typed values, so that
    // both JSON shapes are written by the same code.
    void map(const Type& type, const Value& json) {
        const Type& keyType = *type.element;
        const Type& valueType = *type.value;
        const bool members = mapKeysAreMembers(keyType);
        // Owns the texts of the converted keys; declared ahead of the entries so that it outlives
        // them.
        Allocator scratch;
        struct Entry {
            std::string where;  // the path segment of the entry
            Value key;
            // Points into the caller's JSON; only keys are copied.
            const Value* value;
            Ordered order;
        };
        std::vector<Entry> entries;
        if (members) {
            if (!json.IsObject())
                path_.fail("expected an object keyed by " + keyType.spelling() + ", found " + jsonKind(json));
            for (auto m = json.MemberBegin(); m != json.MemberEnd(); ++m) {
                const std::string text(m->name.GetString(), m->name.GetStringLength());
                Entry e{Path::key(text), Value(), &m->value, Ordered()};
                Path::Segment at(path_, e.where);
                e.key = memberKey(keyType, text, scratch);
                // Also checks the key against its type, while the path still names this entry.
                e.order = orderedKey(keyType, e.key);
                entries.push_back(std::move(e));
            }
        } else {
            if (!json.IsArray())
                path_.fail("expected an array of {\"key\", \"value\"} pairs, found " +
                           std::string(jsonKind(json)));
            for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
                const Value& pair = json[i];
                Path::Segment at(path_, Path::index(i));
                // Two members with both names present leaves no room for an extra or a repeated
                // one.
                if (!pair.IsObject() || pair.MemberCount() != 2 || !pair.HasMember("key") ||
                    !pair.HasMember("value"))
                    path_.fail("expected an object with exactly \"key\" and \"value\"");
                Entry e{Path::index(i), Value(pair["key"], scratch), &pair["value"], Ordered()};
                if (orderable(keyType.kind)) {
                    // Makes the path of a bad key read, for instance, $[3].key.
                    Path::Segment k(path_, ".key");
                    e.order = orderedKey(keyType, e.key);
                }
                entries.push_back(std::move(e));
            }
        }
        if (orderable(keyType.kind)) {
            // Sorts by value: the i32 keys "10" and "9" go out as 9, 10, although as texts they
            // would sort the other way.
            std::stable_sort(entries.begin(), entries.end(),
                             [](const Entry& a, const Entry& b) { return a.order < b.order; });
            for (size_t i = 1; i < entries.size(); ++i) {
                // "7" and "07" are different member names but the same integer key, and are caught
                // here.
                if (entries[i].order == entries[i - 1].order) {
                    Path::Segment at(path_, entries[i].where);
                    path_.fail("the map holds each key once; this key is given twice");
                }
            }
        }
        out_.writeMapBegin(tt::TType(keyType.wireType()), tt::TType(valueType.wireType()),
                           uint32_t(entries.size()));
        for (const Entry& e : entries) {
            Path::Segment at(path_, e.where);
            {
                // With member names the path already ends in the key, so nothing is added. The
                // inner scope removes ".key" before ".value" is appended below.
                Path::Segment k(path_, members ? "" : ".key");
                value(keyType, e.key);
            }
            Path::Segment v(path_, members ? "" : ".value");
            value(valueType, *e.value);
        }
        out_.writeMapEnd();
    }

    tt::TProtocol& out_;
    Path path_;
};

// ---------------------------------------------------------------------------------------------
// binary -> JSON

class Decoder {
public:
    // outputBound: what the JSON form may take (decodeOutputBoundFor the input size), charged as
    // values are made, so a hostile input is refused before its JSON form is held; memoryBound:
    // what the document may take meanwhile (decodeMemoryBoundFor), checked at every value.
    Decoder(tt::TProtocol& in, Allocator& alloc, std::vector<std::string>* notes, uint64_t outputBound,
            uint64_t memoryBound)
        : in_(in),
          alloc_(alloc),
          notes_(notes),
          outputLeft_(outputBound),
          outputBound_(outputBound),
          memoryBound_(memoryBound) {}

    // Read by the catch blocks of RecordJson::decode; after an exception it still points at the
    // value that failed.
    const Path& path() const { return path_; }

    // Reads the fields in whatever order they arrive, keeps each at its position in the schema,
    // and builds the object afterwards in schema order, filling in defaults for what did not come.
    Value record(const RecordType& record) {
        // Counts the nesting of structs and throws once the protocol's limit is passed, which
        // bounds the recursion through value().
        tt::TInputRecursionTracker depth(in_);
        std::string name;
        in_.readStructBegin(name);
        std::vector<Value> values(record.fields.size());
        std::vector<bool> seen(record.fields.size(), false);
        while (true) {
            tt::TType wire = tt::T_STOP;
            int16_t id = 0;
            in_.readFieldBegin(name, wire, id);
            if (wire == tt::T_STOP) break;
            const Field* field = record.fieldWithId(id);
            // Both the id and the wire type have to match; a known id with another type is skipped
            // like an unknown one, and the field then counts as absent.
            if (field && wire == field->type.wireType()) {
                // fieldWithId points into record.fields, so the distance from its start is the
                // field's position.
                size_t index = size_t(field - record.fields.data());
                Path::Segment at(path_, Path::member(field->name));
                charge(field->name.size());
                // If an id arrives twice, the later value replaces the earlier.
                values[index] = value(field->type);
                seen[index] = true;
            } else {
                // Skipped as the game's reader skips it; an unknown type byte fails in skip().
                note(field ? "field " + field->name + " arrived as " + typeName(wire) + ", not " +
                                 typeName(tt::TType(field->type.wireType())) + "; skipped"
                           : "field id " + std::to_string(id) + " (" + typeName(wire) + ") is not in " +
                                 record.qualifiedName + "; skipped");
                // The bytes still have to be read past, or the next field header would be read
                // from the middle of this value.
                in_.skip(wire);
            }
            in_.readFieldEnd();
        }
        in_.readStructEnd();

        Value object(rapidjson::kObjectType);
        for (size_t i = 0; i < record.fields.size(); ++i) {
            const Field& field = record.fields[i];
            // A filled-in default takes room in the output as well. A missing field "Count" costs
            // 8 + 5 = 13 bytes, the same as its name and base cost when it does arrive.
            if (!seen[i] && field.requiredness != Requiredness::Optional)
                charge(kValueCost + field.name.size());
            if (!seen[i]) {
                if (field.requiredness == Requiredness::Optional) continue;
                if (field.requiredness == Requiredness::Required) {
                    Path::Segment at(path_, Path::member(field.name));
                    path_.fail("required field missing");
                }
                // The default of a struct field can be a whole tree, while the charge above counts
                // a single value; hence another memory check once it is built.
                values[i] = defaultOf(field, alloc_);
                checkMemory();
            }
            // Moves the value into the object and leaves null in the vector, so each slot is used
            // once.
            object.AddMember(Value(field.name.c_str(), alloc_), values[i], alloc_);
        }
        return object;
    }

    // Notes report what was tolerated, with its place; they never make the decoding fail. Without
    // a list they are dropped.
    void note(const std::string& what) {
        if (notes_) notes_->push_back(path_.text() + ": " + what);
    }

private:
    // Each value's share of the JSON text: its spelling (a text's own length) and a line's worth
    // of punctuation and indentation; a member's name adds its length.
    static constexpr uint64_t kValueCost = 8;

    // Compares before subtracting, as the unsigned remainder would otherwise wrap to a huge
    // allowance. It is called before the converted value goes into the document.
    void charge(uint64_t bytes) {
        if (bytes > outputLeft_)
            path_.fail("the JSON form would exceed " + std::to_string(outputBound_) + " bytes (" +
                       std::to_string(kDecodeOutputPerInputByte) + " per input byte and " +
                       std::to_string(kDecodeOutputBase) + ")");
        outputLeft_ -= bytes;
        checkMemory();
    }

    // The document's pool (every value, text and member array it holds, the room its objects
    // outgrew included) and the map entries waiting to be sorted, against the memory bound. The
    // pool's size is a walk over its chunks, so it is read once for as many values as it has
    // chunks: the checks cost as much as the values, and the bound is passed by at most that
    // many values' worth.
    void checkMemory() {
        // Most calls end here, at the cost of one increment.
        if (++sinceCheck_ < checkEvery_) return;
        sinceCheck_ = 0;
        const uint64_t used = uint64_t(alloc_.Size());
        // A pool of 10 MiB is 160 chunks of 64 KiB, so the next look comes after 160 values; up to
        // 1 MiB it comes after 16.
        checkEvery_ = std::max<uint64_t>(kFewestValuesPerCheck, used / kPoolChunkBytes);
        if (used + pending_ > memoryBound_)
            path_.fail("the JSON form would take more than " + std::to_string(memoryBound_) +
                       " bytes of memory (" + std::to_string(kDecodeMemoryPerInputByte) + " per input byte and " +
                       std::to_string(kDecodeMemoryBase) + ")");
    }
    // Stands for the pool's chunk size in the estimate above; it affects how often the pool is
    // measured, not the bound itself.
    static constexpr uint64_t kPoolChunkBytes = 64 * 1024;
    static constexpr uint64_t kFewestValuesPerCheck = 16;

    // Charges the base cost before reading anything, so that elements of any kind, empty ones
    // included, use up the allowance. Texts and base64 add their length once it is known.
    Value value(const Type& type) {
        charge(kValueCost);
        switch (type.kind) {
            case Kind::Bool: {
                bool b = false;
                in_.readBool(b);
                return Value(b);
            }
            case Kind::I8: {
                int8_t v = 0;
                in_.readByte(v);
                return Value(int(v));
            }
            case Kind::I16: {
                int16_t v = 0;
                in_.readI16(v);
                return Value(int(v));
            }
            case Kind::I32: {
                int32_t v = 0;
                in_.readI32(v);
                return Value(v);
            }
            case Kind::I64: {
                int64_t v = 0;
                in_.readI64(v);
                return Value(v);
            }
            case Kind::Double: {
                double v = 0;
                in_.readDouble(v);
                return Value(v);
            }
            case Kind::String: {
                std::string s;
                in_.readString(s);
                // The length is known only after reading; the charge comes before the copy into
                // the document's pool.
                charge(s.size());
                // JSON text has to be Unicode, so bytes that are not cannot be shown as a string.
                // A field declared binary has no such limit, as it becomes base64.
                if (!validUtf8(s)) path_.fail("text is not UTF-8");
                return Value(s.c_str(), rapidjson::SizeType(s.size()), alloc_);
            }
            case Kind::Binary: {
                std::string s;
                in_.readBinary(s);
                // Base64 turns 3 bytes into 4 characters, so 300 bytes cost 400; the padding is
                // left out of the count.
                charge(s.size() * 4 / 3);
                std::string text = engine::Base64::encode(s);
                return Value(text.c_str(), rapidjson::SizeType(text.size()), alloc_);
            }
            case Kind::Enum: {
                int32_t v = 0;
                in_.readI32(v);
                if (const std::string* name = type.enumeration->nameOf(v))
                    return Value(name->c_str(), alloc_);
                // A value without a name is kept as a number. Zero passes without a note, being
                // what an unset enum field holds; enumValue takes back zero but no other number
                // without a member.
                if (v != 0) note(std::to_string(v) + " is no member of " + type.enumeration->qualifiedName);
                return Value(v);
            }
            case Kind::Struct:
                return record(*type.record);
            case Kind::List:
            case Kind::Set:
                return sequence(type);
            case Kind::Map:
                return map(type);
        }
        return Value();
    }

    // An empty container holds nothing to misread, so its declared type is not checked. With
    // elements a mismatch ends the decoding, unlike a mismatched field, which is skipped.
    void expectWire(tt::TType arrived, const Type& declared, uint32_t size, const char* what) {
        if (size > 0 && arrived != tt::TType(declared.wireType()))
            path_.fail(std::string(what) + " arrived as " + typeName(arrived) + ", the record declares " +
                       declared.spelling());
    }

    Value sequence(const Type& type) {
        tt::TType elementWire = tt::T_STOP;
        uint32_t size = 0;
        if (type.kind == Kind::Set) {
            in_.readSetBegin(elementWire, size);
        } else {
            in_.readListBegin(elementWire, size);
        }
        expectWire(elementWire, *type.element, size, "elements");
        Value array(rapidjson::kArrayType);
        // The array grows as elements arrive instead of being reserved for size, which is only the
        // input's claim; value() charges for each one, so a false count runs into the end of the
        // bytes or a bound.
        for (uint32_t i = 0; i < size; ++i) {
            Path::Segment at(path_, Path::index(i));
            array.PushBack(value(*type.element), alloc_);
        }
        if (type.kind == Kind::Set) {
            in_.readSetEnd();
        } else {
            in_.readListEnd();
        }
        return array;
    }

    // The member name for a key: texts and enum names as they are, integers in decimal, which
    // memberKey reads back.
    std::string keyText(const Value& key) {
        if (key.IsString()) return std::string(key.GetString(), key.GetStringLength());
        return std::to_string(key.GetInt64());
    }

    // Reads all entries before it builds the JSON, since sorting and merging equal keys need the
    // whole map.
    Value map(const Type& type) {
        tt::TType keyWire = tt::T_STOP, valueWire = tt::T_STOP;
        uint32_t size = 0;
        in_.readMapBegin(keyWire, valueWire, size);
        expectWire(keyWire, *type.element, size, "keys");
        expectWire(valueWire, *type.value, size, "values");
        const bool members = mapKeysAreMembers(*type.element);
        struct Entry {
            Value key;
            Value value;
            Ordered order;
        };
        std::vector<Entry> entries;
        // The entries (and their copy while equal keys are merged) are held outside the pool.
        const uint64_t pendingBefore = pending_;
        for (uint32_t i = 0; i < size; ++i) {
            Path::Segment at(path_, Path::index(i));
            // Counts each entry twice, for its place in entries and in the kept list, before the
            // entry is made; the vectors lie outside the pool that checkMemory measures.
            pending_ += 2 * sizeof(Entry);
            Entry e;
            {
                Path::Segment k(path_, ".key");
                e.key = value(*type.element);
            }
            Path::Segment v(path_, ".value");
            e.value = value(*type.value);
            // The order is taken from the JSON value just made, whose type shows which member of
            // Ordered to fill.
            if (orderable(type.element->kind)) {
                const Value& k = e.key;
                if (k.IsBool()) e.order.integer = k.GetBool();
                if (k.IsInt64()) e.order.integer = k.GetInt64();
                if (k.IsDouble()) e.order.real = k.GetDouble();
                if (k.IsString()) e.order.text.assign(k.GetString(), k.GetStringLength());
                // A known enum key has become its name; it is turned back into its number so that
                // it sorts by value together with keys that have no name. The text is cleared
                // last, as valueOf still needs it, and would otherwise take part in the
                // comparison.
                if (type.element->kind == Kind::Enum && k.IsString()) {
                    int32_t n = 0;
                    type.element->enumeration->valueOf(e.order.text, &n);
                    e.order.integer = n;
                    e.order.text.clear();
                }
            }
            entries.push_back(std::move(e));
        }
        in_.readMapEnd();
        if (orderable(type.element->kind)) {
            // The generated reader keeps the last of equal keys, in key order.
            std::stable_sort(entries.begin(), entries.end(),
                             [](const Entry& a, const Entry& b) { return a.order < b.order; });
            std::vector<Entry> kept;
            for (auto& e : entries) {
                // The stable sort left equal keys in order of arrival, so replacing the last kept
                // entry makes the latest win: 5 with a, then 5 with b, leaves b.
                if (!kept.empty() && kept.back().order == e.order) {
                    note("key " + keyText(e.key) + " arrived more than once; the last one is kept");
                    kept.back() = std::move(e);
                } else {
                    kept.push_back(std::move(e));
                }
            }
            entries = std::move(kept);
        }
        // Set back to the earlier count and not to zero: this map may be inside another one whose
        // entries are still waiting.
        pending_ = pendingBefore;
        Value out(members ? rapidjson::kObjectType : rapidjson::kArrayType);
        for (auto& e : entries) {
            if (members) {
                std::string text = keyText(e.key);
                // The key text is copied into the pool, as the local string ends with this pass;
                // the value is moved.
                out.AddMember(Value(text.c_str(), rapidjson::SizeType(text.size()), alloc_), e.value, alloc_);
            } else {
                Value pair(rapidjson::kObjectType);
                pair.AddMember("key", e.key, alloc_);
                pair.AddMember("value", e.value, alloc_);
                out.PushBack(pair, alloc_);
            }
        }
        return out;
    }

    tt::TProtocol& in_;
    // Belongs to the document being built, so the values returned are valid only as long as that
    // document's allocator.
    Allocator& alloc_;
    std::vector<std::string>* notes_;
    // Counts down from outputBound_, which stays unchanged for the message.
    uint64_t outputLeft_;
    uint64_t outputBound_;
    uint64_t memoryBound_;
    uint64_t pending_ = 0;
    uint64_t sinceCheck_ = 0;
    uint64_t checkEvery_ = kFewestValuesPerCheck;
    Path path_;
};

}  // namespace

// Built on the first call and then shared; C++ makes the initialization of a local static happen
// once even when threads race for it.
const RecordJson& RecordJson::shared() {
    static const RecordJson converter(Schema::embedded());
    return converter;
}

// Returns false with "<path>: <what>" in error, or the schema's reason if the type is not found.
// Either output pointer may be null.
bool RecordJson::encode(const std::string& type, const rapidjson::Value& json, std::string* binary,
                        std::string* error) const {
    std::string why;
    const RecordType* record = schema_.findRecord(type, &why);
    if (!record) {
        if (error) *error = why;
        return false;
    }
    auto buffer = std::make_shared<TMemoryBuffer>();
    tt::TBinaryProtocol protocol(buffer);
    Encoder encoder(protocol);
    try {
        encoder.record(*record, json);
        // Taken only after the whole record is written: a fault may come when part of the bytes is
        // already in the buffer, and the caller's string must not change then.
        if (binary) *binary = buffer->getBufferAsString();
        return true;
    } catch (const Fault& f) {
        why = f.path + ": " + f.what;
    } catch (const std::exception& e) {
        // An exception of the protocol knows no path; the encoder's still names the place, because
        // segments are not cut back during unwinding.
        why = encoder.path().text() + ": " + e.what();
    }
    if (error) *error = why;
    return false;
}

// Faults of the JSON syntax come with line and column, faults of the content with a JSON path.
bool RecordJson::encodeText(const std::string& type, const std::string& jsonText, std::string* binary,
                            std::string* error) const {
    rapidjson::Document json;
    if (!parseJsonText(jsonText, &json, error)) return false;
    return encode(type, json, binary, error);
}

// Leaves json and notes as they were on failure. Bytes left over after the record give a note, not
// an error.
bool RecordJson::decode(const std::string& type, const std::string& binary, rapidjson::Document* json,
                        std::string* error, std::vector<std::string>* notes) const {
    std::string why;
    const RecordType* record = schema_.findRecord(type, &why);
    if (!record) {
        if (error) *error = why;
        return false;
    }
    rapidjson::Document out;
    std::vector<std::string> seen;
    auto buffer =
        std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t*>(const_cast<char*>(binary.data())),
                                        uint32_t(binary.size()), TMemoryBuffer::OBSERVE);
    // Allowances for reading, output and memory are all derived from the input's size, so a short
    // input cannot ask for a large result.
    Thriftserialize::BoundedBinaryProtocol protocol(buffer, Thriftserialize::decodeBudgetFor(binary.size()));
    Decoder decoder(protocol, out.GetAllocator(), &seen, decodeOutputBoundFor(binary.size()),
                    decodeMemoryBoundFor(binary.size()));
    try {
        Value v = decoder.record(*record);
        // Moves the tree into the document whose allocator made it; the Swap below then hands over
        // tree and allocator together.
        static_cast<Value&>(out) = v;
        if (buffer->available_read() > 0)
            decoder.note(std::to_string(buffer->available_read()) +
                         " bytes after the record's end are not part of it");
        if (json) json->Swap(out);
        // Adds to the caller's list without clearing it, so notes of several calls can be
        // collected.
        if (notes) notes->insert(notes->end(), seen.begin(), seen.end());
        return true;
    } catch (const Fault& f) {
        why = f.path + ": " + f.what;
    } catch (const apache::thrift::transport::TTransportException& e) {
        // TTransportException derives from std::exception and has to be caught ahead of it. The
        // memory buffer throws it when a read goes past its end.
        why = decoder.path().text() + ": the bytes end inside the record (" + e.what() + ")";
    } catch (const std::exception& e) {
        why = decoder.path().text() + ": " + e.what();
    }
    if (error) *error = why;
    return false;
}

bool RecordJson::decodeText(const std::string& type, const std::string& binary, std::string* jsonText,
                            std::string* error, std::vector<std::string>* notes) const {
    rapidjson::Document json;
    if (!decode(type, binary, &json, error, notes)) return false;
    // Applied again to the real text, as the decoder's charge is an estimate: deep indentation and
    // escaped characters can make the text longer. The notes have been handed over by then, even
    // if this step fails.
    const uint64_t bound = decodeOutputBoundFor(binary.size());
    std::string text;
    if (!writeJsonText(json, bound, &text)) {
        if (error)
            *error = "the JSON form exceeds " + std::to_string(bound) + " bytes (" +
                     std::to_string(kDecodeOutputPerInputByte) + " per input byte and " +
                     std::to_string(kDecodeOutputBase) + ")";
        return false;
    }
    if (jsonText) jsonText->swap(text);
    return true;
}

// This and the three functions below run on the shared converter and follow the rules of the
// members they call for failure and null outputs.
bool jsonToBinary(const std::string& type, const std::string& jsonText, std::string* binary,
                  std::string* error) {
    return RecordJson::shared().encodeText(type, jsonText, binary, error);
}

bool jsonToBinary(const std::string& type, const rapidjson::Value& json, std::string* binary,
                  std::string* error) {
    return RecordJson::shared().encode(type, json, binary, error);
}

bool binaryToJson(const std::string& type, const std::string& binary, std::string* jsonText,
                  std::string* error, std::vector<std::string>* notes) {
    return RecordJson::shared().decodeText(type, binary, jsonText, error, notes);
}

bool binaryToJson(const std::string& type, const std::string& binary, rapidjson::Document* json,
                  std::string* error, std::vector<std::string>* notes) {
    return RecordJson::shared().decode(type, binary, json, error, notes);
}

// Parses into a local document and swaps it in only on success, so *json is left alone when the
// text is bad.
bool parseJsonText(const std::string& text, rapidjson::Document* json, std::string* error) {
    rapidjson::Document doc;
    engine::JsonFault fault;
    if (!engine::parseJson<engine::kJsonToolFlags>(&doc, text, &fault)) {
        size_t offset = fault.offset;
        size_t line = 1, column = 1;
        for (size_t i = 0; i < offset && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        if (error)
            *error = "line " + std::to_string(line) + " column " + std::to_string(column) +
                     ": not JSON: " + fault.what;
        return false;
    }
    if (json) json->Swap(doc);
    return true;
}

namespace {

// A value as compact JSON text: the Writer escapes texts and spells numbers so that they read
// back exactly. The indented form uses it for each scalar and member name.
void writeScalar(const rapidjson::Value& v, std::string& out) {
    rapidjson::StringBuffer buffer;
    // The flag is the last template parameter, so the ones before it are spelled out. Without it
    // the Writer refuses NaN and Infinity and writes nothing for them, which a decoded double may
    // well hold.
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                      rapidjson::kWriteNanAndInfFlag>
        writer(buffer);
    v.Accept(writer);
    out.append(buffer.GetString(), buffer.GetSize());
}

// Indented by hand: the packaged PrettyWriter cannot take the NaN and Infinity flag. Stops once
// the text is longer than limit.
void writeIndented(const rapidjson::Value& v, size_t depth, std::string& out, size_t limit) {
    // Tested once per value, so containers already open still add names and brackets. The result
    // may be longer than the limit and incomplete; the caller has to compare the size.
    if (out.size() > limit) return;
    // Two spaces per level, for the members; the closing bracket goes one level further out.
    const std::string inner((depth + 1) * 2, ' ');
    if (v.IsObject() && v.MemberCount() > 0) {
        out += "{\n";
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
            out += inner;
            writeScalar(m->name, out);
            out += ": ";
            writeIndented(m->value, depth + 1, out, limit);
            out += std::next(m) == v.MemberEnd() ? "\n" : ",\n";
        }
        out += std::string(depth * 2, ' ') + "}";
    } else if (v.IsArray() && v.Size() > 0) {
        out += "[\n";
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            out += inner;
            writeIndented(v[i], depth + 1, out, limit);
            out += i + 1 == v.Size() ? "\n" : ",\n";
        }
        out += std::string(depth * 2, ' ') + "]";
    } else if (v.IsObject()) {
        // Empty containers stay on one line; they reach these branches because the ones above ask
        // for at least one member.
        out += "{}";
    } else if (v.IsArray()) {
        out += "[]";
    } else {
        writeScalar(v, out);
    }
}

}  // namespace

// No line end is added, and the Writer escapes line breaks inside texts, so the result is a single
// line.
std::string writeJsonLine(const rapidjson::Value& json) {
    std::string out;
    writeScalar(json, out);
    return out;
}

// The form without a limit; the text ends in a newline, as in the limited one below.
std::string writeJsonText(const rapidjson::Value& json) {
    std::string out;
    writeIndented(json, 0, out, SIZE_MAX);
    return out + "\n";
}

// text must not be null, and is changed only when the result fits.
bool writeJsonText(const rapidjson::Value& json, uint64_t limit, std::string* text) {
    std::string out;
    // Clamped because size_t can be narrower than the 64-bit limit.
    writeIndented(json, 0, out, size_t(std::min<uint64_t>(limit, SIZE_MAX)));
    out += "\n";
    // Counts the final newline: a limit of 10 admits nine characters and the newline. It also
    // catches a text that writeIndented cut short, since that one is already over the limit.
    if (out.size() > limit) return false;
    text->swap(out);
    return true;
}

}  // namespace tools::records
