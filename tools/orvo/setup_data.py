"""Compiles the readable setup data into the blob that goes into the driver's firmware file.

One statement per line. GUID is a GUID or a name given to one.

    guid NAME GUID
    root GUID                         the identity of the engine's own root page
    variable INDEX NAME GUID [size=N] [attributes=nv,bs,rt] [direct] [cache-only] [never-written]
    reserve COUNT GUID                fills every unused index below COUNT with an inert variable
    special GUID [kind=KIND] [fv-file] [paths=A|B] [notifies-driver]
    formset GUID class=N subclass=N package-length=N
    page FORM-ID [parent=PAGE] [title=TOKEN]       a page of the latest formset, numbered from 1

The layout of the blob is declared in engine/setup_data/blob.h.
"""

import argparse
import struct
import uuid
from pathlib import Path

from orvo.source import Place, SourceError, run, source_lines

SIGNATURE = b"ORVO SETUP DATA"
HEADER = struct.Struct("<20s16s4x7I")
SCREEN_CONFIG = struct.pack("<8x3H2x", 3, 4, 22)
VARIABLE = struct.Struct("<16s80sIII12xH6x")
PAGE = struct.Struct("<8xHH2xHHH8xI")
SPECIAL = struct.Struct("<16s80sB3xI")
NAME_LENGTH = 39

ATTRIBUTES = {"nv": 1, "bs": 2, "rt": 4}
VARIABLE_FLAGS = {"never-written": 0x2, "cache-only": 0x4, "direct": 0x1000}
SPECIAL_FLAGS = {"kind": 0x1, "fv-file": 0x2, "paths": 0x4, "notifies-driver": 0x8}
SPECIAL_KINDS = {
    "boot-order": 1,
    "special-action": 2,
    "driver-callback": 3,
    "language": 5,
    "legacy-group-order": 7,
    "drive-security": 8,
    "dynamic-pages": 14,
    "driver-health-list": 16,
    "driver-health-item": 17,
    "driver-order": 18,
}


class BadStatement(Exception):
    pass


def look_up(table, word, what):
    if word not in table:
        raise BadStatement(f"unknown {what} '{word}'")
    return table[word]


def parse_options(words, allowed):
    options = dict(word.partition("=")[::2] for word in words)
    for name in options:
        look_up(dict.fromkeys(allowed), name, "option")
    return options


def encode_name(text):
    if len(text) > NAME_LENGTH:
        raise BadStatement(f"'{text}' is longer than {NAME_LENGTH} characters")
    return text.encode("utf-16-le")


def encode_list(records, base=0):
    """A count, the offset of each record, then the records."""
    offset = base + 4 + 4 * len(records)
    index = struct.pack("<I", len(records))
    for record in records:
        index += struct.pack("<I", offset)
        offset += len(record)
    return index + b"".join(records)


class SetupData:
    def __init__(self):
        self.guids = {}
        self.root = bytes(16)
        self.variables = {}
        self.specials = {}
        self.formsets = []
        self.package_lengths = []
        self.pages = [PAGE.pack(0, 0, 0, 0, 0, 0)]

    def guid(self, word):
        try:
            return self.guids.get(word) or uuid.UUID(word).bytes_le
        except ValueError:
            raise BadStatement(f"'{word}' is not a GUID") from None

    def on_guid(self, name, value):
        self.guids[name] = self.guid(value)

    def on_root(self, guid):
        self.root = self.guid(guid)

    def on_variable(self, index, name, guid, *words):
        options = parse_options(words, ["size", "attributes", *VARIABLE_FLAGS])
        if int(index) in self.variables:
            raise BadStatement(f"variable {index} is defined twice")
        names = filter(None, options.get("attributes", "").split(","))
        attributes = sum(look_up(ATTRIBUTES, word, "attribute") for word in names)
        flags = sum(VARIABLE_FLAGS.get(option, 0) for option in options)
        size = int(options.get("size", "0"), 0)
        self.variables[int(index)] = VARIABLE.pack(self.guid(guid), encode_name(name), attributes, 0, flags, size)

    def on_reserve(self, count, guid):
        for index in set(range(int(count))) - set(self.variables):
            self.on_variable(index, f"Reserved{index}", guid, "cache-only", "never-written")

    def on_special(self, name, *words):
        options = parse_options(words, SPECIAL_FLAGS)
        guid = self.guid(name)
        if guid in self.specials:
            raise BadStatement(f"'{name}' is special already")
        kind = look_up(SPECIAL_KINDS, options["kind"], "kind") if "kind" in options else 0
        flags = sum(SPECIAL_FLAGS[option] for option in options)
        self.specials[guid] = SPECIAL.pack(guid, encode_name(options.get("paths", "")), flags, kind)

    def on_formset(self, guid, *words):
        fields = ["class", "subclass", "package-length"]
        options = parse_options(words, fields)
        formset_class, subclass, length = (int(options.get(field, "0"), 0) for field in fields)
        self.formsets.append(struct.pack("<16sHH", self.guid(guid), formset_class, subclass))
        self.package_lengths.append(struct.pack("<I4x", length))

    def on_page(self, form_id, *words):
        if not self.formsets:
            raise BadStatement("a page needs a formset before it")
        options = parse_options(words, ["parent", "title"])
        title, parent = (int(options.get(field, "0"), 0) for field in ["title", "parent"])
        self.pages.append(PAGE.pack(len(self.formsets), int(form_id, 0), title, len(self.pages), parent, 0))

    def add_statement(self, keyword, *words):
        handler = getattr(self, f"on_{keyword}", None)
        if not handler:
            raise BadStatement(f"unknown statement '{keyword}'")
        try:
            handler(*words)
        except TypeError:
            raise BadStatement(f"wrong number of arguments for '{keyword}'") from None
        except (ValueError, struct.error) as error:
            raise BadStatement(f"bad number: {error}") from None

    def encode(self):
        missing = set(range(max(self.variables, default=0) + 1)) - set(self.variables)
        if missing:
            raise BadStatement(f"variable {min(missing)} is not defined")

        # In the order of the header's offsets. Only the page list counts its offsets from the start of the blob.
        parts = [
            SCREEN_CONFIG,
            encode_list(self.pages, base=HEADER.size + len(SCREEN_CONFIG)),
            b"",
            encode_list([record for _, record in sorted(self.variables.items())]),
            b"".join(self.package_lengths),
            encode_list(list(self.specials.values())),
            encode_list([struct.pack("<16s4x", self.root), *self.formsets]),
        ]
        offsets = [HEADER.size + sum(map(len, parts[:position])) for position in range(len(parts))]
        return HEADER.pack(SIGNATURE, self.root, *offsets) + b"".join(parts)


def compile_source(path):
    data = SetupData()
    place = Place(path, 1)
    try:
        for place, line in source_lines(path):
            data.add_statement(*line.split())
        return data.encode()
    except BadStatement as error:
        raise SourceError(place, str(error)) from None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("source", type=Path)
    parser.add_argument("output", type=Path)
    arguments = parser.parse_args()
    arguments.output.write_bytes(compile_source(arguments.source))


if __name__ == "__main__":
    run(main)
