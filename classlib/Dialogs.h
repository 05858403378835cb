#pragma once

#include "Classes.h"

#include <commdlg.h>

#include <vector>

// TOpenDialog: the system's open-file dialog.
class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* Owner) : TComponent(Owner) {}

    // True when the user confirmed a file; FileName holds it then, and Files
    // every chosen file in the dialog's order (several with OFN_ALLOWMULTISELECT).
    bool Execute(HWND OwnerWnd);

    std::string Title;
    std::string Filter;  // "Description|pattern|..." pairs
    std::string DefaultExt;
    std::string FileName;
    std::vector<std::string> Files;
    DWORD Options = 0;   // OFN_* flags

protected:
    // A derived dialog adds its own parts (a template, a hook) before it opens.
    virtual void Prepare(OPENFILENAMEA& Ofn) { (void)Ofn; }
};
