#pragma once

#include "ui/main/ResultGridFactory.h"

#include <QWidget>

class CheckGroupPicker;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TMainForm;

// The Favorites tab: the groups table on the left, the open group's products on the right. It owns
// its controls and their handlers; the shared grid menus, the busy switch and the status bar are
// the main window's.
class FavoritesTab : public QWidget {
    Q_OBJECT
public:
    FavoritesTab(TMainForm& hub, QWidget* parent);
    // Connects the controls; after the main window has built its shared menus.
    void bind();

    void GroupsGridCellClick(int ACol, int ARow); // opens the group of row ARow
    void ReloadGroupsAndFavorites();              // a click on the Favorites tab
    void GroupsGridClick();                       // any click in the table: the table reloaded
    void GroupsGridGetCellData();                 // the totals labels
    void FavsGridGetCellData();                   // "Total Items: " while the Favorites tab shows
    void AddGroupBtnClick();
    void EditGroupBtnClick();
    void DeleteGroupBtnClick();
    void FavsClearBtnClick();
    void FavsAutoSaveCB_SAVEDChange(); // bound to no control
    void FavsGroupLayoutResized();
    void SendToFavoritesMIClick(QAction* item); // from the grid GridPopup was opened on
    void ProcessFavs(const QString& stype);     // "MOVE" or "COPY"
    void FavoritesLoadProjectFile();
    void FavsFileBtnClick();
    void FavsSearchBtnClick();
    void FavsFilterBtnClick();
    void FavsPreviewBtnClick();
    void FavsInstantSearchEditChangeTracking();
    void FavsColsCCBXCheckGroupSelected(int Index);

    QWidget* FavsGroupLayout = nullptr;
    QLabel* GroupsTopLabel = nullptr;
    ResultGrid* GroupsGrid = nullptr;
    QLabel* TotalGoupsLabel = nullptr;
    QPushButton* AddGroupBtn = nullptr;
    QPushButton* EditGroupBtn = nullptr;
    QPushButton* DeleteGroupBtn = nullptr;
    QLabel* GroupNameLabel = nullptr;
    QLabel* TotalProductsLabel = nullptr;
    ResultGrid* FavsGrid = nullptr;
    QWidget* FavsSearchLayout = nullptr;
    QLineEdit* FavsInstantSearchEdit = nullptr;
    CheckGroupPicker* FavsColsCCBX = nullptr;
    QWidget* FavsBottomLayout = nullptr;
    QPushButton* FavsFileBtn = nullptr;
    QPushButton* FavsSearchBtn = nullptr;
    QPushButton* FavsFilterBtn = nullptr;
    QPushButton* FavsClearFiltersBtn = nullptr;
    QPushButton* FavsPreviewBtn = nullptr;
    QPushButton* FavsClearBtn = nullptr;

    QMenu* GroupsGridPopup = nullptr;
    QAction* AddGroupMI = nullptr;
    QAction* EditGroupMI = nullptr;
    QAction* DeleteGroupMI = nullptr;

private:
    void buildLayout();
    bool refusedWhileRunning() const; // warns while a run may fill FavsGrid
    void showOpenGroup();             // the group label and the groups table's selection
    void openGroupOfRow(int row);     // opens the group of a GroupsGrid row in FavsGrid
    void showGroupError(const QString& error);

    TMainForm& m_hub;
};
