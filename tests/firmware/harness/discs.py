"""Bootable discs (El Torito, ISO 9660) made by Debian's tools, each with a GRUB that says which disc it is on."""

import subprocess

from firmware.system_disk import REMOVABLE_MEDIA_LOADER

# GRUB writes to the serial port, which ends in the board's log.
SCRIPT = """serial --unit=0 --speed=115200
terminal_output serial console
echo "disc: {name} started"
sleep 600
"""
BOOT_IMAGE_KIB = 2880


def rescue_disc(folder, name):
    """A disc as grub-mkrescue makes it: hybrid, with the EFI boot image also behind an MBR partition."""
    root = folder / name
    (root / "boot" / "grub").mkdir(parents=True)
    (root / "boot" / "grub" / "grub.cfg").write_text(SCRIPT.format(name=name))
    image = folder / f"{name}.iso"
    subprocess.run(["grub-mkrescue", "-o", image, root, "--", "-volid", name], check=True, capture_output=True)
    return image


def plain_disc(folder, name):
    """A disc with nothing but an El Torito EFI boot image, as xorriso's mkisofs front end makes it."""
    root = folder / name
    root.mkdir(parents=True)
    (folder / "grub.cfg").write_text(SCRIPT.format(name=name))
    loader = folder / "grub.efi"
    modules = ["serial", "echo", "sleep", "terminal", "normal"]
    subprocess.run(["grub-mkimage", "-O", "x86_64-efi", "-p", "/", "-c", folder / "grub.cfg", "-o", loader, *modules],
                   check=True)
    boot_image = str(root / "efiboot.img")
    subprocess.run(["mformat", "-C", "-f", str(BOOT_IMAGE_KIB), "-i", boot_image, "::"], check=True)
    subprocess.run(["mmd", "-i", boot_image, "::/EFI", "::/EFI/BOOT"], check=True)
    subprocess.run(["mcopy", "-i", boot_image, loader, f"::/{REMOVABLE_MEDIA_LOADER}"], check=True)
    image = folder / f"{name}.iso"
    command = ["xorriso", "-as", "mkisofs", "-V", name, "-e", "efiboot.img", "-no-emul-boot", "-o", image, root]
    subprocess.run(command, check=True, capture_output=True)
    return image
