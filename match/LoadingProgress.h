#pragma once
// The look shared by the two loading screens of a match ("res/uis/ccbLoading.csb"): the ball
// turning once every 2 seconds and, each frame, the loading bar "progressSize" at elapsed × 100
// percent with the ball "ball" rolled along it to x = bar x + bar width × elapsed (past the bar's
// end after the first second, until the screen goes).
namespace engine {
class Node;
}

namespace tq {

constexpr const char* kLoadingLayout = "res/uis/ccbLoading.csb";

// After loadCSB: the engine's cached data purged and the ball set turning.
void startLoadingLook(engine::Node* root);
void showLoadingProgress(engine::Node* root, float elapsed);

}  // namespace tq
