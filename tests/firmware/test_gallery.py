"""The widget gallery on the board, by keyboard and by tablet, and the pictures of setup on a wide screen."""

ACCENT = 0x1CECFE
ORANGE = 0xF08040
WHITE = 0xFFFFFF

# The brand logo's ring, in the top left corner of every page of setup.
LOGO_CORNER = (0, 0, 400, 60)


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


def accent_box(screen):
    """(width, height) of what is drawn in the accent colour, or nearly: its edges are blended."""
    red, green, blue = (ACCENT >> 16 & 0xFF, ACCENT >> 8 & 0xFF, ACCENT & 0xFF)
    near = lambda colour: max(abs(a - b) for a, b in zip(colour, (red, green, blue))) < 48
    width, height = screen.size
    points = [(x, y) for y in range(height) for x in range(width) if near(screen.image.getpixel((x, y)))]
    assert points, "nothing in the accent colour"
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def test_a_round_picture_stays_round_at_16_by_9(board):
    board.enter_setup(screen=(1920, 1080))
    width, height = accent_box(board.shot().crop(LOGO_CORNER))
    assert abs(width - height) <= 2, f"the ring is {width} x {height}"
