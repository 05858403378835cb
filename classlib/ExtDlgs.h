// TOpenPictureDialog, the open-file dialog with a bitmap preview.
#pragma once

#include "Dialogs.h"

// TOpenPictureDialog: the open-file dialog with a preview of the bitmap
// chosen in its list, scaled to fit a box below the standard controls.
class TOpenPictureDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;

    // The preview box's control id inside the dialog's own part.
    static constexpr int kPreviewId = 0x5001;

protected:
    void Prepare(OPENFILENAMEA& Ofn) override;

private:
    std::vector<DWORD> template_;  // the dialog's own part, DWORD-aligned as the system wants
};
