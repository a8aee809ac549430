"""Turns a position-independent ELF executable into a PE32+ image for UEFI (PE/COFF 11.0; UEFI 2.10, 2.1.1).

runtime/image.ld leaves the first page free for the PE headers, so an ELF address is also the image's relative
address, and a crash address can be looked up in the ELF file as it is.
"""

import struct
from collections import defaultdict, namedtuple

PAGE_SIZE = 0x1000
FILE_ALIGNMENT = 0x200
SUBSYSTEMS = {"application": 10, "driver": 11}

CODE = 0x60000020  # code; executable and readable
CONSTANTS = 0x40000040  # initialised data; readable
VARIABLES = 0xC0000040  # initialised data; readable and writable
DISCARDABLE = 0x02000000
LOADED_SECTIONS = {".text": CODE, ".rdata": CONSTANTS, ".data": VARIABLES}

RESOURCE_DIRECTORY, RELOCATION_DIRECTORY, DEBUG_DIRECTORY = 2, 5, 6
DIRECTORY_COUNT = 16

ElfSection = namedtuple("ElfSection", "name type flags address offset size")
Section = namedtuple("Section", "name address size data characteristics")


class ImageError(Exception):
    pass


def align(value, boundary):
    return -(-value // boundary) * boundary


class Elf:
    ALLOCATED = 0x2
    RELA, NOBITS = 4, 8
    RELATIVE = 8  # R_X86_64_RELATIVE
    # What the linker makes for a dynamic loader; none of it is used once the relocations are converted.
    LOADER_SECTIONS = {".rela.dyn", ".rela.plt", ".dynamic", ".dynsym", ".dynstr", ".hash", ".gnu.hash"}

    def __init__(self, data):
        if data[:5] != b"\x7fELF\x02":
            raise ImageError("not a 64-bit ELF file")
        self.data = data
        self.entry, _, table = struct.unpack_from("<QQQ", data, 24)
        entry_size, count, names_index = struct.unpack_from("<HHH", data, 58)
        headers = [struct.unpack_from("<IIQQQQ", data, table + index * entry_size) for index in range(count)]
        names = headers[names_index][4]
        self.sections = [ElfSection(self._text(names + name), *rest) for name, *rest in headers]

    def _text(self, offset):
        return self.data[offset : self.data.index(0, offset)].decode()

    def contents(self, section):
        return self.data[section.offset : section.offset + section.size] if section.type != self.NOBITS else b""

    def loaded_sections(self):
        for section in self.sections:
            if not section.flags & self.ALLOCATED or not section.size or section.name in self.LOADER_SECTIONS:
                continue
            if section.name not in LOADED_SECTIONS:
                raise ImageError(f"section {section.name} has no place in a firmware image")
            yield section

    def pointers(self):
        """Yields (address, target) for each pointer into the image."""
        for section in self.sections:
            if section.type != self.RELA:
                continue
            for address, info, addend in struct.iter_unpack("<QQq", self.contents(section)):
                kind, symbol = info & 0xFFFFFFFF, info >> 32
                if kind == self.RELATIVE:
                    yield address, addend
                elif kind and not symbol:  # one that names a symbol is to an undefined one, and stays null
                    raise ImageError(f"relocation of type {kind} at {address:#x} cannot be expressed in a PE image")


def relocation_table(addresses):
    dir64 = 10 << 12
    pages = defaultdict(list)
    for address in sorted(addresses):
        pages[address & -PAGE_SIZE].append(dir64 | address % PAGE_SIZE)
    table = b""
    # An image without a table counts as fixed in place, so one without pointers gets a block of padding entries.
    for page, entries in (pages or {PAGE_SIZE: [0]}).items():
        entries += [0] * (len(entries) % 2)
        table += struct.pack(f"<II{len(entries)}H", page, 8 + 2 * len(entries), *entries)
    return table


def hii_resources(address, package_list):
    """A resource tree whose one leaf, of type "HII", is the package list (UEFI 2.10, 7.4.1)."""
    high_bit, english = 1 << 31, 0x409
    directory_size, leaf_size = 24, 16
    leaf = 3 * directory_size
    name = leaf + leaf_size
    type_name = struct.pack("<H", 3) + "HII".encode("utf-16-le")
    data = name + len(type_name)

    def directory(named, key, target):
        return struct.pack("<12xHHII", named, 1 - named, key, target)

    return (
        directory(1, high_bit | name, high_bit | directory_size)
        + directory(0, 1, high_bit | 2 * directory_size)
        + directory(0, english, leaf)
        + struct.pack("<II8x", address + data, len(package_list))
        + type_name
        + package_list
    )


DEBUG_ENTRY = struct.Struct("<12xIIII")


def debug_directory(address, file_offset, name):
    """A CodeView record, from which the platform's exception dump takes the image's name."""
    code_view = 2
    record = b"NB10" + bytes(12) + name.encode() + b"\0"
    return DEBUG_ENTRY.pack(code_view, len(record), address + DEBUG_ENTRY.size, file_offset + DEBUG_ENTRY.size) + record


class Image:
    HEADERS_SIZE = 0x400
    PE_HEADER_OFFSET = 0x40

    def __init__(self):
        self.sections = []
        self.directories = [(0, 0)] * DIRECTORY_COUNT

    @property
    def end_address(self):
        return align(self.sections[-1].address + self.sections[-1].size, PAGE_SIZE)

    @property
    def file_size(self):
        return self.HEADERS_SIZE + sum(align(len(section.data), FILE_ALIGNMENT) for section in self.sections)

    def add_directory(self, index, name, data, characteristics, size=None):
        self.directories[index] = (self.end_address, size or len(data))
        self.sections.append(Section(name, self.end_address, len(data), data, characteristics))

    def _headers(self, entry, subsystem):
        machine_x64, executable_large_address_aware = 0x8664, 0x0022
        pe32_plus, relocatable_and_nx_compatible = 0x20B, 0x0160
        code = sum(align(s.size, FILE_ALIGNMENT) for s in self.sections if s.characteristics == CODE)
        data = sum(align(s.size, FILE_ALIGNMENT) for s in self.sections) - code
        optional = struct.pack("<H2xII4xII", pe32_plus, code, data, entry, self.sections[0].address)
        optional += struct.pack("<QII16xII4x", 0, PAGE_SIZE, FILE_ALIGNMENT, self.end_address, self.HEADERS_SIZE)
        optional += struct.pack("<HH36xI", SUBSYSTEMS[subsystem], relocatable_and_nx_compatible, DIRECTORY_COUNT)
        optional += b"".join(struct.pack("<II", *directory) for directory in self.directories)
        dos = struct.pack("<2s58xI", b"MZ", self.PE_HEADER_OFFSET)
        coff = struct.pack("<HH12xHH", machine_x64, len(self.sections), len(optional), executable_large_address_aware)
        return dos + b"PE\0\0" + coff + optional

    def to_bytes(self, entry, subsystem):
        headers, body = self._headers(entry, subsystem), b""
        for section in self.sections:
            raw = bytes(section.data).ljust(align(len(section.data), FILE_ALIGNMENT), b"\0")
            offset = self.HEADERS_SIZE + len(body) if raw else 0
            fields = (section.size, section.address, len(raw), offset, section.characteristics)
            headers += struct.pack("<8sIIII12xI", section.name.encode(), *fields)
            body += raw
        return headers.ljust(self.HEADERS_SIZE, b"\0") + body


def convert(elf_bytes, name, subsystem, package_list=None):
    elf = Elf(elf_bytes)
    contents = {section: bytearray(elf.contents(section)) for section in elf.loaded_sections()}
    pointers = dict(elf.pointers())
    for address, target in pointers.items():
        section = next(s for s in contents if s.address <= address < s.address + s.size)
        struct.pack_into("<q", contents[section], address - section.address, target)

    image = Image()
    for section, data in contents.items():
        stored = data.rstrip(b"\0") if section.name == ".data" else data  # the loader supplies the zeros
        access = LOADED_SECTIONS[section.name]
        image.sections.append(Section(section.name, section.address, section.size, stored, access))
    if package_list:
        image.add_directory(RESOURCE_DIRECTORY, ".rsrc", hii_resources(image.end_address, package_list), CONSTANTS)
    debug = debug_directory(image.end_address, image.file_size, name)
    image.add_directory(DEBUG_DIRECTORY, ".debug", debug, CONSTANTS, DEBUG_ENTRY.size)
    image.add_directory(RELOCATION_DIRECTORY, ".reloc", relocation_table(pointers), CONSTANTS | DISCARDABLE)
    return image.to_bytes(elf.entry, subsystem)
