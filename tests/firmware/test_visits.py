"""Several visits to setup in one boot, through the boot flow and through another driver's SendForm call."""

import re

from harness.boot_options import WAIT_FOR_EVER, add_form_visitor, add_targets, set_timeout, started
from harness.setup import LEAVE_TILE, Setup, stored_settings

NETWORK = "user,restrict=on"  # the iSCSI driver brings its formset only when there is a network card
FORMSET = "iSCSI Configuration"
EVENT_LOG, EVENT_LOG_GUID = "BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"
ACCENT, LOGO_RING = 0x1CECFE, (38, 23)
SUMMARY, SUMMARY_TEXT = (260, 388, 505, 24), 0xFFFFFF  # the change summary's one line, in both modes
SHELL_PROMPT, PROMPT_YELLOW = (0, 252, 45, 16), 0xFFFF00
MEMORY_READINGS = (853, 350, 160, 62)  # the hardware monitor's memory values, which do not drift
SENT_FORM = re.compile(r"^form visitor: showing", re.MULTILINE)

# What each page shows that no reading of the sensors or the clock changes.
STILL_PARTS = {
    "easy": [(12, 85, 290, 115), (12, 210, 710, 225), (371, 440, 350, 240), (730, 85, 290, 595)],
    "advanced": [(0, 80, 840, 600)],
    "boot": [(0, 80, 840, 600)],
    "fan": [(0, 85, 1024, 683)],
    "favourites": [(0, 85, 1024, 683)],
    "password": [(0, 270, 1024, 228)],  # within the dialog's band, which hides the readings beside it
}
NEXT_PROFILE, FULL_SPEED, BOOT_FORM_BUTTON = (979, 271), (582, 583), (70, 272)
SECURITY, ADMINISTRATOR_PASSWORD = -1, 1


def wait_for_visit(board, sent_forms=None):
    """Waits until a visit draws its top bar and waits for a key; through SendForm, the visitor's given one."""
    if sent_forms is not None:
        board.wait_until(lambda: len(SENT_FORM.findall(board.log)) == sent_forms, f"SendForm call {sent_forms}")
    board.wait_for_screen(lambda screen: screen.pixel(*LOGO_RING) == ACCENT, "a visit to setup")
    board.settle()


def change_summary(board):
    """The list that F10 shows; Cancel takes the box away again."""
    board.press("f10")
    board.settle()
    shown = board.shot().crop(SUMMARY)
    board.press("esc")
    board.settle()
    return shown


def leave_without_saving(board):
    """Esc and Ok in the advanced mode, and on the front page the tile that goes on with the boot."""
    board.press("esc", "left", "enter")
    board.settle()
    board.click(*LEAVE_TILE)


def leave_the_shell(board):
    """The boot flow's last resort when every option has returned; leaving it leads into setup."""
    board.wait_for_screen(lambda screen: screen.crop(SHELL_PROMPT).count(PROMPT_YELLOW) > 20, "the shell's prompt")
    board.type("exit")
    board.press("enter")


def save_with(board, summary):
    """F10 and Ok, after a look at the list."""
    board.press("f10")
    board.settle()
    assert board.shot().crop(SUMMARY) == summary
    board.press("enter")
    board.wait_for_reset()


def test_a_visit_after_send_form_lists_no_change_that_nobody_made(board):
    add_form_visitor(board, FORMSET)
    board.power_on(network=NETWORK)
    wait_for_visit(board, sent_forms=1)
    readings = board.shot().crop(MEMORY_READINGS)
    nothing = change_summary(board)
    assert nothing.count(SUMMARY_TEXT) > 100, "the summary says that nothing changed"
    before = stored_settings(board)
    leave_without_saving(board)

    leave_the_shell(board)
    wait_for_visit(board)
    Setup(board)  # in the advanced mode
    assert board.shot().crop(MEMORY_READINGS) == readings, "the monitor reads the same beside another driver's forms"
    assert change_summary(board) == nothing
    leave_without_saving(board)

    wait_for_visit(board, sent_forms=2)
    assert board.shot().crop(MEMORY_READINGS) == readings
    save_with(board, nothing)
    assert board.variables.read(EVENT_LOG, EVENT_LOG_GUID) is None
    assert stored_settings(board) == before


def test_a_send_form_visit_after_setup_and_setup_after_both_list_no_change(board):
    add_form_visitor(board, FORMSET)
    board.power_on(network=NETWORK)
    board.press_at_post("del")
    Setup(board)
    before = stored_settings(board)
    nothing = change_summary(board)
    leave_without_saving(board)

    wait_for_visit(board, sent_forms=1)
    assert change_summary(board) == nothing
    leave_without_saving(board)

    leave_the_shell(board)
    wait_for_visit(board)
    Setup(board)
    save_with(board, nothing)
    assert board.variables.read(EVENT_LOG, EVENT_LOG_GUID) is None
    assert stored_settings(board) == before


def pages(board):
    """Each page as it opens, from the easy mode that a visit starts in; back in the easy mode at the end."""
    shown = {"easy": board.shot()}
    setup = Setup(board).open(SECURITY, ADMINISTRATOR_PASSWORD)
    board.settle()
    shown["password"] = board.shot()
    setup.press("esc", "esc")
    for tab in ("Advanced", "Boot"):
        setup.tab(tab)
        board.settle()
        shown[tab.lower()] = board.shot()
    for page, key in (("fan", "f6"), ("favourites", "f3")):
        setup.press(key)
        board.settle()
        shown[page] = board.shot()
        setup.press("esc")
    setup.tab("Main").press("f7")
    board.settle()
    return {page: [shot.crop(part) for part in STILL_PARTS[page]] for page, shot in shown.items()}


def change_everything(board):
    """A profile in the easy mode, a password half typed, the focus deep in a form, a setting, a fan profile and a
    favourite, none saved."""
    board.click(*NEXT_PROFILE)
    setup = Setup(board).open(SECURITY, ADMINISTRATOR_PASSWORD)
    board.type("abc")
    setup.press("esc", "esc")
    setup.tab("Advanced").press(*["down"] * 12, "enter", "down")
    setup.tab("Boot").row(0).press("enter")
    setup.press("f6")
    board.click(*FULL_SPEED)
    setup.press("esc", "f3")
    board.click(*BOOT_FORM_BUTTON)
    setup.press("enter", "esc")
    return setup


def test_each_way_out_of_setup_leaves_the_next_visit_as_the_first_began(board):
    add_targets(board, 1)
    set_timeout(board, WAIT_FOR_EVER)
    board.enter_setup()
    first = pages(board)
    before = stored_settings(board)

    setup = change_everything(board)
    board.settle()
    assert [board.shot().crop(part) for part in STILL_PARTS["boot"]] != first["boot"], "the change is seen"
    setup.exit_with("discard and exit")
    assert started(board, 1) == [1]
    leave_the_shell(board)
    wait_for_visit(board)
    assert pages(board) == first

    change_everything(board)
    leave_without_saving(board)
    assert started(board, 1) == [1]
    leave_the_shell(board)
    wait_for_visit(board)
    assert pages(board) == first
    assert stored_settings(board) == before


def test_a_boot_option_started_from_the_boot_menu_returns_into_the_same_visit(board):
    add_targets(board, 2)
    set_timeout(board, WAIT_FOR_EVER)
    board.enter_setup()
    Setup(board).tab("Boot").row(0).press("enter").tab("Main").press("f7")  # Fast Boot on, back in the easy mode
    board.settle()
    pending = change_summary(board)
    board.press("f8", "down", "enter")
    assert started(board, 1) == [2]
    board.settle()
    assert change_summary(board) == pending, "the change is still there to be saved"
