#pragma once

// A page source for the run tests: pages by address, the search pages from the fixture files.
#include "search/SearchPageSource.h"
#include "support/SearchFixtures.h"
#include "support/TestRunControl.h"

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

// The search data of a search page listing these products.
inline QString searchPageJson(const QStringList& ids, const QString& total = QStringLiteral("1234"))
{
    QString items;
    for (const QString& id : ids) {
        if (!items.isEmpty())
            items += QLatin1Char(',');
        items += QStringLiteral(
                     R"({"productId":"%1","image":{"imgUrl":"//img.example/%1.jpg"},)"
                     R"("store":{"storeId":77,"storeName":"Shop %1"},"title":{"displayTitle":"Listed %1"},)"
                     R"("trace":{"utLogMap":{"real_trade_count":"12345"}},)"
                     R"("sellingPoints":[{"source":"top_selling"}]})")
                     .arg(id);
    }
    return QStringLiteral(R"({"data":{"data":{"root":{"fields":{"pageInfo":{"totalResults":"%1"},)"
                          R"("mods":{"itemList":{"content":[%2]}}}}}}})")
        .arg(total, items);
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
    // What the address shows at each read of an item page, one after another; the last one stays.
    void setPages(const QString& address, const QList<Page>& pages) { m_pages[address] = pages; }
    // Shown for addresses without pages of their own.
    Page otherPage;
    // Addresses the browser refuses.
    QStringList refused;
    // Addresses that do not load within the time-out (the browser still shows the page before).
    QStringList timedOut;
    // Item pages that answer with an error.
    QStringList failed;
    // Reads of an item page that never gets ready before its wait runs out; -1: no end.
    int pollsBeforeTimeOut = -1;

    std::function<void(const QString& address)> onLoad; // may stop the run: the wait then ends

    QStringList loads;
    int polls = 0;

    Load load(const QString& address) override
    {
        loads << address;
        if (refused.contains(address))
            return Load::Refused;
        if (onLoad)
            onLoad(address);
        if (testRunControl().stopRequested())
            return Load::Aborted;
        if (timedOut.contains(address))
            return Load::TimedOut;
        m_current = address;
        return Load::Loaded;
    }
    QString html() override { return current().html; }
    QString pageData() override { return current().json; }

    // The item page wait as the program's: a read per poll until the page is ready or says the
    // product does not exist.
    Item loadItem(const QString& address, const std::function<bool(const QString&)>& parse) override
    {
        const Load loaded = load(address);
        if (loaded == Load::Refused)
            return Item::Refused;
        if (loaded == Load::TimedOut)
            return Item::TimedOut;
        if (failed.contains(address))
            return Item::Failed;
        for (int reads = 0;; ++reads) {
            if (testRunControl().stopRequested())
                return Item::Aborted;
            if (reads == pollsBeforeTimeOut)
                return Item::TimedOut;
            ++polls;
            const QString page = read().html;
            const bool ready = parse(page);
            if (page.contains(QLatin1String("sorry, we can't find that page"), Qt::CaseInsensitive) ||
                page.contains(QLatin1String("not-found--desc--"), Qt::CaseInsensitive))
                return Item::NotFound;
            if (ready)
                return Item::Found;
        }
    }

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
    QString m_current;
};
