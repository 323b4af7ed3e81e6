#pragma once

class QAction;
class QMenu;

// The commands of the main window's Tools menu. Each shows its tool window, centred over the main
// window; nothing happens when the window does not exist (start-up ended early).

void ProductDetailsToolMIClick();   // "Product Details": shows the window without loading anything
void ProductSalesHistoryMIClick();  // the review analyzer, brought to the front
void DownloadToolMIClick();         // the batch downloader, modal
void ReviewsImportToolMIClick();    // the Shopify review-import builder, modal
void WooReviewsImportToolMIClick(); // the WooCommerce review-import builder, modal

// The result grids' menu hand-offs to the review-import builders: the ticked rows' links are
// appended to the builder's list and the builder is shown (not modal). Added to the menu's
// "Export" submenu (created when the menu has none).
void AddReviewImportHandOffs(QMenu* gridPopup);
void CreateShopifyReviewsImportMIClick(QAction* item);
void CreateWooReviewsImportMIClick(QAction* item);
