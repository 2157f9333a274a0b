// The gate of the programs that need administrator rights (the settings tool
// and the cleanup wizard): without them the user is told, in the system's
// language and naming the program, and the program ends.
#pragma once
#include <string>

#include "common/qxcommon.h"
#include "ui/application.h"

// True when the user has administrator rights (TQXCommon::Administrator,
// after ReadSystemInfo); otherwise shows the message (empty caption, error
// icon), ends the application and gives false. programJa is the program's
// Japanese name, as the Japanese message names it.
bool AdministratorGate(ui::Application& app, const TQXCommon& qx, const std::string& programJa);
