"""Rasterises a drawing into a POST logo: an 8-bit Windows bitmap on black, the colour of the screen around it."""

import argparse
import io
from pathlib import Path

from PIL import Image

from orvo import art
from orvo.source import Place, run, write_if_changed


def bitmap(svg, palette):
    drawing = art.rasterise(art.expand(svg, palette), Place(svg, 1))
    picture = Image.alpha_composite(Image.new("RGBA", drawing.size, "black"), drawing).convert("RGB")
    output = io.BytesIO()
    picture.quantize(method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE).save(output, "BMP")
    return output.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("svg", type=Path)
    parser.add_argument("--palette", required=True, help="the palette header")
    parser.add_argument("--output", required=True, help="the bitmap to write")
    arguments = parser.parse_args()
    write_if_changed(arguments.output, bitmap(arguments.svg, art.read_palette(arguments.palette)))


if __name__ == "__main__":
    run(main)
