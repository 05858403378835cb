#pragma once

// Every setting lives under this key of HKEY_CURRENT_USER, one subkey per section.
inline constexpr char kSettingsStore[] = "Software\\tolvex.ini";
