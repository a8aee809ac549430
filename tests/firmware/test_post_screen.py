"""The POST screen on the real console: logos, lines, boxes, and the table that hands the logo to the system."""

import struct
import subprocess

import pytest
from harness import GLOBAL_VARIABLE, Screen
from harness.boot_options import add_targets, read_order, set_timeout
from harness.setup import answer_prompt, encoded, wait_for_prompt
from PIL import Image

ACCENT = 0x1CECFE
BOX_BLUE = 0x000098
HINT_CYAN = 0x00FFFF
MESSAGE_GREY = 0x989898
TEXT_SCREEN, NATIVE_RESOLUTION_LOGO = 0, 2
BOOT_FLOW, RETRY_WITHOUT_SETUP = ("BootFlow", "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"), 5


def power_on_and_wait(board, quiet_boot, language="en-US", parameters=None, **options):
    """POST waits for a hot key for ever."""
    board.variables.write("OXRVKSSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34", bytes(80) + bytes([quiet_boot]), 3)
    board.variables.write("Timeout", GLOBAL_VARIABLE, b"\xff\xff")
    board.variables.write("PlatformLang", GLOBAL_VARIABLE, language.encode() + b"\0")
    board.add_image("PostServices", parameters)
    board.power_on(**options)


def logo_table(board):
    return bytes.fromhex(board.wait_for_log(r"^post: BGRT \[(\w*)\]")[1])


def cells(screen, column, row, columns, rows):
    """A part of the 100 x 31 text, which the console centres."""
    left, top = (screen.size[0] - 800) // 2, (screen.size[1] - 589) // 2
    return screen.crop((left + 8 * column, top + 19 * row, 8 * columns, 19 * rows))


def test_the_system_gets_the_logo_until_tab_replaces_it(board, tmp_path):
    power_on_and_wait(board, NATIVE_RESOLUTION_LOGO, screen=(1920, 1080))
    table = logo_table(board)
    (tmp_path / "bgrt.dat").write_bytes(table)
    decoded = subprocess.run(["iasl", "-d", "bgrt.dat"], cwd=tmp_path, capture_output=True, text=True, check=True)
    listing = (tmp_path / "bgrt.dsl").read_text()
    assert "Displayed : 1" in listing
    assert not any(word in (decoded.stdout + decoded.stderr + listing).lower() for word in ("warning", "incorrect"))

    address, x, y = struct.unpack_from("<QII", table, 40)
    board.qmp.call("pmemsave", val=address, size=4 << 20, filename=str(tmp_path / "logo.bmp"))
    logo = Screen(Image.open(tmp_path / "logo.bmp").convert("RGB"))
    assert (x, y + logo.size[1] // 2, logo.size[0]) == (576, 412, 768)
    assert board.shot().crop((x, y, *logo.size)) == logo and logo.count(ACCENT) > 1000

    board.press("tab")
    board.wait_for_screen(lambda screen: screen.count(HINT_CYAN), "the text screen")
    board.press("del")
    table = logo_table(board)
    assert (len(table), table[38], sum(table) % 256) == (56, 0, 0)


@pytest.mark.parametrize("language, hint_columns", [("ru-RU", 63), ("ja-JP", 61)])
def test_text_screen_has_its_logo_and_every_glyph(board, language, hint_columns):
    power_on_and_wait(board, TEXT_SCREEN, language)
    logo_table(board)
    screen = board.shot()
    assert cells(screen, 0, 0, 80, 5).count(ACCENT) > 100
    hint = [cells(screen, column, 11, 1, 1).count(HINT_CYAN) > 0 for column in range(80)]
    assert hint[0] and hint[hint_columns - 3] and not any(hint[hint_columns:])


def test_another_driver_shows_its_boxes(board):
    power_on_and_wait(board, TEXT_SCREEN, parameters=b"boxes")
    board.wait_for_log("^post: menu")
    board.press("down", "enter")
    board.wait_for_log("^post: EFI_SUCCESS, entry 2")
    board.type("a5!\n")
    board.wait_for_log("^post: EFI_SUCCESS, text 5$")

    screen = board.shot()
    assert screen.count(BOX_BLUE) == cells(screen, 42, 12, 15, 7).count(BOX_BLUE) > 0
    assert cells(screen, 45, 17, 3, 1).colours().keys() == {(0, 0, 0), (255, 255, 255)}
    board.press("right", "enter")
    board.wait_for_log("^post: EFI_SUCCESS, button 1")
    board.press("x")
    board.wait_for_log("^post: key x")


def test_with_nothing_to_boot_the_retry_flow_says_so_once_and_waits_for_setup(board):
    set_timeout(board, 0)
    board.power_on()
    board.wait_for_log("progress code 03051001")  # the board has made its own options by now
    board.power_off()
    for number in read_order(board):
        board.variables.patch(f"Boot{number:04X}", 0, bytes(4))  # no longer active
    board.variables.write(*BOOT_FLOW, struct.pack("<I", RETRY_WITHOUT_SETUP))

    board.power_on()
    board.wait_for_screen(lambda screen: cells(screen, 0, 0, 30, 1).count(MESSAGE_GREY) > 300, "the message")
    assert not cells(board.shot(), 0, 1, 100, 29).count(MESSAGE_GREY)  # said once, then it waits for a key
    board.press("del")
    board.wait_for_setup()


# Logos as ImageMagick and cjpeg write them: each boot shows one as the quiet-boot logo and, after Tab, one on the
# text screen, where a logo that cannot be drawn gives way to the board's default one and a line in the debug log.
QUIET_BOOT = 1
LOGO = (120, 72)
MAGICK = "/usr/bin/convert"
SCANS = "2: 0 63 0 0;\n0: 0 63 0 0;\n1: 0 63 0 0;\n"  # one scan per component, Cr first


def logo_source(alpha=False):
    """Colours that no corner leaves black, a checker that sampling shows, and alpha falling across when asked for."""
    width, height = LOGO
    header = f"P7\nWIDTH {width}\nHEIGHT {height}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n".encode()
    pixels = bytes(
        value
        for y in range(height)
        for x in range(width)
        for value in (60 + x, 250 - y * 2, 40 + (x // 6 + y // 6) % 2 * 150, 255 - x if alpha else 255)
    )
    return header + pixels


def run(command, data, tmp_path):
    """The program's output, with the data in a file whose path stands for "{}"."""
    path = tmp_path / "in"
    path.write_bytes(data)
    return subprocess.run([part.replace("{}", str(path)) for part in command], capture_output=True, check=True).stdout


def bmp(options, tmp_path, alpha=False):
    return run([MAGICK, "PAM:{}", *options.split()], logo_source(alpha), tmp_path)


def jpeg(options, tmp_path):
    (tmp_path / "scans").write_text(SCANS)
    ppm = run([MAGICK, "PAM:{}", "-alpha", "off", "PPM:-"], logo_source(), tmp_path)
    options = options.replace("SCANS", str(tmp_path / "scans")).split()
    return run(["cjpeg", "-quality", "90", *options, "{}"], ppm, tmp_path)


def as_its_maker_decodes_it(data, tmp_path):
    """Rows of RGB, composed over the black screen."""
    if data[:2] == b"\xff\xd8":
        ppm = run(["djpeg", "-nosmooth", "-rgb", "-ppm", "{}"], data, tmp_path)
        rgb = ppm[-LOGO[0] * LOGO[1] * 3 :]
        return [tuple(rgb[i : i + 3]) for i in range(0, len(rgb), 3)]
    rgba = run([MAGICK, "BMP:{}", "-depth", "8", "RGBA:-"], data, tmp_path)
    return [tuple((rgba[i + c] * rgba[i + 3] + 127) // 255 for c in range(3)) for i in range(0, len(rgba), 4)]


def worst_difference(screen, corner, expected):
    width, height = LOGO
    shown = [screen.image.getpixel((corner[0] + i % width, corner[1] + i // width))[:3] for i in range(width * height)]
    return max(max(abs(a - b) for a, b in zip(drawn, wanted)) for drawn, wanted in zip(shown, expected))


def text_logo_corner(screen):
    """The top-left cell of the 100 x 31 text, which the console centres."""
    return (screen.size[0] - 800) // 2, (screen.size[1] - 589) // 2


def quiet_logo_corner(screen):
    """Centred across, its middle at 38.2 % of the height."""
    return (screen.size[0] - LOGO[0]) // 2, screen.size[1] * 382 // 1000 - LOGO[1] // 2


LOGOS = {
    "ImageMagick's default BMP, 32 bits with alpha": lambda tmp_path: bmp("BMP:-", tmp_path, alpha=True),
    "OS/2 BMP": lambda tmp_path: bmp("-alpha off BMP2:-", tmp_path),
    "RLE8 BMP": lambda tmp_path: bmp("-alpha off -colors 12 -type Palette -compress RLE BMP3:-", tmp_path),
    "grey JPEG, restart every 3 blocks": lambda tmp_path: jpeg("-grayscale -restart 3B", tmp_path),
    "4:2:2 JPEG, one scan per component": lambda tmp_path: jpeg("-sample 2x1 -optimize -scans SCANS", tmp_path),
    "4:4:0 JPEG": lambda tmp_path: jpeg("-sample 1x2", tmp_path),
    "4:1:1 JPEG, restart every row": lambda tmp_path: jpeg("-sample 4x1 -restart 1", tmp_path),
    "progressive JPEG": lambda tmp_path: jpeg("-progressive", tmp_path),
}


@pytest.mark.parametrize(
    "quiet, text",
    [
        ("ImageMagick's default BMP, 32 bits with alpha", "grey JPEG, restart every 3 blocks"),
        ("OS/2 BMP", "4:2:2 JPEG, one scan per component"),
        ("RLE8 BMP", "4:4:0 JPEG"),
        ("4:1:1 JPEG, restart every row", "progressive JPEG"),
    ],
)
def test_logos_of_every_kind_are_drawn_and_a_refused_one_gives_way_to_the_default(board, tmp_path, quiet, text):
    files = {name: LOGOS[name](tmp_path) for name in (quiet, text)}
    board.replace_section("QuietBootLogo", files[quiet])
    board.replace_section("TextScreenLogo", files[text])
    power_on_and_wait(board, QUIET_BOOT)
    expected = as_its_maker_decodes_it(files[quiet], tmp_path)
    board.wait_for_screen(lambda screen: worst_difference(screen, quiet_logo_corner(screen), expected) <= 1, quiet)

    board.press("tab")
    board.wait_for_screen(lambda screen: screen.count(HINT_CYAN), "the text screen")
    screen = board.shot()
    if text == "progressive JPEG":
        board.wait_for_log("post: the logo 63819805-67bb-46ef-aa8d-1524a19a01e4 cannot be drawn [(]progressive JPEG")
        assert cells(screen, 0, 0, 80, 5).count(ACCENT) > 100, "the default logo"
        return
    expected = as_its_maker_decodes_it(files[text], tmp_path)
    assert worst_difference(screen, text_logo_corner(screen), expected) <= 1, text


def test_a_user_who_asks_for_setup_or_the_boot_menu_is_told_why_not_and_boots(board):
    add_targets(board, 1)
    set_timeout(board, 10)
    passwords = encoded("user1") + encoded("admin") + bytes([1])  # and the logo at POST
    board.variables.write("OXRVKSSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34", passwords, 3)
    board.power_on()
    wait_for_prompt(board)
    answer_prompt(board, "user1")
    logo = board.wait_for_screen(lambda screen: screen.crop((300, 300, 424, 120)).count(ACCENT) > 1000, "the logo")
    assert logo.crop((0, 0, 1024, 280)).is_blank()  # nothing of the text behind the prompt's box

    board.press("delete")
    assert board.wait_for_log(r"refused at the user level: (.*)$")[1] == "Setup needs the administrator password."
    board.press("f8")
    assert board.wait_for_log(r"refused at the user level: (.*)$")[1] == "The boot menu needs the administrator password."
    text = board.shot()
    assert text.crop((300, 300, 424, 120)).count(ACCENT) == 0 and text.count(MESSAGE_GREY) > 0  # the text, no logo
    assert board.wait_for_log(r"target: option 0001, access (\w+)")[1] == "user"


def test_a_loader_writes_in_the_colours_that_the_console_had_before_post(board):
    board.variables.write("OXRVKSSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34", bytes(80) + bytes([TEXT_SCREEN]), 3)
    set_timeout(board, 0)
    board.power_on()  # into the shell on the fresh board's disk, after a text POST whose last line is cyan
    banner = (0, 0, 300, 57)
    shell = board.wait_for_screen(lambda screen: not screen.crop(banner).is_blank(), "the shell's banner")
    assert shell.crop(banner).count(HINT_CYAN) == 0 and shell.crop(banner).count(MESSAGE_GREY) > 0
