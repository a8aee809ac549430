"""Debian's software TPM in socket mode, for QEMU's TPM emulator backend. Its state folder keeps the TPM's NVRAM from one
power-on to the next, as a chip on the board would."""

import subprocess


class Tpm:
    def __init__(self, folder):
        self.folder = folder
        self.socket = folder / "socket"
        self._process = None

    def start(self, wait_until):
        self.stop()
        self.folder.mkdir(exist_ok=True)
        self.socket.unlink(missing_ok=True)
        command = ["setpriv", "--pdeathsig", "KILL", "swtpm", "socket", "--tpm2", "--terminate"]
        command += ["--tpmstate", f"dir={self.folder}", "--ctrl", f"type=unixio,path={self.socket}"]
        command += ["--log", f"file={self.folder / 'log'}"]
        self._process = subprocess.Popen(command, stdin=subprocess.DEVNULL)

        def listening():
            if self._process.poll() is not None:
                raise AssertionError(f"swtpm has exited with status {self._process.returncode}")
            return self.socket.exists()

        wait_until(listening, "the TPM to listen")

    def stop(self):
        if self._process:
            self._process.kill()
            self._process.wait()
            self._process = None
