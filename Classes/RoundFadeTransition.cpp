#include "Classes/RoundFadeTransition.h"

#include "Classes/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"

RoundFadeTransition* RoundFadeTransition::create(float duration, engine::Scene* incoming) {
    auto* t = new RoundFadeTransition();
    if (!t->initWithDuration(duration, incoming)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

void RoundFadeTransition::start() {
    // The base has entered both scenes by now; the effect replaces its plain timer.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* mask = engine::Sprite::create(kMaskFile);
    mask->setPosition(win.width / 2, win.height / 2);
    mask->setScale(kOpenScale);
    // The host's view scale from the first frame: left to the end-of-transition hook, the
    // incoming scene would show at full height through the opening hole and then jump.
    demoClass::applyStoredScale(getInScene());
    getInScene()->setVisible(false);
    addChild(mask, kMaskZOrder, kMaskTag);

    const float half = getDuration() / 2;
    mask->runAction(engine::Sequence::create(
        engine::ScaleTo::create(half, kClosedScale), engine::CallFunc::create([this] {
            if (getOutScene()) getOutScene()->setVisible(false);
            getInScene()->setVisible(true);
        }),
        engine::ScaleTo::create(half, kOpenScale), engine::CallFunc::create([this] { finish(); })));
}

void RoundFadeTransition::onExit() {
    removeChildByTag(kMaskTag, false);
    engine::Transition::onExit();
}
