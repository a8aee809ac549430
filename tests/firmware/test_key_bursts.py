"""Keys typed faster than setup draws: each lands where the same keys struck one by one would."""

from harness.setup import Setup

TAB_STRIP = (0, 82, 840, 28)
PROMPTS = (0, 110, 300, 470)  # the rows' highlight and prompts, without values that change by themselves
CLOCK, YEAR, SAVE_TIME = (80, 60), (589, 358), (556, 539)


def looks(board):
    screen = board.shot()
    return screen.crop(TAB_STRIP), screen.crop(PROMPTS)


def burst_lands(board, keys, expected):
    board.burst(*keys)
    board.wait_until(lambda: looks(board) == expected, f"the burst {keys} to land")


def test_bursts_land_where_single_keys_do(board):
    setup = Setup.enter(board)
    main = looks(board)
    cases = [("right",) * 4, ("left",) * 4, ("right", "right", "down", "down"), ("up", "up", "left", "left")]
    landings = []
    for keys in cases:
        setup.press(*keys)
        landings.append(looks(board))
    assert landings[1] == landings[3] == main != landings[0]

    for keys, landing in zip(cases, landings):
        burst_lands(board, keys, landing)

    board.click(*CLOCK)
    board.click(*YEAR)
    board.burst("2", "0", "3", "1", "enter")
    board.settle()  # the pointer has a queue of its own
    board.click(*SAVE_TIME)
    board.wait_until(lambda: board.qmp.call("qom-get", path="/machine", property="rtc-time")["tm_year"] == 131, "2031")
