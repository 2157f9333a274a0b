// The page environment moved to tolvane/pages/env.h; this name stays until
// the list pages join the other pages there.
#pragma once
#include "tolvane/pages/env.h"
