// A checked copy of a driver's forms package.
#pragma once

#include <memory>
#include <vector>

#include "engine/setup_data/records.h"
#include "uefi/hii.h"

namespace orvo {

using FormsPackage = std::shared_ptr<const Bytes>;

// The first forms package of the package list; null when there is none, or when it is malformed.
FormsPackage ExportFormsPackage(EFI_HII_HANDLE hiiHandle);

// The package lists that hold forms, in the database's order.
EFI_STATUS ListFormSetHandles(std::vector<EFI_HII_HANDLE>& handles);

// The formset's GUID, with the class and subclass that its GUID opcodes declare.
FormSetGuidRecord ReadFormSetClass(const Bytes& package);

}  // namespace orvo
