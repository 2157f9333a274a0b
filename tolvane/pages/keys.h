// The registry keys and classes that more than one part of the settings tool
// names, spelled once. A key that one page alone uses stays in that page.
#pragma once
#include <string>

namespace tolvane {

// HKLM: the suite's own key (Top, Left, IconDir, Password ...), and a
// subkey of its stores (AutoClean, DeleteRun, Adapters ...), spelled in upper
// case as the stores have mostly been written; the registry takes both
// spellings alike.
inline constexpr const char* kSuiteKey = "Software\\Tazet\\Tolvane";
inline std::string SuiteSubkey(const char* name) { return std::string("SOFTWARE\\Tazet\\Tolvane\\") + name; }

// The programs run at start-up: the machine's (HKLM) and the user's (HKCU).
inline constexpr const char* kRunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\run";

// HKCU: the user's Explorer policies, desktop settings and window metrics.
inline constexpr const char* kPoliciesExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
inline constexpr const char* kControlPanelDesktop = "Control Panel\\desktop";
inline constexpr const char* kWindowMetrics = "Control Panel\\desktop\\windowmetrics";
// HKCU: Explorer's settings of a class for the user ("...\CLSID\{guid}").
inline constexpr const char* kExplorerClasses = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\CLSID";

// The shell folders whose icons, names and places the pages change.
inline constexpr const char* kMyComputer = "{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
inline constexpr const char* kRecycleBin = "{645FF040-5081-101B-9F08-00AA002F954E}";
inline constexpr const char* kControlPanel = "{21EC2020-3AEA-1069-A2DD-08002B30309D}";
inline constexpr const char* kPrinters = "{2227A280-3AEA-1069-A2DE-08002B30309D}";
// HKCR: a class's key ("CLSID\{guid}").
inline std::string ClsidKey(const char* clsid) { return std::string("CLSID\\") + clsid; }

}  // namespace tolvane
