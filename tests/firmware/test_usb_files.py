"""What setup writes to and reads from a real FAT stick: screen captures and overclocking profiles."""

import io
import re

from harness import Screen
from harness.setup import Setup
from PIL import Image

MESSAGE = (200, 270, 624, 80)


def save_as(board, key, name):
    board.press(key)
    board.type(name)
    board.press("enter")


def test_profiles_and_a_capture_of_their_page(board):
    board.usb.write("oc1.CMO", bytes(50_000))
    board.usb.write("notes.txt", b"not setup's")
    Setup.enter(board, rtc="2030-01-02T03:04:05").tab("Tools").open(1)
    page = board.shot()
    board.press("f12", "enter", "enter")
    board.settle()
    (name,) = (name for name in board.usb.names() if re.fullmatch(r"30010203\d{4}\.BMP", name))
    capture = board.usb.read(name)
    assert len(capture) == 3_145_782
    assert Screen(Image.open(io.BytesIO(capture)).convert("RGB")) == page

    board.press("enter", "left", "enter")
    refused = board.shot()
    board.press("enter")
    save_as(board, "f2", "oc1")
    board.press("enter")
    save_as(board, "ctrl+f2", "oc1")
    board.press("enter")
    board.settle()
    assert 450 < len(board.usb.read("oc1.CMO")) < 50_000
    listing = board.usb.read("oc1_setting.txt")
    assert listing.startswith(b"\xff\xfe")
    assert re.match(r"\[2030/01/02 03:\d\d:\d\d\]\r\n(.+ \[.*\]\r\n){20,}$", listing.decode("utf-16"))
    assert board.usb.read("notes.txt") == b"not setup's"

    board.press("enter", "left", "enter")
    assert board.shot().crop(MESSAGE) != refused.crop(MESSAGE)

    board.press("enter")
    save_as(board, "f2", "o:c/2?")  # what FAT refuses in a name is never taken
    board.wait_for_log(r"^setup: message box: .*BIOS settings saved: fs0:\\oc2\.CMO$")
    assert "oc2.CMO" in board.usb.names()
