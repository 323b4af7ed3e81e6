#pragma once

// What a long run is controlled by besides its data: the stop request (Abort, Stop) and the flag
// that says a run is going (one run at a time). A run is handed one; the main window's is bound to
// the program's flags, a test binds its own.
class RunControl {
public:
    RunControl(int& stopFlag, bool& runningFlag) : m_stop(stopFlag), m_running(runningFlag) {}

    // The stop flag holds 1 while a stop is asked for.
    bool stopRequested() const { return m_stop == 1; }
    void requestStop() { m_stop = 1; }
    void clearStop() { m_stop = 0; }

    bool running() const { return m_running; }
    void setRunning(bool on) { m_running = on; }

private:
    int& m_stop;
    bool& m_running;
};

// Holds the running flag for a scope, whatever ends it.
class RunningScope {
public:
    explicit RunningScope(RunControl& control) : m_control(control) { m_control.setRunning(true); }
    ~RunningScope() { m_control.setRunning(false); }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    RunControl& m_control;
};
