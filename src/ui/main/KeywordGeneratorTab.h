#pragma once

#include "ui/main/ResultGridFactory.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class TMainForm;

// The Keyword Generator tab: seeds and their tools on the left, the keyword grid on the right. It
// owns its controls, the seed list's menu and the handlers of both; the grid menus, the busy switch
// and the status bar are the main window's.
class KeywordGeneratorTab : public QWidget {
    Q_OBJECT
public:
    KeywordGeneratorTab(TMainForm& hub, QWidget* parent);
    // Connects the controls; after the main window has built its shared menus.
    void bind();

    void KWGoBtnClick();
    void GetResultsBtnClick();
    void ShowTotalSeeds();
    void SeedMemoChangeTracking();
    void SeedsCopyBtnClick();
    void SeedsCopyMIClick();
    void SeedsPasteBtnClick();
    void SeedsPasteMIClick();
    void SeedsClearBtnClick();
    void SeedsClearALLMIClick();
    void SeedsRemoveDuplicatesMIClick();
    void SeedsCleanMIClick();
    void AppendLettersMIClick();
    void AppendNumbersMIClick();
    void KG_CopySelectedKeywordsMIClick();
    void KG_CopyAllKeywordsMIClick();
    void KG_SendToKeywordToolMIClick();
    void KG_SendToBingKeywordToolMIClick();
    void SendToKGToolMIClick(); // "Send keywords to keyword generator tool" of GridPopup
    void KGFileBtnClick();
    // KGFilePopup's commands; filetype: "plkg", "csv" or "txt".
    void KG_SaveValues(const QString& filetype);
    void MenuItem8Click(); // "Load project file"
    void KGGridClearBtnClick();
    void KGSearchBtnClick();
    void KGFiltersBtnClick();
    void KGInstantSearchEditChangeTracking();
    void KG_AutoSaveCBChange();
    void KGCategoriesCBXClick();
    QString KGCategoryLine() const; // the category line behind KGCategoriesCBX's item

    QWidget* KGLeftLayout = nullptr;
    QPlainTextEdit* SeedMemo = nullptr;
    QLabel* NumSeedsLabel = nullptr;
    QPushButton* SeedsCopyBtn = nullptr;
    QPushButton* SeedsPasteBtn = nullptr;
    QPushButton* SeedsClearBtn = nullptr;
    QCheckBox* secondLevelCB = nullptr;
    QComboBox* KGCategoriesCBX = nullptr;
    QPushButton* KWGoBtn = nullptr;
    QWidget* KGTopLayout = nullptr;
    QCheckBox* KG_AutoSaveCB = nullptr;
    ResultGrid* KGGrid = nullptr;
    QWidget* KGSearchLayout = nullptr;
    QLineEdit* KGInstantSearchEdit = nullptr;
    QWidget* KGBottomLayout = nullptr;
    QPushButton* KGFileBtn = nullptr;
    QPushButton* KGSearchBtn = nullptr;
    QPushButton* GetResultsBtn = nullptr;
    QPushButton* KGFiltersBtn = nullptr;
    QPushButton* KGClearFiltersBtn = nullptr;
    QPushButton* KGGridClearBtn = nullptr;

    QMenu* SeedsPopup = nullptr; // SeedMemo's menu
    QAction* SeedsCopyMI = nullptr;
    QAction* SeedsPasteMI = nullptr;
    QAction* SeedsRemoveDuplicatesMI = nullptr;
    QAction* SeedsCleanMI = nullptr;
    QAction* AppendLettersMI = nullptr;
    QAction* AppendNumbersMI = nullptr;
    QAction* SeedsClearALLMI = nullptr;

private:
    void buildLayout();

    TMainForm& m_hub;
};
