"""The top bar on a screen larger than the layout, which is drawn for 1024 x 768 and scaled to the screen."""

ACCENT = 0x1CECFE
LAYOUT, WIDE = (1024, 768), (1920, 1080)
LANGUAGE_BUTTON = (240, 55)
CURRENT_LANGUAGE = (270, 77)  # the pop-up's first row, just below the button
LEFT_OF_THE_BUTTON = (200, 77)


def on_wide_screen(point):
    return tuple(round(value * wide / layout) for value, wide, layout in zip(point, WIDE, LAYOUT))


def test_the_language_pop_up_opens_under_the_pointer_on_a_wide_screen(board):
    board.enter_setup(screen=WIDE)
    assert board.shot().pixel(*on_wide_screen(CURRENT_LANGUAGE)) != ACCENT

    board.click(*on_wide_screen(LANGUAGE_BUTTON))
    screen = board.shot()
    assert screen.pixel(*on_wide_screen(CURRENT_LANGUAGE)) == ACCENT
    assert screen.pixel(*on_wide_screen(LEFT_OF_THE_BUTTON)) != ACCENT
