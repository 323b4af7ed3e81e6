#pragma once

#include "base/settings/Globals.h"
#include "base/settings/Settings.h"
#include "platform/core/Hosts.h"
#include "support/BrowserDriving.h"
#include "support/FixtureMarketplace.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/grids/MarkUpFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"
#include "ui/tools/ReviewAnalyzerFrm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The real main window against the fixture marketplace, with the data-extraction browser and the
// mark-up dialog its runs use. A fixture calls setUpWindow from SetUp (routes it adds to the
// marketplace go in before), or sets the window up its own way, and tearDownWindow from TearDown;
// tearDownWindow and openWindow start the program again on the same home.
struct MarketMainWindow {
    void setUpWindow()
    {
        Settings::resetWarnings();
        ASSERT_TRUE(market.start());
        openWindow();
    }
    // The window as the program starts it; with Loads::Going, the autosaves it reloads may still
    // be loading when it returns.
    enum class Loads { Done, Going };
    void openWindow(Loads loads = Loads::Done)
    {
        main = std::make_unique<TMainForm>();
        ASSERT_TRUE(main->FormCreate());
        ASSERT_TRUE(main->FormShow());
        main->show();
        if (loads == Loads::Done) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return !main->anyTabLoading(); }, 30000));
        }
        // After FormCreate, which loads the host table from the settings.
        for (Hosts::Key key : {Hosts::Desktop, Hosts::Feedback, Hosts::SearchEngine, Hosts::Mobile})
            Hosts::set(key, market.baseUrl());
        browser = new TScrapeBrowserForm(main.get());
        ScrapeBrowserForm = browser;
        MarkUpForm = new TMarkUpForm(main.get());
        watchdog.arm(kHungTestMs, HungTestWatchdog::Close::ModalWindows);
    }
    void tearDownWindow()
    {
        ScrapeBrowserForm = nullptr;
        MarkUpForm = nullptr;
        isRunning = false;
        myabort = 0;
        SetAutosaveWritesAllowed(true);
        if (main)
            main->FormDestroy();
        main.reset();
        Hosts::resetDefaults();
    }

    // The server outlives the windows: a browser still holding a connection would hold its stop up.
    FixtureMarketplace market;
    std::unique_ptr<TMainForm> main;
    TScrapeBrowserForm* browser = nullptr;
    HungTestWatchdog watchdog;
};

// Hands the analyzer the paged-reviews product with all three figures, so that its run reads review
// pages only, and shows it.
inline void ShowAnalyzerOnPagedReviews(TReviewAnalyzerForm& analyzer, const QString& link)
{
    analyzer.setProductPageRead([](const QString&, ProductFieldList&) { return ItemPageOutcome::Aborted; });
    analyzer.productNumber = FixtureMarketplace::kReviewPagedId;
    analyzer.UrlEdit->setText(link);
    analyzer.PriceEdit->setText(QStringLiteral("4.99"));
    analyzer.ReviewsEdit->setText(QStringLiteral("7"));
    analyzer.OrdersEdit->setText(QStringLiteral("500"));
    analyzer.MaxReviewsCB->setCurrentText(QStringLiteral("All"));
    analyzer.show();
}
