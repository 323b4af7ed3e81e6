#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The maintainer's "AliExpress Category Download": reads the marketplace's all-categories page
// (pasted, or fetched through the page source) and writes the category lines of the program's
// category list. Nothing in the program opens it.
class TMyDownloadForm : public QDialog {
    Q_OBJECT
public:
    // Fetches a page and returns its source ("" when nothing came). The main window hands in its
    // login-browser scraper.
    using PageSource = std::function<QString(const QUrl&)>;

    explicit TMyDownloadForm(QWidget* parent = nullptr);

    void setPageSource(PageSource source) { m_pageSource = std::move(source); }

    QLabel* InfoLabel = nullptr;
    QPlainTextEdit* Memo2 = nullptr; // page source pasted by hand (optional)
    QPushButton* Button4 = nullptr;  // "Paste"
    QPushButton* Button2 = nullptr;  // "Clear" Memo2
    QPlainTextEdit* Memo1 = nullptr; // output
    QPushButton* Button5 = nullptr;  // "Copy"
    QPushButton* Button3 = nullptr;  // "Clear" Memo1
    QLabel* Label5 = nullptr;        // "Output copied"
    QPushButton* Button1 = nullptr;  // "Download All"
    QPushButton* MainOnlyBtn = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Save output to file"
    QLabel* Label1 = nullptr;       // status

    void Button1Click();
    void MainOnlyBtnClick();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();

    // The file the last save wrote, empty when none.
    QString lastSavedFile() const { return m_lastSavedFile; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString pageSource();
    void appendOutput(const QStringList& lines);
    void saveOutput();

    PageSource m_pageSource;
    QString m_lastSavedFile;
};

extern TMyDownloadForm* MyDownloadForm;
