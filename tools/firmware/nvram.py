"""Reads and writes the platform's variable store, in its authenticated-variable layout."""

import struct
from collections import namedtuple

from .pe import align
from .volume import ERASED, guid_bytes, guid_text

GLOBAL_VARIABLE = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"
NON_VOLATILE_RUNTIME = 7

STORE_OFFSET = 0x48  # after the volume header
STORE_HEADER = struct.Struct("<16xI8x")
FIRST_VARIABLE = STORE_OFFSET + STORE_HEADER.size
# Start mark, state, attributes, the fields of authentication (kept as they are), name size, data size, vendor.
HEADER = struct.Struct("<HBxI28sII16s")
START_MARK = 0x55AA
ADDED, BEING_REPLACED = 0x3F, 0x3E

Variable = namedtuple("Variable", "data attributes authentication", defaults=(NON_VOLATILE_RUNTIME, bytes(28)))


def store_end(nvram):
    return STORE_OFFSET + STORE_HEADER.unpack_from(nvram, STORE_OFFSET)[0]


def read_variables(nvram):
    """Returns {(name, vendor GUID): Variable}."""
    variables, offset = {}, FIRST_VARIABLE
    while offset + HEADER.size <= store_end(nvram):
        mark, state, attributes, authentication, name_size, data_size, vendor = HEADER.unpack_from(nvram, offset)
        if mark != START_MARK:
            break
        name = offset + HEADER.size
        data = name + name_size
        if state in (ADDED, BEING_REPLACED):  # a finished replacement comes later in the store, and wins
            key = (nvram[name : data - 2].decode("utf-16-le"), guid_text(vendor))
            variables[key] = Variable(bytes(nvram[data : data + data_size]), attributes, authentication)
        offset = align(data + data_size, 4)
    return variables


def write_variables(nvram, variables):
    """Returns the store with exactly these variables in it."""
    records = b""
    for (name, vendor), variable in variables.items():
        encoded = (name + "\0").encode("utf-16-le")
        fields = (variable.attributes, variable.authentication, len(encoded), len(variable.data), guid_bytes(vendor))
        records += HEADER.pack(START_MARK, ADDED, *fields)
        records += encoded + variable.data
        records += ERASED * (-len(records) % 4)
    room = store_end(nvram) - FIRST_VARIABLE
    if len(records) > room:
        raise ValueError("the variables do not fit the store")
    return nvram[:FIRST_VARIABLE] + records.ljust(room, ERASED) + nvram[store_end(nvram) :]
