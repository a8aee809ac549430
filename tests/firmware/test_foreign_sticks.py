"""Sticks of file systems that the platform cannot read, and sticks that come while the update tool is open.

What setup tells the user is read from the board's log, where each message box leaves its title and text.
"""

import os
import subprocess

from firmware.disk import PARTITION_OFFSET, SECTOR_SIZE, FatDisk, master_boot_record
from harness.setup import Setup

ENTER_UPDATE = ("EnterJxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7")
DRIVES = (104, 315, 196, 162)  # within the update tool's drive list, clear of the pointer
MEBIBYTES = 32
MAKERS = {
    "exFAT": lambda path, label: ["mkfs.exfat", "-L", label, path],
    "NTFS": lambda path, label: ["mkntfs", "-F", "-Q", "-L", label, "-p", str(PARTITION_OFFSET // SECTOR_SIZE),
                                 "-H", "64", "-S", "32", path],
}
UNUSABLE = "The USB flash drive is formatted with {}, which setup cannot use. Please format it with FAT32 and try again."


def foreign_stick(folder, system):
    """A stick as a computer formats it: one partition, here of exFAT or NTFS, after a master boot record."""
    sectors = ((MEBIBYTES << 20) - PARTITION_OFFSET) // SECTOR_SIZE
    volume, path = folder / f"{system}.part", folder / f"{system}.img"
    with volume.open("wb") as image:
        image.truncate(sectors * SECTOR_SIZE)
    subprocess.run(MAKERS[system](str(volume), system.upper()), check=True, capture_output=True)
    with path.open("wb") as image:
        image.write(master_boot_record(os.urandom(4), sectors).ljust(PARTITION_OFFSET, b"\0"))
        image.write(volume.read_bytes())
    volume.unlink()
    return FatDisk(path)


def message(board):
    return board.wait_for_log(r"^setup: message box: (.*)$")[1]


def plug_in(board, name, path):
    board.qmp.call("blockdev-add", driver="raw", **{"node-name": name}, file={"driver": "file", "filename": str(path)})
    board.qmp.call("device_add", driver="usb-storage", id=name, drive=name, removable=True)


def test_an_exfat_stick_is_named_by_f12_and_the_profile_page(board):
    board.add_disk("exfat", bus="usb", disk=foreign_stick(board.state.folder, "exFAT"))
    setup = Setup.enter(board, unplugged=["stick"])
    board.press("f12")
    assert message(board) == "Screen Capture Failed: " + UNUSABLE.format("exFAT")
    board.press("enter")
    setup.tab("Tools").open(1)  # the profiles
    assert message(board).endswith(": " + UNUSABLE.format("exFAT"))


def test_the_update_tool_names_an_ntfs_stick_put_in_and_lists_a_fat_one_by_its_label(board):
    board.usb._run("mlabel", "::MÜNCHEN")  # in code page 850, as mtools writes it
    board.variables.write(*ENTER_UPDATE, b"\x01", attributes=3)
    board.power_on(unplugged=["stick"])
    board.wait_for_setup()
    board.press("esc")  # the question about the method
    assert board.shot().crop(DRIVES).is_blank()

    plug_in(board, "ntfs", foreign_stick(board.state.folder, "NTFS").path)
    assert message(board) == "JX Flash 3: " + UNUSABLE.format("NTFS")
    board.press("enter")
    plug_in(board, "fat", board.usb.path)
    board.wait_for_screen(lambda screen: not screen.crop(DRIVES).is_blank(), "the stick in the drive list")
    board.wait_for_log(r"^volumes: fs0:\\ MÜNCHEN$")
