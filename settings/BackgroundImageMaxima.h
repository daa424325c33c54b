#pragma once

namespace ob {

class ItemSettings;

// Recomputes the widest left cap, the widest right cap and the tallest cap of an item background
// from the cap pictures of both mouse states that exist and can be measured; middle pictures do not
// count.
void RecomputeBackgroundMaxima(ItemSettings& item);

}  // namespace ob
