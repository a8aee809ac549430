"""The encoding of IFR opcodes (UEFI 2.10, section 33.3.8). The numbers come from the driver's own header."""

import re
import struct
from pathlib import Path

HEADER = Path(__file__).resolve().parents[3] / "uefi" / "hii_ifr.h"
OPCODES = {name: int(code, 0) for name, code in re.findall(r"EFI_IFR_(\w+)_OP = (\w+)", HEADER.read_text())}

MAX_LENGTH = 0x7F
SCOPE = 0x80
NO_OFFSET = 0xFFFF

SIZE_CODES = {1: 0, 2: 1, 4: 2, 8: 3}  # By width; both the value type and the size flags of a number.
TYPE_BOOLEAN, TYPE_TIME, TYPE_DATE, TYPE_STRING, TYPE_OTHER, TYPE_BUFFER, TYPE_REF = 4, 5, 6, 7, 8, 11, 12

STANDARD_DEFAULTS, MANUFACTURING_DEFAULTS = 0, 1  # the default classes of UEFI 2.10


def pack(layout, *values):
    return struct.pack("<" + layout, *values)


def number(value, width):
    return value.to_bytes(width, "little")


def op(name, body=b"", scope=None):
    """One opcode. With `scope` (which may be empty) it is followed by those opcodes and an END."""
    length = 2 + len(body)
    if length > MAX_LENGTH:
        raise OverflowError(f"{name} would take {length} bytes, and an opcode has at most {MAX_LENGTH}")
    if scope is None:
        return bytes([OPCODES[name], length]) + body
    return bytes([OPCODES[name], length | SCOPE]) + body + scope + op("END")
