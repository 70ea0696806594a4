#pragma once

// The data layer's object model: connections, commands and client-side recordsets.
#include "Array2D.h"
#include "Command.h"
#include "Connection.h"
#include "DataTypes.h"
#include "Error.h"
#include "Recordset.h"
#include "Variant.h"
