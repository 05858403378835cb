// The window-title popup and the titles it lists.
#include "monitor/Olv2.h"

#include <cstring>

#include "desktops/DeskGeometry.h"
#include "monitor/ZOrder.h"

TOlv2* Olv2 = nullptr;

namespace {

// The popup's, the monitor's and the hidden tray form's captions.
bool IsOwnCaption(const char* Title) {
    for (const char* own : {"ProgramsInScreen", "Pager monitor", "Pager"})
        if (std::strcmp(Title, own) == 0) return true;
    return false;
}

}  // namespace

TOlv2::TOlv2(TComponent* Owner) : TForm(Owner, "TOlv2", WS_POPUP) { SetCaption("ProgramsInScreen"); }

std::vector<std::string> ProgramsInScreen(int Col, int Row) {
    const int w = ScreenWidth(), h = ScreenHeight();
    const int dc = Col - CurDeskX, dr = Row - CurDeskY;
    const RECT desk{w * dc, h * dr, w * (dc + 1), h * (dr + 1)};
    std::vector<std::string> titles;
    for (HWND wnd : TopLevelWindows()) {
        RECT r{};
        GetWindowRect(wnd, &r);
        if (!(r.left < desk.right && r.bottom > desk.top && r.right > desk.left && r.top < desk.bottom)) continue;
        if (!IsWindowVisible(wnd)) continue;
        char title[30] = {};
        GetWindowTextA(wnd, title, sizeof title);
        if (title[0] && !IsOwnCaption(title)) titles.emplace_back(title);
    }
    return titles;
}
