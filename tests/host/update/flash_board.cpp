#include "tests/host/update/flash_board.h"

#include <gtest/gtest.h>

#include <deque>

#include "tests/fake/firmware.h"
#include "tests/host/update/decompress.h"

namespace orvo::test {
namespace {

FlashBoard board;
uint32_t options = 0;
uint32_t remaining = 0;

struct Driver {
  FlashInfoRecord info;
  FlashProtocol protocol;
  EFI_HANDLE handle = nullptr;
};
std::deque<Driver> drivers;

uint32_t EFIAPI Verify(const void*, FlashProgress progress, uint32_t) {
  EXPECT_EQ(std::exchange(options, 0), FlashProtocol::kOptions);
  progress();
  remaining = FlashBoard::kBlocks;
  return board.fitsTheBoard ? 0 : 1;
}

uint32_t EFIAPI Flash(const void* image, FlashProgress progress, uint32_t blocksPerReport) {
  EXPECT_EQ(std::exchange(options, 0), FlashProtocol::kOptions);
  while (remaining) {
    remaining -= blocksPerReport;
    progress();
    board.afterProgress(FlashBoard::kBlocks - remaining);
  }
  drivers.back().info.failure = board.writeFailure;
  if (board.writeFailure) return 1;
  board.imageWritten = image;
  return 0;
}

void InstallDriver(const char* versionMinor, const char* date) {
  Driver& driver = drivers.emplace_back();
  driver.info = {.versionMajor = "48",
                 .versionMinor = versionMinor,
                 .date = date,
                 .options = &options,
                 .remainingWork = &remaining,
                 .model = "TEST-BOARD"};
  driver.protocol = {0, &driver.info, Flash, Verify};
  Install(driver.handle, driver.protocol);
}

// What an earlier test in the same process left of its board.
void RemoveBoard() {
  for (Driver& driver : drivers) Uninstall(driver.handle, driver.protocol);
  drivers.clear();
  fake::RemoveFirmwareFile(UpdateKey::kFile);
  board = {};
  options = remaining = 0;
}

}  // namespace

FlashBoard& InstallFlashBoard() {
  RemoveBoard();
  InstallDecompress();
  InstallDriver("01", "04/25/2019");
  fake::AddFirmwareSection(UpdateKey::kFile, EFI_SECTION_RAW, fake::ReadHostFile("generated/update/key.bin"));
  board.signedImage = fake::ReadHostFile("generated/update/signed.cap");
  fake::Platform().onLoadImage = [](const DevicePath&, ByteSpan source) {
    board.programsLoaded.emplace_back(AsAscii(source));
    return EFI_SUCCESS;
  };
  fake::Platform().onStartImage = [](const DevicePath&, EFI_LOADED_IMAGE_PROTOCOL&) {
    ++board.driversStarted;
    InstallDriver("02", "05/06/2030");
    return EFI_SUCCESS;
  };
  return board;
}

}  // namespace orvo::test
