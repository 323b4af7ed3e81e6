#pragma once

#include "base/settings/DefaultTables.h"
#include "grids/GridSetup.h"
#include "maker/RemoteData.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "search/ItemPageLoad.h"
#include "search/ProductFieldList.h"
#include "search/ResultRow.h"
#include "support/TestRunControl.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

// Fakes for the link-driven runs: a product grid as the main window builds it, page loads that
// answer from a table, and a reporter that records what the status line showed.

inline QString fixtureText(const QString& relativePath)
{
    QFile file(QStringLiteral(PELORIN_FIXTURES_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// A result grid by its layout name: the title row and one blank row.
inline std::unique_ptr<GridModel> makeProductGrid(const QString& name)
{
    auto grid = std::make_unique<GridModel>();
    grid->setName(name);
    DoSetGrid(*grid, GridLayoutItems(name));
    return grid;
}

inline int columnOf(const GridModel& grid, const QString& title)
{
    for (int c = 1; c < grid.columnCount(); ++c) {
        if (grid.cell(c, 0) == title)
            return c;
    }
    return -1;
}

inline QString cellOf(const GridModel& grid, int row, const QString& title)
{
    return grid.cell(columnOf(grid, title), row);
}

// A search-page row of product id, as the keyword search writes it ("not-extracted" details).
inline quint64 addSearchRow(GridModel& grid, const QString& productId,
                            const QString& orders = QStringLiteral("1234"))
{
    SearchRowValues item;
    item.searchPhrase = QStringLiteral("phone case");
    item.category = QStringLiteral("All");
    item.shipFromCountry = QStringLiteral("China");
    item.shipToCountry = QStringLiteral("United States");
    item.productId = productId;
    item.imageUrl = QStringLiteral("//ae01.alicdn.com/kf/") + productId + QStringLiteral(".jpg");
    item.storeId = QStringLiteral("912345");
    item.storeName = QStringLiteral("Acme Store");
    item.title = QStringLiteral("Product ") + productId;
    item.orders = orders;
    item.retailPrice = QStringLiteral("US $10.00");
    item.price = QStringLiteral("US $7.50");
    return WriteSearchRow(grid, item, QStringLiteral("100"), QString());
}

// A parsed page whose fields all read "<name> of <id>", with the title set (ready) and no video.
inline ProductFieldList fakeFields(const QString& productId)
{
    ProductFieldList fields;
    for (const QString& name : ProductFieldList::fieldNames())
        fields.append(name, name + QStringLiteral(" of ") + productId);
    return fields;
}

inline QString idOfLink(const QString& link)
{
    return ProductIdFromLink(link);
}

// Page loads answered from a table by product id: Found (fakeFields, without review figures when
// listed so) unless the id is listed as not found, timed out or aborting. Records every address and orders
// text asked for. `during` runs inside each load, as the user's clicks would run inside the real wait.
struct FakePages {
    QStringList urls;
    QStringList orders;
    QStringList notFound;
    QStringList timedOut;
    QStringList reviewsUnread; // found, but the review service gave no figures
    QString abortAt;           // the load of this id stops the run and reports the abort
    QString throwAt;           // the load of this id throws
    std::function<void(const QString& id)> during;

    ItemPageLoad loader()
    {
        return [this](const QString& url, const QString& ordersText, ProductFieldList& fields) {
            urls.append(url);
            orders.append(ordersText);
            const QString id = idOfLink(url);
            if (during)
                during(id);
            if (id == throwAt)
                throw std::runtime_error("page parse failed");
            if (id == abortAt) {
                testRunControl().requestStop();
                return ItemPageOutcome::Aborted;
            }
            if (notFound.contains(id))
                return ItemPageOutcome::NotFound;
            if (timedOut.contains(id))
                return ItemPageOutcome::TimedOut;
            fields = fakeFields(id);
            fields.setReviewsRead(!reviewsUnread.contains(id));
            return ItemPageOutcome::Found;
        };
    }

    QStringList ids() const
    {
        QStringList result;
        for (const QString& url : urls)
            result.append(idOfLink(url));
        return result;
    }
};

// Records the status line, hint, progress and busy switches.
struct RecordingReporter {
    QStringList statuses;
    QStringList hints;
    QList<int> progressMaxima;
    QList<int> progressValues;
    int finished = 0;
    int busyCount = 0;
    int idleCount = 0;
    bool busyNow = false;
    QStringList warnings;
    QStringList infos;

    RunReporter reporter()
    {
        RunReporter r;
        r.warning = [this](const QString& t) { warnings.append(t); };
        r.info = [this](const QString& t) { infos.append(t); };
        r.status = [this](const QString& t) { statuses.append(t); };
        r.hint = [this](const QString& t) { hints.append(t); };
        r.progressStart = [this](int m) { progressMaxima.append(m); };
        r.progress = [this](int v) { progressValues.append(v); };
        r.progressEnd = [this] { ++finished; };
        r.busy = [this](bool on) {
            ++(on ? busyCount : idleCount);
            busyNow = on;
        };
        return r;
    }
};

// Default tables, hosts and run flags for each test, restored afterwards.
class LinkRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultTables();
        Hosts::resetDefaults();
        affURL.clear();
        testRunControl().clearStop();
        testRunControl().setRunning(false);
    }
    void TearDown() override
    {
        testRunControl().clearStop();
        testRunControl().setRunning(false);
        Hosts::resetDefaults();
        FreeDefaultTables();
    }
};
