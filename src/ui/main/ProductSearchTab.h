#pragma once

#include "ui/main/ResultGridFactory.h"

#include <QStringList>
#include <QWidget>

class CheckGroupPicker;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TMainForm;

// The Product Search tab: the AliExpress, Bing and Manual Input sub-tabs on the left, the product
// grid on the right. It owns its controls and their handlers; the grid menus, the file menus, the
// busy switch and the status bar are the main window's.
class ProductSearchTab : public QWidget {
    Q_OBJECT
public:
    ProductSearchTab(TMainForm& hub, QWidget* parent);
    // Connects the controls; after the main window has built its shared menus.
    void bind();

    // The text columns the instant search can look in: the search phrase, then Best Sellers'.

    // AliExpress sub-tab.
    void AliSearchNew2();                 // "Search"
    void SearchEditKeyUp(int Key);        // Enter released in SearchEdit starts the search
    void AliSearchNew();                  // the older search: bound to no control
    QString KSCategoryLine() const;       // the category line behind KSCategoriesCBX's item
    QString keywordSearchWarning() const; // the keyword search's input checks
    void KSCategoriesCBXClick();
    // Bing sub-tab.
    void BingSearch2();                // "Search"
    void BingSearchEditKeyUp(int Key); // Enter starts the search
    // Manual Input sub-tab.
    void ManualInputNew(); // "Extract Data"
    void ShowTotalManual();
    void SaveLinksToTXTMIClick();
    void ImportLinksFromTXTMIClick();
    void ImportLinksFromProjectFileMIClick();
    void MenuItem63Click(); // "Open last working folder"
    void MenuItem64Click(); // "Open install folder"
    void InputBtnClick();
    void FileProductsMemoBtnClick();
    void ClearProductsMemoBtnClick();
    // The grid's side.
    void Button1Click();
    void KSClearBtnClick();
    void KSSearchBtnClick();
    void KSMoreBtnClick();
    void KSFiltersBtnClick();
    void KSPreviewBtnClick();
    void KSInstantSearchEditChangeTracking();
    void KS_AutoSaveCBChange();
    void KSColsCCBXCheckGroupSelected(int Index);
    // The mark-up box of the active sub-tab.
    QLineEdit* ActiveMarkupBox() const;

    QWidget* KSLeftLayout = nullptr;
    QTabWidget* KeywordSearchTab = nullptr;
    QWidget* AliExpressTab = nullptr;
    QWidget* BingTab = nullptr;
    QWidget* ManualTab = nullptr;
    QLineEdit* SearchEdit = nullptr;
    QComboBox* KSCategoriesCBX = nullptr;
    QComboBox* ShipsFromCBX = nullptr;
    QLineEdit* MinPriceEdit = nullptr;
    QLineEdit* MaxPriceEdit = nullptr;
    QComboBox* SortByCBX = nullptr;
    QLineEdit* PageStartEdit = nullptr;
    QLineEdit* PageEndEdit = nullptr;
    QLineEdit* AliMarkupEdit = nullptr;
    QCheckBox* SearchDiscountCB = nullptr;
    QCheckBox* SearchChoiceCB = nullptr;
    QCheckBox* SearchFreeShippingCB = nullptr;
    QPushButton* AliGoBtn = nullptr;
    QLineEdit* BingSearchEdit = nullptr;
    QComboBox* BingMaxPagesCBX = nullptr;
    QLineEdit* BingMarkupEdit = nullptr;
    QPushButton* BingSearchBtn = nullptr;
    QPlainTextEdit* ProductsMemo = nullptr;
    QLabel* ManualTotalLabel = nullptr;
    QPushButton* InputBtn = nullptr;
    QPushButton* FileProductsMemoBtn = nullptr;
    QPushButton* ClearProductsMemoBtn = nullptr;
    QLineEdit* ManualMarkupEdit = nullptr;
    QPushButton* ManualInputBtn = nullptr;
    QWidget* KSTopLayout = nullptr;
    QCheckBox* KS_AutoSaveCB = nullptr;
    ResultGrid* KSGrid = nullptr;
    QWidget* KSSearchLayout = nullptr;
    QLineEdit* KSInstantSearchEdit = nullptr;
    CheckGroupPicker* KSColsCCBX = nullptr;
    QWidget* KSBottomLayout = nullptr;
    QPushButton* Button1 = nullptr; // "File"
    QPushButton* KSSearchBtn = nullptr;
    QPushButton* KSMoreBtn = nullptr;
    QPushButton* KSFiltersBtn = nullptr;
    QPushButton* KSClearFilters = nullptr;
    QPushButton* KSPreviewBtn = nullptr;
    QPushButton* KSClearBtn = nullptr;
    QPushButton* KSBrowserBtn = nullptr;

private:
    void buildLayout();
    void buildAliExpressSubTab();
    void buildBingSubTab();
    void buildManualSubTab();
    void importLinks(bool fromProjects);

    TMainForm& m_hub;
};
