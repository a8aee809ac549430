"""Disk images with one FAT partition, handled through mtools."""

import os
import struct
import subprocess
import tempfile
from pathlib import Path, PurePosixPath

SECTOR_SIZE = 512
PARTITION_OFFSET = 1 << 20


def master_boot_record(signature, sectors):
    active, fat16_lba, beyond_chs = 0x80, 0x0E, b"\xfe\xff\xff"
    start = PARTITION_OFFSET // SECTOR_SIZE
    entry = struct.pack("<B3sB3sII", active, beyond_chs, fat16_lba, beyond_chs, start, sectors)
    return struct.pack("<440x4s2x64sH", signature, entry, 0xAA55)


class FatDisk:
    """Names are paths from the root, with forward slashes."""

    def __init__(self, path, offset=PARTITION_OFFSET):
        self.path = Path(path)
        self.offset = offset

    @classmethod
    def create(cls, path, mebibytes=64, label="ORVO", sectors=None):
        disk = cls(path)
        sectors = sectors or ((mebibytes << 20) - PARTITION_OFFSET) // SECTOR_SIZE
        with disk.path.open("wb") as image:
            image.write(master_boot_record(os.urandom(4), sectors))
            image.truncate(mebibytes << 20)
        disk.format(sectors, label)
        return disk

    def _run(self, tool, *arguments, data=b"", check=True):
        command = [tool, "-i", f"{self.path}@@{self.offset}", *arguments]
        environment = {**os.environ, "MTOOLS_SKIP_CHECK": "1", "LC_ALL": "C.UTF-8"}
        result = subprocess.run(command, input=data, capture_output=True, env=environment, check=False)
        if check and result.returncode:
            raise OSError(f"{self.path}: {result.stderr.decode().strip()}")
        return result.stdout

    def format(self, sectors, label):
        self._run("mformat", "-T", str(sectors), "-h", "64", "-s", "32", "-v", label, "::")

    def make_directory(self, name):
        path = PurePosixPath(name)
        for directory in [*reversed(path.parents), path][1:]:
            self._run("mmd", "-D", "s", f"::/{directory}", check=False)  # it may be there already

    def write(self, name, data):
        self.make_directory(PurePosixPath(name).parent)
        self._run("mcopy", "-o", "-", f"::/{name}", data=data)

    def write_empty_files(self, folder, names):
        """Many files at once, in one run of mcopy."""
        self.make_directory(folder)
        with tempfile.TemporaryDirectory() as source:
            for name in names:
                (Path(source) / name).write_bytes(b"")
            self._run("mcopy", *(str(Path(source) / name) for name in names), f"::/{folder}/")

    def read(self, name):
        return self._run("mcopy", f"::/{name}", "-")

    def names(self):
        """All files and directories; the name of a directory ends in a slash."""
        listing = self._run("mdir", "-/", "-b", "-a", "::/", check=False).decode()  # an empty disk counts as an error
        return [line.removeprefix("::/") for line in listing.splitlines()]
