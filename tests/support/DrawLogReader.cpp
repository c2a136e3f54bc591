#include "tests/support/DrawLogReader.h"

#include "platform/engine/Director.h"

namespace testsupport {

DrawLogReader::DrawLogReader() : entries_(engine::Director::shared().getRenderer().frameLog()) {}

DrawLogReader::DrawLogReader(std::vector<engine::DrawEntry> entries) : entries_(std::move(entries)) {}

std::vector<engine::DrawEntry> DrawLogReader::onScreen() const {
    return into(nullptr);
}

std::vector<engine::DrawEntry> DrawLogReader::into(const engine::RenderTexture* target) const {
    std::vector<engine::DrawEntry> out;
    for (const auto& e : entries_) {
        if (!e.marker && e.target == target) out.push_back(e);
    }
    return out;
}

int DrawLogReader::indexOf(const engine::Node* node) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].marker && entries_[i].node == node) return static_cast<int>(i);
    }
    return -1;
}

const engine::DrawEntry* DrawLogReader::find(const engine::Node* node) const {
    const int i = indexOf(node);
    return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)];
}

std::vector<const engine::DrawEntry*> DrawLogReader::ofKind(const std::string& kind) const {
    std::vector<const engine::DrawEntry*> out;
    for (const auto& e : entries_) {
        if (!e.marker && e.kind == kind) out.push_back(&e);
    }
    return out;
}

int DrawLogReader::count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : entries_) n += e.kind == kind ? 1 : 0;
    return n;
}

std::vector<const engine::DrawEntry*> DrawLogReader::markers(const std::string& kind) const {
    std::vector<const engine::DrawEntry*> out;
    for (const auto& e : entries_) {
        if (e.marker && e.kind == kind) out.push_back(&e);
    }
    return out;
}

std::vector<engine::DrawPhase> DrawLogReader::phases() const {
    std::vector<engine::DrawPhase> out;
    for (const auto& e : entries_) {
        if (out.empty() || out.back() != e.phase) out.push_back(e.phase);
    }
    return out;
}

std::vector<std::string> DrawLogReader::screenNames() const {
    std::vector<std::string> out;
    for (const auto& e : onScreen()) out.push_back(e.name.empty() ? e.kind : e.name);
    return out;
}

}  // namespace testsupport
