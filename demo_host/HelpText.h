#pragma once

#include <QString>

// The fixed help text of the demo window's notes box.
QString DemoHelpText();
