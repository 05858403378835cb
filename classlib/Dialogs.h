#pragma once

#include "Classes.h"

#include <commdlg.h>

// TOpenDialog: the system's open-file dialog.
class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* Owner) : TComponent(Owner) {}

    // True when the user confirmed a file; FileName holds it then.
    bool Execute(HWND OwnerWnd);

    std::string Title;
    std::string Filter;  // "Description|pattern|..." pairs
    std::string DefaultExt;
    std::string FileName;
    DWORD Options = 0;   // OFN_* flags
};
