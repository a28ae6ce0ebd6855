"""Level selection thumbnails "Level_%d.png": the level's picture on a card with its number."""

from PIL import Image, ImageDraw, ImageFilter, ImageFont

# Level selection squeezes its layer to 0.8 horizontally; drawn 240 x 220, stored 1.25 times wider.
SHOWN_W, SHOWN_H = 240, 220
STORED_W = 300
FONT = "/usr/share/fonts/truetype/noto/NotoSans-Black.ttf"
SS = 3  # supersampling for smooth edges


def _card(level_picture):
    w, h = SHOWN_W * SS, SHOWN_H * SS
    card = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    # soft drop shadow
    sh = Image.new("L", (w, h), 0)
    ImageDraw.Draw(sh).rounded_rectangle((8 * SS, 10 * SS, w - 4 * SS, h - 2 * SS), 22 * SS, fill=110)
    sh = sh.filter(ImageFilter.GaussianBlur(4 * SS))
    card.paste((40, 20, 60, 255), (0, 0), sh)
    # white frame
    frame = (4 * SS, 4 * SS, w - 8 * SS, h - 10 * SS)
    ImageDraw.Draw(card).rounded_rectangle(frame, 20 * SS, fill=(255, 255, 255, 255),
                                           outline=(255, 196, 64, 255), width=4 * SS)
    # the level picture, cropped to the window (cover)
    win = (frame[0] + 9 * SS, frame[1] + 9 * SS, frame[2] - 9 * SS, frame[3] - 9 * SS)
    ww, wh = win[2] - win[0], win[3] - win[1]
    pic = level_picture.convert("RGB")
    scale = max(ww / pic.width, wh / pic.height)
    pic = pic.resize((round(pic.width * scale), round(pic.height * scale)), Image.LANCZOS)
    top = round((pic.height - wh) * 0.35)
    left = (pic.width - ww) // 2
    pic = pic.crop((left, top, left + ww, top + wh))
    mask = Image.new("L", (ww, wh), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, ww - 1, wh - 1), 13 * SS, fill=255)
    card.paste(pic, (win[0], win[1]), mask)
    return card


def _badge(card, level):
    d = ImageDraw.Draw(card)
    r = 34 * SS
    cx, cy = card.width - 44 * SS, card.height - 46 * SS
    d.ellipse((cx - r + 2 * SS, cy - r + 4 * SS, cx + r + 2 * SS, cy + r + 4 * SS), fill=(60, 30, 80, 120))
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(255, 122, 89, 255), outline=(255, 255, 255, 255),
              width=5 * SS)
    font = ImageFont.truetype(FONT, 38 * SS)
    text = str(level)
    d.text((cx, cy + 1 * SS), text, font=font, anchor="mm", fill=(255, 255, 255, 255),
           stroke_width=3 * SS, stroke_fill=(150, 50, 40, 255))


def thumbnail(level_picture, level):
    """RGBA thumbnail, STORED_W x SHOWN_H, for `level` made from its picture."""
    card = _card(level_picture)
    _badge(card, level)
    return card.resize((STORED_W, SHOWN_H), Image.LANCZOS)
