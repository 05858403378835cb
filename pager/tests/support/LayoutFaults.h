// LayoutFaults: what a user would find wrong in a form's layout, read back from its shown controls.
#pragma once

#include <Forms.h>

#include <string>
#include <vector>

// Every shown control under Root, windowed or graphic (and every other child
// window, such as a spin edit's arrows), must lie inside its parent's client
// area and must not cover a sibling (a group box or bevel may frame one
// wholly), and each text of ours must fit its control, measured with the font
// that control draws with. Answers one line per fault; the controls under
// Skip, and Skip themselves, are not judged.
std::vector<std::string> LayoutFaults(TWinControl* Root, const std::vector<TControl*>& Skip = {});
