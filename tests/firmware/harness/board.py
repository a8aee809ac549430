"""One reference board with a state folder of its own, driven over QMP.

Nothing here sleeps for a fixed time. The probe driver (images/probe) reports when the firmware has taken a key or a
pointer state and when it has gone back to waiting for input, so a slow machine only makes a test slower.
"""

import os
import re
import shutil
import struct
import subprocess
import tempfile
import time
from pathlib import Path

from firmware import flash
from firmware import volume as fv
from firmware.disk import FatDisk
from firmware.nvram import GLOBAL_VARIABLE
from firmware.state import BUILD, ROOT, State
from PIL import Image

from .backtrace import backtrace
from .keys import KEYBOARD_QUEUE, key_events, queued_codes
from .qmp import Qmp, QmpError
from .screen import Screen
from .tpm import Tpm
from .variables import Variables

POLL_SECONDS = 0.01
PROBE_PORT = 0x403
TABLET_RANGE = 0x8000
BOOT_TO_FIRMWARE_UI = 1
POINTER_CODES = {None: 0, "right": 1, "middle": 4, "left": 6, "wheel-up": 7, "wheel-down": 10}
CRASH = re.compile(r"!!!! X64 Exception Type.*?GDTR|^fatal error: .*?\n", re.DOTALL | re.MULTILINE)
TRIPLE_FAULT = re.compile(r"Triple fault.*?RFL=", re.DOTALL)


class BoardFailure(AssertionError):
    pass


def built_file(name, suffix):
    """An output of the build: of the driver, a board driver or a test image."""
    candidates = [BUILD / folder / f"{name}{suffix}" for folder in (".", "images")]
    return next((path for path in candidates if path.exists()), candidates[-1])


def with_image(files, name, parameters):
    """The files with a test image among them, just before the setup driver."""
    file = fv.File.parse(built_file(name, ".ffs").read_bytes())
    if parameters is not None:
        file = file._replace(body=fv.join_sections([file.body, fv.section(fv.SectionType.RAW, parameters)]))
    position = next((index for index, other in enumerate(files) if other.name == "OrvoSetup"), len(files))
    return [*files[:position], file, *files[position:]]


class Board:
    def __init__(self, folder=None):
        self._temporary = None if folder else tempfile.TemporaryDirectory(prefix="orvo-")
        self.state = State(folder or self._temporary.name)
        self.state.prepare()
        self.state.log.write_bytes(b"")
        self.usb = FatDisk(self.state.usb)
        self.variables = Variables(self.state, lambda: self._qemu is not None)
        self.timeout = float(os.environ.get("ORVO_TIMEOUT", 120))
        # What the board volume will hold; it is programmed at the first power-on.
        self.files = fv.volume_files(flash.active_volume(self.state.flash.read_bytes()))
        self.qmp = None
        self._qemu = None
        self._programmed = False
        self._devices = []
        self._tpm = None
        self._log_position = 0
        self._strokes = []
        self._resets = 0
        self._probe_log = self.state.folder / "probe.log"
        self._reset_log = self.state.folder / "resets.log"
        self._screen_size = (1024, 768)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.power_off()
        if self._temporary:
            self._temporary.cleanup()

    # Before the first power-on

    @staticmethod
    def image(name):
        """The PE file of a built image, for example to put it on a disk."""
        return built_file(name, ".efi").read_bytes()

    def add_image(self, name, parameters=None):
        """Puts a test image into the board volume. `parameters` become the raw section of its file."""
        self.files = with_image(self.files, name, parameters)

    def replace_section(self, name, data):
        """Gives a file of the board volume, such as a logo, this raw section in place of its own."""
        assert any(file.name == name for file in self.files), f"the board volume has no {name}"

        def replaced(file):
            kept = [fv.section(kind, body) for kind, body in file.sections if kind != fv.SectionType.RAW]
            return file._replace(body=fv.join_sections([*kept, fv.section(fv.SectionType.RAW, data)]))

        self.files = [replaced(file) if file.name == name else file for file in self.files]

    def remove_file(self, name):
        assert any(file.name == name for file in self.files), f"the board volume has no {name}"
        self.files = [file for file in self.files if file.name != name]

    def build_volume(self, screen=None):
        """The board volume with the probe in it: what the first power-on programs, and what a test's update holds."""
        return fv.build_volume(with_image(self.files, "Probe", struct.pack("<II", *(screen or (0, 0)))))

    def add_disk(self, name, bus="sata", mebibytes=64, options="", port=None, disk=None):
        """Attaches an empty FAT disk, or `disk`, over "sata" (on the next port or on `port`), "usb", "nvme" or
        "virtio". `options` go to QEMU's device."""
        sata_port = port or 1 + sum(argument.startswith(("ide-hd", "ide-cd")) for argument in self._devices)
        device = {
            "sata": f"ide-hd,bus=sata.{sata_port}",
            "usb": "usb-storage,removable=on",
            "nvme": f"nvme,serial={name}",
            "virtio": "virtio-blk-pci",
        }[bus]
        disk = disk or FatDisk.create(self.state.folder / f"{name}.img", mebibytes, name[:11].upper())
        self._devices += ["-drive", f"if=none,id=drive-{name},format=raw,file={disk.path}"]
        self._devices += ["-device", ",".join(filter(None, [device, f"id={name},drive=drive-{name}", options]))]
        return disk

    def add_nvme(self, name, namespaces, mebibytes=64, options=""):
        """An NVMe controller with that many namespaces, each an empty FAT disk; returns the disks."""
        self._devices += ["-device", ",".join(filter(None, [f"nvme,id={name},serial={name}", options]))]
        disks = []
        for number in range(1, namespaces + 1):
            disk = FatDisk.create(self.state.folder / f"{name}-ns{number}.img", mebibytes, f"NS{number}")
            self._devices += ["-drive", f"if=none,id=drive-{name}-{number},format=raw,file={disk.path}"]
            self._devices += ["-device", f"nvme-ns,drive=drive-{name}-{number},bus={name},nsid={number}"]
            disks.append(disk)
        return disks

    def add_network_card(self, model, rom):
        """A second card, of a model that Debian's iPXE has an EFI option ROM for, on a network that reaches nothing."""
        self._devices += ["-netdev", "user,id=rom-net,restrict=on"]
        self._devices += ["-device", f"{model},netdev=rom-net,romfile={rom}"]

    def add_tpm(self):
        """A TPM 2.0 on the board's TPM interface: Debian's swtpm, with its state in the board's folder."""
        self._tpm = Tpm(self.state.folder / "tpm")

    def remove_tpm(self):
        """Takes the TPM off the board while it is off. Its state stays, for when it is fitted again."""
        self._tpm = None

    def add_disc(self, name, image, bus="sata"):
        """Puts a disc image (ISO 9660) into a DVD drive of its own on the next SATA port, or a USB drive."""
        sata_port = 1 + sum(argument.startswith(("ide-hd", "ide-cd")) for argument in self._devices)
        device = {"sata": f"ide-cd,bus=sata.{sata_port}", "usb": "usb-storage"}[bus]
        self._devices += ["-drive", f"if=none,id=drive-{name},media=cdrom,format=raw,readonly=on,file={image}"]
        self._devices += ["-device", f"{device},id={name},drive=drive-{name}"]

    def write_protect_usb(self):
        self.state.usb.chmod(0o444)

    # Power

    def power_on(self, rtc=None, screen=None, network="none", unplugged=(), qemu=(), platform=None):
        """Starts the board, and returns at once.

        rtc: the time at which the clock starts, as "2030-01-02T03:04:05".
        screen: (width, height) of the one mode that the display offers.
        network: the backend of a network card, as QEMU's -netdev takes it; a cable's port also says how to run beside it.
        unplugged: any of "stick", "keyboard" and "tablet".
        qemu: further arguments.
        platform: another read-only flash unit, such as Debian's stock firmware, in place of the board's.
        """
        if not self._programmed:
            self.state.program(self.build_volume(screen))
            self._programmed = True
        self._screen_size = screen or self._screen_size
        self._probe_log.write_bytes(b"")
        self._strokes = []  # (boot, scan codes) of each stroke sent since then
        self._resets = 0
        self._log_position = len(self.log)
        with tempfile.TemporaryDirectory(prefix="orvo-qmp-") as sockets:  # a socket's path must be short
            self._start(Path(sockets) / "qmp", rtc, screen, network, qemu, platform)
        for device in unplugged:
            self.qmp.call("device_del", id=device)
        self.qmp.call("cont")

    def _start(self, socket, rtc, screen, network, qemu, platform):
        command = [*getattr(network, "enter", []), "setpriv", "--pdeathsig", "KILL", ROOT / "tools" / "vm", "--headless"]
        command += ["--state", self.state.folder]
        command += ["--qmp", socket, "--network", network, *(["--platform", platform] if platform else [])]
        if screen:
            command += ["--video", "VGA,xres={},yres={}".format(*screen)]
        command += ["--", "-S", "-no-shutdown", "-chardev", f"file,id=probe,path={self._probe_log}"]
        command += ["-device", f"isa-debugcon,iobase={PROBE_PORT},chardev=probe", *self._devices, *qemu]
        if self._tpm:
            command += ["-chardev", f"socket,id=tpm,path={self._tpm.socket}", "-tpmdev", "emulator,id=tpm,chardev=tpm"]
            command += ["-device", "tpm-tis,tpmdev=tpm"]
        command += ["-d", "cpu_reset", "-D", self._reset_log]
        if self._tpm:
            self._tpm.start(self.wait_until)
        if rtc:
            command += ["-rtc", f"base={rtc},clock=vm"]
        with self.state.log.open("ab") as log:
            self._qemu = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=log)

        def connect():
            try:
                return Qmp(socket, self.timeout)
            except OSError:
                return None

        self.qmp = self.wait_until(connect, "QEMU to start")

    def power_off(self):
        """Pulls the plug."""
        if self._qemu:
            self._qemu.kill()
            self._qemu.wait()
        if self._tpm:
            self._tpm.stop()
        if self.qmp:
            self.qmp.close()
        self._qemu = self.qmp = None

    def power_cycle(self, **options):
        self.power_off()
        self.power_on(**options)

    def enter_setup(self, **options):
        """Powers on with the operating system's request for setup, and waits until setup waits for input."""
        self.power_off()
        self.variables.write("OsIndications", GLOBAL_VARIABLE, struct.pack("<Q", BOOT_TO_FIRMWARE_UI))
        self.power_on(**options)
        self.wait_for_setup()
        self.settle()

    def reset(self):
        """Presses the reset button."""
        self.qmp.call("system_reset")
        self.wait_for_reset()

    # Waiting

    def wait_until(self, condition, what="a condition", timeout=None):
        """Returns the condition's first true value. A crash or the timeout fails the test."""
        deadline = time.monotonic() + (timeout or self.timeout)
        while not (value := condition()):
            self.check_alive()
            if time.monotonic() > deadline:
                self.fail(f"timed out waiting for {what}")
            time.sleep(POLL_SECONDS)
        return value

    @property
    def log(self):
        """The debug channel and the serial port, since the board was made."""
        return self.state.log.read_bytes().decode("latin-1")

    def wait_for_log(self, pattern, timeout=None):
        """Waits for a regular expression in the log, after the previous match, and returns the match."""
        expression = re.compile(pattern, re.MULTILINE)

        def search():
            log = self.log
            return expression.search(log, self._log_position, log.rfind("\n") + 1)  # whole lines only

        match = self.wait_until(search, f"{pattern!r} in the log", timeout)
        self._log_position = match.end()
        return match

    def wait_for_variable(self, name, expected=None, guid=None):
        """Waits until the variable exists and, if `expected` is given, has those bytes or satisfies that function."""
        accepts = expected if callable(expected) else lambda data: expected in (None, data)
        read = lambda: (data := self.variables.read(name, guid)) and accepts(data) and data
        return self.wait_until(read, f"the variable {name}")

    def wait_for_screen(self, condition, what="a screen"):
        """Waits until condition(Screen) holds, and returns that screen."""
        return self.wait_until(lambda: condition(screen := self.screen()) and screen, what)

    def wait_for_event(self, name, timeout=None):
        """Waits for a QMP event that no earlier call has returned."""

        def take():
            self.qmp.call("query-status")  # events arrive with replies
            event = next((event for event in self.qmp.events if event["event"] == name), None)
            if event:
                self.qmp.events.remove(event)
            return event

        return self.wait_until(take, f"the event {name}", timeout)

    def wait_for_reset(self, timeout=None):
        """Waits until the board has reset and its firmware is starting again."""
        self.wait_for_event("RESET", timeout)
        self._resets += 1
        self.wait_until(lambda: self._reports().count("start") > self._resets, "the firmware to start again")

    def wait_for_setup(self):
        """Waits until the graphical front end of this boot runs its loop."""
        self.wait_until(self._pointer_state, "setup to start")

    def settle(self):
        """Waits until the firmware has dealt with all input, has stopped drawing and asks for more."""
        seen = len(self._reports())
        self.wait_until(lambda: "idle" in self._reports()[max(seen - 1, 0) :], "the firmware to wait for input")

    def _reports(self):
        """The probe's lines."""
        return self._probe_log.read_text().split("\n")[:-1]

    def loaded_images(self):
        """The probe's report of each image that was loaded since power-on."""
        return [line for line in self._reports() if line.startswith("image ")]

    def _reports_of_this_boot(self):
        reports = self._reports()
        return reports[len(reports) - reports[::-1].index("start") :] if "start" in reports else []

    # Keyboard

    def press(self, *keys, wait=True):
        """Strikes each key ("a", "+", "enter", "f10", "ctrl+f2") and waits until the firmware has read it.

        Use wait=False where the firmware does not read it: in a booted system, or when input is about to be flushed.
        """
        for key in keys:
            taken = self._reports().count("key")
            self._send_strokes([key])
            if wait:
                self.wait_until(lambda: self._reports().count("key") > taken, f"the key {key!r} to be read")

    def type(self, text):
        self.press(*text)

    def burst(self, *keys):
        """Strikes the keys all at once, as fast typing does, and waits until the firmware has read the first."""
        codes = sum(map(queued_codes, keys))
        assert codes <= KEYBOARD_QUEUE, "more than the emulated keyboard queues"
        self.wait_until(lambda: self._queued_codes() + codes <= KEYBOARD_QUEUE, "the keyboard's queue to have room")
        taken = self._reports().count("key")
        self._send_strokes(keys)
        self.wait_until(lambda: self._reports().count("key") > taken, "the first key to be read")

    def _send_strokes(self, keys):
        boot = self._reports().count("start")
        self._strokes += [(boot, queued_codes(key)) for key in keys]
        self.qmp.call("input-send-event", events=[event for key in keys for event in key_events(key)])

    def _queued_codes(self):
        """How many scan codes may still wait in the emulated keyboard's queue: those of this boot's strokes whose last
        release the firmware's keyboard driver has not yet had. A key that has been read may still have its release
        queued. A reset empties the queue."""
        boot = self._reports().count("start")
        strokes = [codes for sent_in, codes in self._strokes if sent_in == boot]
        return sum(strokes[self._reports_of_this_boot().count("released") :])

    def press_at_post(self, key):
        """Strikes a hot key as soon as the keyboard works."""
        self.wait_for_log(r"^boot manager: devices connected$")
        self.press(key)

    # Pointer

    def _pointer_state(self):
        """(x, y, button code) as the firmware last read it."""
        states = [report.split()[1:] for report in self._reports_of_this_boot() if report.startswith("pointer ")]
        return tuple(map(int, states[-1])) if states else ()

    def move(self, x, y):
        def axis(name, pixel, size):
            return {"type": "abs", "data": {"axis": name, "value": (2 * pixel + 1) * TABLET_RANGE // (2 * size)}}

        width, height = self._screen_size
        self.qmp.call("input-send-event", events=[axis("x", x, width), axis("y", y, height)])
        self.wait_until(lambda: self._pointer_state()[:2] == (x, y), f"the pointer to reach {x}, {y}")

    def _button(self, name, down, code):
        seen = len(self._reports())
        self.qmp.call("input-send-event", events=[{"type": "btn", "data": {"button": name, "down": down}}])
        if code is not None:
            report = re.compile(rf"pointer \d+ \d+ {code}$")
            self.wait_until(lambda: any(map(report.match, self._reports()[seen:])), f"the {name} button to be read")

    def button_down(self, name="left"):
        self._button(name, True, POINTER_CODES[name])

    def button_up(self, name="left"):
        self._button(name, False, POINTER_CODES[None])

    def click(self, x, y, button="left"):
        self.move(x, y)
        self.button_down(button)
        self.button_up(button)

    def drag(self, start, *path):
        self.move(*start)
        self.button_down()
        for point in path:
            self.move(*point)
        self.button_up()

    def scroll(self, notches):
        """Turns the wheel: down for a positive number, up for a negative one."""
        name = "wheel-down" if notches > 0 else "wheel-up"
        for _ in range(abs(notches)):
            self.button_down(name)
            self._button(name, False, None)

    # Screen

    def screen(self):
        """What the display shows at this moment."""
        dump = self.state.folder / "screen.ppm"
        self.qmp.call("screendump", filename=str(dump))
        with Image.open(dump) as image:
            return Screen(image.convert("RGB"))

    def shot(self, path=None):
        """The screen once the firmware has settled; also saved, when a path is given."""
        self.settle()
        screen = self.screen()
        if path:
            screen.save(path)
        return screen

    # Failures

    def check_alive(self):
        if self._qemu and self._qemu.poll() is not None:
            self.fail(f"QEMU has exited with status {self._qemu.returncode}")
        if crash := CRASH.search(self.log):
            self.fail("the firmware has crashed", crash[0] if "RIP" in crash[0] else None)
        if self.qmp and (fault := TRIPLE_FAULT.search(self._reset_log.read_text())):
            self.fail("the firmware has reset by a triple fault, as after a stack overflow", fault[0])

    def fail(self, reason, exception_dump=None):
        report = [reason]
        if self.qmp:
            images = [line.split()[1:] for line in self.loaded_images()]
            images = [(name, int(base, 16), int(size, 16)) for name, base, size in images]
            report += [backtrace(self.qmp, exception_dump, images, lambda name: built_file(name, ".elf"))]
        report += ["the log ends with:", *self.log.splitlines()[-30:]]
        raise BoardFailure("\n".join(report))

    def keep_evidence(self, folder):
        """Copies the log and the screen to a folder that outlives the board."""
        folder.mkdir(parents=True, exist_ok=True)
        shutil.copy(self.state.log, folder)
        try:
            if self.qmp:
                self.screen().save(folder / "screen.png")
        except (OSError, QmpError):
            pass  # QEMU is gone, and the log says why
