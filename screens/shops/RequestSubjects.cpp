/*
 * Keeps the texts in a std::list because its elements stay at their addresses while others come
 * and go, so each pointer holds until takeSubject erases its entry.
 */
#include "screens/shops/RequestSubjects.h"

namespace tq {

void* RequestSubjects::keepSubject(const std::string& text) {
    subjects_.push_back(text);
    return &subjects_.back();
}

std::string RequestSubjects::takeSubject(void* userData) {
    for (auto it = subjects_.begin(); it != subjects_.end(); ++it) {
        // Compares addresses, so two equal texts remain separate subjects.
        if (&*it != userData) continue;
        std::string text = std::move(*it);
        subjects_.erase(it);
        return text;
    }
    return std::string();
}

}  // namespace tq
