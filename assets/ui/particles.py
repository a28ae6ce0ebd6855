"""Particle effects (the engine's property-list format, docs/particles.md) and their textures.

Textures are white (or nearly) so that the effect's colours tint them.
"""

import math
import os
import plistlib

import art
from art import Canvas, WHITE

TEX_STAR = "Particle_Star.png"
TEX_GLOW = "Particle_Glow.png"
TEX_SPARKLE = "Particle_Sparkle.png"
TEX_CONFETTI = "Particle_Confetti.png"


def tex_star():
    c = Canvas(32, 32)
    m = c.rounded_star(16, 16.5, 15, 6.5, soften=0.6)
    c.glow(m, 2, WHITE, 0.6)
    c.paint(m, WHITE)
    return c.finish()


def tex_glow():
    n = 64
    import numpy as np
    ys, xs = np.mgrid[0:n, 0:n].astype(np.float32)
    d = np.sqrt((xs + 0.5 - 32) ** 2 + (ys + 0.5 - 32) ** 2) / 31.0
    a = np.clip(1 - d, 0, 1) ** 2 * 255
    from PIL import Image
    g = Image.new("RGBA", (n, n), WHITE + (255,))
    g.putalpha(Image.fromarray(a.round().astype(np.uint8), "L"))
    return g


def tex_sparkle():
    """Four-pointed twinkle with a soft core."""
    c = Canvas(32, 32)
    pts = []
    for i in range(8):
        r = 15.5 if i % 2 == 0 else 3.2
        a = math.radians(-90 + i * 45)
        pts.append((16 + r * math.cos(a), 16 + r * math.sin(a)))
    m = art.soften_mask(c.poly(pts), 0.6 * c.ss)
    c.glow(c.circle(16, 16, 6), 3, WHITE, 0.8)
    c.paint(m, WHITE)
    return c.finish()


def tex_confetti():
    c = Canvas(20, 12)
    c.paint(c.rrect((1, 1, 19, 11), 3), WHITE)
    c.paint(c.rrect((2, 2, 18, 5), 1.5), (230, 230, 230))
    return c.finish()


def color(prefix, r, g, b, a):
    return {f"{prefix}Red": r, f"{prefix}Green": g, f"{prefix}Blue": b, f"{prefix}Alpha": a}


EFFECTS = {
    # A quick burst of golden stars where a difference was found.
    "TapParticle.plist": {
        "duration": 0.15, "maxParticles": 40, "emissionRate": 260.0,
        "life": 0.6, "lifeVariance": 0.2,
        "angle": 90.0, "angleVariance": 180.0, "speed": 170.0, "speedVariance": 60.0,
        "gravityY": -180.0, "radialAcceleration": -60.0,
        "startSize": 26.0, "startSizeVariance": 8.0, "endSize": 6.0,
        "startSpin": 0.0, "startSpinVariance": 180.0, "endSpin": 180.0, "endSpinVariance": 180.0,
        **color("startColor", 1.0, 0.95, 0.55, 1.0),
        **color("startColorVariance", 0.0, 0.05, 0.3, 0.0),
        **color("endColor", 1.0, 0.6, 0.2, 0.0),
        "textureFileName": TEX_STAR, "blendAdditive": True,
    },
    # Two seconds of confetti thrown out from the middle so that it reaches every corner.
    "PhaseCompleteParticle.plist": {
        "duration": 2.0, "maxParticles": 450, "emissionRate": 200.0,
        "life": 1.8, "lifeVariance": 0.5,
        "angle": 90.0, "angleVariance": 180.0, "speed": 460.0, "speedVariance": 200.0,
        "gravityY": -380.0,
        "sourcePositionVarianceX": 80.0, "sourcePositionVarianceY": 60.0,
        "startSize": 24.0, "startSizeVariance": 8.0, "endSize": 18.0,
        "startSpin": 0.0, "startSpinVariance": 360.0, "endSpin": 0.0, "endSpinVariance": 720.0,
        **color("startColor", 0.6, 0.6, 0.6, 1.0),
        **color("startColorVariance", 0.4, 0.4, 0.4, 0.0),
        **color("endColor", 0.6, 0.6, 0.6, 0.0),
        **color("endColorVariance", 0.4, 0.4, 0.4, 0.0),
        "textureFileName": TEX_CONFETTI, "blendAdditive": False,
    },
    # Endless soft blue glow around the timer box (160 x 84) while a timed power runs.
    "OnTimerParticle.plist": {
        "duration": -1.0, "maxParticles": 70, "emissionRate": 55.0,
        "life": 1.1, "lifeVariance": 0.3,
        "angle": 90.0, "angleVariance": 180.0, "speed": 14.0, "speedVariance": 10.0,
        "sourcePositionVarianceX": 78.0, "sourcePositionVarianceY": 36.0,
        "startSize": 42.0, "startSizeVariance": 12.0, "endSize": 64.0,
        **color("startColor", 0.55, 0.9, 1.0, 0.65),
        **color("startColorVariance", 0.1, 0.1, 0.0, 0.1),
        **color("endColor", 0.3, 0.55, 1.0, 0.0),
        "textureFileName": TEX_GLOW, "blendAdditive": True,
    },
    # A swirling ring of sparkles on a difference's marker (radius 45); the game tints it.
    "RoundParticleWhenPowerApply.plist": {
        "duration": 2.5, "maxParticles": 80, "emissionRate": 60.0,
        "life": 0.9, "lifeVariance": 0.2,
        "angle": 90.0, "angleVariance": 180.0, "speed": 8.0, "speedVariance": 4.0,
        "sourceRadius": 45.0, "sourceRadiusVariance": 3.0,
        "tangentialAcceleration": 70.0, "tangentialAccelerationVariance": 10.0,
        "startSize": 20.0, "startSizeVariance": 6.0, "endSize": 6.0,
        "startSpin": 0.0, "startSpinVariance": 90.0, "endSpin": 180.0,
        **color("startColor", 1.0, 1.0, 0.0, 1.0),
        **color("endColor", 1.0, 1.0, 0.0, 1.0),
        "textureFileName": TEX_SPARKLE, "blendAdditive": True,
    },
    # A bright burst on a tapped button (play button, level pictures).
    "Tap_on_number_particale.plist": {
        "duration": 0.2, "maxParticles": 60, "emissionRate": 280.0,
        "life": 0.7, "lifeVariance": 0.2,
        "angle": 90.0, "angleVariance": 180.0, "speed": 230.0, "speedVariance": 80.0,
        "gravityY": -120.0, "radialAcceleration": -80.0,
        "startSize": 30.0, "startSizeVariance": 10.0, "endSize": 4.0,
        "startSpin": 0.0, "startSpinVariance": 180.0, "endSpin": 360.0,
        **color("startColor", 1.0, 0.85, 0.4, 1.0),
        **color("startColorVariance", 0.0, 0.15, 0.4, 0.0),
        **color("endColor", 1.0, 0.5, 0.8, 0.0),
        **color("endColorVariance", 0.0, 0.3, 0.2, 0.0),
        "textureFileName": TEX_SPARKLE, "blendAdditive": True,
    },
}


def build(ctx):
    for name, fn in ((TEX_STAR, tex_star), (TEX_GLOW, tex_glow), (TEX_SPARKLE, tex_sparkle),
                     (TEX_CONFETTI, tex_confetti)):
        size = art.save_png(fn(), os.path.join(ctx.out, name))
        ctx.log(f"{name} ({size} bytes)")
    for name, fields in EFFECTS.items():
        with open(os.path.join(ctx.out, name), "wb") as f:
            plistlib.dump(fields, f, fmt=plistlib.FMT_XML, sort_keys=True)
        ctx.log(name)
