#pragma once

#include "ui/common/ConstrainedForm.h"

#include <QImage>
#include <QList>
#include <QString>

class BusyIndicator;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
struct ProductDetailsContent;

// Shows one marketplace product: title, price, keywords, variations, description and images,
// loaded in the data-extraction browser; Export writes its product folder.
class TProductDetailsForm : public TConstrainedForm {
    Q_OBJECT
public:
    explicit TProductDetailsForm(QWidget* parent = nullptr);
    ~TProductDetailsForm() override;

    // Loaded product: empty after start-up and after Clear. They take a product's id and link only
    // once its page is ready.
    QString productID;
    QString productLink;
    bool isDownloading = false; // while Get Product Data runs
    QString htmlDescription;    // the description block's HTML, or "not-given"
    // The thumbnails' pictures, in thumbnail order (what Export writes).
    const QList<QImage>& pictures() const { return m_pictures; }

    QWidget* Layout1 = nullptr;
    QWidget* Layout2 = nullptr;
    QWidget* Layout5 = nullptr;
    QWidget* Layout7 = nullptr;
    QLineEdit* ProductLinkEdit = nullptr;
    QPushButton* ViewLinkBtn = nullptr;
    QPushButton* GetProductBtn = nullptr;
    QLineEdit* TitleEdit = nullptr;
    QLineEdit* PriceEdit = nullptr;
    QLineEdit* KeywordsEdit = nullptr;
    QLabel* VariationLabel1 = nullptr;
    QLabel* VariationLabel2 = nullptr;
    QLabel* VariationLabel3 = nullptr;
    QLineEdit* VariationEdit1 = nullptr;
    QLineEdit* VariationEdit2 = nullptr;
    QLineEdit* VariationEdit3 = nullptr;
    QPushButton* V1SymbolBtn = nullptr;
    QPushButton* V2SymbolBtn = nullptr;
    QPushButton* V3SymbolBtn = nullptr;
    QPushButton* TitleCopyBtn = nullptr;
    QPushButton* PriceCopyBtn = nullptr;
    QPushButton* KeywordsCopyBtn = nullptr;
    QPushButton* V1CopyBtn = nullptr;
    QPushButton* V2CopyBtn = nullptr;
    QPushButton* V3CopyBtn = nullptr;
    QPushButton* DesriptionCopyBtn = nullptr;
    QPlainTextEdit* DescriptionMemo = nullptr;
    QCheckBox* WordWrapCB = nullptr;
    QLabel* MainImage = nullptr;
    QLabel* NoLoadedImage = nullptr; // hidden: the 400 x 400 placeholder
    QListWidget* ImageSelector = nullptr;
    QCheckBox* DownloadCBX = nullptr;
    QPushButton* ExportBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* ResetViewBtn = nullptr;
    QPushButton* BrowserBtn = nullptr;
    BusyIndicator* MyIndicator = nullptr;
    QLabel* StatusLabel1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* HintTimer = nullptr;

    void GetProductBtnClick();
    void ClearBtnClick();
    void ExportBtnClick();
    void ViewLinkBtnClick();
    void TitleCopyBtnClick();
    void PriceCopyBtnClick();
    void KeywordsCopyBtnClick();
    void V1CopyBtnClick();
    void V2CopyBtnClick();
    void V3CopyBtnClick();
    void DesriptionCopyBtnClick();
    void V1SymbolBtnClick();
    void V2SymbolBtnClick();
    void V3SymbolBtnClick();
    void DoSeparatorChange(QLineEdit* theEdit);
    void WordWrapCBChange();
    void ImageSelectorBitmapSelected(QListWidgetItem* item);
    void DownloadCBXChange();
    void ResetViewBtnClick();
    void BrowserBtnClick();
    void HintTimerTimer();
    void CloseBtnClick();
    void FormCreate();
    void FormShow();

    // Shows the texts of a read product, each from its start.
    void showProductTexts(const ProductDetailsContent& c);

    // The warning Export shows without a product.
    static QString NoProductMessage();

    // Closing the window stops its load, which would otherwise hold every other run off unseen.
    void reject() override;

private:
    void buildControls();
    void bindHandlers();
    void clearProduct(); // Clear without the link edit
    void copyWithHint(const QString& text, const QString& hint);
    void showPicture(const QImage& image);

    QList<QImage> m_pictures;
};

extern TProductDetailsForm* ProductDetailsForm;
