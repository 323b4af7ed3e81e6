/*
 * Tests TCatForm, the picker that chooses a single category and writes it to one of two combo
 * boxes. The form works through globals: gtab names the tab that opened it, CatForm points at the
 * form, and SelectedCatData receives the chosen line. The fixture gives the form two boxes that
 * each hold "All" and the default line source, then registers it as CatForm. Tests open it with
 * gtab set, tick nodes, and press Done or Cancel. TearDown puts the globals back, because they
 * outlive each test.
 */
#include "ui/search/CatFrm.h"

#include "search/CategoryList.h"
#include "support/DialogRecorder.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/TreeHelpers.h"
#include "ui/search/CategoryBoxOpener.h"

#include "support/CategoryFixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {
class CatFormTest : public ::testing::Test {
protected:
    // The boxes are filled before the form gets them, and CatForm points at this form so
    // ShowCategoryPicker in the last test reaches it.
    void SetUp() override
    {
        kg = std::make_unique<QComboBox>();
        ks = std::make_unique<QComboBox>();
        kg->addItem(QStringLiteral("All"));
        ks->addItem(QStringLiteral("All"));
        form = std::make_unique<TCatForm>();
        form->setCategoryBoxes(kg.get(), ks.get());
        form->setCategoryLinesSource([] { return DefaultCategoryLines(); });
        CatForm = form.get();
        // Clearing gtab means no tab is set until a test opens the form.
        gtab.clear();
    }

    void TearDown() override
    {
        // CatForm is cleared before the form is destroyed, and SelectedCatData goes back to the
        // "ALL" that CreatedWithNoChoice expects.
        CatForm = nullptr;
        form.reset();
        SelectedCatData = QStringLiteral("ALL");
        gtab.clear();
    }

    // Opens the picker as a click on a tab's box does, without waiting in its modal loop.
    void open(const char* tab)
    {
        // With "KG" the choice goes to kg and with "KS" to ks; processing events lets whatever the
        // form does when shown finish before the test goes on.
        gtab = QLatin1String(tab);
        form->show();
        QCoreApplication::processEvents();
    }

    // Returns the first node whose name part matches, or nullptr if none does.
    QTreeWidgetItem* node(const QString& name) const
    {
        for (QTreeWidgetItemIterator it(form->CatsTV); *it; ++it)
            if (CategoryNameOf((*it)->text(0)) == name)
                return *it;
        return nullptr;
    }

    // The ASSERT ends only this helper, not the test, and its message names the node that was
    // missing.
    void tick(const char* name) const
    {
        QTreeWidgetItem* item = node(QString::fromUtf8(name));
        ASSERT_NE(item, nullptr) << name;
        item->setCheckState(0, Qt::Checked);
    }

    static QStringList items(const QComboBox& box)
    {
        QStringList list;
        for (int i = 0; i < box.count(); ++i)
            list << box.itemText(i);
        return list;
    }

    // Trimming removes the depth tabs, giving the same form SelectedCatData stores; the result is
    // empty if the name is not found.
    static QString lineOf(const char* name)
    {
        for (const QString& line : DefaultCategoryLines())
            if (CategoryNameOf(line) == QLatin1String(name))
                return line.trimmed();
        return {};
    }

    // Declared first so it is set up before the boxes and form and outlives them.
    CategoryEnvironment env{&DataDir};
    std::unique_ptr<QComboBox> kg;
    std::unique_ptr<QComboBox> ks;
    std::unique_ptr<TCatForm> form;
};
} // namespace

TEST_F(CatFormTest, CreatedWithNoChoice)
{
    EXPECT_EQ(SelectedCatData, QStringLiteral("ALL"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Select a category"));
    EXPECT_EQ(form->Constraints().MinWidth, 400);
    EXPECT_EQ(form->Constraints().MinHeight, 480);
    // The category-file button is hidden inside the form.
    EXPECT_FALSE(form->CategoryFileBtn->isVisibleTo(form.get()));
}

TEST_F(CatFormTest, DressesForTheKeywordGenerator)
{
    open("KG");
    // The top node of this tree is the "All" choice.
    EXPECT_EQ(GetNodeCount(form->CatsTV), 382);
    EXPECT_EQ(form->TotalLabel->text(), QStringLiteral("Total: 382"));
    EXPECT_EQ(form->CatsTV->topLevelItem(0)->text(0), QStringLiteral("All"));
    tick("Dresses");
    // A real click on Done accepts the form and hides it.
    QTest::mouseClick(form->DoneBtn, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The generator box now holds only the choice, at index 0, while the product-search box is
    // left untouched.
    EXPECT_EQ(items(*kg), QStringList{QStringLiteral("Dresses")});
    EXPECT_EQ(kg->currentIndex(), 0);
    EXPECT_EQ(items(*ks), QStringList{QStringLiteral("All")});
    // SelectedCatData holds the whole trimmed line, and CategoryIdOf reads the id back from it.
    EXPECT_EQ(SelectedCatData, lineOf("Dresses"));
    EXPECT_EQ(CategoryIdOf(SelectedCatData), QStringLiteral("200003482"));
}

TEST_F(CatFormTest, OneTickAtMost)
{
    // Ticking a second node clears the first one.
    open("KS");
    tick("Dresses");
    tick("Blouses & Shirts");
    EXPECT_EQ(GetNumChecked(form->CatsTV), 1);
    EXPECT_EQ(node(QStringLiteral("Blouses & Shirts"))->checkState(0), Qt::Checked);

    // A child ticked after its parent stays the only tick.
    tick("Men's Clothing");
    tick("Jeans");
    EXPECT_EQ(GetNumChecked(form->CatsTV), 1);
    EXPECT_EQ(node(QStringLiteral("Jeans"))->checkState(0), Qt::Checked);

    // Unticking is not affected.
    node(QStringLiteral("Jeans"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(GetNumChecked(form->CatsTV), 0);
}

TEST_F(CatFormTest, AllClearsTheCategory)
{
    // An earlier choice is replaced by the word "All", in a different case from the start-up
    // "ALL", which carries no id.
    SelectedCatData = lineOf("Dresses");
    open("KS");
    form->CatsTV->topLevelItem(0)->setCheckState(0, Qt::Checked);
    form->DoneBtnClick();
    EXPECT_EQ(items(*ks), QStringList{QStringLiteral("All")});
    EXPECT_EQ(SelectedCatData, QStringLiteral("All"));
    EXPECT_EQ(CategoryIdOf(SelectedCatData), QString());
}

TEST_F(CatFormTest, BoldSearchMatchIsStoredPlainAndViewOpensItsPage)
{
    open("KG");
    // The picker's view address is the category page with a query appended, unlike the panel's
    // wholesale address.
    form->SearchCatsEdit->setText(QStringLiteral("dress"));
    QTest::keyClick(form->SearchCatsEdit, Qt::Key_Return);
    EXPECT_EQ(GetNodeCount(form->CatsTV), 14);
    EXPECT_EQ(form->TotalLabel->text(), QStringLiteral("Total: 14"));
    EXPECT_TRUE(form->CatsTV->topLevelItem(0)->isExpanded());
    QTreeWidgetItem* dresses = form->CatsTV->topLevelItem(0)->child(0);
    EXPECT_TRUE(dresses->text(0).startsWith(QStringLiteral("<b>Dresses</b>")));

    form->CatsTV->setCurrentItem(dresses);
    form->ViewCategoryMI->trigger();
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    EXPECT_EQ(DialogRecorder::current().openedUrls().at(0).toString(),
              CategoryEnvironment::desktop() +
                  QStringLiteral("/category/200003482/dresses.html?site=glo&SortType=total_tranpro_desc"));

    // SelectedCatData equals the plain fixture line, so the bold markup from the search is not
    // stored.
    dresses->setCheckState(0, Qt::Checked);
    form->DoneBtnClick();
    EXPECT_EQ(SelectedCatData, lineOf("Dresses"));
    EXPECT_EQ(items(*kg), QStringList{QStringLiteral("Dresses")});
}

TEST_F(CatFormTest, ViewOnAllOrNothingSelectedOpensNothing)
{
    open("KG");
    // The first call runs with no current item and the second with "All", and neither opens
    // anything.
    form->ViewCategoryMIClick();
    form->CatsTV->setCurrentItem(form->CatsTV->topLevelItem(0));
    form->ViewCategoryMIClick();
    EXPECT_TRUE(DialogRecorder::current().openedUrls().isEmpty());
}

TEST_F(CatFormTest, CancelChangesNothing)
{
    open("KG");
    tick("Dresses");
    QTest::mouseClick(form->CancelBtn, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(SelectedCatData, QStringLiteral("ALL"));
    EXPECT_EQ(items(*kg), QStringList{QStringLiteral("All")});
}

// Reopening clears the search text, reloads the full list with no ticks, and leaves it collapsed.
TEST_F(CatFormTest, ReopeningShowsTheWholeListAfresh)
{
    open("KG");
    form->SearchCatsEdit->setText(QStringLiteral("shoes"));
    form->SearchCatsBtnClick();
    form->CatsTV->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
    form->CancelBtnClick();
    open("KG");
    EXPECT_EQ(form->SearchCatsEdit->text(), QString());
    EXPECT_EQ(GetNodeCount(form->CatsTV), 382);
    EXPECT_EQ(GetNumChecked(form->CatsTV), 0);
    EXPECT_FALSE(form->CatsTV->topLevelItem(1)->isExpanded());
}

// Each choice lands only in its own tab's box, and SelectedCatData keeps the last one.
TEST_F(CatFormTest, ProductSearchChoiceLeavesTheGeneratorBox)
{
    open("KG");
    tick("Dresses");
    form->DoneBtnClick();
    open("KS");
    tick("Jeans");
    form->DoneBtnClick();
    EXPECT_EQ(items(*kg), QStringList{QStringLiteral("Dresses")});
    EXPECT_EQ(items(*ks), QStringList{QStringLiteral("Jeans")});
    EXPECT_EQ(SelectedCatData, lineOf("Jeans"));
}

TEST_F(CatFormTest, OkWithoutATickWarnsAndStaysOpen)
{
    open("KG");
    // Queues the OK for the warning, and the form then stays open.
    DialogRecorder::current().ok();
    form->DoneBtnClick();
    EXPECT_EQ(DialogRecorder::current().lastText(), QStringLiteral("You must select one category."));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(SelectedCatData, QStringLiteral("ALL"));
}

TEST_F(CatFormTest, SearchMessages)
{
    open("KG");
    // Two OK answers are queued; the first click runs with an empty edit.
    DialogRecorder::current().ok().ok();
    form->SearchCatsBtnClick();
    form->SearchCatsEdit->setText(QStringLiteral("Nothing Like It"));
    form->SearchCatsBtnClick();
    EXPECT_EQ(
        DialogRecorder::current().texts(),
        (QStringList{QStringLiteral("Enter a keyword search phrase"),
                     QStringLiteral("No categories were found containing the keyword(s): nothing like it")}));
    EXPECT_EQ(GetNodeCount(form->CatsTV), 382);
}

TEST_F(CatFormTest, DoubleClickOpensAndClosesTheSelectedNode)
{
    open("KG");
    QTreeWidgetItem* women = node(QStringLiteral("Women's Clothing"));
    form->CatsTV->setCurrentItem(women);
    // Each double click toggles the expanded state of the current item.
    form->CatsTVDblClick();
    EXPECT_TRUE(women->isExpanded());
    form->CatsTVDblClick();
    EXPECT_FALSE(women->isExpanded());
}

TEST_F(CatFormTest, ABoxClickOpensThePickerModally)
{
    // The opener runs the lambda when the box is clicked.
    new CategoryBoxOpener(ks.get(), [] { ShowCategoryPicker(QStringLiteral("KS")); });
    ks->show();
    // The form is the timer's context, so the lambda runs inside the modal loop, and pressing Done
    // ends that loop so mouseClick can return.
    QTimer::singleShot(0, form.get(), [this] {
        ASSERT_TRUE(form->isVisible());
        EXPECT_TRUE(form->isModal());
        node(QStringLiteral("Walkie Talkie"))->setCheckState(0, Qt::Checked);
        form->DoneBtnClick();
    });
    QTest::mouseClick(ks.get(), Qt::LeftButton);
    // The tab name was set by ShowCategoryPicker.
    EXPECT_EQ(gtab, QStringLiteral("KS"));
    EXPECT_EQ(items(*ks), QStringList{QStringLiteral("Walkie Talkie")});
    EXPECT_EQ(SelectedCatData, lineOf("Walkie Talkie"));
}
