"""The text forms browser on the real console, over the real HII database."""

PANE_GRAY = 0x989898


def start_browser(board):
    board.remove_file("OrvoSetup")
    board.add_image("TextBrowser")
    board.power_on()
    board.wait_for_log("^browser: started")
    board.settle()


def test_edits_are_saved(board):
    start_browser(board)
    assert board.shot().count(PANE_GRAY) > 300_000

    board.press("left", "+", "down", "enter", "down", "enter", "down", "backspace")
    board.type("-128\n")
    board.press("f10", "enter")
    board.wait_for_log("^browser: ended")
    assert board.variables.read("Controls")[:3] == bytes([1, 3, 0x80])
