"""A network card's option ROM: Debian's iPXE, whose driver is started after End of DXE and brings its own forms."""

import re

from harness.setup import EXIT_ACTIONS, Setup

OPTION_ROM = "/usr/lib/ipxe/qemu/efi-e1000.rom"
IPXE_ROW = -6  # of the Advanced tab, before the card's network stack
IP_ADDRESS_ROW = 3
IP_ADDRESS = (550, 375, 255, 35)  # left, top, width, height
SUBNET_MASK = (550, 425, 255, 35)  # the next field, empty on a fresh board


def test_the_cards_rom_driver_starts_after_end_of_dxe_and_its_forms_parse_and_read(board):
    board.add_network_card("e1000", OPTION_ROM)
    board.add_image("FormsCheck")
    board.power_on()
    controls, failed = board.wait_for_log(r'formset "iPXE \(.*\)": (\d+) controls, (\d+) failed conditions').groups()
    assert re.findall(r"boot manager: deferred image \d+: (\w+)", board.log) == ["EFI_SUCCESS"]
    assert int(controls) > 20 and failed == "0"


# iPXE keeps the settings of its forms in the card's own non-volatile storage. Seen on the board, for each of Debian's
# EFI option ROMs: behind the e1000, e1000e, i82557b (eepro100), ne2k_pci, pcnet, virtio and vmxnet3 its page appears
# but every request is answered with EFI_UNSUPPORTED; behind the rtl8139 it uses the card's EEPROM, answers every
# request, takes a value written as the standard's name/value strings have it into memory, and then refuses the
# configuration with EFI_PROTOCOL_ERROR: it could not keep the value, as that EEPROM keeps no word written to it. No
# card that QEMU emulates keeps its storage from one power-on to the next in any case (none can be given a file for it).
EEPROM_CARD, EEPROM_CARD_ROM = "rtl8139", "/usr/lib/ipxe/qemu/efi-rtl8139.rom"
ADDRESS = "10.0.2.99"
ADDRESS_AS_UTF16 = "".join(f"{ord(character):04x}" for character in ADDRESS)
BOX = (0, 240, 1024, 320)


def test_the_roms_driver_takes_the_standard_value_form_into_memory_but_cannot_keep_it(board):
    board.add_network_card(EEPROM_CARD, EEPROM_CARD_ROM)
    board.add_image("ConfigProbe")
    board.power_on()
    board.wait_for_log("config probe: done")
    reads = dict(re.findall(r"config probe: extract (.+?): (\w+, \d+ settings), holds", board.log))
    routes = {(trial, way): tuple(answer) for trial, way, *answer in re.findall(
        r"config probe: route (.+?) (direct|routed): (\w+) at \d+ of \d+, then holds (.*)", board.log)}
    assert reads == {f"{what} {way}": f"EFI_SUCCESS, {count} settings" for what, count in
                     [("one setting", 1), ("every setting", 28)] for way in ("direct", "routed")}

    held, refused, not_kept = f'"{ADDRESS}"', "EFI_INVALID_PARAMETER", "EFI_PROTOCOL_ERROR"
    both = {
        # Forms that are not the standard's: the driver refuses them before it takes anything.
        "2 digits a byte": (refused, '""'),
        "2 digits a byte upper": (refused, '""'),
        "text as it stands": (refused, '""'),
        "unknown setting": ("EFI_DEVICE_ERROR", '""'),
        # Four digits a UTF-16 unit, in either case: the value is taken into memory, and keeping it fails after that.
        "4 digits a unit upper": (not_kept, held),
        "empty": (not_kept, '""'),
        "4 digits a unit": (not_kept, held),
        "empty again": (not_kept, '""'),
    }
    expected = {(trial, way): answer for trial, answer in both.items() for way in ("direct", "routed")}
    # The driver takes a lone element too; the routing protocol refuses a string without a header.
    expected[("without header", "direct")] = (not_kept, held)
    expected[("without header", "routed")] = (refused, held)
    expected[("every setting unchanged", "direct")] = expected[("every setting unchanged", "routed")] = (not_kept, held)
    expected[("with the EEPROM watched", "direct")] = (not_kept, '"10.0.2.98"')
    assert routes == expected

    # The card's EEPROM answers reads with the card's identifiers and MAC address, but keeps no word written to it, not
    # the driver's and not one written to it directly, and does not report the end of a write.
    eeprom = dict(re.findall(r"config probe: eeprom ([^:]+): (.*)", board.log))
    assert eeprom == {
        "reads": "8129 10ec 8139 0000 0000 0000 0000 5452 1200 5634",
        "words changed by the configuration": "0",
        "word written directly": "not kept, ready no",
    }


def test_an_address_that_the_roms_driver_cannot_keep_is_named_in_the_box_and_gone_after_a_power_cycle(board):
    board.add_network_card(EEPROM_CARD, EEPROM_CARD_ROM)
    setup = Setup.enter(board).tab("Advanced").open(IPXE_ROW)
    setup.fill(IP_ADDRESS_ROW, ADDRESS).press("esc").tab("Exit").row(EXIT_ACTIONS.index("save"))
    before_saving = board.shot()
    setup.press("enter").confirm()
    refusal = rf"RouteConfig refused GUID=\w+&NAME=&PATH=\w+&ip={ADDRESS_AS_UTF16} from ip=\w+: EFI_PROTOCOL_ERROR"
    board.wait_for_log(refusal)
    assert board.shot().crop(BOX) != before_saving.crop(BOX), "a box says that IP address was not saved"
    setup.press("enter")
    assert board.shot() == before_saving

    Setup.enter(board).tab("Advanced").open(IPXE_ROW)
    page = board.shot()
    assert page.crop(IP_ADDRESS) == page.crop(SUBNET_MASK), "the address is empty, as the mask is"
