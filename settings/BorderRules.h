#pragma once

namespace ob {

// The width a border style brings along when the border had none: None 0, Double 3, Groove and
// Ridge 2, the others 1.
int BorderStyleDefaultWidth(int style);

}  // namespace ob
