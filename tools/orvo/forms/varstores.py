"""Varstore declarations: their fields, their default contents and their opcodes."""

import re
from dataclasses import dataclass

from . import ifr
from .ifr import op, pack

ATTRIBUTES = {"nv": 1, "bs": 2, "rt": 4}
FIELD_TYPE = re.compile(r"(u8|u16|u32|u64|char|date|time)(?:\[(\d+)\])?")
WIDTHS = {"u8": 1, "u16": 2, "u32": 4, "u64": 8, "char": 2, "date": 4, "time": 3}


@dataclass
class Field:
    varstore: "VarStore"
    info: int  # The offset, or the name's token in a name/value varstore.
    width: int  # Of one element.
    count: int


class VarStore:
    def __init__(self, line, next_id, formset):
        found = line.arguments(["name", "guid"], ["size", "id", "attributes", "as"], ["efi", "name-value", "state"])
        self.name = found["name"]
        self.alias = found.get("as", self.name)  # What the source calls it.
        self.guid = line.guid(found["guid"])
        self.id = line.integer(found.get("id", str(next_id)), 16)
        self.size = line.integer(found.get("size", "0"), 16)
        self.attributes = sum(line.choice(word, ATTRIBUTES) for word in found.get("attributes", "nv,bs").split(","))
        self.efi = "efi" in found
        self.name_value = "name-value" in found
        self.is_setting = "state" not in found and not self.name_value
        self.defaults = {store: bytearray(self.size) for store in (ifr.STANDARD_DEFAULTS, ifr.MANUFACTURING_DEFAULTS)}
        self.fields = {}
        self._next_offset = 0
        self._used = set()
        for child in line.children:
            self._add_field(child, formset)

    def _add_field(self, line, formset):
        found = line.arguments(["type"], ["at", "default"])
        kind = FIELD_TYPE.fullmatch(found["type"]) or line.fail(f"unknown type '{found['type']}'")
        if line.keyword in self.fields:
            line.fail(f"{self.name} has two fields named '{line.keyword}'")
        width, count = WIDTHS[kind[1]], int(kind[2] or 1)
        info = formset.literal(line.keyword) if self.name_value else self._place(line, found.get("at"), width * count)
        field = self.fields[line.keyword] = Field(self, info, width, count)
        if "default" in found:
            values = [line.integer(word, 8 * width) for word in found["default"].split(",")]
            if len(values) != count:
                line.fail(f"expected {count} default values")
            for store in self.defaults:
                self.set_default(store, field, b"".join(ifr.number(value, width) for value in values))

    def _place(self, line, at, size):
        offset = line.integer(at, 16) if at else self._next_offset
        self._next_offset = offset + size
        taken = set(range(offset, offset + size))
        if offset + size > self.size or taken & self._used:
            line.fail(f"'{line.keyword}' overlaps another field or the end of {self.name}")
        self._used |= taken
        return offset

    def set_default(self, store, field, value):
        if not self.name_value and store in self.defaults:
            self.defaults[store][field.info : field.info + len(value)] = value

    def opcode(self):
        guid, name = self.guid.bytes_le, self.name.encode("ascii") + b"\0"
        if self.name_value:
            return op("VARSTORE_NAME_VALUE", pack("H", self.id) + guid)
        if self.efi:
            return op("VARSTORE_EFI", pack("H", self.id) + guid + pack("IH", self.attributes, self.size) + name)
        return op("VARSTORE", guid + pack("HH", self.id, self.size) + name)
