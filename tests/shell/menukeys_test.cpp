// The main window's menus by their Alt letters, wherever the focus stands: on every page of the
// entry window, in the navigator and in the tool panel a page shows, in German and in English.
// A button or check box of the same letter there (the week chart's "txt", the navigator's
// "Trainingsblöcke") neither takes the key nor lets the next letter fall into a field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "core/orvdbserver.h"
#include "shell/main.h"
#include "tests/support/keyboardwalk.h"
#include "tests/traininglog/entrywindowfixture.h"
#include "traininglog/einheiteneingabe.h"
#include "exchange/dbrestoreu.h"
#include "traininglog/kalendertag.h"

namespace {

class MenuKeysTest : public EntryWindowFixture {
protected:
    void start(bool english)
    {
        insertUnitOfEveryKind();
        if (english) {
            StartProgram({QStringLiteral("egal.orv"), QStringLiteral("en")});
            ScriptedAnswers::pushFileName(db.path());
            MainForm->FileOpen1->Execute();
        } else {
            StartProgram({db.path()});
        }
        ASSERT_TRUE(eingabe->isVisible());
        QApplication::setActiveWindow(MainForm);
    }

    // The key as the keyboard sends it: Alt with the letter's key and its character.
    static void pressAlt(QChar letter)
    {
        const int key = letter.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, QString(letter.toLower()));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::AltModifier, QString(letter.toLower()));
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }

    // Escape until no menu is open and the menu bar has given the focus back.
    static void leaveMenus()
    {
        for (int i = 0;
             i < 4 && (QApplication::activePopupWidget() || qobject_cast<QMenuBar*>(QApplication::focusWidget()));
             ++i) {
            QWidget* target =
                QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(target, &esc);
        }
    }

    // Every menu of the menu bar and its letter.
    static QList<std::pair<QMenu*, QChar>> menus()
    {
        QList<std::pair<QMenu*, QChar>> result;
        for (QAction* a : MainForm->MenuBar->actions()) {
            const QString text = a->text();
            const int at = text.indexOf(QLatin1Char('&'));
            if (a->menu() && at >= 0 && at + 1 < text.size())
                result.append({a->menu(), text.at(at + 1)});
        }
        return result;
    }

    // Every page: each menu opens by its letter from every control the Tab key reaches there,
    // and the control keeps its text.
    void everyMenuFromEveryPage()
    {
        const auto all = menus();
        ASSERT_EQ(all.size(), 6);
        for (QWidget* page : {eingabe->TabSheet4, eingabe->TabSheet5, eingabe->TabSheet6, eingabe->TabSheet1}) {
            ASSERT_TRUE(eingabe->selectPage(page));
            QWidget* first = page->nextInFocusChain();
            while (first && (!first->isVisible() || !(first->focusPolicy() & Qt::TabFocus)))
                first = first->nextInFocusChain();
            ASSERT_TRUE(first);
            FocusWindowAt(MainForm, first);
            const QList<QWidget*> reached = TabWalk(MainForm, first);
            ASSERT_GT(reached.size(), 3);
            for (QWidget* control : reached) {
                for (const auto& [menu, letter] : all) {
                    control->setFocus(Qt::TabFocusReason);
                    const TDataSetState state = orvServer->daten.State();
                    pressAlt(letter);
                    EXPECT_EQ(QApplication::activePopupWidget(), menu)
                        << "Alt+" << QString(letter).toStdString() << " on " << ControlName(control).toStdString()
                        << " (page " << page->objectName().toStdString() << ")";
                    leaveMenus();
                    EXPECT_EQ(QApplication::focusWidget(), control) << ControlName(control).toStdString();
                    EXPECT_EQ(orvServer->daten.State(), state) << ControlName(control).toStdString();
                }
            }
        }
    }
};

}  // namespace

TEST_F(MenuKeysTest, EveryMenuOpensByItsLetterFromEveryPageInGerman)
{
    ASSERT_NO_FATAL_FAILURE(start(false));
    everyMenuFromEveryPage();
}

TEST_F(MenuKeysTest, EveryMenuOpensByItsLetterFromEveryPageInEnglish)
{
    ASSERT_NO_FATAL_FAILURE(start(true));
    everyMenuFromEveryPage();
}

TEST_F(MenuKeysTest, OnTheDiaryPageAltTOpensTrainingAndTheNextLetterStaysOutOfTheDiary)
{
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet1));
    QPlainTextEdit* memo = frmKalTag->DBMemo1;
    ASSERT_TRUE(memo->isVisible());
    FocusWindowAt(MainForm, memo);
    const QString before = memo->toPlainText();
    pressAlt(QLatin1Char('t'));
    QMenu* training = MainForm->findChild<QMenu*>(QStringLiteral("Training1"));
    ASSERT_EQ(QApplication::activePopupWidget(), training);
    // A letter no item of the menu has goes to the menu, not into the diary.
    QKeyEvent a(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QApplication::sendEvent(QApplication::activePopupWidget(), &a);
    leaveMenus();
    EXPECT_EQ(memo->toPlainText(), before);
    EXPECT_EQ(QApplication::focusWidget(), memo);
}

TEST_F(MenuKeysTest, AfterAWizardClosesOnItsLastMessageTheMainWindowTakesTheKeysAgain)
{
    ASSERT_NO_FATAL_FAILURE(start(false));
    QWidget* field = eingabe->DBEdit1;
    FocusWindowAt(MainForm, field);
    // The restore wizard, left with its message and closed, as after "Rücksicherung abgeschlossen."
    ScriptedAnswers::onShowModal<TdbRestore>([](TdbRestore& w) {
        QApplication::setActiveWindow(&w);
        ScriptedAnswers::pushMessageAnswer(mrOk);
        w.Button2->click();  // no cabinet chosen: a message, then the wizard's close
        w.Button4->click();
    });
    MainForm->Action24->Execute();
    QCoreApplication::processEvents();  // the window system's activation
    EXPECT_EQ(QApplication::activeWindow(), MainForm);
    EXPECT_EQ(QApplication::focusWidget(), field);
    pressAlt(QLatin1Char('d'));
    EXPECT_EQ(QApplication::activePopupWidget(), MainForm->findChild<QMenu*>(QStringLiteral("Datei1")));
    leaveMenus();
}
