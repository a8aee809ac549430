"""The board under random input, with garbage in its variables, and with a pool that refuses allocations."""

import contextlib
import itertools
import os
import random
import re
import struct
import time
from unittest import mock

import pytest
from harness import GLOBAL_VARIABLE
from harness.boot_options import set_timeout
from harness.setup import Setup, stored_settings

from firmware import system_disk

KEYS = "up down down down left right home end pgup pgdn tab enter enter esc + - a 5 backspace f1 f2 f3 f4 f5 f6 f7 f10 f12"
STEPS_PER_SEED = 150
FAST_BOOT = 0
ADDED_VARIABLES = {
    "BootNext": GLOBAL_VARIABLE,
    "DriverOrder": GLOBAL_VARIABLE,
    "Driver0000": GLOBAL_VARIABLE,
    "Key0000": GLOBAL_VARIABLE,
    "LegacyDevOrder": "A56074DB-65FE-45F7-BD21-2D2BDD8E9652",
}
PLATFORMS_OWN = {"certdb", "CustomMode", "VendorKeysNv", "MTC", "MemoryTypeInformation", "PlatformConfig"}


class LeftSetup(Exception):
    pass


def act_at_random(board, seed):
    """Until the steps are taken, or one of them has led out of setup: to a reset, a boot or the shell. Returns how many
    were taken."""
    choose = random.Random(seed)
    place = lambda: (choose.randrange(1024), choose.randrange(768))
    check_alive, log_start, images = board.check_alive, len(board.log), board.loaded_images()

    def check_still_in_setup():
        check_alive()
        if board.loaded_images() != images or "progress code 03051001" in board.log[log_start:]:
            raise LeftSetup

    taken = 0
    with mock.patch.object(board, "check_alive", check_still_in_setup), contextlib.suppress(LeftSetup):
        for taken in range(1, STEPS_PER_SEED + 1):
            kind = choose.random()
            if kind < 0.7:
                board.press(choose.choice(KEYS.split()))
            elif kind < 0.95:
                board.click(*place())
            else:
                board.drag(place(), place())
    return taken


def test_random_input_never_crashes_or_hangs_setup(board):
    """ORVO_RANDOM_SECONDS=600 makes it a long run, and ORVO_RANDOM_SEED another one."""
    end = time.monotonic() + int(os.environ.get("ORVO_RANDOM_SECONDS", 0))
    factory_nvram = board.state.read_nvram()
    steps = 0
    for seed in itertools.count(int(os.environ.get("ORVO_RANDOM_SEED", 1))):
        board.enter_setup()
        taken = act_at_random(board, seed)
        steps += taken
        print(f"seed {seed}: {taken} steps, {steps} in all")
        board.check_alive()
        board.power_off()
        board.state.write_nvram(factory_nvram)  # A random password would keep the next run out.
        if time.monotonic() > end:
            break


@pytest.mark.parametrize("size", [1, "same", 999])
def test_garbage_in_every_variable_still_leads_to_setup_and_boot(board, size):
    board.usb.write(system_disk.REMOVABLE_MEDIA_LOADER, board.image("BootTarget"))
    Setup.enter(board).tab("Boot").open(0).save_and_reset()
    board.power_off()
    for name, guid in ADDED_VARIABLES.items():
        board.variables.write(name, guid, bytes(20))
    garbage = random.Random(str(size)).randbytes
    for (name, guid), old in board.variables.all().items():
        unknown_password = name == "OXRVKSSetup" and size == "same"
        if name not in PLATFORMS_OWN and not unknown_password:
            board.variables.write(name, guid, garbage(len(old.data) if size == "same" else size), old.attributes)

    board.power_on()
    board.press_at_post("del")
    board.wait_for_setup()
    board.press("f7", "f6", "esc", "f7", "f6", "esc", "f3", "esc")
    board.power_off()
    set_timeout(board, 0)
    board.power_on()
    board.wait_for_log("^target: ")


@pytest.mark.parametrize("period", [0, 101], ids=["each size once", "periodic"])
def test_a_change_is_saved_while_the_firmware_refuses_memory(board, period):
    board.add_image("PoolFaults", struct.pack("<I", period))
    Setup.enter(board).tab("Boot").open(0).save_and_reset()
    assert stored_settings(board)[FAST_BOOT] == 1
    # Setup's heap asks for pages a few dozen times in a visit: refused, it lives on what it has freed.
    refused = re.findall(r"^refused: \d+ pool blocks, (\d+) page runs$", board.log, re.M)
    assert refused and int(refused[-1]) >= 5
