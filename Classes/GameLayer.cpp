#include "Classes/GameLayer.h"

#include "Classes/QelMultiLanguageString.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

bool GameLayer::init() {
    if (!engine::Layer::init()) return false;
    if (!withInput_) return true;

    engine::EventDispatcher* dispatcher = getEventDispatcher();
    // Listeners hold the layer by a raw pointer: the dispatcher drops them when the layer is
    // cleaned up or destroyed, so they never outlive it.
    engine::TouchListener* touch = engine::TouchListener::create();
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        if (tapSwitch_) onTapBegan(t, e);
        return true;  // claimed either way, so the touch's end comes back here
    };
    touch->onTouchMoved = [this](engine::Touch* t, engine::Event* e) {
        if (tapSwitch_) onTapMoved(t, e);
    };
    touch->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
        if (tapSwitch_) onTapEnded(t, e);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touch, this);
    touchListener_ = touch;

    engine::KeyListener* key = engine::KeyListener::create();
    key->onKeyReleased = [this](engine::KeyCode code, engine::Event* e) {
        // A desktop's zoom keys are no "back": only a play scene that zooms takes them.
        if (engine::isZoomKey(code)) return;
        if (keySwitch_) onKeyReleased(code, e);
    };
    // A paused screen (a popup over it) still hears the back key.
    key->setActiveWhilePaused(true);
    dispatcher->addEventListenerWithSceneGraphPriority(key, this);
    keyListener_ = key;
    dispatcher->setEnabled(true);
    return true;
}

void GameLayer::followTouches(engine::Vec2& location) {
    // A tap that switches taps off (play, a level picture) would otherwise never log where it
    // ended.
    engine::TouchListener* listener = touchListener_;
    if (!listener) return;
    listener->onTouchBegan = [this, &location](engine::Touch* t, engine::Event* e) {
        location = convertTouchToNodeSpace(t);
        if (tapSwitch_) onTapBegan(t, e);
        return true;
    };
    listener->onTouchMoved = [this, &location](engine::Touch* t, engine::Event*) {
        location = convertTouchToNodeSpace(t);
    };
    listener->onTouchEnded = [this, &location](engine::Touch* t, engine::Event*) {
        location = convertTouchToNodeSpace(t);
        engine::Log::format("%.0f %.0f", location.x, location.y);
    };
}

engine::Sprite* GameLayer::addBackground(const std::string& file) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create(file);
    background->setPosition(win.width / 2, win.height / 2);
    background->setScale(designScaleX(), designScaleY());
    addChild(background, 0);
    return background;
}

void GameLayer::describeState(DumpFields& out) const {
    engine::Layer::describeState(out);
    out.emplace_back("tapSwitch", tapSwitch_);
    out.emplace_back("keySwitch", keySwitch_);
}

engine::Scene* GameLayer::sceneWith(GameLayer* layer, int tag) {
    engine::Scene* scene = engine::Scene::create();
    if (layer) scene->addChild(layer, 0, tag);
    return scene;
}

float GameLayer::designScaleX() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    return win.height <= win.width ? win.width / 1024.0f : win.width / 768.0f;
}

float GameLayer::designScaleY() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    return win.width > win.height ? win.height / 768.0f : win.height / 1024.0f;
}

float GameLayer::meanScale() {
    return (designScaleX() + designScaleY()) / 2.0f;
}

void GameLayer::buttonPop(engine::Node* button) {
    if (!button) return;
    using namespace engine;
    button->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(0.0f, 0.0f)),
                                       EaseBackOut::create(ScaleTo::create(0.5f, meanScale()))));
}

unsigned GameLayer::buttonClick() {
    return playEffect("Other button.mp3");
}

unsigned GameLayer::playEffect(const std::string& file, bool loop) {
    return engine::AudioEngine::getInstance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

unsigned GameLayer::playVoice(const std::string& file) {
    return playEffect(QelVoiceFile(file));
}

bool GameLayer::saveShareImage(engine::Node* subject) {
    using namespace engine;
    // Frees the pictures no sprite holds any more before the 3 MB target is allocated.
    TextureCache::shared().removeAll();
    RenderTexture* target = RenderTexture::create(1024, 768);
    target->setPosition(512, 384);
    target->begin();
    if (subject) target->visitNode(subject);
    target->end();
    // Without the picture there is nothing to hand over: the target has logged the reason.
    if (!target->saveToFile(kShareImageFile, false)) return false;
    Log::write("Image Captured Successfully");
    return true;
}
