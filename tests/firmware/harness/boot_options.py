"""Device paths and load options (UEFI 2.10, sections 3.1.3 and 10.3), for seeding a board's variables."""

import struct
import uuid

from firmware.nvram import GLOBAL_VARIABLE
from firmware.system_disk import PARTITION_SECTORS, PARTITION_START, create_gpt_disk

PARTITION = "0F3D5B1A-7C42-4E96-8A1D-2B6C9E0F4A57"
WAIT_FOR_EVER = 0xFFFF
END = b"\x7f\xff\x04\x00"


def node(kind, subtype, payload):
    return struct.pack("<BBH", kind, subtype, 4 + len(payload)) + payload


def file_node(name):
    return node(4, 4, f"{name}\0".encode("utf-16le"))


def gpt_partition(guid):
    """The partition of a disk made by create_gpt_disk."""
    return node(4, 1, struct.pack("<IQQ16sBB", 1, PARTITION_START, PARTITION_SECTORS, uuid.UUID(guid).bytes_le, 2, 2))


def write_option(board, number, description, path, data=b""):
    path += END
    option = struct.pack("<IH", 1, len(path)) + f"{description}\0".encode("utf-16le") + path + data
    board.variables.write(f"Boot{number:04X}", GLOBAL_VARIABLE, option)
    return option


def write_order(board, *numbers):
    board.variables.write("BootOrder", GLOBAL_VARIABLE, struct.pack(f"<{len(numbers)}H", *numbers))


def read_order(board):
    return [number for (number,) in struct.iter_unpack("<H", board.variables.read("BootOrder"))]


def description(board, number):
    return board.variables.read(f"Boot{number:04X}")[6:].decode("utf-16le", "replace").partition("\0")[0]


def set_timeout(board, seconds):
    board.variables.write("Timeout", GLOBAL_VARIABLE, struct.pack("<H", seconds))


def add_targets(board, count):
    """Options 1, 2, ... that each start an application that returns."""
    create_gpt_disk(board.state.disk, PARTITION).write("target.efi", board.image("BootTarget"))
    path = gpt_partition(PARTITION) + file_node("\\target.efi")
    options = {n: write_option(board, n, f"Target {n}", path, b"data %d" % n) for n in range(1, count + 1)}
    write_order(board, *options)
    return options


def started(board, count):
    """The numbers of the next targets that start."""
    return [int(board.wait_for_log(r"^target: option (\w+)")[1], 16) for _ in range(count)]


def add_form_visitor(board, title):
    """Option 1 starts an application that shows the formset of this title through SendForm, and then returns."""
    create_gpt_disk(board.state.disk, PARTITION).write("visitor.efi", board.image("FormVisitor"))
    write_option(board, 1, "Form visitor", gpt_partition(PARTITION) + file_node("\\visitor.efi"), title.encode())
    write_order(board, 1)
