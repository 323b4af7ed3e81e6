#pragma once

#include "ui/common/ConstrainedForm.h"

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The category picker "Select a category": the category list as a tree in which the user ticks one
// category for the Keyword Generator's or the Product Search tab's category box.
class TCatForm : public TConstrainedForm {
    Q_OBJECT
public:
    // The category list ("All" + category lines), read at each opening and search (the main
    // window's CatsMemo). Without one, the program's default list is used.
    using LinesSource = std::function<QStringList()>;

    explicit TCatForm(QWidget* parent = nullptr);

    void setCategoryLinesSource(LinesSource source) { m_catsLines = std::move(source); }
    // The main window's category boxes; the box of the tab in gtab gets the chosen name.
    void setCategoryBoxes(QComboBox* KGCategoriesCBX, QComboBox* KSCategoriesCBX);

    QLabel* Label1 = nullptr;
    QLineEdit* SearchCatsEdit = nullptr;
    QPushButton* SearchCatsBtn = nullptr;
    QPushButton* ReloadBtn = nullptr;
    QTreeWidget* CatsTV = nullptr;
    QMenu* CatsPopup = nullptr;
    QAction* ViewCategoryMI = nullptr;
    QAction* ExpandAllMI = nullptr;
    QAction* CollapseAllMI = nullptr;
    QLabel* TotalLabel = nullptr;
    QPushButton* CategoryFileBtn = nullptr; // hidden, no action
    QPushButton* DoneBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void FormShow();
    // The whole list, "All" included, through the work file "pcd.pcdf".
    void LoadCatsFile();
    void LoadCatTree(const QStringList& tlist);
    void SearchCatsBtnClick();
    void CatsTVDblClick();
    void ViewCategoryMIClick();
    void ExpandAllMIClick();
    void CollapseAllMIClick();
    void ReloadBtnClick();
    void DoneBtnClick();
    void CancelBtnClick();

    QString workFileError() const { return m_workFileError; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList catsLines() const;
    // Keeps at most one node ticked: a node just ticked unticks every other.
    void CatsTVAfterCheckNode(QTreeWidgetItem* item);

    LinesSource m_catsLines;
    QComboBox* m_kgBox = nullptr;
    QComboBox* m_ksBox = nullptr;
    bool m_ticking = false;
    QString m_workFileError;
};

extern TCatForm* CatForm;

// The category line chosen last ("ALL" until the first choice, "All" for the list's first line),
// without the search's bold marks. One for both tabs.
extern QString SelectedCatData;
// Which tab opened the picker: "KG" or "KS"; empty until the first opening.
extern QString gtab;

// What the category boxes' clicks do: gtab := tab, then the picker shown modally (nothing without
// CatForm).
void ShowCategoryPicker(const QString& tab);

// Keeps with each item that the picker puts into tab's box ("KG" or "KS") the category line it
// chose, so that the tab searches the category its box shows, whatever the other tab picks later.
void KeepPickedCategoryLines(QComboBox* box, const QString& tab);
// The category line behind the box's shown item; SelectedCatData for an item the picker did not
// put there.
QString PickedCategoryLine(const QComboBox* box);
