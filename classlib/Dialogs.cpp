// The system's open-file, colour and font dialogs behind TOpenDialog, TColorDialog and TFontDialog.
#include "Dialogs.h"

#include <commdlg.h>

#include <algorithm>

namespace {

// The system's open dialog may move the current folder to wherever the user
// browsed, even when told not to: with OFN_NOCHANGEDIR it is put back.
BOOL RunKeepingTheCurrentFolder(OPENFILENAMEA& Ofn) {
    char folder[MAX_PATH];
    const DWORD length = Ofn.Flags & OFN_NOCHANGEDIR ? GetCurrentDirectoryA(MAX_PATH, folder) : 0;
    const BOOL chosen = GetOpenFileNameA(&Ofn);
    if (length > 0 && length < MAX_PATH) (void)SetCurrentDirectoryA(folder);
    return chosen;
}

}  // namespace

bool TOpenDialog::Execute(HWND OwnerWnd) {
    // The system wants the filter's parts separated by nulls, ending in two.
    std::string filter = Filter;
    std::replace(filter.begin(), filter.end(), '|', '\0');
    filter.append(2, '\0');
    std::string ext = DefaultExt;
    ext.erase(0, ext.find_first_not_of("*."));
    // Several files come back as the folder and then each name, null-separated;
    // the buffer starts empty so nothing of an earlier name can trail them.
    const bool several = (Options & OFN_ALLOWMULTISELECT) != 0;
    std::vector<char> file(several ? 65536 : MAX_PATH, '\0');
    if (!several) FileName.copy(file.data(), file.size() - 1);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = OwnerWnd;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
    ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    ofn.Flags = Options | OFN_EXPLORER;
    Prepare(ofn);
    if (!RunKeepingTheCurrentFolder(ofn)) return false;
    FileName = file.data();
    Files.clear();
    const char* name = file.data() + FileName.size() + 1;
    if (!several || !*name) {
        Files.push_back(FileName);
        return true;
    }
    std::string folder = FileName;
    if (folder.back() != '\\') folder += '\\';
    for (; *name; name += std::char_traits<char>::length(name) + 1) Files.push_back(folder + name);
    FileName = Files.front();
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
