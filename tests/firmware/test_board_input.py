"""The board's key-code protocol, input lock and pointer driver."""


def start_echo(board, **options):
    board.remove_file("OrvoSetup")
    board.add_image("InputEcho")
    board.power_on(**options)
    board.wait_for_log("pointer 512 384 button 0")


def echoed(board, prefix):
    return [line.removeprefix(prefix) for line in board.log.splitlines() if line.startswith(prefix)]


def send(board, *events):
    board.qmp.call("input-send-event", events=[{"type": kind, "data": data} for kind, data in events])


def test_keys_lock_and_tablet(board):
    start_echo(board)
    board.press("a", "+", "ctrl+f2", "shift+tab", "f1")
    board.type("x\nopen\nQ")
    board.click(0, 767)
    board.click(1023, 1, "right")
    board.scroll(2)
    board.scroll(-1)
    board.settle()

    assert echoed(board, "key ") == [
        "0 'a' shift 0 code 32",
        "0 '+' shift 0 code 80",
        "c ' ' shift 8 code 91",
        "0 ' ' shift 2 code 48",
        "b ' ' shift 0 code 90",
        "0 'Q' shift 0 code 49",
    ]
    assert echoed(board, "pointer ")[1:] == [
        *(f"0 767 button {code}" for code in (0, 6, 0)),
        *(f"1023 1 button {code}" for code in (0, 1, 0, 10, 0, 10, 0, 7, 0)),
    ]


def test_boot_mouse_moves_and_a_click_between_two_polls_is_kept(board):
    start_echo(board, unplugged=["tablet"], qemu=["-device", "usb-mouse"])
    send(board, ("rel", {"axis": "x", "value": -12}), ("rel", {"axis": "y", "value": 16}))
    board.wait_for_log("pointer 500 400 button 0")
    for down in (True, False, True, False):
        send(board, ("btn", {"button": "left", "down": down}))
    for code in (6, 0, 6, 0):
        board.wait_for_log(f"pointer 500 400 button {code}")
