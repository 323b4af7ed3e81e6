#pragma once

#include "search/ItemPageLoad.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class GridModel;
class GridView;
class PopupComboBox;
class ProductFieldList;
class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSplitter;
class QPushButton;
class QTabWidget;
class ReviewChartView;
struct ReviewHandOver;

// The review analyzer: collects one product's buyer reviews from the marketplace's review service,
// charts them by day, month and country and estimates the product's orders and revenue. Created at
// start-up and kept for the whole run; the result grids hand it a product and show it.
class TReviewAnalyzerForm : public QDialog {
    Q_OBJECT
public:
    explicit TReviewAnalyzerForm(QWidget* parent = nullptr);
    ~TReviewAnalyzerForm() override;

    // ---- The top row and the product figures -------------------------------------------------
    QWidget* Layout1 = nullptr;
    QLineEdit* UrlEdit = nullptr; // the product link that GoBtn works on
    QPushButton* ViewBtn = nullptr;
    QComboBox* MaxReviewsCB = nullptr;
    QPushButton* GoBtn = nullptr;
    QLineEdit* PriceEdit = nullptr;
    QLineEdit* ReviewsEdit = nullptr;
    QLineEdit* OrdersEdit = nullptr;

    // ---- The grid ------------------------------------------------------------------------------
    QWidget* Layout4 = nullptr; // the grid panel
    GridView* ReviewGrid = nullptr;
    QWidget* Layout5 = nullptr;
    QPushButton* FileBtn = nullptr;
    QMenu* FilePopup = nullptr;
    QAction* SaveProjectFileMI = nullptr;
    QAction* LoadProjectFileMI = nullptr;
    QAction* SaveCSVMI = nullptr;
    QAction* SaveTXTMI = nullptr;
    QAction* OpenWorkingMI = nullptr;
    QAction* OpenInstallMI = nullptr;
    QAction* OpenDataMI = nullptr;

    // ---- The charts ----------------------------------------------------------------------------
    QWidget* Layout3 = nullptr;      // the chart panel
    QTabWidget* ChartTabs = nullptr; // "Reviews", "By Country", "Chart Settings"
    QLabel* CountryLabel = nullptr;
    PopupComboBox* CountryCB = nullptr;
    QLabel* PeriodLabel = nullptr;
    PopupComboBox* PeriodCB = nullptr;
    ReviewChartView* ReviewChart = nullptr;
    ReviewChartView* CountryChart = nullptr;
    QDoubleSpinBox* RateNB = nullptr;
    QCheckBox* AutoPercentCB = nullptr;
    QCheckBox* PanZoomCB = nullptr;
    QCheckBox* CrossCB = nullptr;
    QCheckBox* DoubleClickCB = nullptr;
    QMenu* ChartPopup = nullptr;
    QAction* ResetChartMI = nullptr;
    QAction* ReviewsMI = nullptr;
    QAction* SalesMI = nullptr;
    QAction* RevenueMI = nullptr;
    QAction* MenuItem7 = nullptr; // the separator before the period items
    QAction* DaysMI = nullptr;
    QAction* MonthsMI = nullptr;
    QWidget* Layout6 = nullptr;
    PopupComboBox* TypeCB = nullptr;
    QPushButton* KSBrowserBtn = nullptr;
    QPushButton* ChartFileBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QMenu* ChartFilePopup = nullptr;
    QAction* SavePNGMI = nullptr;
    QAction* SaveJPGMI = nullptr;

    // ---- Status --------------------------------------------------------------------------------
    QWidget* ProgressLayout = nullptr; // shown only during a run
    QPushButton* StopBtn = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* StatusLabel1 = nullptr; // item count
    QLabel* StatusLabel2 = nullptr; // run progress
    QLabel* StatusLabel3 = nullptr; // chart hints

    // The product id whose figures PriceEdit, ReviewsEdit and OrdersEdit hold; empty until a hand-over.
    QString productNumber;

    GridModel& reviewData() { return *m_grid; }

    // Reads a product page for its figures; the data-extraction browser unless a test sets another.
    using ProductPageRead = std::function<ItemPageOutcome(const QString& pid, ProductFieldList& fields)>;
    void setProductPageRead(ProductPageRead read) { m_readProductPage = std::move(read); }

    // Takes a result row's product (id, link and figures); nothing is started. A run going keeps
    // its product: nothing is taken.
    void TakeProduct(const ReviewHandOver& product);

    // ---- Handlers ------------------------------------------------------------------------------
    void GoBtnClick();
    void ViewBtnClick();
    void StopBtnClick();
    void ClearBtnClick();
    void KSBrowserBtnClick();
    void FileBtnClick();
    void ChartFileBtnClick();
    void SaveProjectFileMIClick();
    void LoadProjectFileMIClick();
    void SaveMIClick(QAction* item); // "Save to CSV" and "Save to TXT"
    void SaveChartImageMIClick(QAction* item);
    void SetReviewGrid();
    void fitReviewColumns();                // Country and Feedback as wide as their texts
    void SetControls(const QString& ctype); // "disable" or anything else
    void SetCountriesComboBox();
    void MakeChart();
    void ResetChart(ReviewChartView* chart);
    void ResetChartMIClick(); // the chart ChartPopup was opened on
    void ReviewChartDblClick();
    void CountryChartDblClick();
    void ReviewChartMouseMove();
    void CountryChartMouseMove();
    void ReviewChartGetSerieYAxisCrosshairText(double y);
    void CountryChartGetSerieYAxisCrosshairText(double y);
    // The pickers redraw both charts when their list closes.
    void CountryCBClosePopup();
    void PeriodCBClosePopup();
    void TypeCBClosePopup();
    void PanZoomCBChange();
    void CrossCBChange();
    void DoubleClickCBChange();
    void AutoPercentCBChange();
    // The grid panel keeps its narrowest width, and gives way when the charts get narrow.
    void Layout4Resized();
    void ChangeDataTypeMIClick(QAction* item);
    void PeriodMIClick(QAction* item);
    void ChartPopupPopup(ReviewChartView* chart); // hides the period items on CountryChart
    void FormDeactivate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A run stops with its window: once hidden, its Stop button is out of reach.
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void bindControls();
    void readChartSettings();
    void writeSetting(const QString& key, const QString& value);
    void updateItemCount();
    bool readProductFigures(const QString& productId);
    double rate() const;
    double price() const;

    std::unique_ptr<GridModel> m_grid;
    ProductPageRead m_readProductPage;
    ReviewChartView* m_popupChart = nullptr; // the chart ChartPopup was opened on
    QSplitter* m_splitter = nullptr;         // the grid panel and the chart panel
    bool m_running = false;                  // this window's collection run is going
};

extern TReviewAnalyzerForm* ReviewAnalyzerForm;
