"""Everything that a new owner does, on one board."""

import io

from harness import BUILD, Screen
from harness.boot_options import WAIT_FOR_EVER, description, read_order, set_timeout
from harness.setup import Setup, answer_prompt, wait_for_prompt
from PIL import Image

from firmware import guest, system_disk, update

MANUAL_FAN, MIDDLE_POINT, APPLY_FAN = (667, 583), (558, 352), (692, 676)
SECOND_TILE = (870, 455)
TAB_BAR = (0, 80, 840, 30)
SECURITY, ADMINISTRATOR_PASSWORD, UPDATE_TOOL = -1, 1, 0


def test_a_new_owner_tunes_protects_updates_and_boots(board):
    disk = system_disk.create_gpt_disk(board.state.disk)
    system_disk.install_linux(disk, guest.build_initramfs("echo guest: up; sleep 999\n"))
    system_disk.install_systemd_boot(disk, "console=ttyS0 quiet")
    board.usb.write(system_disk.REMOVABLE_MEDIA_LOADER, board.image("BootTarget"))
    release = update.stamp_release(board.build_volume(), 4802, "05/06/2030")
    board.usb.write("new.cap", update.build_update(release, "TOLVA-K110M-B", BUILD / "development-key.pem"))
    set_timeout(board, WAIT_FOR_EVER)

    board.power_on()
    board.press_at_post("del")
    board.wait_for_setup()
    assert description(board, read_order(board)[0]) == "UEFI: USB Drive"
    board.press("f6")
    board.click(*MANUAL_FAN)
    board.drag(MIDDLE_POINT, (583, 402))
    board.click(*APPLY_FAN)
    board.press("esc")
    board.drag(SECOND_TILE, (870, 430), (870, 390))
    Setup(board).open(SECURITY).set_password(ADMINISTRATOR_PASSWORD, "mine", "mine").save_and_reset()
    fans = board.variables.read("ZFan")
    assert (fans[7], fans[9]) == (50, 40)
    assert description(board, read_order(board)[0]) == "UEFI OS"

    board.power_cycle()
    board.press_at_post("f2")
    wait_for_prompt(board)
    answer_prompt(board, "mine")
    setup = Setup(board)
    tabs = board.shot().crop(TAB_BAR)
    setup.press("f12", "enter", "enter")
    setup.tab("Tools").open(UPDATE_TOOL).press("esc", "end", "enter").confirm().confirm()
    board.wait_for_log("flash: slot 1 is active")
    board.wait_for_reset()
    board.power_off()
    (capture,) = (name for name in board.usb.names() if name.upper().endswith(".BMP"))
    picture = Image.open(io.BytesIO(board.usb.read(capture)))
    assert Screen(picture.convert("RGB")).crop(TAB_BAR) == tabs

    set_timeout(board, 0)
    board.power_on()
    board.wait_for_log("driver of version 4802 started")
    board.wait_for_log("guest: up")
    assert board.variables.read("ZFan") == fans
