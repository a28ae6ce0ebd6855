// The software renderer's golden scenes, as draw lists, for every backend's
// tests: each backend draws them and is compared with the same golden PNGs.
// Drawn 1:1 (one design point per pixel) on a 128 x 96 target.
#pragma once

#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace renderscenes {

using namespace engine;

// 32 x 24: red, green, blue and yellow quarters (top-left, top-right, bottom-left,
// bottom-right), a white 4 x 4 mark in the top-left corner and an alpha ramp in the
// right-most 4 columns, so flips, turns and blending all show.
inline TexturePtr testPicture() {
    Image image(32, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) {
            bool left = x < 16, top = y < 12;
            Color4B c = top ? (left ? Color4B(220, 30, 30, 255) : Color4B(30, 200, 40, 255))
                            : (left ? Color4B(40, 60, 230, 255) : Color4B(240, 220, 20, 255));
            if (x < 4 && y < 4) c = {255, 255, 255, 255};
            if (x >= 28) c.a = uint8_t(255 - y * 10);
            image.setPixel(x, y, c);
        }
    }
    return image.toTexture("test picture");
}

// A node-like placement: position of the anchor point, scale, clockwise rotation in
// degrees and anchor (0..1 of the size).
inline DrawQuad place(TexturePtr texture, Vec2 position, float scale = 1, float degrees = 0,
                      Vec2 anchor = {0, 0}, uint8_t opacity = 255) {
    DrawQuad q;
    q.size = texture ? Size(float(texture->width()), float(texture->height())) : Size(20, 10);
    q.source = Rect(0, 0, q.size.width, q.size.height);
    q.texture = std::move(texture);
    float r = degrees * 3.14159265f / 180.0f;
    AffineTransform rotate{std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0};
    q.transform = AffineTransform::translation(position.x, position.y) * rotate *
                  AffineTransform::scale(scale, scale) *
                  AffineTransform::translation(-anchor.x * q.size.width, -anchor.y * q.size.height);
    q.color = {255, 255, 255, opacity};
    return q;
}

inline DrawQuad solid(Rect r, Color4B c) {
    DrawQuad q;
    q.size = r.size;
    q.transform = AffineTransform::translation(r.origin.x, r.origin.y);
    q.color = c;
    return q;
}

inline DrawList transformsScene() {
    TexturePtr t = testPicture();
    return {
        place(t, {4, 68}),                                 // as it is
        place(t, {40, 56}, 1.5f),                          // scaled up
        place(t, {104, 72}, 1, 30, {0.5f, 0.5f}),          // turned about its centre
        place(t, {20, 24}, 0.75f, -90, {0.5f, 0.5f}),      // scaled down and turned
        place(t, {64, 24}, 1, 0, {0.5f, 0.5f}, 128),       // anchored at centre, half opacity
        place(t, {100, 4}, 1.25f, 10, {1.0f, 0.0f}, 200),  // anchored bottom-right
    };
}

struct GoldenScene {
    const char* golden;
    DrawList list;
};

inline std::vector<GoldenScene> goldenScenes() {
    TexturePtr t = testPicture();
    auto tinted = [&](Vec2 p, Color4B c) {
        DrawQuad q = place(t, p);
        q.color = c;
        return q;
    };
    auto additive = [&](DrawQuad q) {
        q.blend = BlendMode::Additive;
        return q;
    };
    auto flipped = [&](DrawQuad q) {
        q.flipY = true;
        return q;
    };
    DrawQuad turnedSolid = solid(Rect(0, 0, 30, 14), {255, 255, 255, 160});
    turnedSolid.transform = place(nullptr, {96, 24}, 1, 45, {0.5f, 0.5f}).transform;
    turnedSolid.size = Size(20, 10);

    return {
        {"sprite_transforms.png", transformsScene()},
        {"additive.png",
         {additive(place(t, {10, 30}, 2)), additive(place(t, {40, 40}, 2)),
          additive(solid(Rect(80, 10, 40, 70), {0, 0, 120, 255}))}},
        {"tint.png",
         {tinted({4, 60}, {255, 0, 0, 255}), tinted({44, 60}, {128, 255, 128, 255}),
          tinted({84, 60}, {255, 255, 0, 128}), tinted({4, 20}, {0, 0, 0, 255}),
          additive(tinted({44, 20}, {255, 128, 0, 200}))}},
        {"flip_y.png",
         {place(t, {8, 50}), flipped(place(t, {48, 50})),
          flipped(place(t, {96, 30}, 1.5f, 20, {0.5f, 0.5f}))}},
        {"solid.png",
         {solid(Rect(0, 0, 128, 48), {200, 40, 40, 255}),
          solid(Rect(10, 20, 60, 60), {40, 200, 40, 128}),
          solid(Rect(50.5f, 30.25f, 20, 20), {255, 255, 255, 255}), turnedSolid}},
    };
}

}  // namespace renderscenes
