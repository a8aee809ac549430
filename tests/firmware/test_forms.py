"""The forms engine over forms that the platform's own drivers bring."""

import re

from harness.setup import Setup

NETWORK = "user,restrict=on"
NAME = "iqn.2030-01.example.orvo:desk"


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


def test_the_driver_health_menu_repairs_a_controller(board):
    driver_health_row = 8
    board.add_image("HealthDriver")
    Setup.enter(board).tab("Advanced").open(driver_health_row, 1, 1)
    board.wait_for_log("health driver: repair 1")
