#pragma once

// Small helpers shared by the category tests.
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

// A loopback desktop host and a fresh data folder for one test, put in *dataDir (the window's data
// folder) when given; both restored afterwards.
class CategoryEnvironment {
public:
    explicit CategoryEnvironment(QString* dataDir = nullptr) : m_dataDirOf(dataDir)
    {
        Hosts::resetDefaults();
        Hosts::set(Hosts::Desktop, QStringLiteral("http://127.0.0.1:9"));
        if (m_dataDirOf) {
            m_oldDataDir = *m_dataDirOf;
            *m_dataDirOf = m_dir.path();
        }
        testRunControl().clearStop();
    }
    ~CategoryEnvironment()
    {
        if (m_dataDirOf)
            *m_dataDirOf = m_oldDataDir;
        Hosts::resetDefaults();
        testRunControl().clearStop();
    }
    QString dataDir() const { return m_dir.path(); }
    static QString desktop() { return QStringLiteral("http://127.0.0.1:9"); }

private:
    QTemporaryDir m_dir;
    QString* m_dataDirOf;
    QString m_oldDataDir;
};
