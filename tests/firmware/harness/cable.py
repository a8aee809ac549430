"""A cable that loses frames: two taps on a bridge, in a network namespace of the test's own, with nftables dropping a
share of the frames in each direction.

Nothing else lives in the namespace: it has no address and no route, so no frame leaves it. nftables' `numgen random`
takes no seed, so the frames that are lost differ from run to run; only their share is fixed.
"""

import os
import subprocess
import time

PORTS = ("board", "provider")
START_SECONDS = 10


def loss_rules(share):
    """The nftables ruleset that drops `share` of the frames that enter the bridge from each port."""
    per_mille = round(share * 1000)
    drops = "".join(f'    iifname "{port}" numgen random mod 1000 < {per_mille} counter drop\n' for port in PORTS)
    return f"table bridge cable {{\n  chain forward {{\n    type filter hook forward priority 0; policy accept;\n{drops}  }}\n}}\n"


class Port(str):
    """A tap of the cable, as QEMU's -netdev takes it; `enter` is the command prefix that runs a program beside it."""

    def __new__(cls, backend, enter):
        port = super().__new__(cls, backend)
        port.enter = enter
        return port


class LossyCable:
    def __init__(self, share):
        self._holder = subprocess.Popen(
            ["setpriv", "--pdeathsig", "KILL", "unshare", "--net", "sleep", "1000000"], stdin=subprocess.DEVNULL
        )
        namespace = f"/proc/{self._holder.pid}/ns/net"
        deadline = time.monotonic() + START_SECONDS
        while not os.path.exists(namespace) or os.readlink(namespace) == os.readlink("/proc/self/ns/net"):
            if time.monotonic() > deadline or self._holder.poll() is not None:
                raise AssertionError("the cable's network namespace did not come up")
            time.sleep(0.01)
        self.enter = ["nsenter", f"--net={namespace}"]
        try:
            self._lay(share)
        except BaseException:
            self.close()
            raise

    def _run(self, *command, text=None):
        subprocess.run([*self.enter, *command], input=text, text=True, check=True, capture_output=True)

    def _lay(self, share):
        self._run("sysctl", "-q", "-w", "net.ipv6.conf.all.disable_ipv6=1", "net.ipv6.conf.default.disable_ipv6=1")
        self._run("ip", "link", "add", "cable", "type", "bridge", "stp_state", "0", "forward_delay", "0")
        for port in PORTS:
            self._run("ip", "tuntap", "add", "dev", port, "mode", "tap")
            # Frames are lost one by one only when the kernel does not gather them into larger ones first.
            self._run("ip", "link", "set", port, "gso_max_segs", "1", "master", "cable", "up")
        self._run("ip", "link", "set", "cable", "up")
        self._run("nft", "-f", "-", text=loss_rules(share))

    def port(self, name):
        return Port(f"tap,ifname={name},script=no,downscript=no,vnet_hdr=off", self.enter)

    def dropped(self):
        """Frames dropped so far, by the port they came from."""
        listing = subprocess.run(
            [*self.enter, "nft", "list", "chain", "bridge", "cable", "forward"], capture_output=True, text=True
        ).stdout
        counts = {}
        for line in listing.splitlines():
            for port in PORTS:
                if f'"{port}"' in line and "packets" in line:
                    counts[port] = int(line.split("packets")[1].split()[0])
        return counts

    def close(self):
        self._holder.kill()
        self._holder.wait()
