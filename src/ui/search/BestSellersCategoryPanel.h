#pragma once

#include "base/desktop/RunReporter.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The main window's controls that the Best Sellers category tree works with. The window builds and
// owns them; the panel binds their events. Every pointer but BestSellerCatsTV may be nullptr.
struct BestSellersCategoryControls {
    QWidget* BSLeftLayout = nullptr;
    QLineEdit* BSSearchCatsEdit = nullptr;
    QAbstractButton* BSSearchCatsBtn = nullptr;
    QAbstractButton* BSReloadBtn = nullptr;
    QTreeWidget* BestSellerCatsTV = nullptr;
    QLabel* BSSelectedLabel = nullptr;
    QLabel* BSTotalLabel = nullptr;

    // The window's busy switch and progress bar, which "Check all" and "Uncheck all" use: busy,
    // progressStart and progress (each may be empty).
    RunReporter reporter;
    // True while a run (or a load) holds the window's stop flag, Abort button and progress bar:
    // "Check all" and "Uncheck all" then leave all three alone. May be empty (never).
    std::function<bool()> stopInUse;
};

// The Best Sellers tab's category tree: loading the category list, the category search, "View
// category", "Check all"/"Uncheck all" with progress and abort, expand/collapse, the labels and
// the panel's width limits. It creates the tree's pop-up menu BestSellerCatsPopup.
class BestSellersCategoryPanel : public QObject {
    Q_OBJECT
public:
    // The category list ("All" + category lines), read each time it is needed (the main window's
    // CatsMemo). Without one, the program's default list is used.
    using LinesSource = std::function<QStringList()>;

    BestSellersCategoryPanel(const BestSellersCategoryControls& controls, LinesSource catsLines,
                             QObject* parent = nullptr);

    const BestSellersCategoryControls& controls() const { return m_c; }

    QMenu* BestSellerCatsPopup = nullptr;
    QAction* BSViewCategoryMI = nullptr;
    QAction* BSCheckAllMI = nullptr;
    QAction* BSUncheckAllMI = nullptr;
    QAction* BSExpandAllMI = nullptr;
    QAction* BSCollapseAllMI = nullptr;

    // Loads category lines into the tree through the work file "pcd.ctdf" of the data folder.
    void BSLoadCatTree(const QStringList& tlist);
    // The whole list without "All"; also what start-up runs.
    void BSReloadBtnClick();
    void BSSearchCatsBtnClick();
    void BSViewCategoryMIClick();
    void BSCheckAllMIClick();
    void BSUncheckAllMIClick();
    void BSExpandAllMIClick();
    void BSCollapseAllMIClick();
    // After the user ticked or unticked a node.
    void BestSellerCatsTVAfterCheckNode();
    void BSLeftLayoutResized();

    // The work file's error of the last load, empty when it went through.
    QString workFileError() const { return m_workFileError; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList catsLines() const;
    void setSelectedLabel();
    void setTotalLabel(int total);
    // Whether the tree command takes the busy state and the stop flag: not while a run holds them.
    bool beginBusy();
    void endBusy(bool ownBusy);

    BestSellersCategoryControls m_c;
    LinesSource m_catsLines;
    bool m_bulk = false; // Check all / Uncheck all running: the label waits for their end
    QString m_workFileError;
};
