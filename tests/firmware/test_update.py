"""Firmware updates that are really flashed: from a USB stick, from a capsule, and through a power cut."""

import re
import struct
import subprocess

from harness import BUILD, GLOBAL_VARIABLE, ROOT
from harness.setup import answer_prompt, set_administrator_password, wait_for_prompt

from firmware import flash, update

KEY = BUILD / "development-key.pem"
MODEL = "TOLVA-K110M-B"
ENTER_UPDATE = ("EnterJxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7")
CAPSULE_ON_DISK, RECOVERY = 0x04, 0x40
DRIVER_STARTED = r"flash: driver of version (\d+) started"
CURRENT_VERSION_BOX = (400, 137, 200, 22)
PROMPT_STARTS = "progress code 03051006"
TOOL_OPENS = r"update tool: open in boot mode (\w+)"


def slots(board):
    return board.state.flash.read_bytes()[: flash.NVRAM_OFFSET]


def release(board, version):
    """The board's own volume, with the harness's probe in it, under another version."""
    return update.stamp_release(board.build_volume(), version, "05/06/2030")


def tampered(image, offset):
    return image[:offset] + bytes([image[offset] ^ 1]) + image[offset + 1 :]


def start_in_mode(board, request, capsule=None):
    board.power_off()
    if capsule:
        board.usb.write("EFI/UpdateCapsule/update.cap", capsule)
    board.variables.write("OsIndications", GLOBAL_VARIABLE, struct.pack("<Q", request))
    board.power_on()


def answer_yes(board):
    board.press("left", "enter")


def test_the_tool_makes_an_update_that_openssl_verifies(tmp_path):
    subprocess.run([ROOT / "tools" / "make_update.py", "4802", "--output", tmp_path], check=True)
    image = (tmp_path / f"{MODEL}-ORVO-4802.CAP").read_bytes()
    assert struct.unpack_from("<I", image, 0x18) == (len(image),)

    (tmp_path / "signature").write_bytes(image[-update.SIGNATURE_SIZE :])
    (tmp_path / "public.pem").write_bytes(update.openssl("pkey", "-in", KEY, "-pubout"))
    verify = ["dgst", "-sha256", "-verify", tmp_path / "public.pem", "-signature", tmp_path / "signature"]
    assert update.openssl(*verify, data=image[: -update.SIGNATURE_SIZE]) == b"Verified OK\n"
    assert update.public_key(tmp_path / "public.pem") == update.public_key(KEY)


def message(board):
    return board.wait_for_log(r"^setup: message box: (.*)$")[1]


def test_update_from_a_usb_stick_after_the_refusals_say_why(board, tmp_path):
    volume = release(board, 4802)
    image = update.build_update(volume, MODEL, KEY)
    update.generate_key(tmp_path / "other.pem")
    board.usb.write("0-notes.cap", b"release notes, no firmware\n" * 300)
    board.usb.write("1-tampered.cap", tampered(image, len(image) // 2))
    board.usb.write("2-cut.cap", image[: -update.SIGNATURE_SIZE // 2])
    board.usb.write("3-other-key.cap", update.build_update(volume, MODEL, tmp_path / "other.pem"))
    board.usb.write("4-other-board.cap", update.build_update(volume, "OTHER", KEY))
    board.usb.write("5-good.cap", image)
    board.variables.write("Timeout", GLOBAL_VARIABLE, b"\x07\x00")
    board.variables.write(*ENTER_UPDATE, b"\x01", attributes=3)
    board.power_on()
    board.wait_for_setup()
    board.press("esc")  # the question about the method
    old_version = board.shot().crop(CURRENT_VERSION_BOX)
    before = slots(board)

    def read_file(position):
        board.press("home", *["down"] * position, "enter")
        answer_yes(board)

    for position, text in enumerate(
        ["Selected file is not a UEFI BIOS!"] + ["This file's signature is not the board maker's!"] * 3
    ):
        read_file(position)
        board.wait_for_log("Update refused: not signed")
        assert message(board) == f"JX Flash 3: {text}"
        board.press("enter")
    assert re.findall(DRIVER_STARTED, board.log) == ["4801"]
    read_file(4)
    board.wait_for_log("flash: The image is for another board")
    assert message(board) == "JX Flash 3: Selected file is not a proper BIOS!"
    board.press("enter")
    assert board.shot().crop(CURRENT_VERSION_BOX) == old_version
    assert slots(board) == before

    read_file(5)
    answer_yes(board)
    board.wait_for_log("flash: slot 1 is active")
    board.wait_for_reset()  # without a key
    assert board.wait_for_log(DRIVER_STARTED)[1] == "4802"
    assert flash.active_volume(slots(board)) == volume

    board.power_off()
    assert board.variables.read("Timeout") == b"\x07\x00"
    assert board.variables.read("EnterJxUpdate") == b"\x00"
    start_in_mode(board, RECOVERY)
    board.wait_for_setup()
    assert board.shot().crop(CURRENT_VERSION_BOX) != old_version
    board.press("esc", "left")
    board.press("enter", wait=False)  # leaving the tool ends the recovery at once, maybe before the key is reported
    board.wait_for_reset()


def test_capsules_flash_unasked_and_a_power_cut_leaves_a_whole_firmware(board):
    def running_version():
        board.power_cycle()
        board.wait_for_log("starting the boot flow")
        return int(re.findall(DRIVER_STARTED, board.log)[-1])

    image = update.build_update(release(board, 4802), MODEL, KEY)
    start_in_mode(board, CAPSULE_ON_DISK, tampered(image, 0x1100))
    board.wait_for_log("Update refused: not signed")
    assert flash.active_slot(slots(board)) == 0
    start_in_mode(board, CAPSULE_ON_DISK, image)
    board.wait_for_log("flash: slot 1 is active")
    assert running_version() == 4802

    # From here on the idle slot holds an older firmware, which must not be started when it is half overwritten.
    for version, share in [(4803, 0), (4804, 0.5), (4805, 1)]:
        volume = release(board, version)
        old = flash.active_volume(slots(board))
        idle = flash.SLOTS_OFFSET + (1 - flash.active_slot(slots(board))) * flash.SLOT_SIZE
        watched = idle + int(share * (len(volume) - 1))
        board.power_off()
        board.state.patch_flash(watched, bytes([volume[watched - idle] ^ 0x55]))
        start_in_mode(board, CAPSULE_ON_DISK, update.build_update(volume, MODEL, KEY))
        board.wait_for_log("flash: writing slot")
        board.wait_until(lambda: board.state.read_flash(watched, 1)[0] == volume[watched - idle], "the write")
        board.power_off()
        assert flash.active_volume(slots(board)) in (old, volume)
        assert running_version() == update.read_release(flash.active_volume(slots(board)))[0]


def test_the_administrator_password_guards_the_tool_except_in_a_capsule_or_recovery_boot(board):
    set_administrator_password(board, "abc")

    # Asked for from setup, the tool opens after the password, as setup does.
    board.variables.write(*ENTER_UPDATE, b"\x01", attributes=3)
    board.power_on()
    wait_for_prompt(board)
    assert not re.search(TOOL_OPENS, board.log)
    answer_prompt(board, "abc")
    assert board.wait_for_log(TOOL_OPENS)[1] == "0"

    # A recovery and a capsule boot open it at once: it flashes only signed images.
    start_in_mode(board, RECOVERY)
    assert board.wait_for_log(TOOL_OPENS)[1] == "20"
    board.press("esc", "left")
    board.press("enter", wait=False)  # leaving the tool ends the recovery at once, maybe before the key is reported
    board.wait_for_reset()
    start_in_mode(board, CAPSULE_ON_DISK, tampered(update.build_update(release(board, 4802), MODEL, KEY), 0x1100))
    assert board.wait_for_log(TOOL_OPENS)[1] == "12"
    board.wait_for_log("Update refused: not signed")
    assert PROMPT_STARTS not in board.log.rpartition("driver entry")[2]

    # The setup pages behind it still ask.
    board.press("enter")  # "Update failed!"
    board.press("esc")
    answer_yes(board)
    wait_for_prompt(board)
    answer_prompt(board, "abc")
    board.wait_for_log("progress code 03050007")
