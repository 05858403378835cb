// The wallpaper of each desktop, set by the switch from the options' list.
#include "desktops/Wallpaper.h"

#include <windows.h>

#include <Forms.h>
#include <RegIniFile.h>

#include <cstring>

#include "desktops/GoToDesktop.h"
#include "options/OptionsDlg.h"

namespace {

constexpr UINT kShowError = WM_APP;
// The system takes the path in a buffer of this size, its null included.
constexpr size_t kPathBuffer = 256;

// The message of a failed wallpaper change waits here until the switch that
// met it has ended: the switch's last steps may run a message loop (hiding the
// monitor does), which must not show it halfway. Failures of several switches
// before the loop runs again make one message.
std::string pendingError;
bool reportPosted = false;

LRESULT CALLBACK ReportProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg != kShowError) return DefWindowProcA(Wnd, Msg, WParam, LParam);
    reportPosted = false;
    // Reached from a loop inside a later switch: that switch's end posts it again.
    if (SwitchUnderWay || pendingError.empty()) return 0;
    const std::string text = std::move(pendingError);
    pendingError.clear();
    Application->ShowException(ERegistryException(text));
    return 0;
}

void WriteTileSetting(bool Tile) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        throw ERegistryException("Failed to set data for 'TileWallPaper'");
    const char* value = Tile ? "1" : "0";
    LONG rc = RegSetValueExA(key, "TileWallPaper", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), 2);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) throw ERegistryException("Failed to set data for 'TileWallPaper'");
}

}  // namespace

void SetDesktopWallpaper(int Col, int Row) {
    const TCheckListBox* list = OptionsDlg->WallpaperList;
    const int index = Col + Row * OptionsDlg->SizeX->Value();
    if (index < 0 || index >= list->Count()) return;
    const std::string path = list->Items(index);
    // A longer path cut to fit would name another file: such an entry is skipped.
    if (path.size() >= kPathBuffer) return;
    try {
        WriteTileSetting(list->Checked(index));
    } catch (const ERegistryException& e) {
        if (pendingError.empty()) pendingError = e.what();
        return;
    }
    char buffer[kPathBuffer] = {};
    std::memcpy(buffer, path.c_str(), path.size());
    const UINT flags = OptionsDlg->WUpdateProfile->Checked() ? SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE : 0;
    // A missing or broken picture is the system's to show or not; nothing to report.
    (void)SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, buffer, flags);
}

void ReportWallpaperFailure() {
    if (pendingError.empty() || reportPosted) return;
    static HWND reporter = AllocateHWnd("TWallpaperReporter", ReportProc, nullptr);
    reportPosted = PostMessageA(reporter, kShowError, 0, 0) != FALSE;
}
