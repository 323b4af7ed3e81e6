/*
 * Checks how DialogParent picks a dialog's parent window from the innermost DialogOwner in scope,
 * and that QtDialogProvider's message box opens under that window. The fixture shows a main window
 * and a stays-on-top tool window holding a line edit, so a parent taken from the owner can be told
 * apart from the window Qt reports as active.
 */
#include "platform/gui/QtDialogProvider.h"

#include "platform/core/DialogOwner.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A main window and a window that stays on top of it, with a field inside.
class DialogParents : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.resize(400, 300);
        main.show();
        onTop.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        onTop.resize(200, 150);
        onTop.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&onTop));
    }

    QWidget main;
    QWidget onTop;
    // Parented to onTop, so its top-level window is onTop; the cases that use the field as owner
    // expect onTop, not the field itself.
    QLineEdit* field = new QLineEdit(&onTop);
};

TEST_F(DialogParents, TheRaisingWindowWhileShownElseTheActiveOne)
{
    struct Case {
        const char* label;
        QObject* owner;
        bool ownerShown;
        bool toOwner; // else the active window
    } const cases[] = {
        {"no owner", nullptr, true, false},
        {"the window itself", &onTop, true, true},
        {"a field inside the window", field, true, true},
        {"a window that is hidden", &onTop, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        onTop.setVisible(c.ownerShown);
        // Activating main before each case keeps the active window different from onTop, so the
        // fallback can be told apart from the owner's window; processEvents lets the activation
        // and visibility change take effect.
        main.activateWindow();
        QApplication::processEvents();
        const DialogOwner owner(c.owner);
        EXPECT_EQ(DialogOwner::current(), c.owner);
        EXPECT_EQ(DialogParent(), c.toOwner ? &onTop : QApplication::activeWindow());
    }
    EXPECT_EQ(DialogOwner::current(), nullptr) << "each owner ends with its scope";
}

TEST_F(DialogParents, InnermostOwnerCounts)
{
    const DialogOwner outer(&main);
    {
        const DialogOwner inner(field);
        EXPECT_EQ(DialogParent(), &onTop);
    }
    EXPECT_EQ(DialogParent(), &main);
}

TEST_F(DialogParents, AMessageBoxOpensAsAChildOfItsOwner)
{
    QPointer<QWidget> boxParent;
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    // showMessage blocks in the box's modal loop, so this 5 ms timer, firing inside that loop,
    // finds the box, records its parent and accepts it so that showMessage returns.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen = true;
        boxParent = box->parentWidget();
        box->accept();
    });
    poll.start();
    QtDialogProvider provider;
    {
        const DialogOwner owner(field);
        provider.showMessage(MessageKind::Warning, QStringLiteral("Readable"));
    }
    poll.stop();
    ASSERT_TRUE(seen);
    EXPECT_EQ(boxParent, &onTop);
}

} // namespace
