// Sprites, labels, particles and render textures drawn through the software
// renderer and compared with committed pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Media.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/TempDir.h"
#include "tests/engine/core/EngineTestFixture.h"
#include "tests/engine/render/GoldenImage.h"

using namespace engine;

namespace {

class MediaNodesTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance().setSearchPaths({});
        FileUtils::getInstance().setDefaultResourceRoot(std::string(SPOTDIFF_SOURCE_DIR) +
                                                        "/Resources");
        Label::reloadFallbacks();  // from the pack's fonts
        // Cleared last, so that lines written during the set-up are not counted by the tests that
        // count mentions.
        Log::clear();
    }

    // A 32 x 24 picture with a different colour in each quarter, so a turned or
    // mirrored sprite is told apart from a correct one.
    static TexturePtr quarters() {
        Image img(32, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) {
                // Rows count down from the top: y 0 to 11 is the upper half, and the blue quarter
                // is the lower left one.
                bool right = x >= 16, bottom = y >= 12;
                Color4B c = !right && !bottom  ? Color4B(230, 40, 40, 255)
                            : right && !bottom ? Color4B(40, 200, 60, 255)
                            : !right           ? Color4B(40, 80, 230, 255)
                                               : Color4B(250, 220, 30, 255);
                img.setPixel(x, y, c);
            }
        return img.toTexture("quarters");
    }

    // Renders `root` into a w x h picture that shows design points (0,0)..(w,h).
    static Image render(Node* root, int w, int h) {
        SoftwareRenderer r(w, h, Rect(0, 0, float(w), float(h)));
        r.clear({20, 20, 30, 255});
        DrawList list;
        // Visiting only collects quads, with no scene or director involved; the pixels are made
        // when the list is drawn below.
        root->visit(list, AffineTransform::identity());
        r.draw(list);
        return r.readImage();
    }
};

TEST_F(MediaNodesTest, SpriteUnderScaleRotationAnchorAndOpacity) {
    Node* root = Node::create();
    Sprite* plain = Sprite::createWithTexture(quarters());
    plain->setPosition(30, 70);
    Sprite* scaled = Sprite::createWithTexture(quarters());
    scaled->setPosition(100, 70);
    scaled->setScale(2.0f, 1.5f);
    Sprite* turned = Sprite::createWithTexture(quarters());
    turned->setPosition(180, 70);
    turned->setRotation(30);  // clockwise
    Sprite* corner = Sprite::createWithTexture(quarters());
    corner->setAnchorPoint({0, 0});
    // With its anchor at (0, 0), the sprite's bottom-left corner sits at this point and it reaches
    // to (52, 34).
    corner->setPosition(20, 10);
    corner->setOpacity(128);
    Sprite* tinted = Sprite::createWithTexture(quarters());
    tinted->setPosition(120, 25);
    tinted->setColor({255, 128, 128});
    // The casts give the braced list one element type; without them the loop would not compile, as
    // Node* and Sprite* differ.
    for (Node* n : {(Node*)plain, (Node*)scaled, (Node*)turned, (Node*)corner, (Node*)tinted})
        root->addChild(n);
    EXPECT_EQ(plain->getContentSize(), Size(32, 24));
    EXPECT_TRUE(golden::compare(render(root, 224, 112), "sprite_nodes.png"));
}

TEST_F(MediaNodesTest, MissingPictureGivesAnEmptySpriteAndOneLogLine) {
    Sprite* s = Sprite::create("no such picture.png");
    // Asked for a second time on purpose: this request must not add another log line.
    Sprite* again = Sprite::create("no such picture.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size());
    EXPECT_EQ(again->getContentSize(), Size());
    DrawList list;
    s->visit(list, AffineTransform::identity());
    // An empty sprite can stay in a tree, as visiting it adds no quad.
    EXPECT_TRUE(list.empty());
    int mentions = 0;
    for (const std::string& line : Log::lines())
        if (line.find("no such picture.png") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1);
}

TEST_F(MediaNodesTest, AMenuItemWithoutItsPictureIsToldOnce) {
    // Popups rebuild their buttons every time they open.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(MenuItemImage::create("no such button.png", "no such button.png",
                                        MenuItemImage::Callback()),
                  nullptr);
    // Three failed creations, each naming the picture twice, must still leave just two lines, so
    // both reports have to remember what they have already told.
    int mentions = 0;
    for (const std::string& line : Log::lines())
        if (line.find("no such button.png") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 2) << "one line from the texture cache, one from the menu item";
}

TEST_F(MediaNodesTest, LabelsInEachAlignmentAndScript) {
    Node* root = Node::create();
    const TextHAlignment aligns[] = {TextHAlignment::Left, TextHAlignment::Center,
                                     TextHAlignment::Right};
    for (int i = 0; i < 3; ++i) {
        Label* l = Label::createWithTTF("Level 7\nTimer", "GROBOLD.ttf", 18, Size(110, 50),
                                        aligns[i], TextVAlignment::Center);
        // Columns 120 points apart, centred at 60, 180 and 300 across the 360-point picture.
        l->setPosition(60 + 120 * i, 200);
        l->setTextColor({255, 230, 120});
        root->addChild(l);
    }
    const char* texts[] = {"过关啦！", "المستوى 12", "स्तर पूरा!"};
    for (int i = 0; i < 3; ++i) {
        Label* l = Label::createWithTTF(texts[i], "GROBOLD.ttf", 26);
        l->setPosition(60 + 120 * i, 120);
        root->addChild(l);
        // Catches a script that came out empty or nearly so, and names the text, before the whole
        // picture is compared.
        EXPECT_GT(l->getContentSize().width, 20) << texts[i];
    }
    Label* changed = Label::createWithTTF("old", "GROBOLD.ttf", 14);
    // Read before the changes, so the later, larger width shows that the label measures itself
    // again after a new string and font size.
    Size before = changed->getContentSize();
    changed->setString("a longer text");
    changed->setFontSize(20);
    EXPECT_GT(changed->getContentSize().width, before.width);
    changed->setPosition(180, 50);
    root->addChild(changed);
    EXPECT_TRUE(golden::compare(render(root, 360, 240), "label_nodes.png", 8));
}

// The HUD's count labels change every frame inside badges scaled to nothing: such a change
// must rasterise nothing until the label is drawn, yet its size must be right when read.
TEST_F(MediaNodesTest, LabelChangedWhileScaledToNothingIsRasterisedOnlyWhenDrawn) {
    // Makes a texture just to read its id. As ids go up by one per texture, two probes tell how
    // many textures were made between them.
    auto nextTextureId = [] { return Image(1, 1).toTexture("probe")->id(); };
    Node* root = Node::create();
    Node* badge = Node::create();
    root->addChild(badge);
    Label* count = Label::createWithTTF("1", "GROBOLD.ttf", 14);
    badge->addChild(count);
    // Read before the first probe, so that anything this measuring makes is not counted against
    // the hidden label.
    const Size one = count->getContentSize();

    badge->setScale(0.0f);
    const uint64_t before = nextTextureId();
    // Shared by the hidden visits and the visible one: it must still be empty after the loop for
    // the single quad found later to be the label's.
    DrawList list;
    for (int i = 0; i < 50; ++i) {
        count->setString(std::to_string(1000 + i));
        root->visit(list, AffineTransform::identity());
        EXPECT_TRUE(list.empty()) << "a subtree scaled to nothing draws nothing";
    }
    // The one step is the second probe itself; a text picture made during the 50 changes would
    // have pushed the id higher. The width is read only afterwards, so measuring cannot disturb
    // this count.
    EXPECT_EQ(nextTextureId(), before + 1) << "no text picture was made while hidden";
    EXPECT_GT(count->getContentSize().width, one.width) << "measured when read";

    badge->setScale(1.0f);
    root->visit(list, AffineTransform::identity());
    ASSERT_EQ(list.size(), 1u);
    ASSERT_TRUE(list[0].texture);
    // The picture of the last text, as a label made with it draws.
    Label* fresh = Label::createWithTTF("1049", "GROBOLD.ttf", 14);
    // The loop ended on "1049", so a label that never saw the earlier texts must agree in width
    // and, below, in every pixel.
    EXPECT_EQ(fresh->getContentSize().width, count->getContentSize().width);
    DrawList freshList;
    fresh->visit(freshList, AffineTransform::identity());
    ASSERT_EQ(freshList.size(), 1u);
    EXPECT_EQ(list[0].texture->pixels(), freshList[0].texture->pixels());
}

TEST_F(MediaNodesTest, ParticleEffectAtAFixedTimeWithAFixedSeed) {
    // Seeded before the effect is created, so that its random draws are the same in each run and
    // the picture can be compared.
    Random::seed(7);
    Scene* scene = runScene();
    ParticleSystem* ps = ParticleSystem::create("TapParticle.plist");
    ps->setPosition(512, 384);
    scene->addChild(ps);
    step(12);
    EXPECT_GT(ps->emitter().particleCount(), 0u);
    // The view is centred on the effect: 384 + 128 = 512 across and 288 + 96 = 384 up, at one
    // pixel per point.
    SoftwareRenderer r(256, 192, Rect(384, 288, 256, 192));
    r.clear({20, 20, 30, 255});
    r.draw(director()->buildDrawList());
    EXPECT_TRUE(golden::compare(r.readImage(), "particle_node.png", 4));
}

TEST_F(MediaNodesTest, FinishedEffectRemovesItselfWhenAskedTo) {
    Scene* scene = runScene();
    ParticleSystem* ps = ParticleSystem::create("TapParticle.plist");
    ps->setAutoRemoveOnFinish(true);
    scene->addChild(ps);
    // The effect has to end by itself, or the loop below could not show its removal.
    ASSERT_GT(ps->emitter().def().duration, 0) << "the tap sparkle is a burst";
    // Stops as soon as the effect has gone. The limit of 600 steps makes an effect that stays fail
    // the check below instead of hanging the test. Afterwards only the scene is asked, since the
    // effect may have been destroyed with its removal.
    for (int i = 0; i < 60 * 10 && scene->getChildrenCount() > 0; ++i) step();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MediaNodesTest, RenderTextureSavedWithoutAlpha) {
    test::TempDir temp;
    // The file is saved by bare name and read back from the temporary folder, so the writable path
    // must point there before saving.
    FileUtils::getInstance().setWritablePath(temp.path());
    RenderTexture* rt = RenderTexture::create(64, 48);
    Sprite* s = Sprite::createWithTexture(quarters());
    // Puts the 32 x 24 sprite in the corner of the 64 x 48 target, where it covers exactly a
    // quarter.
    s->setAnchorPoint({0, 0});
    rt->begin();
    rt->visitNode(s);
    rt->end();
    ASSERT_TRUE(rt->saveToFile("Image_Save.png", false));
    std::optional<Image> back = Image::loadPng(temp.file("Image_Save.png"));
    ASSERT_TRUE(back);
    // One pixel per design point: the sprite fills the bottom-left quarter, and the
    // untouched rest comes out opaque black rather than transparent.
    EXPECT_EQ(back->pixel(63, 0), Color4B(0, 0, 0, 255));
    // Row 47 is the bottom one and shows the sprite's own row 23, in its blue lower left quarter.
    // A picture saved upside down would have black here.
    EXPECT_EQ(back->pixel(0, 47), Color4B(40, 80, 230, 255));
    EXPECT_TRUE(golden::compare(*back, "render_texture_no_alpha.png", 2));
}

}  // namespace
