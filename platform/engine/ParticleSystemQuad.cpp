/*
 * Reads an emission length from a property list and tracks whether the system is emitting, without
 * simulating any particle. Entering the stage schedules the per-frame update, which adds up time
 * while a system with a duration is active and switches it off once that duration is reached. Each
 * draw copies the file, state and counters into one log entry.
 */
#include "platform/engine/ParticleSystemQuad.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/PropertyList.h"
#include "platform/engine/Timing.h"

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create() {
    auto* system = new ParticleSystemQuad();
    return finishCreate(system, system->init());
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& file) {
    auto* system = new ParticleSystemQuad();
    return finishCreate(system, system->init() && system->initWithFile(file));
}

bool ParticleSystemQuad::initWithFile(const std::string& file, bool start) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(file);
    if (full.empty()) {
        log("ParticleSystemQuad: particle file \"%s\" not found", file.c_str());
        return false;
    }
    PlistValue list;
    std::string error;
    if (!readPropertyList(files->getStringFromFile(full), list, error)) {
        log("ParticleSystemQuad: \"%s\" is not a property list: %s", file.c_str(), error.c_str());
        return false;
    }
    const PlistValue* duration = list.find("duration");
    duration_ = duration ? static_cast<float>(duration->number(-1.0)) : -1.0f;
    file_ = full;
    if (start) this->start();
    return true;
}

void ParticleSystemQuad::start() {
    // Counts a run only on the change from idle to active: resetting a running system that has one
    // run leaves the run count at 1, while stopping it before the reset makes it 2.
    if (!active_) ++runCount_;
    active_ = true;
    elapsed_ = 0.0;
}

void ParticleSystemQuad::resetSystem() {
    ++resetCount_;
    start();
}

void ParticleSystemQuad::stopSystem() {
    active_ = false;
}

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystemQuad::update(float dt) {
    if (!active_ || duration_ < 0) return;
    elapsed_ += dt;
    if (!timeReached(elapsed_, duration_)) return;
    active_ = false;
    // Must stay the last step: the parent drops its reference here, which may destroy this object.
    if (autoRemove_ && getParent()) removeFromParent();
}

void ParticleSystemQuad::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    static const SharedText kParticles("particles");
    DrawEntry& e = newDrawEntry(renderer, kParticles, transform);
    e.dataFile = file_;
    e.active = active_;
    e.runCount = runCount_;
    e.resetCount = resetCount_;
    renderer.keepEntry();
}

}  // namespace engine
