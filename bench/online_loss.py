"""Online updates by DHCP through a cable that loses a fifth of the frames in each direction.

Two shares: of the attempts that reach the update server and fetch its index (lease, resolver, connection), and of
those that complete, with the signed image downloaded, unpacked, checked and kept on the stick. The attempts run side
by side; each has its own board, provider and cable.
"""

import sys
import time
from concurrent.futures import ThreadPoolExecutor

from harness import ROOT, Board
from harness.provider import Provider
from test_online_update import DHCP, INDEX, MEMBER, index, open_online_update, press_twice, signed_release, zipped

ATTEMPTS = 10
SIDE_BY_SIDE = 5
LOSS = 0.2
START_SECONDS = 600  # Many boards and providers at once start slowly.
ATTEMPT_SECONDS = 1800
EVIDENCE = ROOT / "build" / "bench-failures"

INDEX_FETCHED = "GET_Idx Status = EFI_SUCCESS"
COMPLETE = "CopyFileToUSB Status = EFI_SUCCESS"
FAILED = "Online update: "  # The outcome shown on the status panel.
RECONNECTED = "connecting again"
RESUMED = "HTTP resumed at"


def ended(log, stage_done):
    return stage_done in log or FAILED in log


def attempt(number):
    """(index fetched, update complete)"""
    with Board() as board:
        board.timeout = START_SECONDS
        image = signed_release(board)[1]
        with Provider({INDEX: index(4802), "/pub/bios/new.zip": zipped(MEMBER, image)}, loss=LOSS) as provider:
            open_online_update(board, provider.network)
            press_twice(board, DHCP)
            board.wait_until(lambda: ended(board.log, "Version = 4802"), "the index", timeout=ATTEMPT_SECONDS)
            fetched = INDEX_FETCHED in board.log
            if fetched:
                started = time.monotonic()
                board.press("enter")
                board.wait_until(lambda: ended(board.log, COMPLETE), "the download", timeout=ATTEMPT_SECONDS)
                print(
                    f"online_loss: attempt {number} downloaded for {time.monotonic() - started:.0f} s, connected "
                    f"{board.log.count(RECONNECTED)} more times, resumed {board.log.count(RESUMED)} times",
                    file=sys.stderr,
                )
            complete = COMPLETE in board.log
            if not complete:
                board.keep_evidence(EVIDENCE / f"online_loss_{number}")
                print(f"online_loss: attempt {number} failed, dropped {provider.cable.dropped()}", file=sys.stderr)
            return fetched, complete


def measure():
    with ThreadPoolExecutor(SIDE_BY_SIDE) as pool:
        outcomes = list(pool.map(attempt, range(ATTEMPTS)))
    return {
        "lossy_connections": sum(fetched for fetched, _ in outcomes) / ATTEMPTS,
        "lossy_updates": sum(complete for _, complete in outcomes) / ATTEMPTS,
    }
