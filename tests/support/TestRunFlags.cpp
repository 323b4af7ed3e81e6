/*
 * One run control for the process, bound to its own static flags.
 */
#include "support/TestRunControl.h"

RunControl& testRunControl()
{
    static int stop = 0;
    static bool running = false;
    static RunControl control(stop, running);
    return control;
}
