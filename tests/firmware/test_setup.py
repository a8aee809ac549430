"""The graphical setup, from the key at POST to what the next start finds."""

import struct

from harness import GLOBAL_VARIABLE
from harness.boot_options import WAIT_FOR_EVER, add_targets, read_order, set_timeout, started
from harness.setup import (
    LEAVE_TILE,
    Setup,
    answer_prompt,
    encoded,
    set_administrator_password,
    stored_settings,
    wait_for_prompt,
)

from firmware import flash

TUNING_PROFILE = 447
SECURITY, ADMINISTRATOR_PASSWORD, USER_PASSWORD, DRIVE = -1, 1, 2, -1

CLOCK, MONTH, SAVE_TIME, LANGUAGE = (80, 60), (403, 358), (556, 539), (242, 55)
PREVIOUS_VALUES, DEFAULTS, SAVE_AND_EXIT, DRIVER_WINDOW = ((113 + 203 * i, 656) for i in range(4))
WINDOW, WINDOW_PAPER, QUESTION = (600, 200, 300, 120), 0x204080, (220, 240, 600, 70)
NEXT_PROFILE, SECOND_TILE = (979, 271), (870, 455)
FIRST_HEADING = (0, 80, 300, 30)


def test_a_change_is_dropped_on_leaving_and_stored_on_saving(board):
    add_targets(board, 1)
    set_timeout(board, WAIT_FOR_EVER)
    board.power_on(rtc="2030-01-02T03:04:05")
    board.press_at_post("del")
    setup = Setup(board)
    before = stored_settings(board)
    setup.tab("Boot").open(0).press("esc").confirm()
    board.click(*LEAVE_TILE)
    assert started(board, 1) == [1]
    assert stored_settings(board) == before

    board.power_cycle(rtc="2030-01-02T03:04:05")
    board.press_at_post("del")
    Setup(board).tab("Boot").open(0).save_and_reset()
    assert sum(old != new for old, new in zip(before, stored_settings(board))) == 1
    assert board.variables.read("FPLayoutOrder") == struct.pack("<5H", 5, 6, 7, 8, 9)
    stamp, line, _ = board.variables.read("BiosEventLog").decode("utf-16le").split("\0")
    assert stamp.startswith("[2030/01/02 03:") and line == "Fast Boot [Disabled]->[Enabled]"


def test_the_easy_mode_saves_a_tuning_profile_and_a_dragged_boot_order(board):
    add_targets(board, 2)
    board.enter_setup()
    board.click(*NEXT_PROFILE)
    board.drag(SECOND_TILE, (870, 430), (870, 390))
    board.press("f10", "enter")
    board.wait_for_reset()
    assert read_order(board)[:2] == [2, 1]
    assert any(line.startswith("Boot Order [") for line in board.variables.read("BiosEventLog").decode("utf-16le").split("\0"))
    assert stored_settings(board)[TUNING_PROFILE] == 2
    overclocking = board.variables.read("VARSTORE_OCMR_SETTINGS_NAME")
    assert (overclocking[8], overclocking[13]) == (1, 0)


def test_the_clock_and_the_language_change_at_once(board):
    board.enter_setup(rtc="2024-01-31T10:00:00")
    board.click(*CLOCK)
    board.click(*MONTH)
    board.type("2")
    board.press("enter")
    board.click(*SAVE_TIME)
    board.settle()  # The click is read before the clock is set.
    now = board.qmp.call("qom-get", path="/machine", property="rtc-time")
    assert (now["tm_mon"] + 1, now["tm_mday"]) == (2, 29)

    english = board.shot().crop(FIRST_HEADING)
    board.click(*LANGUAGE)
    board.press("down", "enter")
    french = board.shot().crop(FIRST_HEADING)
    assert french != english
    board.press("f10", "enter")
    board.wait_for_reset()
    board.enter_setup()
    assert board.variables.read("PlatformLang") == b"fr-FR\0"
    assert board.shot().crop(FIRST_HEADING) == french


def test_the_boot_menu_of_post_starts_the_chosen_option_first(board):
    add_targets(board, 3)
    set_timeout(board, WAIT_FOR_EVER)
    board.power_on()
    board.press_at_post("f8")
    board.wait_for_setup()
    board.press("down", "down", "enter")
    assert started(board, 3) == [3, 1, 2]


def test_the_form_buttons_ask_first_and_another_drivers_window_outlasts_a_dialog(board):
    add_targets(board, 1)
    set_timeout(board, WAIT_FOR_EVER)
    board.add_image("WindowHost")
    setup = Setup.enter(board)
    setup.tab("Boot").row(0).press("enter")  # Fast Boot on, to be saved by the button at the end

    def window_shown(shown):
        board.wait_for_screen(lambda screen: (screen.crop(WINDOW).count(WINDOW_PAPER) > 10000) == shown)

    window_shown(False)
    board.click(*DRIVER_WINDOW)
    window_shown(True)
    for key, shown in [("f2", True), ("esc", True), ("f6", False), ("esc", True)]:
        board.press(key)  # a dialog over the page, Cancel, another page, back
        window_shown(shown)
    board.click(*DRIVER_WINDOW)
    window_shown(False)

    # Each button asks what its hot key asks.
    for button, key in [(PREVIOUS_VALUES, "f2"), (DEFAULTS, "f5")]:
        board.press(key)
        question = board.shot().crop(QUESTION)
        board.press("esc")
        board.click(*button)
        assert board.shot().crop(QUESTION) == question
        board.press("esc")
    board.click(*SAVE_AND_EXIT)
    setup.confirm()
    assert started(board, 1) == [1]
    assert stored_settings(board)[0] == 1


def test_the_boot_menu_of_post_asks_for_the_administrator_password(board):
    add_targets(board, 2)
    set_timeout(board, WAIT_FOR_EVER)
    set_administrator_password(board, "abc")
    board.power_on()
    board.press_at_post("f8")
    wait_for_prompt(board)
    assert "target" not in board.log.rpartition("devices connected")[2]
    answer_prompt(board, "abc")
    board.press("down", "enter")
    assert started(board, 2) == [2, 1]


def test_passwords_set_in_setup_guard_the_next_start(board):
    add_targets(board, 1)
    set_timeout(board, 0)
    setup = Setup.enter(board).open(SECURITY)
    setup.set_password(ADMINISTRATOR_PASSWORD, "abc", "abc").set_password(USER_PASSWORD, "User1", "User1")
    setup.save_and_reset()
    assert board.variables.read("OXRVKSSetup")[:80] == encoded("USER1") + encoded("ABC")

    for password, access in [("user1", "user"), ("abc", "administrator")]:
        board.power_cycle()
        wait_for_prompt(board)
        answer_prompt(board, password)
        assert board.wait_for_log(r"target: option 0001, access (\w+)")[1] == access

    board.power_cycle()
    wait_for_prompt(board)
    for _ in range(2):
        answer_prompt(board, "wrong")
        board.press("enter")
    board.press("enter", wait=False)  # Nothing is read after this one.
    board.wait_for_log("error code 03051001")
    assert "target" not in board.log.rpartition("devices connected")[2]


def test_a_drive_password_locks_the_drive_until_it_is_cleared(board):
    add_targets(board, 1)
    set_timeout(board, 0)
    Setup.enter(board).open(SECURITY, DRIVE).set_password(1, "secret", "secret").save_and_reset()
    board.wait_for_log("drive security: locked")
    board.power_off()
    for text in ("secret", "SECRET"):
        assert text.encode("utf-16le") not in board.state.flash.read_bytes()[flash.NVRAM_OFFSET :] and text not in board.log

    board.variables.write("OsIndications", GLOBAL_VARIABLE, struct.pack("<Q", 1))
    board.power_on()
    wait_for_prompt(board)
    answer_prompt(board, "wrong")
    board.press("enter")
    answer_prompt(board, "secret")
    board.wait_for_log("drive security: unlocked")
    Setup(board).open(SECURITY, DRIVE).set_password(1, "secret", "", "").confirm().save_and_reset()
    assert started(board, 1) == [1]
    assert "drive security: locked" not in board.log.rpartition("driver entry")[2]
