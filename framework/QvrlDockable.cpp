#include "framework/QvrlDockable.h"

namespace QuorvelLib {

QvrlDockable* QvrlDockable::create() {
    auto* dock = new QvrlDockable();
    return engine::finishCreate(dock, dock->init());
}

QvrlDockable* QvrlDockable::create(const std::string& picture) {
    auto* dock = new QvrlDockable();
    return engine::finishCreate(dock, dock->initWithFile(picture));
}

}  // namespace QuorvelLib
