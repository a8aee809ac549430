"""Online updates by DHCP through a cable that loses a fifth of the frames in each direction: the share that completes.

An update counts as complete when the signed image has been downloaded, unpacked, checked and kept on the stick. The
attempts run side by side; each has its own board, provider and cable.
"""

import sys
from concurrent.futures import ThreadPoolExecutor

from harness import Board
from harness.provider import Provider
from test_online_update import DHCP, INDEX, MEMBER, index, open_online_update, press_twice, signed_release, zipped

ATTEMPTS = 10
SIDE_BY_SIDE = 5
LOSS = 0.2
COMPLETE = "CopyFileToUSB Status = EFI_SUCCESS"
# The first of these in the log ends an attempt that did not complete.
FAILED = ["Cable_Init timeout fail", "Open Udp4 Protocol Fail", "DNS Receive Fail", "Connect to Flag Fail",
          "GET_Idx Status = EFI_", "HTTP_RecieveFile Fail", "File Unzip fail"]
ATTEMPT_SECONDS = 900


def outcome(log):
    if COMPLETE in log:
        return True
    failures = [line for line in log.splitlines() if any(text in line for text in FAILED)]
    return False if any("GET_Idx Status = EFI_SUCCESS" not in line for line in failures) else None


def attempt(number):
    with Board() as board:
        image = signed_release(board)[1]
        with Provider({INDEX: index(4802), "/pub/bios/new.zip": zipped(MEMBER, image)}, loss=LOSS) as provider:
            open_online_update(board, provider.network)
            press_twice(board, DHCP)
            board.wait_until(lambda: "Version = 4802" in board.log or outcome(board.log) is False, "an index",
                             timeout=ATTEMPT_SECONDS)
            if "Version = 4802" in board.log:
                board.press("enter")
            board.wait_until(lambda: outcome(board.log) is not None, "the update's end", timeout=ATTEMPT_SECONDS)
            done = outcome(board.log)
            if not done:
                print(f"online_loss: attempt {number} failed, dropped {provider.cable.dropped()}:", file=sys.stderr)
                print("\n".join(line for line in board.log.splitlines() if any(t in line for t in FAILED)),
                      file=sys.stderr)
            return done


def measure():
    with ThreadPoolExecutor(SIDE_BY_SIDE) as pool:
        completed = sum(pool.map(attempt, range(ATTEMPTS)))
    return {"lossy_updates": completed / ATTEMPTS}
