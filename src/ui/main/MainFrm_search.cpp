// The Product Search tab's keyword search (the AliExpress sub-tab), the older search beside it,
// and the binding of the search controls of both search-page tabs.
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include "base/DefaultTables.h"
#include "base/DesktopHelpers.h"
#include "base/PageFetchers.h"
#include "base/TextHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/gui/BusyIndicator.h"
#include "search/CategoryList.h"
#include "search/OlderSearchRow.h"
#include "search/OlderSearchRun.h"
#include "search/ProductPageParser.h"
#include "search/ResultRow.h"
#include "search/SearchAddresses.h"
#include "search/SearchInputChecks.h"
#include "search/SearchPagesRun.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/browser/ScrapeBrowserPageSource.h"
#include "ui/main/MainFormRunReporter.h"
#include "ui/main/RunGuard.h"
#include "ui/search/CatFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Passes the key code of every key released in the watched widget.
class KeyReleaseHook : public QObject {
public:
    KeyReleaseHook(QObject* watched, std::function<void(int)> onRelease)
        : QObject(watched), m_onRelease(std::move(onRelease))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                m_onRelease(key->key());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> m_onRelease;
};

// The pages of the range, their search addresses built from the AliExpress sub-tab's filters as
// the run reaches them.
SearchPageList keywordSearchPages(const TMainForm& f)
{
    KeywordSearchFilters filters;
    filters.phrase = f.SearchEdit->text();
    filters.categoryId = f.KSCategoriesCBX->currentText() == QLatin1String("All")
                             ? QString()
                             : CategoryIdOf(f.KSCategoryLine());
    filters.sortIndex = f.SortByCBX->currentIndex();
    filters.withDiscount = f.SearchDiscountCB->isChecked();
    filters.choiceDelivery = f.SearchChoiceCB->isChecked();
    filters.freeShipping = f.SearchFreeShippingCB->isChecked();
    filters.shipFromIndex = f.ShipsFromCBX->currentIndex();
    filters.minPrice = f.MinPriceEdit->text();
    filters.maxPrice = f.MaxPriceEdit->text();
    SearchPageList pages;
    pages.range = ReadPageRange(f.PageStartEdit->text(), f.PageEndEdit->text());
    pages.addressOf = [filters](int page) { return KeywordSearchAddress(filters, page); };
    return pages;
}

// The last of a run's end steps: the error that ended it, shown once the window is idle again.
void showRunError(const QString& error)
{
    if (!error.isEmpty())
        ShowErrorMessage(error);
}
} // namespace

void TMainForm::bindSearchEngines()
{
    connect(AliGoBtn, &QPushButton::clicked, this, &TMainForm::AliSearchNew2);
    new KeyReleaseHook(SearchEdit, [this](int key) { SearchEditKeyUp(key); });

    // The line the picker chose for this tab is kept with the box's item, so the search takes the
    // id of the category the box shows, even after the Keyword Generator tab's picker chose another.
    connect(KSCategoriesCBX, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && gtab == QLatin1String("KS") && !KSCategoriesCBX->itemData(index).isValid())
            KSCategoriesCBX->setItemData(index, SelectedCatData);
    });
}

QString TMainForm::KSCategoryLine() const
{
    const QVariant line = KSCategoriesCBX->currentData();
    return line.isValid() ? line.toString() : SelectedCatData;
}

RunReporter TMainForm::searchRunReporter()
{
    RunReporter r;
    r.status = [this](const QString& text) { StatusLabel2->setText(text); };
    r.hint = [this](const QString& text) { StatusLabel3->setText(text); };
    r.progressStart = [this](int maximum) { StartProgress(qMax(maximum, 1)); };
    r.progress = [this](int value) { SetProgress(value); };
    r.info = [](const QString& text) { ShowInfoMessage(text); };
    r.processEvents = [] { QCoreApplication::processEvents(); };
    return r;
}

void TMainForm::SearchEditKeyUp(int Key)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        AliSearchNew2();
}

bool TMainForm::SearchMayStart(const QString& warning, std::optional<RunGuard>& guard)
{
    if (!warning.isEmpty()) {
        ShowWarningMessage(warning);
        return false;
    }
    if (!ScrapeBrowserForm)
        return false;
    guard.emplace();
    return guard->started();
}

QString TMainForm::RunSearchPages(const SearchPagesRun::Setup& setup, ResultGrid* tab,
                                  const std::function<QString()>& markup)
{
    GridModel& grid = *tab->grid();
    SearchRowWriter writer;
    writer.beginUpdate = [&grid] { grid.beginUpdate(); };
    writer.endUpdate = [&grid] { grid.endUpdate(); };
    writer.writeRow = [&grid, markup](const SearchRowValues& row) { WriteSearchRow(grid, row, markup()); };
    writer.autosave = [this, tab] { return WriteTabAutosave(tab); };

    ScrapeBrowserPageSource source(*ScrapeBrowserForm);
    SearchPagesRun run(ProgramRunControl(), source, writer, searchRunReporter());
    const SearchPagesRun::Result result = run.run(setup);
    const QString saveError = FlushAutosaves();
    return result.error.isEmpty() ? saveError : result.error;
}

QString TMainForm::keywordSearchWarning() const
{
    return CheckKeywordSearchInput(SearchEdit->text(), MinPriceEdit->text(), MaxPriceEdit->text(),
                                   PageStartEdit->text(), PageEndEdit->text());
}

void TMainForm::AliSearchNew2()
{
    std::optional<RunGuard> guard;
    if (!SearchMayStart(keywordSearchWarning(), guard))
        return;

    const QString category = KSCategoriesCBX->currentText();
    const SearchPageList pages = keywordSearchPages(*this);

    SearchPagesRun::Setup setup;
    setup.kind = SearchPagesRun::Kind::KeywordSearch;
    SearchPagesRun::Category searched;
    searched.name = category;
    searched.pages = pages;
    setup.categories = {searched};
    setup.searchPhrase = TrimLowAscii(SearchEdit->text());
    setup.shipFrom = ShipFromName(ShipsFromCBX->currentIndex());
    setup.presentIds = ProductIdsInGrid(*KSGrid->grid());
    setup.autosave = KS_AutoSaveCB->isChecked();
    setup.countries = Countries;

    QCoreApplication::processEvents();
    const QList<QWidget*> tabControls = {KSLeftLayout, KSBottomLayout, KSMoreBtn, KS_AutoSaveCB};
    SetBusy(true, tabControls, pages.count());
    QCoreApplication::processEvents();

    const QString error = RunSearchPages(setup, KSGrid, [this] { return ActiveMarkupText(*this); });

    SetBusy(false, tabControls);
    showRunError(error);
}

void TMainForm::AliSearchNew()
{
    std::optional<RunGuard> guard;
    if (!SearchMayStart(keywordSearchWarning(), guard))
        return;

    const QString category = KSCategoriesCBX->currentText();
    const SearchPageList pages = keywordSearchPages(*this);

    OlderSearchRun::Setup setup;
    setup.pages = pages;
    setup.searchPhrase = TrimLowAscii(SearchEdit->text());
    setup.category = category;
    setup.shipFrom = ShipFromName(ShipsFromCBX->currentIndex());
    setup.presentIds = ProductIdsInGrid(*KSGrid->grid());
    setup.autosave = KS_AutoSaveCB->isChecked();

    SetBusy(true, {KSLeftLayout, KSBottomLayout}, pages.count());
    QCoreApplication::processEvents();

    GridModel& grid = *KSGrid->grid();
    OlderSearchRun::Writer writer;
    writer.writeRow = [&grid](const SearchPageItem& item, const ProductFieldList& fields) {
        WriteOlderSearchRow(grid, item, fields);
    };
    writer.autosave = [this] { return WriteTabAutosave(KSGrid); };
    // The review figures come from the review service; a failed request leaves their placeholders.
    auto parse = [this](const QString& page, const QString& orders) {
        return ::ParseProduct(
            page, [](const QString& url) { return MyGetContentsSecure(url); }, ActiveMarkupText(*this),
            orders);
    };

    ScrapeBrowserPageSource source(*ScrapeBrowserForm);
    const RunReporter reporter = searchRunReporter();
    OlderSearchRun run(ProgramRunControl(), source, parse, writer, reporter);
    const OlderSearchRun::Result result = run.run(setup);
    const QString saveError = FlushAutosaves();

    SetBusy(false, {KSLeftLayout, KSBottomLayout});
    KSLeftLayout->setEnabled(true);
    KSBottomLayout->setEnabled(true);
    showRunError(result.error.isEmpty() ? saveError : result.error);
}
