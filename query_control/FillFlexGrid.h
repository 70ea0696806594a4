#pragma once

#include "Ado.h"

class QObject;

namespace querybar {

// Fills a grid of class "MSFlexGrid" by member name from a disconnected copy of rs: a header row
// of field names, one row per record, column 0 empty. Leaves rs after its last record. Returns
// False when a step failed; a failure while closing the copy on that path reaches the caller.
bool FillFlexGrid(QObject* grid, const ado::RecordsetPtr& rs);

} // namespace querybar
