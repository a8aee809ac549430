"""The board's SATA disk: a GPT disk on which systemd-boot starts a small Linux."""

import subprocess
import uuid
from pathlib import Path

from . import guest
from .disk import PARTITION_OFFSET, SECTOR_SIZE, FatDisk

SYSTEMD_BOOT = Path("/usr/lib/systemd/boot/efi/systemd-bootx64.efi")
REMOVABLE_MEDIA_LOADER = "EFI/BOOT/BOOTX64.EFI"
DISK_MEBIBYTES = 64
SYSTEM_DISK_MEBIBYTES = 1908  # 2.0 GB, and sparse: setup shows sizes in tenths of a gigabyte.
PARTITION_START = PARTITION_OFFSET // SECTOR_SIZE
PARTITION_SECTORS = (DISK_MEBIBYTES << 20) // SECTOR_SIZE - 2 * PARTITION_START  # the backup GPT follows it

KERNEL_ARGUMENTS = "console=ttyS0 console=tty0 quiet"
USB_KEYBOARD_MODULES = ("xhci-pci", "usbhid", "hid-generic")
SHELL_ON_SCREEN = """
echo "Linux $(uname -r) is running. Type 'reboot -f' to return to the firmware." | tee /dev/ttyS0
while true; do setsid sh -c 'exec sh </dev/tty1 >/dev/tty1 2>&1'; done
"""


def create_gpt_disk(path, partition_guid=None, mebibytes=DISK_MEBIBYTES):
    """An empty disk with one EFI system partition."""
    disk = FatDisk.create(path, mebibytes, "SYSTEM", PARTITION_SECTORS)
    table = f"label: gpt\nstart={PARTITION_START}, size={PARTITION_SECTORS}, type=uefi, "
    table += f"uuid={partition_guid or uuid.uuid4()}\n"
    subprocess.run(["/usr/sbin/sfdisk", "--quiet", "--wipe=never", path], input=table.encode(), check=True, capture_output=True)
    return disk


def create_gpt_disk_with_partitions(path, names, mebibytes=DISK_MEBIBYTES):
    """An empty disk with one EFI system partition for each name, an empty name giving a partition without one."""
    sectors = ((mebibytes << 20) // SECTOR_SIZE - 2 * PARTITION_START) // len(names)
    with open(path, "wb") as image:
        image.truncate(mebibytes << 20)
    table = "label: gpt\n"
    for number, name in enumerate(names):
        table += f"start={PARTITION_START + number * sectors}, size={sectors}, type=uefi"
        table += f', name="{name}"\n' if name else "\n"
    subprocess.run(["/usr/sbin/sfdisk", "--quiet", "--wipe=never", path], input=table.encode(), check=True, capture_output=True)
    partitions = []
    for number in range(len(names)):
        partition = FatDisk(path, (PARTITION_START + number * sectors) * SECTOR_SIZE)
        partition.format(sectors, f"PART{number + 1}")
        partitions.append(partition)
    return partitions


def install_linux(disk, initramfs):
    disk.write("vmlinuz", guest.kernel_path().read_bytes())
    disk.write("initrd.img", initramfs)


def install_systemd_boot(disk, arguments=KERNEL_ARGUMENTS):
    disk.write(REMOVABLE_MEDIA_LOADER, SYSTEMD_BOOT.read_bytes())
    entry = f"title Linux\nlinux /vmlinuz\ninitrd /initrd.img\noptions {arguments}\n"
    disk.write("loader/entries/linux.conf", entry.encode())


def create_system_disk(path):
    disk = create_gpt_disk(path, mebibytes=SYSTEM_DISK_MEBIBYTES)
    install_linux(disk, guest.build_initramfs(SHELL_ON_SCREEN, modules=USB_KEYBOARD_MODULES))
    install_systemd_boot(disk)
