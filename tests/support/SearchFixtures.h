#pragma once

// The fixture marketplace's search pages as the runs see them: the page's HTML and the text the
// page data script gives (JSON.stringify(window._dida_config_._init_data_)).
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

inline QString searchFixtureHtml(const QString& name)
{
    QFile file(QStringLiteral(PELORIN_FIXTURES_DIR "/marketplace/search/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

// "" for a page without the data object (the script then fails and gives nothing).
inline QString searchFixtureData(const QString& name)
{
    const QString html = searchFixtureHtml(name);
    const QString marker = QStringLiteral("window._dida_config_=");
    const qsizetype at = html.indexOf(marker);
    if (at < 0)
        return {};
    const qsizetype start = at + marker.size();
    const qsizetype end = html.indexOf(QStringLiteral("</script>"), start);
    QString text = html.mid(start, end - start).trimmed();
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    EXPECT_TRUE(doc.isObject()) << name.toStdString();
    const QJsonObject init = doc.object().value(QStringLiteral("_init_data_")).toObject();
    return QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact));
}
