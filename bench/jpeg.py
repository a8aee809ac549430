"""A 1920 x 1080 photo in 4:2:0, decoded by our JPEG decoder and by djpeg, side by side, both built at -O2.

Each program decodes the file once per run, from a process of its own; the best of many runs of each counts.
"""

import subprocess
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
SOURCES = ["bench/jpeg_speed.cpp", "base/image/jpeg.cpp", "base/image/jpeg_entropy.cpp", "base/image/jpeg_markers.cpp",
           "base/image/jpeg_transform.cpp", "base/image/blt_buffer.cpp", "base/pool.cpp", "base/bytes.cpp",
           "base/strings.cpp"]
RUNS = 31


def best_time(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def measure():
    with tempfile.TemporaryDirectory(prefix="orvo-jpeg-") as folder:
        folder = Path(folder)
        decoder = folder / "jpeg_speed"
        subprocess.run(["g++", "-O2", "-std=c++20", "-fno-exceptions", "-fno-rtti", f"-I{ROOT}", "-o", decoder,
                        *(ROOT / source for source in SOURCES)], check=True)
        # Fractal clouds with grain: detail at every scale, as in a photo.
        photo = folder / "photo.ppm"
        subprocess.run(["/usr/bin/convert", "-seed", "7", "-size", "1920x1080", "plasma:fractal", "-blur", "0x0.7",
                        "-attenuate", "0.4", "+noise", "Gaussian", f"ppm:{photo}"], check=True)
        jpeg = folder / "photo.jpg"
        subprocess.run(["cjpeg", "-quality", "90", "-sample", "2x2", "-outfile", jpeg, photo], check=True)

        ours, theirs = [], []
        for _ in range(RUNS):
            ours.append(best_time([decoder, jpeg]))
            theirs.append(best_time(["djpeg", "-nosmooth", "-outfile", "/dev/null", jpeg]))
    return {"jpeg_ratio": min(ours) / min(theirs)}
