"""The writable flash unit: two slot records, two slots for the board volume, then the variable store.

board/common/flash_layout.h describes the same layout to the firmware.
"""

import struct
import zlib

from .volume import BLOCK_SIZE, ERASED, volume_size

SLOT_COUNT = 2
SLOT_SIZE = 4 << 20
SLOTS_OFFSET = SLOT_COUNT * BLOCK_SIZE
NVRAM_OFFSET = SLOTS_OFFSET + SLOT_COUNT * SLOT_SIZE

RECORD = struct.Struct("<8sII")
RECORD_SIGNATURE = b"ORVOSLOT"


def slot_record(generation):
    checksum = zlib.crc32(RECORD.pack(RECORD_SIGNATURE, generation, 0)[:-4])
    return RECORD.pack(RECORD_SIGNATURE, generation, checksum)


def build_flash(board_volume, nvram):
    """The unit as it leaves the factory: the volume in the first slot, and the second slot erased."""
    front = slot_record(1).ljust(SLOTS_OFFSET, ERASED) + board_volume
    return front.ljust(NVRAM_OFFSET, ERASED) + nvram


def active_slot(flash):
    """The slot that the loader starts: of those with an intact record, the one of the latest generation."""
    generations = {}
    for slot in range(SLOT_COUNT):
        record = flash[slot * BLOCK_SIZE :][: RECORD.size]
        generation = RECORD.unpack(record)[1]
        if record == slot_record(generation):
            generations[slot] = generation
    return max(generations, key=generations.get)


def active_volume(flash):
    slot = flash[SLOTS_OFFSET + active_slot(flash) * SLOT_SIZE :]
    return slot[: volume_size(slot)]
