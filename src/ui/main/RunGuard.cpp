/*
 * Pairs BeginRun with EndRun for one scope, ending only a started run.
 */
#include "ui/main/RunGuard.h"

#include "ui/main/RunState.h"

RunGuard::RunGuard() : m_started(BeginRun()) {}

RunGuard::~RunGuard()
{
    if (m_started)
        EndRun();
}
