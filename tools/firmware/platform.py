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
    "TerminalDxe",
    "TlsDxe",
    "UdfDxe",
    "VirtioFsDxe",
    "VirtioGpuDxe",
    "httpDynamicCommand",
    "tftpDynamicCommand",
}


def rebuild(volume, files):
    return fv.build_volume(files, fv.volume_size(volume), fv.volume_name(volume))


def edit_driver_volume(volume, additions):
    files = fv.volume_files(volume)
    missing = REPLACED - {file.name for file in files}
    if missing:
        raise fv.VolumeError(f"this is not the expected platform firmware: it has no {', '.join(sorted(missing))}")
    return rebuild(volume, [file for file in files if file.name not in REPLACED | UNUSED] + additions)


def build_platform(stock, additions):
    """The stock image starts with a volume of one compressed file, whose last section is the drivers' volume."""
    outer = stock[: fv.volume_size(stock)]
    (packed,) = fv.volume_files(outer)
    ((_, compressed),) = packed.sections
    *others, (_, drivers) = fv.split_sections(fv.unpack_guided_lzma(compressed))
    sections = [*others, (fv.SectionType.VOLUME, edit_driver_volume(drivers, additions))]
    unpacked = fv.join_sections(fv.section(kind, data) for kind, data in sections)
    return rebuild(outer, [packed._replace(body=fv.guided_lzma_section(unpacked))]) + stock[len(outer) :]
