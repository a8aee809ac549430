"""The C++ runtime inside a real image, and the harness's answer to a crash."""

import io
import random
import zlib

import pytest
from harness import BoardFailure
from PIL import Image


def test_runtime_and_png_decoding_under_timer_interrupts(board):
    noise = random.Random(1)
    picture = Image.frombytes("RGB", (96, 96), bytes(noise.randrange(8) * 30 for _ in range(96 * 96 * 3)))
    png = io.BytesIO()
    picture.save(png, "PNG")
    board.remove_file("OrvoSetup")
    board.add_image("RuntimeCheck", png.getvalue())
    board.power_on()

    board.wait_for_log("application returned")
    assert board.log.split("devices connected\n")[1].splitlines()[:6] == [
        "constructed",
        "memory functions: 1",
        "reserve: 1",
        f"pixels {zlib.crc32(picture.tobytes()):08x}, 0 differing",
        "truncated file: 0",
        "destroyed",
    ]


def test_a_null_pointer_fails_the_test_and_names_the_function(board):
    board.remove_file("OrvoSetup")
    board.add_image("RuntimeCheck", b"\x08")
    board.power_on()
    with pytest.raises(BoardFailure, match=r"crashed\n.*ReadThrough.*runtime_check.cpp"):
        board.wait_for_log("application returned")
    board.power_off()
    board.state.log.write_bytes(b"")
