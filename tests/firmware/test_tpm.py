"""The board with a TPM 2.0 (Debian's swtpm in socket mode) and without one: the Trusted Computing page and the boot."""

import pytest
from firmware import guest, system_disk
from harness.boot_options import set_timeout
from harness.setup import Setup, stored_settings

TRUSTED_COMPUTING_ROW = 7
TPM_20_DEVICE, HARDWARE_MISSING, PCR_BANKS = 20, 11, slice(28, 33)
SHA1_AND_SHA256 = bytes([1, 2])  # the bits of the first two banks
DEVICE_NAME = (30, 140, 800, 170)  # the row of the page that names the security device

# The guest kernel looks for the TPM and the firmware's event log. PCR 4 holds the measurements of the loaders started.
REPORT = """mount -t securityfs securityfs /sys/kernel/security
version=$(cat /sys/class/tpm/tpm0/tpm_version_major 2>/dev/null || echo none)
events=$(cat /sys/kernel/security/tpm0/binary_bios_measurements 2>/dev/null | wc -c)
echo "guest: tpm $version, event log $events bytes, pcr4 $(cat /sys/class/tpm/tpm0/pcr-sha256/4 2>/dev/null)"
sleep 999
"""


def trusted_computing_page(board, tpm):
    if tpm:
        board.add_tpm()
    Setup.enter(board).tab("Advanced").open(TRUSTED_COMPUTING_ROW)
    return board.shot().crop(DEVICE_NAME)


def test_the_trusted_computing_page_names_the_tpm_that_is_fitted_and_forgets_it_when_removed(board):
    without = trusted_computing_page(board, tpm=False)
    settings = stored_settings(board)
    assert (settings[TPM_20_DEVICE], settings[HARDWARE_MISSING], settings[PCR_BANKS]) == (0, 1, bytes(5))

    board.power_off()
    fitted = trusted_computing_page(board, tpm=True)
    assert fitted != without
    settings = stored_settings(board)
    assert (settings[TPM_20_DEVICE], settings[HARDWARE_MISSING]) == (1, 0)
    assert settings[PCR_BANKS][:2] == SHA1_AND_SHA256  # among the banks that both the platform and swtpm have
    assert (board.state.folder / "tpm" / "tpm2-00.permall").exists()

    board.power_off()
    board.remove_tpm()
    assert trusted_computing_page(board, tpm=False) == without


@pytest.mark.parametrize("tpm", [True, False])
def test_linux_starts_and_finds_the_measured_boot_only_with_a_tpm(board, tpm):
    disk = system_disk.create_gpt_disk(board.state.disk)
    system_disk.install_linux(disk, guest.build_initramfs(REPORT))
    system_disk.install_systemd_boot(disk, "console=ttyS0 quiet")
    set_timeout(board, 0)
    if tpm:
        board.add_tpm()
    board.power_on()
    version, events, pcr4 = board.wait_for_log(r"guest: tpm (\w+), event log (\d+) bytes, pcr4 (\w*)").groups()
    if tpm:
        assert version == "2" and int(events) > 0 and pcr4.strip("0")
    else:
        assert (version, events, pcr4) == ("none", "0", "")
