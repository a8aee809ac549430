"""The online update against real servers: dnsmasq, nginx, and pppoe-server with pppd."""

import io
import subprocess
import tempfile
import zipfile
from pathlib import Path

import pytest
from harness import BUILD
from harness.provider import ACCOUNT, DOWNLOAD_SERVER, GATEWAY, PASSWORD, RESOLVER, SIGNATURE, Provider

from firmware import flash, update

MODEL = "TOLVA-K110M-B"
INDEX = f"/pub/ORVO/mb/idx/AM4/private/{MODEL}.idx"
MEMBER = f"{MODEL}-ORVO-4802.CAP"
ENTER_UPDATE = ("EnterJxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7")
NETWORK_STACK = ("NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2")
SERVER_CHOICE = ("FTMActiveFlag", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2")

VIA_INTERNET, ONLINE_BUTTON = (644, 432), (130, 247)
DHCP, PPPOE, FIXED_IP = (340, 397), (512, 397), (685, 397)
LEFT_BUTTON, RIGHT_BUTTON = (566, 535), (706, 535)
STATUS_TEXT = (256, 325, 512, 100)


def index(version, path="\\pub\\bios\\new.zip"):
    return f"<version> {version}\r\n<release-date> 05/06/2030\r\n<path> {path}\r\n"


def zipped(name, contents):
    archive = io.BytesIO()
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as writer:
        writer.writestr(name, contents)
    return archive.getvalue()


def info_zip(name, contents, *options, streamed=False):
    """An archive as Info-ZIP's zip writes it. Streamed through a pipe, the sizes and CRC follow the data."""
    with tempfile.TemporaryDirectory(prefix="orvo-zip-") as folder:
        (Path(folder) / name).write_bytes(contents)
        command = ["zip", "-q", *options, "-" if streamed else "out.zip", name]
        written = subprocess.run(command, cwd=folder, stdout=subprocess.PIPE, check=True).stdout
        return written if streamed else (Path(folder) / "out.zip").read_bytes()


def signed_release(board):
    volume = update.stamp_release(board.build_volume(), 4802, "05/06/2030")
    return volume, update.build_update(volume, MODEL, BUILD / "development-key.pem")


def press_twice(board, button):
    board.click(*button)
    board.click(*button)


def open_online_update(board, network):
    board.variables.write(*ENTER_UPDATE, b"\x01", attributes=3)
    board.power_on(network=network)
    board.wait_for_setup()
    press_twice(board, VIA_INTERNET)


def log_in(board, password):
    press_twice(board, PPPOE)
    board.type(ACCOUNT)
    board.press("tab")
    board.type(password)
    board.click(*RIGHT_BUTTON)


def enter_addresses(board, *addresses):
    press_twice(board, FIXED_IP)
    for octet in ".".join(addresses).split("."):
        board.type(octet)
        board.press("tab")
    board.click(*RIGHT_BUTTON)


def close_status(board):
    """The texts of the status panel, as a picture."""
    board.move(*RIGHT_BUTTON)
    texts = board.shot().crop(STATUS_TEXT)
    board.press("enter")
    return texts


def download_and_flash(board, volume, image):
    """Takes the offered version, which is kept on the stick and flashed; the board resets into it."""
    board.press("enter")
    board.wait_for_log("CopyFileToUSB Status = EFI_SUCCESS")
    board.press("left", "enter")
    board.wait_for_log("flash: slot 1 is active")
    board.wait_for_reset()
    board.power_off()
    assert flash.active_volume(board.state.flash.read_bytes()) == volume
    assert board.usb.read(MEMBER) == image


def test_dhcp_from_a_disabled_stack_to_new_firmware(board):
    volume, image = signed_release(board)
    board.usb.write(MEMBER, image + b"an older, longer file")
    board.variables.write(*NETWORK_STACK, bytes(8))
    files = {INDEX: index(4802), "/pub/bios/new.zip": zipped(MEMBER, image)}
    # Only the resolver that the DHCP server names, dnsmasq itself, answers: the fallback is silent.
    with Provider(files, keep_alive=1, fallback_resolver=False) as provider:
        open_online_update(board, provider.network)
        board.press("left", "enter")
        board.wait_for_reset()
        board.wait_for_variable("EnterJxUpdate", b"\x00")
        board.wait_for_setup()
        assert board.variables.read("NetworkStackVar")[0] == 1
        assert board.variables.read("Setup")[439] == 6

        press_twice(board, VIA_INTERNET)
        press_twice(board, DHCP)
        board.wait_for_log("Version = 4802")
        board.wait_until(lambda: provider.packets("tcp.flags.fin == 1"), "the server to close the idle connection")
        download_and_flash(board, volume, image)
        assert provider.sent_by_board("dhcp.option.dhcp == 1", "dhcp.option.request_list_item")[0] == ["1,3,6"]
        assert provider.sent_by_board("dns", "ip.dst", "dns.flags") == [[GATEWAY, "0x0100"]]
        assert provider.sent_by_board("http", "http.request.uri")[0] == [INDEX]
        assert not provider.sent_by_board("_ws.malformed")


def test_fixed_addresses_where_there_is_no_dhcp_and_a_download_whose_signature_is_cut_off(board):
    board.variables.write(*SERVER_CHOICE, b"\x00")
    cut = signed_release(board)[1][:-100]
    files = {f"/pub/ORVO/mb/idx/Z2/{MODEL}.idx": index(4802), "/pub/bios/new.zip": zipped(MEMBER, cut)}
    with Provider(files, dhcp=False, names=["download.orvo.example"]) as provider:
        open_online_update(board, provider.network)
        press_twice(board, DHCP)
        board.wait_for_log("Cable_Init timeout fail")
        close_status(board)

        board.click(*ONLINE_BUTTON)
        enter_addresses(board, "10.20.0.77", "999.255.255.0", GATEWAY, RESOLVER)
        board.wait_for_log("SubnetMask = 255.255.255.0")
        board.wait_for_log("Version = 4802")
        board.press("enter")
        board.wait_for_log("Update refused: not signed")
        message = board.wait_for_log(r"^setup: message box: (.*)$")[1]
        assert message == "JX Flash 3: This file's signature is not the board maker's!"
        board.press("enter")
        board.power_off()
        assert board.usb.names() == []
        assert provider.sent_by_board("dns", "ip.src") == [["10.20.0.77"]]


@pytest.mark.parametrize("login", ["pap", "chap", "none"])
def test_pppoe(board, login):
    image = signed_release(board)[1]
    files = {INDEX: index(4802), "/pub/bios/new.zip": zipped(MEMBER, image)}
    with Provider(files, dhcp=False, ppp_login=login) as provider:
        open_online_update(board, provider.network)
        if login != "none":
            log_in(board, "wrong")
            board.wait_for_log(f"{login.upper()}_FAIL")
            close_status(board)
            board.wait_until(lambda: provider.sent_by_board("pppoe.code == 0xa7"), "the board's PADT")
            board.click(*ONLINE_BUTTON)
        log_in(board, PASSWORD)
        board.wait_for_log("Version = 4802")
        board.press("enter")
        board.wait_for_log("CopyFileToUSB Status = EFI_SUCCESS")
        board.power_off()

        assert board.usb.read(MEMBER) == image
        assert provider.sent_by_board("lcp && ppp.code == 1", "ppp.identifier", "ppp.length", "lcp.opt.mru")[0] == ["1", "14", "1492"]
        assert provider.sent_by_board("ipcp && ppp.code == 1", "ppp.length")[0] == ["22"]
        assert not provider.packets("(dns || tcp) && !pppoes")
        assert not provider.sent_by_board("_ws.malformed")
        assert PASSWORD not in board.log and PASSWORD.encode().hex(" ") not in board.log


def test_pppoe_through_a_late_concentrator_that_offers_only_its_own_services(board):
    """The provider's concentrator offers "internet" and "iptv", not "BIOS", and answers each PADI and PADR some 3.5
    seconds late, after the board has asked again: so the board asks for any service, and its repeated PADRs open
    sessions that it does not use, which it ends."""

    def sessions(display_filter, sent_by_board=False):
        packets = provider.sent_by_board if sent_by_board else provider.packets
        return {session for [session] in packets(display_filter, "pppoe.session_id")}

    image = signed_release(board)[1]
    files = {INDEX: index(4802), "/pub/bios/new.zip": zipped(MEMBER, image)}
    options = {"late_discovery": 3500, "services": ["internet", "iptv"]}
    with Provider(files, dhcp=False, ppp_login="none", **options) as provider:
        open_online_update(board, provider.network)
        log_in(board, PASSWORD)
        board.wait_for_log("Version = 4802", timeout=120)
        board.press("enter")
        board.wait_for_log("CopyFileToUSB Status = EFI_SUCCESS")
        board.wait_until(lambda: len(sessions("pppoe.code == 0x65")) > 1, "a grant of a repeated PADR")
        [used] = sessions("pppoes", sent_by_board=True)
        unused = sessions("pppoe.code == 0x65") - {used}
        board.wait_until(
            lambda: sessions("pppoe.code == 0xa7", sent_by_board=True) >= unused,
            "the board's PADT for each session that it does not use",
        )
        ends = lambda: provider.log.count("Connection terminated.")  # pppd's, at the end of each session
        board.wait_until(lambda: ends() >= len(unused), "the unused sessions' end")
        board.power_off()

        assert board.usb.read(MEMBER) == image
        assert used not in sessions("pppoe.code == 0xa7", sent_by_board=True)
        fields = "pppoe.code", "pppoed.tags.host_uniq", "pppoed.tags.service_name"
        requests = provider.sent_by_board("pppoe.code == 0x09 || pppoe.code == 0x19", *fields)
        padis = [service for code, _, service in requests if code == "0x09"]
        assert padis[:3] == ["BIOS"] * 3 and set(padis[3:]) == {""}
        assert {service for code, _, service in requests if code == "0x19"} == {"internet"}
        assert len({host_uniq for _, host_uniq, _ in requests}) == 1
        assert "PPPOE no offer for the service BIOS, asking for any service" in board.log
        assert 'PPPOE any service asked for, taking "internet" as offered' in board.log


def test_pppoe_grants_that_come_after_the_board_gave_up_are_ended(board):
    """The concentrator offers at once but grants nine seconds late, after the board has given its PADRs up: each
    session that it opens is ended by the board's PADT as its grant arrives."""
    options = {"late_discovery": 9000, "late_grants_only": True}
    with Provider({INDEX: index(4801)}, dhcp=False, ppp_login="none", **options) as provider:
        open_online_update(board, provider.network)
        log_in(board, PASSWORD)
        board.wait_for_log("PADR retries exceeded")
        board.wait_for_log("Online update: no link$")
        padrs = provider.sent_by_board("pppoe.code == 0x19")
        assert len(padrs) == 3
        granted = lambda: {session for [session] in provider.packets("pppoe.code == 0x65", "pppoe.session_id")}
        board.wait_until(lambda: len(granted()) == len(padrs), "the late grants")
        ended = lambda: {session for [session] in provider.sent_by_board("pppoe.code == 0xa7", "pppoe.session_id")}
        board.wait_until(lambda: ended() >= granted(), "the board's PADT for each late grant")
        assert not provider.sent_by_board("pppoes")
        # pppoe-server stops the pppd of each session that a PADT ends.
        board.wait_until(lambda: provider.log.count("Connection terminated.") == len(padrs), "the sessions' end")
        board.power_off()


def test_dhcp_update_through_a_cable_that_loses_frames(board):
    image = signed_release(board)[1]
    files = {INDEX: index(4802), "/pub/bios/new.zip": zipped(MEMBER, image)}
    with Provider(files, loss=0.05) as provider:
        open_online_update(board, provider.network)
        press_twice(board, DHCP)
        board.wait_for_log("Version = 4802", timeout=300)
        board.press("enter")
        board.wait_for_log("CopyFileToUSB Status = EFI_SUCCESS", timeout=600)
        board.power_off()
        assert board.usb.read(MEMBER) == image
        dropped = provider.cable.dropped()
        assert len(dropped) == 2 and all(dropped.values())


def release_history(newest, newest_path):
    """An index that keeps every release, oldest first, each with its notes: some 30 releases and a megabyte."""
    notes = "".join(f"  - Fixes and improvements, part {part}.\r\n" for part in range(800))
    older = "".join(index(version, f"/pub/bios/{version}.zip") + notes for version in range(newest - 31, newest))
    return older + index(newest, newest_path)


# BusyBox's DHCP server names a resolver that does not answer before dnsmasq, and a domain search list; the update
# server's index lists the newest of its releases after the first twenty, under a name with blanks and beyond ASCII.
def test_dhcp_from_udhcpd_that_names_a_silent_resolver_first_and_a_long_index(board):
    volume, image = signed_release(board)
    path = "/pub/bios/TOLVA K110M-B Versión 4802.zip"
    files = {INDEX: release_history(4802, path), path: zipped(MEMBER, image)}
    options = ["option dns 192.0.2.99 10.20.0.1", "option search orvo.example example.net"]
    with Provider(files, dhcp="udhcpd", dhcp_options=options, fallback_resolver=False) as provider:
        open_online_update(board, provider.network)
        press_twice(board, DHCP)
        board.wait_for_log("Version = 4802", timeout=120)
        download_and_flash(board, volume, image)
        resolvers = [address for [address] in provider.sent_by_board("dns", "ip.dst")]
        assert list(dict.fromkeys(resolvers)) == ["192.0.2.99", GATEWAY]
        [request] = provider.sent_by_board("http.request.uri contains \"4802\"", "http.request.uri")
        assert request == ["/pub/bios/TOLVA%20K110M-B%20Versi%C3%B3n%204802.zip"]


def test_outcomes_without_a_download(board):
    with Provider({INDEX: index(4801)}) as provider:
        open_online_update(board, provider.network)
        board.press("esc")
        board.click(*ONLINE_BUTTON)
        log_in(board, PASSWORD)  # Nobody offers PPPoE.
        board.wait_for_log("Discovery fail")
        failed = close_status(board)
        assert len(provider.sent_by_board("pppoe.code == 0x09")) == 6

        board.click(*ONLINE_BUTTON)
        press_twice(board, DHCP)
        board.wait_for_log("Version = 4801")
        up_to_date = close_status(board)
        board.click(*ONLINE_BUTTON)  # Still connected, so nothing is asked.
        board.wait_for_log("Version = 4801")
        assert close_status(board) == up_to_date != failed

        board.power_off()
        board.variables.write(*SERVER_CHOICE, b"\x00")  # A name that the resolver does not know.
        open_online_update(board, provider.network)
        press_twice(board, DHCP)
        board.wait_for_log("no IP answer!")
        board.wait_for_log("Online update: the server's name was not resolved$")
        assert close_status(board) == failed


# BusyBox's httpd ends each body by closing, without a length; nginx closes after bodies that pass its SSI filter.
@pytest.mark.parametrize(
    "server, options, streamed",
    [("busybox", [], True), ("nginx-close", ["-0", "-fz"], False)],
    ids=["busybox-streamed", "nginx-stored-zip64"],
)
def test_an_update_from_a_server_that_closes_and_an_info_zip_archive(board, server, options, streamed):
    volume, image = signed_release(board)
    archive = info_zip(MEMBER, image, *options, streamed=streamed)
    with Provider({INDEX: index(4802), "/pub/bios/new.zip": archive}, server=server) as provider:
        open_online_update(board, provider.network)
        press_twice(board, DHCP)
        board.wait_for_log("Version = 4802")
        download_and_flash(board, volume, image)
        replies = provider.packets("http.response", "http.response.code", "http.content_length_header")
        assert replies == [["200", ""], ["200", ""]]
        assert not provider.sent_by_board("_ws.malformed")


def folder_zip(folder, name, contents):
    """Info-ZIP's archive of a whole folder: the folder's own entry comes before the file."""
    with tempfile.TemporaryDirectory(prefix="orvo-zip-") as work:
        (Path(work) / folder).mkdir()
        (Path(work) / folder / name).write_bytes(contents)
        subprocess.run(["zip", "-q", "-r", "out.zip", folder], cwd=work, check=True)
        return (Path(work) / "out.zip").read_bytes()


# A release hoster: its nginx closes after each reply, sends the index in chunks from a back end, and redirects the
# archive to its download host on port 8080, which redirects to a signed link, whose archive also comes in chunks.
def test_an_update_from_a_release_hoster_with_a_download_host_signed_links_and_chunks(board):
    volume, image = signed_release(board)
    archive = folder_zip("bios", MEMBER, image)
    with Provider({INDEX: index(4802), "/pub/bios/moved/new.zip": archive}, server="nginx-hoster") as provider:
        open_online_update(board, provider.network)
        press_twice(board, DHCP)
        board.wait_for_log("Version = 4802")
        download_and_flash(board, volume, image)
        replies = provider.packets("http.response", "http.response.code", "http.transfer_encoding", "http.location")
        signed = f"http://files.orvo.example:8080/releases/signed/new.zip?{SIGNATURE}"
        assert replies == [
            ["200", "chunked", ""],
            ["302", "", "http://files.orvo.example:8080/releases/new.zip"],
            ["302", "", signed],
            ["200", "chunked", ""],
        ]
        connections = provider.sent_by_board("tcp.flags.syn == 1 && tcp.flags.ack == 0", "ip.dst", "tcp.dstport")
        assert connections[-2:] == [[DOWNLOAD_SERVER, "8080"]] * 2 and len(connections) == 4
        assert ["files.orvo.example"] in provider.sent_by_board("dns", "dns.qry.name")
        requests = provider.sent_by_board("http.request", "http.host", "http.request.uri")
        assert requests[-1] == ["files.orvo.example:8080", f"/releases/signed/new.zip?{SIGNATURE}"]
        assert "HTTP redirection 1: GET /releases/new.zip from files.orvo.example:8080" in board.log
        assert f"HTTP redirection 2: GET /releases/signed/new.zip?{SIGNATURE} from files.orvo.example:8080" in board.log
        assert not provider.sent_by_board("_ws.malformed")


def failure_shown(board, network, first_server, outcome, download=True):
    """The status panel after an attempt that fails with the outcome that the log names."""
    board.variables.write(*SERVER_CHOICE, bytes([first_server]))
    open_online_update(board, network)
    press_twice(board, DHCP)
    if download:
        board.wait_for_log("Version = 4802")
        board.press("enter")
    board.wait_for_log(f"Online update: {outcome}$")
    shown = close_status(board)
    board.power_off()
    return shown


def test_each_failure_says_what_went_wrong(board):
    archive = zipped(MEMBER, b"an image")
    crc = archive.index(b"PK\x01\x02") + 16  # In the central directory.
    damaged = archive[:crc] + bytes(4) + archive[crc + 4 :]
    second_index = f"/pub/ORVO/mb/idx/Z2/{MODEL}.idx"
    files = {INDEX: index(4802, "/missing.zip"), second_index: index(4802), "/pub/bios/new.zip": damaged}
    names = ["update.orvo.example", "download.orvo.example"]
    shown = {}
    with Provider(files, names=names) as provider:
        shown["missing"] = failure_shown(board, provider.network, 1, "not on the server")
        shown["damaged"] = failure_shown(board, provider.network, 0, "damaged download")
    # The server announces more than it sends before it closes; then it answers with a page that is not an index.
    files = {INDEX: index(4802), "/pub/bios/new.zip": archive, second_index: "<html><body>Welcome</body></html>"}
    heads = {"/pub/bios/new.zip": f"Content-Length: {len(archive) * 1000}\r\n"}
    with Provider(files, names=names, server="busybox", heads=heads) as provider:
        shown["cut"] = failure_shown(board, provider.network, 1, "server connection failed")
        shown["no index"] = failure_shown(board, provider.network, 0, "no image listed", download=False)
    assert "Online update: up to date" not in board.log
    assert board.usb.names() == []
    assert "Check CRC32 error" in board.log
    assert not any(picture.is_blank() for picture in shown.values())
    assert len({picture.image.tobytes() for picture in shown.values()}) == len(shown)


def test_a_busy_server_and_an_https_link_say_so(board, tmp_path):
    """nginx answers 503 for the archive, and sends the second index to https: neither blames the connection."""
    second_index = f"/pub/ORVO/mb/idx/Z2/{MODEL}.idx"
    files = {INDEX: index(4802), second_index: index(4802)}
    names = ["update.orvo.example", "download.orvo.example"]
    with Provider(files, names=names, server="nginx-troubled") as provider:
        busy = failure_shown(board, provider.network, 1, "the server cannot serve the file now")
        secure = failure_shown(board, provider.network, 0, "the server sends the file over https", download=False)
        assert provider.packets("http.response", "http.response.code") == [["200"], ["503"], ["301"]]
    assert "HTTP redirected to https" in board.log
    busy.image.save(tmp_path / "busy.png")
    secure.image.save(tmp_path / "secure.png")
    assert not busy.is_blank() and not secure.is_blank() and busy != secure


def test_a_silent_resolver_is_asked_three_times(board):
    open_online_update(board, "user,restrict=on")
    enter_addresses(board, "10.0.2.15", "255.255.255.0", "10.0.2.2", RESOLVER)
    close_status(board)
    assert board.log.count("DNS Receive Fail: EFI_TIMEOUT") == 3
    assert board.log.count("Udp4Pack->TxData.DataLength") == 12  # Each time the query goes out four times.


def test_a_resolver_that_no_neighbour_answers_for_is_like_a_silent_one(board):
    """Nothing on the link answers ARP for the entered resolver, so its queries are lost; the fallback answers."""
    with Provider({INDEX: index(4801)}, dhcp=False) as provider:
        open_online_update(board, provider.network)
        enter_addresses(board, "10.20.0.77", "255.255.255.0", GATEWAY, "10.20.0.99")
        board.wait_for_log("Version = 4801")
        board.power_off()
        assert "TransmitToken.Status = EFI_NO_MAPPING" in board.log
        assert len(provider.sent_by_board("arp.dst.proto_ipv4 == 10.20.0.99")) > 1
        assert provider.sent_by_board("dns", "ip.dst") == [[RESOLVER]]


def steady_crop(board, area):
    """A part of the screen as two dumps in a row show it: a dump taken while the firmware draws may hold half a frame."""
    crops = [board.screen().crop(area)]

    def steady():
        crops.append(board.screen().crop(area))
        return crops[-1] == crops[-2]

    board.wait_until(steady, "a steady screen")
    return crops[-1]


def test_the_progress_box_is_gone_when_a_download_fails(board):
    """The cable is pulled once the index has come, so the download waits out its stall limit and three connections
    that fail. Once it has failed, the box is gone: the tool shows as it is until the status panel is over it."""
    box_texts = (330, 254, 300, 70)  # Ends of the box's title and text, over the tool's empty folder list.
    with Provider({INDEX: index(4802), "/pub/bios/new.zip": zipped(MEMBER, b"an image")}) as provider:
        open_online_update(board, provider.network)
        press_twice(board, DHCP)
        board.wait_for_log("Version = 4802")
        board.qmp.call("set_link", name="net", up=False)
        board.press("enter")
        board.wait_for_log("HttpTransmit Status")
        downloading = board.screen().crop(box_texts)
        # The stall limit and three connections that time out: most of two minutes on a loaded machine.
        board.wait_for_log("Online update: server connection failed$", timeout=300)
        failed = steady_crop(board, box_texts)  # Before the status panel, or already with it.
        board.move(*RIGHT_BUTTON)
        panel = board.shot().crop(box_texts)
        board.press("enter")
        tool = board.shot().crop(box_texts)
        assert failed != downloading and failed in (tool, panel)
        assert tool != panel
