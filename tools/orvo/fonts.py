"""Subsets the fonts of assets/fonts.txt into small TrueType files, and fails when a text needs a glyph that none has."""

import argparse
import io
import logging
from pathlib import Path

from fontTools import subset
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

from orvo import strings
from orvo.source import SourceError, run, source_lines, write_if_changed

CURVE_TOLERANCE = 2  # In thousandths of the em: far below a pixel at any size that we draw.
SIMPLIFIED_CHINESE_FACE = 2  # Of the collection's regional forms, the one that most of our Han characters are in.


def used_characters(paths):
    """Each printable character of the string sources, with a place that uses it."""
    used = {ord(character): "the language names" for name in strings.LANGUAGE_NAMES.values() for character in name}
    for entry in (entry for path in paths for entry in strings.parse(path)):
        used |= {ord(character): entry.place for text in entry.texts.values() for character in text if character >= " "}
    return used


def code_points(ranges):
    bounds = [[int(bound, 16) for bound in word.split("-")] for word in ranges]
    return {code for pair in bounds for code in range(pair[0], pair[-1] + 1)}


def subset_truetype(font, codes):
    """Keeps the hinting, which is what makes small text crisp."""
    subsetter = subset.Subsetter(subset.Options(layout_features=[], drop_tables=["GDEF", "GPOS", "GSUB", "DSIG"]))
    subsetter.populate(unicodes=codes)
    subsetter.subset(font)
    return font


def convert_to_truetype(font, codes):
    """Redraws the wanted cubic outlines as quadratic ones, so that the firmware needs only one font driver."""
    source, mapping = font.getGlyphSet(), font.getBestCmap()
    names = {code: mapping[code] for code in sorted(codes)}
    glyphs = {}
    for name in [".notdef", *names.values()]:
        pen = TTGlyphPen(None)
        source[name].draw(Cu2QuPen(pen, CURVE_TOLERANCE, reverse_direction=True))
        glyphs[name] = pen.glyph()

    builder = FontBuilder(font["head"].unitsPerEm, isTTF=True)
    builder.setupGlyphOrder(list(glyphs))
    builder.setupCharacterMap(names)
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: (source[name].width, getattr(glyphs[name], "xMin", 0)) for name in glyphs})
    builder.setupHorizontalHeader(ascent=font["hhea"].ascent, descent=font["hhea"].descent)
    builder.setupNameTable({"familyName": "Orvo CJK", "copyright": font["name"].getDebugName(0)})
    builder.setupPost(keepGlyphNames=False)
    builder.updateHead(created=font["head"].created, modified=font["head"].modified)
    builder.font.recalcTimestamp = False
    return builder.font


def build(source, wanted):
    """The font file, and the code points that it holds."""
    font = TTFont(source, fontNumber=SIMPLIFIED_CHINESE_FACE, recalcTimestamp=False)
    codes = wanted & set(font.getBestCmap())
    output = io.BytesIO()
    (subset_truetype if "glyf" in font else convert_to_truetype)(font, codes).save(output)
    return output.getvalue(), codes


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("list", help="the list of fonts")
    parser.add_argument("folder", type=Path, help="where NAME.ttf is written")
    parser.add_argument("sources", nargs="*", help="the string sources to cover")
    parser.add_argument("--embed", metavar="NAME", help="write only NAME.inc, that font as a C++ initialiser list")
    arguments = parser.parse_args()
    logging.getLogger("fontTools").setLevel(logging.ERROR)

    uncovered = {} if arguments.embed else used_characters(arguments.sources)
    for name, source, *ranges in (line.split() for _, line in source_lines(arguments.list)):
        wanted = code_points(set(ranges) - {"strings"}) | (set(uncovered) if "strings" in ranges else set())
        if not arguments.embed:
            data, covered = build(source, wanted)
            write_if_changed(arguments.folder / f"{name}.ttf", data)
            uncovered = {code: place for code, place in uncovered.items() if code not in covered}
        elif name == arguments.embed:
            write_if_changed(arguments.folder / f"{name}.inc", ",".join(map(str, build(source, wanted)[0])))
    for code, place in uncovered.items():
        raise SourceError(place, f"no font has U+{code:04X}")


if __name__ == "__main__":
    run(main)
