#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: title, version, credits and the maker's links; shown modally from the toolbar.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // The resources page of the remote application data ("resources_url"), opened by Button1.
    void setResourcesUrl(const QString& url) { m_resourcesUrl = url; }
    QString resourcesUrl() const { return m_resourcesUrl; }

    QLabel* Image1 = nullptr;
    QLabel* TitleLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* CreditsLabel = nullptr;
    // The maker's other products and the maker's own site.
    QLabel* TMSFMXHTMLText2 = nullptr;
    QLabel* TMSFMXHTMLText3 = nullptr;
    QLabel* TMSFMXHTMLText4 = nullptr;
    QLabel* TMSFMXHTMLText5 = nullptr;
    QLabel* IconsLabel = nullptr;
    // The icon provider.
    QLabel* TMSFMXHTMLText7 = nullptr;
    QPushButton* Button1 = nullptr; // "Resources"
    QPushButton* Button2 = nullptr; // "Close"

    void FormShow();
    void TMSFMXHTMLText2AnchorClick(const QString& Anchor);
    void TMSFMXHTMLText3AnchorClick(const QString& Anchor);
    void TMSFMXHTMLText4AnchorClick(const QString& Anchor);
    void TMSFMXHTMLText5AnchorClick(const QString& Anchor);
    void TMSFMXHTMLText7AnchorClick(const QString& Anchor);
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_resourcesUrl;
};

extern TAboutForm* AboutForm;
