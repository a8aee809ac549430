"""Says where the board's processor is, or where it crashed, by walking its frame pointers."""

import re
import subprocess

from .qmp import QmpError

MAX_FRAMES = 24


def read_words(qmp, address, count):
    return [int(word, 16) for word in re.findall(r" 0x([0-9a-f]{16})", qmp.monitor(f"xp/{count}gx {address:#x}"))]


def return_addresses(qmp, registers):
    """`registers` is the text of an exception dump, or of QEMU's `info registers`."""
    rip, rsp, frame = (int(re.search(name + r"[ =-]+(\w+)", registers)[1], 16) for name in ("RIP", "RSP", "RBP"))
    addresses = [rip]
    if " I:1 " in registers:  # a call to where there is no code has not made its frame
        addresses += [word - 1 for word in read_words(qmp, rsp, 1)]
    while len(addresses) < MAX_FRAMES and len(words := read_words(qmp, frame, 2)) == 2 and words[1]:
        frame = words[0]
        addresses.append(words[1] - 1)  # inside the call instruction, which may be the last of its line
    return addresses


def shorten(line):
    return re.sub(r"orvo::|\(anonymous namespace\)::|\S*\.\./| \(discriminator \d+\)", "", line.strip())


def describe(address, images, find_elf):
    for name, base, size in reversed(images):
        if base <= address < base + size:
            command = ["addr2line", "-Cfip", "-e", find_elf(name), hex(address - base)]
            inlined = subprocess.run(command, capture_output=True, text=True, check=False).stdout.splitlines()
            ours = [line for line in inlined if " at /usr/" not in line] or inlined[-1:]
            return f"{name}+{address - base:#x}: " + "\n    ".join(map(shorten, ours))
    return f"{address:#x}"


def backtrace(qmp, exception_dump, images, find_elf):
    """`images` lists (name, base, size) of our loaded images."""
    try:
        qmp.call("stop")
        addresses = return_addresses(qmp, exception_dump or qmp.monitor("info registers"))
        qmp.call("cont")
    except (OSError, QmpError, TypeError):
        return "(no backtrace)"
    return "\n".join("  " + describe(address, images, find_elf) for address in addresses)
