"""Keys typed faster than setup draws: each lands where the same keys struck one by one would."""

from harness.keys import KEYBOARD_QUEUE, queued_codes
from harness.setup import Setup, encoded

TAB_STRIP = (0, 82, 840, 28)
PROMPTS = (0, 110, 300, 470)  # the rows' highlight and prompts, without values that change by themselves
CLOCK, YEAR, SAVE_TIME = (80, 60), (589, 358), (556, 539)
BELOW_THE_CLOCK = (0, 85, 1024, 683)  # all of a page but the top bar, whose clock and readings change by themselves
SECURITY, ADMINISTRATOR_PASSWORD = -1, 1
CPU_FAN_CONFIGURATION, FAN_PROFILE, MANUAL, UPPER_TEMPERATURE = -2, 3, 3, 4
ZFAN_UPPER_TEMPERATURE = 5
FORMS_AREA = (0, 85, 840, 600)  # the page without the readings beside it
NETWORK, ISCSI, INITIATOR_NAME = "user,restrict=on", -1, 1  # the iSCSI driver's page comes with a network card
ENTER_UPDATE = ("EnterJxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7")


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


def bursts_land_as_strokes(board, open_page, cases, box=BELOW_THE_CLOCK):
    """Strikes each case's keys one by one on a page just opened, and then all at once on the page opened again in the
    next boot: each burst lands where its strokes did."""
    open_page()
    start = board.shot().crop(box)
    landings = []
    for keys in cases:
        board.press(*keys)
        board.settle()
        landings.append(board.shot().crop(box))
    assert landings[0] != start, "the first case moves the focus"
    open_page()
    for keys, landing in zip(cases, landings):
        board.burst(*keys)
        board.wait_until(lambda: board.shot().crop(box) == landing, f"the burst {keys} to land")


def test_bursts_of_arrows_land_on_the_fan_page_and_the_favourites(board):
    for page in ("f6", "f3"):
        cases = [("down",) * 2, ("right",) * 4, ("up",) * 3, ("left",) * 2, ("down",) * 4]
        bursts_land_as_strokes(board, lambda: Setup.enter(board).press(page), cases)


def test_bursts_of_arrows_land_in_the_update_tools_file_browser(board):
    board.usb.write_empty_files("big", [f"f{number:02}.cap" for number in range(30)])

    def open_big():
        board.power_off()
        board.variables.write(*ENTER_UPDATE, b"\x01", attributes=3)
        board.power_on()
        board.wait_for_setup()
        board.press("esc", "enter")  # past the question about the method, and into "big"
        board.settle()

    cases = [("down",) * 4, ("pagedown",) * 4, ("up",) * 4, ("pageup",) * 2, ("end", "up", "up", "home")]
    bursts_land_as_strokes(board, open_big, cases)


def test_bursts_of_typing_fill_the_password_dialog_and_a_fan_curves_number(board):
    setup = Setup.enter(board).open(SECURITY, ADMINISTRATOR_PASSWORD)
    for _ in range(2):  # the password and its confirmation, with the Enter that leads on
        board.burst(*"secret1", "enter")
        board.settle()
    setup.press("enter", "esc")
    setup.tab("Monitor").open(CPU_FAN_CONFIGURATION).choose(FAN_PROFILE, MANUAL).row(UPPER_TEMPERATURE)
    board.burst("6", "5", "enter")
    board.settle()
    setup.save_and_reset()
    assert board.variables.read("OXRVKSSetup")[40:80] == encoded("secret1")
    assert board.variables.read("ZFan")[ZFAN_UPPER_TEMPERATURE] == 65


def as_bursts(text):
    """The text in as few bursts as the emulated keyboard queues."""
    bursts = [[]]
    for character in text:
        if sum(map(queued_codes, [*bursts[-1], character])) > KEYBOARD_QUEUE:
            bursts.append([])
        bursts[-1].append(character)
    return [tuple(burst) for burst in bursts]


def test_bursts_of_typing_fill_a_string_question_of_another_drivers_form(board):
    def open_name():
        Setup.enter(board, network=NETWORK).tab("Advanced").open(ISCSI).row(INITIATOR_NAME)

    # Without the Enter that would hand the name to the driver, which keeps it at once: the next boot starts as this one.
    bursts_land_as_strokes(board, open_name, as_bursts("iqn.2030-01.example.orvo:desk"), FORMS_AREA)
