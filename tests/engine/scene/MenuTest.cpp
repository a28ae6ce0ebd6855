/*
 * Drives menus with simulated touches sent through the director, the way a window would send them,
 * and checks highlighting, activation and which listener gets the touch. Items made by the fixture
 * append their name to a log when activated, so a test can compare the exact order of activations.
 * Every touch is followed by one frame, which lets deferred work finish before the next check.
 * Other tests cover removal from inside a callback, picture loading by file name, and opacity.
 */
#include "engine/scene/Menu.h"

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "tests/engine/core/EngineTestFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class MenuTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
    }
    // A 100x50 image item whose callback appends `name` to the log.
    MenuItemImage* item(const std::string& name) {
        // The same size of box serves as normal, selected and disabled picture. The name is
        // captured by value because the callback runs long after this function has returned.
        return MenuItemImage::create(box(100, 50), box(100, 50), box(100, 50),
                                     [this, name](Ref*) { log_.push_back(name); });
    }
    // Design point to window pixels (window = design size here, y flipped).
    static void touch(const char* phase, float x, float y) {
        // Windows count y downwards and the design upwards: design y 100 becomes window y 668.
        // Without the flip, only points at mid-height would land where the test means.
        float wy = 768 - y;
        if (std::string(phase) == "began") director()->touchBegan(x, wy);
        if (std::string(phase) == "moved") director()->touchMoved(x, wy);
        if (std::string(phase) == "ended") director()->touchEnded(x, wy);
        if (std::string(phase) == "cancelled") director()->touchCancelled(x, wy);
        // Running a frame after each event means that nodes removed by a callback can be gone by
        // the time a test counts them.
        step(1);
    }
    static void tap(float x, float y) {
        touch("began", x, y);
        touch("ended", x, y);
    }
    Scene* scene_ = nullptr;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(MenuTest, LoneItemIsCentredOnTheMenuPosition) {
    Menu* menu = Menu::create({item("a")});
    EXPECT_EQ(menu->getPosition(), Vec2(512, 384));  // like a layer, at the window centre
    scene_->addChild(menu);
    MenuItem* a = static_cast<MenuItem*>(menu->getChildren()[0]);
    EXPECT_EQ(a->convertToWorldSpaceAR({0, 0}), Vec2(512, 384));
    menu->setPosition(200, 100);
    // The item reaches 50 points sideways and 25 up and down from its centre, so (49, -24) is just
    // inside and 51 just outside.
    tap(200 + 49, 100 - 24);  // inside the 100x50 item around (200, 100)
    tap(200 + 51, 100);       // just outside
    EXPECT_EQ(log_, (Log{"a"}));
}

TEST_F(MenuTest, HighlightFollowsTheTouchAndOnlyEndingOnTheItemActivatesIt) {
    MenuItemImage* a = item("a");
    MenuItemImage* b = item("b");
    // Item positions are relative to the menu at (512, 384), so the two centres are at x 412 and
    // 612 in the touches below.
    a->setPosition(-100, 0);
    b->setPosition(100, 0);
    Menu* menu = Menu::create({a, b});
    scene_->addChild(menu);
    touch("began", 412, 384);
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    // The selection moves to whichever item is under the finger, even though the touch began on
    // the other one.
    touch("moved", 612, 384);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    touch("moved", 512, 700);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    touch("ended", 512, 700);  // released off every item
    EXPECT_TRUE(log_.empty());
    touch("began", 612, 384);
    touch("ended", 612, 384);
    // A cancelled touch drops the highlight without activating, so the log holds only "b".
    touch("began", 412, 384);
    touch("cancelled", 412, 384);
    EXPECT_EQ(log_, (Log{"b"}));
    EXPECT_FALSE(a->isSelected());
}

TEST_F(MenuTest, DisabledItemsAndHiddenMenusClaimNothingAndTouchesPassThrough) {
    MenuItemImage* a = item("a");
    Menu* menu = Menu::create({a});
    Layer* below = Layer::create();
    scene_->addChild(below, 0);
    scene_->addChild(menu, 1);
    int belowBegan = 0;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        // Returning true claims the touch, so the counter rises only for touches that the menu
        // above did not swallow.
        ++belowBegan;
        return true;
    };
    below->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, below);

    tap(512, 384);
    EXPECT_EQ(belowBegan, 0);  // swallowed by the menu
    a->setEnabled(false);
    EXPECT_TRUE(a->getDisabledImage()->isVisible());
    tap(512, 384);
    EXPECT_EQ(belowBegan, 1);
    a->setEnabled(true);
    menu->setVisible(false);
    tap(512, 384);
    EXPECT_EQ(belowBegan, 2);
    // Only the first tap reached an enabled item in a visible menu.
    EXPECT_EQ(log_, (Log{"a"}));
}

TEST_F(MenuTest, MenusOfAPausedParentKeepWorking) {
    Layer* popup = Layer::create();
    Menu* menu = Menu::create({item("resume")});
    popup->addChild(menu);
    scene_->addChild(popup);
    popup->pause();  // the play layer pauses its children, not their menus
    tap(512, 384);
    EXPECT_EQ(log_, (Log{"resume"}));
    // Pausing the menu itself does stop it, unlike pausing its parent.
    menu->pause();
    tap(512, 384);
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(MenuTest, CallbackMayRemoveItsMenuOrReplaceTheScene) {
    Menu* menu = nullptr;
    // The callback captures menu by reference because the menu is only created afterwards, from
    // this very item.
    MenuItemImage* close = MenuItemImage::create(box(100, 50), nullptr, nullptr, [&](Ref* sender) {
        log_.push_back("close");
        menu->removeFromParent();
        static_cast<Node*>(sender)->getPosition();  // the item is alive during its callback
    });
    menu = Menu::create({close});
    scene_->addChild(menu);
    tap(512, 384);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    // The one live node is the scene: the menu, its item and the picture have all been freed.
    EXPECT_EQ(Node::liveCount(), 1);

    Menu* leave = Menu::create({MenuItemImage::create(
        box(100, 50), nullptr, nullptr, [&](Ref*) { director()->replaceScene(Scene::create()); })});
    scene_->addChild(leave);
    tap(512, 384);
    EXPECT_NE(director()->getRunningScene(), scene_);
    // Again one node is left, now the new scene; the old one went together with its menu.
    EXPECT_EQ(Node::liveCount(), 1);
}

TEST_F(MenuTest, FileBasedItemsUseTheInstalledLoaderAndKeepTheirNames) {
    // The loader is shared by all items in the process, so it is kept here and put back at the end
    // for later tests.
    const MenuItemImage::ImageLoader installed = MenuItemImage::getImageLoader();
    MenuItemImage::setImageLoader(nullptr);
    EXPECT_EQ(MenuItemImage::create("Next.png", "Next.png"), nullptr);  // no loader
    MenuItemImage::setImageLoader([](const std::string& file) -> Node* {
        return file == "missing.png" ? nullptr : box(80, 40);
    });
    MenuItemImage* next = MenuItemImage::create("Next.png", "Next.png", [](Ref*) {});
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getNormalFile(), "Next.png");
    EXPECT_EQ(next->getContentSize(), Size(80, 40));
    // The picture and the enabled state are fields of their own, not repeated in the state.
    Node::DumpFields fields, state;
    next->describeFields(fields);
    next->describeState(state);
    EXPECT_EQ(fields, (Node::DumpFields{{"file", Value("Next.png")}, {"enabled", Value(true)}}));
    EXPECT_EQ(state,
              (Node::DumpFields{{"selected", Value(false)}, {"selectedImage", Value("Next.png")}}));
    // An item needs its normal picture: when the loader returns null for it, there is no item at
    // all.
    EXPECT_EQ(MenuItemImage::create("missing.png", ""), nullptr);
    MenuItemImage::setImageLoader(installed);
}

TEST_F(MenuTest, OpacityCascadesToItemsAndTheirPictures) {
    MenuItemImage* a = item("a");
    Menu* menu = Menu::create({a});
    menu->setOpacity(128);
    EXPECT_EQ(a->getDisplayedOpacity(), 128);
    // The menu's 128 reaches the picture two levels down unchanged, as the levels between are
    // fully opaque; applying it twice would give about 64.
    EXPECT_EQ(a->getNormalImage()->getDisplayedOpacity(), 128);
}

}  // namespace
