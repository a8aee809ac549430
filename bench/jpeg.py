"""A 1920 x 1080 photo in 4:2:0, decoded by our JPEG decoder and by djpeg, side by side, both built at -O2.

Each program decodes the file once per run, in a process of its own; the processor time of the best of many runs of
each counts, as the machine may be busy with other work.
"""

import os
import subprocess
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
SOURCES = ["bench/jpeg_speed.cpp", "base/image/jpeg.cpp", "base/image/jpeg_entropy.cpp", "base/image/jpeg_markers.cpp",
           "base/image/jpeg_transform.cpp", "base/image/blt_buffer.cpp", "base/pool.cpp", "base/bytes.cpp",
           "base/strings.cpp"]
RUNS = 31


def seconds(command):
    """Processor time of the program, in user and kernel mode."""
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    assert process.returncode == 0, command
    return usage.ru_utime + usage.ru_stime


def measure():
    with tempfile.TemporaryDirectory(prefix="orvo-jpeg-") as folder:
        folder = Path(folder)
        decoder = folder / "jpeg_speed"
        flags = ["-O2", "-static", "-std=c++20", "-fno-exceptions", "-fno-rtti", f"-I{ROOT}"]
        subprocess.run(["g++", *flags, "-o", decoder, *(ROOT / source for source in SOURCES)], check=True)
        # Fractal clouds with grain: detail at every scale, as in a photo.
        photo = folder / "photo.ppm"
        subprocess.run(["/usr/bin/convert", "-seed", "7", "-size", "1920x1080", "plasma:fractal", "-blur", "0x0.7",
                        "-attenuate", "0.4", "+noise", "Gaussian", f"ppm:{photo}"], check=True)
        jpeg = folder / "photo.jpg"
        subprocess.run(["cjpeg", "-quality", "90", "-sample", "2x2", "-outfile", jpeg, photo], check=True)

        ours, theirs = [], []
        for _ in range(RUNS):
            ours.append(seconds([decoder, jpeg]))
            theirs.append(seconds(["djpeg", "-nosmooth", "-outfile", "/dev/null", jpeg]))
    return {"jpeg_ratio": min(ours) / min(theirs)}
