// The program's main block: title and help file, the five forms in their order, and the message loop.
#include "app/Project1.h"

#include <Forms.h>

#include "app/Startup.h"
#include "monitor/OKBottomDlg.h"
#include "monitor/Olv2.h"
#include "monitor/OlvMonitor.h"
#include "options/OptionsDlg.h"
#include "tray/Olv.h"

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

void Project1() {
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
    // Every form and component goes with the application object; the tray
    // icons leave the notification area as they go.
    delete Application;
    Application = nullptr;
}
