"""Makes the read-only flash unit: Debian's stock UEFI firmware, less what the board replaces, plus our loader."""

from . import volume as fv

# Jobs that the setup driver and the board's boot manager take over.
REPLACED = {
    "BdsDxe",
    "UiApp",
    "SetupBrowser",
    "DisplayEngine",
    "DriverHealthManagerDxe",
    "LogoDxe",
    "BootGraphicsResourceTableDxe",
}

# Drivers for what the board does not have. Each would be unpacked and started at every power-on.
UNUSED = {
    "BootScriptExecutorDxe",
    "EbcDxe",
    "LinuxInitrdDynamicShellCommand",
    "PciSioSerialDxe",
    "Ps2KeyboardDxe",
    "QemuKernelLoaderFsDxe",
    "S3SaveStateDxe",
    "SioBusDxe",
    "TcgDxe",
    "TerminalDxe",
    "TlsDxe",
    "UdfDxe",
    "VirtioFsDxe",
    "VirtioGpuDxe",
    "httpDynamicCommand",
    "tftpDynamicCommand",
}

# The TPM 2.0 drivers stay, for a board with a TPM; one of version 1.2 is not supported. Without a TPM the early
# firmware looks for one for about a second and a half before it goes on.
UNUSED_EARLY_MODULES = {"TcgPei"}

# The iSCSI driver spends most of a second on writing variables, so it starts only when there is a network card.
SIMPLE_NETWORK = "A19832B9-AC25-11D3-9A2D-0090273FC14D"
NEEDING_A_NETWORK = {"IScsiDxe"}

# The file under which the setup driver looks for the built-in shell.
SHELL_FILE = "C57AD6B7-0515-40A8-9D21-551652854E37"


def rebuild(volume, files):
    return fv.build_volume(files, fv.volume_size(volume), fv.volume_name(volume))


def edit_early_volume(volume):
    """These modules run where they lie, so one that goes leaves a pad file of its size."""
    edited = bytearray(volume)
    for offset, file in fv.walk_volume(volume):
        if file.name in UNUSED_EARLY_MODULES:
            pad = fv.pad_file(fv.ERASED * len(file.body)).to_bytes(fv.STORED_STATE)
            edited[offset : offset + len(pad)] = pad
    return bytes(edited)


def wait_for_network(file):
    sections = [fv.section(kind, data) for kind, data in file.sections if kind != fv.SectionType.DEPEX]
    return fv.File.of_sections(file.guid, file.type, [fv.depex_section([SIMPLE_NETWORK]), *sections])


def edit_driver_volume(volume, additions):
    files = fv.volume_files(volume)
    missing = REPLACED - {file.name for file in files}
    if missing:
        raise fv.VolumeError(f"this is not the expected platform firmware: it has no {', '.join(sorted(missing))}")
    kept = [file for file in files if file.name not in REPLACED | UNUSED]
    kept = [file._replace(guid=SHELL_FILE) if file.name == "Shell" else file for file in kept]
    kept = [wait_for_network(file) if file.name in NEEDING_A_NETWORK else file for file in kept]
    return rebuild(volume, kept + additions)


def build_platform(stock, additions):
    """The stock image starts with a volume of one compressed file, which holds the early and the drivers' volume."""
    outer = stock[: fv.volume_size(stock)]
    (packed,) = fv.volume_files(outer)
    ((_, compressed),) = packed.sections
    padding, (_, early), more_padding, (_, drivers) = fv.split_sections(fv.unpack_guided_lzma(compressed))
    early = (fv.SectionType.VOLUME, edit_early_volume(early))
    drivers = (fv.SectionType.VOLUME, edit_driver_volume(drivers, additions))
    unpacked = fv.join_sections(fv.section(*part) for part in (padding, early, more_padding, drivers))
    return rebuild(outer, [packed._replace(body=fv.guided_lzma_section(unpacked))]) + stock[len(outer) :]
