#!/usr/bin/python3
"""Review picture docs/ui-preview.png: the pack's interface pictures put together the way the
game places them (play scene with its HUD, title screen, language popup, level completed
popup). Labels are drawn with the shipped fonts. Only for people; the game never reads it.

Usage: assets/ui/preview.py [--res DIR] [--out FILE]
"""

import argparse
import os
import plistlib

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

SEGMENT_Y = [650, 635, 620, 605, 590, 576, 562, 546, 531, 516, 501, 485, 470, 455, 440, 425, 410,
             395, 381, 366, 351, 336, 321, 306, 292, 277, 262, 247, 232, 217, 203, 188, 173, 158,
             143, 128, 113]
LANG_POS = [(269, 594), (440, 594), (605, 594), (765, 594), (269, 393), (440, 393), (605, 393),
            (765, 393), (269, 201), (440, 201), (605, 201)]


class Screen:
    def __init__(self, res):
        self.res = res
        self.img = Image.new("RGBA", (1024, 768), (0, 0, 0, 255))

    def put(self, name, x, y, sx=1.0, sy=1.0, pic=None):
        """Draws a picture centred on design point (x, y), y up, scaled (sx, sy)."""
        im = pic if pic is not None else Image.open(os.path.join(self.res, name)).convert("RGBA")
        if (sx, sy) != (1.0, 1.0):
            im = im.resize((max(1, round(im.width * sx)), max(1, round(im.height * sy))),
                           Image.LANCZOS)
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        layer.paste(im, (round(x - im.width / 2), round(768 - y - im.height / 2)))
        self.img = Image.alpha_composite(self.img, layer)
        return im

    def text(self, t, x, y, size, color=(34, 42, 0), sx=1.0):
        f = ImageFont.truetype(os.path.join(self.res, "GROBOLD.ttf"), size)
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        ImageDraw.Draw(layer).multiline_text((512, 384), t, font=f, fill=color, anchor="mm",
                                             align="center")
        if sx != 1.0:
            layer = layer.resize((round(1024 * sx), 768), Image.LANCZOS)
        self.img.alpha_composite(layer, (round(x - layer.width / 2), round(768 - y - 384)))


def play_scene(res, table, level_pic):
    s = Screen(res)
    if os.path.exists(os.path.join(res, level_pic)):
        s.put(level_pic, 241, 381)
        s.put(level_pic, 781, 381)
    s.put("PlayArea_BG.png", 512, 384)
    s.put("HUD_progressBar.png", 511.5, 370)
    for i, y in enumerate(SEGMENT_Y, 1):
        s.put("Progress_Bg.png", 511.5, y - 15)
        if i > 5:
            s.put("Progress_Green.png" if i <= 12 else "Progress_Yellow.png" if i <= 24
                  else "Progress_Red.png", 511.5, y - 15)
    s.put("BottomPanel.png", 512, 58.5)
    s.put("TopPanel.png", 512, 710)
    labels = [("More", "Timer"), ("Reveal", "One"), ("Magnet", None), ("Magic", "Wand"),
              ("Zap", "Time"), ("Skip", "Level")]
    for p in range(1, 7):
        x, y = 95 + 167 * (p - 1), 40.5 if p % 2 == 0 else 43.5
        s.put("Power_Circle_Big.png", x, y)
        s.put(f"Power_{p}.png", x, y)
        a, b = labels[p - 1]
        s.text(table[a][13] + ("\n" + table[b][13] if b else ""), x - 80 + 160 / 1.5, y, 20)
    s.put("Pause_Button.png", 950, 725)
    s.put("Timer_Bg.png", 512, 725)
    s.text("863", 512, 725 - 42 + 84 / 2.5, 50)
    s.put("CustomerNo_Bg.png", 104, 725)
    s.put("CustomerNo_Bg.png", 740, 725, 1.3, 1.0)
    s.text(f"{table['Level'][13]} 1", 104, 720, 35)
    s.text(f"{table['Counter'][13]} : 2/6", 740, 720, 25)
    s.put("Diffence_Round.png", 160, 300)
    s.put("Diffence_Round.png", 700, 300)
    s.put("Wrong_Tap.png", 360, 520)
    return s


def title_screen(res):
    s = Screen(res)

    def lx(x):  # the title layer is squeezed to 0.8 about the window centre
        return 512 + 0.8 * (x - 512)
    s.put("Start_ipad.png", 512, 384)
    s.put("Title_Board.png", lx(512), 540, 0.8)
    s.put("Start_title.png", lx(502), 574, 0.8)
    s.put("Start_Play.png", lx(492), 168, 0.8)
    s.put("Start_Multi.png", lx(719), 176, 0.8)
    s.put("setting.png", lx(-30), 670, 0.8)
    return s


def language_popup(res):
    s = title_screen(res)
    s.put("Complete_PopupBg.png", 512, 384, 1.2, 1.0)
    box = Image.open(os.path.join(res, "PopUp_Box.png")).convert("RGBA").rotate(-90, expand=True)
    s.put(None, 512, 384, 1.2, 1.0, pic=box)
    s.put("PopUp_Close.png", 900, 681)
    for i, (x, y) in enumerate(LANG_POS):
        s.put(f"Language_{i}.png", x, y, 0.6, 0.6)
    return s


def completed_popup(res, table, level_pic):
    s = play_scene(res, table, level_pic)

    def px(x):  # popups are squeezed to 0.82 about the window centre and moved 100 right
        return 512 + 0.82 * (x - 512) + 100
    s.put("Complete_PopupBg.png", px(512), 384, 0.82)
    board = s.put("LevelComplete_Popup.png", px(512), 420, 0.82)
    h = board.height
    for color, k in (((34, 42, 0), 1.43), ((102, 0, 0), 1.45)):
        s.text(table["Level Completed"][13], px(512), 420 - h / 2 + h / k, 60, color, sx=0.82)
    s.put("LevelComplete_Reply.png", px(350), 330, 0.82)
    s.put("LevelComplete_Menu.png", px(675), 330, 0.82)
    s.put("NextBtn_next (2).png", px(512.5), 400, 0.82)
    return s


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--res", default=os.path.join(REPO, "Resources"))
    ap.add_argument("--out", default=os.path.join(REPO, "docs", "ui-preview.png"))
    args = ap.parse_args()
    with open(os.path.join(args.res, "MultiLanguage.plist"), "rb") as f:
        table = plistlib.load(f)
    panels = [play_scene(args.res, table, "PlayArea1_BG.png"), title_screen(args.res),
              language_popup(args.res), completed_popup(args.res, table, "PlayArea2_BG.png")]
    sheet = Image.new("RGB", (2048 + 12, 1536 + 12), (255, 255, 255))
    for i, p in enumerate(panels):
        sheet.paste(p.img.convert("RGB"), ((i % 2) * 1036, (i // 2) * 780))
    sheet = sheet.resize((sheet.width * 3 // 4, sheet.height * 3 // 4), Image.LANCZOS)
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    sheet.quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE).save(
        args.out, optimize=True)
    print(f"[ui] preview {args.out} ({os.path.getsize(args.out) // 1024} KiB)")


if __name__ == "__main__":
    main()
