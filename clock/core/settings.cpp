#include "settings.h"

ClockSettings curSettings;
