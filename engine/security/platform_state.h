// Puts the real state of the secure-boot keys and of the TPM back into the forms' variables, after defaults or a
// discard have replaced them.
#pragma once

namespace orvo {

// Changes nothing when a key variable is malformed.
void UpdateSecureVarPresent();

void MirrorTpmState();

}  // namespace orvo
