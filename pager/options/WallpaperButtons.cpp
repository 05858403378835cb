// The wallpaper list's buttons: add bitmaps, delete one, move one up or down.
#include "options/OptionsDlg.h"

void TOptionsDlg::AddWallpaperBtnClick(TObject* Sender) {
    (void)Sender;
    // A cancelled dialog adds nothing. Every picked file is appended at the end, unchecked.
    if (!OpenPictureDialog1->Execute(Handle())) return;
    for (const std::string& file : OpenPictureDialog1->Files) WallpaperList->Add(file);
}

void TOptionsDlg::DeleteWallpaperBtnClick(TObject* Sender) {
    (void)Sender;
    const int index = WallpaperList->ItemIndex();
    if (index < 0) return;
    WallpaperList->Delete(index);
    // The selection jumps to the first entry, not the neighbour. An emptied list is left without a
    // selection.
    if (WallpaperList->Count() > 0) WallpaperList->SetItemIndex(0);
}

// The tile marks move with their files.
void TOptionsDlg::MoveWallpUpBtnClick(TObject* Sender) {
    (void)Sender;
    const int index = WallpaperList->ItemIndex();
    // Index 0, or no selection (-1), leaves the list as it is.
    if (index <= 0) return;
    WallpaperList->Exchange(index, index - 1);
    WallpaperList->SetItemIndex(index - 1);
}

void TOptionsDlg::MoveWallpDownBtnClick(TObject* Sender) {
    (void)Sender;
    const int index = WallpaperList->ItemIndex();
    // The last entry, or no selection, leaves the list as it is.
    if (index < 0 || index + 1 >= WallpaperList->Count()) return;
    WallpaperList->Exchange(index, index + 1);
    // The selection follows the moved entry, so repeated clicks keep moving the same file.
    WallpaperList->SetItemIndex(index + 1);
}
