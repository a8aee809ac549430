"""An Internet provider and update server in a small Linux guest: dnsmasq (or BusyBox's udhcpd for DHCP), nginx, and
pppoe-server with pppd.

The guest's one network card is joined to the board's by a socket, so no packet leaves the two virtual machines; or,
for a test of loss, by a cable that drops frames, in a network namespace of its own (harness.cable).

The update server is one of SERVERS: nginx as it usually serves files, with their lengths; nginx passing them through
its SSI filter without chunks, so that it ends each body by closing with "Connection: close"; nginx as a release hoster
may set it up, closing after each reply, sending the index and the archive in chunks from a back end, and redirecting to
its download host, which redirects again to a signed link; or BusyBox's httpd sending every file as the output of an
interpreter, in HTTP/1.1 without a length, and closing.
"""

import re
import subprocess
import tempfile
import time
from pathlib import Path

from firmware.guest import build_initramfs, kernel_path

from .cable import LossyCable

GATEWAY = "10.20.0.1"
RESOLVER = "192.0.2.53"  # The board's fallback resolver.
WEB_SERVER = "198.51.100.80"
DOWNLOAD_SERVER = "198.51.100.81"  # The release hoster's download host, files.orvo.example.
BOARD_MAC = "52:54:00:12:34:56"
ACCOUNT, PASSWORD = "user7", "s3cretpw"
START_SECONDS = 300

PROGRAMS = ["/usr/sbin/dnsmasq", "/usr/sbin/nginx", "/usr/sbin/pppd", "/usr/sbin/pppoe", "/usr/sbin/pppoe-server"]

NGINX = """
user root; master_process off; error_log stderr; pid /tmp/nginx.pid;
events {{}}
http {{
  access_log /dev/console; keepalive_timeout {keep_alive}s;
  client_body_temp_path /tmp; proxy_temp_path /tmp; fastcgi_temp_path /tmp; uwsgi_temp_path /tmp; scgi_temp_path /tmp;
  server {{ listen 80; root /www; {options}}}
  {servers}
}}
"""
# Answers that tell of the server, not of the connection: it is busy with the archive, and sends the second index over
# https only.
TROUBLED = (
    "location = /pub/bios/new.zip { return 503; } "
    "location = /pub/ORVO/mb/idx/Z2/TOLVA-K110M-B.idx { return 301 https://$host$request_uri; } "
)
# A release hoster's nginx: it closes after every reply, compresses what it may, calls every file a page, and passes
# the index on from a back end (BusyBox's httpd, which gives no length), so that it comes in chunks. The archive has
# moved to the download host on a port of its own, which sends the client on to a long signed link, whose archive
# also comes from the back end in chunks.
SIGNATURE = "Expires=1924992000&Key-Pair-Id=K2JCJMDEHXQW5F&Signature=" + "AbCdEfGhIjKlMnOpQrStUvWxYz0123456789-_~" * 15
BACK_END = "proxy_pass http://127.0.0.1:8081; proxy_buffering off;"
HOSTER = (
    "keepalive_requests 1; gzip on; gzip_types *; gzip_min_length 1; default_type text/html; "
    f"location /pub/ORVO/ {{ {BACK_END} }} "
    "location = /pub/bios/new.zip { return 302 http://files.orvo.example:8080/releases/new.zip; } "
)
DOWNLOAD_HOST = (
    "server { listen 8080; server_name files.orvo.example; keepalive_requests 1; "
    f'location = /releases/new.zip {{ return 302 "/releases/signed/new.zip?{SIGNATURE}"; }} '
    "location /releases/signed/ { proxy_pass http://127.0.0.1:8081/pub/bios/moved/; proxy_buffering off; } }"
)
NGINX_OPTIONS = {
    "nginx": ("", ""),
    "nginx-troubled": (TROUBLED, ""),
    "nginx-close": ("ssi on; ssi_types *; chunked_transfer_encoding off; ", ""),
    "nginx-hoster": (HOSTER, DOWNLOAD_HOST),
}
SERVERS = [*NGINX_OPTIONS, "busybox"]

# The interpreter's output is the reply, after httpd's status line. A file may have a head of its own beside it.
CGI = """#!/bin/sh
[ ! -f "$1.head" ] || cat "$1.head"
printf 'Content-Type: application/octet-stream\\r\\n\\r\\n'
cat "$1"
"""

PPP_LOGINS = {"pap": "require-pap", "chap": "require-chap", "none": "noauth"}


def with_libraries(programs):
    listing = subprocess.run(["ldd", *programs], capture_output=True, text=True, check=True).stdout
    return {path: Path(path) for path in [*programs, *re.findall(r"(/\S+) \(0x", listing)]}


# The concentrator's discovery answers wait in a queue of their own, so that each comes after the board has asked again.
LATE_DISCOVERY = """
    /usr/sbin/tc qdisc add dev eth0 root handle 1: prio
    /usr/sbin/tc qdisc add dev eth0 parent 1:1 handle 10: netem delay {milliseconds}ms
    /usr/sbin/tc filter add dev eth0 parent 1: protocol 0x8863 prio 1 {frames} classid 1:1
"""
# All discovery frames, or only the PADS, whose code is the second byte of the PPPoE header.
ALL_DISCOVERY, GRANTS_ONLY = "matchall", "u32 match u8 0x65 0xff at 1"


def start_server(server):
    if server == "busybox":
        return "/bin/busybox httpd -p 80 -h /www -c /httpd.conf"
    back_end = "/bin/busybox httpd -p 127.0.0.1:8081 -h /www -c /httpd.conf && " if server == "nginx-hoster" else ""
    return back_end + "/usr/sbin/nginx -c /nginx.conf"


# BusyBox's DHCP server in dnsmasq's place; dnsmasq stays the resolver.
UDHCPD = """start 10.20.0.100
end 10.20.0.150
interface eth0
lease_file /tmp/udhcpd.leases
option subnet 255.255.255.0
option router {gateway}
option lease 120
{options}
"""


def init_script(
    dhcp,
    names,
    ppp_login,
    fallback_resolver=True,
    late_discovery=0,
    server="nginx",
    dhcp_options=(),
    services=("BIOS",),
    late_grants_only=False,
):
    dnsmasq = "dnsmasq --user=root --no-resolv --no-hosts --pid-file= --log-facility=/tmp/dnsmasq.log --local=/example/"
    dnsmasq += "".join(f" --host-record={name},{WEB_SERVER}" for name in names)
    if server == "nginx-hoster":
        dnsmasq += f" --host-record=files.orvo.example,{DOWNLOAD_SERVER}"
    if dhcp == "udhcpd":
        dnsmasq += " && touch /tmp/udhcpd.leases && /bin/busybox udhcpd /udhcpd.conf"
    elif dhcp:
        dnsmasq += " --dhcp-range=10.20.0.100,10.20.0.150 --no-ping --dhcp-leasefile=/tmp/leases"
        dnsmasq += "".join(f" {option}" for option in dhcp_options)
    pppoe = "/usr/sbin/pppoe-server -I eth0" + "".join(f" -S {service}" for service in services)
    pppoe += " -L 10.30.0.1 -R 10.30.0.100"
    # Without the fallback resolver's address nothing answers there: only the resolver that DHCP names works.
    resolver = f"ip addr add {RESOLVER}/32 dev lo; " if fallback_resolver else ""
    delay = ""
    if late_discovery:
        frames = GRANTS_ONLY if late_grants_only else ALL_DISCOVERY
        delay = LATE_DISCOVERY.format(milliseconds=late_discovery, frames=frames)
    return f"""
        mkdir -p /run /var/run /var/log/nginx /dev/pts; mount -t devpts pts /dev/pts
        ip link set lo up; ip link set eth0 up
        ip addr add {GATEWAY}/24 dev eth0; {resolver}ip addr add {WEB_SERVER}/32 dev lo
        ip addr add {DOWNLOAD_SERVER}/32 dev lo
        {delay}
        /usr/sbin/{dnsmasq} && {start_server(server)} && {pppoe if ppp_login else "true"} && echo provider ready
        exec sleep 1000000
    """


class Provider:
    """Pass `provider.network` to the board's power_on."""

    def __init__(
        self,
        files,
        dhcp=True,
        names=("update.orvo.example",),
        ppp_login=None,
        keep_alive=60,
        fallback_resolver=True,
        late_discovery=0,
        loss=0,
        server="nginx",
        heads=None,
        dhcp_options=(),
        services=("BIOS",),
        late_grants_only=False,
    ):
        """dhcp: True for dnsmasq's DHCP server, "udhcpd" for BusyBox's, whose options are `dhcp_options` lines of its
        configuration; dnsmasq's are its own arguments.
        late_discovery: milliseconds by which the concentrator's PADO and PADS are held back; with late_grants_only,
        only its PADS.
        services: the names of the services that the concentrator offers.
        loss: the share of frames lost in each direction between the board and the provider.
        server: one of SERVERS.
        heads: maps a path of `files` to the CGI head lines that BusyBox's httpd sends before the file.
        """
        self._folder = tempfile.TemporaryDirectory(prefix="orvo-net-")
        folder = Path(self._folder.name)
        self._log, self._capture = folder / "console.log", folder / "capture.pcap"
        self.cable = LossyCable(loss) if loss else None
        if self.cable:
            self.network, own_card, enter = self.cable.port("board"), f"{self.cable.port('provider')},id=net", self.cable.enter
        else:
            self.network = f"stream,server=off,addr.type=unix,addr.path={folder / 'cable'}"
            own_card, enter = self.network.replace("server=off", "server=on,id=net"), []

        programs = PROGRAMS + (["/usr/sbin/tc"] if late_discovery else [])
        options, servers = NGINX_OPTIONS.get(server, ("", ""))
        contents = with_libraries(programs) | {f"/www{path}": data for path, data in files.items()}
        contents |= {f"/www{path}.head": head for path, head in (heads or {}).items()}
        contents |= {
            "/nginx.conf": NGINX.format(keep_alive=keep_alive, options=options, servers=servers),
            "/httpd.conf": "*.idx:/cgi\n*.zip:/cgi\n",
            "/cgi": CGI,
            "/etc/passwd": "root:x:0:0::/:/bin/sh\n",
            "/etc/group": "root:x:0:\n",
            "/etc/ppp/options": "",
            "/etc/ppp/pap-secrets": f"{ACCOUNT} * {PASSWORD} *\n",
            "/etc/ppp/chap-secrets": f"{ACCOUNT} * {PASSWORD} *\n",
            "/etc/ppp/pppoe-server-options": f"{PPP_LOGINS.get(ppp_login, '')}\nms-dns {RESOLVER}\nlogfile /dev/console\n",
            "/udhcpd.conf": UDHCPD.format(gateway=GATEWAY, options="\n".join(dhcp_options) if dhcp == "udhcpd" else ""),
        }
        modules = ["virtio_pci", "virtio_net", "ppp_async"]
        modules += ["sch_prio", "sch_netem", "cls_matchall", "cls_u32"] if late_discovery else []
        script = init_script(
            dhcp, names, ppp_login, fallback_resolver, late_discovery, server, dhcp_options, services, late_grants_only
        )
        (folder / "initramfs").write_bytes(build_initramfs(script, contents, modules))
        self._log.write_bytes(b"")
        # fmt: off
        self._qemu = subprocess.Popen([
            *enter, "qemu-system-x86_64", "-accel", "tcg", "-m", "384", "-nodefaults", "-display", "none", "-no-reboot",
            "-kernel", kernel_path(), "-initrd", folder / "initramfs", "-serial", f"file:{self._log}",
            "-append", "console=ttyS0 quiet panic=-1 ipv6.disable=1 mitigations=off cryptomgr.notests no_timer_check",
            "-netdev", own_card,
            "-device", "virtio-net-pci,netdev=net,mac=52:54:00:00:00:01,romfile=",
            "-object", f"filter-dump,id=dump,netdev=net,file={self._capture}",
        ], stdin=subprocess.DEVNULL)
        # fmt: on

    def __enter__(self):
        deadline = time.monotonic() + START_SECONDS
        while "provider ready" not in self.log:
            if self._qemu.poll() is not None or time.monotonic() > deadline:
                log = self.log
                self.__exit__()
                raise AssertionError(f"the provider did not start:\n{log}")
            time.sleep(0.05)
        return self

    def __exit__(self, *_):
        self._qemu.kill()
        self._qemu.wait()
        if self.cable:
            self.cable.close()
        self._folder.cleanup()

    @property
    def log(self):
        return self._log.read_text(errors="replace")

    def packets(self, display_filter, *fields):
        """The fields of each captured packet that tshark's filter matches."""
        command = ["tshark", "-n", "-r", self._capture, "-Y", display_filter, "-T", "fields"]
        command += [argument for field in fields or ["frame.number"] for argument in ("-e", field)]
        # A packet that is being written makes tshark complain after it has printed the others.
        result = subprocess.run(command, capture_output=True, text=True)
        assert result.returncode == 0 or "cut short" in result.stderr, result.stderr
        return [line.split("\t") for line in result.stdout.splitlines()]

    def sent_by_board(self, display_filter, *fields):
        return self.packets(f"eth.src == {BOARD_MAC} && ({display_filter})", *fields)
