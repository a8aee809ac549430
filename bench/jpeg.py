"""A 1920 x 1080 photo in 4:2:0, decoded by our JPEG decoder and by djpeg, side by side.

Ours is built with the firmware's code generation options (-O2 among them), djpeg is Debian's (-O2, and the SIMD code
of its library, which picks AVX2 here where ours keeps to SSE2). Each program decodes the file once per run, in a
process of its own, and the processor time of the process counts: the least of many runs of each.

What makes the figure hold still while others use the machine:
- In each round, every program runs once, all on the same processor, in an order that reverses every round, so that
  they meet the same moments. Left to the scheduler, each would land on whichever processor is free, and one processor
  of a busy machine was seen to take 40% longer than another over the same work; its neighbours slow ours, which writes
  8 MiB, more than djpeg. The rounds go round the processors, so that the least of each comes from the same ones.
- Our program asks for the picture's 8 MiB in pages of 2 MiB (see bench/jpeg_speed.cpp); where the kernel has
  none to give, it gets pages of 4 KiB. In pages of 4 KiB, the
  kernel's page faults took two fifths of its time and swung with the other processes' use of memory, which djpeg, holding
  no picture, never meets. That figure is given too, without a budget.
"""

import os
import subprocess
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
SOURCES = ["bench/jpeg_speed.cpp", "base/image/jpeg.cpp", "base/image/jpeg_entropy.cpp", "base/image/jpeg_markers.cpp",
           "base/image/jpeg_transform.cpp", "base/image/blt_buffer.cpp", "base/pool.cpp", "base/bytes.cpp",
           "base/strings.cpp"]
# Those of cmake/firmware.cmake that change the code, and a static program as the firmware is one image.
FLAGS = ["-O2", "-fpie", "-mno-red-zone", "-fno-omit-frame-pointer", "-fno-stack-protector", "-fcf-protection=none",
         "-fno-math-errno", "-DNDEBUG", "-std=c++20", "-fno-exceptions", "-fno-rtti", "-static-pie"]
ROUNDS = 45


def seconds(command, output):
    """Processor time of the program, in user and kernel mode."""
    pid = os.posix_spawn(command[0], command, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, output, 1)])
    _, status, usage = os.wait4(pid, 0)
    assert os.waitstatus_to_exitcode(status) == 0, command
    return usage.ru_utime + usage.ru_stime


def measure():
    with tempfile.TemporaryDirectory(prefix="orvo-jpeg-") as folder:
        folder = Path(folder)
        decoder = folder / "jpeg_speed"
        subprocess.run(["g++", *FLAGS, f"-I{ROOT}", "-o", decoder, *(ROOT / source for source in SOURCES)], check=True)
        # Fractal clouds with grain: detail at every scale, as in a photo.
        photo = folder / "photo.ppm"
        subprocess.run(["/usr/bin/convert", "-seed", "7", "-size", "1920x1080", "plasma:fractal", "-blur", "0x0.7",
                        "-attenuate", "0.4", "+noise", "Gaussian", f"ppm:{photo}"], check=True)
        jpeg = str(folder / "photo.jpg")
        subprocess.run(["cjpeg", "-quality", "90", "-sample", "2x2", "-outfile", jpeg, photo], check=True)

        programs = {
            "ours": [str(decoder), jpeg],
            "ours_small_pages": [str(decoder), "--small-pages", jpeg],
            "djpeg": ["/usr/bin/djpeg", "-nosmooth", "-outfile", "/dev/null", jpeg],
        }
        times = {name: [] for name in programs}
        affinity = os.sched_getaffinity(0)
        processors = sorted(affinity)
        output = os.open(os.devnull, os.O_WRONLY)
        try:
            for round_ in range(ROUNDS):
                os.sched_setaffinity(0, {processors[round_ % len(processors)]})  # The programs inherit it.
                for name in list(programs)[::1 if round_ % 2 == 0 else -1]:
                    times[name].append(seconds(programs[name], output))
        finally:
            os.close(output)
            os.sched_setaffinity(0, affinity)
    djpeg = min(times["djpeg"])
    return {"jpeg_ratio": min(times["ours"]) / djpeg, "jpeg_ratio_small_pages": min(times["ours_small_pages"]) / djpeg}
