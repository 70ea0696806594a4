#pragma once

#include "Ado.h"

class QObject;

bool FillFlexGrid(QObject* grid, const ado::RecordsetPtr& rs);
