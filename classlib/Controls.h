#pragma once

#include "Classes.h"

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The shift keys and mouse buttons held during a mouse event, as bits; 0 is
// the empty set.
using TShiftState = unsigned;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
