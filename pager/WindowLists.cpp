/*
 * Defines RefreshWindowLists, which does nothing when called.
 */
#include "WindowLists.h"

void RefreshWindowLists() {}
