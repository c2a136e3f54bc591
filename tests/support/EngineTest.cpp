/*
 * Wraps a test in a fresh engine: reset, log capture and a standard window before it, reset and
 * end of capture after it.
 */
#include "tests/support/EngineTest.h"

#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace testsupport {

void installStandardView() {
    // Window and design size match, so one design unit covers one window pixel.
    engine::GLView* view = engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, 1364, 768), 1.0f);
    view->setDesignResolutionSize(1364, 768, engine::ResolutionPolicy::ExactFit);
    engine::Director::shared().setOpenGLView(view);
}

void EngineTest::SetUp() {
    engine::Runtime::resetAll();
    engine::Log::startCapture();
    if (installStandardView_) installStandardView();
}

void EngineTest::TearDown() {
    engine::Runtime::resetAll();
    engine::Log::stopCapture();
}

}  // namespace testsupport
