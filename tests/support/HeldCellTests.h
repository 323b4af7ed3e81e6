#pragma once

#include "platform/core/GridTypes.h"

#include <QAtomicInt>
#include <QSemaphore>
#include <QString>

#include <atomic>
#include <functional>

// A condition matcher whose cell tests of one condition wait at a gate until the test opens it:
// a filter pass over that condition is held in the middle, on whatever thread runs it. Waits end
// on events; their long limits only turn a pass that never arrives or never lets go into a failed
// test instead of a hung one.
class HeldCellTests {
public:
    // `inner` gives the real tests (the built-in "contains" of the condition when empty).
    explicit HeldCellTests(QString heldCondition, GridConditionMatcher inner = {})
        : m_held(std::move(heldCondition)), m_inner(std::move(inner))
    {
    }

    GridConditionMatcher matcher()
    {
        return [this](const TFilterData& entry) -> GridCellTest {
            GridCellTest test = m_inner ? m_inner(entry) : containsTest(entry.Condition);
            if (entry.Condition != m_held)
                return test;
            return [this, test](QStringView text) {
                m_heldTests.fetchAndAddRelaxed(1);
                waitAtGate();
                return test(text);
            };
        };
    }

    // Waits until a pass has reached the gate.
    bool arrived() { return m_arrived.tryAcquire(1, kLimitMs); }
    void open()
    {
        m_open.store(true);
        m_gate.release();
    }
    // Cell tests of the held condition so far, those waiting at the gate included.
    int heldTests() const { return m_heldTests.loadRelaxed(); }

private:
    static constexpr int kLimitMs = 60000;

    static GridCellTest containsTest(const QString& condition)
    {
        return [condition](QStringView text) { return text.contains(condition); };
    }
    void waitAtGate()
    {
        if (m_open.load())
            return;
        m_arrived.release();
        // Each one let through lets the next one through.
        if (m_gate.tryAcquire(1, kLimitMs))
            m_gate.release();
    }

    const QString m_held;
    const GridConditionMatcher m_inner;
    QSemaphore m_arrived;
    QSemaphore m_gate;
    std::atomic<bool> m_open = false;
    QAtomicInt m_heldTests = 0;
};
