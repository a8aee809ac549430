"""Makes a package list with a simple font (UEFI 2.10, section 33.3.2) and the strings of the driver that carries it.

The font holds, from GNU Unifont, every character beyond ASCII that the given files use, and the lines, blocks and
arrows of the character screen. A platform's own font rarely has more than Latin-1.
"""

import argparse
import re
import struct
from pathlib import Path

from orvo import strings
from orvo.source import enum_header, run, write_if_changed

PACKAGE_SIMPLE_FONTS = 0x07
GLYPH_WIDE = 0x02
UNIFONT_ROWS = 16

LINES = range(0x2500, 0x2580)
BLOCKS = range(0x2580, 0x25A0)
SYMBOLS = {*range(0x2190, 0x2196), *map(ord, "▲►▼◄")}


def read_unifont(path):
    """{code point: 16 rows of one or two bytes}"""
    lines = (line.split(":") for line in Path(path).read_text().split())
    return {int(code, 16): bytes.fromhex(rows) for code, rows in lines}


def used_characters(paths):
    text = "".join(Path(path).read_text(encoding="utf-8") for path in paths)
    escaped = {int(code, 16) for code in re.findall(r"\\x\{([0-9A-Fa-f]{1,4})\}", text)}
    return {code for code in escaped | set(map(ord, text)) if 0xA0 <= code <= 0xFFFF}


def to_cell_height(code, rows):
    """Pads 16 rows to 19, on the usual baseline. Lines and blocks go on to the edges, where their neighbours begin."""
    if code in LINES or code in BLOCKS:
        return rows[1:2] + rows + rows[-2:]
    return bytes(1) + rows + bytes(2)


def font_package(codes, unifont):
    narrow, wide = [], []
    for code in sorted(codes & unifont.keys()):
        rows = unifont[code]
        if len(rows) == UNIFONT_ROWS:
            narrow.append(struct.pack("<HB", code, 0) + to_cell_height(code, rows))
        else:
            halves = to_cell_height(code, rows[0::2]) + to_cell_height(code, rows[1::2])
            wide.append(struct.pack("<HB", code, GLYPH_WIDE) + halves + bytes(3))
    return strings.package(PACKAGE_SIMPLE_FONTS, struct.pack("<HH", len(narrow), len(wide)) + b"".join(narrow + wide))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("texts", nargs="*", help="the files whose characters the font must have")
    parser.add_argument("--unifont", required=True, help="unifont.hex")
    parser.add_argument("--strings", required=True, help="the driver's own .strings source")
    parser.add_argument("--guid", required=True, help="the package list's GUID")
    parser.add_argument("--output", required=True, help="the package list to write")
    parser.add_argument("--header", required=True, help="the C++ header that names the driver's strings")
    arguments = parser.parse_args()

    codes = used_characters([*arguments.texts, arguments.strings]) | SYMBOLS | {*LINES, *BLOCKS}
    codes |= set(map(ord, "".join(strings.LANGUAGE_NAMES.values()))) - set(range(0x80))
    entries = strings.load([arguments.strings])
    packages = font_package(codes, read_unifont(arguments.unifont)) + strings.string_packages(entries)
    write_if_changed(arguments.output, strings.package_list(arguments.guid, packages))
    write_if_changed(arguments.header, enum_header("PostText", "uint16_t", entries, strings.NO_TOKEN))


if __name__ == "__main__":
    run(main)
