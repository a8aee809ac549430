"""Rasterises the SVG art into the board's image package, and writes a header that names the images.

Each folder of art has an images.txt with a line for each image:

    Name [id] file.svg [size=WxH] [frames=N] [key=value ...]

In the SVG, {{key}} is a value of that line, {{Accent}} is kAccent of the palette, and {{= frame * 30 }} is arithmetic
over `frame` and `frames`. A value may itself name a palette colour. The frames of an animation take consecutive ids.
On a screen that is not 4:3 an image keeps its proportions, unless its line says fit=fill: then it is stretched to its
box, as a grid under a curve or a track under a slider must be.

The package, which board/images serves: the count (u32), then for each image by rising id its id, offset and size
(u32 each), then the PNG files.
"""

import argparse
import hashlib
import io
import math
import re
import shlex
import struct
import subprocess
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

from PIL import Image

from orvo.source import Place, SourceError, enum_header, number_entries, run, source_lines, write_if_changed

FIRST_UNPINNED_ID = 3000
ARITHMETIC = {"sin": math.sin, "cos": math.cos, "pi": math.pi, "min": min, "max": max, "abs": abs, "__builtins__": {}}


@dataclass
class Entry:
    name: str
    number: int | None
    place: Place
    svg: Path
    values: dict
    span: int


def parse(path):
    for place, line in source_lines(path):
        match = re.fullmatch(r"([A-Za-z]\w*)\s+(?:(\d+|0x[0-9A-Fa-f]+)\s+)?(\S+\.svg)(\s.*)?", line)
        pairs = [word.split("=", 1) for word in shlex.split(match[4] or "")] if match else []
        if not match or any(len(pair) != 2 for pair in pairs):
            raise SourceError(place, "expected 'Name [id] file.svg [key=value ...]'")
        svg, values = Path(path).parent / match[3], dict(pairs)
        if not svg.exists():
            raise SourceError(place, f"there is no {svg}")
        yield Entry(match[1], int(match[2], 0) if match[2] else None, place, svg, values, int(values.get("frames", 1)))


def read_palette(path):
    """The ARGB constants of the palette header, as SVG colours."""
    colours = {}
    for name, value in re.findall(r"\bk(\w+) = (0x[0-9A-Fa-f]{8}|k\w+);", Path(path).read_text()):
        if value.startswith("k"):
            colours[name] = colours[value[1:]]
        else:
            alpha, red, green, blue = bytes.fromhex(value[2:])
            colours[name] = f"#{value[4:]}" if alpha == 255 else f"rgba({red},{green},{blue},{alpha / 255:.3f})"
    return colours


def expand(svg, palette, values=None, frame=0, frames=1):
    """The text of an SVG file with its placeholders filled in."""
    values = values or {}
    text = Path(svg).read_text(encoding="utf-8")

    def replace(match):
        word = match[1].strip()
        try:
            if word.startswith("="):
                return f"{eval(word[1:].strip(), ARITHMETIC | {'frame': frame, 'frames': frames}):.5g}"
            return palette.get(values[word], values[word]) if word in values else palette[word]
        except (KeyError, NameError, SyntaxError):
            raise SourceError(Place(svg, text.count("\n", 0, match.start()) + 1), f"{match[0]} has no value") from None

    return re.sub(r"\{\{(.*?)\}\}", replace, text)


def rasterise(text, place, size=None):
    """An RGBA picture of an SVG text; `size` is "WxH" or None for the drawing's own."""
    options = ["--width", size.split("x")[0], "--height", size.split("x")[1]] if size else []
    result = subprocess.run(["rsvg-convert", *options], input=text.encode(), capture_output=True)
    if result.returncode != 0:
        raise SourceError(place, result.stderr.decode().strip())
    return Image.open(io.BytesIO(result.stdout)).convert("RGBA")


def compact_png(picture):
    if picture.getchannel("A").getextrema() == (255, 255):
        picture = picture.convert("RGB")
    output = io.BytesIO()
    picture.save(output, "PNG", optimize=True)
    return output.getvalue()


def render(entry, frame, palette, cache):
    text, size = expand(entry.svg, palette, entry.values, frame, entry.span), entry.values.get("size")
    cached = cache / f"{entry.name}-{frame}-{hashlib.sha256(f'{size}{text}'.encode()).hexdigest()[:12]}.png"
    if not cached.exists():
        write_if_changed(cached, compact_png(rasterise(text, entry.place, size)))
    return cached.read_bytes()


def image_package(images):
    offset = 4 + 12 * len(images)
    index = struct.pack("<I", len(images))
    for number in sorted(images):
        index += struct.pack("<III", number, offset, len(images[number]))
        offset += len(images[number])
    return index + b"".join(images[number] for number in sorted(images))


def filling_images(entries):
    """A line of the header: the ids of the images that are stretched to their box, every frame of an animation."""
    ids = [entry.number + frame for entry in entries if entry.values.get("fit") == "fill" for frame in range(entry.span)]
    return f"inline constexpr uint32_t kFillingImageIds[] = {{{', '.join(map(str, sorted(ids)))}}};\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("lists", nargs="*", help="the images.txt files")
    parser.add_argument("--header", help="the C++ header to write")
    parser.add_argument("--output", type=Path, help="the package to write; the single PNGs are kept beside it")
    parser.add_argument("--palette", help="the palette header")
    arguments = parser.parse_args()

    entries = [entry for path in sorted(arguments.lists) for entry in parse(path)]
    number_entries(entries, FIRST_UNPINNED_ID)
    if arguments.header:
        header = enum_header("ImageId", "uint32_t", entries, 0)
        write_if_changed(arguments.header, header.removesuffix("}\n") + filling_images(entries) + "}\n")
    if arguments.output:
        palette, cache = read_palette(arguments.palette), arguments.output.parent / "art"
        with ThreadPoolExecutor() as pool:
            jobs = {
                entry.number + frame: pool.submit(render, entry, frame, palette, cache)
                for entry in entries
                for frame in range(entry.span)
            }
        write_if_changed(arguments.output, image_package({number: job.result() for number, job in jobs.items()}))


if __name__ == "__main__":
    run(main)
