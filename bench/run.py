"""Runs the benchmarks on the reference board, one after the other, prints a table and writes build/bench.json.

Name some of them to run only those: bench/run.py frames canvas
The figures that move with the machine's load are measured in three runs: the table gives their median, which is
held to the budget, and the least and the most of the three.
"""

import importlib
import json
import sys
from collections import defaultdict
from pathlib import Path
from statistics import median

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "firmware"))

BENCHMARKS = ["frames", "footprint", "parse_growth", "download", "canvas", "listing", "online_loss", "jpeg"]
RUNS = {"frames": 3, "footprint": 3}  # The others run once.
BUDGETS = {
    "focus_move": (1.2, "key to last pixel, the focus moves one row, in Blts"),
    "tab_switch": (10, "key to last pixel, a tab seen before, in Blts"),
    "drag_step": (1.5, "one pointer move while dragging a fan point, in Blts"),
    "setup_entry": (500, "setup requested to the first complete page, in Blts"),
    "focus_pixels": (0.2, "share of the screen sent for a focus move"),
    "boot_overhead": (0.1, "entry and boot flow, as a share of power-on to loader"),
    "parse_growth": (15, "time for 2,000 questions over time for 200"),
    "download_ratio": (2, "8 MiB download over a bare TCP4 receive loop"),
    "lossy_connections": (0.9, "share of DHCP online updates that fetch the index at 20% loss each way"),
    "lossy_updates": (0.9, "share of DHCP online updates that complete at 20% loss each way"),
    "peak_mib": (32, "memory held with every page visited"),
    "volume_mib": (4, "board volume with driver, fonts and images"),
    "listing_seconds": (3, "key to last pixel, a folder of 3,000 update files, in seconds"),
    "jpeg_ratio": (1.5, "a 1920 x 1080 4:2:0 photo, our decoding time over djpeg's, both at -O2, in 2 MiB pages"),
}
AT_LEAST = {"lossy_connections", "lossy_updates"}  # Budgets that a figure must reach; the others it must not pass.


def missed(key, value, budget):
    return budget != "" and (value < budget if key in AT_LEAST else value > budget)


def main():
    runs = defaultdict(list)
    for name in sys.argv[1:] or BENCHMARKS:
        for _ in range(RUNS.get(name, 1)):
            for key, value in importlib.import_module(name).measure().items():
                runs[key].append(value)
    results = {key: median(values) for key, values in runs.items()}

    print(f"{'figure':<24}{'measured':>9}{'budget':>9}{'least':>9}{'most':>9}")
    for key, value in sorted(results.items(), key=lambda result: [*BUDGETS, result[0]].index(result[0])):
        budget, meaning = BUDGETS.get(key, ("", ""))
        bound = f"{'>=' if key in AT_LEAST else '<='}{budget}" if budget != "" else ""
        spread = f"{min(runs[key]):>9.3f}{max(runs[key]):>9.3f}" if len(runs[key]) > 1 else " " * 18
        note = f"{'MISSED: ' if missed(key, value, budget) else ''}{meaning}"
        print(f"{key:<24}{value:>9.3f}{bound:>9}{spread}  {note}".rstrip())
    figures = {key: round(results[key], 3) for key in BUDGETS if key in results}
    (ROOT / "build" / "bench.json").write_text(json.dumps(figures, indent=2) + "\n")


if __name__ == "__main__":
    main()
