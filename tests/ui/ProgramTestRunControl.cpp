/*
 * Hands the tests the run control the program itself uses.
 */
#include "support/TestRunControl.h"

#include "ui/main/RunState.h"

RunControl& testRunControl()
{
    return ProgramRunControl();
}
