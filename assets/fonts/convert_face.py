#!/usr/bin/python3
"""Copies a font face into the outline format its new name promises.

    convert_face.py SOURCE OUT FAMILY

OUT ending in .ttf gets TrueType (quadratic, `glyf`) outlines, OUT ending in .otf gets CFF (cubic)
outlines; a face already in that format is copied byte for byte. A converted face is a modified
version, which the Open Font License does not let carry the original's reserved names: it is
renamed to FAMILY. Every other table (the character map, advances, kerning) is kept as it is.
Needs python3-fonttools.
"""

import shutil
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.reverseContourPen import ReverseContourPen
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

# Largest distance, in font units (1000 or 2048 to the em), between a cubic curve and the
# quadratic ones that stand for it: invisible at any size the game draws.
MAX_ERROR = 1.0

# Tables that only make sense for the outlines being replaced, or that the change invalidates.
TRUETYPE_ONLY = ("glyf", "loca", "cvt ", "fpgm", "prep", "gasp", "hdmx", "LTSH", "VDMX", "DSIG")
CFF_ONLY = ("CFF ", "VORG", "DSIG")


def is_cff(font):
    return "CFF " in font


def drop(font, tags):
    for tag in tags:
        if tag in font:
            del font[tag]


# The name records that name the face itself (family, unique id, full name, PostScript name,
# typographic family, compatible full name, WWS family); the notices keep the original's words.
FACE_NAMES = (1, 3, 4, 6, 16, 18, 21)


def rename(font, family):
    """Puts FAMILY where the face's own family name stood, and checks that no word of the old
    family is left in the records that name the face."""
    names = font["name"]
    old = str(names.getDebugName(16) or names.getDebugName(1))
    swaps = [(old, family), (old.replace(" ", ""), family.replace(" ", ""))]
    for record in names.names:
        if record.nameID not in FACE_NAMES:
            continue
        text = record.toUnicode()
        for before, after in swaps:
            text = text.replace(before, after)
        if old.split()[0] in text:
            sys.exit(f"cannot rename {old!r} in name record {record.nameID}: {text!r}")
        record.string = text


def to_truetype(font):
    """CFF outlines to glyf: each cubic becomes quadratics within MAX_ERROR, contours reversed
    (CFF winds its outer contours anticlockwise, TrueType clockwise)."""
    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(pen, MAX_ERROR, reverse_direction=True))
        glyphs[name] = pen.glyph()
    drop(font, CFF_ONLY)
    font["loca"] = newTable("loca")
    font["glyf"] = glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = glyphs
    # The left side bearing of a TrueType glyph is its xMin.
    hmtx = font["hmtx"]
    for name, glyph in glyphs.items():
        glyph.recalcBounds(glyf)
        width = hmtx[name][0]
        hmtx[name] = (width, getattr(glyph, "xMin", 0))
    maxp = newTable("maxp")
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                  "maxStackElements", "maxSizeOfInstructions", "maxComponentElements"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    font["maxp"] = maxp
    font["head"].glyphDataFormat = 0
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font.sfntVersion = "\0\1\0\0"


def to_cff(font):
    """glyf outlines to CFF: each quadratic is exactly a cubic; components are drawn into the
    glyph that uses them, contours reversed to CFF's winding."""
    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    hmtx = font["hmtx"]
    char_strings = {}
    for name in order:
        pen = T2CharStringPen(hmtx[name][0], glyph_set)
        glyph_set[name].draw(ReverseContourPen(pen))
        char_strings[name] = pen.getCharString()
    names = font["name"]
    ps_name = str(names.getDebugName(6) or "Face").replace(" ", "")
    info = {
        "FullName": str(names.getDebugName(4) or ps_name),
        "FamilyName": str(names.getDebugName(1) or ps_name),
        "Weight": str(names.getDebugName(2) or "Regular"),
    }
    notice = names.getDebugName(0)
    if notice:
        info["Notice"] = str(notice)
    drop(font, TRUETYPE_ONLY)
    builder = FontBuilder(font=font)
    builder.isTTF = False
    builder.setupCFF(ps_name, info, char_strings, {})
    maxp = newTable("maxp")
    maxp.tableVersion = 0x00005000
    font["maxp"] = maxp
    post = font["post"]
    post.formatType = 3.0
    font.sfntVersion = "OTTO"


def main(source, out, family):
    want_cff = out.lower().endswith(".otf")
    if not want_cff and not out.lower().endswith(".ttf"):
        sys.exit(f"{out}: the name must end in .ttf or .otf")
    font = TTFont(source, recalcBBoxes=True, recalcTimestamp=False)
    if is_cff(font) == want_cff:
        font.close()
        shutil.copyfile(source, out)
        return
    if not family or family == "-":
        sys.exit(f"{source} must be converted for {out}: give the converted face a family name of its own")
    rename(font, family)
    if want_cff:
        to_cff(font)
    else:
        to_truetype(font)
    font.save(out)
    # Read it back whole, so that a face the conversion broke stops the build here.
    check = TTFont(out)
    for tag in check.keys():
        check[tag]
    check.close()


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3])
