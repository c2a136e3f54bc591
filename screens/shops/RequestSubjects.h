#pragma once
// What a screen's requests are about, kept as texts of their own: each request carries a pointer
// to its own text as its user data, so two requests of the same call in flight each name their
// own subject (a purchase check its own order), and an answer reads back only its own.
#include <list>
#include <string>

namespace tq {

class RequestSubjects {
public:
    // A new stored copy of the text; the pointer is the request's user data.
    void* keepSubject(const std::string& text);
    // The text behind the user data, forgotten; empty for a pointer this store did not give.
    std::string takeSubject(void* userData);
    size_t size() const { return subjects_.size(); }

private:
    std::list<std::string> subjects_;
};

}  // namespace tq
