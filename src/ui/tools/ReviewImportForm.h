#pragma once

#include "tools/ReviewImportCsv.h"
#include "tools/ReviewPageReader.h"

#include <QDialog>

class GridModel;
class GridView;
class BusyIndicator;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QProgressBar;
class QPushButton;
class QRadioButton;
class RunControl;

// What the two review-import builders (Shopify, WooCommerce) share: the options, the link list
// with its commands and project files, and "Go". Each builder gives its differences as data.
class ReviewImportForm : public QDialog {
    Q_OBJECT
public:
    // The differences of a builder.
    struct Texts {
        ReviewImportKind kind;
        QString storeTitle;   // column 1's title
        QString instructions; // above the options
        QString linkLabel;    // the store app's download page label
        QString linkUrl;
        QString deleteItem;      // the list menu's delete item
        QString viewItem;        // the list menu's view item
        QString openWorkingName; // object name of "Open last working folder"
        QString projectExt;      // "psri"
        QString projectName;     // default project file name
        QString projectFilter;   // "description|pattern|All Files|*.*"
        QString emptySaveWarning;
        QString csvName; // default CSV name
    };

    QComboBox* CountriesCBX = nullptr; // reviewer country: "All Countries" and the country table
    QComboBox* MaxReviewsCBX = nullptr;
    QComboBox* RatingsCBX = nullptr;
    QRadioButton* TextOnlyRB = nullptr;
    QRadioButton* IncludeImagesRB = nullptr;
    QRadioButton* OnlyIncludeImagesRB = nullptr;
    QCheckBox* ManuallyApproveCBX = nullptr;
    QCheckBox* MyCountryCB = nullptr; // hidden; still feeds the page query
    QWidget* MessageLayout = nullptr; // the images notice (Shopify)
    GridView* LinksGrid = nullptr;
    QMenu* GridPopup = nullptr;
    QAction* AddMI = nullptr;
    QAction* DeleteMI = nullptr;
    QAction* ClearAllMI = nullptr;
    QAction* ViewMI = nullptr;
    QMenu* FilePopup = nullptr;
    QAction* SaveProjectFileMI = nullptr;
    QAction* OpenProjectFileMI = nullptr;
    QAction* OpenWorkingMI = nullptr;
    QAction* MenuItem6 = nullptr;
    QWidget* Layout2 = nullptr; // the list area
    QWidget* Layout3 = nullptr; // the buttons below it
    QPushButton* AddBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* FileBtn = nullptr;
    QPushButton* HelpBtn2 = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* GoBtn = nullptr;
    QPushButton* AbortBtn = nullptr;
    QLabel* LinkLabel = nullptr;
    QLabel* StatusLabel1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    BusyIndicator* MyIndicator = nullptr;

    GridModel& links() const;
    const Texts& texts() const { return m_texts; }
    // The options as the collection reads them.
    ReviewImportOptions options() const;

    void SetLinksGrid();
    // An edit of a store cell that would put a comma or a quote into the store key is refused
    // (the cell keeps its text) with a warning.
    void LinksGridValidate(int col, int row, QString& text);
    void AddBtnClick();
    void DeleteBtnClick();
    void ClearBtnClick();
    void ViewMIClick();
    void CountriesCBXChange();
    void FileBtnClick();
    void SaveProjectFileMIClick();
    void OpenProjectFileMIClick();
    void HelpBtn2Click();
    void LinkLabelClick();
    void CancelBtnClick();
    void AbortBtnClick();
    void GoBtnClick();
    // "Go": checks the list, asks for the file and writes the reviews of every product.
    void CreateProductReviewsImportFile();
    // The hand-off from a result grid's menu: appends the ticked rows' links and shows the window
    // (non-modal); warns when no row is ticked.
    void HandOffFrom(const GridModel& resultGrid);

    // Closing the window (its close control, Escape, Cancel) stops its run: the run's Abort would
    // be out of reach.
    void reject() override;

protected:
    ReviewImportForm(const QString& objectName, const QString& title, Texts texts, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void setBusy(bool busy);
    void updateTotal();

    Texts m_texts;
    RunControl* m_control;
    bool m_busy = false; // this window's run is going
};
