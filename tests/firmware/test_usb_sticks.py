"""Sticks as users have them: write-protected, full, pulled out and put back, two of a kind, folders nested deep.

What setup tells the user is read from the board's log, where each message box leaves its title and text.
"""

import os
import re
import subprocess

from harness.setup import Setup

ENTER_UPDATE = ("EnterJxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7")
SAVED = r"Screen Capture Successfully: Image saved in (fs\d+):\\(\d{12})\.BMP"
SCREENS = os.environ.get("ORVO_SCREENS")  # a folder, to keep the screens of a run for looking at them


def message(board):
    return board.wait_for_log(r"^setup: message box: (.*)$")[1]


def keep(board, name):
    if SCREENS:
        board.shot(f"{SCREENS}/{name}.png")


def fat12_stick(board, name, label):
    """A stick formatted by mkfs.fat as FAT12, its whole surface one volume, whose root folder has a fixed size."""
    disk = board.add_disk(name, bus="usb", mebibytes=8)
    disk.path.unlink()
    run = lambda *command: subprocess.run(command, check=True, capture_output=True)
    run("mkfs.fat", "-C", "-F", "12", "-n", label, str(disk.path), str(8 * 1024))
    return disk, run


def save_as(board, key, name):
    board.press(key)
    board.type(name)
    board.press("enter")


def test_a_write_protected_stick_and_a_full_root_folder_say_so(board):
    board.write_protect_usb()
    full, run = fat12_stick(board, "full", "FULLROOT")
    slots = int(re.search(r"root directory slots: (\d+)", run("minfo", "-i", str(full.path), "::").stdout.decode())[1])
    fillers = full.path.parent / "fillers"
    fillers.mkdir()
    for number in range(slots - 1):  # the label takes one
        (fillers / f"n{number:03}").write_bytes(b"")
    run("mcopy", "-i", str(full.path), *map(str, sorted(fillers.iterdir())), "::/")
    Setup.enter(board).tab("Tools").open(1)  # the profiles, on the first stick

    seen = set()
    for row in range(2):  # F12 offers both sticks
        board.press("f12", *["down"] * row, "enter")
        seen.add(message(board))
        board.press("enter")
    assert seen == {"Screen Capture Failed: USB flash drive is write-protected.",
                    "Screen Capture Failed: USB flash drive is out of resources."}

    def saves(drive_row):
        board.click(150, 241 + 22 * drive_row)  # the drive list
        board.settle()
        said = []
        for key, name in (("f2", "oc1"), ("ctrl+f2", "oc1")):
            save_as(board, key, name)
            said.append(message(board))
            keep(board, f"refused-{drive_row}-{key}")
            board.press("enter")
        return said

    said = saves(0) + saves(1)
    assert sorted(set(said)) == ["OC Profile: USB flash drive is out of resources.",
                                 "OC Profile: USB flash drive is write-protected."]
    assert said.count("OC Profile: USB flash drive is write-protected.") == 2
    listing = run("mdir", "-i", str(full.path), "-b", "::/").stdout.decode()
    assert "OC1" not in listing.upper()


def test_two_sticks_of_one_size_are_named_alike_in_the_chooser_and_the_saved_message(board):
    sticks = [board.usb] + [board.add_disk(name, bus="usb") for name in ("left", "right")]
    Setup.enter(board, rtc="2030-01-02T03:04:05")
    board.press("f12")
    keep(board, "chooser")
    saved = []
    for row in (1, 2):
        if row > 1:
            board.press("f12")
        board.press(*["down"] * row, "enter")
        saved.append(re.fullmatch(SAVED, message(board)))
        board.press("enter")
    assert [match and match[1] for match in saved] == ["fs1", "fs2"]  # as the chooser numbers its rows
    captures = [[name for name in stick.names() if name.endswith(".BMP")] for stick in sticks]
    assert captures == [[], [f"{saved[0][2]}.BMP"], [f"{saved[1][2]}.BMP"]]


def test_a_stick_pulled_while_browsed_leaves_the_lists_and_is_found_again_when_put_back(board):
    board.usb.write("d/update.cap", bytes(4096))
    board.variables.write(*ENTER_UPDATE, b"\x01", attributes=3)
    board.power_on()
    board.wait_for_setup()
    board.press("esc")  # the question about the method
    drives, folder = (104, 315, 196, 162), (324, 238, 170, 238)  # within the lists' borders, clear of the pointer
    listed = board.shot().crop(drives)

    board.qmp.call("device_del", id="stick")
    board.wait_for_event("DEVICE_DELETED")
    board.wait_for_screen(lambda screen: screen.crop(drives).is_blank(), "the drive list without the stick")
    assert board.shot().crop(folder).is_blank()
    keep(board, "pulled")

    board.qmp.call("blockdev-add", driver="raw", **{"node-name": "again"},
                   file={"driver": "file", "filename": str(board.usb.path)})
    board.qmp.call("device_add", driver="usb-storage", id="stick", drive="again", removable=True)
    board.wait_for_screen(lambda screen: not screen.crop(drives).is_blank(), "the stick back in the drive list")
    keep(board, "put-back")
    start = len(board.log)
    board.press("enter")  # the stick, the only drive with a file system
    board.press("enter")  # its folder "d"
    assert board.shot().crop(drives) == listed
    assert "message box" not in board.log[start:]
    keep(board, "browsed-again")


def test_a_folder_deeper_than_fat_takes_and_a_file_there_are_refused_with_the_reason(board):
    folder = "/".join(f"{'d' * 59}{level}" for level in range(5))  # 300 characters from the root
    board.usb.write(f"{folder}/x.cap", bytes(100))
    board.usb.write(f"{folder.rsplit('/', 1)[0]}/{'f' * 20}.cap", bytes(100))  # 264 characters
    board.variables.write(*ENTER_UPDATE, b"\x01", attributes=3)
    board.power_on()
    board.wait_for_setup()
    board.press("esc")
    for _ in range(4):  # 240 characters: still within what FAT takes
        board.press("enter", "down")
    keep(board, "deep")
    board.press("enter")
    assert message(board) == "JX Flash 3: This path is too long for the drive's file system."
    keep(board, "too-long")
    board.press("enter", "down", "enter")  # the file beside the folder
    assert message(board) == "JX Flash 3: Do you want to read this file?"
    board.press("left", "enter")  # Yes
    assert message(board) == "JX Flash 3: This path is too long for the drive's file system."
    board.press("enter")


def test_a_stick_pulled_while_a_file_is_read_is_said_to_be_gone(board):
    """The platform gives up the read that was in flight only after its own timeouts and retries (18 to 42 s were
    seen), and answers EFI_TIMEOUT; the box follows at once, and the stick leaves the list and comes back."""
    board.usb.write("big.cap", os.urandom(16 << 20))  # far more than is read before the stick goes
    board.variables.write(*ENTER_UPDATE, b"\x01", attributes=3)
    board.power_on()
    board.wait_for_setup()
    board.press("esc")  # the question about the method
    board.press("home", "enter")  # the file
    assert message(board) == "JX Flash 3: Do you want to read this file?"
    board.press("left", "enter")  # Yes
    board.wait_for_log(r"^update tool: reading fs0:\\big\.cap$")
    board.qmp.call("device_del", id="stick")
    assert message(board) == ("JX Flash 3: The USB flash drive has been removed, or no longer answers. "
                              "Please plug it in again and try again.")
    board.press("enter")
    # The platform keeps the handles of such a stick; the port that it was in tells that it has gone.
    drives = (104, 315, 196, 162)
    board.wait_for_screen(lambda screen: screen.crop(drives).is_blank(), "the drive list without the stick")

    board.qmp.call("blockdev-add", driver="raw", **{"node-name": "again"},
                   file={"driver": "file", "filename": str(board.usb.path)})
    board.qmp.call("device_add", driver="usb-storage", id="stick", drive="again", removable=True)
    board.wait_for_screen(lambda screen: not screen.crop(drives).is_blank(), "the stick back in the drive list")
