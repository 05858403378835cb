// The skin editor's file names: the new-skin name and the picture list.
#include "monitor/SkinEditorFiles.h"

#include <windows.h>

bool IsPlainFileName(const std::string& Name) {
    return !Name.empty() && Name.find_first_of("\\/:") == std::string::npos && Name.find("..") == std::string::npos;
}

std::string NewSkinFileName(const std::string& Edited, const std::string& Typed) {
    if (Typed == Edited || !IsPlainFileName(Typed)) return "";
    return Typed + ".olv";
}

namespace {

void AddMatches(TComboBox* List, const std::string& Pattern) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(Pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do List->Add(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace

void FillPictureList(TComboBox* List, const std::string& SkinDir) {
    const std::string selected = List->Text();
    List->Clear();
    AddMatches(List, SkinDir + "\\*.bmp");
    AddMatches(List, SkinDir + "\\*.jpg");
    List->SetItemIndex(selected.empty() ? -1 : List->IndexOf(selected));
}
