"""The widget gallery on the board, by keyboard and by tablet."""

ACCENT = 0x1CECFE
ORANGE = 0xF08040
WHITE = 0xFFFFFF


def open_tab(board, index, shown):
    board.click(24 + 130 * index + 65, 38)
    board.wait_for_screen(shown)


def test_widgets_take_keys_clicks_and_drags(board):
    board.remove_file("OrvoSetup")
    board.add_image("Gallery")
    board.power_on()
    board.wait_for_log("gallery: ready")

    # The form: a combo box with the focus, a byte in steps of 5, a toggle and a date.
    open_tab(board, 1, lambda screen: screen.pixel(603, 95) == ACCENT)
    board.press("enter", "down", "enter")
    board.wait_for_log("Choice: action 9 value 3")
    board.press("down")
    board.type("300\n13\n")
    board.wait_for_log("range error")
    board.wait_for_log("Byte: action 9 value a")
    board.click(620, 196)
    board.wait_for_log("Toggle: action 9 value 1")
    board.press("down", "enter", "up", "enter")
    board.wait_for_log("Date: action 9 value \\w*1d0207d0")
    board.press("enter", "end", "enter", "enter")
    board.wait_for_log("More: action 9 value 0")

    # The first tile of the vertical strip goes behind the second.
    open_tab(board, 2, lambda screen: all(screen.pixel(x, 150) == WHITE for x in (656, 658, 990, 992)))
    board.drag((100, 395), (100, 450))
    board.wait_for_log("Column: action 9 value 3000200000001")

    open_tab(board, 3, lambda screen: screen.pixel(358, 295) == ORANGE)
