#!/usr/bin/python3
"""Makes a signed update image of the built firmware, under a version of your choice."""

import argparse
import sys
from pathlib import Path

from firmware import update
from firmware.disk import FatDisk
from firmware.state import BUILD, State

DEVELOPMENT_KEY = BUILD / "development-key.pem"
BOARD_ID = BUILD / "board" / "flash" / "board_id.txt"


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("version", type=int, help="for example 4802")
    parser.add_argument("--date", metavar="MM/DD/YYYY", help="the release date (default: the build's)")
    parser.add_argument("--model", help="the board that the update is for (default: the build's)")
    parser.add_argument("--key", type=Path, default=DEVELOPMENT_KEY, help="a private key (default: the build's)")
    parser.add_argument("--output", type=Path, default=BUILD, metavar="DIR", help="where MODEL-ORVO-VERSION.CAP goes")
    parser.add_argument("--stick", type=Path, metavar="STATE", help="also copy it to this state folder's stick")
    return parser.parse_args()


def main():
    arguments = parse_arguments()
    model = arguments.model or BOARD_ID.read_text().strip()
    built = (BUILD / "board.fv").read_bytes()
    volume = update.stamp_release(built, arguments.version, arguments.date or update.read_release(built)[1])
    path = arguments.output / f"{model}-ORVO-{arguments.version:04}.CAP"
    path.write_bytes(update.build_update(volume, model, arguments.key))
    if arguments.stick:
        state = State(arguments.stick)
        state.prepare()
        FatDisk(state.usb).write(path.name, path.read_bytes())
    print(path)


if __name__ == "__main__":
    try:
        main()
    except (OSError, ValueError) as error:
        sys.exit(f"make_update: error: {error}")
