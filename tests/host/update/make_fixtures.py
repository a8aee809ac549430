"""Makes the update images of the host tests with the real tool, around a stand-in for the board volume."""

import sys
from pathlib import Path

from firmware import update
from firmware import volume as fv

folder, seeds = map(Path, sys.argv[1:])
folder.mkdir(parents=True, exist_ok=True)
seeds.mkdir(parents=True, exist_ok=True)

program = fv.section(fv.SectionType.PE32, b"the flash driver")
release = fv.section(fv.SectionType.RAW, update.RELEASE_MARK + update.RELEASE.pack(4802, b"05/06/2030"))
board_volume = fv.build_volume([fv.File.of_sections(update.FLASH_DRIVER, fv.FileType.DRIVER, [program, release])])

for name in ("signed", "foreign"):
    key = folder / f"{name}.pem"
    if not key.exists():
        update.generate_key(key)
    (folder / f"{name}.cap").write_bytes(update.build_update(board_volume, "TEST-BOARD", key))
(folder / "key.bin").write_bytes(update.public_key(folder / "signed.pem"))
(folder / "program.lzma").write_bytes(fv.compress(program))

(seeds / "capsule").write_bytes((folder / "signed.cap").read_bytes())
(seeds / "nested").write_bytes(update.driver_volume(fv.volume_files(board_volume)[0]))
(seeds / "plain").write_bytes(board_volume)
