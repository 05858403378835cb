// The program: start-up steps, the five forms, the message loop.
#include <windows.h>

#include <Forms.h>

#include "monitor/OKBottomDlg.h"
#include "tray/Olv.h"
#include "monitor/Olv2.h"
#include "monitor/OlvMonitor.h"
#include "options/OptionsDlg.h"
#include "app/Startup.h"

namespace {

// A form's creation handler runs once the form exists; what it raises is
// shown and the form stays.
template <class T>
void CreateForm(T*& Reference, void (T::*FormCreate)(TObject*)) {
    Application->CreateForm(Reference);
    try {
        (Reference->*FormCreate)(Reference);
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (!testformInitialization()) return 0;
    Unit1Initialization();

    Application->Initialize();
    Application->Title = "Tolvex";
    Application->HelpFile = "Tolvex.hlp";
    Application->CreateForm(OlvMonitor);
    Application->CreateForm(Olv2);
    CreateForm(Olv, &TOlv::FormCreate);
    CreateForm(OptionsDlg, &TOptionsDlg::FormCreate);
    Application->CreateForm(OKBottomDlg);
    HideTaskBarButton();
    Application->Run();
    return 0;
}
