"""The easy mode, which is where a fresh board's setup opens."""

import os

from firmware.system_disk import create_gpt_disk
from harness.boot_options import PARTITION, file_node, gpt_partition, write_option, write_order
from harness.setup import stored_settings

TUNING_PROFILE, OPTIMAL = 447, 2
PERFORMANCE_SWITCH, POWER_SAVING_SWITCH = 8, 13
NEXT_PROFILE = (980, 272)
PROFILE_NAME = (780, 254, 182, 36)
OPTIMAL_COLOUR = 0xFF0037
SUMMARY_LIST, SUMMARY_CANCEL = (256, 384, 512, 30), (703, 445)
FIRST_TILE, SECOND_TILE_TEXT = (786, 376, 214, 52), (786, 432, 214, 52)  # the names, beside the icons
SCREENS = os.environ.get("ORVO_SCREENS")  # a folder, to keep the screens of a run for looking at them
MEMORY_PROFILE, MEMORY_PROFILE_TEXT, MEMORY_PROFILE_TITLE = (90, 407), (30, 396, 100, 24), (26, 366, 200, 22)


def test_a_tuning_profile_is_saved_and_is_back_after_a_power_cycle(board):
    board.enter_setup()
    board.click(*NEXT_PROFILE)
    board.wait_for_screen(lambda screen: screen.crop(PROFILE_NAME).count(OPTIMAL_COLOUR) > 0)
    board.press("f10", "enter")
    board.wait_for_reset()
    board.power_off()

    assert stored_settings(board)[TUNING_PROFILE] == OPTIMAL
    switches = board.variables.read("VARSTORE_OCMR_SETTINGS_NAME")
    assert (switches[PERFORMANCE_SWITCH], switches[POWER_SAVING_SWITCH]) == (1, 0)

    board.enter_setup()
    board.wait_for_screen(lambda screen: screen.crop(PROFILE_NAME).count(OPTIMAL_COLOUR) > 0)


def test_a_summary_cancelled_leaves_the_settings_and_ok_applies_the_profile(board):
    board.enter_setup()
    board.move(*NEXT_PROFILE)  # where the pointer is for the second look
    board.press("f10")
    nothing_changed = board.shot().crop(SUMMARY_LIST)
    board.click(*SUMMARY_CANCEL)
    board.click(*NEXT_PROFILE)
    board.wait_for_screen(lambda screen: screen.crop(PROFILE_NAME).count(OPTIMAL_COLOUR) > 0)

    # The profile is the easy mode's choice until Ok: the settings in the forms are still as they were.
    board.press("f10")
    assert board.shot().crop(SUMMARY_LIST) == nothing_changed
    board.click(*SUMMARY_CANCEL)
    board.wait_for_screen(lambda screen: screen.crop(PROFILE_NAME).count(OPTIMAL_COLOUR) > 0)
    board.press("f10", "enter")
    board.wait_for_reset()
    board.power_off()
    assert stored_settings(board)[TUNING_PROFILE] == OPTIMAL


def test_esc_and_f1_work_here_too_and_a_typed_letter_picks_an_option(board):
    board.enter_setup()
    board.press("f1")
    assert board.wait_for_log(r"^setup: question: ([^:]*):")[1] == "General Help"
    board.press("esc")
    title = board.shot().crop(MEMORY_PROFILE_TITLE)

    # An open list takes a letter to the first option that begins with it, and a repeated one to the next.
    def choose(*keys):
        board.click(*MEMORY_PROFILE)
        board.press(*keys, "enter")
        return board.shot().crop(MEMORY_PROFILE_TEXT)

    second = choose("up")  # from the last option, "Disabled"
    disabled = choose("down")
    assert second != disabled
    assert choose("p", "p") == second
    assert choose("d") == disabled
    assert choose("p") not in (second, disabled)  # from "Disabled", the first profile

    board.press("esc")
    assert board.wait_for_log(r"^setup: question: (.*)$")[1] == "Exit Without Saving: Quit without saving?"
    board.press("left", "enter")
    board.settle()
    board.press("enter")  # the front page's Enter Setup tile, focused on coming back
    board.wait_for_screen(lambda screen: screen.crop(MEMORY_PROFILE_TITLE) == title, "the easy mode again")



def test_a_boot_option_whose_name_is_too_long_for_its_tile_ends_with_dots_where_the_tile_ends(board):
    """Two names alike as far as a tile shows them: their tiles look alike, however much longer one of them goes on.
    A text that overflowed its tile would stand higher the longer it is."""
    create_gpt_disk(board.state.disk, PARTITION).write("target.efi", board.image("BootTarget"))
    path = gpt_partition(PARTITION) + file_node("\\target.efi")
    name = "Debian GNU/Linux with a name far longer than the lines of a tile in the boot priority list hold, as " \
           "a user may give it"
    write_option(board, 1, name, path)
    write_option(board, 2, name + " and goes on for two more lines with words that no tile has room for", path)
    write_order(board, 1, 2)
    board.enter_setup()
    first, second = board.shot().crop(FIRST_TILE), board.shot().crop(SECOND_TILE_TEXT)
    keep(board, "long-boot-names")
    assert not first.is_blank()
    assert first == second


def keep(board, name):
    if SCREENS:
        board.shot(f"{SCREENS}/{name}.png")
