"""A small Linux guest: Debian's kernel, and an initramfs around a static BusyBox."""

import gzip
import stat
from pathlib import Path, PurePosixPath

BUSYBOX = Path("/bin/busybox")
MODULES = Path("/lib/modules")

# Every init script starts with the applets on the path and the kernel's file systems mounted.
INIT_PROLOGUE = """#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs dev /dev
"""


def kernel_path():
    """The newest installed kernel that has its modules."""
    kernels = [path for path in Path("/boot").glob("vmlinuz-*") if _module_folder(path).is_dir()]
    if not kernels:
        raise FileNotFoundError("no kernel in /boot: install linux-image-amd64")
    return max(kernels, key=lambda path: path.stat().st_mtime)


def _module_folder(kernel):
    return MODULES / kernel.name.removeprefix("vmlinuz-")


def _modules_in_load_order(names):
    folder = _module_folder(kernel_path())
    needs = {}
    for line in (folder / "modules.dep").read_text().splitlines():
        module, _, dependencies = line.partition(":")
        needs[Path(module).stem.replace("-", "_")] = [*reversed(dependencies.split()), module]
    ordered = dict.fromkeys(module for name in names for module in needs[name.replace("-", "_")])
    return [folder / module for module in ordered]


def _cpio_entry(inode, name, mode, data=b"", device=(0, 0)):
    """One member of a "new ASCII" cpio archive, the format that the kernel unpacks."""
    path = name.encode() + b"\0"
    fields = (inode, mode, 0, 0, 1, 0, len(data), 0, 0, *device, len(path), 0)
    header = b"070701" + b"".join(b"%08X" % field for field in fields) + path
    return header + bytes(-len(header) % 4) + data + bytes(-len(data) % 4)


def build_initramfs(init_script, files=None, modules=()):
    """The archive's bytes.

    `init_script` is shell text that runs as process 1, after the kernel `modules` (names) have been loaded.
    `files` maps guest paths to bytes, text or the Path of a host file; all are made executable.
    """
    contents = {"bin/busybox": BUSYBOX, **{path.lstrip("/"): value for path, value in (files or {}).items()}}
    loads = ""
    for module in _modules_in_load_order(modules):
        contents[f"lib/modules/{module.name}"] = module
        loads += f"insmod /lib/modules/{module.name}\n"
    contents["init"] = INIT_PROLOGUE + loads + init_script

    folders = {"dev", "proc", "sys", "tmp"}
    folders.update(str(parent) for path in contents for parent in PurePosixPath(path).parents[:-1])
    members = [(folder, stat.S_IFDIR | 0o755) for folder in sorted(folders)]
    members.append(("dev/console", stat.S_IFCHR | 0o600, b"", (5, 1)))
    members += [(path, stat.S_IFREG | 0o755, as_bytes(value)) for path, value in contents.items()]
    members.append(("TRAILER!!!", 0))
    archive = b"".join(_cpio_entry(inode, *member) for inode, member in enumerate(members, 1))
    return gzip.compress(archive, compresslevel=1, mtime=0)


def as_bytes(content):
    if isinstance(content, Path):
        return content.read_bytes()
    return content.encode() if isinstance(content, str) else content
