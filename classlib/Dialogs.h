// TOpenDialog, TColorDialog and TFontDialog: the system's common dialogs.
#pragma once

#include "Graphics.h"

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

// TColorDialog: the system's colour dialog, opened on Color. Tests answer in
// the user's place through Answer, which gets the dialog and says whether
// it was confirmed.
class TColorDialog : public TComponent {
public:
    explicit TColorDialog(TComponent* Owner) : TComponent(Owner) {}

    // True when the user confirmed a colour; Color holds it then.
    bool Execute(HWND OwnerWnd);

    TColor Color = clBlack;
    using TAnswer = std::function<bool(TColorDialog& Dialog)>;
    static TAnswer Answer;

private:
    COLORREF custom_[16] = {};
};

// TFontDialog: the system's font dialog for the screen's fonts, opened on
// Font, without the effects part (no colour, underline or strike-out).
class TFontDialog : public TComponent {
public:
    explicit TFontDialog(TComponent* Owner) : TComponent(Owner) {}

    // True when the user confirmed a font; Font holds its face, size, style
    // and character set then, its colour unchanged.
    bool Execute(HWND OwnerWnd);

    TFont Font;
    using TAnswer = std::function<bool(TFontDialog& Dialog)>;
    static TAnswer Answer;
};
