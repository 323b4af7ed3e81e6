#pragma once

#include "base/Globals.h"
#include "base/RunControl.h"

// The run control the tests hand to runs: bound to the program's flags, which the tests and their
// fakes set to stop a run or to look at it.
inline RunControl& testRunControl()
{
    static RunControl control(myabort, isRunning);
    return control;
}
