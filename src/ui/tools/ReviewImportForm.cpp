/*
 * Builds the shared review-import dialog: a grid of product links paired with store entries,
 * search options, list commands, project-file save and load, and a "Go" run that writes a CSV. The
 * constructor lays out every widget and connects each button, menu item and grid change to a
 * handler; a builder passes a Texts value and may add its own connections. Go reads the link rows,
 * checks them, asks for a CSV name, builds a ReviewCollection from a reporter, a page loader, a
 * fetcher and an approval callback, and hands it to RunReviewImport. The program-wide RunControl
 * carries stop requests from Abort and from closing the window to the running import, and m_busy
 * records whether this window's own run is going.
 */
#include "ui/tools/ReviewImportForm.h"

#include "base/desktop/RunControl.h"
#include "base/settings/AutosaveRecovery.h"
#include "base/settings/DefaultTables.h"
#include "base/text/TextHelpers.h"
#include "base/web/PageFetchers.h"
#include "base/web/ScraperSwitch.h"
#include "grids/FileCommands.h"
#include "maker/RemoteData.h"
#include "platform/core/DialogProvider.h"
#include "platform/core/GridModel.h"
#include "platform/gui/BusyIndicator.h"
#include "platform/gui/GridView.h"
#include "tools/ReviewCollection.h"
#include "tools/ReviewCountryItems.h"
#include "tools/ReviewImportLinks.h"
#include "ui/browser/BrowserItemPageLoad.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/FileExtensionChecks.h"
#include "ui/common/FormBuilder.h"
#include "ui/common/FormPlacement.h"
#include "ui/main/RunGuard.h"
#include "ui/main/RunState.h"
#include "ui/tools/ProductReviewFrm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Creates a radio button on the given parent and gives it an object name; grouping and layout are
// left to the caller.
QRadioButton* radio(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Adds an action to the menu and names it; the name is a QString because one caller passes the
// name held in Texts.
QAction* menuItem(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

// Passed to the reporter and called during project loading so the window repaints and clicks such
// as Abort are handled while long loops run on the GUI thread.
void processEvents()
{
    QCoreApplication::processEvents();
}
} // namespace

// Builds the dialog top to bottom: instructions and store link, the options grid, the images
// notice, the links grid with its popup, the command buttons and the status row. The connections
// come last, once every widget they name exists, and SetLinksGrid then gives the grid its starting
// layout and first total. m_control points at the run control from ProgramRunControl, so a stop
// asked here reaches any run that reads the same object.
ReviewImportForm::ReviewImportForm(const QString& objectName, const QString& title, Texts texts,
                                   QWidget* parent)
    : QDialog(parent), m_texts(std::move(texts)), m_control(&ProgramRunControl())
{
    setObjectName(objectName);
    setWindowTitle(title);
    setMinimumSize(585, 500);

    auto* column = new QVBoxLayout(this);
    auto* instructions = FormBuilder::label(this, "InstructionsLabel", m_texts.instructions);
    instructions->setWordWrap(true);
    column->addWidget(instructions);
    // The text is wrapped in a dummy anchor so linkActivated fires on a click; the href is ignored
    // and LinkLabelClick opens Texts.linkUrl.
    LinkLabel = FormBuilder::label(
        this, "LinkLabel", QStringLiteral("<a href=\"#\">") + m_texts.linkLabel + QStringLiteral("</a>"));
    LinkLabel->setTextFormat(Qt::RichText);
    connect(LinkLabel, &QLabel::linkActivated, this, &ReviewImportForm::LinkLabelClick);
    column->addWidget(LinkLabel);

    // The country table is filled by the main window's start-up, which runs before this window exists.
    MaxReviewsCBX =
        FormBuilder::comboBox(this, "MaxReviewsCBX",
                              QStringLiteral("20,50,100,150,200,300,400,500,600").split(QLatin1Char(',')), 0);
    // Default index 5 selects the sixth item, "All positive"; options() passes the raw index as
    // starIndex, so the order of these items is part of what the collection reads.
    RatingsCBX = FormBuilder::comboBox(
        this, "RatingsCBX",
        QStringLiteral("5 star,4 star,3 star,2 star,1 star,All positive,All negative,All stars")
            .split(QLatin1Char(',')),
        5);
    // options() turns the chosen index and text back into a country code with
    // ReviewCountryCodeFromItem.
    CountriesCBX = FormBuilder::comboBox(this, "CountriesCBX", reviewCountryItems(countryCodes), 0);
    CountriesCBX->setMaxVisibleItems(10);
    auto* options = new QGridLayout;
    options->addWidget(
        FormBuilder::label(this, "MaxReviewsLabel", QStringLiteral("Max reviews to search per product:")), 0,
        0);
    options->addWidget(MaxReviewsCBX, 0, 1);
    options->addWidget(FormBuilder::label(this, "RatingsLabel", QStringLiteral("Star rating per review:")), 1,
                       0);
    options->addWidget(RatingsCBX, 1, 1);
    options->addWidget(FormBuilder::label(this, "CountriesLabel", QStringLiteral("Reviewer country:")), 2, 0);
    options->addWidget(CountriesCBX, 2, 1);
    TextOnlyRB = radio(this, "TextOnlyRB", QStringLiteral("Do not include images in reviews"));
    IncludeImagesRB = radio(this, "IncludeImagesRB", QStringLiteral("Include images in reviews"));
    OnlyIncludeImagesRB =
        radio(this, "OnlyIncludeImagesRB", QStringLiteral("ONLY extract reviews with images"));
    // Text-only starts checked, which matches the images notice starting hidden; the QButtonGroup
    // keeps the three choices exclusive.
    TextOnlyRB->setChecked(true);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : {TextOnlyRB, IncludeImagesRB, OnlyIncludeImagesRB})
        group->addButton(b);
    options->addWidget(TextOnlyRB, 0, 2);
    options->addWidget(IncludeImagesRB, 1, 2);
    options->addWidget(OnlyIncludeImagesRB, 2, 2);
    ManuallyApproveCBX = FormBuilder::checkBox(this, "ManuallyApproveCBX",
                                               QStringLiteral("Manually approve and edit each review"));
    options->addWidget(ManuallyApproveCBX, 3, 0, 1, 2);
    MyCountryCB = FormBuilder::checkBox(this, "MyCountryCB",
                                        QStringLiteral("Only include reviews from my defined country"));
    // Never added to a layout and hidden, yet options() still reads its checked state into
    // onlyFromMyCountry.
    MyCountryCB->hide();
    column->addLayout(options);

    MessageLayout = FormBuilder::panel(this, "MessageLayout");
    auto* notice = new QVBoxLayout(MessageLayout);
    auto* noticeText = FormBuilder::label(
        MessageLayout, "TMSFMXHTMLText2",
        QStringLiteral(
            "If you include images inside reviews, you MUST insert our custom javascript code into your "
            "Shopify theme template. Watch our help video showing you how and where to get the code. "
            "Click the \"Help\" button below, or <a href=\"#video17\">watch VIDEO #17 here</a>."));
    noticeText->setTextFormat(Qt::RichText);
    noticeText->setWordWrap(true);
    // Without a help page there is no video on it to open.
    connect(noticeText, &QLabel::linkActivated, this, [] {
        if (!HelpURL.trimmed().isEmpty())
            ShowWebpage(HelpURL + QStringLiteral("#video17"));
    });
    notice->addWidget(noticeText);
    // Starts hidden; the Shopify builder shows it when an image option is clicked.
    MessageLayout->hide();
    column->addWidget(MessageLayout);

    Layout2 = FormBuilder::panel(this, "Layout2");
    auto* listArea = new QVBoxLayout(Layout2);
    listArea->setContentsMargins(0, 0, 0, 0);
    LinksGrid = new GridView(Layout2);
    LinksGrid->setObjectName(QStringLiteral("LinksGrid"));
    LinksGrid->setEditable(true);
    LinksGrid->verticalHeader()->setDefaultSectionSize(25);
    LinksGrid->grid()->setName(QStringLiteral("LinksGrid"));
    // Every edit passes through LinksGridValidate, which may rewrite the text in place; the hook
    // then returns true, so a bad entry is turned away by restoring the old text, not by refusing
    // the edit.
    LinksGrid->setValidateHook([this](int col, int row, QString& text) {
        LinksGridValidate(col, row, text);
        return true;
    });
    listArea->addWidget(LinksGrid);
    column->addWidget(Layout2, 1);

    // The popup's Add, Delete and Clear all reuse the handlers of the buttons below, connected at
    // the end of the constructor.
    GridPopup = new QMenu(this);
    GridPopup->setObjectName(QStringLiteral("GridPopup"));
    AddMI = menuItem(GridPopup, QStringLiteral("AddMI"), QStringLiteral("Add new row"));
    DeleteMI = menuItem(GridPopup, QStringLiteral("DeleteMI"), m_texts.deleteItem);
    ClearAllMI = menuItem(GridPopup, QStringLiteral("ClearAllMI"), QStringLiteral("Clear all"));
    GridPopup->addSeparator();
    ViewMI = menuItem(GridPopup, QStringLiteral("ViewMI"), m_texts.viewItem);
    LinksGrid->setPopupMenu(GridPopup);

    Layout3 = FormBuilder::panel(this, "Layout3");
    auto* buttons = new QHBoxLayout(Layout3);
    buttons->setContentsMargins(0, 0, 0, 0);
    AddBtn = FormBuilder::button(Layout3, "AddBtn", QStringLiteral("Add"));
    DeleteBtn = FormBuilder::button(Layout3, "DeleteBtn", QStringLiteral("Delete"));
    ClearBtn = FormBuilder::button(Layout3, "ClearBtn", QStringLiteral("Clear"));
    FileBtn = FormBuilder::button(Layout3, "FileBtn", QStringLiteral("File"));
    HelpBtn2 = FormBuilder::button(Layout3, "HelpBtn2", QStringLiteral("Help"));
    // Close is added after the stretch so it sits at the right end; it lives in Layout3, so
    // setBusy disables it during a run.
    CancelBtn = FormBuilder::button(Layout3, "CancelBtn", QStringLiteral("Close"));
    for (QPushButton* b : {AddBtn, DeleteBtn, ClearBtn, FileBtn, HelpBtn2})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    column->addWidget(Layout3);

    FilePopup = new QMenu(this);
    FilePopup->setObjectName(QStringLiteral("FilePopup"));
    SaveProjectFileMI =
        menuItem(FilePopup, QStringLiteral("SaveProjectFileMI"), QStringLiteral("Save to project file"));
    OpenProjectFileMI =
        menuItem(FilePopup, QStringLiteral("OpenProjectFileMI"), QStringLiteral("Open from project file(s)"));
    FilePopup->addSeparator();
    // The object name comes from Texts.openWorkingName, so each builder keeps its own name for
    // this item.
    OpenWorkingMI = menuItem(FilePopup, m_texts.openWorkingName, QStringLiteral("Open last working folder"));
    MenuItem6 = menuItem(FilePopup, QStringLiteral("MenuItem6"), QStringLiteral("Open install folder"));

    auto* status = new QHBoxLayout;
    StatusLabel1 = FormBuilder::label(this, "StatusLabel1", QString());
    // Plain text so status messages and failure notes are never read as rich text.
    StatusLabel1->setTextFormat(Qt::PlainText);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The progress bar, busy indicator and Abort start hidden or disabled; setBusy switches them
    // together for a Go run, while project loading drives the bar and Abort by itself.
    ProgressBar1->hide();
    MyIndicator = new BusyIndicator(this);
    MyIndicator->setObjectName(QStringLiteral("MyIndicator"));
    MyIndicator->hide();
    MyIndicator->setEnabled(false);
    AbortBtn = FormBuilder::button(this, "AbortBtn", QStringLiteral("Abort"));
    AbortBtn->setEnabled(false);
    GoBtn = FormBuilder::button(this, "GoBtn", QStringLiteral("Go"));
    status->addWidget(StatusLabel1, 1);
    status->addWidget(ProgressBar1);
    status->addWidget(MyIndicator);
    status->addWidget(AbortBtn);
    status->addWidget(GoBtn);
    column->addLayout(status);

    connect(AddBtn, &QPushButton::clicked, this, &ReviewImportForm::AddBtnClick);
    connect(AddMI, &QAction::triggered, this, &ReviewImportForm::AddBtnClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &ReviewImportForm::DeleteBtnClick);
    connect(DeleteMI, &QAction::triggered, this, &ReviewImportForm::DeleteBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &ReviewImportForm::ClearBtnClick);
    connect(ClearAllMI, &QAction::triggered, this, &ReviewImportForm::ClearBtnClick);
    connect(ViewMI, &QAction::triggered, this, &ReviewImportForm::ViewMIClick);
    // currentIndexChanged also fires when CountriesCBXChange moves the index, so that handler runs
    // again on the item it moved to.
    connect(CountriesCBX, &QComboBox::currentIndexChanged, this, &ReviewImportForm::CountriesCBXChange);
    connect(FileBtn, &QPushButton::clicked, this, &ReviewImportForm::FileBtnClick);
    connect(SaveProjectFileMI, &QAction::triggered, this, &ReviewImportForm::SaveProjectFileMIClick);
    connect(OpenProjectFileMI, &QAction::triggered, this, &ReviewImportForm::OpenProjectFileMIClick);
    // These lambdas read the globals at click time, so they follow later changes to WorkingDir.
    connect(OpenWorkingMI, &QAction::triggered, this, [] { OpenWorkingDir(SoftIniFile, WorkingDir); });
    connect(MenuItem6, &QAction::triggered, this, [] { ShellOpen(CurDir); });
    connect(HelpBtn2, &QPushButton::clicked, this, &ReviewImportForm::HelpBtn2Click);
    connect(CancelBtn, &QPushButton::clicked, this, &ReviewImportForm::CancelBtnClick);
    connect(AbortBtn, &QPushButton::clicked, this, &ReviewImportForm::AbortBtnClick);
    connect(GoBtn, &QPushButton::clicked, this, &ReviewImportForm::GoBtnClick);
    // Any change the model reports rewrites the status label with the total, replacing whatever
    // status text was there.
    connect(LinksGrid->grid(), &GridModel::changed, this, &ReviewImportForm::updateTotal);

    SetLinksGrid();
}

GridModel& ReviewImportForm::links() const
{
    return *LinksGrid->grid();
}

// Centering runs on every show, after the base class has handled the event.
void ReviewImportForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ShowFormCenter(this);
}

void ReviewImportForm::updateTotal()
{
    StatusLabel1->setText(LinksTotalText(links()));
}

// Maps the controls onto ReviewImportOptions: the maximum is parsed from the combo's text, the
// rating is the raw index, and the image option checks OnlyIncludeImages first, then
// IncludeImages, falling back to TextOnly. For example, with IncludeImages checked, images is
// Include.
ReviewImportOptions ReviewImportForm::options() const
{
    ReviewImportOptions o;
    o.maximum = ReviewMaximumFromText(MaxReviewsCBX->currentText());
    o.starIndex = RatingsCBX->currentIndex();
    o.countryCode = ReviewCountryCodeFromItem(CountriesCBX->currentIndex(), CountriesCBX->currentText());
    o.images = OnlyIncludeImagesRB->isChecked() ? ReviewImageOption::OnlyWithImages
               : IncludeImagesRB->isChecked()   ? ReviewImageOption::Include
                                                : ReviewImageOption::TextOnly;
    o.onlyFromMyCountry = MyCountryCB->isChecked();
    o.approve = ManuallyApproveCBX->isChecked();
    return o;
}

// Resets the grid with the store column titled from Texts, which is also how Clear empties it,
// then sets the first two columns to 220 and 250 pixels and refreshes the total. The leading ::
// picks the free function of the same name; without it this call would recurse into this method.
void ReviewImportForm::SetLinksGrid()
{
    ::SetLinksGrid(links(), m_texts.storeTitle);
    LinksGrid->setColumnWidth(0, 220);
    LinksGrid->setColumnWidth(1, 250);
    updateTotal();
}

void ReviewImportForm::LinksGridValidate(int col, int row, QString& text)
{
    // Column 0, the link the View item opens, is accepted as typed; only the store column is
    // checked.
    if (col != 1)
        return;
    // A store key holding a comma or a quote would shift the import file's columns.
    const QString key = m_texts.kind == ReviewImportKind::Shopify ? ShopifyProductHandle(text) : text;
    if (!key.contains(QLatin1Char(',')) && !key.contains(QLatin1Char('"')))
        return;
    // Writing the cell's current value back into text makes the hook store the old entry; typing a
    // title that holds a comma leaves the previous entry in place.
    text = links().cell(col, row);
    // The warning waits until the editor has closed.
    QTimer::singleShot(0, this, [] {
        ShowWarningMessage(QStringLiteral("A store product entry cannot hold a comma or a double quote."));
    });
}

void ReviewImportForm::AddBtnClick()
{
    links().addRow();
}

void ReviewImportForm::DeleteBtnClick()
{
    // DeleteHighlightedLinks does the deletion and reports through the callback; updateTotal runs
    // afterwards whatever it removed.
    DeleteHighlightedLinks(links(), m_texts.storeTitle,
                           [](const QString& text) { ShowWarningMessage(text); });
    updateTotal();
}

void ReviewImportForm::ClearBtnClick()
{
    // Clearing happens only after the user confirms, and rebuilds the grid through SetLinksGrid.
    if (ConfirmMessage(QStringLiteral("Clear all data?")))
        SetLinksGrid();
}

void ReviewImportForm::ViewMIClick()
{
    // Uses the top row of the selection. Row 0 and rows past the end are never opened, and a blank
    // link opens nothing.
    const GridRange range = links().selectionRange();
    const int row = range.top;
    if (row < 1 || row >= links().rowCount())
        return;
    const QString link = links().cell(0, row).trimmed();
    if (!link.isEmpty())
        ShowWebpage(link);
}

// An item containing "--" is skipped: choosing it at index 7 moves the selection to index 8. On
// the last item there is no next one, so the choice stays as made.
void ReviewImportForm::CountriesCBXChange()
{
    const int index = CountriesCBX->currentIndex();
    if (CountriesCBX->currentText().contains(QStringLiteral("--")) && index + 1 < CountriesCBX->count())
        CountriesCBX->setCurrentIndex(index + 1);
}

void ReviewImportForm::FileBtnClick()
{
    // Opens the file menu just below the button's lower-left corner, mapped to screen coordinates.
    FilePopup->popup(FileBtn->mapToGlobal(QPoint(0, FileBtn->height())));
}

// An empty list is refused with the builder's warning. Otherwise the user picks a name, the
// project extension is forced, the list is saved, and only on success is the folder kept in
// WorkingDir and in the settings file; a cancelled dialog or a save error leaves WorkingDir
// unchanged.
void ReviewImportForm::SaveProjectFileMIClick()
{
    if (LinksListEmpty(links())) {
        ShowWarningMessage(m_texts.emptySaveWarning);
        return;
    }
    QString name = DialogProvider::instance().saveFileName(
        QString(), WorkingDir, DialogFilter(m_texts.projectFilter), m_texts.projectName);
    if (name.isEmpty())
        return;
    name = ForceExtension(name, m_texts.projectExt);
    const QString error = SaveLinksProject(links(), name);
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    WorkingDir = QFileInfo(name).absolutePath();
    StoreWorkingDir(SoftIniFile, WorkingDir);
}

// Loads each chosen project file into a scratch model, then appends its rows to the list with a
// progress bar. Files are handled in the order the dialog returns them; a wrong extension or a
// load error stops at that file, keeping what earlier files added.
void ReviewImportForm::OpenProjectFileMIClick()
{
    // A stop asked of a run that is still going is left to it.
    if (!m_control->running())
        m_control->clearStop();
    // Abort stays enabled for the whole loop, including while the open dialog is up, and is
    // disabled only after the loop ends.
    AbortBtn->setEnabled(true);
    const QStringList names =
        DialogProvider::instance().openFileNames(QString(), WorkingDir, DialogFilter(m_texts.projectFilter));
    for (const QString& name : names) {
        if (!CheckFileExtention(name, m_texts.projectExt))
            break;
        // Loading into a scratch model first means a file that fails to load adds nothing to the
        // list.
        GridModel scratch;
        bool incomplete = false;
        const QString error = LoadLinksProject(scratch, name, &incomplete);
        if (!error.isEmpty()) {
            ShowErrorMessage(error);
            break;
        }
        // A partly read file is still appended after the warning.
        if (incomplete)
            ShowWarningMessage(IncompleteLoadMessage(QStringLiteral("project file"), name));
        ProgressBar1->setRange(0, scratch.rowCount());
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        // Lets the bar appear before the rows are copied.
        processEvents();
        // Appends the scratch rows, asking m_control whether a stop was requested and setting the
        // bar to the row number each callback gives.
        AppendLinkRows(
            links(), scratch, [this] { return m_control->stopRequested(); },
            [this](int row) { ProgressBar1->setValue(row); });
        ProgressBar1->hide();
        ProgressBar1->setValue(0);
        // The folder is stored per file, so after several files WorkingDir is that of the last one
        // loaded.
        WorkingDir = QFileInfo(name).absolutePath();
        StoreWorkingDir(SoftIniFile, WorkingDir);
    }
    AbortBtn->setEnabled(false);
    ProgressBar1->hide();
    // The total is refreshed once, after every file.
    updateTotal();
}

void ReviewImportForm::HelpBtn2Click()
{
    ShowWebpage(HelpURL);
}

void ReviewImportForm::LinkLabelClick()
{
    ShowWebpage(m_texts.linkUrl);
}

void ReviewImportForm::CancelBtnClick()
{
    close();
}

void ReviewImportForm::AbortBtnClick()
{
    // Only asks for a stop; the running loop sees it through m_control and ends by itself.
    m_control->requestStop();
}

void ReviewImportForm::GoBtnClick()
{
    CreateProductReviewsImportFile();
}

// A stop is requested only while this window's own run is going, so closing an idle window leaves
// another run on the shared control alone.
void ReviewImportForm::reject()
{
    if (m_busy)
        m_control->requestStop();
    QDialog::reject();
}

// Switches between idle and running: while busy, Abort, the progress bar and the animated
// indicator are live, and the list area, its buttons (Close among them) and Go are disabled so the
// list can't change under the run. The option controls are not disabled.
void ReviewImportForm::setBusy(bool busy)
{
    m_busy = busy;
    AbortBtn->setEnabled(busy);
    ProgressBar1->setVisible(busy);
    MyIndicator->setVisible(busy);
    MyIndicator->setEnabled(busy);
    MyIndicator->setAnimating(busy);
    Layout2->setEnabled(!busy);
    Layout3->setEnabled(!busy);
    GoBtn->setEnabled(!busy);
}

// Runs Go from start to end on the GUI thread: the rows are checked, a CSV name is asked for, a
// RunGuard claims the run, and the collection is built from callbacks that report into this
// window. RunReviewImport does the work; its result picks the closing message and whether the
// output folder is opened.
void ReviewImportForm::CreateProductReviewsImportFile()
{
    const QList<ReviewImportLink> rows = LinkRows(links());
    QStringList keys;
    // CheckReviewImportList fills keys, which go on to RunReviewImport with the rows; a non-empty
    // warning means nothing runs.
    const QString warning = CheckReviewImportList(m_texts.kind, rows, &keys);
    if (!warning.isEmpty()) {
        ShowWarningMessage(warning);
        // When the list is just one row with a blank link the status is left as it was; every
        // other failed check sets "Done".
        if (!(rows.size() == 1 && rows.first().link.trimmed().isEmpty()))
            StatusLabel1->setText(QStringLiteral("Done"));
        return;
    }
    QString name = DialogProvider::instance().saveFileName(QString(), WorkingDir, DialogFilter(kCsvFilter),
                                                           m_texts.csvName);
    if (name.isEmpty()) {
        StatusLabel1->setText(QStringLiteral("Done"));
        return;
    }
    // If the guard does not start, Go returns at once and no file is written.
    RunGuard run;
    if (!run.started())
        return;
    name = ForceExtension(name, QStringLiteral("csv"));

    // Routes the run's status text, progress and messages to this window's label, bar and message
    // boxes.
    RunReporter reporter;
    reporter.status = [this](const QString& text) { StatusLabel1->setText(text); };
    reporter.progressStart = [this](int maximum) {
        ProgressBar1->setRange(0, maximum);
        ProgressBar1->show();
    };
    reporter.progress = [this](int value) { ProgressBar1->setValue(value); };
    reporter.info = [](const QString& text) { ShowInfoMessage(text); };
    reporter.warning = [](const QString& text) { ShowWarningMessage(text); };
    reporter.processEvents = processEvents;

    ItemPageLoad productPage;
    // With no scrape browser window the product-page loader stays default-constructed.
    if (ScrapeBrowserForm)
        productPage = BrowserItemPageLoad(*ScrapeBrowserForm, CaptchaKind::Overlay, {});
    // ReviewImportKind::Shopify pages go through SwitchScraper, chosen by useBrowserScraper, which
    // hands its error text to a callback that fills error; other kinds use MyGetContentsSecure,
    // which fills error itself.
    ReviewPageFetch fetch =
        m_texts.kind == ReviewImportKind::Shopify ? ReviewPageFetch([](const QString& url, QString& error) {
            return SwitchScraper(url, useBrowserScraper, [&error](const QString& text) { error = text; });
        })
                                                  : ReviewPageFetch([](const QString& url, QString& error) {
                                                        return MyGetContentsSecure(url, &error);
                                                    });
    // Without a review form every review is accepted as scraped; otherwise that form's Approve
    // decides the outcome and may change the review.
    ReviewApproval approve = [](const ReviewApprovalRequest& request, ScrapedReview& review) {
        return ProductReviewForm ? ProductReviewForm->Approve(request, review)
                                 : ReviewApprovalOutcome::Accept;
    };
    ReviewCollection collection(*m_control, reporter, productPage, fetch, approve, countryCodes);

    // The busy state covers only the run itself and is cleared right after it, whether
    // RunReviewImport returned or threw.
    setBusy(true);
    ReviewImportRunResult result;
    try {
        result = RunReviewImport(m_texts.kind, name, rows, keys, options(), collection, *m_control, reporter);
    } catch (const std::exception& e) {
        result.error = QString::fromUtf8(e.what());
    }
    setBusy(false);
    const QString failed = ReviewImportFailureNote(result);
    // A failure note, if any, replaces "Done" in the status label.
    StatusLabel1->setText(failed.isEmpty() ? QStringLiteral("Done") : failed);
    if (!result.error.isEmpty()) {
        ShowErrorMessage(result.error);
        return;
    }
    // An aborted run shows no message and opens no folder.
    if (result.aborted)
        return;
    if (!failed.isEmpty()) {
        // Said once for the run; a file without those products' reviews is no silent success.
        ShowWarningMessage(failed);
        // With failures and no reviews at all, nothing is opened.
        if (result.noReviews)
            return;
    } else if (result.noReviews) {
        // The text depends on how many products were done and goes both to the status label and to
        // a message box.
        const QString text = NoReviewsFoundText(result.productsDone);
        StatusLabel1->setText(text);
        ShowInfoMessage(text);
        return;
    }
    // Only a run that wrote reviews gets here: the CSV's folder becomes WorkingDir and is opened,
    // but unlike a project save it is not stored in the settings file.
    WorkingDir = QFileInfo(name).absolutePath();
    ShellOpen(WorkingDir);
}

// Appends the ticked rows of resultGrid through HandOffTickedLinks, which returns false when none
// are ticked. A window already shown modally is only raised and keeps its modality; otherwise it
// is made non-modal, shown and brought to the front.
void ReviewImportForm::HandOffFrom(const GridModel& resultGrid)
{
    if (!HandOffTickedLinks(links(), resultGrid)) {
        ShowWarningMessage(
            QStringLiteral("There are no selected rows. Select the row checkboxes for the products you "
                           "want to extract reviews."));
        return;
    }
    updateTotal();
    if (isVisible() && isModal()) {
        raise();
        return;
    }
    setWindowModality(Qt::NonModal);
    show();
    raise();
    activateWindow();
}
