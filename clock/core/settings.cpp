// The clock's current settings, one block per process.
#include "settings.h"

ClockSettings curSettings;
