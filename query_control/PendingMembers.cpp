// Temporary: members not written yet. Each is removed when its real definition lands.
#include "Query.h"

