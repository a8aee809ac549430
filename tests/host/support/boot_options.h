// Boot options whose images record that they were started, and then return.
#pragma once

#include <functional>

#include "base/load_option.h"

namespace orvo::test {

struct StartedImages {
  OptionOrder numbers;  // BootCurrent, as each image saw it; 0xFFFF when there was none.
  std::vector<DevicePath> paths;
  Bytes lastLoadOptions;
  EFI_STATUS result = EFI_SUCCESS;
  std::function<void()> whileRunning;
};

// From the first call on, LoadImage accepts every path that ends in a file whose name is not "missing".
StartedImages& Images();

void StoreBootOption(uint16_t number, const LoadOption& option);

// An option called "Option <number>" with an image that loads.
void AddBootOption(uint16_t number, uint32_t attributes = kLoadOptionActive);

// A node with its payload, as a path of its own.
DevicePath Node(uint8_t type, uint8_t subType, const Bytes& payload);

}  // namespace orvo::test
