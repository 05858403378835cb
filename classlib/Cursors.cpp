// The screen's cursor table: cursor numbers as the class library names them, and the system cursor each shows.
#include "Cursors.h"

HCURSOR ScreenCursor(TCursor Cursor) {
    const char* id = nullptr;
    switch (Cursor) {
    case crSizeNESW: id = IDC_SIZENESW; break;
    case crSizeNS: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE: id = IDC_SIZEWE; break;
    // The system has no drag cursor of its own; the move cross says the same.
    case crDrag: id = IDC_SIZEALL; break;
    case crNoDrop: id = IDC_NO; break;
    default: return nullptr;
    }
    return LoadCursorA(nullptr, id);
}
