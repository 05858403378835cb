#include "monitor/Olv2.h"

TOlv2* Olv2 = nullptr;

TOlv2::TOlv2(TComponent* Owner) : TForm(Owner, "TOlv2", WS_POPUP) { SetCaption("ProgramsInScreen"); }
