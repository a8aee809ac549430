// The NVM Express Pass Thru protocol (UEFI 2.10, section 13.15).
#pragma once

#include <cstddef>

#include "uefi/status.h"
#include "uefi/types.h"

struct EFI_NVM_EXPRESS_PASS_THRU_MODE {
  uint32_t Attributes;
  uint32_t IoAlign;
  uint32_t NvmeVersion;
};

// The command's dwords as the controller takes them (NVM Express Base 2.0, section 4.2).
struct EFI_NVM_EXPRESS_COMMAND {
  uint32_t Cdw0;  // The opcode in bits 0 to 7.
  uint8_t Flags;  // Which of Cdw2 to Cdw15 are set.
  uint32_t Nsid;
  uint32_t Cdw2;
  uint32_t Cdw3;
  uint32_t Cdw10;
  uint32_t Cdw11;
  uint32_t Cdw12;
  uint32_t Cdw13;
  uint32_t Cdw14;
  uint32_t Cdw15;
};
static_assert(offsetof(EFI_NVM_EXPRESS_COMMAND, Nsid) == 8 && sizeof(EFI_NVM_EXPRESS_COMMAND) == 44);

inline constexpr uint8_t CDW10_VALID = 0x04;

struct EFI_NVM_EXPRESS_COMPLETION {
  uint32_t DW0;
  uint32_t DW1;
  uint32_t DW2;
  uint32_t DW3;
};

inline constexpr uint8_t NVME_ADMIN_QUEUE = 0;

struct EFI_NVM_EXPRESS_PASS_THRU_COMMAND_PACKET {
  uint64_t CommandTimeout;  // In units of 100 ns.
  void* TransferBuffer;
  uint32_t TransferLength;
  void* MetadataBuffer;
  uint32_t MetadataLength;
  uint8_t QueueType;
  EFI_NVM_EXPRESS_COMMAND* NvmeCmd;
  EFI_NVM_EXPRESS_COMPLETION* NvmeCompletion;
};
static_assert(offsetof(EFI_NVM_EXPRESS_PASS_THRU_COMMAND_PACKET, QueueType) == 36);
static_assert(sizeof(EFI_NVM_EXPRESS_PASS_THRU_COMMAND_PACKET) == 56);

struct EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL {
  static constexpr EFI_GUID kGuid = "52C78312-8EDC-4233-98F2-1A1AA5E388A5"_guid;

  EFI_NVM_EXPRESS_PASS_THRU_MODE* Mode;
  EFI_STATUS(EFIAPI* PassThru)
  (EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL* This, uint32_t NamespaceId, EFI_NVM_EXPRESS_PASS_THRU_COMMAND_PACKET* Packet,
   void* Event);
  void* GetNextNamespace;
  void* BuildDevicePath;
  void* GetNamespace;
};
