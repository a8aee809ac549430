"""The state folder of a virtual board: everything that outlives a power cycle."""

import hashlib
import os
from pathlib import Path

from . import flash
from .disk import FatDisk

ROOT = Path(__file__).resolve().parents[2]
# ORVO_FIRMWARE_BUILD points the board at another firmware build folder, so that two trees can be tried side by side.
BUILD = Path(os.environ.get("ORVO_FIRMWARE_BUILD", ROOT / "build" / "firmware"))


class State:
    def __init__(self, folder):
        self.folder = Path(folder)
        self.flash = self.folder / "flash.fd"
        self.usb = self.folder / "usb.img"
        self.disk = self.folder / "disk.img"
        self.log = self.folder / "debug.log"
        self._installed_build = self.folder / "build.sha256"

    def prepare(self):
        """Creates what is missing, and programs a new build. An update made on the board stays until then."""
        self.folder.mkdir(parents=True, exist_ok=True)
        if not self.usb.exists():
            FatDisk.create(self.usb, label="STICK")
        if not self.flash.exists():
            self.flash.write_bytes((BUILD / "flash.fd").read_bytes())
            self._installed_build.unlink(missing_ok=True)
        volume = (BUILD / "board.fv").read_bytes()
        digest = hashlib.sha256(volume).hexdigest()
        if not self._installed_build.exists() or self._installed_build.read_text() != digest:
            self.program(volume)
            self._installed_build.write_text(digest)

    def program(self, volume):
        """Replaces the board volume, as a flash programmer would, and keeps the variables."""
        self.flash.write_bytes(flash.build_flash(volume, self.read_nvram()))

    def read_flash(self, offset, size=-1):
        with self.flash.open("rb") as unit:
            unit.seek(offset)
            return unit.read(size)

    def patch_flash(self, offset, data):
        with self.flash.open("r+b") as unit:
            unit.seek(offset)
            unit.write(data)

    def read_nvram(self):
        return self.read_flash(flash.NVRAM_OFFSET)

    def write_nvram(self, nvram):
        self.patch_flash(flash.NVRAM_OFFSET, nvram)
