// The MyFavorite page: the user picks favourites from a tree of all the questions of the main formset.
#pragma once

#include "pages/model/item.h"

namespace orvo {

// At setup entry: loads the list and builds the page.
void LoadFavourites();

// F3, and the button in the advanced mode's top bar.
void OpenMyFavorite();
void MyFavoriteButton(ItemDescriptor& button, const ItemEvent& event);

}  // namespace orvo
