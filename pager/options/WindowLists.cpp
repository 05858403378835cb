// The options dialog's window lists: the rebuild, the press that selects, bringing a window here.
#include "options/WindowLists.h"

#include <cstring>
#include <string>
#include <vector>

#include "desktops/DeskGeometry.h"
#include "options/OptionsDlg.h"

namespace {

bool IsOwnFormClass(const char* ClassName) {
    static const char* const kOwnForms[] = {"TOlv", "TOlv2", "TOlvMonitor", "TOptionsDlg", "TOKBottomDlg"};
    for (const char* name : kOwnForms)
        if (std::strcmp(ClassName, name) == 0) return true;
    return false;
}

void AddUnlessListed(TCheckListBox* List, const char* Text) {
    if (List->IndexOf(Text) < 0) List->Add(Text);
}

std::vector<std::string> CheckedTexts(const TCheckListBox* List) {
    std::vector<std::string> texts;
    for (int i = 0, n = List->Count(); i < n; ++i)
        if (List->Checked(i)) texts.push_back(List->Items(i));
    return texts;
}

// Each kept text checks the first equal entry, added when there is none, so
// a running window's letter case wins over the stored one.
void CheckKept(TCheckListBox* List, const std::vector<std::string>& Kept) {
    for (const std::string& text : Kept) {
        int index = List->IndexOf(text);
        if (index < 0) {
            List->Add(text);
            index = List->IndexOf(text);
        }
        List->SetChecked(index, true);
    }
}

}  // namespace

void RefreshWindowLists() {
    TCheckListBox* const lists[] = {OptionsDlg->StickyWList, OptionsDlg->StickyWCList, OptionsDlg->HiddenWCList};
    std::vector<std::string> kept[3];
    for (int i = 0; i < 3; ++i) {
        kept[i] = CheckedTexts(lists[i]);
        lists[i]->Clear();
    }
    EnumWindows(CollectWindowProc, 0);
    for (int i = 0; i < 3; ++i) CheckKept(lists[i], kept[i]);
}

BOOL CALLBACK CollectWindowProc(HWND Wnd, LPARAM Param) {
    (void)Param;
    if (!IsWindowVisible(Wnd) || !IsWindow(Wnd)) return TRUE;
    const WindowClassName className(Wnd);
    if (IsOwnFormClass(className.Text)) return TRUE;
    std::vector<char> caption(static_cast<size_t>(GetWindowTextLengthA(Wnd)) + 1, '\0');
    GetWindowTextA(Wnd, caption.data(), static_cast<int>(caption.size()));
    if (caption[0]) OptionsDlg->StickyWList->Add(caption.data());
    AddUnlessListed(OptionsDlg->StickyWCList, className.Text);
    AddUnlessListed(OptionsDlg->HiddenWCList, className.Text);
    return TRUE;
}

void TOptionsDlg::StickyWListMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    (void)Sender;
    (void)Button;
    (void)Shift;
    // The point is taken in the chosen list's terms, whichever list was pressed.
    TCheckListBox* list = PageControl1->ActivePage() == TabSheet2 ? StickyWList : StickyWCList;
    list->SetItemIndex(list->ItemAtPos(X, Y));
}

void TOptionsDlg::BringAppToCurrentDesktop1Click(TObject* Sender) {
    (void)Sender;
    const int index = StickyWList->ItemIndex();
    if (index < 0) return;
    HWND wnd = FindWindowA(nullptr, StickyWList->Items(index).c_str());
    // A frozen window is left where it is.
    if (!wnd || !IsResponsive(wnd, 1000)) return;
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
