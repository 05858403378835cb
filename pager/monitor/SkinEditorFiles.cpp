// The skin editor's file names: the new-skin name and the picture list.
#include "monitor/SkinEditorFiles.h"

#include <windows.h>

#include <algorithm>

#include <DiskFiles.h>

// Returns a message for the first check the name fails, or an empty string if it passes: forbidden
// or control characters, then a device name, then length. Counting the separator and ".olv", a
// 200-character directory and a 55-character name reach 260, which is MAX_PATH, so the name is
// refused.
std::string SkinNameFault(const std::string& Typed, const std::string& SkinDir) {
    const bool control = std::any_of(Typed.begin(), Typed.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
    if (control || Typed.find_first_of("\\/:*?\"<>|") != std::string::npos)
        return "A skin name cannot contain any of the characters \\ / : * ? \" < > | or a control character.";
    if (IsDeviceName(Typed + ".olv"))
        return "\"" + Typed + "\" is the name of a device. Please choose another name for the skin.";
    if (SkinDir.size() + 1 + Typed.size() + 4 >= MAX_PATH) return "The skin name is too long.";
    return "";
}

// Turns a typed name into a file name, or returns empty for no change: "Night" gives "Night.olv",
// and a name equal to the edited file name gives empty.
std::string NewSkinFileName(const std::string& Edited, const std::string& Typed) {
    if (Typed.empty() || Typed == Edited) return "";
    return Typed + ".olv";
}

namespace {

// Appends each file name that matches Pattern; when nothing matches, nothing is added.
void AddMatches(TComboBox* List, const std::string& Pattern) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(Pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do List->Add(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace

// Lists the .bmp files, then the .jpg ones, and reselects the previous text by name. An empty
// previous text, or a name no longer in the list, leaves nothing selected.
void FillPictureList(TComboBox* List, const std::string& SkinDir) {
    const std::string selected = List->Text();
    List->Clear();
    AddMatches(List, SkinDir + "\\*.bmp");
    AddMatches(List, SkinDir + "\\*.jpg");
    List->SetItemIndex(selected.empty() ? -1 : List->IndexOf(selected));
}
