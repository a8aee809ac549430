"""Picking a favourite with F3, and using it after the next start."""

import struct

from harness.setup import Setup, stored_settings

BOOT_FORM = 10015
FAST_BOOT_ORDINAL = FAST_BOOT_OFFSET = 0

DELETE_ALL = (815, 641)
BOOT_FORM_BUTTON = (70, 272)


def test_a_favourite_is_saved_and_edited_on_its_tab(board):
    setup = Setup.enter(board).press("f3")
    board.click(*DELETE_ALL)
    board.click(*BOOT_FORM_BUTTON)
    setup.press("enter", "enter", "esc").save_and_reset()
    assert board.variables.read("MyFav") == struct.pack("<3H", FAST_BOOT_ORDINAL, 0, BOOT_FORM)
    assert board.variables.read("CheckFavDelAll") == b"\0"

    board.power_off()
    Setup.enter(board).tab("Favorites").open(0).save_and_reset()
    assert stored_settings(board)[FAST_BOOT_OFFSET] == 1
