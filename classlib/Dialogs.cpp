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

TColorDialog::TAnswer TColorDialog::Answer;
TFontDialog::TAnswer TFontDialog::Answer;

bool TColorDialog::Execute(HWND OwnerWnd) {
    if (Answer) return Answer(*this);
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = OwnerWnd;
    cc.rgbResult = ColorToRGB(Color);
    cc.lpCustColors = custom_;
    cc.Flags = CC_RGBINIT;
    if (!ChooseColorA(&cc)) return false;
    Color = static_cast<TColor>(cc.rgbResult);
    return true;
}

bool TFontDialog::Execute(HWND OwnerWnd) {
    if (Answer) return Answer(*this);
    LOGFONTA lf{};
    lf.lfHeight = Font.Height();
    lf.lfWeight = Font.Style() & fsBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = Font.Style() & fsItalic ? TRUE : FALSE;
    lf.lfCharSet = Font.Charset();
    Font.Name().copy(lf.lfFaceName, LF_FACESIZE - 1);
    CHOOSEFONTA cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = OwnerWnd;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!ChooseFontA(&cf)) return false;
    Font.SetName(lf.lfFaceName);
    Font.SetHeight(lf.lfHeight);
    Font.SetStyle((lf.lfWeight >= FW_BOLD ? TFontStyles{fsBold} : 0u) | (lf.lfItalic ? TFontStyles{fsItalic} : 0u));
    Font.SetCharset(lf.lfCharSet);
    return true;
}
