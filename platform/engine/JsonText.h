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
#include <rapidjson/document.h>
#include <rapidjson/reader.h>

#include <cstddef>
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

// Hands every event on to the document, counting open containers.
template <class Handler>
class DepthGuard {
public:
    DepthGuard(Handler& to, unsigned limit) : to_(to), limit_(limit) {}
    bool tooDeep() const { return tooDeep_; }

    bool Null() { return to_.Null(); }
    bool Bool(bool b) { return to_.Bool(b); }
    bool Int(int i) { return to_.Int(i); }
    bool Uint(unsigned i) { return to_.Uint(i); }
    bool Int64(int64_t i) { return to_.Int64(i); }
    bool Uint64(uint64_t i) { return to_.Uint64(i); }
    bool Double(double d) { return to_.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return to_.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return to_.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return to_.Key(s, n, copy); }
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
    bool open() {
        if (++depth_ <= limit_) return true;
        tooDeep_ = true;
        return false;
    }

    Handler& to_;
    unsigned limit_;
    unsigned depth_ = 0;
    bool tooDeep_ = false;
};

void describe(const rapidjson::ParseResult& result, bool tooDeep, unsigned limit, JsonFault* fault);

template <unsigned Flags, class Stream>
bool parse(rapidjson::Document* doc, Stream& in, unsigned limit, JsonFault* fault) {
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto generate = [&](rapidjson::Document& target) {
        DepthGuard<rapidjson::Document> guard(target, limit);
        rapidjson::Reader reader;
        result = reader.Parse<Flags | rapidjson::kParseIterativeFlag>(in, guard);
        tooDeep = guard.tooDeep();
        return !result.IsError();
    };
    rapidjson::Document parsed;
    parsed.Populate(generate);
    if (result.IsError()) {
        if (fault) describe(result, tooDeep, limit, fault);
        return false;
    }
    doc->Swap(parsed);
    return true;
}

}  // namespace json_detail

// Parses the text into *doc; on failure *doc is left as it was and *fault (when given) says why.
template <unsigned Flags = rapidjson::kParseDefaultFlags>
bool parseJson(rapidjson::Document* doc, const char* text, size_t size, JsonFault* fault = nullptr,
               unsigned limit = kJsonMaxDepth) {
    rapidjson::MemoryStream bytes(text, size);
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(bytes);
    return json_detail::parse<Flags>(doc, in, limit, fault);
}

template <unsigned Flags = rapidjson::kParseDefaultFlags>
bool parseJson(rapidjson::Document* doc, const std::string& text, JsonFault* fault = nullptr,
               unsigned limit = kJsonMaxDepth) {
    return parseJson<Flags>(doc, text.data(), text.size(), fault, limit);
}

// In place: the strings of *doc point into text, a zero-terminated buffer that must outlive it.
template <unsigned Flags = rapidjson::kParseDefaultFlags>
bool parseJsonInsitu(rapidjson::Document* doc, char* text, JsonFault* fault = nullptr,
                     unsigned limit = kJsonMaxDepth) {
    rapidjson::InsituStringStream in(text);
    return json_detail::parse<Flags | rapidjson::kParseInsituFlag>(doc, in, limit, fault);
}

}  // namespace engine
