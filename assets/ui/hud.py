"""Pictures of the play scene's frame and heads-up display, the difference marker, the touch
probe and the wrong-tap mark.

Where things sit on the 1024 x 768 design (y up, as the game places them):
- pictures: 460 x 530 at (241, 381) and (781, 381): x 11..471 and 551..1011, y 116..646;
- top panel 1024 x 116 centred at y 710 (652..768); bottom panel 1024 x 114 at y 58.5
  (1.5..115.5), both clear of the pictures so that a tap on a picture's edge still counts;
- time bar between the pictures: frame 64 x 566 at (511.5, 370) (479.5..543.5, 87..653);
  the 37 segments, 40 x 12, end at y 635 (top) down to 98 (bottom), 14 to 16 apart, so the
  bottom panel has a notch there that lets the bar show;
- power buttons 160 x 80 at x 95 + 167 (p - 1), y 43.5 / 40.5: their tops stay below the
  bar's frame (87), so buttons 3 and 4 may reach under it;
- top row centred at y 725: level box 180 x 60 at x 104, timer 160 x 84 at 512, counter box
  (the level box stretched 1.3) at 740, pause button 72 x 72 at 950.
"""

import importlib.util
import os

import art
import widgets as W
from art import Canvas, INK, WHITE, CREAM, shade


def _level_layout():
    """assets/levels/layout.py, the one source of where the pictures sit. Loaded by its path so
    that the level folder's modules (it has a build.py too) never shadow ours."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels", "layout.py")
    spec = importlib.util.spec_from_file_location("level_layout", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


_LAYOUT = _level_layout()
DESIGN_W, DESIGN_H = 1024, 768
LEFT_BOX = _LAYOUT.LEFT_BOX       # design points, y up: 11, 116 .. 471, 646
RIGHT_BOX = (LEFT_BOX[0] + _LAYOUT.RIGHT_OFFSET, LEFT_BOX[1],
             LEFT_BOX[2] + _LAYOUT.RIGHT_OFFSET, LEFT_BOX[3])  # 551, 116 .. 1011, 646
FRAME_OVERLAP = 3                 # the frame may lie this far over a picture's edge

POWER_W, POWER_H = 160, 80
POWER_DISC = (30, 40, 26)         # icon disc centre and radius inside a power button

# Power colours, by power number: More Timer, Reveal One, Magnet, Magic Wand, Zap Time, Skip.
POWER_COLORS = [art.GREEN, art.TEAL, art.RED, art.PURPLE, art.ORANGE, art.PINK]

PANEL_TOP = (92, 64, 190)         # panels: a friendly violet
PANEL_BOTTOM = (61, 40, 140)


def img_box(box):
    """Design box (x0, y0, x1, y1 with y up) -> picture box with y down."""
    x0, y0, x1, y1 = box
    return (x0, DESIGN_H - y1, x1, DESIGN_H - y0)


def frame_picture():
    c = Canvas(DESIGN_W, DESIGN_H, ss=2)
    full = c.rrect((0, 0, DESIGN_W, DESIGN_H), 0)
    c.paint(full, c.vgrad(0, DESIGN_H, (120, 208, 255), (66, 140, 232)))
    # Polka dots, a gentle pattern for the margins and the middle column.
    dots = c.circles([(col * 40 + (20 if row % 2 else 0), row * 40 + 10)
                      for row in range(20) for col in range(27)], 6)
    c.paint(dots, WHITE, 0.16)
    for box in (LEFT_BOX, RIGHT_BOX):
        b = img_box(box)
        border = c.rrect(b, 12, grow=9)
        c.shadow(border, dy=4, blur=5, opacity=0.45)
        c.paint(border, INK)
        c.paint(c.rrect(b, 10, grow=7), c.vgrad(b[1], b[3], (255, 250, 232), (255, 226, 160)))
    for box in (LEFT_BOX, RIGHT_BOX):
        b = img_box(box)
        window = c.rrect(b, 4, grow=-FRAME_OVERLAP)
        c.erase(window)
        # Hard cut: the window is fully transparent, the frame fully opaque elsewhere.
    img = c.finish()
    a = img.getchannel("A").point(lambda v: 0 if v < 128 else 255)
    img.putalpha(a)
    return img


def progress_frame():
    w, h = 64, 566
    c = Canvas(w, h)
    outer = c.rrect((0, 0, w, h), 22)
    c.paint(outer, INK)
    c.paint(c.rrect((3, 3, w - 3, h - 3), 19), c.vgrad(0, h, (255, 236, 179), (255, 193, 7)))
    c.paint(c.rrect((9, 9, w - 9, h - 9), 13), (38, 30, 66))
    c.gloss(c.rrect((3, 3, w - 3, 40), 19), (3, 3, w - 3, 40), opacity=0.5)
    return c.finish()


def segment(color):
    w, h = 40, 12
    c = Canvas(w, h)
    m = c.rrect((0.5, 0.5, w - 0.5, h - 0.5), 5)
    c.paint(m, shade(color, 0.7))
    inner = c.rrect((1.5, 1.2, w - 1.5, h - 2), 4)
    c.paint(inner, c.vgrad(0, h, shade(color, 1.35), color))
    c.paint(c.rrect((4, 2, w - 4, 5), 1.5), WHITE, 0.45)
    return c.finish()


def segment_bg():
    w, h = 40, 12
    c = Canvas(w, h)
    c.paint(c.rrect((0.5, 0.5, w - 0.5, h - 0.5), 5), (70, 62, 100))
    c.paint(c.rrect((1.5, 1.5, w - 1.5, h - 1.5), 4), (96, 88, 128))
    return c.finish()


def _panel_body(c, w, h, top_edge):
    body = c.rrect((0, 0, w, h), 0)
    c.paint(body, c.vgrad(0, h, PANEL_TOP, PANEL_BOTTOM) if top_edge
            else c.vgrad(0, h, PANEL_BOTTOM, PANEL_TOP))
    stripes = c.polys([[(x, 0), (x + 16, 0), (x + 16 - h, h), (x - h, h)]
                       for x in range(-h, w + h, 36)])
    c.paint(stripes, WHITE, 0.05)


def top_panel():
    w, h = 1024, 116
    c = Canvas(w, h, ss=2)
    _panel_body(c, w, h, True)
    c.paint(c.rrect((0, h - 7, w, h), 0), INK)          # lower edge, towards the pictures
    c.paint(c.rrect((0, h - 12, w, h - 7), 0), (150, 130, 230))
    return c.finish()


def bottom_panel():
    w, h = 1024, 114
    c = Canvas(w, h, ss=2)
    _panel_body(c, w, h, False)
    c.paint(c.rrect((0, 0, w, 7), 0), INK)               # upper edge, towards the pictures
    c.paint(c.rrect((0, 7, w, 12), 0), (150, 130, 230))
    # Notch for the bottom of the time bar (frame x 479.5..543.5 down to y 87 on screen).
    notch = c.rrect((473, -20, 551, 31), 10)
    rim = c.rrect((473, -20, 551, 31), 10, grow=5)
    c.paint(rim, INK)
    c.erase(notch)
    return c.finish()


def timer_bg():
    w, h = 160, 84
    c = Canvas(w, h)
    knob = c.rrect((66, 0, 94, 14), 4)
    c.paint(knob, INK)
    c.paint(c.rrect((69, 2.5, 91, 12), 3), art.ORANGE)
    ears = art.union(c.rrect((18, 10, 40, 22), 4), c.rrect((120, 10, 142, 22), 4))
    c.paint(ears, INK)
    body = c.rrect((2, 12, w - 2, h - 2), 26)
    c.shadow(body, dy=3, blur=3, opacity=0.4)
    c.paint(body, INK)
    c.paint(c.rrect((5, 15, w - 5, h - 5), 23), c.vgrad(12, h, (255, 183, 77), art.DKORANGE))
    face = c.rrect((12, 21, w - 12, h - 11), 17)
    c.paint(face, c.vgrad(20, h, WHITE, CREAM))
    c.gloss(face, (12, 21, w - 12, h - 11), opacity=0.35)
    return c.finish()


def counter_bg():
    w, h = 180, 60
    c = Canvas(w, h)
    body = c.rrect((2, 2, w - 2, h - 4), 24)
    c.shadow(body, dy=3, blur=3, opacity=0.4)
    c.paint(body, INK)
    c.paint(c.rrect((5, 5, w - 5, h - 7), 21), c.vgrad(5, h, (128, 222, 234), art.DKTEAL))
    face = c.rrect((10, 10, w - 10, h - 12), 16)
    c.paint(face, c.vgrad(10, h - 12, WHITE, CREAM))
    return c.finish()


def pause_button():
    return W.round_button(64, art.ORANGE, W.icon_pause, icon_scale=0.5, pad=4)


def power_circle_big():
    c = Canvas(POWER_W, POWER_H)
    pill = c.rrect((16, 10, POWER_W - 2, POWER_H - 8), 28)
    c.shadow(pill, dy=3, blur=3, opacity=0.4)
    c.paint(pill, INK)
    c.paint(c.rrect((19, 13, POWER_W - 5, POWER_H - 11), 25),
            c.vgrad(10, POWER_H, WHITE, (255, 236, 179)))
    cx, cy, r = POWER_DISC
    disc = c.circle(cx, cy, r + 5)
    c.shadow(disc, dy=3, blur=3, opacity=0.4)
    c.paint(disc, INK)
    c.paint(c.circle(cx, cy, r + 2), WHITE)
    return c.finish()


def power_icon(p):
    """Icon of power p inside its coloured disc, on a transparent picture as big as the button
    (the game puts the icon at the button's centre and its label at two thirds of its width)."""
    c = Canvas(POWER_W, POWER_H)
    cx, cy, r = POWER_DISC
    color = POWER_COLORS[p - 1]
    W.round_body(c, cx, cy, r, color, rim=3)
    s = r * 1.25
    if p == 1:
        W.draw_icon(c, W.icon_stopwatch_plus(c, cx, cy - 1, s))
    elif p == 2:
        W.draw_icon(c, W.icon_magnifier(c, cx, cy - 1, s))
    elif p == 3:
        body, tips = W.icon_magnet(c, cx, cy, s)
        c.shadow(art.union(body, tips), dy=2, blur=1.5, opacity=0.45)
        c.paint(body, WHITE)
        c.paint(tips, (255, 241, 118))
    elif p == 4:
        stick, star = W.icon_wand(c, cx, cy, s)
        c.shadow(art.union(stick, star), dy=2, blur=1.5, opacity=0.45)
        c.paint(stick, WHITE)
        c.paint(star, art.YELLOW)
    elif p == 5:
        W.draw_icon(c, W.icon_bolt(c, cx, cy, s * 1.05), color=(255, 245, 157))
    else:
        W.draw_icon(c, W.icon_fastforward(c, cx - 1, cy, s * 0.95))
    return c.finish()


def power_circle_small():
    c = Canvas(30, 30)
    m = c.circle(15, 15, 14)
    c.paint(m, INK)
    c.paint(c.circle(15, 15, 12), WHITE)
    c.paint(c.circle(15, 15, 10), art.RED)
    return c.finish()


def marker_ring():
    """Ring shown on a found difference. 90 x 90: with the 10 x 10 probe a tap counts within
    50 points of the centre on each axis."""
    n = 90
    c = Canvas(n, n)
    ring_out = c.circle(45, 45, 42)
    ring_in = c.circle(45, 45, 30)
    band = art.minus(ring_out, ring_in)
    c.glow(band, 2.5, WHITE, 0.9)
    c.paint(art.minus(c.circle(45, 45, 41), c.circle(45, 45, 31)), INK)
    c.paint(art.minus(c.circle(45, 45, 39.5), c.circle(45, 45, 32.5)),
            c.vgrad(5, 85, (255, 82, 82), (213, 0, 0)))
    c.paint(art.minus(c.circle(45, 44, 38), c.circle(45, 44, 35.5)), WHITE, 0.5)
    return c.finish()


def missed_ring():
    """Ring shown, when the clock has run out, on a difference the player did not find. It must
    tell itself from the found ring (solid red) without hue: a broken ring, light with a dark
    edge, so its shape and its lightness differ. 90 x 90 like the found ring."""
    n = 90
    c = Canvas(n, n)
    dashes = art.union(*[c.arc(45, 45, 37, a, a + 24, 9) for a in range(-12, 348, 45)])
    c.glow(dashes, 2.5, INK, 0.9)
    c.paint(W.outline_of(c, dashes, 2.5), INK)
    c.paint(dashes, c.vgrad(5, 85, WHITE, (255, 236, 179)))
    return c.finish()


def touch_probe():
    c = Canvas(10, 10)
    c.paint(c.circle(5, 5, 4.5), WHITE, 0.6)
    return c.finish()


def wrong_tap():
    n = 64
    c = Canvas(n, n)
    m = W.icon_cross(c, 32, 32, 56, width=0.24)
    c.shadow(m, dy=2, blur=2, opacity=0.4)
    c.paint(W.outline_of(c, m, 4), WHITE)
    c.paint(m, c.vgrad(8, 56, (255, 110, 100), (198, 40, 40)))
    return c.finish()


def build(ctx):
    out = ctx.out
    jobs = [
        ("PlayArea_BG.png", frame_picture, True),
        ("HUD_progressBar.png", progress_frame, False),
        ("Progress_Bg.png", segment_bg, False),
        ("Progress_Green.png", lambda: segment((76, 200, 80)), False),
        ("Progress_Yellow.png", lambda: segment((255, 202, 40)), False),
        ("Progress_Red.png", lambda: segment((244, 67, 54)), False),
        ("TopPanel.png", top_panel, True),
        ("BottomPanel.png", bottom_panel, True),
        ("Timer_Bg.png", timer_bg, False),
        ("CustomerNo_Bg.png", counter_bg, False),
        ("Pause_Button.png", pause_button, False),
        ("Power_Circle_Big.png", power_circle_big, False),
        ("Power_Circle_Small.png", power_circle_small, False),
        ("Diffence_Round.png", marker_ring, False),
        ("Missed_Round.png", missed_ring, False),
        ("TouchHiddenPoint.png", touch_probe, False),
        ("Wrong_Tap.png", wrong_tap, False),
    ] + [(f"Power_{p}.png", (lambda p=p: power_icon(p)), False) for p in range(1, 7)]
    for name, fn, quant in jobs:
        size = art.save_png(fn(), os.path.join(out, name), quantize=quant)
        ctx.log(f"{name} ({size // 1024} KiB)")
