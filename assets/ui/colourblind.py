#!/usr/bin/python3
"""Review sheet: a screenshot as players with the three common colour-vision deficiencies see
it (Machado, Oliveira and Fernandes 2009, full severity, applied in linear RGB), beside the
original, in a 2 x 2 grid at half size.

Usage: assets/ui/colourblind.py SCREENSHOT OUT.png [--crop X0 Y0 X1 Y1]
"""

import argparse

import numpy as np
from PIL import Image, ImageDraw

MATRICES = {
    "protanopia": [[0.152286, 1.052583, -0.204868],
                   [0.114503, 0.786281, 0.099216],
                   [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968],
                     [0.280085, 0.672501, 0.047413],
                     [-0.011820, 0.042940, 0.968881]],
    "tritanopia": [[1.255528, -0.076749, -0.178779],
                   [-0.078411, 0.930809, 0.147602],
                   [0.004733, 0.691367, 0.303900]],
}


def to_linear(c):
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def to_srgb(c):
    c = np.clip(c, 0.0, 1.0)
    return np.where(c <= 0.0031308, c * 12.92, 1.055 * c ** (1 / 2.4) - 0.055)


def simulate(img, matrix):
    rgb = to_linear(np.asarray(img.convert("RGB"), dtype=np.float64) / 255.0)
    out = to_srgb(rgb @ np.asarray(matrix).T)
    return Image.fromarray((out * 255.0 + 0.5).astype(np.uint8))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("screenshot")
    ap.add_argument("out")
    ap.add_argument("--crop", type=int, nargs=4)
    a = ap.parse_args()
    img = Image.open(a.screenshot).convert("RGB")
    if a.crop:
        img = img.crop(tuple(a.crop))
    views = [("original", img)] + [(name, simulate(img, m)) for name, m in MATRICES.items()]
    w, h = img.width // 2, img.height // 2
    sheet = Image.new("RGB", (2 * w, 2 * h), (255, 255, 255))
    for i, (name, view) in enumerate(views):
        tile = view.resize((w, h), Image.LANCZOS)
        ImageDraw.Draw(tile).text((6, 4), name, fill=(0, 0, 0))
        sheet.paste(tile, ((i % 2) * w, (i // 2) * h))
    sheet.save(a.out, optimize=True)


if __name__ == "__main__":
    main()
