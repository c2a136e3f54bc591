#pragma once
// The one way JSON text from outside the program is read (layouts, neighbour files, data and text
// sources, server answers, the stand-in servers' worlds, state and control bodies, the record
// tool): RapidJSON's iterative parser, which keeps its own stack on the heap, so no nesting can
// overflow the thread's stack, behind a guard that refuses nesting deeper than kJsonMaxDepth.
// The bound is far above any file the game ships or writes (its deepest layouts nest some twenty
// levels), and it keeps the code that walks a parsed document recursively safe as well.
//
// A document built here uses RapidJSON's default pool allocator, which frees without walking the
// tree, so destroying even a large document never recurses.
//
// With kParseFullPrecisionFlag the numbers are read by the C library's correctly rounded strtod
// instead of RapidJSON's own full-precision path, which is undefined behaviour for a zero
// significand with a large exponent ("0e308"); the values and their types are the same. With
// kParseValidateEncodingFlag a text holding a lone surrogate escape ("\udc00", which RapidJSON
// would store as bytes that are not UTF-8) is refused as well.
#include <rapidjson/document.h>
#include <rapidjson/reader.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

// Arrays and objects open at once, the outermost one counted; one more is refused.
constexpr unsigned kJsonMaxDepth = 512;

// The reader's own flags for the files of the record tool and the stand-in servers: comments,
// NaN and Infinity, numbers to full precision, UTF-8 checked.
constexpr unsigned kJsonToolFlags = rapidjson::kParseCommentsFlag | rapidjson::kParseNanAndInfFlag |
                                    rapidjson::kParseFullPrecisionFlag |
                                    rapidjson::kParseValidateEncodingFlag;

// Why a text did not parse: RapidJSON's message or the depth refusal, and the byte offset.
struct JsonFault {
    std::string what;
    size_t offset = 0;

    // "<what> at offset <n>"
    std::string text() const;
};

namespace json_detail {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// A number's text as RapidJSON would hand it on: a whole number as Int, Uint, Int64 or Uint64
// (the narrowest that holds it), anything else, or a whole number too large for 64 bits, as a
// double; false for a number too large for a double.
template <class Handler>
bool passNumber(Handler& to, const char* text, size_t length) {
    const std::string number(text, length);
    const bool whole = number.find_first_of(".eEIN") == std::string::npos;
    if (whole && number[0] == '-') {
        errno = 0;
        const long long value = std::strtoll(number.c_str(), nullptr, 10);
        if (errno == 0) return value >= INT32_MIN ? to.Int(int(value)) : to.Int64(int64_t(value));
    } else if (whole) {
        errno = 0;
        const unsigned long long value = std::strtoull(number.c_str(), nullptr, 10);
        if (errno == 0) return value <= UINT32_MAX ? to.Uint(unsigned(value)) : to.Uint64(uint64_t(value));
    }
    const double value = std::strtod(number.c_str(), nullptr);
    const bool spelledInfinite = number.find('I') != std::string::npos;
    if (!spelledInfinite && (value == HUGE_VAL || value == -HUGE_VAL)) return false;
    return to.Double(value);
}

// True when the UTF-8 bytes hold the encoding of a surrogate code point (ED A0..BF ..).
inline bool holdsSurrogate(const char* text, size_t length) {
    for (size_t i = 0; i + 1 < length; ++i)
        if (static_cast<unsigned char>(text[i]) == 0xED && static_cast<unsigned char>(text[i + 1]) >= 0xA0)
            return true;
    return false;
}

// Hands every event on to the document, counting open containers; with ConvertNumbers, numbers
// arrive as their text and are converted here; with CheckTexts, texts holding a surrogate are
// refused.
template <class Handler, bool ConvertNumbers, bool CheckTexts>
class DepthGuard {
public:
    DepthGuard(Handler& to, unsigned limit) : to_(to), limit_(limit) {}
    bool tooDeep() const { return tooDeep_; }
    bool tooLarge() const { return tooLarge_; }
    bool badText() const { return badText_; }

    bool Null() { return to_.Null(); }
    bool Bool(bool b) { return to_.Bool(b); }
    bool Int(int i) { return to_.Int(i); }
    bool Uint(unsigned i) { return to_.Uint(i); }
    bool Int64(int64_t i) { return to_.Int64(i); }
    bool Uint64(uint64_t i) { return to_.Uint64(i); }
    bool Double(double d) { return to_.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) {
        if (!ConvertNumbers) return to_.RawNumber(s, n, copy);
        if (passNumber(to_, s, n)) return true;
        tooLarge_ = true;
        return false;
    }
    bool String(const char* s, rapidjson::SizeType n, bool copy) {
        return text(s, n) && to_.String(s, n, copy);
    }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return text(s, n) && to_.Key(s, n, copy); }
    bool StartObject() { return open() && to_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return to_.EndObject(members);
    }
    bool StartArray() { return open() && to_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return to_.EndArray(elements);
    }

private:
    bool text(const char* s, rapidjson::SizeType n) {
        if (!CheckTexts || !holdsSurrogate(s, n)) return true;
        badText_ = true;
        return false;
    }
    bool open() {
        if (++depth_ <= limit_) return true;
        tooDeep_ = true;
        return false;
    }

    Handler& to_;
    unsigned limit_;
    unsigned depth_ = 0;
    bool tooDeep_ = false;
    bool tooLarge_ = false;
    bool badText_ = false;
};

void describe(const rapidjson::ParseResult& result, bool tooDeep, bool tooLarge, bool badText, unsigned limit,
              JsonFault* fault);

// With InDocAllocator, the values are made in doc's own allocator and moved into it, so that a
// pool the caller sized serves them; otherwise in a new document's allocator, swapped in.
template <unsigned Flags, class Stream, bool InDocAllocator = false>
bool parse(rapidjson::Document* doc, Stream& in, unsigned limit, JsonFault* fault) {
    constexpr bool kConvert = (Flags & rapidjson::kParseFullPrecisionFlag) != 0;
    constexpr unsigned kFlags = kConvert ? (Flags & ~unsigned(rapidjson::kParseFullPrecisionFlag)) |
                                               rapidjson::kParseNumbersAsStringsFlag
                                         : Flags;
    rapidjson::ParseResult result;
    constexpr bool kCheckTexts = (Flags & rapidjson::kParseValidateEncodingFlag) != 0;
    bool tooDeep = false, tooLarge = false, badText = false;
    auto generate = [&](rapidjson::Document& target) {
        DepthGuard<rapidjson::Document, kConvert, kCheckTexts> guard(target, limit);
        rapidjson::Reader reader;
        result = reader.Parse<kFlags | rapidjson::kParseIterativeFlag>(in, guard);
        tooDeep = guard.tooDeep();
        tooLarge = guard.tooLarge();
        badText = guard.badText();
        return !result.IsError();
    };
    rapidjson::Document parsed(InDocAllocator ? &doc->GetAllocator() : nullptr);
    parsed.Populate(generate);
    if (result.IsError()) {
        if (fault) describe(result, tooDeep, tooLarge, badText, limit, fault);
        return false;
    }
    if (InDocAllocator) {
        // A move of the root value: its members stay where the allocator put them.
        static_cast<rapidjson::Value&>(*doc) = static_cast<rapidjson::Value&>(parsed);
    } else {
        doc->Swap(parsed);
    }
    return true;
}

}  // namespace json_detail

// Parses the text into *doc; on failure *doc is left as it was and *fault (when given) says why.
// A leading UTF-8 byte order mark is skipped, whole or not at all, in both forms alike (offsets
// then count from after it).
template <unsigned Flags = rapidjson::kParseDefaultFlags>
bool parseJson(rapidjson::Document* doc, const char* text, size_t size, JsonFault* fault = nullptr,
               unsigned limit = kJsonMaxDepth) {
    if (size >= 3 && std::memcmp(text, json_detail::kByteOrderMark, 3) == 0) {
        text += 3;
        size -= 3;
    }
    rapidjson::MemoryStream in(text, size);
    return json_detail::parse<Flags>(doc, in, limit, fault);
}

template <unsigned Flags = rapidjson::kParseDefaultFlags>
bool parseJson(rapidjson::Document* doc, const std::string& text, JsonFault* fault = nullptr,
               unsigned limit = kJsonMaxDepth) {
    return parseJson<Flags>(doc, text.data(), text.size(), fault, limit);
}

// In place: the strings of *doc point into text, a zero-terminated buffer that must outlive it.
// The values are made in doc's own allocator (a document made with a pool sized to the text
// takes no more than the text needs); what a failed parse took stays there until doc goes.
template <unsigned Flags = rapidjson::kParseDefaultFlags>
bool parseJsonInsitu(rapidjson::Document* doc, char* text, JsonFault* fault = nullptr,
                     unsigned limit = kJsonMaxDepth) {
    if (std::strncmp(text, json_detail::kByteOrderMark, 3) == 0) text += 3;
    rapidjson::InsituStringStream in(text);
    return json_detail::parse<Flags | rapidjson::kParseInsituFlag, rapidjson::InsituStringStream, true>(
        doc, in, limit, fault);
}

}  // namespace engine
