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

void CreateShopifyReviewsImportMIClick(QAction* item);
void CreateWooReviewsImportMIClick(QAction* item);
