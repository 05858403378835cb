#include "Dialogs.h"

#include <commdlg.h>

#include <algorithm>

bool TOpenDialog::Execute(HWND OwnerWnd) {
    // The system wants the filter's parts separated by nulls, ending in two.
    std::string filter = Filter;
    std::replace(filter.begin(), filter.end(), '|', '\0');
    filter.append(2, '\0');
    std::string ext = DefaultExt;
    ext.erase(0, ext.find_first_not_of("*."));
    char file[MAX_PATH] = {};
    FileName.copy(file, MAX_PATH - 1);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = OwnerWnd;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
    ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    ofn.Flags = Options | OFN_EXPLORER;
    if (!GetOpenFileNameA(&ofn)) return false;
    FileName = file;
    return true;
}
