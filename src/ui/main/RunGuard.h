#pragma once

// Holds the program's one run for a scope: BeginRun on construction, EndRun on destruction when the
// run was started. A handler tests it first:
//     RunGuard run;
//     if (!run.started()) return; // refused with a warning
class RunGuard {
public:
    RunGuard();
    ~RunGuard();
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    bool started() const { return m_started; }

private:
    bool m_started;
};
