// Every message box and dialog opens on the window that waits for it and is kept above every
// window of the program that stays on top, whatever window the system had active: a warning after
// a file dialog of a window that stays on top opened behind that window.
#include <QApplication>
#include <QPushButton>
#include <QWindow>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "tests/platform/vcl/ttestdialog.h"
#include "tests/platform/vcl/vclfixture.h"

namespace {

using DialogOwnerTest = VclTest;

TEST_F(DialogOwnerTest, BoxesAndDialogsOpenOnTheWindowWaitingForThem)
{
    QWidget main;
    main.show();
    // A window that stays on top, shown modally over the main window (the period statistics).
    TForm statistics(&main, Qt::Dialog | Qt::WindowStaysOnTopHint);
    statistics.setObjectName(QStringLiteral("statistics"));
    TTestDialog inner(&main);
    QWindow* innerOwner = nullptr;
    bool innerOnTop = false;
    ScriptedAnswers::onShowModal(QStringLiteral("statistics"), [&](TForm& f) {
        // No window is active, as right after a file dialog closed.
        QApplication::setActiveWindow(nullptr);
        ScriptedAnswers::pushFileName(QStringLiteral("/tmp/woanders.co5"));
        TSaveDialog save;
        EXPECT_TRUE(save.Execute(&main));
        ScriptedAnswers::pushMessageAnswer(mrOk);
        MessageDlg(QStringLiteral("Die *.co5 Datei sollte im Ansichtsordner liegen."), mtWarning, {mbOK});
        ScriptedAnswers::onShowModal<TTestDialog>([&](TTestDialog& d) {
            innerOwner = d.windowHandle() ? d.windowHandle()->transientParent() : nullptr;
            innerOnTop = d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            d.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        });
        inner.ShowModal();
        f.Close();
    });
    statistics.ShowModal();

    ASSERT_EQ(ScriptedAnswers::fileDialogs().size(), 1);
    EXPECT_EQ(ScriptedAnswers::fileDialogs()[0].Owner, &statistics);
    EXPECT_TRUE(ScriptedAnswers::fileDialogs()[0].KeptOnTop);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Owner, &statistics);
    EXPECT_TRUE(ScriptedAnswers::lastMessage().KeptOnTop);
    // A form owned by the main window opens on the statistics all the same, above it, and is an
    // ordinary window again once it is closed.
    EXPECT_EQ(innerOwner, statistics.windowHandle());
    EXPECT_TRUE(innerOnTop);
    EXPECT_FALSE(inner.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(inner.parentWidget(), &main);

    // No modal window and none active: the shown window that stays on top takes the box.
    statistics.show();
    QApplication::setActiveWindow(nullptr);
    ScriptedAnswers::pushMessageAnswer(mrOk);
    MessageDlg(QStringLiteral("Hinweis"), mtInformation, {mbOK});
    EXPECT_EQ(ScriptedAnswers::lastMessage().Owner, &statistics);
    statistics.hide();

    // The active window takes it; with no window that stays on top it is an ordinary box.
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    ScriptedAnswers::pushMessageAnswer(mrOk);
    MessageDlg(QStringLiteral("Hinweis"), mtInformation, {mbOK});
    EXPECT_EQ(ScriptedAnswers::lastMessage().Owner, &main);
    EXPECT_FALSE(ScriptedAnswers::lastMessage().KeptOnTop);
}

}  // namespace
