#!/usr/bin/python3
"""Makes the fonts the invoice PDF embeds besides the screen fonts, into assets/fonts/pdf/.

- Space Grotesk without its ligatures: the PDF maps each glyph back to a character through the
  font's character map, where a ligature ("tt") has none, so "https" would copy as "h ps". The
  copy is renamed "Space Grotesk NL" so it can be registered beside the original.
- Noto Sans faces for everything the four design fonts cannot draw: the currency symbols the
  program can print, and the scripts of the countries it knows (plus Hebrew). Subset to the
  blocks needed, keeping every layout feature, since Arabic and the Indic scripts need them, and
  renamed with " HW" after the family so a system copy of the same family is never taken instead.

Needs Debian's python3-fonttools and fonts-noto-core. Re-run after changing either list:
    /usr/bin/python3 scripts/pdf_fonts.py
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "fonts", "pdf")
NOTO = "/usr/share/fonts/truetype/noto"

LATIN = "U+0020-024F,U+0250-02FF,U+0300-036F,U+0370-03FF,U+0400-04FF,U+0500-052F,U+1E00-1EFF," \
        "U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2212,U+25CC"
COMMON = "U+0020-0040,U+00A0,U+00B7,U+200B-200F,U+2010-2027,U+25CC"

# (output name, Noto file stem, unicode ranges, has bold)
FALLBACKS = [
    ("NotoSans", "NotoSans", LATIN, True),
    ("NotoSansHebrew", "NotoSansHebrew", COMMON + ",U+0590-05FF,U+FB1D-FB4F,U+20AA", True),
    ("NotoSansArabic", "NotoSansArabic", COMMON + ",U+0600-06FF,U+0750-077F,U+08A0-08FF,U+FB50-FDFF,U+FE70-FEFF", True),
    ("NotoSansDevanagari", "NotoSansDevanagari", COMMON + ",U+0900-097F,U+A8E0-A8FF,U+20B9,U+1CD0-1CFF", True),
    ("NotoSansBengali", "NotoSansBengali", COMMON + ",U+0980-09FF,U+0964-0965", True),
    ("NotoSansTamil", "NotoSansTamil", COMMON + ",U+0B80-0BFF,U+0964-0965", True),
    ("NotoSansTelugu", "NotoSansTelugu", COMMON + ",U+0C00-0C7F,U+0964-0965", True),
    ("NotoSansGujarati", "NotoSansGujarati", COMMON + ",U+0A80-0AFF,U+0964-0965", True),
    ("NotoSansGurmukhi", "NotoSansGurmukhi", COMMON + ",U+0A00-0A7F,U+0964-0965", True),
    ("NotoSansKannada", "NotoSansKannada", COMMON + ",U+0C80-0CFF,U+0964-0965", True),
    ("NotoSansMalayalam", "NotoSansMalayalam", COMMON + ",U+0D00-0D7F,U+0964-0965", True),
    ("NotoSansArmenian", "NotoSansArmenian", COMMON + ",U+0530-058F,U+FB13-FB17", False),
    ("NotoSansThai", "NotoSansThai", COMMON + ",U+0E00-0E7F", False),
    ("NotoSansKhmer", "NotoSansKhmer", COMMON + ",U+1780-17FF,U+19E0-19FF", False),
]


LIGATURES = {"liga", "clig", "dlig", "hlig"}


def options(font, drop_ligatures):
    o = subset.Options()
    o.layout_features = ["*"]
    if drop_ligatures:
        tags = set()
        for table in ("GSUB", "GPOS"):
            if table in font:
                tags |= {r.FeatureTag for r in font[table].table.FeatureList.FeatureRecord}
        o.layout_features = sorted(tags - LIGATURES)
    o.name_IDs = ["*"]
    o.name_languages = ["*"]
    o.notdef_outline = True
    o.glyph_names = False
    o.hinting = False  # the PDF is never hinted
    o.drop_tables += ["DSIG"]
    return o


def rename(font, family):
    full = {"Regular": family, "Bold": family + " Bold"}
    style = "Bold" if font["OS/2"].usWeightClass >= 700 else "Regular"
    for rec in font["name"].names:
        if rec.nameID in (1, 16):
            rec.string = family
        elif rec.nameID == 4:
            rec.string = full[style]
        elif rec.nameID == 6:
            rec.string = family.replace(" ", "") + "-" + style
        elif rec.nameID == 3:
            rec.string = family.replace(" ", "") + "-" + style + "-Hourwell"


def write(src, dst, unicodes, drop_ligatures, family=None):
    font = TTFont(src)
    sub = subset.Subsetter(options(font, drop_ligatures))
    sub.populate(unicodes=subset.parse_unicodes(unicodes) if unicodes != "*" else
                 list(font.getBestCmap().keys()))
    sub.subset(font)
    if family:
        rename(font, family)
    font.save(dst)
    print(os.path.relpath(dst, ROOT), os.path.getsize(dst))


def font_family(path):
    return TTFont(path)["name"].getDebugName(1)


def main():
    os.makedirs(OUT, exist_ok=True)
    for style in ("Regular", "Bold"):
        write(os.path.join(ROOT, "assets", "fonts", "SpaceGrotesk-%s.ttf" % style),
              os.path.join(OUT, "SpaceGroteskNL-%s.ttf" % style), "*", True, "Space Grotesk NL")
    for name, stem, ranges, bold in FALLBACKS:
        for style in ("Regular", "Bold") if bold else ("Regular",):
            src = os.path.join(NOTO, "%s-%s.ttf" % (stem, style))
            if not os.path.exists(src):
                sys.exit("missing %s: install fonts-noto-core" % src)
            # Renamed, so that a system copy of the same family is never taken instead.
            family = font_family(src) + " HW"
            write(src, os.path.join(OUT, "%s-%s.ttf" % (name, style)), ranges, name == "NotoSans", family)


if __name__ == "__main__":
    main()
