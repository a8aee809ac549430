"""The toolkit's core on the board: fonts, shapes, images, the pointer, and another driver's window."""

import re
import struct
import subprocess

GROUND, ORANGE, PAPER, INK = 0x161718, 0xF08040, 0x204080, 0xFFFF00


def test_draws_and_follows_the_tablet(board):
    board.remove_file("OrvoSetup")
    board.add_image("WindowHost")
    board.add_image("ToolkitDemo")
    board.power_on()
    board.wait_for_log("toolkit demo: ready")
    board.move(900, 600)
    first = board.shot()
    for line in range(3):
        assert first.crop((40, 40 + 50 * line, 300, 36)).count(0xFFFFFF) > 100
    assert first.count(0xFF1010) > 50
    assert first.pixel(100, 270) == ORANGE
    assert not first.crop((900, 600, 32, 32)).is_blank()

    board.move(700, 600)
    moved = board.shot()
    assert moved.crop((700, 600, 32, 32)) == first.crop((900, 600, 32, 32))
    assert moved.crop((900, 600, 32, 32)).count(GROUND) == 32 * 32

    board.click(620, 220)
    board.drag((700, 190), (700, 390))
    window = board.shot()
    assert (window.pixel(625, 425), window.pixel(850, 500), window.pixel(850, 300)) == (INK, PAPER, GROUND)


# Pictures on a stick, as ImageMagick, PIL and cjpeg write them, and as they decode them themselves.
PICTURE = (48, 32)
MAGICK = "/usr/bin/convert"
PIL_JPEG = "import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.stdout.buffer, 'JPEG')"
PIL_DECODE = (
    "import sys; from PIL import Image; sys.stdout.buffer.write(Image.open(sys.argv[1]).convert('RGBA').tobytes())"
)


def source(alpha):
    width, height = PICTURE
    header = f"P7\nWIDTH {width}\nHEIGHT {height}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n".encode()
    pixels = bytes(
        value
        for y in range(height)
        for x in range(width)
        for value in (x * 5, 255 - y * 7, (x // 8 + y // 8) % 2 * 200, 60 + x * 4 if alpha else 255)
    )
    return header + pixels


def run(command, data, tmp_path, name="in"):
    """The program's output, with the data in a file whose path stands for "{}", or comes last."""
    path = tmp_path / name
    path.write_bytes(data)
    arguments = [part.replace("{}", str(path)) for part in command]
    arguments = arguments if arguments != command else [*command, str(path)]
    return subprocess.run(arguments, capture_output=True, check=True).stdout


def magick(options, tmp_path, alpha=False):
    return run([MAGICK, "PAM:{}", *options.split()], source(alpha), tmp_path)


def with_exif_thumbnail(jpeg, thumbnail):
    """An EXIF segment (CIPA DC-008) whose second directory points at a whole JPEG file, behind the JFIF segment."""
    thumbnail_offset_tag, thumbnail_length_tag, long_type = 0x0201, 0x0202, 4
    thumbnail_start = 14 + 2 + 2 * 12 + 4  # behind the header, the empty first directory and the second one
    entries = struct.pack("<HHII", thumbnail_offset_tag, long_type, 1, thumbnail_start)
    entries += struct.pack("<HHII", thumbnail_length_tag, long_type, 1, len(thumbnail))
    tiff = b"II*\0" + struct.pack("<IHI", 8, 0, 14) + struct.pack("<H", 2) + entries + b"\0\0\0\0" + thumbnail
    segment = b"\xff\xe1" + struct.pack(">H", 2 + 6 + len(tiff)) + b"Exif\0\0" + tiff
    after_jfif = 4 + struct.unpack_from(">H", jpeg, 4)[0]
    return jpeg[:after_jfif] + segment + jpeg[after_jfif:]


def reference(data, tmp_path, decoder="magick"):
    """What the picture's maker draws, as RGBA rows, composed over the demo's ground."""
    if decoder == "magick":
        rgba = run([MAGICK, "{}", "-depth", "8", "RGBA:-"], data, tmp_path, "reference")
    elif decoder == "pil":
        rgba = run(["/usr/bin/python3", "-c", PIL_DECODE], data, tmp_path, "reference")
    else:
        ppm = run(["djpeg", "-nosmooth", "-rgb", "-ppm"], data, tmp_path, "reference")
        rgb = ppm[-PICTURE[0] * PICTURE[1] * 3 :]
        rgba = b"".join(rgb[i : i + 3] + b"\xff" for i in range(0, len(rgb), 3))
    ground = [GROUND >> 16 & 0xFF, GROUND >> 8 & 0xFF, GROUND & 0xFF]
    return [
        tuple((rgba[i + c] * rgba[i + 3] + ground[c] * (255 - rgba[i + 3]) + 127) // 255 for c in range(3))
        for i in range(0, len(rgba), 4)
    ]


def test_pictures_on_a_stick_are_drawn_as_their_makers_decode_them(board, tmp_path):
    thumbnail = run(["cjpeg"], b"P6 16 10 255\n" + bytes(480), tmp_path)
    ppm = magick("-alpha off PPM:-", tmp_path)
    photo = run(["cjpeg", "-quality", "95"], ppm, tmp_path, "ppm")
    (tmp_path / "scans").write_text("1: 0 63 0 0;\n2: 0 63 0 0;\n0: 0 63 0 0;\n")
    cjpeg = lambda *options: run(["cjpeg", "-quality", "90", *options], ppm, tmp_path, "ppm")
    pictures = {
        "pal_v5.bmp": (magick("-alpha off -colors 6 -type Palette BMP:-", tmp_path), "magick"),
        "alpha.bmp": (magick("BMP:-", tmp_path, alpha=True), "magick"),
        "r565.bmp": (magick("-alpha off -define bmp:subtype=RGB565 BMP:-", tmp_path), "magick"),
        "rle8.bmp": (magick("-alpha off -colors 6 -type Palette -compress RLE BMP3:-", tmp_path), "magick"),
        "os2.bmp": (magick("-alpha off BMP2:-", tmp_path), "magick"),
        "exif.jpg": (with_exif_thumbnail(photo, thumbnail), "djpeg"),
        "grey.jpg": (cjpeg("-grayscale"), "djpeg"),
        "s422.jpg": (cjpeg("-sample", "2x1", "-restart", "2B"), "djpeg"),
        "s440.jpg": (cjpeg("-sample", "1x2"), "djpeg"),
        "s411.jpg": (cjpeg("-sample", "4x1", "-restart", "1"), "djpeg"),
        "scans.jpg": (cjpeg("-optimize", "-scans", str(tmp_path / "scans")), "djpeg"),
        "pil.jpg": (run(["/usr/bin/python3", "-c", PIL_JPEG], ppm, tmp_path, "ppm"), "djpeg"),
    }
    red_png = subprocess.run([MAGICK, "-size", "48x32", "xc:#FF0000", "PNG:-"], capture_output=True, check=True).stdout
    for name, (data, _) in pictures.items():
        board.usb.write(name, data)
    board.usb.write("invalid.png", red_png)  # never the placeholder: it is a stick's
    board.usb.write("broken.bmp", b"BM" + bytes(60))

    board.remove_file("OrvoSetup")
    board.add_image("ToolkitDemo", " ".join([*pictures, "broken.bmp"]).encode())
    board.power_on()
    board.wait_for_log("toolkit demo: ready")
    board.move(900, 100)
    screen = board.shot()
    shown_at = re.findall(r"toolkit demo: (\S+) at (\d+) is (\d+)x(\d+)", board.log)
    places = {name: (int(x), int(width), int(height)) for name, x, width, height in shown_at}
    for name, (data, decoder) in pictures.items():
        x, width, height = places[name]
        assert (width, height) == PICTURE, name
        expected = reference(data, tmp_path, decoder)
        shown = [screen.image.getpixel((x + i % width, 480 + i // width))[:3] for i in range(width * height)]
        errors = [max(abs(a - b) for a, b in zip(drawn, wanted)) for drawn, wanted in zip(shown, expected)]
        assert max(errors) <= (1 if decoder == "djpeg" else 2), f"{name}: off by {max(errors)}"
    assert screen.count(0xFF0000) == 0, "a stick's invalid.png was drawn"
