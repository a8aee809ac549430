"""The easy mode, which is where a fresh board's setup opens."""

from harness.setup import stored_settings

TUNING_PROFILE, OPTIMAL = 447, 2
PERFORMANCE_SWITCH, POWER_SAVING_SWITCH = 8, 13
NEXT_PROFILE = (980, 272)
PROFILE_NAME = (780, 254, 182, 36)
OPTIMAL_COLOUR = 0xFF0037
SUMMARY_LIST, SUMMARY_CANCEL = (256, 384, 512, 30), (703, 445)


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
