#pragma once

#include "ui/main/ResultGridFactory.h"

#include <QStringList>
#include <QWidget>

class BestSellersCategoryPanel;
class CheckGroupPicker;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TMainForm;

// The Best Sellers tab: the category tree and run settings on the left, the product grid on the
// right. It owns its controls and their handlers; the grid menus, the busy switch and the status
// bar are the main window's.
class BestSellersTab : public QWidget {
    Q_OBJECT
public:
    BestSellersTab(TMainForm& hub, QWidget* parent);
    // Connects the controls; after the main window has built its shared menus and busy controls.
    void bind();

    // The text columns the instant search can look in, in layout order.

    void BestSellerNew(); // "Go"
    void BSFileBtnClick();
    // BSFilePopup's commands; filetype: "plbs", "csv" or "txt".
    void BS_SaveValues(const QString& filetype);
    void BS_LoadProjectFileMIClick();
    void BS_HTMLFileMIClick();
    void BSClearGridBtnClick();
    void BSSearchBtnClick();
    void BSMoreBtnClick();
    void DataGridFiltersBtnClick();
    void BSPreviewBtnClick();
    void InstantSearchEditChangeTracking();
    void BS_AutoSaveCBChange();
    void BSColsCCBXCheckGroupSelected(int Index);

    QWidget* BSLeftLayout = nullptr;
    QLineEdit* BSSearchCatsEdit = nullptr;
    QPushButton* BSSearchCatsBtn = nullptr;
    QPushButton* BSReloadBtn = nullptr;
    QTreeWidget* BestSellerCatsTV = nullptr;
    QLabel* BSSelectedLabel = nullptr;
    QLabel* BSTotalLabel = nullptr;
    QComboBox* BSShipsFromCBX = nullptr;
    QLineEdit* BSPageStartEdit = nullptr;
    QLineEdit* BSPageEndEdit = nullptr;
    QLineEdit* BestSellersMarkupEdit = nullptr;
    QPushButton* BestSellerGoBtn = nullptr;
    QWidget* BSTopLayout = nullptr;
    QCheckBox* BS_AutoSaveCB = nullptr;
    ResultGrid* DataGrid = nullptr;
    QWidget* SearchLayout = nullptr;
    QLineEdit* InstantSearchEdit = nullptr;
    CheckGroupPicker* BSColsCCBX = nullptr;
    QWidget* BSBottomLayout = nullptr;
    QPushButton* BSFileBtn = nullptr;
    QPushButton* BSSearchBtn = nullptr;
    QPushButton* BSMoreBtn = nullptr;
    QPushButton* DataGridFiltersBtn = nullptr;
    QPushButton* BSClearFiltersBtn = nullptr;
    QPushButton* BSPreviewBtn = nullptr;
    QPushButton* BSClearGridBtn = nullptr;
    QPushButton* BSBrowserBtn = nullptr;
    // The category tree's commands (search, reload, check all, its pop-up menu).
    BestSellersCategoryPanel* BSCategoryPanel = nullptr;

private:
    void buildLayout();

    TMainForm& m_hub;
};
