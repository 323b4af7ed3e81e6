/*
 * The guard ends a run only if it started one, so a refused guard never clears another run's flag.
 */
#include "app/RunGuard.h"

#include "app/RunState.h"

RunGuard::RunGuard() : m_started(BeginRun()) {}

RunGuard::~RunGuard()
{
    if (m_started)
        EndRun();
}
