/*
 * The guard calls EndRun only when its own BeginRun succeeded, so a refused guard leaves the
 * running run's flag untouched.
 */
#include "base/RunGuard.h"

#include "base/RunState.h"

RunGuard::RunGuard() : m_started(BeginRun()) {}

RunGuard::~RunGuard()
{
    if (m_started)
        EndRun();
}
