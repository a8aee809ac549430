"""Signed update images. board/flash/flash_driver.cpp reads the header, and update/image/ the rest.

    header      the capsule header and the manifest, in one block
    volume      the flash driver, in a nested LZMA-compressed volume
    volume      the payload: the new board volume
    signature   RSASSA-PKCS1-v1_5 with SHA-256 (RFC 8017) over all of the above
"""

import re
import struct
import subprocess

from . import volume as fv

CAPSULE_GUID = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"
FLASH_DRIVER = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"
NESTED_VOLUME = "6F2E9C41-D7B8-4A35-90C6-E83B5A17D2F4"
SIGNATURE_SIZE = 384

HEADER = struct.Struct("<16sIIIH2x32sI12sII")
RELEASE_MARK = b"$ORVO-RELEASE$\0\0"  # base/release.cpp
RELEASE = struct.Struct("<I10s")


def openssl(*arguments, data=b""):
    result = subprocess.run(["openssl", *arguments], input=data, capture_output=True, check=False)
    if result.returncode:
        raise ValueError(f"openssl: {result.stderr.decode().strip()}")
    return result.stdout


def generate_key(path):
    openssl("genpkey", "-algorithm", "RSA", "-pkeyopt", f"rsa_keygen_bits:{8 * SIGNATURE_SIZE}", "-out", path)


def public_key(path):
    """The key as the firmware takes it (UpdateKey in uefi/board/flash.h), from a public or a private PEM file."""
    only_public = ["-pubin"] if b"PUBLIC KEY" in path.read_bytes() else []
    text = openssl("rsa", *only_public, "-in", path, "-noout", "-modulus", "-text").decode()
    modulus = bytes.fromhex(re.search(r"Modulus=(\w+)", text)[1])
    exponent = int(re.search(r"(?:public|^)Exponent: (\d+)", text, re.MULTILINE)[1])
    if len(modulus) != SIGNATURE_SIZE:
        raise ValueError(f"{path} is not an RSA-3072 key")
    return modulus + struct.pack(">I", exponent)


def sign(content, key):
    signature = openssl("dgst", "-sha256", "-sign", key, data=content)
    if len(signature) != SIGNATURE_SIZE:
        raise ValueError(f"{key} is not an RSA-3072 key")
    return content + signature


def read_release(board_volume):
    """(version, date)"""
    version, date = RELEASE.unpack_from(board_volume, board_volume.index(RELEASE_MARK) + len(RELEASE_MARK))
    return version, date.decode()


def stamp_release(board_volume, version, date):
    """Gives every image in the volume another version and date."""
    if not re.fullmatch(r"\d\d/\d\d/\d{4}", date):
        raise ValueError(f"{date} is not a date of the form MM/DD/YYYY")
    old_version, old_date = read_release(board_volume)
    old = RELEASE.pack(old_version, old_date.encode())
    return board_volume.replace(RELEASE_MARK + old, RELEASE_MARK + RELEASE.pack(version, date.encode()))


def driver_volume(driver):
    lzma_method = 2
    nested = fv.section(fv.SectionType.VOLUME, fv.build_volume([driver]))
    packed = fv.section(fv.SectionType.COMPRESSION, struct.pack("<IB", len(nested), lzma_method) + fv.compress(nested))
    return fv.build_volume([fv.File(NESTED_VOLUME, fv.FileType.VOLUME, packed)])


def build_update(board_volume, model, key):
    """The update that installs a board volume, with that volume's own flash driver."""
    (driver,) = (file for file in fv.volume_files(board_volume) if file.guid == FLASH_DRIVER)
    carrier = driver_volume(driver)
    version, date = read_release(board_volume)
    payload_offset = fv.BLOCK_SIZE + len(carrier)
    total_size = payload_offset + len(board_volume) + SIGNATURE_SIZE
    capsule = (fv.guid_bytes(CAPSULE_GUID), fv.BLOCK_SIZE, 0, total_size, fv.BLOCK_SIZE)
    header = HEADER.pack(*capsule, model.encode(), version, date.encode(), payload_offset, len(board_volume))
    return sign(header.ljust(fv.BLOCK_SIZE, fv.ERASED) + carrier + board_volume, key)
