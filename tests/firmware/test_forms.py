"""The forms engine over forms that the platform's own drivers bring."""

import re
import struct

from harness.setup import Setup

NETWORK = "user,restrict=on"
CARD, IP4_CONFIG = "525400123456", "5B446ED1-E30B-4FAA-871A-3654ECA36080"
NAME = "iqn.2030-01.example.orvo:desk"

# The platform's configuration driver: the varstore's header under the name in its forms, and under its own name.
DRIVER_PATH = "01041400dfc5dcd907405e4390988970935504b27fff0400"
FORMS_VARSTORE, OWN_VARSTORE = (
    "GUID=1cc53572800cab4c87ac3b084a6304b1&NAME={}&PATH={}".format("".join(f"{ord(c):04x}" for c in name), DRIVER_PATH)
    for name in ("MainFormState", "PlatformConfig")
)
STOCK_FIRMWARE = "/usr/share/OVMF/OVMF_CODE_4M.fd"  # Debian's, with its own boot manager and form browser


def test_platform_formsets_parse_evaluate_and_save(board):
    board.add_image("SampleForms")
    board.add_image("FormsCheck", NAME.encode())
    board.power_on(network=NETWORK)
    board.wait_for_log("edit: EFI_SUCCESS")
    assert board.wait_for_log(r"forms saved: (.*)\n")[1] == "all"

    formsets = re.findall(r'formset "(.*)": (\d+) controls, (\d+) failed conditions, (\d+) unreadable', board.log)
    parsed = {title for title, controls, *_ in formsets if controls != "0"}
    assert {"Setup", "iSCSI Configuration", "IPv4 Network Configuration", "Secure Boot Configuration"} <= parsed
    # Some of the sample's expressions are meant to fail.
    assert {title for title, _, failed, _ in formsets if failed != "0"} == {"Sample Device"}
    # That driver's forms call its varstore MainFormState, but it answers only to the name PlatformConfig.
    assert {title for title, *_, unreadable in formsets if unreadable != "0"} <= {"OVMF Platform Configuration"}

    board.reset()
    board.wait_for_log(f'initiator name "{NAME}"')


def test_the_platforms_configuration_driver_answers_to_a_name_that_its_forms_do_not_give(board):
    # The trace asks the driver itself and through the router, under either name; then it picks 800x600 under each.
    board.add_image("BrowserTrace", b"probe")
    board.power_on()
    board.wait_for_log("trace: probed")
    calls = re.findall(
        r"trace: (driver|routing) (ExtractConfig|RouteConfig) (?:request )?(\S+)\n(?:.*\n)*?"
        r"trace: \1 \2 -> (\S+) progress (-?\d+)",
        board.log,
    )
    everything = rf"trace: driver ExtractConfig -> EFI_SUCCESS progress -1 results {OWN_VARSTORE}&OFFSET=0&WIDTH=0+24"
    assert re.search(rf"{everything}&VALUE=[0-9a-f]{{72}}\n", board.log), "the answer to a request for everything"
    refused = [(who, status, progress) for who, _, asked, status, progress in calls if asked.startswith(FORMS_VARSTORE)]
    answered = [status for _, _, asked, status, _ in calls if asked.startswith(OWN_VARSTORE)]
    assert len(refused) == len(answered) == 8
    assert {status for _, status, _ in refused} == {"EFI_NOT_FOUND"}
    assert {progress for who, _, progress in refused if who == "driver"} == {"0"}, "the header itself is refused"
    assert set(answered) == {"EFI_SUCCESS"}
    assert "trace: variable PlatformConfig bytes 2003000058020000" in board.log, "800x600 kept"


def test_the_platforms_own_form_browser_is_refused_in_the_same_way(board):
    # On the stock firmware the trace is the loader of the first disk; it opens the page in the platform's browser.
    loader = board.add_disk("trace", bus="virtio", options="bootindex=0")
    loader.write("EFI/BOOT/BOOTX64.EFI", board.image("BrowserTrace"))
    board.power_on(platform=STOCK_FIRMWARE)
    board.wait_for_log("trace: SendForm")
    asked = board.wait_for_log(r"trace: routing ExtractConfig request (\S+)\n")[1]
    assert asked == FORMS_VARSTORE + "&OFFSET=0&WIDTH=0024", "what setup asks, with the width in four digits"
    board.wait_for_log(r"trace: driver ExtractConfig -> EFI_NOT_FOUND progress 0 ")
    board.wait_for_log(r"trace: routing ExtractConfig -> EFI_NOT_FOUND progress 0 ")


def test_the_driver_health_menu_repairs_a_controller(board):
    driver_health_row = 8
    board.add_image("HealthDriver")
    Setup.enter(board).tab("Advanced").open(driver_health_row, 1, 1)
    board.wait_for_log("health driver: repair 1")


def test_the_platforms_pages_take_edits_by_keys_and_keep_them(board):
    iscsi, ipv4, vlan = -1, -4, -5
    values = (30, 115, 790, 460)

    def picture(*rows):
        setup.open(*rows).row(0)
        shown = board.shot().crop(values)
        setup.press(*["esc"] * len(rows))
        return shown

    def states():
        return [picture(iscsi), picture(vlan, 1), board.variables.read(CARD, IP4_CONFIG)]

    setup = Setup.enter(board, network=NETWORK).tab("Advanced")
    before = states()
    setup.open(iscsi).fill(1, NAME).press("esc")
    setup.open(ipv4).open(1, 2, -1).press("esc", "esc")  # Configured, DHCP, and its own "Save", but stay in setup
    setup.open(vlan, 1).fill(1, "42").open(3).press("esc", "esc")
    setup.save_and_reset()

    setup = Setup.enter(board, network=NETWORK).tab("Advanced")
    after = states()
    assert [old != new for old, new in zip(before, after)] == [True] * 3


def test_a_commit_that_the_platform_refuses_is_reported_and_keeps_its_form_open(board):
    # The platform's configuration driver answers only to the name PlatformConfig, and its forms call the varstore
    # MainFormState; a form browser that follows UEFI 2.10 has every read and write of that page refused.
    platform, resolution, commit = -9, 1, 2
    title, box = (40, 115, 460, 25), (0, 240, 1024, 320)
    setup = Setup.enter(board, network=NETWORK).tab("Advanced").open(platform).choose(resolution, 1)
    board.settle()
    before = board.shot()
    setup.open(commit)
    board.wait_for_log(r"RouteConfig refused GUID=1cc53572800cab4c87ac3b084a6304b1&NAME=004d0061\S*&OFFSET=0&WIDTH=24")
    board.settle()
    assert board.shot().crop(box) != before.crop(box), "the box that names the setting"
    setup.press("enter")
    board.settle()
    assert board.shot().crop(title) == before.crop(title), "the form stays open"


def test_a_ram_disk_made_on_the_platforms_page_takes_the_size_that_its_driver_proposes(board):
    # The driver fills its list of disks into its main form as that opens, and proposes a size of one page when asked
    # for the values of its forms: the size has no storage, and the updated form must be asked again.
    ram_disk, create_raw, size, create = -7, 2, 1, 2
    size_box, list_box = (553, 159, 250, 30), (0, 320, 816, 40)
    setup = Setup.enter(board, network=NETWORK).tab("Advanced").open(ram_disk)
    board.settle()
    without = board.shot().crop(list_box)
    setup.open(create_raw).row(size)
    board.settle()
    proposed = board.shot().crop(size_box)
    setup.fill(size, "1000")
    board.settle()
    assert board.shot().crop(size_box) == proposed, "the driver's page of 1000 (hexadecimal) bytes"
    setup.open(create)
    board.settle()
    assert board.shot().crop(list_box) != without, "the new disk is listed"


def test_the_ram_disk_pages_ticks_follow_the_disks_that_its_driver_keeps(board):
    # The platform's RAM disk driver numbers its ticks, which have no storage, by the disks that are left, and has the
    # form applied after a removal: the disk that takes the removed one's place is not ticked, and its own tick
    # removes it.
    ram_disk, create_raw, create, first_disk, remove = -2, 2, 2, 4, -1
    first_tick, disks = (553, 323, 128, 30), (0, 280, 816, 140)
    setup = Setup.enter(board).tab("Advanced").open(ram_disk)
    board.settle()
    without = board.shot().crop(disks)
    setup.open(create_raw, create, create_raw, create)
    board.settle()
    unticked = board.shot().crop(first_tick)
    setup.open(first_disk, remove)
    board.settle()
    assert board.shot().crop(first_tick) == unticked, "the disk left is not ticked"
    setup.open(first_disk, remove)
    board.settle()
    assert board.shot().crop(disks) == without, "and its own tick removes it"


SAMPLE_GUID = "3F6A1C52-9B07-4E8D-A431-7C25D0E8B9F6"


def sample_wide_store(label):
    """The sample's "Wide" varstore at its defaults (tests/forms/sample.forms), but for the label."""
    wide = bytearray(80)
    struct.pack_into("<HI", wide, 2, 0x102, 7)  # mode, count
    wide[16:32] = label.encode("utf-16-le").ljust(16, b"\0")
    struct.pack_into("<3H", wide, 48, 3, 1, 2)  # order
    struct.pack_into("<HBB3B", wide, 54, 2023, 5, 6, 10, 20, 30)  # day, alarm
    return bytes(wide)


def test_another_drivers_checks_hold_on_its_edits_on_leaving_and_on_saving(board):
    sample, level, kinds, label, day = 10, 2, 5, 3, 5
    tabs = (0, 80, 840, 30)
    board.add_image("SampleForms")
    board.variables.write("Wide", SAMPLE_GUID, sample_wide_store("ab"), attributes=3)

    def refused(title, text):
        board.wait_for_log(f"message box: {title}: {re.escape(text)}\n")
        setup.press("enter")
        board.settle()

    setup = Setup.enter(board).tab("Advanced").open(sample)
    setup.fill(level, "d")
    refused("Inconsistency error", "Level 13 is unlucky.")
    setup.fill(level, "e")  # taken, though it may not be saved
    setup.open(kinds)
    board.settle()
    before = board.shot()
    setup.row(day).press("enter", "up", "enter")
    refused("Inconsistency error", "The seventh of May is taken.")
    setup.press("right")
    refused("Inconsistency error", "The label is too short.")
    assert board.shot().crop(tabs) == before.crop(tabs), "the form keeps its tab"
    setup.press("f10", "enter")
    refused("Submit error", "Level 14 cannot be stored.")

    setup.fill(label, "c")
    setup.press("right")
    board.settle()
    assert board.shot().crop(tabs) != before.crop(tabs), "a form that fits together is left"
    board.power_off()
    assert board.variables.read("Wide", SAMPLE_GUID)[16:22] == "ab\0".encode("utf-16-le"), "nothing was saved"
    assert board.variables.read("Small", SAMPLE_GUID)[1] != 14


def test_a_stored_date_is_listed_and_the_clock_that_changes_at_once_is_not(board):
    sample, kinds, day, today = 10, 5, 5, 7
    board.add_image("SampleForms")
    setup = Setup.enter(board).tab("Advanced").open(sample, kinds)
    setup.row(day).press("enter", "up", "up", "enter")
    setup.row(today).press("enter", "up", "enter")
    setup.press("f10", "enter")
    board.wait_for_reset()
    lines = board.variables.read("BiosEventLog").decode("utf-16le").split("\0")[1:-1]
    assert lines == ["Day [05/06/2023]->[05/08/2023]"]


def test_the_http_boot_page_makes_one_boot_option_however_often_setup_saves(board):
    # The platform's HTTP boot driver makes a boot option of every configuration that is routed to it.
    http_boot, uri, fast_boot = -2, 3, 0

    def http_options():
        options = [v.data for (name, _), v in board.variables.all().items() if re.fullmatch(r"Boot[0-9A-F]{4}", name)]
        return [data for data in options if "UEFI HTTP".encode("utf-16-le") in data]

    setup = Setup.enter(board, network=NETWORK).tab("Advanced").open(http_boot).fill(uri, "http://192.0.2.1/boot.efi")
    setup.save_and_reset()
    assert len(http_options()) == 1

    Setup.enter(board, network=NETWORK).tab("Boot").row(fast_boot).press("enter").save_and_reset()
    assert len(http_options()) == 1, "a save of another setting leaves the driver's store alone"


def test_a_pending_secure_boot_mode_survives_the_updates_of_its_drivers_pages(board):
    # The mode has no storage. The driver updates its KEK pages as they open; the user's Custom Mode must stay, and
    # leaving without saving must bring back Standard Mode.
    secure_boot, mode, custom, custom_options, kek_options, delete_kek = 10, 1, 1, 2, 2, 2
    page = (0, 110, 816, 300)
    setup = Setup.enter(board).tab("Advanced").open(secure_boot)
    board.settle()
    standard = board.shot().crop(page)
    setup.choose(mode, custom)
    board.settle()
    chosen = board.shot().crop(page)
    assert chosen != standard, "the custom options appear at once"
    setup.open(custom_options, kek_options)
    board.settle()
    kek_page = board.shot().crop(page)
    setup.open(delete_kek)
    board.settle()
    assert board.shot().crop(page) != kek_page, "the Delete KEK page"
    setup.press("esc", "esc", "esc").row(mode)
    board.settle()
    assert board.shot().crop(page) == chosen, "Custom Mode and its options after the driver's updates"
    setup.open(custom_options, kek_options)
    board.settle()
    assert board.shot().crop(page) == kek_page, "the KEK pages stay reachable"
    setup.press("esc", "esc", "esc").exit_with("discard and exit")

    Setup.enter(board).tab("Advanced").open(secure_boot)
    board.settle()
    assert board.shot().crop(page) == standard, "nothing was saved"


def test_an_iscsi_attempt_added_for_the_card_is_kept_across_a_power_cycle(board):
    # The iSCSI driver waits for a network card, so it comes after the first connection of the devices; the card must
    # be connected again for the driver to list it under "MAC Selection".
    iscsi, name, add_attempt, card, save_attempt = -1, 1, 2, 1, -2
    rows = (0, 190, 816, 150)

    def attempt_order():
        found = [v.data for (variable, _), v in board.variables.all().items() if variable == "AttemptOrder"]
        return found[0] if found else b""

    setup = Setup.enter(board, network=NETWORK).tab("Advanced").open(iscsi)
    board.settle()
    without = board.shot().crop(rows)
    setup.fill(name, NAME).open(add_attempt, card, save_attempt)
    setup.save_and_reset()
    board.power_off()
    assert attempt_order(), "the driver keeps the order of its attempts"

    Setup.enter(board, network=NETWORK).tab("Advanced").open(iscsi)
    board.settle()
    assert board.shot().crop(rows) != without, "the attempt is listed"


STANDARD_GUID = "5C0E3B7A-2F41-4D8E-9A63-1B7C4E2D90F5"


def test_a_hand_made_drivers_warnings_links_minimum_and_reset_buttons(board):
    # tests/forms/standard_opcodes.h, laid out from UEFI 2.10 without our form compiler.
    forms, warned, timed, name, to_depth, manufacturing = -4, 1, 3, 4, 7, 12
    band = (0, 300, 816, 170)  # where the box stands, left of the live readings
    board.add_image("StandardOpcodes")
    setup = Setup.enter(board).tab("Advanced").open(forms)
    board.settle()
    page = board.shot().crop(band)

    setup.fill(warned, "12")
    board.wait_for_log(r"message box: WARNING: Above 10 is loud\.\n")
    setup.press("enter")
    setup.fill(timed, "3")
    board.wait_for_log(r"message box: WARNING: Three is passing\.\n")
    board.wait_for_log(r"message box: closed after 2 s\n")
    board.wait_for_screen(lambda screen: screen.crop(band) == page, "the form again")

    setup.row(name).press(*["backspace"] * 4).board.type("ab")
    setup.press("enter")
    board.wait_for_log(r"message box: ERROR: Enter at least 3 characters\.\n")
    setup.press("enter").board.type("c")
    setup.press("enter")

    setup.open(to_depth).board.type("5")  # the focus is on Depth
    setup.press("enter", "esc")
    setup.open(manufacturing)
    board.settle()
    setup.press("f10", "enter")
    board.wait_for_reset()

    stored = board.variables.read("Standard", STANDARD_GUID)
    assert (stored[0], stored[1], stored[2], stored[4]) == (5, 1, 3, 5)
    assert stored[8:14] == "abc".encode("utf-16-le")
    lines = board.variables.read("BiosEventLog").decode("utf-16le").split("\0")[1:-1]
    assert lines == [
        "Warned Level [2]->[5]",
        "Quiet [Disabled]->[Enabled]",
        "Timed Level [1]->[3]",
        "Name [node]->[abc]",
        "Depth [1]->[5]",
    ]


FOCUS_FILL = 0x0E727C
DATE_FIELDS = [(550, 432, 56, 28), (606, 432, 56, 28), (662, 432, 56, 28)]  # day, month, year of the open editor
DATE_VALUE = (550, 408, 120, 22)


def test_the_date_editor_shows_its_focus_and_takes_typed_digits(board):
    setup = Setup.enter(board, rtc="2030-01-02T03:04:05").press("down")  # from the language to the date
    original = board.shot().crop(DATE_VALUE)

    def focused_field():
        screen = board.shot()
        return [screen.crop(field).count(FOCUS_FILL) > 500 for field in DATE_FIELDS].index(True)

    setup.press("enter")
    assert focused_field() == 0
    setup.press("right")
    assert focused_field() == 1
    setup.press("up", "up", "left", *["up"] * 13, "right", "right", "up", "enter")  # 15/03/2031 by the arrows
    stepped = board.shot().crop(DATE_VALUE)
    assert stepped != original

    setup.press("enter", *"0201", *"2030")  # each field moves on once it has its digits
    assert focused_field() == 2
    setup.press("enter")
    assert board.shot().crop(DATE_VALUE) == original
    setup.press("enter", *"15", *"3", "right", *"2031", "enter")  # a month of one digit, closed by the arrow
    assert board.shot().crop(DATE_VALUE) == stepped


def test_a_page_whose_driver_wants_the_hii_popup_protocol_says_so(board):
    tls, server_ca = -1, 1
    Setup.enter(board).tab("Advanced").open(tls, server_ca)
    board.wait_for_log(r"message box: Page not available: This page needs the HII pop-up protocol")
