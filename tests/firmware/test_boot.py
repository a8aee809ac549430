"""From power-on through POST into real loaders."""

import struct
import subprocess
import zlib

from firmware import guest, system_disk
from firmware.nvram import GLOBAL_VARIABLE
from harness import discs
from harness.boot_options import (
    PARTITION,
    WAIT_FOR_EVER,
    add_targets,
    description,
    file_node,
    gpt_partition,
    read_order,
    set_timeout,
    started,
    write_option,
    write_order,
)

PASSWORDS = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
NATIVE_LOGO = 2
SYSTEM_TABLE_SIGNATURE = int.from_bytes(b"IBI SYST", "little")
SYSTEM_TABLE_SIZE = 120
BLACK, CONSOLE_LIGHT_GREY = 0x000000, 0x989898  # the platform's text console
GRUB_LINE_PIXELS = 300
M2_SOCKET_PCI_DEVICE = 0x12  # where the board's M.2 socket has its lanes
REPORT = 'echo "guest: $(cat /proc/cmdline); logo $(cat /sys/firmware/acpi/bgrt/type)"; sleep 999\n'


def test_a_new_disk_gets_an_option_and_systemd_boot_starts_linux_with_our_logo(board):
    disk = system_disk.create_gpt_disk(board.state.disk)
    system_disk.install_linux(disk, guest.build_initramfs(REPORT))
    system_disk.install_systemd_boot(disk, "console=ttyS0 quiet")
    board.variables.write("OXRVKSSetup", PASSWORDS, bytes(80) + bytes([NATIVE_LOGO]), attributes=3)
    set_timeout(board, 0)
    board.power_on()
    board.wait_for_log(r"guest: .*quiet; logo 0")
    assert [description(board, number) for number in read_order(board)] == ["UEFI OS", "UEFI Shell"]


def test_linux_and_loaders_read_the_firmwares_vendor_and_revision_from_a_sound_system_table(board, tmp_path):
    disk = system_disk.create_gpt_disk(board.state.disk)
    system_disk.install_linux(disk, guest.build_initramfs('echo "guest: $(dmesg | grep -o "EFI v.*")"; sleep 999\n'))
    system_disk.install_systemd_boot(disk, "console=ttyS0 quiet")
    set_timeout(board, 0)
    board.power_on()
    address = int(board.wait_for_log(r"system table at (\w+)")[1], 16)
    board.qmp.call("pmemsave", val=address, size=SYSTEM_TABLE_SIZE, filename=str(tmp_path / "table"))
    table = bytearray((tmp_path / "table").read_bytes())
    signature, header_size, crc, vendor, revision = struct.unpack_from("<Q4xII4xQI", table)
    assert (signature, header_size) == (SYSTEM_TABLE_SIGNATURE, SYSTEM_TABLE_SIZE)
    table[16:20] = bytes(4)
    assert crc == zlib.crc32(table)
    board.wait_for_log(r"guest: EFI v2\.\d+ by Orvo\s")
    assert revision == 4801


def test_the_kernel_starts_from_a_short_path_with_the_options_data(board):
    system_disk.install_linux(system_disk.create_gpt_disk(board.state.disk, PARTITION), guest.build_initramfs(REPORT))
    arguments = "initrd=\\initrd.img console=ttyS0 quiet"
    path = gpt_partition(PARTITION) + file_node("\\vmlinuz")
    write_option(board, 0x20, "Linux", path, arguments.encode("utf-16le"))
    board.variables.write("BootNext", GLOBAL_VARIABLE, struct.pack("<H", 0x20))
    set_timeout(board, 0)
    board.power_on()
    board.wait_for_log(r"guest: initrd=.initrd.img")
    assert board.variables.read("BootNext") is None


def test_grub_starts_from_a_stick_whose_option_goes_when_the_loader_does(board, tmp_path):
    make = "grub-mkimage -O x86_64-efi -p / -c grub.cfg -o grub.efi halt"
    (tmp_path / "grub.cfg").write_text("halt\n")
    subprocess.run(make.split(), cwd=tmp_path, check=True)
    board.usb.write(system_disk.REMOVABLE_MEDIA_LOADER, (tmp_path / "grub.efi").read_bytes())
    written_by_an_os = write_option(board, 0, "Elsewhere", gpt_partition(PARTITION) + file_node("\\other.efi"))
    write_order(board, 0)
    set_timeout(board, 0)
    board.power_on()
    board.wait_for_event("SHUTDOWN")  # nothing but its script switches the board off
    assert "03051002" in board.log, "the first option's partition is not there"
    assert [description(board, number) for number in read_order(board)] == ["Elsewhere", "UEFI: USB Drive", "UEFI Shell"]

    board.power_cycle(unplugged=["stick"])
    board.wait_for_log("starting the boot flow")
    assert [description(board, number) for number in read_order(board)] == ["Elsewhere", "UEFI Shell"]
    assert board.variables.read("Boot0000") == written_by_an_os


def test_a_hot_key_starts_its_option_before_the_order(board):
    options = add_targets(board, 2)
    one_key_with_control, f2 = 1 << 30 | 1 << 9, 0x0C
    key = struct.pack("<IIHHH", one_key_with_control, zlib.crc32(options[2]), 2, f2, 0)
    board.variables.write("Key0000", GLOBAL_VARIABLE, key)
    set_timeout(board, WAIT_FOR_EVER)
    board.power_on()
    board.press_at_post("ctrl+f2")
    assert started(board, 1) == [2]
    assert "option 0002, access unchecked, data 'data 2'" in board.log


def test_two_discs_in_two_drives_get_two_options_that_each_start_their_own_disc(board, tmp_path):
    board.add_disc("dvd1", discs.rescue_disc(tmp_path, "RESCUE"))
    board.add_disc("dvd2", discs.plain_disc(tmp_path, "PLAIN"))
    set_timeout(board, 0)
    board.power_on()
    first = board.wait_for_log(r"disc: (\w+) started")[1]
    order = read_order(board)
    assert [description(board, number) for number in order] == ["UEFI: CD/DVD Drive"] * 2 + ["UEFI Shell"]
    assert board.variables.read(f"Boot{order[0]:04X}") != board.variables.read(f"Boot{order[1]:04X}")

    board.power_off()
    board.variables.write("BootNext", GLOBAL_VARIABLE, struct.pack("<H", order[1]))
    board.power_on()
    second = board.wait_for_log(r"disc: (\w+) started")[1]
    assert {first, second} == {"RESCUE", "PLAIN"}


def test_grub_gets_a_black_text_screen_as_on_the_stock_platform(board, tmp_path):
    script = 'serial --unit=0 --speed=115200\nterminal_output serial console\necho "grub: text on screen"\nsleep 600\n'
    (tmp_path / "grub.cfg").write_text(script)
    make = "grub-mkimage -O x86_64-efi -p / -c grub.cfg -o grub.efi serial echo sleep terminal"
    subprocess.run(make.split(), cwd=tmp_path, check=True)
    board.usb.write(system_disk.REMOVABLE_MEDIA_LOADER, (tmp_path / "grub.efi").read_bytes())
    set_timeout(board, 0)
    board.power_on()
    board.wait_for_log("grub: text on screen")
    screen = board.wait_for_screen(lambda screen: screen.count(CONSOLE_LIGHT_GREY) > GRUB_LINE_PIXELS, "GRUB's text")
    assert screen.count(BLACK) > 0.99 * screen.size[0] * screen.size[1]


def test_options_on_a_disc_and_on_an_nvme_drive_are_named_by_connector_and_model(board, tmp_path):
    board.add_disc("dvd", discs.plain_disc(tmp_path, "PLAIN"))
    m2_socket = board.add_disk("fast", bus="nvme", options=f"addr={M2_SOCKET_PCI_DEVICE:#x}")
    m2_socket.write(system_disk.REMOVABLE_MEDIA_LOADER, board.image("BootTarget"))
    board.enter_setup()
    names = dict(board.wait_for_log(r'boot options: (\w+) is "(.*)"').groups() for _ in range(2))
    numbers = {description(board, number): f"{number:04X}" for number in read_order(board)}
    assert names[numbers["UEFI OS"]] == "UEFI OS (M.2: QEMU NVMe Ctrl)"
    assert names[numbers["UEFI: CD/DVD Drive"]] == "UEFI: CD/DVD Drive (3MB) (SATA6G_2: QEMU QEMU DVD-ROM)"


def test_namespaces_partitions_and_sata_ports_each_give_options_and_rows_of_their_own(board, tmp_path):
    for disk in board.add_nvme("fast", namespaces=2, options=f"addr={M2_SOCKET_PCI_DEVICE:#x}"):
        disk.write(system_disk.REMOVABLE_MEDIA_LOADER, board.image("BootTarget"))
    two_loaders = system_disk.create_gpt_disk_with_partitions(board.state.folder / "two.img", ["Rescue", ""])
    for partition in two_loaders:
        partition.write(system_disk.REMOVABLE_MEDIA_LOADER, board.image("BootTarget"))
    board.add_disk("two", port=2, disk=two_loaders[0], options="model=Two Loaders")
    board.add_disk("last", port=5, options="model=Last Port")
    board.enter_setup()
    names = sorted(board.wait_for_log(r'boot options: \w+ is "(.*)"')[1] for _ in range(4))
    assert names == ["UEFI OS (M.2: QEMU NVMe Ctrl, NSID 1)", "UEFI OS (M.2: QEMU NVMe Ctrl, NSID 2)",
                     "UEFI OS (SATA6G_3: Two Loaders, Partition 2)", "UEFI OS (SATA6G_3: Two Loaders, Rescue)"]
    rows = [board.wait_for_log(r"storage ports: (.*)$")[1] for _ in range(7)]
    assert rows == ["SATA6G_1: N/A", "SATA6G_2: N/A", "SATA6G_3: Two Loaders (0.0GB)", "SATA6G_4: N/A", "SATA6G_5: N/A",
                    "SATA6G_6: Last Port (0.0GB)", "M.2: QEMU NVMe Ctrl (0.0GB)"]


def test_two_sticks_of_one_make_and_a_usb_disc_drive_are_named_by_their_ports(board, tmp_path):
    for name in ("left", "right"):
        board.add_disk(name, bus="usb").write(system_disk.REMOVABLE_MEDIA_LOADER, board.image("BootTarget"))
    board.add_disc("outside", discs.plain_disc(tmp_path, "PLAIN"), bus="usb")
    board.enter_setup()
    names = sorted(board.wait_for_log(r'boot options: \w+ is "(.*)"')[1] for _ in range(3))
    assert names == ["UEFI: CD/DVD Drive (3MB) (USB 2: QEMU QEMU CD-ROM)",
                     "UEFI: USB Drive (64MB) (USB 0: QEMU QEMU HARDDISK)",
                     "UEFI: USB Drive (64MB) (USB 1: QEMU QEMU HARDDISK)"]
