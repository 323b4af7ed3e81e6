/*
 * Shows the message notifications dialog. It asks the maker's server for a message list or for
 * unread ids through MessagesRequests, and ParseMessages turns each answer into grid rows or a
 * badge count. Each grid row keeps a zero-width payload in column 0 with the read flag, id and
 * link; column 1 holds a picture and column 2 the message text, both drawn by MessageCellDelegate.
 * Read state lives both in the payload and in the read-ids file, and setRowRead changes the two
 * together. Hover colouring and the totals labels wait on 100 ms timers, and the alert sound plays
 * through AlertSound at the volume box's level.
 */
#include "ui/messages/TessaryMessagesFrm.h"

#include "base/settings/Settings.h"
#include "base/text/TextHelpers.h"
#include "maker/MakerServer.h"
#include "maker/MessageBadges.h"
#include "maker/MessagesProtocol.h"
#include "maker/MessagesRequests.h"
#include "maker/ReadMessageIds.h"
#include "maker/RemoteData.h"
#include "platform/core/GridModel.h"
#include "platform/core/WebAddress.h"
#include "platform/gui/GridView.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormPlacement.h"
#include "ui/messages/AlertSound.h"
#include "ui/messages/MessageCellDelegate.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

TTessaryMessagesForm* TessaryMessagesForm = nullptr;

namespace {
// VolumeCB lists 5, 10, … 100, so index 13 is 5 + 13×5 = 70.
constexpr int kDefaultVolumeIndex = 13; // "70"
constexpr int kRowHeight = 65;
// Grid row numbers include this row, so view row r is grid row r + kTitleRows.
constexpr int kTitleRows = 1; // the grid layer's title row, kept empty and hidden

const QString kTotalPrefix = QStringLiteral("Total Messages: ");
const QString kUnreadPrefix = QStringLiteral("Unread Messages: ");
// Keys inside the column-0 payload, read back with messagePayloadValue.
const QString kRead = QStringLiteral("m_read:");
const QString kId = QStringLiteral("m_id:");
const QString kLink = QStringLiteral("m_link:");

// The search text of a filter condition "*" + quote + text + quote + "*": matched as it is,
// anywhere in the cell, so "*" or "?" typed by the user are no wildcards.
GridCellTest containsText(const TFilterData& entry)
{
    // A search for a*b is stored as *"a*b"* and matched as the plain text a*b.
    QString needle = entry.Condition;
    if (needle.startsWith(QStringLiteral("*\"")))
        needle.remove(0, 2);
    if (needle.endsWith(QStringLiteral("\"*")))
        needle.chop(2);
    // Case sensitivity follows the entry; the search box always sets it off.
    const Qt::CaseSensitivity cs = entry.CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return [needle, cs](QStringView text) { return text.contains(needle, cs); };
}
} // namespace

// buildLayout must run first, because FormCreate uses the widgets and timers it makes.
TTessaryMessagesForm::TTessaryMessagesForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TessaryMessagesForm"));
    setWindowTitle(QStringLiteral("Message Notifications"));
    buildLayout();
    FormCreate();
}

TTessaryMessagesForm::~TTessaryMessagesForm()
{
    // Requests still running are stopped here; their answers are dropped.
    delete m_requests;
    m_requests = nullptr;
    // Clears the global pointer only when it names this dialog.
    if (TessaryMessagesForm == this)
        TessaryMessagesForm = nullptr;
}

void TTessaryMessagesForm::buildLayout()
{
    // Sets the object name and returns the widget, so a new widget can be named inline.
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };

    TotalMessagesLabel = new QLabel(kTotalPrefix + QLatin1Char('0'), this);
    named(TotalMessagesLabel, "TotalMessagesLabel");
    UnreadLabel = new QLabel(kUnreadPrefix + QLatin1Char('0'), this);
    named(UnreadLabel, "UnreadLabel");

    // Starts with only the title row and no columns; SetMessageGrid gives it its shape.
    MessageGridData = new GridModel(kTitleRows, 0, this);
    MessageGridData->setName(QStringLiteral("MessageGrid"));
    // Search filter conditions are turned into cell tests by containsText.
    MessageGridData->setConditionMatcher(containsText);
    MessageGrid = new GridView(MessageGridData, this);
    named(MessageGrid, "MessageGrid");
    MessageGrid->horizontalHeader()->hide();
    // No selection or focus: clicks open links, and hover colours whole rows instead.
    MessageGrid->setSelectionMode(QAbstractItemView::NoSelection);
    MessageGrid->setFocusPolicy(Qt::NoFocus);
    MessageGrid->verticalHeader()->setMinimumSectionSize(kRowHeight);
    MessageGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Needed to get MouseMove events without a pressed button, which drive the hover colour.
    MessageGrid->setMouseTracking(true);
    // eventFilter watches the viewport for moves, leaving and context menus.
    MessageGrid->viewport()->installEventFilter(this);
    // Column 1 draws the picture cached under the name stored in the row's cell bitmap.
    MessageGrid->setItemDelegateForColumn(
        1, new MessageCellDelegate(
               MessageCellDelegate::Kind::Picture,
               [this](int row) { return BitmapContainer.cached(MessageGridData->cellBitmap(1, row)); },
               MessageGrid));
    MessageGrid->setItemDelegateForColumn(
        2, new MessageCellDelegate(MessageCellDelegate::Kind::Text, {}, MessageGrid));

    GridPopup = new QMenu(this);
    GridPopup->setObjectName(QStringLiteral("GridPopup"));
    MarkReadMI = GridPopup->addAction(QStringLiteral("Mark as Read"));
    MarkReadMI->setObjectName(QStringLiteral("MarkReadMI"));
    MarkUnreadMI = GridPopup->addAction(QStringLiteral("Mark as Unread"));
    MarkUnreadMI->setObjectName(QStringLiteral("MarkUnreadMI"));
    MessageGrid->setPopupMenu(GridPopup);

    MessageIIndicator = new QProgressBar(this);
    named(MessageIIndicator, "MessageIIndicator");
    MessageIIndicator->setRange(0, 0); // turning without an end
    MessageIIndicator->setTextVisible(false);
    MessageIIndicator->setFixedSize(120, 14);

    SearchLayout = named(new QWidget(this), "SearchLayout");
    SearchEdit = new QLineEdit(SearchLayout);
    named(SearchEdit, "SearchEdit");
    SearchEdit->setClearButtonEnabled(true);
    auto* searchRow = new QHBoxLayout(SearchLayout);
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->addWidget(SearchEdit);

    CheckBtn = new QPushButton(QStringLiteral("Check Messages"), this);
    named(CheckBtn, "CheckBtn");
    SearchBtn = new QPushButton(QStringLiteral("Search"), this);
    named(SearchBtn, "SearchBtn");
    Label1 = new QLabel(QStringLiteral("Alert volume:"), this);
    named(Label1, "Label1");
    VolumeCB = new QComboBox(this);
    named(VolumeCB, "VolumeCB");
    // Twenty items, 5 to 100 in steps of 5.
    for (int volume = 5; volume <= 100; volume += 5)
        VolumeCB->addItem(QString::number(volume));
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    named(CloseBtn, "CloseBtn");
    // With auto-default off, none of these buttons becomes the default button that Enter presses
    // in the dialog.
    CloseBtn->setAutoDefault(false);
    CheckBtn->setAutoDefault(false);
    SearchBtn->setAutoDefault(false);

    auto* statusBar = new QFrame(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setFixedHeight(22);
    statusBar->setStyleSheet(QStringLiteral("#StatusBar1 { background: #3a3f44; }"));
    StatusLabel1 = new QLabel(statusBar);
    named(StatusLabel1, "StatusLabel1");
    auto* statusRow = new QHBoxLayout(statusBar);
    statusRow->setContentsMargins(6, 0, 6, 0);
    statusRow->addWidget(StatusLabel1);
    statusRow->addStretch();

    auto* totals = new QHBoxLayout;
    totals->addWidget(TotalMessagesLabel);
    totals->addStretch();
    totals->addWidget(UnreadLabel);

    // The busy indicator stands centred over the list.
    auto* listArea = new QGridLayout;
    listArea->addWidget(MessageGrid, 0, 0);
    listArea->addWidget(MessageIIndicator, 0, 0, Qt::AlignCenter);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBtn);
    buttons->addWidget(SearchBtn);
    buttons->addSpacing(12);
    buttons->addWidget(Label1);
    buttons->addWidget(VolumeCB);
    buttons->addStretch();
    buttons->addWidget(CloseBtn);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(10, 10, 10, 6);
    content->addLayout(totals);
    content->addLayout(listArea, 1);
    content->addWidget(SearchLayout);
    content->addLayout(buttons);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(content, 1);
    outer->addWidget(statusBar);

    auto timer = [this](const char* name, int ms) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        return t;
    };
    // Hover and totals each wait 100 ms after the last triggering event before recolouring or
    // recounting.
    MouseTimer = timer("MouseTimer", 100);
    TotalsTimer = timer("TotalsTimer", 100);
    // Used as a one-shot: CheckUnreadTimerTimer stops it on its first tick.
    CheckUnreadTimer = timer("CheckUnreadTimer", CheckUnreadDelayMs);
    MediaPlayer1 = new AlertSound(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    // Parented to the dialog, yet deleted explicitly in the destructor before the other children
    // go.
    m_requests = new MessagesRequests(this);

    connect(CheckBtn, &QPushButton::clicked, this, &TTessaryMessagesForm::CheckBtnClick);
    connect(SearchBtn, &QPushButton::clicked, this, &TTessaryMessagesForm::SearchBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TTessaryMessagesForm::CloseBtnClick);
    connect(SearchEdit, &QLineEdit::textChanged, this, &TTessaryMessagesForm::SearchEditChangeTracking);
    connect(VolumeCB, &QComboBox::currentIndexChanged, this, &TTessaryMessagesForm::VolumeCBChange);
    connect(MessageGrid, &GridView::cellClick, this, &TTessaryMessagesForm::MessageGridCellClick);
    // Every finished batch of grid changes sets column 0 back to zero width and schedules the
    // totals.
    connect(MessageGridData, &GridModel::changed, this, &TTessaryMessagesForm::MessageGridGetCellData);
    connect(MarkReadMI, &QAction::triggered, this, &TTessaryMessagesForm::MarkReadMIClick);
    connect(MarkUnreadMI, &QAction::triggered, this, &TTessaryMessagesForm::MarkUnreadMIClick);
    connect(MouseTimer, &QTimer::timeout, this, &TTessaryMessagesForm::MouseTimerTimer);
    connect(TotalsTimer, &QTimer::timeout, this, &TTessaryMessagesForm::TotalsTimerTimer);
    connect(CheckUnreadTimer, &QTimer::timeout, this, &TTessaryMessagesForm::CheckUnreadTimerTimer);
    // Each answer from the requests, whether a list or unread ids, arrives here.
    connect(m_requests, &MessagesRequests::answered, this, &TTessaryMessagesForm::ParseMessages);
}

void TTessaryMessagesForm::FormCreate()
{
    resize(450, 500);
    setMinimumSize(450, 500);

    SetMessageGrid();
    StatusLabel1->clear();
    SearchLayout->hide();
    MessageIIndicator->hide();
    MessageIIndicator->setEnabled(false);

    newMessageColor = QColor(255, 233, 217);
    readMessageColor = QColor();
    focusMessageColor = QColor(241, 234, 229);
    DefaultMessageImageSize = 68;
    defaultSoundFileURL = MakerServer::resolve(QStringLiteral("/messages/sounds/sound1.mp3"));
    readMessagesFile = DataDir + QStringLiteral("midsdata.tsmf");
    NumUnreadMessages = 0;

    // The badge starts at 0 and hidden.
    SetMessageBadges(QStringLiteral("0"), false);

    QString softwareData;
    // The software data is fetched while the dialog is built. When it has no app-messages-url
    // value, MessagesURL stays empty.
    ThisTessaryConnect(MakerServer::softwareDataAddress(), softwareData);
    const QString endpoint = softwareDataValue(softwareData, QStringLiteral("app-messages-url:"));
    MessagesURL = endpoint.isEmpty() ? QString() : MakerServer::resolve(endpoint);

    // Loading the setting neither plays the sound nor writes the setting back.
    int index = Settings(SoftIniFile).readInteger(SettingKey::AppMessagesAlertVolume);
    // A stored index out of range, such as -1 or 20, falls back to 70.
    if (index < 0 || index >= VolumeCB->count())
        index = kDefaultVolumeIndex;
    const QSignalBlocker quiet(VolumeCB);
    VolumeCB->setCurrentIndex(index);
}

void TTessaryMessagesForm::StartUnreadCheck(int delayMs)
{
    // DataDir is read again at each start rather than kept from construction.
    readMessagesFile = DataDir + QStringLiteral("midsdata.tsmf");
    // White text for the dark status bar.
    QPalette palette = StatusLabel1->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    StatusLabel1->setPalette(palette);
    CheckUnreadTimer->setInterval(delayMs);
    // Fires once after delayMs, because its handler stops it before asking for unread ids.
    CheckUnreadTimer->start();
}

void TTessaryMessagesForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for count here. A show from the window system, such as restoring
    // from minimized, neither recentres nor fetches.
    if (!event->spontaneous())
        FormShow();
}

void TTessaryMessagesForm::FormShow()
{
    ShowFormCenter(this);
    // Each program show fetches the full list anew.
    GetMessages();
}

bool TTessaryMessagesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MessageGrid->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const QModelIndex index =
                MessageGrid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // A position outside every cell gives -1, which MessageGridMouseMove treats like
            // leaving the rows.
            MessageGridMouseMove(index.isValid() ? index.row() + kTitleRows : -1);
            break;
        }
        case QEvent::Leave:
            MessageGridMouseLeave();
            break;
        case QEvent::ContextMenu: {
            const QModelIndex index = MessageGrid->indexAt(static_cast<QContextMenuEvent*>(event)->pos());
            // Kept for MarkReadMIClick and MarkUnreadMIClick; outside the rows both actions are
            // disabled.
            m_popupRow = index.isValid() ? index.row() + kTitleRows : -1;
            MarkReadMI->setEnabled(m_popupRow >= 0);
            MarkUnreadMI->setEnabled(m_popupRow >= 0);
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Grid ------------------------------------------------------------------------------------

void TTessaryMessagesForm::SetMessageGrid()
{
    // The batch ends in one changed signal, which MessageGridGetCellData handles.
    MessageGridData->beginUpdate();
    MessageGridData->removeFilter();
    // Only the hidden title row remains.
    MessageGridData->setRowCount(kTitleRows);
    MessageGridData->setColumnCount(3);
    MessageGridData->clear();
    // Column 0 holds the payload and is kept at zero width.
    MessageGridData->setColumnWidth(0, 0);
    MessageGridData->setColumnWidth(1, DefaultMessageImageSize);
    MessageGridData->endUpdate();
    // The text column takes whatever width the picture column leaves.
    MessageGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

void TTessaryMessagesForm::ResetMessageGrid()
{
    // Repaints the cells after an answer and drops any focus the grid took.
    MessageGrid->viewport()->update();
    MessageGrid->clearFocus();
}

void TTessaryMessagesForm::SetRowColor(int Row, const QColor& Colour)
{
    // The title row and rows past the end are ignored.
    if (Row < kTitleRows || Row >= MessageGridData->rowCount())
        return;
    for (int col = 0; col < MessageGridData->columnCount(); ++col)
        MessageGridData->setCellColor(col, Row, Colour);
}

QColor TTessaryMessagesForm::rowColor(int Row) const
{
    // Anything other than m_read:YES, including a missing key, gets the unread colour.
    const bool read = messagePayloadValue(MessageGridData->cell(0, Row), kRead) == QLatin1String("YES");
    return read ? readMessageColor : newMessageColor;
}

void TTessaryMessagesForm::RemoveFocusColor()
{
    // Stopping the timer keeps a pending highlight from coming back after the mouse has left.
    MouseTimer->stop();
    MessageGrid->viewport()->unsetCursor();
    MessageGridData->beginUpdate();
    for (int row = kTitleRows; row < MessageGridData->rowCount(); ++row)
        SetRowColor(row, rowColor(row));
    MessageGridData->endUpdate();
}

void TTessaryMessagesForm::MessageGridMouseMove(int Row)
{
    // Covers -1 from outside the cells as well as the title row.
    if (Row < kTitleRows) {
        RemoveFocusColor();
        return;
    }
    m_hoverRow = Row;
    // Restarted on every move, so the highlight waits until the pointer has rested for 100 ms.
    MouseTimer->start();
}

void TTessaryMessagesForm::MessageGridMouseLeave()
{
    RemoveFocusColor();
}

void TTessaryMessagesForm::MouseTimerTimer()
{
    MouseTimer->stop();
    MessageGrid->viewport()->setCursor(Qt::PointingHandCursor);
    MessageGridData->beginUpdate();
    for (int row = kTitleRows; row < MessageGridData->rowCount(); ++row)
        SetRowColor(row, row == m_hoverRow ? focusMessageColor : rowColor(row));
    MessageGridData->endUpdate();
}

int TTessaryMessagesForm::messageCount() const
{
    // Never below zero, even when the grid has fewer rows than the title rows.
    return qMax(0, MessageGridData->realRowCount() - kTitleRows);
}

int TTessaryMessagesForm::unreadCount() const
{
    int count = 0;
    // Counts over realRowCount and realCell, the same rows messageCount counts.
    for (int real = kTitleRows; real < MessageGridData->realRowCount(); ++real)
        if (payloadIsUnread(MessageGridData->realCell(0, real)))
            ++count;
    return count;
}

void TTessaryMessagesForm::MessageGridGetCellData()
{
    // Any change to the grid sets column 0 back to zero width.
    if (MessageGridData->columnWidth(0) != 0)
        MessageGridData->setColumnWidth(0, 0);
    if (messageCount() > 0) {
        // The labels are recounted 100 ms after the last change, not on each one.
        TotalsTimer->start();
        return;
    }
    TotalsTimer->stop();
    // With no messages, the labels go to zero at once.
    TotalMessagesLabel->setText(kTotalPrefix + QLatin1Char('0'));
    UnreadLabel->setText(kUnreadPrefix + QLatin1Char('0'));
}

void TTessaryMessagesForm::TotalsTimerTimer()
{
    TotalsTimer->stop();
    TotalMessagesLabel->setText(kTotalPrefix + QString::number(messageCount()));
    UnreadLabel->setText(kUnreadPrefix + QString::number(unreadCount()));
}

// ---- Clicks, marks, search -------------------------------------------------------------------

void TTessaryMessagesForm::setRowRead(int Row, bool Read)
{
    const QString payload = MessageGridData->cell(0, Row);
    const QString id = messagePayloadValue(payload, kId);
    // Only the flag text changes; the id and link stay as they were.
    MessageGridData->setCell(
        0, Row,
        Read ? ThisMyReplace(payload, QStringLiteral("m_read:NO"), QStringLiteral("m_read:YES"))
             : ThisMyReplace(payload, QStringLiteral("m_read:YES"), QStringLiteral("m_read:NO")));
    SetRowColor(Row, Read ? readMessageColor : newMessageColor);
    // The read-ids file follows the row: marking a row read adds its id, marking it unread removes
    // it.
    const QString error = Read ? ReadMessageIds::addToFile(readMessagesFile, id)
                               : ReadMessageIds::removeFromFile(readMessagesFile, id);
    // The row keeps its new state even when the file could not be written.
    if (!error.isEmpty())
        ShowSettingsWarning(QStringLiteral("Which messages you have read could not be remembered.\n\n") +
                            error);
    // The badge counts unread rows in the grid, not NumUnreadMessages.
    SetBadgeNumbers(QString());
}

void TTessaryMessagesForm::MessageGridCellClick(int, int ARow)
{
    // Clicks on the title row or past the end are ignored.
    if (ARow < kTitleRows || ARow >= MessageGridData->rowCount())
        return;
    const QString payload = MessageGridData->cell(0, ARow);
    // Only an unread row is marked; every click opens the link.
    if (messagePayloadValue(payload, kRead) == QLatin1String("NO"))
        setRowRead(ARow, true);
    WebOpen(messagePayloadValue(payload, kLink));
}

void TTessaryMessagesForm::MarkReadMIClick()
{
    // The context menu's row is checked again against the current rows, and only an unread row is
    // marked read.
    if (m_popupRow >= kTitleRows && m_popupRow < MessageGridData->rowCount() &&
        payloadIsUnread(MessageGridData->cell(0, m_popupRow)))
        setRowRead(m_popupRow, true);
}

void TTessaryMessagesForm::MarkUnreadMIClick()
{
    // Only a row that is already read is marked unread.
    if (m_popupRow >= kTitleRows && m_popupRow < MessageGridData->rowCount() &&
        !payloadIsUnread(MessageGridData->cell(0, m_popupRow)))
        setRowRead(m_popupRow, false);
}

void TTessaryMessagesForm::WebOpen(const QString& Link)
{
    // Only web addresses reach the desktop's opener, as one address; nothing goes through a shell.
    ShowWebpage(MakerServer::resolve(Link));
}

QString TTessaryMessagesForm::ThisMyReplace(const QString& S, const QString& Old, const QString& New)
{
    return myReplace(S, Old, New);
}

void TTessaryMessagesForm::SearchBtnClick()
{
    // Toggles the search row; hiding it leaves any filter in force.
    SearchLayout->setVisible(!SearchLayout->isVisible());
}

void TTessaryMessagesForm::SearchEditChangeTracking()
{
    MessageGridData->beginUpdate();
    // The old filter goes before any new one, so an empty or blank search shows every row.
    MessageGridData->removeFilter();
    MessageGridData->clearFilter();
    const QString text = SearchEdit->text();
    // Text that TrimLowAscii reduces to nothing sets no filter.
    if (!TrimLowAscii(text).isEmpty()) {
        TFilterData entry;
        entry.Column = 2;
        // Wrapped as *"text"*; containsText strips the wrapping off again.
        entry.Condition = QStringLiteral("*\"") + text + QStringLiteral("\"*");
        entry.CaseSensitive = false;
        entry.Data = fcStripHTML;
        MessageGridData->addFilter(entry);
        MessageGridData->applyFilter();
    }
    MessageGridData->endUpdate();
}

void TTessaryMessagesForm::CheckBtnClick()
{
    GetMessages();
}

void TTessaryMessagesForm::CloseBtnClick()
{
    close();
}

// ---- Sound ------------------------------------------------------------------------------------

void TTessaryMessagesForm::MyPlaySound(const QString& URL)
{
    QUrl url;
    // When the server uses a built-in copy and has this resource, the sound plays from the Qt
    // resources instead of the web.
    const QString resource = MakerServer::usesBuiltInCopy() ? MakerServer::builtInResource(URL) : QString();
    if (!resource.isEmpty())
        url = QUrl(QStringLiteral("qrc") + resource);
    else
        url = WebAddress(URL, WebAddressParsing::Tolerant);
    // Anything else is not played (but still counts as the alert).
    MediaPlayer1->play(url, AlertSound::volumeOf(VolumeCB->currentText()));
}

void TTessaryMessagesForm::VolumeCBChange()
{
    // Each change plays the default sound as a preview at the new volume.
    MyPlaySound(defaultSoundFileURL);
    Settings settings(SoftIniFile);
    // The index, not the volume, is stored; FormCreate reads it back.
    if (!settings.writeInteger(SettingKey::AppMessagesAlertVolume, VolumeCB->currentIndex()))
        ShowSettingsWarning(settings.lastError());
}

// ---- Requests and answers --------------------------------------------------------------------

void TTessaryMessagesForm::ThisTessaryConnect(const QString& URL, QString& Result)
{
    Result = MakerServer::fetchText(URL);
}

void TTessaryMessagesForm::CheckUnreadTimerTimer()
{
    // Stopped first, so the timer serves one check per StartUnreadCheck.
    CheckUnreadTimer->stop();
    GetUnreadMessages();
}

void TTessaryMessagesForm::GetUnreadMessages()
{
    // Sent with the unread-check parameters; the answer comes back through ParseMessages.
    SendDataThread2(MessagesURL, unreadCheckParams());
}

void TTessaryMessagesForm::GetMessages()
{
    // The status text and busy indicator stay until ParseMessages handles an answer.
    StatusLabel1->setText(QStringLiteral("Checking messages..."));
    MessageIIndicator->show();
    MessageIIndicator->setEnabled(true);
    SendDataThread2(MessagesURL, messageListParams());
}

void TTessaryMessagesForm::SendDataThread2(const QString& URL, const QStringList& Params)
{
    m_requests->start(URL, Params);
}

int TTessaryMessagesForm::requestsRunning() const
{
    return m_requests->runningCount();
}

void TTessaryMessagesForm::ParseMessages(const QString& Text)
{
    switch (messagesAnswerKind(Text)) {
    case MessagesAnswerKind::MessageList:
        showListAnswer(Text);
        break;
    case MessagesAnswerKind::UnreadIds:
        showUnreadIdsAnswer(Text);
        break;
    case MessagesAnswerKind::Nothing:
        break;
    }
    // Every answer ends the busy state, including an unread-ids answer or one of neither kind.
    ResetMessageGrid();
    StatusLabel1->setText(QStringLiteral("Done"));
    MessageIIndicator->hide();
    MessageIIndicator->setEnabled(false);
}

void TTessaryMessagesForm::showListAnswer(const QString& Text)
{
    // Numbers this list. A newer answer raises m_listAnswers, which the picture loop checks.
    const int answer = ++m_listAnswers;
    const MessageList list = parseMessageList(Text);
    const QString sound =
        list.soundFile.isEmpty() ? defaultSoundFileURL : MakerServer::resolve(list.soundFile);

    // The pictures come first: their downloads wait in nested event loops, where a newer list may
    // arrive and replace this one. The grid is rebuilt only after, in one go.
    BitmapContainer.clear();
    // pictures runs parallel to list.records; an empty name means that record has no picture.
    QStringList pictures;
    for (const MessageRecord& record : list.records) {
        QString name;
        if (!record.image.isEmpty()) {
            const QString address = MakerServer::resolve(record.image);
            // A picture that fails to load leaves the name empty.
            if (!BitmapContainer.picture(address).isNull())
                name = address;
            // Suppose list 1 is still fetching pictures when list 2 arrives and sets m_listAnswers
            // to 2. List 1 stops here, and list 2 fills the grid.
            if (answer != m_listAnswers)
                return;
        }
        pictures << name;
    }

    ReadMessageIds read;
    read.load(readMessagesFile); // a file that cannot be read: nothing counts as read

    // SetMessageGrid also removes the filter, which is why the search is applied again below.
    SetMessageGrid();
    MessageGridData->beginUpdate();
    bool anyUnread = false;
    for (qsizetype i = 0; i < list.records.size(); ++i) {
        const MessageRecord& record = list.records.at(i);
        const bool isRead = read.contains(record.id);
        const int row = MessageGridData->addRow();
        MessageGridData->setCell(0, row, messagePayload(record.id, record.link, isRead));
        MessageGridData->setCell(2, row, record.message);
        if (!pictures.at(i).isEmpty())
            MessageGridData->setCellBitmap(1, row, pictures.at(i));
        SetRowColor(row, isRead ? readMessageColor : newMessageColor);
        anyUnread = anyUnread || !isRead;
    }
    MessageGridData->endUpdate();
    // The search in force applies to the new rows too.
    if (!TrimLowAscii(SearchEdit->text()).isEmpty())
        SearchEditChangeTracking();

    // The sound plays only when some message is unread and the badge is not already showing.
    if (anyUnread && !CheckBadgeVisisble())
        MyPlaySound(sound);
    // The badge counts the grid's unread rows.
    SetBadgeNumbers(QString());
}

void TTessaryMessagesForm::showUnreadIdsAnswer(const QString& Text)
{
    ReadMessageIds read;
    read.load(readMessagesFile);
    const UnreadIdsAnswer answer = parseUnreadIds(Text);
    const QString sound =
        answer.soundFile.isEmpty() ? defaultSoundFileURL : MakerServer::resolve(answer.soundFile);
    const int count = countUnreadIds(answer.ids, read);
    // Sounds for any unread id, whether or not the badge is showing.
    if (count > 0)
        MyPlaySound(sound);
    // Kept for SetBadgeNumbers, whose VAR mode shows this count instead of counting the grid.
    NumUnreadMessages = count;
    SetBadgeNumbers(QStringLiteral("VAR"));
}

// ---- Badge -----------------------------------------------------------------------------------

void TTessaryMessagesForm::SetMessageBadges(const QString& Text, bool Visible)
{
    MessageBadges::instance().set(Text, Visible);
}

void TTessaryMessagesForm::SetBadgeNumbers(const QString& Mode)
{
    // VAR takes the last unread-ids count; any other mode counts the unread rows in the grid.
    const int count = Mode == QLatin1String("VAR") ? NumUnreadMessages : unreadCount();
    // A count of zero hides the badge.
    SetMessageBadges(QString::number(count), count != 0);
}

bool TTessaryMessagesForm::CheckBadgeVisisble() const
{
    return MessageBadges::instance().isVisible();
}
