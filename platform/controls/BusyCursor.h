#pragma once

namespace controls {

// Shows the busy cursor over every window of the program while it lives, and restores the cursor
// before, however the scope ends.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace controls
