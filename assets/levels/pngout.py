"""PNG writing shared by the level pipeline: small files, the same bytes for the same picture."""

from PIL import Image


def save(img, path, palette=True):
    """Writes img as an optimised PNG; palette=True quantises to 256 colours first.

    Flat art survives 256 colours without visible loss; the quantiser keeps alpha, so objects stay
    cut out. Pillow writes no time stamp, so the file depends only on the pixels.
    """
    if palette:
        if img.mode == "RGBA":
            q = img.quantize(256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
        else:
            q = img.convert("RGB").quantize(256, method=Image.Quantize.MEDIANCUT,
                                            dither=Image.Dither.FLOYDSTEINBERG)
        q.save(path, optimize=True)
    else:
        img.save(path, optimize=True)
