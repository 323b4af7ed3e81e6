// The sales-history window's chart files for a history file whose product id is outside text.
#include "support/DialogRecorder.h"
#include "support/QStringPrinter.h"
#include "support/TestText.h"
#include "ui/common/AppGlobals.h"
#include "ui/tools/TransactionFrm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// An id read from a loaded file names files in the chosen folder only: "Chart-x/../../escaped"
// must not reach a folder above it, even where a folder "Chart-x" exists.
TEST(TransactionChartExportTest, LoadedIdsStayInTheChosenFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString savedIni = SoftIniFile;
    SoftIniFile = dir.filePath(u("pelorin2.ini"));
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(u("out/charts/Chart-x")));
    const QString chosen = dir.filePath(u("out/charts"));

    const QString history = dir.filePath(u("hostile.pphd"));
    QFile file(history);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x/../../escaped|4.00||\nus|05 Mar 2024 14:30|45356.6041666667|1|11|4.00|\n");
    file.close();

    DialogRecorder& rec = DialogRecorder::current();
    TTransactionForm form;
    rec.path(history);
    form.LoadProjectFileMIClick();
    ASSERT_EQ(form.cell(1, 2), u("US"));

    rec.path(chosen);
    form.ExportAllChartsToImagesMIClick();
    const QStringList written = QDir(chosen).entryList({u("*.jpg")}, QDir::Files, QDir::Name);
    EXPECT_EQ(written,
              QStringList({u("Chart-xescaped-ByCountry.jpg"), u("Chart-xescaped-ByDate.jpg"),
                           u("Chart-xescaped-ByDayOfWeek.jpg"), u("Chart-xescaped-ByHourOfDay.jpg")}));
    for (const QString& folder :
         {dir.path(), dir.filePath(u("out")), dir.filePath(u("out/charts/Chart-x"))}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(QDir(folder).entryList({u("*.jpg")}, QDir::Files).isEmpty());
    }
    SoftIniFile = savedIni;
}
