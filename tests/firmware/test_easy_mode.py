"""The easy mode, which is where a fresh board's setup opens."""

from harness.setup import stored_settings

TUNING_PROFILE, OPTIMAL = 447, 2
PERFORMANCE_SWITCH, POWER_SAVING_SWITCH = 8, 13
NEXT_PROFILE = (980, 272)
PROFILE_NAME = (780, 254, 182, 36)
OPTIMAL_COLOUR = 0xFF0037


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
