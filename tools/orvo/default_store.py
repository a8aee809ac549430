"""Builds the value of StdDefaults or MfgDefaults: an image of NVAR records (see engine/defaults/nvar_store.h).

    python3 -m orvo.default_store OUTPUT NAME:GUID:FILE ...

FILE holds the variable's default bytes. A variable that is named again becomes an update of its first record.
"""

import argparse
import struct
import uuid
from pathlib import Path

HEADER_SIZE = 10
LAST_RECORD = 0xFFFFFF
ASCII_NAME, DATA_ONLY, EXTENDED_HEADER, LIVE = 0x02, 0x08, 0x10, 0x80
HAS_CHECKSUM = 0x01
EXTENDED_HEADER_SIZE = 4


def encode_record(body, flags, is_last):
    """A record with a checksum. Unless it is the last of its chain, its update follows it directly."""
    flags |= LIVE | EXTENDED_HEADER
    size = HEADER_SIZE + len(body) + EXTENDED_HEADER_SIZE
    size_field = struct.pack("<H", size)
    trailer = struct.pack("<H", EXTENDED_HEADER_SIZE)
    checksum = -(flags + sum(size_field) + sum(body) + HAS_CHECKSUM + sum(trailer)) & 0xFF
    distance = (LAST_RECORD if is_last else size).to_bytes(3, "little")
    return b"NVAR" + size_field + distance + bytes([flags]) + body + bytes([HAS_CHECKSUM, checksum]) + trailer


def build_store(variables):
    """`variables` is a sequence of (name, GUID text, data)."""
    chains = {}
    for name, guid, data in variables:
        chains.setdefault((name, uuid.UUID(guid)), []).append(bytes(data))
    guids = list(dict.fromkeys(guid for _, guid in chains))

    image = b""
    for (name, guid), (first, *updates) in chains.items():
        head = bytes([guids.index(guid)]) + name.encode("ascii") + b"\0" + first
        image += encode_record(head, ASCII_NAME, is_last=not updates)
        for count, data in enumerate(updates, 1):
            image += encode_record(data, DATA_ONLY, is_last=count == len(updates))
    return image + b"".join(guid.bytes_le for guid in reversed(guids))


def variable_argument(text):
    name, guid, path = text.split(":", 2)
    return name, str(uuid.UUID(guid)), Path(path).read_bytes()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("output", type=Path)
    parser.add_argument("variables", type=variable_argument, nargs="+", metavar="NAME:GUID:FILE")
    arguments = parser.parse_args()
    arguments.output.write_bytes(build_store(arguments.variables))


if __name__ == "__main__":
    main()
