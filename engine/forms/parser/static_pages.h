// Brings the pages of the setup-data blob into the current setup data.
#pragma once

#include <span>

#include "engine/forms/parser/formset_entry.h"

namespace orvo {

// Starts the page list with the root page. A static page is bound to the live formset that holds its form, and stays
// unbound without one. If the formset has changed since the blob was built, it is parsed and replaces its static pages.
void BindStaticPages(std::span<FormSetEntry> entries);

}  // namespace orvo
