"""Sections, firmware files and firmware volumes (PI 1.8, volume 3)."""

import lzma
import struct
import uuid
from collections import namedtuple
from enum import IntEnum

from .pe import align

BLOCK_SIZE = 0x1000
ERASED = b"\xff"
FFS2 = "8C8CE578-8A3D-4F1C-9935-896185C32DD3"
LZMA_ENCAPSULATION = "EE4E5898-3914-4259-9D6E-DC7BD79403CF"

VOLUME_HEADER = struct.Struct("<16x16sQ4sIHHHxBIIII")
FILE_HEADER_SIZE = 24
SECTION_HEADER_SIZE = 4
FILE_STATE = 0x07  # header and data valid
STORED_STATE = FILE_STATE ^ 0xFF  # the same in a volume, since flash erases to ones
MAX_SIZE = 0xFFFFFE  # of a section or file with the short header, which is all that a 4 MiB slot needs


class FileType(IntEnum):
    RAW = 0x01
    FREEFORM = 0x02
    DRIVER = 0x07
    APPLICATION = 0x09
    VOLUME = 0x0B
    PAD = 0xF0


class SectionType(IntEnum):
    COMPRESSION = 0x01
    GUID_DEFINED = 0x02
    PE32 = 0x10
    DEPEX = 0x13
    NAME = 0x15
    VOLUME = 0x17
    FREEFORM = 0x18
    RAW = 0x19


class VolumeError(Exception):
    pass


def guid_bytes(text):
    return uuid.UUID(text).bytes_le


def guid_text(data):
    return str(uuid.UUID(bytes_le=bytes(data))).upper()


def size_field(size):
    if size > MAX_SIZE:
        raise VolumeError(f"{size} bytes do not fit a 24-bit size")
    return size.to_bytes(3, "little")


def join_aligned(parts, boundary, filler):
    """Pads between the parts, but not after the last: the dispatcher passes over a file that ends in padding."""
    joined = bytearray()
    for part in parts:
        joined += filler * (-len(joined) % boundary) + part
    return bytes(joined)


def section(kind, data):
    return size_field(SECTION_HEADER_SIZE + len(data)) + bytes([kind]) + data


def join_sections(sections):
    return join_aligned(sections, 4, b"\0")


def split_sections(data):
    """Yields (type, contents)."""
    offset = 0
    while offset + SECTION_HEADER_SIZE <= len(data):
        size = int.from_bytes(data[offset : offset + 3], "little")
        yield data[offset + 3], data[offset + SECTION_HEADER_SIZE : offset + size]
        offset = align(offset + size, 4)


def name_section(name):
    return section(SectionType.NAME, (name + "\0").encode("utf-16-le"))


def depex_section(protocols):
    """Lets the driver start once all the protocols are installed; with none, at once."""
    push, conjunction, true, end = b"\x02", b"\x03", b"\x06", b"\x08"
    operands = [push + guid_bytes(protocol) for protocol in protocols] or [true]
    return section(SectionType.DEPEX, b"".join(operands) + conjunction * (len(operands) - 1) + end)


def compress(data):
    """LZMA with the 13-byte header. Firmware decoders need the real size in it, where Python writes "unknown"."""
    packed = lzma.compress(data, lzma.FORMAT_ALONE, preset=4)
    return packed[:5] + struct.pack("<Q", len(data)) + packed[13:]


def guided_lzma_section(data):
    header_size, processing_required = 24, 1
    header = guid_bytes(LZMA_ENCAPSULATION) + struct.pack("<HH", header_size, processing_required)
    return section(SectionType.GUID_DEFINED, header + compress(data))


def unpack_guided_lzma(contents):
    (data_offset,) = struct.unpack_from("<H", contents, 16)
    return lzma.decompress(contents[data_offset - SECTION_HEADER_SIZE :], lzma.FORMAT_ALONE)


class File(namedtuple("File", "guid type body")):
    @classmethod
    def of_sections(cls, guid, kind, sections):
        return cls(guid.upper(), kind, join_sections(sections))

    @classmethod
    def parse(cls, data, offset=0):
        size = int.from_bytes(data[offset + 20 : offset + 23], "little")
        body = bytes(data[offset + FILE_HEADER_SIZE : offset + size])
        return cls(guid_text(data[offset : offset + 16]), data[offset + 18], body)

    @property
    def sections(self):
        return [] if self.type in (FileType.RAW, FileType.PAD) else list(split_sections(self.body))

    @property
    def name(self):
        names = (data.decode("utf-16-le").rstrip("\0") for kind, data in self.sections if kind == SectionType.NAME)
        return next(names, self.guid)

    def to_bytes(self, state=FILE_STATE):
        no_data_checksum = 0xAA
        identity = guid_bytes(self.guid)
        description = bytes([self.type, 0]) + size_field(FILE_HEADER_SIZE + len(self.body))
        header_checksum = -sum(identity + description) & 0xFF
        return identity + bytes([header_checksum, no_data_checksum]) + description + bytes([state]) + self.body


def pad_file(body):
    return File(guid_text(ERASED * 16), FileType.PAD, body)


def build_volume(files, size=None, name=None):
    """A volume of the given size, or of as many blocks as the files need."""
    attributes, revision = 0x0004FEFF, 2  # readable, memory-mapped, erased to ones, 16-byte aligned
    extended_header = 0
    if name:  # the name lies in an extended header, which a pad file wraps
        files = [pad_file(guid_bytes(name) + struct.pack("<I", 20)), *files]
        extended_header = VOLUME_HEADER.size + FILE_HEADER_SIZE
    body = join_aligned((file.to_bytes(STORED_STATE) for file in files), 8, ERASED)
    needed = VOLUME_HEADER.size + len(body)
    if not size:
        size = align(needed, BLOCK_SIZE)
        # Free space too short for a file header reads to strict parsers as a file cut short: give it a block more.
        if 0 < size - needed < FILE_HEADER_SIZE:
            size += BLOCK_SIZE
    if needed > size:
        raise VolumeError(f"the files need {needed} bytes, and the volume has {size}")

    def header(checksum):
        identity = (guid_bytes(FFS2), size, b"_FVH", attributes, VOLUME_HEADER.size)
        return VOLUME_HEADER.pack(*identity, checksum, extended_header, revision, size // BLOCK_SIZE, BLOCK_SIZE, 0, 0)

    checksum = -sum(word for (word,) in struct.iter_unpack("<H", header(0))) & 0xFFFF
    return (header(checksum) + body).ljust(size, ERASED)


def volume_size(volume):
    return VOLUME_HEADER.unpack_from(volume)[1]


def volume_name(volume):
    extended_header = VOLUME_HEADER.unpack_from(volume)[6]
    return guid_text(volume[extended_header : extended_header + 16]) if extended_header else None


def walk_volume(volume):
    """Yields (offset, file)."""
    offset = VOLUME_HEADER.unpack_from(volume)[4]
    while offset + FILE_HEADER_SIZE <= volume_size(volume) and volume[offset + 23] != ERASED[0]:
        file = File.parse(volume, offset)
        yield offset, file
        offset = align(offset + FILE_HEADER_SIZE + len(file.body), 8)


def volume_files(volume):
    return [file for _, file in walk_volume(volume) if file.type != FileType.PAD]
