#pragma once
// An immutable string shared by reference count: copying one copies a pointer. The draw log
// records names, texts, fonts and pictures as these, taken from the nodes that hold them, so a
// frame's log costs a pointer a string instead of a copy of its characters; an entry keeps its
// strings alive after its node has gone or changed its text. Reads as a const std::string&.
//
// Counted on the main thread only, as every node is.
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>

namespace engine {

class SharedText {
public:
    SharedText() = default;
    // Explicit, as a new string is made each time (a drawing's kind is a static one), and so that
    // `flag ? text : std::string(...)` reads the text as a std::string.
    explicit SharedText(const std::string& text) : rep_(make(std::string(text))) {}
    explicit SharedText(std::string&& text) : rep_(make(std::move(text))) {}
    explicit SharedText(const char* text) : rep_(make(std::string(text ? text : ""))) {}
    SharedText(const SharedText& other) : rep_(other.rep_) {
        if (rep_) ++rep_->refs;
    }
    SharedText(SharedText&& other) noexcept : rep_(other.rep_) { other.rep_ = nullptr; }
    ~SharedText() { release(); }

    // The same string again (a draw log entry taking its node's unchanged name) touches no count.
    SharedText& operator=(const SharedText& other) {
        if (rep_ == other.rep_) return *this;
        if (other.rep_) ++other.rep_->refs;
        release();
        rep_ = other.rep_;
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept {
        if (this != &other) {
            release();
            rep_ = other.rep_;
            other.rep_ = nullptr;
        }
        return *this;
    }
    SharedText& operator=(const std::string& text) { return *this = SharedText(text); }
    SharedText& operator=(std::string&& text) { return *this = SharedText(std::move(text)); }
    SharedText& operator=(const char* text) { return *this = SharedText(text); }

    const std::string& str() const { return rep_ ? rep_->text : empty_(); }
    operator const std::string&() const { return str(); }

    bool empty() const { return str().empty(); }
    size_t size() const { return str().size(); }
    size_t length() const { return str().size(); }
    const char* c_str() const { return str().c_str(); }
    const char* data() const { return str().data(); }
    void clear() {
        release();
        rep_ = nullptr;
    }
    std::string::const_iterator begin() const { return str().begin(); }
    std::string::const_iterator end() const { return str().end(); }
    char operator[](size_t i) const { return str()[i]; }
    size_t find(const std::string& part, size_t from = 0) const { return str().find(part, from); }
    size_t find(const char* part, size_t from = 0) const { return str().find(part, from); }
    size_t find(char c, size_t from = 0) const { return str().find(c, from); }
    size_t rfind(const std::string& part, size_t from = std::string::npos) const { return str().rfind(part, from); }
    size_t rfind(char c, size_t from = std::string::npos) const { return str().rfind(c, from); }
    size_t find_first_of(const char* chars, size_t from = 0) const { return str().find_first_of(chars, from); }
    size_t find_first_of(char c, size_t from = 0) const { return str().find_first_of(c, from); }
    size_t find_last_of(const char* chars, size_t from = std::string::npos) const {
        return str().find_last_of(chars, from);
    }
    size_t find_last_of(char c, size_t from = std::string::npos) const { return str().find_last_of(c, from); }
    char front() const { return str().front(); }
    char back() const { return str().back(); }
    std::string substr(size_t from = 0, size_t count = std::string::npos) const { return str().substr(from, count); }
    int compare(const std::string& other) const { return str().compare(other); }
    // Whether both hold the very same string (no characters compared).
    bool sameAs(const SharedText& other) const { return rep_ == other.rep_; }

private:
    struct Rep {
        size_t refs;
        std::string text;
    };
    static Rep* make(std::string&& text) { return text.empty() ? nullptr : new Rep{1, std::move(text)}; }
    static const std::string& empty_() {
        static const std::string none;
        return none;
    }
    void release() {
        if (rep_ && --rep_->refs == 0) delete rep_;
    }

    Rep* rep_ = nullptr;
};

inline bool operator==(const SharedText& a, const SharedText& b) { return a.sameAs(b) || a.str() == b.str(); }
inline bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
inline bool operator==(const std::string& a, const SharedText& b) { return a == b.str(); }
inline bool operator==(const SharedText& a, const char* b) { return a.str() == b; }
inline bool operator==(const char* a, const SharedText& b) { return a == b.str(); }
inline bool operator!=(const SharedText& a, const SharedText& b) { return !(a == b); }
inline bool operator!=(const SharedText& a, const std::string& b) { return !(a == b); }
inline bool operator!=(const std::string& a, const SharedText& b) { return !(a == b); }
inline bool operator!=(const SharedText& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const SharedText& b) { return !(a == b); }
inline bool operator<(const SharedText& a, const SharedText& b) { return a.str() < b.str(); }
inline std::string operator+(const SharedText& a, const std::string& b) { return a.str() + b; }
inline std::string operator+(const std::string& a, const SharedText& b) { return a + b.str(); }
inline std::string operator+(const SharedText& a, const char* b) { return a.str() + b; }
inline std::string operator+(const char* a, const SharedText& b) { return a + b.str(); }
inline std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }

}  // namespace engine
