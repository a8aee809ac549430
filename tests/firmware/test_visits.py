"""Several visits to setup in one boot, through the boot flow and through another driver's SendForm call."""

import re

from harness.boot_options import add_form_visitor
from harness.setup import LEAVE_TILE, Setup, stored_settings

NETWORK = "user,restrict=on"  # the iSCSI driver brings its formset only when there is a network card
FORMSET = "iSCSI Configuration"
EVENT_LOG, EVENT_LOG_GUID = "BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"
ACCENT, LOGO_RING = 0x1CECFE, (38, 23)
SUMMARY, SUMMARY_TEXT = (260, 340, 505, 240), 0xFFFFFF  # the change summary's list, in both modes
SHELL_PROMPT, PROMPT_YELLOW = (0, 252, 45, 16), 0xFFFF00
SENT_FORM = re.compile(r"^form visitor: showing", re.MULTILINE)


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
    nothing = change_summary(board)
    assert nothing.count(SUMMARY_TEXT) > 100, "the summary says that nothing changed"
    before = stored_settings(board)
    leave_without_saving(board)

    leave_the_shell(board)
    wait_for_visit(board)
    Setup(board)  # in the advanced mode
    assert change_summary(board) == nothing
    leave_without_saving(board)

    wait_for_visit(board, sent_forms=2)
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
