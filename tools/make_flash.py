#!/usr/bin/python3
"""The steps from linked programs to the board's two flash units, one sub-command each."""

import argparse
import struct
import sys
from pathlib import Path

from firmware import flash, nvram, pe, platform, update
from firmware import volume as fv

# The platform's own setting for the resolution of its console: POST appears at that of setup.
FACTORY_VARIABLES = {
    ("PlatformConfig", "7235C51C-0C80-4CAB-87AC-3B084A6304B1"): nvram.Variable(struct.pack("<II", 1024, 768)),
}


def read_files(paths):
    return [fv.File.parse(path.read_bytes()) for path in paths]


def make_image(arguments):
    package_list = arguments.hii.read_bytes() if arguments.hii else None
    return pe.convert(arguments.elf.read_bytes(), arguments.output.stem, arguments.subsystem, package_list)


def parse_section(description):
    kind, _, value = description.partition(":")
    if kind == "pe32":
        return fv.section(fv.SectionType.PE32, Path(value).read_bytes())
    if kind == "raw":
        return fv.section(fv.SectionType.RAW, Path(value).read_bytes())
    if kind == "freeform":
        guid, _, path = value.partition(":")
        return fv.section(fv.SectionType.FREEFORM, fv.guid_bytes(guid) + Path(path).read_bytes())
    if kind == "depex":
        return fv.depex_section(value.split(",") if value else [])
    raise fv.VolumeError(f"unknown kind of section: {description}")


def make_file(arguments):
    sections = [parse_section(description) for description in arguments.sections]
    sections.append(fv.name_section(arguments.output.stem))
    return fv.File.of_sections(arguments.guid, fv.FileType[arguments.type.upper()], sections).to_bytes()


def make_volume(arguments):
    files = read_files(arguments.files)
    names = {}
    for file in files:
        if names.setdefault(file.guid, file.name) != file.name:
            raise fv.VolumeError(f"{names[file.guid]} and {file.name} have the same GUID")
    volume = fv.build_volume(files)
    if len(volume) > flash.SLOT_SIZE:
        largest = sorted(files, key=lambda file: -len(file.body))[:5]
        sizes = ", ".join(f"{file.name} {len(file.body) >> 10} KiB" for file in largest)
        raise fv.VolumeError(f"{len(volume) >> 10} KiB do not fit a slot of {flash.SLOT_SIZE >> 10} KiB ({sizes})")
    return volume


def make_platform(arguments):
    return platform.build_platform(arguments.stock.read_bytes(), read_files(arguments.files))


def make_writable(arguments):
    variables = nvram.write_variables(arguments.nvram.read_bytes(), FACTORY_VARIABLES)
    return flash.build_flash(arguments.volume.read_bytes(), variables)


def make_key(arguments):
    return update.public_key(arguments.pem)


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    commands = parser.add_subparsers(required=True)

    def command(name, make, summary):
        sub = commands.add_parser(name, help=summary)
        sub.add_argument("output", type=Path)
        sub.set_defaults(make=make)
        return sub

    image = command("image", make_image, "a PE32+ image from an ELF executable")
    image.add_argument("elf", type=Path)
    image.add_argument("--subsystem", choices=pe.SUBSYSTEMS, default="driver")
    image.add_argument("--hii", type=Path, help="an HII package list for the resource section")

    file = command("file", make_file, "a firmware file from sections")
    file.add_argument("guid")
    file.add_argument("type", choices=["driver", "application", "freeform"])
    file.add_argument("sections", nargs="+", help="pe32:FILE, raw:FILE, freeform:GUID:FILE or depex:[GUID,...]")

    command("volume", make_volume, "the board volume from firmware files").add_argument("files", nargs="+", type=Path)

    command("key", make_key, "the update key, for the read-only unit").add_argument("pem", type=Path)

    read_only = command("platform", make_platform, "the read-only unit: the stock firmware with files added")
    read_only.add_argument("stock", type=Path)
    read_only.add_argument("files", nargs="+", type=Path)

    writable = command("writable", make_writable, "the writable unit: the board volume and a new variable store")
    writable.add_argument("volume", type=Path)
    writable.add_argument("nvram", type=Path)
    return parser.parse_args()


def main():
    arguments = parse_arguments()
    try:
        arguments.output.write_bytes(arguments.make(arguments))
    except (OSError, ValueError, pe.ImageError, fv.VolumeError) as error:
        sys.exit(f"{arguments.output}: error: {error}")


if __name__ == "__main__":
    main()
