"""Pictures of the pause, level completed and level failed popups, whose buttons the title
screen's settings panel shares.

The play scene squeezes every popup to 0.82 horizontally, so these pictures are stored
1 / 0.82 times wider than they look (POPUP_STRETCH). The popup titles are engine labels, drawn
over the light banner of each board at a third of its height from the top.
"""

import os

import art
import widgets as W
from art import Canvas, INK, WHITE

POPUP_STRETCH = 1 / 0.82
BUTTON = 100        # on-screen diameter of a popup button
NEXT_BUTTON = 124


def board(w, h):
    """Board as it looks (w x h); the title band sits where the game puts the title label
    (H / 1.45 above the bottom edge)."""
    c = Canvas(w, h)
    face = W.board_body(c, (6, 6, w - 6, h - 14), art.BLUE, radius=54, rim=18)
    W.dots_pattern(c, face, c.rrect(face, 36), art.NAVY, step=34, r=5, opacity=0.08)
    ty = h - h / 1.45           # title centre, from the top
    band = (26, ty - 50, w - 26, ty + 46)
    ribbon = c.rrect(band, 30)
    c.shadow(ribbon, dy=4, blur=3, opacity=0.3)
    c.paint(ribbon, art.DKORANGE)
    c.paint(c.rrect(band, 27, grow=-3), c.vgrad(band[1], band[3], (255, 241, 170), (255, 213, 79)))
    return c.finish(POPUP_STRETCH)


def button(color, icon, size=BUTTON, off=False):
    col = art.GREY if off else color

    def draw(c, x, y, s):
        m = icon(c, x, y, s)
        return W.slashed(c, x, y, s, m) if off else m
    return W.round_button(size, col, draw, POPUP_STRETCH, icon_scale=0.56)


def star(filled, size=44):
    """A result star: gold when won, a pale hollow one for the stars not earned. The two differ
    in lightness and fill, not in hue alone."""
    c = Canvas(size, size)
    r = size / 2
    body = c.rounded_star(r, r + 1, r - 2, (r - 2) * 0.48)
    c.shadow(body, dy=1.5, blur=1.5, opacity=0.35)
    c.paint(body, art.DKORANGE if filled else art.DKGREY)
    inner = c.rounded_star(r, r + 1, r - 5, (r - 5) * 0.48)
    if filled:
        c.paint(inner, c.vgrad(4, size - 4, (255, 236, 130), art.ORANGE))
    else:
        c.paint(inner, (236, 239, 241))
    return c.finish(POPUP_STRETCH)


def result_pill(w, h, color):
    """A pill that carries a line of text (the best time, the "new best" mark, the stars'
    total), as it looks (w x h)."""
    c = Canvas(w, h)
    W.pill_body(c, (2, 2, w - 2, h - 2), color)
    return c.finish(POPUP_STRETCH)


def build(ctx):
    jobs = [
        ("Progress_StarFull.png", lambda: star(True)),
        ("Progress_StarEmpty.png", lambda: star(False)),
        ("Progress_BestPill.png", lambda: result_pill(300, 46, art.CREAM)),
        ("Progress_NewBest.png", lambda: result_pill(180, 46, art.PINK)),
        ("LevelComplete_Popup.png", lambda: board(620, 470)),
        ("LevelComplete_popup_levelpause.png", lambda: board(620, 540)),
        ("LevelComplete_Reply.png", lambda: button(art.ORANGE, W.icon_replay)),
        ("LevelComplete_Resume.png", lambda: button(art.GREEN, W.icon_play)),
        ("LevelComplete_Menu.png", lambda: button(art.BLUE, W.icon_menu)),
        ("LevelComplete_Share.png", lambda: button(art.TEAL, W.icon_share)),
        ("LevelComplete_SoundOn.png", lambda: button(art.PURPLE, W.icon_note)),
        ("LevelComplete_SoundOff.png", lambda: button(art.PURPLE, W.icon_note, off=True)),
        ("LevelComplete_Vocal-on.png", lambda: button(art.PINK, W.icon_mic)),
        ("LevelComplete_Vocal-off.png", lambda: button(art.PINK, W.icon_mic, off=True)),
        ("NextBtn_next (2).png",
         lambda: button(art.GREEN, lambda c, x, y, s: W.icon_arrow(c, x, y, s, 1), NEXT_BUTTON)),
    ]
    for name, fn in jobs:
        size = art.save_png(fn(), os.path.join(ctx.out, name))
        ctx.log(f"{name} ({size // 1024} KiB)")
