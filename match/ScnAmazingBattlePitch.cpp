// The pitch of the playback: the three land views, the eased focus on the ball, the camera that
// follows the ball clamped to the pitch, the ball node and the perspective scale and depth
// order of the figures and the ball.
//
// Layout: "res/ingames/cardBall.csb" (the ball, with its visible part "ballRoot").
#include <algorithm>

#include "framework/NodeGeometry.h"
#include "match/MatchNodes.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/IntervalActions.h"

namespace tq {

namespace {

constexpr const char* kBallLayout = "res/ingames/cardBall.csb";

// The sort key of the depth order: untagged before tagged, higher before lower, the ball last.
struct DepthKey {
    // True for nodes carrying kTagActor. updateScaleAndOrders gives these the larger z-orders,
    // whatever their height on the pitch.
    bool tagged;
    float y;
    // Used only to break a tie: at equal tag and height the ball sorts after the figure, so it
    // takes the higher z-order.
    bool ball;
};

// Reads s_ball, which updateScaleAndOrders sets just before it sorts; a plain comparison function
// has no other way to learn which node is the ball.
DepthKey depthKey(engine::Node* node) {
    return DepthKey{node->getTag() == kTagActor, node->getPositionY(), node == s_ball};
}

}  // namespace

// An untagged node at y 100 sorts before a tagged one at y 300; of two tagged nodes, y 300 sorts
// before y 200. Equal keys give false both ways, which std::stable_sort needs from a strict
// ordering.
bool cmpOrder(engine::Node* a, engine::Node* b) {
    const DepthKey ka = depthKey(a);
    const DepthKey kb = depthKey(b);
    if (ka.tagged != kb.tagged) return kb.tagged;
    if (ka.y != kb.y) return ka.y > kb.y;
    return !ka.ball && kb.ball;
}

// Goes through world coordinates, so the marker may sit anywhere in the node tree. Without a
// marker or a screen the result is a default Vec2, which callers can't tell from a real point.
engine::Vec2 ScnAmazingBattle::landScreenPoint(engine::Node* marker) const {
    engine::Node* screen = sceneNode(NODE_LAND_SCREEN);
    if (marker == nullptr || screen == nullptr) return engine::Vec2();
    return screen->convertToNodeSpace(QuorvelLib::worldPositionOf(marker));
}

// Same conversion as landScreenPoint, but into the space of the real land. The ball is a child of
// that node, so createBall and updateBall can pass the result straight to setPosition.
engine::Vec2 ScnAmazingBattle::realLandPoint(engine::Node* marker) const {
    engine::Node* realLand = sceneNode(NODE_REAL_LAND);
    if (marker == nullptr || realLand == nullptr) return engine::Vec2();
    return realLand->convertToNodeSpace(QuorvelLib::worldPositionOf(marker));
}

// Takes an offset from the land's current position, not a destination. The eased version carries
// kTagLandMove, while focusBall and updateCamera look only for kTagFocusMove, so a pan does not
// count as a running focus.
void ScnAmazingBattle::moveLand(float dx, float dy, bool immediate, float duration) {
    if (landNode == nullptr) return;
    const engine::Vec2 target = landNode->getPosition() + engine::Vec2(dx, dy);
    if (immediate) {
        landNode->setPosition(target);
        return;
    }
    engine::Action* move = engine::EaseElasticOut::create(engine::MoveTo::create(duration, target), 2.0f);
    move->setTag(kTagLandMove);
    landNode->runAction(move);
}

void ScnAmazingBattle::leftLand(bool immediate, float duration) {
    engine::Node* screen = sceneNode(NODE_LAND_SCREEN);
    if (screen == nullptr || landNode == nullptr) return;
    const engine::Vec2 p = landScreenPoint(sceneNode(NODE_LAND_CENTER));
    const engine::Size s = screen->getContentSize();
    const engine::Size l = landNode->getContentSize();
    // Brings the centre marker to x = half the land's width - 200. With a land 2000 wide the
    // marker goes to x 800; if it marks the land's middle, the left edge ends 200 outside the
    // screen.
    moveLand(l.width / 2 - 200 - p.x, s.height / 2 - p.y, immediate, duration);
}

void ScnAmazingBattle::rightLand(bool immediate, float duration) {
    engine::Node* screen = sceneNode(NODE_LAND_SCREEN);
    if (screen == nullptr || landNode == nullptr) return;
    const engine::Vec2 p = landScreenPoint(sceneNode(NODE_LAND_CENTER));
    const engine::Size s = screen->getContentSize();
    const engine::Size l = landNode->getContentSize();
    // Mirror of leftLand: with a screen 1136 wide and a land 2000 wide the marker goes to 1136 -
    // 1000 + 200 = 336, so the right edge ends at 1336, again 200 outside.
    moveLand(s.width - l.width / 2 + 200 - p.x, s.height / 2 - p.y, immediate, duration);
}

void ScnAmazingBattle::centerLand(bool immediate, float duration) {
    engine::Node* screen = sceneNode(NODE_LAND_SCREEN);
    if (screen == nullptr || landNode == nullptr) return;
    const engine::Vec2 p = landScreenPoint(sceneNode(NODE_LAND_CENTER));
    const engine::Size s = screen->getContentSize();
    moveLand(s.width / 2 - p.x, s.height / 2 - p.y, immediate, duration);
}

// Works out the land position that puts the ball in mid-screen, then clamps it so that no border
// of the land shows. Returns false and leaves target untouched when a node is absent.
bool ScnAmazingBattle::cameraTarget(engine::Vec2& target) const {
    engine::Node* screen = sceneNode(NODE_LAND_SCREEN);
    if (ballNode == nullptr || screen == nullptr || landNode == nullptr) return false;
    engine::Node* ballRoot = matchNode(ballNode, "ballRoot", true);
    // The camera follows ballRoot because shots also lift that part inside ballNode; the outer
    // node alone would miss the height.
    const engine::Vec2 p = landScreenPoint(ballRoot != nullptr ? ballRoot : ballNode);
    const engine::Size s = screen->getContentSize();
    const engine::Size l = landNode->getContentSize();
    const engine::Vec2 position = landNode->getPosition();
    float x = s.width / 2 - p.x + position.x;
    float y = s.height / 2 - p.y + position.y;
    // The land's x stays between s.width - l.width and 0. With a screen of 1000, a land of 1600 at
    // x -100 and the ball at 1200, x is 500 - 1200 - 100 = -800, which is clamped to -600.
    if (x > 0) {
        x = 0;
    } else if (x + l.width < s.width) {
        x = s.width - l.width;
    }
    if (y > 0) {
        y = 0;
    } else if (y + l.height < s.height) {
        y = s.height - l.height;
    }
    target = engine::Vec2(x, y);
    return true;
}

// The target is computed once, at the start, so the move does not chase a ball that travels
// meanwhile. A call during a running focus does nothing.
void ScnAmazingBattle::focusBall(float duration) {
    if (ballNode == nullptr || landNode == nullptr || landNode->getActionByTag(kTagFocusMove) != nullptr)
        return;
    engine::Vec2 target;
    if (!cameraTarget(target)) return;
    engine::Action* move = engine::MoveTo::create(duration, target);
    move->setTag(kTagFocusMove);
    landNode->runAction(move);
}

void ScnAmazingBattle::updateCamera() {
    const int state = QuorvelLib::StateMachine::getState();
    // In the two land-to-battle states focusBall eases the land towards the ball; setting the
    // position here as well would turn that ease into a jump.
    if (state == GAME_LAND_TO_BATTLE || state == GAME_LAND_TO_BATTLE_WAITING || state == GAME_ROUND_CLOSE)
        return;
    // While there is no ball the camera keeps out, so the pans of the intro, which run before
    // createBall, are not overridden.
    if (ballNode == nullptr || landNode == nullptr || landNode->getActionByTag(kTagFocusMove) != nullptr)
        return;
    engine::Vec2 target;
    if (cameraTarget(target)) landNode->setPosition(target);
}

void ScnAmazingBattle::createBall() {
    // Makes repeated calls harmless: a second ball would be registered and sorted twice.
    if (ballNode != nullptr) return;
    engine::Node* realLand = sceneNode(NODE_REAL_LAND);
    ballNode = loadMatchLayout(kBallLayout);
    if (ballNode == nullptr || realLand == nullptr) {
        // Back to null, so that the other methods see no ball and a later call can try again.
        ballNode = nullptr;
        return;
    }
    ballNode->setContentSize(engine::Size(60.0f, 60.0f));
    // Registered among the figures under its own key. Loops over figuresById therefore meet the
    // ball too and must skip or treat kBallKey separately.
    figuresById[kBallKey] = ballNode;
    depthNodes.push_back(ballNode);
    // Anchored at the bottom centre, so its position is the point where it touches the ground, the
    // height that scale and depth order work with.
    ballNode->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    ballNode->setPosition(realLandPoint(sceneNode(NODE_LAND_CENTER)));
    realLand->addChild(ballNode);
    // Stays hidden until updateBall finds a holder.
    ballNode->setVisible(false);
}

void ScnAmazingBattle::updateBall() {
    // Without a holder the ball is left where it is. The shot methods clear ballHolder for this
    // reason: otherwise each call would pull the flying ball back to the shooter.
    if (ballHolder == nullptr || ballNode == nullptr) return;
    if (!ballNode->isVisible()) ballNode->setVisible(true);
    engine::Node* control = matchNode(ballHolder, "controlBallNode", true);
    ballNode->setPosition(realLandPoint(control != nullptr ? control : ballHolder));
}

void ScnAmazingBattle::updateScaleAndOrders() {
    if (depthNodes.empty()) return;
    engine::Node* top = sceneNode(NODE_LAND_TOP);
    engine::Node* bottom = sceneNode(NODE_LAND_BOTTOM);
    if (top != nullptr && bottom != nullptr) {
        const float far = top->getScale();
        const float near = bottom->getScale();
        const float yTop = top->getPositionY();
        const float span = bottom->getPositionY() - yTop;
        // Linear between the two markers by height. With far 0.6 at y 800 and near 1.0 at y 200, a
        // node at y 500 gets 0.6 + 0.4 * (-300) / (-600) = 0.8. There is no clamp: y 950 gives
        // 0.5.
        for (engine::Node* node : depthNodes) {
            // Markers at one height give no slope: everything takes the far scale.
            const float scale =
                span != 0.0f ? far + (near - far) * (node->getPositionY() - yTop) / span : far;
            node->setScale(scale);
        }
    }
    // Must come before the sort, since cmpOrder compares against s_ball.
    s_ball = ballNode;
    // Sorting a copy keeps depthNodes in its own order. With the stable sort, nodes of equal key
    // then get the same order on every call and do not swap places.
    sortBuffer.assign(depthNodes.begin(), depthNodes.end());
    std::stable_sort(sortBuffer.begin(), sortBuffer.end(), cmpOrder);
    for (size_t i = 0; i < sortBuffer.size(); ++i) {
        engine::Node* node = sortBuffer[i];
        // The index in the sorted list becomes the z-order; nodes already at their index are left
        // alone, which spares needless reordering.
        if (node->getLocalZOrder() != int(i) && node->getParent() != nullptr) {
            node->getParent()->reorderChild(node, int(i));
        }
    }
}

}  // namespace tq
