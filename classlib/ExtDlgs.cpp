// The open-picture dialog: the open-file dialog with a bitmap preview below its controls.
#include "ExtDlgs.h"

#include <algorithm>
#include <string>

namespace {

// Dialog units of the part below the standard controls and of its preview box.
constexpr short kPartWidth = 280, kPartHeight = 64;
constexpr short kBoxX = 6, kBoxY = 2, kBoxWidth = 100, kBoxHeight = 60;

void PutWord(std::vector<WORD>& Words, WORD Value) { Words.push_back(Value); }

void PutDword(std::vector<WORD>& Words, DWORD Value) {
    Words.push_back(LOWORD(Value));
    Words.push_back(HIWORD(Value));
}

// A child dialog template with one static picture box, no menu, class or title.
std::vector<WORD> PreviewTemplate() {
    std::vector<WORD> words;
    PutDword(words, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_3DLOOK | DS_CONTROL);
    PutDword(words, 0);
    PutWord(words, 1);
    for (short value : {short(0), short(0), kPartWidth, kPartHeight}) PutWord(words, static_cast<WORD>(value));
    PutWord(words, 0);  // no menu
    PutWord(words, 0);  // the default class
    PutWord(words, 0);  // no title
    if (words.size() % 2) PutWord(words, 0);  // items start on a DWORD
    PutDword(words, WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE | WS_BORDER);
    PutDword(words, 0);
    for (short value : {kBoxX, kBoxY, kBoxWidth, kBoxHeight}) PutWord(words, static_cast<WORD>(value));
    PutWord(words, TOpenPictureDialog::kPreviewId);
    PutWord(words, 0xFFFF);
    PutWord(words, 0x0082);  // STATIC
    PutWord(words, 0);       // no text
    PutWord(words, 0);       // no creation data
    return words;
}

// The first name in the file name box (one name, or several in quotes).
std::string FirstChosenName(HWND Dialog) {
    char typed[MAX_PATH * 4] = {};
    if (SendMessageA(Dialog, CDM_GETSPEC, sizeof typed, reinterpret_cast<LPARAM>(typed)) <= 0) return "";
    std::string names = typed;
    if (names.empty() || names[0] != '"') return names;
    size_t end = names.find('"', 1);
    return names.substr(1, end == std::string::npos ? std::string::npos : end - 1);
}

// The picture scaled into the box, its shape kept, on the dialog's face colour.
HBITMAP FitIntoBox(HBITMAP Picture, int BoxWidth, int BoxHeight) {
    BITMAP info{};
    GetObjectA(Picture, sizeof info, &info);
    if (info.bmWidth <= 0 || info.bmHeight <= 0) return nullptr;
    const double scale = std::min({1.0, double(BoxWidth) / info.bmWidth, double(BoxHeight) / info.bmHeight});
    const int w = std::max(1, int(info.bmWidth * scale)), h = std::max(1, int(info.bmHeight * scale));
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
    HBITMAP fitted = CreateCompatibleBitmap(screen, BoxWidth, BoxHeight);
    HGDIOBJ oldFrom = SelectObject(from, Picture), oldTo = SelectObject(to, fitted);
    RECT all{0, 0, BoxWidth, BoxHeight};
    FillRect(to, &all, GetSysColorBrush(COLOR_BTNFACE));
    SetStretchBltMode(to, HALFTONE);
    StretchBlt(to, (BoxWidth - w) / 2, (BoxHeight - h) / 2, w, h, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
    return fitted;
}

void ShowPreview(HWND Part) {
    HWND box = GetDlgItem(Part, TOpenPictureDialog::kPreviewId);
    HWND dialog = GetParent(Part);
    char folder[MAX_PATH] = {};
    SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
    const std::string name = FirstChosenName(dialog);
    HBITMAP fitted = nullptr;
    if (!name.empty()) {
        const std::string path = name.find(':') != std::string::npos ? name : std::string(folder) + "\\" + name;
        if (auto picture = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                          LR_LOADFROMFILE | LR_CREATEDIBSECTION))) {
            RECT r;
            GetClientRect(box, &r);
            fitted = FitIntoBox(picture, r.right, r.bottom);
            DeleteObject(picture);
        }
    }
    // The box hands back the picture it showed, which is ours to free.
    if (auto old = reinterpret_cast<HBITMAP>(
            SendMessageA(box, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(fitted))))
        DeleteObject(old);
}

UINT_PTR CALLBACK PreviewHook(HWND Part, UINT Msg, WPARAM WParam, LPARAM LParam) {
    (void)WParam;
    if (Msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(LParam)->code == CDN_SELCHANGE) ShowPreview(Part);
    if (Msg == WM_DESTROY) {
        HWND box = GetDlgItem(Part, TOpenPictureDialog::kPreviewId);
        if (auto old = reinterpret_cast<HBITMAP>(SendMessageA(box, STM_SETIMAGE, IMAGE_BITMAP, 0))) DeleteObject(old);
    }
    return 0;
}

}  // namespace

void TOpenPictureDialog::Prepare(OPENFILENAMEA& Ofn) {
    const std::vector<WORD> words = PreviewTemplate();
    template_.assign((words.size() + 1) / 2, 0);
    std::copy(words.begin(), words.end(), reinterpret_cast<WORD*>(template_.data()));
    Ofn.Flags |= OFN_ENABLEHOOK | OFN_ENABLETEMPLATEHANDLE;
    Ofn.hInstance = reinterpret_cast<HINSTANCE>(template_.data());
    Ofn.lpfnHook = PreviewHook;
}
