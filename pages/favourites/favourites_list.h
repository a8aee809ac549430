// The user's favourite questions, and the variable that keeps them.
#pragma once

#include <vector>

#include "engine/setup_data/records.h"

namespace orvo {

// At setup entry. Reads the list once per boot; without a stored one the defaults are added, unless the user has
// deleted them all.
void LoadFavouritesList();
void SaveFavouritesList();

// The questions of the entries that the present forms have, in the order of the list. The others stay in it unseen.
std::vector<SetupControl*> FavouriteControls();

// False when the list has the question already.
bool AddFavourite(const SetupControl& control);
// False when the list does not have it.
bool RemoveFavourite(const SetupControl& control);

void ClearFavourites();
void RestoreDefaultFavourites();

// Forgets the favourites, loaded or not, as at power-on.
void ResetFavouritesListState();

}  // namespace orvo
