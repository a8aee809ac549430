"""A download from nginx against a bare TCP4 receive loop, and its growth from 1 to 8 MiB."""

import random
import re
from statistics import median

from harness import Board
from harness.provider import Provider

MIB = 1 << 20


def measure():
    with Board() as board, Provider({f"/{size}": random.randbytes(size * MIB) for size in (1, 8)}) as provider:
        board.add_image("NetworkBench")
        board.power_on(network=provider.network)
        board.wait_for_log("bench: done")
        small, large, bare = (
            median(map(int, re.findall(rf"bench: {name} (\d+)", board.log)))
            for name in ("download_1", "download_8", "bare_8")
        )
    return {"download_ratio": large / bare, "download_growth": large / small}
