// The test programs' main: a QApplication (a QGuiApplication for the windowless programs) on the
// offscreen platform, a fresh temporary HOME and a
// strict dialog recorder for every test, and short "seconds" for the program's waits.
#include "support/DialogRecorder.h"

#include "platform/core/WaitUnit.h"

#ifdef PELORIN_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {
// Sets a variable only when it is unset or empty, so a value already in the run's environment wins
// over these defaults.
void setDefaultEnv(const char* name, const char* value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

// Appended to Google Test's listeners, it gives every test a new temporary home and dialog
// recorder and drops both when the test ends.
class PerTestEnvironment : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        // Replacing the previous directory removes it, so no settings or files carry over between
        // tests. The XDG variables point below the new home, so the config, data and cache paths
        // follow it.
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_home->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home->path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (m_home->path() + QStringLiteral("/.local/share")).toUtf8());
        qputenv("XDG_CACHE_HOME", (m_home->path() + QStringLiteral("/.cache")).toUtf8());
        m_recorder = std::make_unique<DialogRecorder>();
        // OnTestEnd uninstalls and clears the recorder before freeing it, so neither holds a
        // pointer to a destroyed recorder.
        DialogRecorder::setCurrent(m_recorder.get());
        DialogProvider::install(m_recorder.get());
        // A program "second" then lasts 20 ms, which keeps the program's waits short.
        WaitUnit::setSecondMs(20);
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        DialogProvider::install(nullptr);
        DialogRecorder::setCurrent(nullptr);
        m_recorder.reset();
        m_home.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<DialogRecorder> m_recorder;
};
} // namespace

int main(int argc, char** argv)
{
    setDefaultEnv("QT_QPA_PLATFORM", "offscreen");
    setDefaultEnv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    setDefaultEnv("QTWEBENGINE_CHROMIUM_FLAGS",
                  "--no-sandbox --disable-gpu --disable-background-networking --disable-component-update "
                  "--disable-sync --no-first-run --disable-quic");
    setDefaultEnv("LANG", "C.UTF-8");

    // This process-wide home is set before the application is built and covers what runs outside
    // any test. Each test then points HOME at its own directory.
    QTemporaryDir processHome;
    qputenv("HOME", processHome.path().toUtf8());

    // This attribute must be set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("pelorin-tests"));

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PerTestEnvironment);
    // By now every test runs inside PerTestEnvironment, which the listener list owns; the result
    // becomes the exit code.
    return RUN_ALL_TESTS();
}
