#pragma once

// Small helpers shared by the category tests.
#include "base/settings/Globals.h"
#include "platform/core/Hosts.h"
#include "support/TestRunControl.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline QString categoryFixture(const char* name)
{
    return QStringLiteral(PELORIN_FIXTURES_DIR "/categories/") + QLatin1String(name);
}

inline QByteArray readCategoryFixture(const char* name)
{
    QFile file(categoryFixture(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A loopback desktop host and a fresh data folder for one test; both restored afterwards.
class CategoryEnvironment {
public:
    CategoryEnvironment()
    {
        Hosts::resetDefaults();
        Hosts::set(Hosts::Desktop, QStringLiteral("http://127.0.0.1:9"));
        m_oldDataDir = DataDir;
        DataDir = m_dir.path();
        testRunControl().clearStop();
    }
    ~CategoryEnvironment()
    {
        DataDir = m_oldDataDir;
        Hosts::resetDefaults();
        testRunControl().clearStop();
    }
    QString dataDir() const { return m_dir.path(); }
    static QString desktop() { return QStringLiteral("http://127.0.0.1:9"); }

private:
    QTemporaryDir m_dir;
    QString m_oldDataDir;
};
