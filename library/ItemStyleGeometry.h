#pragma once

#include <string_view>
#include <vector>

namespace ob {

// The numbers behind the drawing of an item style in its library cell; the drawing itself is in
// library/ui/ItemStylePreview.

// A font size value (a number with its unit index 0 pt .. 8 %, or a size keyword) in tenths of a
// point. Keywords compare without regard to case; any other text that is no number gives 90.
int FontPointSize(std::string_view size, int unit);

// Start positions of the dots of a dotted border side between a and b, n across, in the order
// they are placed.
void PlaceDots(int a, int b, int n, std::vector<int>& out);
// Start positions of the bars of a dashed border side between a and b (bars n thick, 2n long).
void PlaceDashes(int a, int b, int n, std::vector<int>& out);

// The natural size of one state of a style and the scale that fits it into a cell.
struct StyleMeasure {
  int width = 0;
  int height = 0;
  double scale = 1.0;
};

struct StyleMeasureInput {
  int textWidth = 0, textHeight = 0;
  int borderInUse = 0;
  int padding = 5;
  int iconWidth = 0, iconHeight = 0, iconBorder = 0;
  int leftMaxWidth = 0, rightMaxWidth = 0, maxHeight = 0;
  int itemWidth = -1, itemHeight = -1;  // fixed size settings; below 1 for none
  int cellWidth = 0, cellHeight = 0;
};

// Padding below 0 is taken as 0 and a size of 0 as 1, so that no style makes the scale a division
// by zero or negative.
StyleMeasure MeasureStyle(const StyleMeasureInput& in);

}  // namespace ob
