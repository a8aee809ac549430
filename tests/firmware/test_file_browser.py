"""The file browser of the update tool, as the pointer meets it."""

ENTER_UPDATE = ("EnterJxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7")
ACCENT = 0x1CECFE
CORNER = (1023, 767)
BROWSED_DRIVE = (150, 322)  # the first storage device, where browsing starts
BROWSED_DRIVE_ROW = (104, 314, 196, 18)
FOLDER_LIST = (321, 234, 644, 246)
BUSY_SIGN = (627, 381, 32, 32)  # in the middle of the folder list


def test_the_drive_being_browsed_keeps_its_mark_under_the_pointer(board):
    board.usb.write("update.cap", bytes(4096))  # so that the folder, not the drive list, takes the focus
    board.variables.write(*ENTER_UPDATE, b"\x01", attributes=3)
    board.power_on()
    board.wait_for_setup()
    board.press("esc")  # the question about the method
    board.move(*CORNER)
    plain = board.shot().crop(BROWSED_DRIVE_ROW)
    board.move(*BROWSED_DRIVE)
    hovered = board.shot().crop(BROWSED_DRIVE_ROW)

    assert plain.count(ACCENT) > 10
    assert hovered.pixel(190, 2) != plain.pixel(190, 2), "the row shows no hover"
    assert hovered.count(ACCENT) > 10, "the hover hides the mark"


def accent_pixels(screen):
    """Those of the accent's hue, also where a turned picture has blended it with the ground."""
    return sum(count for (red, green, blue), count in screen.colours().items() if green > 2 * red + 40 < blue + 40)


def test_a_folder_of_3000_files_shows_the_busy_sign_while_it_is_listed(board):
    board.usb.write_empty_files("big", [f"f{number:05}.cap" for number in range(3000)])
    board.variables.write(*ENTER_UPDATE, b"\x01", attributes=3)
    board.power_on()
    board.wait_for_setup()
    board.press("esc")
    assert accent_pixels(board.shot().crop(BUSY_SIGN)) == 0
    board.press("enter")  # into "big"
    board.wait_for_screen(lambda screen: accent_pixels(screen.crop(BUSY_SIGN)) > 40, "the busy sign")
    listed = board.shot()
    assert accent_pixels(listed.crop(BUSY_SIGN)) == 0
    board.press("end")
    assert board.shot().crop(FOLDER_LIST) != listed.crop(FOLDER_LIST)
