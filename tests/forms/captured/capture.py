#!/usr/bin/env python3
"""Captures, from the reference board, the HII package lists of the drivers with forms that this project did not write.

Usage: tests/forms/captured/capture.py [NAME...] (after `make build`); with names, only those fixtures are written. The board gets a TPM 2.0 (Debian's swtpm) and a second
network card with Debian's iPXE EFI option ROM, so that the TCG2 and the option ROM's forms are there too. Each package
list goes into this folder as NAME.hii, its forms package into tests/fuzz/seeds/forms/captured-NAME. iPXE makes up the
GUIDs of its package list and formset at every power-on, so its capture differs from one run to the next only in those.
"""

import struct
import sys
import tempfile
from pathlib import Path

FOLDER = Path(__file__).resolve().parent
ROOT = FOLDER.parents[2]
sys.path[:0] = [str(ROOT / "tools"), str(ROOT / "tests" / "firmware")]

from harness import Board  # noqa: E402

OPTION_ROM = "/usr/lib/ipxe/qemu/efi-e1000.rom"
SEEDS = ROOT / "tests" / "fuzz" / "seeds" / "forms"

# A fixture's name for the formset title that it is found under, in English. Per network card the first one counts.
FIXTURES = {
    "OVMF Platform Configuration": "platform",
    "iSCSI Configuration": "iscsi",
    "IPv4 Network Configuration": "ipv4",
    "IPv6 Network Configuration": "ipv6",
    "VLAN Configuration": "vlan",
    "HTTP Boot Configuration": "http_boot",
    "Tls Auth Configuration": "tls",
    "RAM Disk Configuration": "ram_disk",
    "Secure Boot Configuration": "secure_boot",
    "TCG2 Configuration": "tcg2",
    "iPXE": "option_rom",
    "Standard Opcodes": "standard_opcodes",
}

LIST_HEADER = struct.Struct("<16sI")
PACKAGE_FORMS, PACKAGE_STRINGS, PACKAGE_END = 0x02, 0x04, 0xDF
FORM_SET_OPCODE = 0x0E


def split_lists(blob):
    while len(blob) >= LIST_HEADER.size:
        _, length = LIST_HEADER.unpack_from(blob)
        if length < LIST_HEADER.size:
            break
        yield blob[:length]
        blob = blob[length:]


def packages(package_list):
    position = LIST_HEADER.size
    while position + 4 <= len(package_list):
        (header,) = struct.unpack_from("<I", package_list, position)
        length, kind = header & 0xFFFFFF, header >> 24
        if kind == PACKAGE_END or length < 4:
            return
        yield kind, package_list[position : position + length]
        position += length


# String blocks (UEFI 2.10, section 33.3.6.2) that the platform's drivers and iPXE write.
BLOCK_END, BLOCK_DUPLICATE, BLOCK_SKIP2, BLOCK_SKIP1, BLOCK_UCS2 = 0x00, 0x20, 0x21, 0x22, 0x14
BLOCK_EXT1, BLOCK_EXT2, BLOCK_EXT4 = 0x30, 0x31, 0x32
LANGUAGE_OFFSET = 4 + 4 + 4 + 32 + 2  # after the header, its size, the string offset, the window and the name


def english_strings(package):
    """The texts of an English strings package, by token."""
    header_size, position = struct.unpack_from("<II", package, 4)
    if not package[LANGUAGE_OFFSET:header_size].startswith(b"en"):
        return None
    texts, token = {}, 1
    while position < len(package) and (block := package[position]) != BLOCK_END:
        position += 1
        if block == BLOCK_UCS2:
            end = position
            while package[end : end + 2] != b"\0\0":
                end += 2
            texts[token] = package[position:end].decode("utf-16-le")
            token, position = token + 1, end + 2
        elif block == BLOCK_SKIP2:
            token, position = token + struct.unpack_from("<H", package, position)[0], position + 2
        elif block == BLOCK_SKIP1:
            token, position = token + package[position], position + 1
        elif block == BLOCK_DUPLICATE:
            token, position = token + 1, position + 2
        elif block in (BLOCK_EXT1, BLOCK_EXT2, BLOCK_EXT4):  # the block's kind, then its length
            width = {BLOCK_EXT1: "<B", BLOCK_EXT2: "<H", BLOCK_EXT4: "<I"}[block]
            position += struct.unpack_from(width, package, position + 1)[0] - 1
        else:
            break  # a kind that these drivers do not write: the tokens up to here are enough to find titles
    return texts


def title_of(package_list):
    forms = [package for kind, package in packages(package_list) if kind == PACKAGE_FORMS]
    tables = [english_strings(package) for kind, package in packages(package_list) if kind == PACKAGE_STRINGS]
    tables = [table for table in tables if table]
    if not forms or not tables or forms[0][4] != FORM_SET_OPCODE:
        return None, forms
    (title,) = struct.unpack_from("<H", forms[0], 4 + 2 + 16)
    return tables[0].get(title, ""), forms


def capture(board):
    board.add_image("HiiCapture")
    board.add_image("StandardOpcodes")
    board.add_tpm()
    board.add_network_card("e1000", OPTION_ROM)
    board.power_on(network="user,restrict=on")
    found = board.wait_for_log(r"hii capture: ([0-9A-Fa-f]+) ([0-9A-Fa-f]+)\n")
    address, size = (int(number, 16) for number in found.groups())
    with tempfile.TemporaryDirectory() as folder:
        dump = Path(folder) / "lists"
        board.qmp.call("pmemsave", val=address, size=size, filename=str(dump))
        return dump.read_bytes()


def main():
    wanted = set(sys.argv[1:]) or set(FIXTURES.values())
    with Board() as board:
        blob = capture(board)
    found = {}
    for package_list in split_lists(blob):
        title, forms = title_of(package_list)
        if title is None:
            continue
        name = next((name for prefix, name in FIXTURES.items() if title.startswith(prefix)), None)
        print(f"{title!r}: {len(package_list)} bytes" + ("" if name else ", not kept"))
        if name in wanted and name not in found:
            found[name] = (package_list, forms[0])
    SEEDS.mkdir(parents=True, exist_ok=True)
    for name, (package_list, forms) in sorted(found.items()):
        (FOLDER / f"{name}.hii").write_bytes(package_list)
        (SEEDS / f"captured-{name}").write_bytes(forms)
    missing = wanted - set(found)
    if missing:
        sys.exit(f"not found: {', '.join(sorted(missing))}")


if __name__ == "__main__":
    main()
