#pragma once

#include "maker/MessagePictures.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <QStringList>

class AlertSound;
class GridModel;
class GridView;
class MessagesRequests;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;

// The maker's messages: one row per message with its picture and text, unread rows tinted, a
// search bar, the alert sound with its volume box, and the unread count on the main window's
// badge (MessageBadges). Created once at start-up and shown modally from the toolbar.
//
// The main window, when it is shown at start-up, calls StartUnreadCheck(); its messages button and
// its badge call exec(); its badge follows MessageBadges::instance().
//
// The grid keeps an empty, hidden title row (the grid layer's row 0); messages are rows 1 and on.
class TTessaryMessagesForm : public QDialog {
    Q_OBJECT
public:
    explicit TTessaryMessagesForm(QWidget* parent = nullptr);
    ~TTessaryMessagesForm() override;

    QLabel* TotalMessagesLabel = nullptr;
    QLabel* UnreadLabel = nullptr;
    GridModel* MessageGridData = nullptr; // the cells of MessageGrid
    GridView* MessageGrid = nullptr;
    QProgressBar* MessageIIndicator = nullptr;
    QWidget* SearchLayout = nullptr;
    QLineEdit* SearchEdit = nullptr;
    QPushButton* CheckBtn = nullptr;
    QPushButton* SearchBtn = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* VolumeCB = nullptr;
    QPushButton* CloseBtn = nullptr;
    QLabel* StatusLabel1 = nullptr;
    QMenu* GridPopup = nullptr;
    QAction* MarkReadMI = nullptr;
    QAction* MarkUnreadMI = nullptr;
    QTimer* MouseTimer = nullptr;
    QTimer* TotalsTimer = nullptr;
    QTimer* CheckUnreadTimer = nullptr;
    AlertSound* MediaPlayer1 = nullptr;
    MessagePictures BitmapContainer; // the message pictures under their full addresses

    QColor newMessageColor;   // fill of an unread row
    QColor readMessageColor;  // fill of a read row: none
    QColor focusMessageColor; // fill of the row under the mouse
    int DefaultMessageImageSize = 68;
    QString defaultSoundFileURL;
    QString readMessagesFile; // DataDir + "midsdata.tsmf"
    QString soundFile;        // set by the main window; read by nothing
    int NumUnreadMessages = 0;
    QString MessagesURL; // the messages endpoint; empty when the software data was not fetched

    static constexpr int CheckUnreadDelayMs = 5000;

    // What the main window's start-up does once: the read-ids file path, the status text in white
    // and the one unread check after delayMs.
    void StartUnreadCheck(int delayMs = CheckUnreadDelayMs);

    void FormCreate();
    void FormShow();

    void SetMessageGrid();
    void ResetMessageGrid();
    void SetRowColor(int Row, const QColor& Colour);
    void RemoveFocusColor();
    void MyPlaySound(const QString& URL);
    void WebOpen(const QString& Link);
    static QString ThisMyReplace(const QString& S, const QString& Old, const QString& New);
    static void ThisTessaryConnect(const QString& URL, QString& Result);

    void GetUnreadMessages();
    void GetMessages();
    void SendDataThread2(const QString& URL, const QStringList& Params);
    void ParseMessages(const QString& Text);
    void SetMessageBadges(const QString& Text, bool Visible);
    void SetBadgeNumbers(const QString& Mode);
    bool CheckBadgeVisisble() const;

    // Event handlers. Rows are grid rows (messages from 1).
    void CheckBtnClick();
    void SearchBtnClick();
    void CloseBtnClick();
    void VolumeCBChange();
    void SearchEditChangeTracking();
    void MessageGridCellClick(int ACol, int ARow);
    void MessageGridMouseMove(int Row); // -1: over no row
    void MessageGridMouseLeave();
    void MessageGridGetCellData();
    void MouseTimerTimer();
    void TotalsTimerTimer();
    void CheckUnreadTimerTimer();
    void MarkReadMIClick();
    void MarkUnreadMIClick();

    // The row the context menu was opened on (-1: none).
    int popupRow() const { return m_popupRow; }
    // Message rows in the grid, hidden ones included, and how many of them are unread.
    int messageCount() const;
    int unreadCount() const;
    int requestsRunning() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    // Marks a row read or unread in the grid and in the read-ids file, and recounts the badge.
    void setRowRead(int Row, bool Read);
    void showListAnswer(const QString& Text);
    void showUnreadIdsAnswer(const QString& Text);
    QColor rowColor(int Row) const;

    MessagesRequests* m_requests = nullptr;
    int m_hoverRow = -1; // MouseTimer's tag
    int m_popupRow = -1;
    int m_listAnswers = 0; // message lists arrived so far: a newer one replaces an unfinished one
};

extern TTessaryMessagesForm* TessaryMessagesForm;
