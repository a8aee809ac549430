"""A client of the QEMU machine protocol."""

import json
import socket


class QmpError(Exception):
    pass


class Qmp:
    def __init__(self, path, timeout):
        self.events = []
        self._socket = socket.socket(socket.AF_UNIX)
        try:
            self._socket.settimeout(timeout)
            self._socket.connect(str(path))
            self._lines = self._socket.makefile("rb")
            self._receive()  # the greeting
            self.call("qmp_capabilities")
        except OSError:
            self._socket.close()
            raise

    def _receive(self):
        line = self._lines.readline()
        if not line:
            raise ConnectionResetError("QEMU has closed the connection")
        return json.loads(line)

    def call(self, command, **arguments):
        self._socket.sendall(json.dumps({"execute": command, "arguments": arguments}).encode())
        while "event" in (reply := self._receive()):
            self.events.append(reply)
        if "error" in reply:
            raise QmpError(f"{command}: {reply['error']['desc']}")
        return reply["return"]

    def monitor(self, command_line):
        return self.call("human-monitor-command", **{"command-line": command_line})

    def close(self):
        self._lines.close()
        self._socket.close()
