"""The setup driver's entry, as the platform's dispatcher calls it."""

from firmware.volume import File, SectionType, section


def test_a_driver_file_without_setup_data_fails_its_entry_and_the_platform_goes_on(board):
    driver = next(file for file in board.files if file.name == "OrvoSetup")
    kept = [section(kind, data) for kind, data in driver.sections if kind != SectionType.FREEFORM]
    board.files[board.files.index(driver)] = File.of_sections(driver.guid, driver.type, kept)
    board.power_on()

    board.wait_for_log("Orvo Setup: driver entry: EFI_NOT_FOUND")
    # The consoles arrive now, and would run any notification that the unloaded image had left behind.
    board.wait_for_log("boot manager: devices connected")
    board.wait_for_log("boot manager: there is no setup driver")
