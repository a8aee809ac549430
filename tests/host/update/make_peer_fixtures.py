"""Makes the download tests' fixtures again with the real tools: archives written by Info-ZIP's zip, and the replies
of three HTTP servers that end a body by closing the connection. They are committed; run this after changing it:

    /usr/bin/python3 tests/host/update/make_peer_fixtures.py

or, for the replies in chunks and those of a release hoster alone (which leaves the other fixtures as they are):

    /usr/bin/python3 tests/host/update/make_peer_fixtures.py hoster

Each server runs on the loopback interface only, for one request.
"""

import hashlib
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).parent
FIXTURES = HERE / "peers"
SEEDS = HERE.parents[1] / "fuzz" / "seeds" / "download"
MEMBER = "TOLVA-K110M-B-ORVO-4802.CAP"
HOST = "update.orvo.example"

# The first byte of a seed of the download fuzzer chooses what the rest is.
HTTP_HEAD_SEED, ZIP_SEED = b"1", b"3"

LONG_NAME = "TOLVA-K110M-B-ORVO-4802-FULL-RELEASE.CAP"
UTF8_NAME = "'Bíos-nuevo-4802.CAP'"

# How the archives are written: each as the tool's user would ask for it.
ARCHIVES = {
    "stored": "zip -q -0 {out} {member}",
    "deflated": "zip -q {out} {member}",
    "streamed": "zip -q - {member} | cat > {out}",  # Not seekable, so sizes and CRC follow the data.
    "zip64": "zip -q -fz {out} {member}",
    "from_a_pipe": "cat {member} | zip -q - - | cat > {out}",  # Named "-", with Zip64 sizes behind the data.
    "bzip2": "zip -q -Z bzip2 {out} {member}",
    "encrypted": "zip -q -P secret {out} {member}",
    "best": "zip -q -9 {out} {member}",
    "fastest": "zip -q -1 {out} {member}",
    "commented": "zip -q {out} {member} && echo 'BIOS 4802 for TOLVA' | zip -q -z {out}",
    "stored_streamed": "zip -q -Z store - {member} | cat > {out}",
    "folder_first": "mkdir -p bios && cp {member} bios/ && zip -q -r {out} bios",  # "bios/" comes first, empty.
    "readme_first": "printf 'Read me\\n' > README.TXT && zip -q {out} README.TXT {member}",
    "long_name": f"cp {{member}} {LONG_NAME} && zip -q {{out}} {LONG_NAME}",
    "utf8_name": f"cp {{member}} {UTF8_NAME} && zip -q {{out}} {UTF8_NAME}",  # No flag says that it is UTF-8.
    "one_part_split": "zip -q -s 1m {out} {member}",  # One part, behind the split archive's signature.
    # The last of three parts, as a server would offer it on its own.
    "split": "head -c 140000 filler > big.bin && zip -q -0 -s 64k {out} big.bin {member} && rm -f *.z0?",
}

CGI = "#!/bin/sh\nprintf 'Content-Type: application/zip\\r\\n\\r\\n'\ncat \"$1\"\n"
PYTHON_CGI = "#!/usr/bin/python3\nimport sys\nsys.stdout.write('Content-Type: application/zip\\r\\n\\r\\n')\n"
PYTHON_CGI += "sys.stdout.flush()\nsys.stdout.buffer.write(open('{archive}', 'rb').read())\n"
NGINX = """
master_process off; daemon off; error_log stderr; pid {folder}/nginx.pid;
events {{}}
http {{
  access_log off; client_body_temp_path {folder}; proxy_temp_path {folder}; fastcgi_temp_path {folder};
  uwsgi_temp_path {folder}; scgi_temp_path {folder};
  server {{ listen 127.0.0.1:{port}; root {folder}/www; ssi on; ssi_types *; chunked_transfer_encoding off; }}
}}
"""


def member_contents():
    """Something like an image: a header, text that compresses, and every byte value."""
    return b"_FVH" + b"TOLVA-K110M-B 4802 05/06/2030 " * 24 + bytes(range(256)) * 2


def filler():
    """Bytes that do not compress, the same at each run."""
    return b"".join(hashlib.sha256(index.to_bytes(4, "little")).digest() for index in range(140000 // 32 + 1))


def make_archives(folder):
    (folder / MEMBER).write_bytes(member_contents())
    (folder / "filler").write_bytes(filler())
    for name, command in ARCHIVES.items():
        out = folder / f"{name}.zip"
        subprocess.run(command.format(out=out, member=MEMBER), shell=True, cwd=folder, check=True)
        shutil.copy(out, FIXTURES / out.name)
        (SEEDS / f"zip_{name}").write_bytes(ZIP_SEED + out.read_bytes())

# A hoster that has moved the file: nginx on port 80 names the same host in the Location, as port_in_redirect off does
# here. It closes after each reply, so that the file is asked for on a new connection.
NGINX_REDIRECT = """
master_process off; daemon off; error_log stderr; pid {folder}/nginx.pid;
events {{}}
http {{
  access_log off; client_body_temp_path {folder}; proxy_temp_path {folder}; fastcgi_temp_path {folder};
  uwsgi_temp_path {folder}; scgi_temp_path {folder}; keepalive_timeout 0; port_in_redirect off;
  server {{ listen 127.0.0.1:{port}; server_name update.orvo.example; root {folder}/www;
    location = /new.zip {{ return 302 /moved/new.zip; }} }}
}}
"""

# dnsmasq as a resolver: a name behind two CNAMEs, a name with two addresses, one with so many that the reply is cut
# (TC), and one that does not exist.
DNS_NAMES = {"dns_cname_chain": "update.orvo.example", "dns_two_addresses": "two.orvo.example",
             "dns_truncated": "many.orvo.example", "dns_nxdomain": "missing.orvo.example"}
DNS_RECORDS = ["--host-record=cdn.orvo.example,198.51.100.80", "--cname=update.orvo.example,edge.orvo.example",
               "--cname=edge.orvo.example,cdn.orvo.example", "--host-record=two.orvo.example,198.51.100.81",
               "--host-record=two.orvo.example,198.51.100.82",
               *[f"--host-record=many.orvo.example,198.51.100.{host}" for host in range(1, 41)]]
DNS_QUERY_ID = 0xABCD


def dns_query(name):
    """As the board asks: one A question, recursion desired."""
    labels = b"".join(bytes([len(label)]) + label.encode() for label in name.split("."))
    return DNS_QUERY_ID.to_bytes(2, "big") + bytes([1, 0, 0, 1, 0, 0, 0, 0, 0, 0]) + labels + bytes([0, 0, 1, 0, 1])


def capture_dns():
    port = free_port()
    command = ["dnsmasq", "-d", "--port", str(port), "--listen-address=127.0.0.1", "--bind-interfaces", "--no-resolv",
               "--no-hosts", "--pid-file=", "--local=/example/", *DNS_RECORDS]
    server = subprocess.Popen(command, stderr=subprocess.DEVNULL)
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as client:
            client.settimeout(1)
            for fixture, name in DNS_NAMES.items():
                for _ in range(20):  # Until dnsmasq listens.
                    client.sendto(dns_query(name), ("127.0.0.1", port))
                    try:
                        (FIXTURES / f"{fixture}.dns").write_bytes(client.recv(4096))
                        break
                    except TimeoutError:
                        pass
                else:
                    raise AssertionError("dnsmasq did not answer")
    finally:
        server.kill()
        server.wait()


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def fetch(port, path):
    """The whole reply to a request that asks to keep the connection, up to the server's close."""
    deadline = time.monotonic() + 20
    while True:
        try:
            connection = socket.create_connection(("127.0.0.1", port), timeout=10)
            break
        except ConnectionRefusedError:
            assert time.monotonic() < deadline, "the server did not start"
            time.sleep(0.1)
    with connection:
        connection.sendall(f"GET {path} HTTP/1.1\r\nHost: {HOST}\r\nConnection: Keep-Alive\r\n\r\n".encode())
        reply = b""
        while chunk := connection.recv(65536):
            reply += chunk
    return reply


def capture(name, server, port, path, archive):
    try:
        reply = fetch(port, path)
    finally:
        server.kill()
        server.wait()
    head, _, body = reply.partition(b"\r\n\r\n")
    assert body == archive and b"content-length" not in head.lower(), f"{name} sent a length or another body"
    (FIXTURES / f"{name}.http").write_bytes(reply)
    (SEEDS / f"http_{name}").write_bytes(HTTP_HEAD_SEED + head + b"\r\n\r\n")


def capture_redirect(folder, archive):
    (folder / "www" / "moved").mkdir()
    (folder / "www" / "moved" / "new.zip").write_bytes(archive)
    port = free_port()
    (folder / "nginx_redirect.conf").write_text(NGINX_REDIRECT.format(folder=folder, port=port))
    server = subprocess.Popen(["nginx", "-c", folder / "nginx_redirect.conf"], stderr=subprocess.DEVNULL)
    try:
        redirect, moved = fetch(port, "/new.zip"), fetch(port, "/moved/new.zip")
    finally:
        server.kill()
        server.wait()
    assert b"Location: http://update.orvo.example/moved/new.zip\r\n" in redirect and moved.endswith(archive)
    (FIXTURES / "nginx_redirect.http").write_bytes(redirect)
    (FIXTURES / "nginx_moved.http").write_bytes(moved)


def fetch_one(port, path):
    """The reply to one request on a connection that is kept: its head and as much body as it announces."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        connection.sendall(f"GET {path} HTTP/1.1\r\nHost: {HOST}\r\nConnection: Keep-Alive\r\n\r\n".encode())
        reply = b""
        while b"\r\n\r\n" not in reply or len(reply.partition(b"\r\n\r\n")[2]) < announced(reply):
            reply += connection.recv(65536)
    return reply


def announced(reply):
    head = reply.partition(b"\r\n\r\n")[0].decode()
    return int(head.split("Content-Length: ")[1].split("\r\n")[0])


# Python's http.server serving plain files: in HTTP/1.0 it closes after each reply, in HTTP/1.1 it keeps the
# connection. Both state the length.
def capture_python_files(folder):
    for name, protocol in [("python_http10", "HTTP/1.0"), ("python_http11", "HTTP/1.1")]:
        port = free_port()
        command = ["/usr/bin/python3", "-m", "http.server", "--protocol", protocol, "--bind", "127.0.0.1", str(port)]
        server = subprocess.Popen(command, cwd=folder / "www", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 20
            while True:
                try:
                    reply = fetch_one(port, "/new.zip")
                    break
                except ConnectionRefusedError:
                    assert time.monotonic() < deadline, "the server did not start"
                    time.sleep(0.1)
        finally:
            server.kill()
            server.wait()
        assert reply.startswith(protocol.encode()) and reply.endswith((folder / "www" / "new.zip").read_bytes())
        (FIXTURES / f"{name}.http").write_bytes(reply)


def capture_replies(folder):
    archive = (folder / "deflated.zip").read_bytes()
    www = folder / "www"
    (www / "cgi-bin").mkdir(parents=True)
    (www / "new.zip").write_bytes(archive)

    # BusyBox's httpd runs the interpreter for the file and passes its output on as it comes.
    (folder / "send").write_text(CGI)
    (folder / "send").chmod(0o755)
    (folder / "httpd.conf").write_text(f"*.zip:{folder / 'send'}\n")
    port = free_port()
    command = ["busybox", "httpd", "-f", "-p", f"127.0.0.1:{port}", "-h", www, "-c", folder / "httpd.conf"]
    server = subprocess.Popen(command)
    capture("busybox_httpd", server, port, "/new.zip", archive)

    # Python's http.server answers a CGI script in HTTP/1.0.
    script = www / "cgi-bin" / "new.py"
    script.write_text(PYTHON_CGI.format(archive=www / "new.zip"))
    script.chmod(0o755)
    port = free_port()
    server = subprocess.Popen(["/usr/bin/python3", "-m", "http.server", "--cgi", "--bind", "127.0.0.1", str(port)],
                              cwd=www, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    capture("python_cgi", server, port, "/cgi-bin/new.py", archive)

    # nginx cannot know the length of a file that goes through its SSI filter, and may not send it in chunks.
    port = free_port()
    (folder / "nginx.conf").write_text(NGINX.format(folder=folder, port=port))
    server = subprocess.Popen(["nginx", "-c", folder / "nginx.conf"], stderr=subprocess.DEVNULL)
    capture("nginx_close", server, port, "/new.zip", archive)

    capture_redirect(folder, archive)
    capture_python_files(folder)


# A download taken up again: the file's first reply, then the reply to a request for its rest from RANGE_OFFSET on, if it
# is still the same (RFC 9110 sections 14.2 and 13.1.5). nginx answers the range; Python's http.server ignores it.
RANGE_OFFSET = 400
FILE_TIME = 1_780_000_000


def ask(port, path, *fields):
    """The whole reply to one request, which asks the server to close after it."""
    lines = "".join(f"{field}\r\n" for field in fields)
    request = f"GET {path} HTTP/1.1\r\nHost: {HOST}\r\n{lines}Connection: close\r\n\r\n"
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        connection.sendall(request.encode())
        reply = b""
        while chunk := connection.recv(65536):
            reply += chunk
    return reply


def field(reply, name):
    head = reply.partition(b"\r\n\r\n")[0].decode()
    return next(line.split(": ", 1)[1] for line in head.split("\r\n") if line.lower().startswith(name.lower() + ":"))


def capture_ranges(folder, name, server, port, validator_field, archive):
    try:
        whole = ask(port, "/new.zip")
        validator = field(whole, validator_field)
        rest = ask(port, "/new.zip", f"Range: bytes={RANGE_OFFSET}-", f"If-Range: {validator}")
    finally:
        server.kill()
        server.wait()
    assert whole.endswith(archive) and rest.endswith(archive[RANGE_OFFSET:])
    (FIXTURES / f"{name}_whole.http").write_bytes(whole)
    (FIXTURES / f"{name}_rest.http").write_bytes(rest)


def capture_range_replies(folder):
    archive = (folder / "deflated.zip").read_bytes()
    www = folder / "ranges"
    www.mkdir()
    (www / "new.zip").write_bytes(archive)
    os.utime(www / "new.zip", (FILE_TIME, FILE_TIME))  # Long before the reply, so that the date is a strong validator.
    port = free_port()
    (folder / "nginx_ranges.conf").write_text(NGINX_RANGES.format(folder=folder, port=port))
    server = subprocess.Popen(["nginx", "-c", folder / "nginx_ranges.conf"], stderr=subprocess.DEVNULL)
    wait_for(port)
    capture_ranges(folder, "nginx", server, port, "ETag", archive)
    port = free_port()
    server = subprocess.Popen(["/usr/bin/python3", "-m", "http.server", "--bind", "127.0.0.1", str(port)], cwd=www,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(port)
    capture_ranges(folder, "python", server, port, "Last-Modified", archive)


def wait_for(port):
    deadline = time.monotonic() + 20
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=10).close()
            return
        except ConnectionRefusedError:
            assert time.monotonic() < deadline, "the server did not start"
            time.sleep(0.1)


NGINX_RANGES = """
master_process off; daemon off; error_log stderr; pid {folder}/nginx.pid;
events {{}}
http {{
  access_log off; client_body_temp_path {folder}; proxy_temp_path {folder}; fastcgi_temp_path {folder};
  uwsgi_temp_path {folder}; scgi_temp_path {folder};
  server {{ listen 127.0.0.1:{port}; root {folder}/ranges; }}
}}
"""


# A release hoster's nginx: it passes the archive on from a back end that gives no length (BusyBox's httpd running an
# interpreter), so that nginx sends it in chunks; it is busy with one file, and has moved another to its download host.
NGINX_HOSTER = """
master_process off; daemon off; error_log stderr; pid {folder}/nginx.pid;
events {{}}
http {{
  access_log off; client_body_temp_path {folder}; proxy_temp_path {folder}; fastcgi_temp_path {folder};
  uwsgi_temp_path {folder}; scgi_temp_path {folder}; keepalive_timeout 0;
  server {{ listen 127.0.0.1:{port}; server_name update.orvo.example; root {folder}/www;
    location = /busy.zip {{ return 503; }}
    location = /moved.zip {{ return 302 http://download.orvo.example:8080/releases/new.zip; }}
    location / {{ proxy_pass http://127.0.0.1:{back_end}; proxy_buffering off; }} }}
}}
"""

# Python's http.server with a handler that writes its own chunks, as a dynamic back end does: sizes in both cases with
# leading zeros, an extension, and a trailer field.
PYTHON_CHUNKS = """
import sys
from http.server import BaseHTTPRequestHandler, HTTPServer

body = open(sys.argv[2], "rb").read()

class Chunks(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/zip")
        self.send_header("Transfer-Encoding", "chunked")
        self.send_header("Trailer", "X-Checksum")
        self.end_headers()
        for index, at in enumerate(range(0, len(body), 700)):
            chunk = body[at:at + 700]
            size = f"{len(chunk):04X}" if index % 2 else f"{len(chunk):x}"
            extension = ';part="%d of many"' % index if index == 1 else ""
            self.wfile.write(f"{size}{extension}\\r\\n".encode() + chunk + b"\\r\\n")
        self.wfile.write(b"0\\r\\nX-Checksum: none\\r\\n\\r\\n")

HTTPServer(("127.0.0.1", int(sys.argv[1])), Chunks).serve_forever()
"""


def fetch_chunked(port, path):
    """The reply to one request on a kept connection, up to the end of its chunks."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        connection.sendall(f"GET {path} HTTP/1.1\r\nHost: {HOST}\r\nConnection: Keep-Alive\r\n\r\n".encode())
        reply = b""
        while not reply.endswith(b"\r\n\r\n") or b"\r\n0\r\n" not in reply.partition(b"\r\n\r\n")[2]:
            reply += connection.recv(65536)
    return reply


# An interpreter that sends the file as it goes, 400 bytes at a time.
STREAMING_CGI = """#!/bin/sh
printf 'Content-Type: application/zip\\r\\n\\r\\n'
size=$(wc -c < "$1"); at=0
while [ $at -lt $size ]; do tail -c +$((at + 1)) "$1" | head -c 400; at=$((at + 400)); sleep 0.05; done
"""


def capture_hoster(folder):
    archive = (FIXTURES / "stored.zip").read_bytes()
    www = folder / "www"
    www.mkdir(parents=True, exist_ok=True)
    (www / "new.zip").write_bytes(archive)
    (folder / "send").write_text(STREAMING_CGI)
    (folder / "send").chmod(0o755)
    (folder / "httpd.conf").write_text(f"*.zip:{folder / 'send'}\n")
    back_end, port = free_port(), free_port()
    (folder / "nginx_hoster.conf").write_text(NGINX_HOSTER.format(folder=folder, port=port, back_end=back_end))
    servers = [
        subprocess.Popen(
            ["busybox", "httpd", "-f", "-p", f"127.0.0.1:{back_end}", "-h", www, "-c", folder / "httpd.conf"]
        ),
        subprocess.Popen(["nginx", "-c", folder / "nginx_hoster.conf"], stderr=subprocess.DEVNULL),
    ]
    try:
        wait_for(port)
        replies = {name: fetch(port, path) for name, path in
                   [("nginx_chunked", "/new.zip"), ("nginx_busy", "/busy.zip"), ("nginx_download_host", "/moved.zip")]}
    finally:
        for server in servers:
            server.kill()
            server.wait()
    assert b"Transfer-Encoding: chunked\r\n" in replies["nginx_chunked"] and b" 503 " in replies["nginx_busy"]
    assert b"Location: http://download.orvo.example:8080/releases/new.zip\r\n" in replies["nginx_download_host"]

    script = folder / "chunks.py"
    script.write_text(PYTHON_CHUNKS)
    port = free_port()
    server = subprocess.Popen(["/usr/bin/python3", script, str(port), www / "new.zip"], stderr=subprocess.DEVNULL)
    try:
        wait_for(port)
        replies["python_chunked"] = fetch_chunked(port, "/new.zip")
    finally:
        server.kill()
        server.wait()
    for name, reply in replies.items():
        (FIXTURES / f"{name}.http").write_bytes(reply)
        (SEEDS / f"http_{name}").write_bytes(HTTP_HEAD_SEED + reply)


def main():
    FIXTURES.mkdir(exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="orvo-peers-") as name:
        folder = Path(name)
        folder.chmod(0o755)  # http.server runs CGI scripts as nobody when it runs as root.
        os.environ["TZ"] = "UTC"
        if sys.argv[1:] != ["hoster"]:
            make_archives(folder)
            capture_replies(folder)
            capture_range_replies(folder)
            capture_dns()
        capture_hoster(folder)


if __name__ == "__main__":
    main()
