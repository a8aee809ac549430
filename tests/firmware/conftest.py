"""The `board` fixture: a fresh reference board, switched off. A failed test leaves its log and screen behind."""

import re

import pytest
from harness import ROOT, Board

FAILURES = ROOT / "build" / "failures"


@pytest.fixture
def board():
    with Board() as board:
        yield board


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    report = (yield).get_result()
    board = getattr(item, "funcargs", {}).get("board")
    if call.when != "call" or board is None:
        return
    if report.passed:
        try:
            board.check_alive()  # a crash after the test's last wait counts too
        except AssertionError as crash:
            report.outcome, report.longrepr = "failed", str(crash)
    if report.failed:
        folder = FAILURES / re.sub(r"[^\w.-]+", "_", item.name)
        board.keep_evidence(folder)
        report.sections.append(("board", f"The log and the screen are in {folder}"))
