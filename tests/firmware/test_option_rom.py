"""A network card's option ROM: Debian's iPXE, whose driver is started after End of DXE and brings its own forms."""

import re

import pytest

from harness.setup import EXIT_ACTIONS, Setup

OPTION_ROM = "/usr/lib/ipxe/qemu/efi-e1000.rom"
IPXE_ROW = -6  # of the Advanced tab, before the card's network stack
IP_ADDRESS_ROW = 3
IP_ADDRESS = (550, 375, 805, 410)


def test_the_cards_rom_driver_starts_after_end_of_dxe_and_its_forms_parse_and_read(board):
    board.add_network_card("e1000", OPTION_ROM)
    board.add_image("FormsCheck")
    board.power_on()
    controls, failed = board.wait_for_log(r'formset "iPXE \(.*\)": (\d+) controls, (\d+) failed conditions').groups()
    assert re.findall(r"boot manager: deferred image \d+: (\w+)", board.log) == ["EFI_SUCCESS"]
    assert int(controls) > 20 and failed == "0"


# iPXE keeps the settings of its forms in the card's own non-volatile storage. Seen on the board: behind QEMU's e1000,
# which has none, it answers every request with EFI_UNSUPPORTED; behind the rtl8139, which has an EEPROM, it answers
# every request, but refuses every configuration with EFI_PROTOCOL_ERROR, the typed address as well as the empty
# settings, so the save fails with the box that names "IP address". Until that is understood this test says so, and it
# fails once a save works.
EEPROM_CARD, EEPROM_CARD_ROM = "rtl8139", "/usr/lib/ipxe/qemu/efi-rtl8139.rom"
WAITS_FOR_IPXE = "iPXE behind an rtl8139 refuses every configuration that setup routes to it, with EFI_PROTOCOL_ERROR"


@pytest.mark.xfail(strict=True, reason=WAITS_FOR_IPXE)
def test_an_address_typed_into_the_roms_page_is_saved_into_the_driver(board):
    board.add_network_card(EEPROM_CARD, EEPROM_CARD_ROM)
    setup = Setup.enter(board).tab("Advanced").open(IPXE_ROW)
    empty = board.shot().crop(IP_ADDRESS)
    setup.fill(IP_ADDRESS_ROW, "10.0.2.99").press("esc").tab("Exit").row(EXIT_ACTIONS.index("save"))
    before_saving = board.shot()
    setup.press("enter").confirm()
    assert board.shot() == before_saving, "a box says that the setting was not saved"
    setup.tab("Advanced").open(IPXE_ROW)
    assert board.shot().crop(IP_ADDRESS) != empty
