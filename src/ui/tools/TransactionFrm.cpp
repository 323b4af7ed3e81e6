/*
 * Builds and runs the transaction-history window. The constructor lays out a link bar, a summary
 * grid with its File menu and four chart tabs, and wires every control to a slot. Go hands the
 * link and the chosen maximum to CollectSalesHistory, which works on m_data. ProcessData then
 * turns m_data.records into the grid's summary rows and the country chart, and draws the date,
 * weekday and hour charts for grid row 1. The grid is read through cell() and gridRowCount(),
 * which count the header as row 0, so grid row r is table row r - 1. History files, CSV and TXT
 * exports and chart images go through the shared dialog provider, and a successful save or load
 * stores its folder as the working folder.
 */
#include "ui/tools/TransactionFrm.h"

#include "base/desktop/RunControl.h"
#include "base/desktop/RunReporter.h"
#include "base/text/TextHelpers.h"
#include "base/web/PageFetchers.h"
#include "platform/core/DialogProvider.h"
#include "platform/core/SaveFile.h"
#include "tools/ProductToolLinks.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/FormBuilder.h"
#include "ui/tools/ReviewChartView.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace FormBuilder;

namespace {
// Qt file-dialog filter listing both letter cases of the history extension, then a catch-all; the
// save and the load of history files both use it.
const QString kHistoryFilter =
    QStringLiteral("Pelorin Product History Data File (*.pphd *.PPHD);;All Files (*)");

QAction* menuItem(QMenu* menu, const char* name, const QString& text)
{
    QAction* item = menu->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

void rememberFolder(const QString& folder)
{
    // Updates the program-wide working folder first, then writes it to the settings file, so the
    // next dialog in any window starts there.
    WorkingDir = folder;
    StoreWorkingDir(SoftIniFile, WorkingDir);
}

void openFolder(const QString& folder)
{
    ShellOpen(folder);
}

QString imageFilter(const QString& ext)
{
    const QString upper = ext.toUpper();
    // For ext "png" this gives "PNG Image file (*.png *.PNG);;All Files (*)"; every caller here
    // passes the extension in lower case.
    return upper + QStringLiteral(" Image file (*.") + ext + QStringLiteral(" *.") + upper +
           QStringLiteral(");;All Files (*)");
}
} // namespace

TTransactionForm::TTransactionForm(QWidget* parent) : TConstrainedForm(parent)
{
    setObjectName(QStringLiteral("TransactionForm"));
    setWindowTitle(QStringLiteral("Product Transaction History"));
    TFormConstraints limits;
    limits.MinWidth = 800;
    limits.MinHeight = 600;
    // The window can be enlarged but not shrunk below 800 by 600, the size it opens with.
    setConstraints(limits);
    resize(800, 600);
    buildControls();
    // The memo stays hidden but still holds the country table as plain text, one entry per line.
    CountryCodeMemo->hide();
    CountryCodeMemo->setPlainText(SalesCountryTable().join(QLatin1Char('\n')));
    SetSalesGrid();
    StatusLabel1->clear();
    StatusLabel2->clear();
    StatusLabel3->clear();
    ProgressBar1->hide();
    // Opens on the "By Country" tab, the one chart that ProcessData draws for any non-empty record
    // list.
    ChartTabControl->setCurrentIndex(0);
}

TTransactionForm::~TTransactionForm()
{
    // The grid goes after this part of the form: its last changes must not reach the handler.
    SalesGrid->model()->disconnect(this);
}

// Every control gets this form or one of its panels as parent, so Qt deletes them with the form;
// the connections at the end need all of them built first.
void TTransactionForm::buildControls()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);
    ProductLinkEdit = edit(this, "ProductLinkEdit");
    addLabelled(top, this, QStringLiteral("Aliexpress Product Link:"), ProductLinkEdit);
    ViewBtn = button(this, "ViewBtn", QStringLiteral("View"));
    top->addWidget(ViewBtn);
    // The last argument selects index 7, so "1000" is shown at first; the collection receives the
    // text, not the index.
    NumPagesCBX = comboBox(this, "NumPagesCBX",
                           {QStringLiteral("80"), QStringLiteral("160"), QStringLiteral("240"),
                            QStringLiteral("320"), QStringLiteral("400"), QStringLiteral("600"),
                            QStringLiteral("800"), QStringLiteral("1000")},
                           7);
    addLabelled(top, this, QStringLiteral("Max transactions:"), NumPagesCBX);
    GoBtn = button(this, "GoBtn", QStringLiteral("Go"));
    AbortBtn = button(this, "AbortBtn", QStringLiteral("Abort"));
    AbortBtn->setEnabled(false);
    top->addWidget(GoBtn);
    top->addWidget(AbortBtn);
    CountryCodeMemo = memo(this, "CountryCodeMemo");
    root->addWidget(CountryCodeMemo);

    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);
    Layout10 = panel(this, "Layout10");
    auto* left = new QVBoxLayout(Layout10);
    left->setContentsMargins(0, 0, 0, 0);
    SalesGrid = new QTableWidget(Layout10);
    SalesGrid->setObjectName(QStringLiteral("SalesGrid"));
    // Cells are read-only and selected one by one; ShowCBXChange looks at these cell selections to
    // find the chosen country.
    SalesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SalesGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    SalesGrid->verticalHeader()->hide();
    left->addWidget(SalesGrid, 1);
    auto* under = new QHBoxLayout;
    left->addLayout(under);
    FileBtn = button(Layout10, "FileBtn", QStringLiteral("File"));
    TotalLabel = label(Layout10, "TotalLabel", QStringLiteral("Total Countries: 0"));
    under->addWidget(FileBtn);
    under->addWidget(TotalLabel, 1);
    body->addWidget(Layout10);

    FilePopup = new QMenu(this);
    FilePopup->setObjectName(QStringLiteral("FilePopup"));
    SaveProjectFileMI = menuItem(FilePopup, "SaveProjectFileMI", QStringLiteral("Save to project file"));
    LoadProjectFileMI = menuItem(FilePopup, "LoadProjectFileMI", QStringLiteral("Load from project file(s)"));
    FilePopup->addSeparator();
    QMenu* csv = FilePopup->addMenu(QStringLiteral("Save data to CSV file"));
    SaveToCSVSummaryMI = menuItem(csv, "SaveToCSVSummaryMI", QStringLiteral("Save summary data"));
    SaveToCSVAllMI = menuItem(csv, "SaveToCSVAllMI", QStringLiteral("Save all transactions data"));
    QMenu* txt = FilePopup->addMenu(QStringLiteral("Save data to TXT file"));
    SaveToTXTSummaryMI = menuItem(txt, "SaveToTXTSummaryMI", QStringLiteral("Save summary data"));
    SaveToTXTAllMI = menuItem(txt, "SaveToTXTAllMI", QStringLiteral("Save all transactions data"));
    FilePopup->addSeparator();
    ExportAllChartsToImagesMI =
        menuItem(FilePopup, "ExportAllChartsToImagesMI", QStringLiteral("Export all charts to JPG images"));
    FilePopup->addSeparator();
    MenuItem1 = menuItem(FilePopup, "MenuItem1", QStringLiteral("Open last working folder"));
    MenuItem2 = menuItem(FilePopup, "MenuItem2", QStringLiteral("Open install folder"));

    Layout13 = panel(this, "Layout13");
    auto* right = new QVBoxLayout(Layout13);
    right->setContentsMargins(0, 0, 0, 0);
    auto* settings = new QHBoxLayout;
    right->addLayout(settings);
    ShowCBX = comboBox(Layout13, "ShowCBX",
                       {QStringLiteral("Show Transactions"), QStringLiteral("Show Quantity"),
                        QStringLiteral("Show Revenue")});
    addLabelled(settings, Layout13, QStringLiteral("Chart settings:"), ShowCBX);
    ShowBarLabelsCB = checkBox(Layout13, "ShowBarLabelsCB", QStringLiteral("Show bar labels"));
    ShowBarLabelsCB->setChecked(true);
    Button1 = button(Layout13, "Button1", QStringLiteral("Export chart to image"));
    ClearBtn = button(Layout13, "ClearBtn", QStringLiteral("Clear"));
    settings->addWidget(ShowBarLabelsCB);
    settings->addWidget(Button1);
    settings->addWidget(ClearBtn);
    ExportImagePopup = new QMenu(this);
    ExportImagePopup->setObjectName(QStringLiteral("ExportImagePopup"));
    ExportImageJPGMI = menuItem(ExportImagePopup, "ExportImageJPGMI", QStringLiteral("Export chart to JPG"));
    ExportImagePNGMI = menuItem(ExportImagePopup, "ExportImagePNGMI", QStringLiteral("Export chart to PNG"));
    ExportImageBMPMI = menuItem(ExportImagePopup, "ExportImageBMPMI", QStringLiteral("Export chart to BMP"));

    ChartTabControl = new QTabWidget(Layout13);
    ChartTabControl->setObjectName(QStringLiteral("ChartTabControl"));
    // One entry per tab, in tab order; ExportImageMIClick indexes its charts and file prefixes by
    // the same tab index.
    const struct {
        ReviewChartView** chart;
        const char* name;
        const char* tab;
    } charts[] = {{&Chart1, "Chart1", "By Country"},
                  {&Chart2, "Chart2", "By Date"},
                  {&Chart3, "Chart3", "By Day of Week"},
                  {&Chart4, "Chart4", "By Hour of Day"}};
    for (const auto& c : charts) {
        auto* chart = new ReviewChartView(QString(), ChartTabControl);
        chart->setObjectName(QString::fromLatin1(c.name));
        chart->setYTitle(QStringLiteral("Number of transactions"));
        chart->setCrosshair(false);
        chart->setPanZoom(false);
        chart->setBarMarks(ReviewChartView::BarMarks::LabelAndValue);
        // Only the bar series the new view already holds at this point are recoloured.
        for (QAbstractSeries* series : chart->chart()->series())
            if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
                for (QBarSet* set : bars->barSets())
                    set->setColor(QColor(0x13, 0x8D, 0xE8));
        *c.chart = chart;
        ChartTabControl->addTab(chart, QString::fromLatin1(c.tab));
    }
    right->addWidget(ChartTabControl, 1);
    body->addWidget(Layout13, 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    root->addWidget(ProgressBar1);
    auto* status = new QStatusBar(this);
    StatusLabel1 = label(status, "StatusLabel1", QString());
    StatusLabel2 = label(status, "StatusLabel2", QString());
    StatusLabel3 = label(status, "StatusLabel3", QString());
    status->addWidget(StatusLabel1, 1);
    status->addWidget(StatusLabel2, 1);
    status->addWidget(StatusLabel3, 1);
    root->addWidget(status);

    connect(GoBtn, &QPushButton::clicked, this, &TTransactionForm::GoBtnClick);
    connect(AbortBtn, &QPushButton::clicked, this, &TTransactionForm::AbortBtnClick);
    connect(ViewBtn, &QPushButton::clicked, this, &TTransactionForm::ViewBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TTransactionForm::ClearBtnClick);
    // Both buttons open their popups on release, placed under the button's bottom-left corner.
    connect(FileBtn, &QPushButton::released, this, &TTransactionForm::FileBtnMouseUp);
    connect(Button1, &QPushButton::released, this, &TTransactionForm::ChartSaveBtnMouseUp);
    connect(SaveProjectFileMI, &QAction::triggered, this, &TTransactionForm::SaveProjectFileMIClick);
    connect(LoadProjectFileMI, &QAction::triggered, this, &TTransactionForm::LoadProjectFileMIClick);
    connect(SaveToCSVSummaryMI, &QAction::triggered, this, &TTransactionForm::SaveToCSVSummaryMIClick);
    connect(SaveToCSVAllMI, &QAction::triggered, this, &TTransactionForm::SaveToCSVAllMIClick);
    connect(SaveToTXTSummaryMI, &QAction::triggered, this, &TTransactionForm::SaveToTXTSummaryMIClick);
    connect(SaveToTXTAllMI, &QAction::triggered, this, &TTransactionForm::SaveToTXTAllMIClick);
    connect(ExportAllChartsToImagesMI, &QAction::triggered, this,
            &TTransactionForm::ExportAllChartsToImagesMIClick);
    connect(MenuItem1, &QAction::triggered, this, [] { OpenWorkingDir(SoftIniFile, WorkingDir); });
    connect(MenuItem2, &QAction::triggered, this, [] { ShellOpen(CurDir); });
    // One handler serves the three export items and tells them apart by the QAction it receives.
    connect(ExportImagePopup, &QMenu::triggered, this, &TTransactionForm::ExportImageMIClick);
    connect(ShowCBX, &QComboBox::currentIndexChanged, this, &TTransactionForm::ShowCBXChange);
    connect(ShowBarLabelsCB, &QCheckBox::toggled, this, &TTransactionForm::ShowBarLabelsCBChange);
    // The table reports 0-based rows; adding 1 turns them into grid rows, where 1 is the first
    // data row.
    connect(SalesGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int) { SalesGridDblClick(r + 1); });
    // The total label follows the grid's cells whatever writes them.
    QAbstractItemModel* cells = SalesGrid->model();
    connect(cells, &QAbstractItemModel::dataChanged, this, &TTransactionForm::SalesGridGetCellData);
    connect(cells, &QAbstractItemModel::rowsInserted, this, &TTransactionForm::SalesGridGetCellData);
    connect(cells, &QAbstractItemModel::rowsRemoved, this, &TTransactionForm::SalesGridGetCellData);
    connect(cells, &QAbstractItemModel::modelReset, this, &TTransactionForm::SalesGridGetCellData);
}

void TTransactionForm::FileBtnMouseUp()
{
    FilePopup->popup(FileBtn->mapToGlobal(FileBtn->rect().bottomLeft()));
}

void TTransactionForm::ChartSaveBtnMouseUp()
{
    ExportImagePopup->popup(Button1->mapToGlobal(Button1->rect().bottomLeft()));
}

void TTransactionForm::SaveToCSVSummaryMIClick()
{
    // The four save items differ only in the extension and in "Summary" or "All".
    SaveValues(QStringLiteral("csv"), QStringLiteral("Summary"));
}

void TTransactionForm::SaveToCSVAllMIClick()
{
    SaveValues(QStringLiteral("csv"), QStringLiteral("All"));
}

void TTransactionForm::SaveToTXTSummaryMIClick()
{
    SaveValues(QStringLiteral("txt"), QStringLiteral("Summary"));
}

void TTransactionForm::SaveToTXTAllMIClick()
{
    SaveValues(QStringLiteral("txt"), QStringLiteral("All"));
}

void TTransactionForm::SalesGridGetCellData()
{
    // Nothing is counted unless grid row 1 has a code; then the title row and grid row 1 are left
    // out. With four table rows, gridRowCount() is 5 and the label reads 3.
    const int countries = cell(1, 1).isEmpty() ? 0 : std::max(0, gridRowCount() - 2);
    TotalLabel->setText(QStringLiteral("Total Countries: ") + QString::number(countries));
}

void TTransactionForm::showEvent(QShowEvent* event)
{
    // The product id stays with the records it names: showing the window again keeps both.
    if (QWidget* main = parentWidget())
        move(main->x() + main->width() / 2 - width() / 2, main->y() + main->height() / 2 - height() / 2);
    TConstrainedForm::showEvent(event);
}

// ---- Grid -------------------------------------------------------------------------------------

QString TTransactionForm::cell(int col, int row) const
{
    // Row 0 is the header, not a table row; a missing header item reads as an empty string.
    if (row == 0) {
        const QTableWidgetItem* title = SalesGrid->horizontalHeaderItem(col);
        return title ? title->text() : QString();
    }
    // Empty cells and out-of-range rows have no item, and both read as an empty string.
    const QTableWidgetItem* item = SalesGrid->item(row - 1, col);
    return item ? item->text() : QString();
}

int TTransactionForm::gridRowCount() const
{
    // Counts the header as a row, so a grid with one table row reports 2.
    return SalesGrid->rowCount() + 1;
}

void TTransactionForm::SetSalesGrid()
{
    // clear() drops the header items as well as the cells, so the titles are set again below.
    SalesGrid->clear();
    SalesGrid->setColumnCount(5);
    // One empty table row is kept, so the reset grid has gridRowCount() 2 and an empty cell(1, 1),
    // the state the empty-data checks test for.
    SalesGrid->setRowCount(1);
    SalesGrid->setHorizontalHeaderLabels({QStringLiteral("Country"), QStringLiteral("Code"),
                                          QStringLiteral("Transactions"), QStringLiteral("Quantity"),
                                          QStringLiteral("Est. Revenue")});
    const int widths[] = {100, 40, 80, 60, 80};
    for (int c = 0; c < 5; ++c)
        SalesGrid->setColumnWidth(c, widths[c]);
    // Sets the total label for the freshly emptied grid.
    SalesGridGetCellData();
}

QList<QStringList> TTransactionForm::summaryRows() const
{
    QList<QStringList> rows;
    // Walks grid rows 1 to the last, header excluded; each row gets five strings, empty where a
    // cell has no item.
    for (int r = 1; r < gridRowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells.append(cell(c, r));
        rows.append(cells);
    }
    return rows;
}

// ---- Collection ---------------------------------------------------------------------------------

void TTransactionForm::setRunning(bool on)
{
    AbortBtn->setEnabled(on);
    GoBtn->setEnabled(!on); // a second Go during a run would share the run's records
    Layout10->setEnabled(!on);
    // The grid with its File button and the chart settings with the tabs are disabled during a
    // run, so no save, export or redraw reads m_data while the run holds it.
    Layout13->setEnabled(!on);
    ProgressBar1->setVisible(on);
}

void TTransactionForm::GoBtnClick()
{
    // The run state is static: one RunControl outlives each click and is reused by every later
    // run, across all windows of this class.
    static int stop = 0;
    static bool running = false;
    static RunControl control(stop, running);
    // m_abort is non-null only from here until the collection call returns, the only span in which
    // Abort or closing the window can reach the run.
    m_abort = &control;
    RunReporter reporter;
    reporter.warning = [](const QString& text) { ShowWarningMessage(text); };
    reporter.status = [this](const QString& text) { StatusLabel1->setText(text); };
    reporter.busy = [this](bool on) { setRunning(on); };
    reporter.progressStart = [this](int maximum) {
        ProgressBar1->setRange(0, maximum);
        ProgressBar1->setValue(0);
    };
    reporter.progress = [this](int value) { ProgressBar1->setValue(value); };
    reporter.progressEnd = [this] { ProgressBar1->hide(); };
    // When the collection calls it, pending events, the Abort click among them, are handled while
    // the run is still on the stack.
    reporter.processEvents = [] { QCoreApplication::processEvents(); };
    int skipped = 0;
    // The run reads the link and the maximum as they stand and works on m_data; its result decides
    // whether ProcessData rebuilds the grid and charts. The fetcher hands each URL to
    // MyGetContentsSecure and passes its error out through the reference.
    const bool summary = CollectSalesHistory(
        ProductLinkEdit->text(), NumPagesCBX->currentText(), m_data, control, reporter,
        [](const QString& url, QString& error) { return MyGetContentsSecure(url, &error); }, &skipped);
    m_abort = nullptr;
    if (summary)
        ProcessData();
    // Only a non-zero count is written to the third status label.
    if (skipped > 0)
        StatusLabel3->setText(QString::number(skipped) +
                              QStringLiteral(" transactions with unreadable dates left out"));
}

void TTransactionForm::AbortBtnClick()
{
    // Outside a run m_abort is null and the click does nothing.
    if (m_abort)
        m_abort->requestStop();
}

void TTransactionForm::reject()
{
    // The stop request goes out before the base class closes the window.
    AbortBtnClick();
    TConstrainedForm::reject();
}

void TTransactionForm::ViewBtnClick()
{
    // Surrounding whitespace is dropped, and an empty link opens nothing.
    const QString link = ProductLinkEdit->text().trimmed();
    if (!link.isEmpty())
        ShowWebpage(link);
}

// ---- History files ------------------------------------------------------------------------------

void TTransactionForm::SaveProjectFileMIClick()
{
    // Grid row 1 has no country name in the reset grid, and then nothing is saved.
    if (cell(0, 1).isEmpty()) {
        ShowWarningMessage(QStringLiteral("There is no data loaded"));
        return;
    }
    const QString chosen = DialogProvider::instance().saveFileName(
        QStringLiteral("Save"), WorkingDir, kHistoryFilter, SalesHistoryFileName(m_data.productId));
    if (chosen.isEmpty())
        return;
    // Ensures the file name ends in .pphd whatever the user typed.
    const QString name = ForceExtension(chosen, QStringLiteral("pphd"));
    // The link the shown records came from; the edit may already hold the next product's.
    const QString link = m_data.link.isEmpty() ? ProductLinkEdit->text() : m_data.link;
    // On a write error the message is shown and the working folder is left unchanged.
    const QString error = SaveFile::write(name, SalesHistoryFileBytes(m_data, link));
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    rememberFolder(QFileInfo(name).absolutePath());
}

void TTransactionForm::LoadProjectFileMIClick()
{
    const QString chosen =
        DialogProvider::instance().openFileName(QStringLiteral("Open"), WorkingDir, kHistoryFilter);
    if (chosen.isEmpty())
        return;
    QFile f(chosen);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowErrorMessage(QStringLiteral("Cannot open file \"") + chosen + QStringLiteral("\". ") +
                         f.errorString());
        return;
    }
    // The whole file is read at once and decoded as UTF-8 before it is parsed.
    const SalesHistoryFile file = ReadSalesHistoryText(QString::fromUtf8(f.readAll()));
    // Only a file classed as another product needs confirmation; declining returns with m_data,
    // the grid and the charts unchanged.
    if (SalesLoadCaseFor(m_data, file) == SalesLoadCase::OtherProduct &&
        !ConfirmMessage(SalesOtherProductQuestion()))
        return;
    ApplySalesHistoryFile(m_data, file);
    // A file without a link leaves the edit's text as it is.
    if (!file.link.isEmpty())
        ProductLinkEdit->setText(file.link);
    ProcessData();
    // The first status label gets the record count of the loaded data.
    StatusLabel1->setText(QStringLiteral("Total: ") + QString::number(m_data.records.size()));
    rememberFolder(QFileInfo(chosen).absolutePath());
}

void TTransactionForm::ClearBtnClick()
{
    // The "Code" header is set by every SetSalesGrid call, so the test that matters is whether
    // grid row 1 has a code; an empty grid asks nothing.
    if (cell(1, 0).isEmpty() || cell(1, 1).isEmpty())
        return;
    if (ConfirmMessage(QStringLiteral("Clear all data?")))
        ClearAll();
}

void TTransactionForm::ClearAll()
{
    SetSalesGrid();
    m_data.productId.clear();
    m_data.link.clear();
    for (ReviewChartView* chart : {Chart1, Chart2, Chart3, Chart4})
        chart->clearPoints();
    StatusLabel1->clear();
    StatusLabel2->clear();
    StatusLabel3->clear();
}

// ---- Summary and charts -------------------------------------------------------------------------

SalesShow TTransactionForm::chartShow() const
{
    // Index 0 and any other index, including -1 for no selection, mean transactions.
    switch (ShowCBX->currentIndex()) {
    case 1:
        return SalesShow::Quantity;
    case 2:
        return SalesShow::Revenue;
    default:
        return SalesShow::Transactions;
    }
}

double TTransactionForm::price() const
{
    return SalesPrice(m_data.productPrice);
}

void TTransactionForm::drawChart(ReviewChartView* chart, const SalesChartData& data)
{
    // Starting at 0 means an empty list, or one holding only negatives, passes 0 as the highest
    // value; for values 3, 7, 2 it passes 7.
    double highest = 0;
    for (double v : data.values)
        highest = std::max(highest, v);
    chart->setTitle(data.title);
    chart->setPoints(data.labels, data.values, highest);
    // Reapplies the check box's state to all four charts, so the chart just drawn follows it as
    // well.
    ShowBarLabelsCBChange();
}

void TTransactionForm::ProcessData()
{
    if (m_data.records.isEmpty()) {
        // A product without records shows none, not the last product's.
        SetSalesGrid();
        for (ReviewChartView* chart : {Chart1, Chart2, Chart3, Chart4})
            chart->clearPoints();
        return;
    }
    // The country chart needs only the records, so it is drawn before the grid is rebuilt.
    TransByCountry();
    const QList<QStringList> rows = SalesSummaryRows(m_data.records, price());
    SetSalesGrid();
    // Replaces the single empty row left by SetSalesGrid with one table row per summary row; at()
    // requires every summary row to hold at least five cells.
    SalesGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 5; ++c)
            SalesGrid->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
    // The detail charts start with grid row 1; if the summary gave no rows, gridRowCount() is 1
    // and rowChosen stops all three.
    TransByDate(1);
    TransByDayWeek(1);
    TransByHour(1);
}

void TTransactionForm::TransByCountry()
{
    drawChart(Chart1, SalesCountryChart(m_data.records, chartShow(), price()));
}

bool TTransactionForm::rowChosen(int row, QString* name, QString* code) const
{
    // Valid grid rows run from 1 to gridRowCount() - 1. The outputs are written before the name
    // check, so a false return may still leave them filled.
    if (row <= 0 || row >= gridRowCount())
        return false;
    *name = cell(0, row);
    *code = cell(1, row);
    return !name->isEmpty();
}

void TTransactionForm::TransByDate(int row)
{
    QString name;
    QString code;
    if (!rowChosen(row, &name, &code))
        return;
    const SalesChartData chart = SalesDateChart(m_data.records, name, code, chartShow(), price());
    drawChart(Chart2, chart);
    // Counts the labels of the date chart just drawn.
    StatusLabel2->setText(QStringLiteral("Total days of transactions found: ") +
                          QString::number(chart.labels.size()));
}

void TTransactionForm::TransByDayWeek(int row)
{
    QString name;
    QString code;
    if (rowChosen(row, &name, &code))
        drawChart(Chart3, SalesWeekdayChart(m_data.records, name, code, chartShow(), price()));
}

void TTransactionForm::TransByHour(int row)
{
    QString name;
    QString code;
    if (rowChosen(row, &name, &code))
        drawChart(Chart4, SalesHourChart(m_data.records, name, code, chartShow(), price()));
}

void TTransactionForm::ShowCBXChange()
{
    // There is nothing to redraw while grid row 1 has no country name.
    if (cell(0, 1).isEmpty())
        return;
    int row = 1;
    // Only columns 1 to 4 are checked, and among selected cells the last grid row scanned wins:
    // with cells selected in grid rows 2 and 4, row becomes 4; with none selected, row stays 1.
    for (int r = 1; r < gridRowCount(); ++r)
        for (int c = 1; c < 5; ++c)
            if (SalesGrid->item(r - 1, c) && SalesGrid->item(r - 1, c)->isSelected())
                row = r;
    // The country chart is redrawn with the new measure, and the three detail charts follow the
    // row found.
    TransByCountry();
    TransByDate(row);
    TransByDayWeek(row);
    TransByHour(row);
}

void TTransactionForm::ShowBarLabelsCBChange()
{
    for (ReviewChartView* chart : {Chart1, Chart2, Chart3, Chart4})
        chart->setBarMarksVisible(ShowBarLabelsCB->isChecked());
}

void TTransactionForm::SalesGridDblClick(int row)
{
    // Rows with an empty country name are ignored.
    if (row <= 0 || cell(0, row).isEmpty())
        return;
    TransByDate(row);
    TransByDayWeek(row);
    TransByHour(row);
    StatusLabel3->setText(QStringLiteral("Charts for ") + cell(0, row) + QStringLiteral(" selected"));
    // From the country tab the view moves to "By Date" so the redraw is seen; a detail tab that is
    // already current stays.
    if (ChartTabControl->currentIndex() == 0)
        ChartTabControl->setCurrentIndex(1);
}

// ---- Exports ----------------------------------------------------------------------------------

void TTransactionForm::ExportImageMIClick(QAction* item)
{
    const int tab = ChartTabControl->currentIndex();
    ReviewChartView* const charts[] = {Chart1, Chart2, Chart3, Chart4};
    // The clamp maps -1, meaning no current tab, to the first chart; the array follows tab order.
    ReviewChartView* chart = charts[std::clamp(tab, 0, 3)];
    if (chart->pointCount() == 0) {
        ShowWarningMessage(QStringLiteral("There is no data in the chart"));
        return;
    }
    // Any item other than the PNG and BMP ones, the JPG item included, exports JPG.
    const QString ext = item == ExportImagePNGMI   ? QStringLiteral("png")
                        : item == ExportImageBMPMI ? QStringLiteral("bmp")
                                                   : QStringLiteral("jpg");
    const QString prefixes[] = {
        QStringLiteral("transactions-by-country-"), QStringLiteral("transactions-by-date-"),
        QStringLiteral("transactions-by-dayofweek-"), QStringLiteral("transactions-by-hourofday-")};
    const QString chosen = DialogProvider::instance().saveFileName(
        QStringLiteral("Save"), WorkingDir, imageFilter(ext),
        prefixes[std::clamp(tab, 0, 3)] + m_data.productId + QLatin1Char('.') + ext);
    if (chosen.isEmpty())
        return;
    const QString name = ForceExtension(chosen, ext);
    // The image format is the extension in upper case, for example "PNG", passed as Latin-1 bytes.
    const QString error = chart->saveImage(name, ext.toUpper().toLatin1().constData());
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    const QString folder = QFileInfo(name).absolutePath();
    rememberFolder(folder);
    // After a successful export the folder is stored and then opened.
    openFolder(folder);
}

void TTransactionForm::ExportAllChartsToImagesMIClick()
{
    const QString folder =
        DialogProvider::instance().folderName(QStringLiteral("Select a directory"), WorkingDir);
    if (folder.isEmpty())
        return;
    const struct {
        ReviewChartView* chart;
        const char* suffix;
    } charts[] = {{Chart1, "-ByCountry.jpg"},
                  {Chart2, "-ByDate.jpg"},
                  {Chart3, "-ByDayOfWeek.jpg"},
                  {Chart4, "-ByHourOfDay.jpg"}};
    // The id may come from a loaded file: only the characters a file name may take from it.
    const QString id = SafeFileNamePart(m_data.productId);
    // Files are written as folder/Chart-<id><suffix>, so id 123 gives "Chart-123-ByCountry.jpg"
    // first. The first failure ends the loop, and images already written are kept.
    for (const auto& c : charts) {
        const QString error = c.chart->saveImage(
            folder + QStringLiteral("/Chart-") + id + QString::fromLatin1(c.suffix), "JPG");
        if (!error.isEmpty()) {
            ShowErrorMessage(error);
            return;
        }
    }
    // The folder is stored with a trailing slash, whereas the single-image export stores
    // absolutePath() as it is.
    rememberFolder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    openFolder(folder);
}

void TTransactionForm::SaveValues(const QString& ext, const QString& kind)
{
    // The reset grid has exactly one empty row, so a gridRowCount() of 2 with no code in row 1
    // means there is nothing to save.
    if (gridRowCount() == 2 && cell(1, 1).isEmpty()) {
        ShowWarningMessage(QStringLiteral("The data table is empty"));
        return;
    }
    const QString filter = ext == QLatin1String("csv")
                               ? QStringLiteral("Comma Delimited Files (*.csv *.CSV);;All Files (*)")
                               : QStringLiteral("Text Files (*.txt *.TXT);;All Files (*)");
    // Any kind other than "Summary" exports every record.
    const bool summary = kind == QLatin1String("Summary");
    const QString proposed =
        (summary ? QStringLiteral("product-data-summary") : QStringLiteral("product-data-transactions")) +
        m_data.productId + QLatin1Char('.') + ext;
    const QString chosen =
        DialogProvider::instance().saveFileName(QStringLiteral("Save"), WorkingDir, filter, proposed);
    if (chosen.isEmpty())
        return;
    const QString name = ForceExtension(chosen, ext);
    const QStringList lines =
        summary ? SalesSummaryExportLines(summaryRows()) : SalesAllExportLines(m_data.records);
    const QString error = SaveFile::write(name, SalesTextFileBytes(lines));
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    const QString folder = QFileInfo(name).absolutePath();
    rememberFolder(folder);
    // As with images, a successful save stores the folder and opens it.
    openFolder(folder);
}
