#pragma once

class QTableView;

namespace grids {

// What both grids share: read-only cells of one line each, clipped rather than wrapped or
// elided, compact rows, and sizes that can go down to one pixel.
void ApplyFlexLook(QTableView* view);

} // namespace grids
