#pragma once

#include "scrapers/SalesHistory.h"
#include "ui/common/ConstrainedForm.h"

#include <QString>

class QAction;
class RunControl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QPlainTextEdit;
class ReviewChartView;

// "Product Transaction History": one product's recent transactions read from the marketplace's
// transaction feed, kept in history files (.pphd), summarised by country and charted by country,
// date, day of week and hour of day. The program itself never opens this window.
class TTransactionForm : public TConstrainedForm {
    Q_OBJECT
public:
    explicit TTransactionForm(QWidget* parent = nullptr);
    ~TTransactionForm() override;

    QLineEdit* ProductLinkEdit = nullptr;
    QPushButton* ViewBtn = nullptr;
    QComboBox* NumPagesCBX = nullptr;
    QPushButton* GoBtn = nullptr;
    QPushButton* AbortBtn = nullptr;
    QPlainTextEdit* CountryCodeMemo = nullptr;
    QWidget* Layout10 = nullptr;
    QTableWidget* SalesGrid = nullptr; // the title row is the header: grid row r is table row r - 1
    QPushButton* FileBtn = nullptr;
    QLabel* TotalLabel = nullptr;
    QMenu* FilePopup = nullptr;
    QAction* SaveProjectFileMI = nullptr;
    QAction* LoadProjectFileMI = nullptr;
    QAction* SaveToCSVSummaryMI = nullptr;
    QAction* SaveToCSVAllMI = nullptr;
    QAction* SaveToTXTSummaryMI = nullptr;
    QAction* SaveToTXTAllMI = nullptr;
    QAction* ExportAllChartsToImagesMI = nullptr;
    QAction* MenuItem1 = nullptr;
    QAction* MenuItem2 = nullptr;
    QWidget* Layout13 = nullptr;
    QTabWidget* ChartTabControl = nullptr;
    ReviewChartView* Chart1 = nullptr;
    ReviewChartView* Chart2 = nullptr;
    ReviewChartView* Chart3 = nullptr;
    ReviewChartView* Chart4 = nullptr;
    QComboBox* ShowCBX = nullptr;
    QCheckBox* ShowBarLabelsCB = nullptr;
    QPushButton* Button1 = nullptr;
    QMenu* ExportImagePopup = nullptr;
    QAction* ExportImageJPGMI = nullptr;
    QAction* ExportImagePNGMI = nullptr;
    QAction* ExportImageBMPMI = nullptr;
    QPushButton* ClearBtn = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* StatusLabel1 = nullptr;
    QLabel* StatusLabel2 = nullptr;
    QLabel* StatusLabel3 = nullptr;

    // The records, product and price the window holds.
    SalesHistoryData& data() { return m_data; }

    void GoBtnClick();
    void AbortBtnClick();
    void ViewBtnClick();
    void SaveProjectFileMIClick();
    void LoadProjectFileMIClick();
    void ClearBtnClick();
    void ClearAll();
    void ProcessData();
    void SetSalesGrid();
    void TransByCountry();
    void TransByDate(int row);
    void TransByDayWeek(int row);
    void TransByHour(int row);
    void ShowCBXChange();
    void ShowBarLabelsCBChange();
    // The double-click on grid row `row` (grid rows: 1 is "All").
    void SalesGridDblClick(int row);
    // Runs whenever the grid's cells change: the total label counts the country rows.
    void SalesGridGetCellData();
    void FileBtnMouseUp();
    void ChartSaveBtnMouseUp();
    void SaveToCSVSummaryMIClick();
    void SaveToCSVAllMIClick();
    void SaveToTXTSummaryMIClick();
    void SaveToTXTAllMIClick();
    void ExportImageMIClick(QAction* item);
    void ExportAllChartsToImagesMIClick();
    void SaveValues(const QString& ext, const QString& kind);

    // Grid cell by the grid's own rows (row 0: the titles).
    QString cell(int col, int row) const;
    int gridRowCount() const;

    // Closing the window stops its run: the run's Abort would be out of reach.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void setRunning(bool on);
    SalesShow chartShow() const;
    double price() const;
    QList<QStringList> summaryRows() const;
    void drawChart(ReviewChartView* chart, const SalesChartData& data);
    bool rowChosen(int row, QString* name, QString* code) const;

    SalesHistoryData m_data;
    RunControl* m_abort = nullptr; // the run in progress
};
