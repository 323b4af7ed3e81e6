#pragma once

#include "base/desktop/RunControl.h"

// The run control the tests hand to runs, and that the tests and their fakes use to stop a run or
// to look at it. The windowless test programs bind it to flags of their own; the window tests to
// the program's flags, so it is the control the windows' runs are handed too.
RunControl& testRunControl();
