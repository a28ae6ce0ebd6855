#include "Classes/PlayArea.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "Classes/GlobalVariables.h"
#include "Classes/HUDLayer.h"
#include "Classes/LevelCompleted.h"
#include "Classes/LevelPause.h"
#include "Classes/RoundFadeTransition.h"
#include "Classes/QelMultiLanguageString.h"
#include "Classes/demoClass.h"
#include "Classes/gameConfig.h"
#include "Classes/ScreenPictures.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/MouseListener.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClipNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kTouchOnDelay = 2.2f;
constexpr float kCompletedDelay = 2.0f;
constexpr int kMarkerZ = 30;
constexpr int kProbeZ = 25;
constexpr int kHudZ = 30;
constexpr int kWrongMarkZ = 15;
constexpr int kSparkleZ = 40;
constexpr int kCompletionZ = 5000;
constexpr int kMissedZ = 45;  // over every marker (level 1 lifts the left ones to 40)

// Showing the missed differences: the first ring a moment after the clock stops, the others
// kMissedGap apart (closer when there are many, so all of them take at most kMissedSpread),
// and the last one seen for kMissedHold before the popup covers the scene. Six differences
// take 0.3 + 5 x 0.4 + 1.0 = 3.3 s.
constexpr float kMissedFirst = 0.3f;
constexpr float kMissedGap = 0.4f;
constexpr float kMissedSpread = 2.2f;
constexpr float kMissedHold = 1.0f;
constexpr const char* kMissedPicture = "Missed_Round.png";
constexpr const char* kMissedSound = "sparkleshort.mp3";
constexpr const char* kZoomSwitch = "PinchZoom";
constexpr float kWheelStep = 1.15f;  // zoom factor of one wheel notch
constexpr float kKeyStep = 1.25f;    // and of one press of plus or minus

// The marker pop: (seconds, factor of the mean scale) per step; ends at exactly 1.
constexpr struct {
    // The seconds are each step's own duration, not a point in time: 0.2 + 0.6 + 0.7 and so on to
    // 1.3 make 7.8 s for the whole pop.
    float seconds, factor;
} kMarkerPop[] = {{0.2f, 1.2f}, {0.6f, 0.8f},  {0.7f, 1.15f}, {0.8f, 0.85f}, {0.9f, 1.1f},
                  {1.0f, 0.9f}, {1.1f, 1.05f}, {1.2f, 0.95f}, {1.3f, 1.0f}};

// init() picks one with % 3, so the divisor must change along with the number of entries.
constexpr const char* kIntroPrompts[] = {
    "HOW MANY DIFFERENCES CAN YOU FIND IN BOTH THE PICTURES.mp3",
    "LET'S FIND OUT THE DIFFERENCE IN THE PICTURE.mp3",
    "LETS FINDOUT HOW MANY DIFFERENCES YOU CAN SPOT.mp3",
};

// A pattern with a single %d ignores b, and a name longer than 127 characters is cut off. The
// pattern "View%d_MainObject%d.png" with 3 and 2 gives "View3_MainObject2.png".
std::string numberedFile(const char* pattern, int a, int b = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// Level data may hold any int; a z-order near the limit stays at the limit instead of
// wrapping round to the bottom of the view. clamped tells the caller to say so.
int raisedZ(int z, int by, bool& clamped) {
    // Added in 64 bits, because an overflowing int sum is undefined. INT_MAX - 3 raised by 5 is
    // INT_MAX + 2 here and is kept at INT_MAX.
    const long long sum = static_cast<long long>(z) + by;
    const long long kept = std::clamp<long long>(sum, INT_MIN, INT_MAX);
    // Only ever set to true, so one flag can gather the outcome of many calls.
    if (kept != sum) clamped = true;
    return static_cast<int>(kept);
}

engine::Sprite* spriteAt(engine::Node* parent, const std::string& file, engine::Vec2 at, int z) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

}  // namespace

engine::Scene* PlayArea::scene() {
    return sceneWith(create(), kTag);
}

PlayArea* PlayArea::create() {
    return engine::createNode<PlayArea>();
}

// Looks up the tag and then checks the type, so the result is null when no scene runs or when the
// running one holds no play area under that tag.
PlayArea* PlayArea::running() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<PlayArea*>(scene->getChildByTag(kTag)) : nullptr;
}

PlayArea::~PlayArea() {
    // The global must not outlive the HUD it names; a newer play scene keeps its own.
    if (PlayArea_HUDLayer == hud_) PlayArea_HUDLayer = nullptr;
}

bool PlayArea::init() {
    isPauseScreen = 0;
    if (!GameLayer::init()) return false;
    GlobalPoWerCall = 0;
    ScreenPictures::warmAhead(ScreenPictures::Screen::Play);
    demoClass::QelPromotion_ShowHomeScreenPopup(false);
    demoClass::QelPromotion_HideMoreButton();

    gameConfig::Initialize();
    differenceCount_ = std::max(0, gameConfig::noOfObjectInLevel(Left, MainObject));
    otherObjectCount_ = std::max(0, gameConfig::noOfObjectInLevel(Left, OtherObject));

    hud_ = HUDLayer::create();
    PlayArea_HUDLayer = hud_;
    if (hud_) {
        hud_->setPosition(0.0f, 0.0f);
        addChild(hud_, kHudZ);
    }

    scheduleOnce([this](float dt) { Touch_On(dt); }, kTouchOnDelay, "Touch_On");

    speak(kIntroPrompts[engine::Random::next() % 3]);

    buildPictures();
    buildObjects();
    buildMarkers();

    const float mean = meanScale();
    touchProbe_ = spriteAt(this, "TouchHiddenPoint.png", {100000.0f, 10000000.0f}, kProbeZ);
    touchProbe_->setScale(mean);
    touchProbe_->setVisible(false);

    applyLevelCases();
    updateCounter();
    if (gameConfig::isPackSwitchOn(kZoomSwitch)) {
        buildZoomViews();
        listenForZoom();
    }
    return true;
}

// Both views show the same background file, so what differs between them comes from the objects.
// The centres are 781 - 241 = 540 design points apart.
void PlayArea::buildPictures() {
    const float sx = designScaleX(), sy = designScaleY();
    const std::string file = numberedFile("PlayArea%d_BG.png", whichLevel);
    leftPicture_ = spriteAt(this, file, {241.0f * sx, 381.0f * sy}, 0);
    leftPicture_->setScale(sx, sy);
    rightPicture_ = spriteAt(this, file, {781.0f * sx, 381.0f * sy}, 0);
    rightPicture_->setScale(sx, sy);
}

void PlayArea::buildObjects() {
    const float sx = designScaleX(), sy = designScaleY();
    const float d = kViewOffset * sx;
    // Each object is drawn in both views; a main object (a difference) only in the left one.
    auto build = [&](ObjectType type, int count, const char* pattern,
                     std::vector<engine::Sprite*>& left, std::vector<engine::Sprite*>& right) {
        left.assign(count, nullptr);
        right.assign(count, nullptr);
        for (int n = 1; n <= count; ++n) {
            // Files and gameConfig count objects from 1, the vectors from 0. Only the left
            // position is looked up; the right twin is that point moved by d, which keeps the
            // views aligned.
            const std::string file = numberedFile(pattern, whichLevel, n);
            const engine::Vec2 at = gameConfig::getPositionOfObject(Left, type, n);
            const int z = gameConfig::getObjectZOrder(Left, type, n);
            left[n - 1] = spriteAt(this, file, at, z);
            left[n - 1]->setScale(sx, sy);
            right[n - 1] = spriteAt(this, file, {at.x + d, at.y}, z);
            right[n - 1]->setScale(sx, sy);
            right[n - 1]->setVisible(type != MainObject);
        }
    };
    build(MainObject, differenceCount_, "View%d_MainObject%d.png", mainLeft_, mainRight_);
    build(OtherObject, otherObjectCount_, "View%d_OtherObject%d.png", otherLeft_, otherRight_);
}

// Slots 0 to n - 1 are the left view and n to 2n - 1 the right one, in the same order. With n = 6,
// the third difference has slots 2 and 8.
void PlayArea::buildMarkers() {
    const float d = kViewOffset * designScaleX();
    const float mean = meanScale();
    const int n = differenceCount_;
    markers_.assign(2 * n, nullptr);
    for (int i = 1; i <= n; ++i) {
        const engine::Vec2 at = gameConfig::getPositionDifferencePoint(i);
        engine::Sprite* left = spriteAt(this, "Diffence_Round.png", at, kMarkerZ);
        engine::Sprite* right = spriteAt(this, "Diffence_Round.png", {at.x + d, at.y}, kMarkerZ);
        for (engine::Sprite* m : {left, right}) {
            m->setScale(mean);
            // Hidden means not yet found. The box of a hidden marker still exists and is what a
            // tap is tested against.
            m->setVisible(false);
        }
        markers_[i - 1] = left;
        markers_[n + i - 1] = right;
    }
}

void PlayArea::applyLevelCases() {
    const float sx = designScaleX(), sy = designScaleY();
    const int n = differenceCount_;
    // Two differences are drawn tall or wide; their markers follow the drawing. A level with
    // fewer differences has no such difference, and nothing is stretched.
    if (whichLevel == 5 && n >= 5) {
        // Index 4 is the fifth difference and n + 4 its right twin. The scale also sets the area
        // that counts as a hit while the marker is hidden.
        markers_[4]->setScaleY(1.3f * sy);
        markers_[n + 4]->setScaleY(1.3f * sy);
    }
    if (whichLevel == 16 && n >= 2) {
        markers_[1]->setScaleX(3.5f * sx);
        markers_[n + 1]->setScaleX(3.5f * sx);
    }
    if (whichLevel == 1) {
        bool clamped = false;
        auto raise = [&](engine::Node* node, int by) {
            node->setLocalZOrder(raisedZ(node->getLocalZOrder(), by, clamped));
        };
        // The picture goes from z 0 to 5. The objects of the right view must rise too, or those
        // with a z below 5 would vanish behind it.
        raise(rightPicture_, 5);
        for (auto* list : {&mainRight_, &otherRight_})
            for (engine::Sprite* s : *list) raise(s, 10);
        // Covers only slots 0 to n - 1, the left view's markers, which go from 30 to 40.
        for (int k = 0; k < n; ++k) raise(markers_[k], 10);
        if (clamped)
            engine::Log::write(
                "PlayArea: a z-order of level 1 is too large to raise; kept at the limit");
    }
}

void PlayArea::Touch_On(float dt) {
    setTapSwitch(true);
    setKeySwitch(true);
}

// Slots count from 0; a slot outside the list gives null instead of reading past it.
engine::Sprite* PlayArea::getMarker(int slot) const {
    return slot >= 0 && slot < static_cast<int>(markers_.size()) ? markers_[slot] : nullptr;
}

// Here n counts from 1, as in the level data, unlike the slot in getMarker(). Anything out of
// range gives null.
engine::Sprite* PlayArea::getMainObject(bool right, int n) const {
    const auto& list = right ? mainRight_ : mainLeft_;
    return n >= 1 && n <= static_cast<int>(list.size()) ? list[n - 1] : nullptr;
}

engine::Sprite* PlayArea::getOtherObject(bool right, int n) const {
    const auto& list = right ? otherRight_ : otherLeft_;
    return n >= 1 && n <= static_cast<int>(list.size()) ? list[n - 1] : nullptr;
}

void PlayArea::describeState(DumpFields& out) const {
    GameLayer::describeState(out);
    out.emplace_back("foundCount", foundCount_);
    out.emplace_back("differenceCount", differenceCount_);
    if (zoomOn_) {
        out.emplace_back("zoom", zoom_.zoom());
        out.emplace_back("focusX", zoom_.focus().x);
        out.emplace_back("focusY", zoom_.focus().y);
    }
}

void PlayArea::speak(const std::string& file) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    if (vocalId_ != 0) audio.stopEffect(vocalId_);
    vocalId_ = playVoice(file);
}

void PlayArea::updateCounter() {
    if (!hud_ || !hud_->getCounterLabel()) return;
    // The real count: levels need not have six differences.
    char text[256];
    // The temporary string lives until the call has returned, so its c_str() stays valid; a text
    // beyond 255 characters is cut. Two finds out of six end in "2/6".
    std::snprintf(text, sizeof text, "%s : %d/%d", QelMultiLanguageString("Counter").c_str(),
                  foundCount_, differenceCount_);
    hud_->getCounterLabel()->setString(text);
}

// --- taps -------------------------------------------------------------------------------------

void PlayArea::onTapBegan(engine::Touch* touch, engine::Event* event) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    const engine::Vec2 p = touchPoint_;
    if (hud_ && hud_->getBottomPanel() && hud_->getBottomPanel()->getBoundingBox().containsPoint(p))
        return;
    if (GlobalPoWerCall == 1) return;
    if (hud_ && hud_->getTopPanel() && hud_->getTopPanel()->getBoundingBox().containsPoint(p))
        return;
    if (hud_ && hud_->getTimeBarFrame() &&
        hud_->getTimeBarFrame()->getBoundingBox().containsPoint(p))
        return;
    if (zoomOn_) {
        gestureTouches_.erase(touch->getID());  // a new touch, whatever an old one of its id was
        if (zoom_.viewAt(p) < 0) return;
        // Another finger is down already (this one counts itself): a pinch, not a tap. Asked
        // of the dispatcher, which also saw the ends this layer missed while it was paused.
        if (getEventDispatcher()->touchesDown() > 1) {
            gestureTouches_.insert(touch->getID());
            return;
        }
        dropPendingTap();
        pendingTap_ = true;
        pendingTouch_ = touch->getID();
        pendingPoint_ = p;
        scheduleOnce([this](float) { resolvePendingTap(); }, kTapGrace, "ResolveTap");
        return;
    }
    if (!leftPicture_->getBoundingBox().containsPoint(p) &&
        !rightPicture_->getBoundingBox().containsPoint(p))
        return;
    tapAt(p);
}

void PlayArea::tapAt(engine::Vec2 p) {
    // Zoomed, the probe goes to the unzoomed point under the finger, the markers' own
    // coordinates, at the size the finger covers there.
    engine::Vec2 at = p;
    int view = 0;
    if (zoomOn_) {
        view = std::max(0, zoom_.viewAt(p));
        at = zoom_.toPicture(view, p);
        touchProbe_->setScale(meanScale() / zoom_.zoom());
    }
    touchProbe_->setPosition(at);
    const engine::Rect probe = touchProbe_->getBoundingBox();
    for (int k = 0; k < static_cast<int>(markers_.size()); ++k) {
        engine::Sprite* m = markers_[k];
        if (!m->isVisible() && m->getBoundingBox().intersectsRect(probe)) {
            speak(numberedFile("Appreciation%d.mp3",
                               static_cast<int>(engine::Random::next() % 10) + 1));
            tapActionOnIndicator(k);
            return;
        }
    }
    wrongTap(at, view == 1);
}

void PlayArea::wrongTap(engine::Vec2 at, bool rightView) {
    using namespace engine;
    if (hud_) hud_->WrongTap();
    // In its view, where the finger was; as big on screen at any zoom.
    const float mean = meanScale() / (zoomOn_ ? zoom_.zoom() : 1.0f);
    Sprite* mark = spriteAt(viewNode(rightView), "Wrong_Tap.png", at, kWrongMarkZ);
    mark->setScale(mean);
    // The mark is never referred to again: it leaves once it has faded.
    mark->runAction(
        Sequence::create(Spawn::create(FadeOut::create(0.5f), ScaleTo::create(0.5f, 1.3f * mean)),
                         CallFunc::create([mark] { mark->removeFromParent(); })));
    speak(numberedFile("WrongVocal%d.mp3", static_cast<int>(Random::next() & 3u) + 1));
    playEffect("wrong tap.mp3");
}

void PlayArea::onTapMoved(engine::Touch* touch, engine::Event* event) {
    touchPoint_ = convertTouchToNodeSpace(touch);
}

void PlayArea::onTapEnded(engine::Touch* touch, engine::Event* event) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    if (zoomOn_) {
        // A pinch's fingers press no button when they lift; a quick tap is decided now.
        if (gestureTouches_.erase(touch->getID())) {
            touchProbe_->setPosition(kParkedProbeX, kParkedProbeY);
            return;
        }
        if (pendingTap_ && pendingTouch_ == touch->getID()) resolvePendingTap();
    }
    touchProbe_->setPosition(kParkedProbeX, kParkedProbeY);
    if (!hud_) return;
    const engine::Vec2 p = touchPoint_;
    if (hud_->getPauseButton() && hud_->getPauseButton()->getBoundingBox().containsPoint(p))
        OpenPause();
    if (GlobalPoWerCall == 1) return;
    for (int power = 1; power <= 6; ++power) {
        engine::Sprite* button = hud_->getPowerButton(power);
        if (button && button->getBoundingBox().containsPoint(p)) applyPower(power);
    }
}

void PlayArea::tapActionOnIndicator(int slot) {
    using namespace engine;
    Sprite* marker = getMarker(slot);
    if (!marker || marker->isVisible()) return;
    const int n = differenceCount_;
    Sprite* twin = markers_[slot < n ? slot + n : slot - n];

    playEffect("object tap sparkle.mp3");
    const float mean = meanScale();
    for (Sprite* m : {marker, twin}) {
        m->setVisible(true);
        m->setScale(0.0f);
        std::vector<FiniteTimeAction*> steps;
        for (const auto& step : kMarkerPop)
            steps.push_back(ScaleTo::create(step.seconds, step.factor * mean));
        m->runAction(Sequence::createWithVector(steps));
    }

    const Vec2 at = marker->getPosition();
    const float d = kViewOffset * designScaleX();
    const bool inRightView = at.x >= d;
    addSparkle("TapParticle.plist", inRightView ? Vec2{at.x - d, at.y} : at, kSparkleZ,
               viewNode(false));
    addSparkle("TapParticle.plist", inRightView ? at : Vec2{at.x + d, at.y}, kSparkleZ,
               viewNode(true));

    if (hud_) hud_->RightTap();
    ++foundCount_;
    updateCounter();
    if (foundCount_ == n) levelWon();
}

engine::ParticleSystem* PlayArea::addSparkle(const char* file, engine::Vec2 at, int z,
                                             engine::Node* parent) {
    engine::ParticleSystem* p = engine::ParticleSystem::create(file);
    p->setPosition(at);
    p->setScale(designScaleX(), designScaleY());
    // Nothing refers to a spent effect; it leaves the tree once its last particle died.
    p->setAutoRemoveOnFinish(true);
    (parent ? parent : this)->addChild(p, z);
    return p;
}

void PlayArea::levelWon() {
    using namespace engine;
    addSparkle("PhaseCompleteParticle.plist", {540.0f * designScaleX(), 384.0f * designScaleY()},
               kCompletionZ);
    playEffect("object tap sparkle.mp3");
    playEffect("Complestion Particle.mp3");
    if (hud_) hud_->pause();  // the clock stops where it is
    if (LevelProgress::isOn()) {
        win_ = LevelProgress::recordWin(whichLevel, hud_ ? hud_->getClock() : 0, powersUsed_);
        keptWin_ = true;
    }
    setTapSwitch(false);
    runAction(Sequence::create(DelayTime::create(kCompletedDelay),
                               CallFunc::create([this] { CallLevelCompleted(); })));
}

// --- zoom ---------------------------------------------------------------------------------------

engine::ClipNode* PlayArea::getView(int view) const {
    return zoomOn_ && (view == 0 || view == 1) ? views_[view] : nullptr;
}

engine::Node* PlayArea::viewNode(bool right) {
    return zoomOn_ ? static_cast<engine::Node*>(views_[right ? 1 : 0]) : this;
}

void PlayArea::buildZoomViews() {
    zoomOn_ = true;
    zoom_ = PlayZoom(leftPicture_->getBoundingBox(), kViewOffset * designScaleX());
    const engine::AffineTransform toWorld = getNodeToWorldTransform();
    for (int v = 0; v < 2; ++v) {
        views_[v] = engine::ClipNode::create();
        views_[v]->setClipRect(toWorld.applyToRect(zoom_.viewBox(v)));
        addChild(views_[v], 0);
    }
    // Each view's nodes move into its view node with their places and drawing orders, so the
    // hit test compares the same boxes as before in the view node's unzoomed space.
    auto move = [](engine::Node* node, engine::Node* to) {
        if (!node) return;
        engine::RefPtr<engine::Node> keep(node);
        const int z = node->getLocalZOrder();
        node->removeFromParentAndCleanup(false);
        to->addChild(node, z);
    };
    move(leftPicture_, views_[0]);
    move(rightPicture_, views_[1]);
    for (auto* list : {&mainLeft_, &otherLeft_})
        for (engine::Sprite* s : *list) move(s, views_[0]);
    for (auto* list : {&mainRight_, &otherRight_})
        for (engine::Sprite* s : *list) move(s, views_[1]);
    const int n = differenceCount_;
    for (int k = 0; k < 2 * n; ++k) move(markers_[k], views_[k < n ? 0 : 1]);
    applyZoom();
}

void PlayArea::listenForZoom() {
    using namespace engine;
    EventDispatcher* dispatcher = getEventDispatcher();
    auto local = [this](const Touch& t) { return convertToNodeSpace(t.getLocation()); };

    MultiTouchListener* fingers = MultiTouchListener::create();
    fingers->onTouchBegan = [this, local](const Touch&, const std::vector<Touch>& down, Event*) {
        if (down.size() < 2 || !isTapSwitchOn()) return;
        // A second finger: the first one's tap, if it waits, was the start of a gesture.
        if (pendingTap_) gestureTouches_.insert(pendingTouch_);
        dropPendingTap();
        for (const Touch& t : down) gestureTouches_.insert(t.getID());
        zoom_.beginGesture(local(down[0]), local(down[1]));
    };
    fingers->onTouchMoved = [this, local](const Touch&, const std::vector<Touch>& down, Event*) {
        if (down.size() < 2 || !gestureTouches_.count(down[0].getID())) return;
        zoom_.moveGesture(local(down[0]), local(down[1]));
        applyZoom();
    };
    auto lifted = [this, local](const Touch&, const std::vector<Touch>& down, Event*) {
        // Two fingers still down after a third lifted: they carry on from where they are.
        if (down.size() >= 2 && gestureTouches_.count(down[0].getID()))
            zoom_.beginGesture(local(down[0]), local(down[1]));
    };
    fingers->onTouchEnded = lifted;
    fingers->onTouchCancelled = [this, lifted](const Touch& changed, const std::vector<Touch>& down,
                                               Event* e) {
        // A cancelled touch taps nothing.
        if (pendingTap_ && pendingTouch_ == changed.getID()) dropPendingTap();
        gestureTouches_.erase(changed.getID());
        lifted(changed, down, e);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(fingers, this);

    MouseListener* mouse = MouseListener::create();
    mouse->onScroll = [this](Vec2 at, float clicks, Event*) {
        zoomBy(convertToNodeSpace(at), std::pow(kWheelStep, clicks));
    };
    mouse->onButtonDown = [this](MouseButton, Vec2 at, Event*) {
        mouseLast_ = convertToNodeSpace(at);
    };
    mouse->onButtonMoved = [this](MouseButton, Vec2 at, Event*) {
        const Vec2 p = convertToNodeSpace(at);
        zoom_.panBy({p.x - mouseLast_.x, p.y - mouseLast_.y});
        mouseLast_ = p;
        applyZoom();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(mouse, this);

    KeyListener* keys = KeyListener::create();
    keys->onKeyPressed = [this](KeyCode code, Event*) {
        const Rect view = zoom_.viewBox(0);
        const Vec2 centre{view.midX(), view.midY()};
        if (code == KeyCode::Plus) zoomBy(centre, kKeyStep);
        if (code == KeyCode::Minus) zoomBy(centre, 1.0f / kKeyStep);
        if (code == KeyCode::Zero) resetZoom();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

void PlayArea::applyZoom() {
    for (int v = 0; v < 2; ++v) {
        views_[v]->setPosition(zoom_.viewPosition(v));
        views_[v]->setScale(zoom_.zoom());
    }
}

void PlayArea::zoomBy(engine::Vec2 about, float factor) {
    if (!zoomOn_) return;
    zoom_.zoomAbout(about, zoom_.zoom() * factor);
    applyZoom();
}

void PlayArea::resetZoom() {
    if (!zoomOn_) return;
    zoom_.reset();
    applyZoom();
}

void PlayArea::resolvePendingTap() {
    if (!pendingTap_) return;
    const engine::Vec2 p = pendingPoint_;
    dropPendingTap();
    // What the touch's beginning would have found, unless the play changed since.
    if (!isTapSwitchOn() || GlobalPoWerCall == 1) return;
    tapAt(p);
}

void PlayArea::dropPendingTap() {
    if (pendingTap_) unschedule("ResolveTap");
    pendingTap_ = false;
    pendingTouch_ = -1;
}

// --- missed differences ---------------------------------------------------------------------

float PlayArea::showMissedDifferences() {
    using namespace engine;
    std::vector<int> missed;
    for (int k = 0; k < differenceCount_; ++k)
        if (!markers_[k]->isVisible()) missed.push_back(k);
    if (missed.empty()) return 0.0f;
    const int count = static_cast<int>(missed.size());
    const float gap = count > 1 ? std::min(kMissedGap, kMissedSpread / (count - 1)) : 0.0f;
    std::vector<FiniteTimeAction*> steps;
    steps.push_back(DelayTime::create(kMissedFirst));
    for (int i = 0; i < count; ++i) {
        if (i > 0) steps.push_back(DelayTime::create(gap));
        const int slot = missed[i];
        steps.push_back(CallFunc::create([this, slot] { showMissed(slot); }));
    }
    runAction(Sequence::createWithVector(steps));
    return kMissedFirst + gap * (count - 1) + kMissedHold;
}

void PlayArea::showMissed(int slot) {
    using namespace engine;
    const int n = differenceCount_;
    for (Sprite* marker : {markers_[slot], markers_[slot + n]}) {
        // The marker's own scale keeps the per-level shapes (a tall or a wide difference).
        const float sx = marker->getScaleX(), sy = marker->getScaleY();
        Sprite* ring =
            spriteAt(marker->getParent(), kMissedPicture, marker->getPosition(), kMissedZ);
        ring->setScale(0.0f);
        ring->runAction(Sequence::create(ScaleTo::create(0.12f, 1.2f * sx, 1.2f * sy),
                                         ScaleTo::create(0.1f, sx, sy)));
        missedRings_.push_back(ring);
    }
    playEffect(kMissedSound);
}

// --- powers -------------------------------------------------------------------------------------

void PlayArea::applyPower(int p) {
    buttonClick();
    ++powersUsed_;
    if (hud_) hud_->PoewrAction(p);
    switch (p) {
        case HUDLayer::RevealOne:
            RevealOne();
            break;
        case HUDLayer::Magnet:
            Magnet();
            break;
        case HUDLayer::SkipLevel:
            SkipLevel();
            break;
        default:
            break;
    }
}

// Finds the first open difference. Looking at the left slots is enough, since twins are shown
// together. With everything found it does nothing, so a timer may call it once too often.
void PlayArea::RevealOne(float dt) {
    for (int k = 0; k < differenceCount_; ++k) {
        if (!markers_[k]->isVisible()) {
            tapActionOnIndicator(k);
            return;
        }
    }
}

void PlayArea::MagicWard() {
    // Three finds, one second apart; a timer on this layer, so a freeze holds the rest.
    schedule([this](float dt) { RevealOne(dt); }, 1.0f, 2, 1.0f, "RevealOne");
}

void PlayArea::Magnet() {
    const float d = kViewOffset * designScaleX();
    const engine::Color4F yellow{1.0f, 1.0f, 0.0f, 1.0f};
    int marked = 0;
    for (int k = 0; k < differenceCount_; ++k) {
        engine::Sprite* m = markers_[k];
        if (m->isVisible()) continue;
        const engine::Vec2 at = m->getPosition();
        for (engine::Vec2 spot : {at, engine::Vec2{at.x + d, at.y}}) {
            engine::ParticleSystem* p = addSparkle("RoundParticleWhenPowerApply.plist", spot,
                                                   kSparkleZ, viewNode(spot.x != at.x));
            p->setStartColor(yellow);
            p->setEndColor(yellow);
        }
        if (++marked == 2) break;
        playEffect("sparkleshort.mp3");
    }
}

// Each find takes the usual path, so the HUD and the counter follow, and the last one triggers
// levelWon().
void PlayArea::SkipLevel() {
    for (int k = 0; k < differenceCount_; ++k)
        if (!markers_[k]->isVisible()) tapActionOnIndicator(k);
}

// --- level end, pause and resume ------------------------------------------------------------

void PlayArea::PauseAllActionsAndScheduler() {
    // The HUD, this layer and its direct children are stopped by separate calls.
    // ResumeAllActionsAndScheduler() has to undo each of them, or a part would stay frozen.
    if (hud_) hud_->PauseAllMethod();
    pause();
    if (hud_) hud_->AllPause();
    for (engine::Node* child : getChildren()) child->pause();
}

void PlayArea::ResumeAllActionsAndScheduler() {
    // Taps are turned on whatever the switch was before the freeze.
    setTapSwitch(true);
    resume();
    if (hud_) {
        hud_->AllResume();
        hud_->ResumeAllMethod();
    }
    for (engine::Node* child : getChildren()) child->resume();
}

void PlayArea::CallLevelCompleted() {
    PauseAllActionsAndScheduler();
    LevelCompleted* popup = LevelCompleted::create();
    if (popup && keptWin_) popup->showResult(win_);
    LevelPopup::addToLayer(this, popup, LevelPopup::kEndZOrder, engine::Node::kInvalidTag);
}

void PlayArea::OpenPause() {
    // Added before the freeze, so the popup layer is frozen too; its buttons are menus of
    // their own and keep working.
    LevelPause* popup = LevelPause::create();
    if (popup && hud_) popup->SetTime(hud_->getClock());
    LevelPopup::addToLayer(this, popup, LevelPopup::kPauseZOrder, LevelPopup::kPauseTag);
    engine::AudioEngine::getInstance().pauseAllEffects();
    PauseAllActionsAndScheduler();
    // Comes after pauseAllEffects(), or the click would be paused with the other sounds.
    buttonClick();
}

// The key code is not looked at: any released key acts as the back key.
void PlayArea::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    BackKeyReleased();
}

void PlayArea::BackKeyReleased() {
    if (isPauseScreen == 2) {
        // The pause popup is open: the back key resumes the level through it.
        isPauseScreen = 0;
        // Resume_Method removes the popup and resumes this layer.
        if (auto* popup = dynamic_cast<LevelPause*>(getChildByTag(LevelPopup::kPauseTag)))
            popup->Resume_Method(nullptr);
        return;
    }
    engine::AudioEngine::getInstance().stopAllEffects();
    // The level is left: a pending end step (won or lost, 2.0 s after the event) must not
    // open its popup and play its jingle in the scene that is fading out.
    stopAllActions();
    engine::Director::getInstance()->replaceScene(
        RoundFadeTransition::create(0.2f, LevelPopup::levelSelectionScene()));
    // With the keys off, another release during the 0.2 s fade cannot replace the scene a second
    // time.
    setKeySwitch(false);
}
