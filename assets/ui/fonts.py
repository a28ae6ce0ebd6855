"""Fonts of the pack: the display font "GROBOLD.ttf" and the subset fallback fonts that let the
engine draw every text of "MultiLanguage.plist" in all eleven languages.

The display font is Comfortaa Bold (rounded, playful, OFL with the reserved name "Comfortaa").
It is shipped byte for byte, only under the file name the game loads, so it stays an unmodified
copy and keeps its name. The fallbacks are Noto fonts (OFL, no reserved name) cut down with
fontTools to the characters the pack's texts use.
"""

import gzip
import os
import shutil

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

COMFORTAA = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
COMFORTAA_LICENCE = "/usr/share/doc/fonts-comfortaa/OFL.txt.gz"
NOTO_DIR = "/usr/share/fonts/truetype/noto"
NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
NOTO_COPYRIGHT = "/usr/share/doc/fonts-noto-core/copyright"
NOTO_CJK_COPYRIGHT = "/usr/share/doc/fonts-noto-cjk/copyright"

# Engine fallbacks in the order the engine tries them after "GROBOLD.ttf": Noto Sans fills any
# Latin or Cyrillic sign the display font lacks, then one font per remaining script. The CJK
# face is the Simplified Chinese one; it also maps every kana and hangul the texts use.
FALLBACKS = [
    ("fonts/NotoSans-Bold-Subset.ttf", os.path.join(NOTO_DIR, "NotoSans-Bold.ttf"), None),
    ("fonts/NotoSansArabic-Bold-Subset.ttf", os.path.join(NOTO_DIR, "NotoSansArabic-Bold.ttf"), None),
    ("fonts/NotoSansDevanagari-Bold-Subset.ttf",
     os.path.join(NOTO_DIR, "NotoSansDevanagari-Bold.ttf"), None),
    ("fonts/NotoSansCJKsc-Bold-Subset.otf", NOTO_CJK, "Noto Sans CJK SC"),
]

# Faces used while the pipeline draws text into pictures (full fonts, not the subsets: picture
# texts are not limited to the labels). Japanese and Korean get their own CJK faces here so
# that their titles show the regional glyph shapes.
CJK_FACE = {"zh": "Noto Sans CJK SC", "ja": "Noto Sans CJK JP", "ko": "Noto Sans CJK KR"}
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))


def _cjk_face(family):
    coll = TTCollection(NOTO_CJK, lazy=False, recalcTimestamp=False)
    for font in coll.fonts:
        if font["name"].getDebugName(1) == family:
            return font
    raise SystemExit(f"fonts: face {family!r} not found in {NOTO_CJK}")


def extract_cjk_faces(workdir):
    """Writes one OTF per CJK face used for drawing into workdir; returns script -> path."""
    out = {}
    for script, family in CJK_FACE.items():
        path = os.path.join(workdir, family.replace(" ", "") + "-Bold.otf")
        if not os.path.exists(path):
            _cjk_face(family).save(path)
        out[script] = path
    return out


def picture_font(script, cjk_paths):
    """Font file that draws a picture text written in script ('latin', 'ar', 'hi', 'zh', ...)."""
    if script in cjk_paths:
        return cjk_paths[script]
    if script == "ar":
        return os.path.join(NOTO_DIR, "NotoSansArabic-Bold.ttf")
    if script == "hi":
        return os.path.join(NOTO_DIR, "NotoSansDevanagari-Bold.ttf")
    return COMFORTAA


def _subset(font, text, out_path):
    options = subset.Options()
    options.layout_features = ["*"]  # keep shaping (Arabic joining, Devanagari conjuncts)
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.hinting = False  # the engine renders at many sizes with FreeType's auto-hinter
    sub = subset.Subsetter(options)
    sub.populate(text=text)
    sub.subset(font)
    font.save(out_path)


def build(res_dir, texts, log):
    """Writes GROBOLD.ttf, the subset fallbacks, fonts/fallbacks.txt and the licences.

    texts: every string of MultiLanguage.plist; the subsets keep those characters plus ASCII.
    """
    fonts_dir = os.path.join(res_dir, "fonts")
    os.makedirs(fonts_dir, exist_ok=True)
    shutil.copyfile(COMFORTAA, os.path.join(res_dir, "GROBOLD.ttf"))
    with gzip.open(COMFORTAA_LICENCE, "rt", encoding="utf-8") as f:
        licence = f.read()
    with open(os.path.join(fonts_dir, "LICENSE-GROBOLD.txt"), "w", encoding="utf-8") as f:
        f.write("GROBOLD.ttf is an unmodified copy of Comfortaa Bold, shipped under the file\n"
                "name the game loads. Its licence follows.\n\n" + licence)
    log("GROBOLD.ttf (Comfortaa Bold)")

    chars = "".join(sorted(set("".join(texts)) | set(ASCII)))
    for rel, src, face in FALLBACKS:
        font = _cjk_face(face) if face else TTFont(src, recalcTimestamp=False)
        _subset(font, chars, os.path.join(res_dir, rel))
        log(f"{rel} ({os.path.getsize(os.path.join(res_dir, rel)) // 1024} KiB)")

    with open(os.path.join(fonts_dir, "fallbacks.txt"), "w", encoding="utf-8") as f:
        f.write("# Fonts tried, in this order, for a character that GROBOLD.ttf does not have.\n"
                "# One file per line, relative to the resource root; '#' starts a comment.\n")
        for rel, _, _ in FALLBACKS:
            f.write(rel + "\n")

    with open(NOTO_COPYRIGHT, encoding="utf-8") as f:
        noto = f.read()
    with open(NOTO_CJK_COPYRIGHT, encoding="utf-8") as f:
        noto_cjk = f.read()
    with open(os.path.join(fonts_dir, "LICENSE-Noto.txt"), "w", encoding="utf-8") as f:
        f.write("The fonts/Noto*-Subset files are subsets of Noto Sans, Noto Sans Arabic, Noto Sans\n"
                "Devanagari (fonts-noto-core) and Noto Sans CJK SC (fonts-noto-cjk), licensed\n"
                "under the SIL Open Font License 1.1 (full text in LICENSE-GROBOLD.txt and below).\n"
                "\n==== fonts-noto-core ====\n" + noto + "\n==== fonts-noto-cjk ====\n" + noto_cjk)
    missing = check_coverage(res_dir, texts)
    if missing:
        raise SystemExit("fonts: no shipped font draws " + " ".join(f"U+{ord(c):04X}" for c in missing))


def check_coverage(res_dir, texts):
    """Characters of texts that neither GROBOLD.ttf nor any listed fallback maps."""
    cmaps = [TTFont(os.path.join(res_dir, "GROBOLD.ttf")).getBestCmap()]
    for rel, _, _ in FALLBACKS:
        cmaps.append(TTFont(os.path.join(res_dir, rel)).getBestCmap())
    chars = set("".join(texts)) - {"\n"}
    return sorted(c for c in chars if not any(ord(c) in cm for cm in cmaps))
