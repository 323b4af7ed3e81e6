#pragma once

// A page source for the run tests: pages by address, the search pages from the fixture files.
#include "SearchTestSupport.h"
#include "app/Globals.h"
#include "engines/SearchPageSource.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <functional>

inline QString marketplaceFixture(const QString& relativePath)
{
    QFile file(QStringLiteral(PELORIN_FIXTURES_DIR "/marketplace/") + relativePath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relativePath.toStdString();
    return QString::fromUtf8(file.readAll());
}

inline QString captchaHtml()
{
    return marketplaceFixture(QStringLiteral("captcha/overlay-frame.html"));
}

class FakeSource : public SearchPageSource {
public:
    struct Page {
        QString json;
        QString html;
    };

    // A search page from the fixture files.
    void setPage(const QString& address, const QString& fixture)
    {
        m_pages[address] = {{searchFixtureData(fixture), searchFixtureHtml(fixture)}};
    }
    void setPage(const QString& address, const Page& page) { m_pages[address] = {page}; }
    // What the address shows at each read, one after another; the last one stays.
    void setPages(const QString& address, const QList<Page>& pages) { m_pages[address] = pages; }
    // The next `times` loads of the address show the captcha overlay.
    void setCaptcha(const QString& address, int times) { m_captcha[address] = times; }
    // Shown for addresses without pages of their own.
    Page otherPage;

    std::function<void(const QString& address)> onLoad; // may set myabort: the wait then ends
    std::function<void()> onHandOver;

    QStringList loads;
    QList<CaptchaKind> handOverKinds;
    int passes = 0;
    int pauses = 0;
    int handOvers() const { return int(handOverKinds.size()); }

    bool load(const QString& address) override
    {
        loads << address;
        if (onLoad)
            onLoad(address);
        if (myabort == 1)
            return false;
        m_current = address;
        m_showsCaptcha = m_captcha.value(address) > 0;
        if (m_showsCaptcha)
            --m_captcha[address];
        return true;
    }
    void open(const QString& address) override { load(address); }
    void pause() override { ++pauses; }
    QString html() override
    {
        if (m_showsCaptcha)
            return captchaHtml();
        return read().html;
    }
    QString pageData() override { return m_showsCaptcha ? QString() : current().json; }
    void handOverCaptcha(CaptchaKind kind) override
    {
        handOverKinds << kind;
        if (onHandOver)
            onHandOver();
    }
    void captchaPassed() override { ++passes; }

private:
    Page current() const
    {
        const auto it = m_pages.constFind(m_current);
        return it == m_pages.constEnd() || it->isEmpty() ? otherPage : it->first();
    }
    // Reads the page and moves on to the address's next one.
    Page read()
    {
        const Page page = current();
        auto it = m_pages.find(m_current);
        if (it != m_pages.end() && it->size() > 1)
            it->removeFirst();
        return page;
    }

    QHash<QString, QList<Page>> m_pages;
    QHash<QString, int> m_captcha;
    QString m_current;
    bool m_showsCaptcha = false;
};
