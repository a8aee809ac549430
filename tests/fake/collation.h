// Unicode collation, as far as matching names needs it: ASCII letters in either case, and sets such as [0-9a-f].
#pragma once

namespace orvo::fake {

void InstallCollation();

}  // namespace orvo::fake
