// Follows a change of the language while setup runs.
#pragma once

namespace orvo {

// When the cached language variable names another language than the one on screen, switches every page to it.
void AdoptCachedLanguage();

// Forgets the language shown, as at power-on.
void ResetLanguageState();

}  // namespace orvo
