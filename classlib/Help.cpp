// The help jump. No help viewer for the old help-file format ships with
// Windows any more, so ours hands the file to the shell for its contents;
// jump macros need that viewer and are dropped.
#include "Forms.h"

#include <shellapi.h>

namespace {

void ShellHelpViewer(HWND Owner, const std::string& File, UINT Command, const std::string& Macro) {
    (void)Macro;
    if (Command != HELP_CONTENTS) return;
    // No program for the file is nothing the application reports.
    (void)ShellExecuteA(Owner, "open", File.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

TApplication::THelpViewer TApplication::HelpViewer = ShellHelpViewer;

void TApplication::HelpJump(const std::string& JumpID) {
    if (HelpFile.empty()) return;
    HelpViewer(handle_, HelpFile, HELP_CONTENTS, "");
    HelpViewer(handle_, HelpFile, HELP_COMMAND, "JumpID(\"\",\"" + JumpID + "\")");
}
