"""The build's outputs, as independent tools see them, and the state folder."""

import re
import subprocess

from harness import BUILD, GLOBAL_VARIABLE

from firmware import flash
from firmware import volume as fv


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True, check=True)
    return result.stdout + result.stderr


def test_the_driver_is_a_relocatable_image_without_writable_code():
    headers = run("objdump", "-ph", BUILD / "OrvoSetup.efi")
    for expected in ["(PE32+)", "(EFI boot service driver)", "NX_COMPAT", "DIR64", "len 3]: HII"]:
        assert expected in headers
    assert re.search(r"SectionAlignment\s+0*1000\n", headers)
    assert "relocations stripped" not in headers

    sections = re.findall(r"^ +\d+ (\S+) +\w+ +(\w+).*\n +(.*)", headers.split("\nSections:")[1], re.MULTILINE)
    assert all(int(address, 16) % 0x1000 == 0 for _, address, _ in sections)
    assert [name for name, _, flags in sections if "CODE" in flags] == [".text"]
    assert [name for name, _, flags in sections if "READONLY" not in flags] == [".data"]


def test_uefiextract_parses_the_board_volume_without_complaint(tmp_path):
    image = tmp_path / "image"  # with the read-only unit, or the tool would miss the reset vector
    image.write_bytes((BUILD / "board.fv").read_bytes() + (BUILD / "platform.fd").read_bytes())
    assert run("UEFIExtract", image, "report") == ""
    report = (tmp_path / "image.report.txt").read_text()
    driver = report[report.index("| OrvoSetup") :]
    assert re.findall(r"Section +\| (.*?) +\|", driver)[:3] == ["PE32 image", "Freeform subtype GUID", "UI"]


def test_uefiextract_takes_a_volume_whatever_room_its_files_leave(tmp_path):
    platform = (BUILD / "platform.fd").read_bytes()
    # A raw file's body such that the volume's free space after it runs from none to more than a file header.
    whole = fv.BLOCK_SIZE - fv.VOLUME_HEADER.size - fv.FILE_HEADER_SIZE - fv.SECTION_HEADER_SIZE
    for room in range(0, 2 * fv.FILE_HEADER_SIZE + 1, 8):
        body = fv.section(fv.SectionType.RAW, b"\0" * (whole - room))
        raw = fv.File.of_sections(fv.guid_text(bytes(range(16))), fv.FileType.FREEFORM, [body])
        image = tmp_path / f"room{room}"
        image.write_bytes(fv.build_volume([raw]) + platform)
        assert run("UEFIExtract", image, "report") == "", f"{room} bytes of room"


def test_a_new_build_is_programmed_and_the_variables_stay(board):
    board.variables.write("Timeout", GLOBAL_VARIABLE, b"\x05\x00")
    built = (BUILD / "board.fv").read_bytes()
    updated = built[:-1] + b"\x5a"
    board.state.program(updated)

    board.state.prepare()
    assert flash.active_volume(board.state.flash.read_bytes()) == updated

    (board.state.folder / "build.sha256").write_text("an earlier build")
    board.state.prepare()
    assert flash.active_volume(board.state.flash.read_bytes()) == built
    assert board.variables.read("Timeout") == b"\x05\x00"
