// Reads a default store: an image of the platform's flash variable store.
//
// NVAR records are packed from the start of the image, and a table of GUIDs grows downward from its end. A variable's
// first record, its head, has the GUID and the name; each record may point to a later one with newer data.
#pragma once

#include <optional>
#include <vector>

#include "base/bytes.h"
#include "base/strings.h"
#include "uefi/types.h"

namespace orvo {

// The variable's newest valid data, as a view into the image. Whatever does not fit its record or the image is absent.
std::optional<ByteSpan> GetNvarVariable(ByteSpan image, StringView name, const EFI_GUID& guid);

// The same for many variables of one image, whose heads are read once. The image must outlive it.
class NvarVariables {
 public:
  explicit NvarVariables(ByteSpan image);
  explicit NvarVariables(const Bytes&& image) = delete;
  std::optional<ByteSpan> Find(StringView name, const EFI_GUID& guid) const;

 private:
  struct Head {
    EFI_GUID guid;
    String name;
    size_t offset;
  };

  ByteSpan image_;
  std::vector<Head> heads_;  // In the order of the image: the first that names a variable holds it.
};

}  // namespace orvo
