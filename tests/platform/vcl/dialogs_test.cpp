// Message boxes, input boxes and the file, folder and colour dialogs as the tests script them.
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>

#include <optional>

#include "tests/platform/vcl/vclfixture.h"
#include "tests/support/messages.h"

namespace {

using DialogsTest = VclTest;

// Answers are queued before any box opens, and each box takes the oldest one. The third answer,
// mrOk, is left for ShowMessage, which is recorded below as a box with only OK.
TEST_F(DialogsTest, MessageBoxesAreRecordedAndAnsweredInOrder)
{
    ScriptedAnswers::pushMessageAnswer(mrYes);
    ScriptedAnswers::pushMessageAnswer(mrCancel);
    ScriptedAnswers::pushMessageAnswer(mrOk);
    EXPECT_EQ(MessageDlg(QStringLiteral("Wollen Sie den Datensatz wirklich löschen?"), mtConfirmation, mbYesNo), mrYes);
    EXPECT_EQ(MessageDlg(QStringLiteral("Speichern?"), mtConfirmation, mbYesNoCancel), mrCancel);
    ShowMessage(QStringLiteral("Kompression abgeschlossen."));

    // Every box is recorded in the order it opened, with its type, text, buttons and the answer it
    // was given.
    const auto& boxes = ScriptedAnswers::messages();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].Type, mtConfirmation);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("Wollen Sie den Datensatz wirklich löschen?"));
    EXPECT_TRUE(boxes[0].Buttons == mbYesNo);
    EXPECT_EQ(boxes[0].Answer, mrYes);
    EXPECT_TRUE(boxes[1].Buttons == mbYesNoCancel);
    EXPECT_TRUE(boxes[2].Buttons == TMsgDlgButtons{mbOK});
    EXPECT_EQ(boxes[2].Text, QStringLiteral("Kompression abgeschlossen."));
}

TEST_F(DialogsTest, UnscriptedMessageBoxFailsWithItsText)
{
    TModalResult r = mrNone;
    // capturedFailures collects the failures raised inside the lambda instead of failing this
    // test, so their count and text can be checked.
    const QStringList failures = capturedFailures([&] {
        r = MessageDlg(QStringLiteral("Das eingestellte QuickLoad-Verzeichnis existiert nicht."), mtError, {mbOK});
    });
    // With no answer queued the box still returns, and it returns mrCancel. The failure text
    // carries both the message and the name of its type.
    EXPECT_EQ(r, mrCancel);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("Das eingestellte QuickLoad-Verzeichnis existiert nicht.")));
    EXPECT_TRUE(failures[0].contains(QStringLiteral("error")));
}

TEST_F(DialogsTest, AnAnswerOfTheWrongKindDoesNotAnswerAnotherStep)
{
    // A file answer is queued where a box expects a yes/no answer. The box does not take it and
    // fails as unscripted, and the file answer stays queued.
    ScriptedAnswers::pushFileName(QStringLiteral("/tmp/a.orv"));
    const QStringList failures = capturedFailures([] { MessageDlg(QStringLiteral("Frage"), mtConfirmation, mbYesNo); });
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(ScriptedAnswers::unusedAnswers(), QStringList{QStringLiteral("file answer \"/tmp/a.orv\"")});
    // Removes the leftover file answer so no later step can take it.
    ScriptedAnswers::clear();
}

// The & in a caption marks the letter Alt presses it by. OK has none, because Return presses it as
// the default.
TEST_F(DialogsTest, ButtonCaptionsAreTheRuntimesGermanOnes)
{
    EXPECT_EQ(MsgDlgButtonCaption(mbOK), QStringLiteral("OK"));
    EXPECT_EQ(MsgDlgButtonCaption(mbYes), QStringLiteral("&Ja"));
    EXPECT_EQ(MsgDlgButtonCaption(mbNo), QStringLiteral("&Nein"));
    EXPECT_EQ(MsgDlgButtonCaption(mbCancel), QStringLiteral("&Abbrechen"));
    EXPECT_EQ(MsgDlgButtonResult(mbNo), mrNo);
    EXPECT_EQ(MsgDlgButtonResult(mbAbort), mrAbort);
}

TEST_F(DialogsTest, ButtonCaptionsAreEnglishUnderTheEnglishModule)
{
    // Loading the English module switches the captions. Removing it switches them back to German,
    // as the last check shows.
    EnglishModule english(QStringLiteral("vcl_en"));
    ASSERT_TRUE(english.loaded());
    const std::pair<TMsgDlgBtn, const char*> cases[] = {
        {mbYes, "&Yes"}, {mbNo, "&No"}, {mbOK, "OK"}, {mbCancel, "&Cancel"}, {mbAbort, "&Abort"}, {mbHelp, "&Help"},
    };
    for (const auto& [button, caption] : cases)
        EXPECT_EQ(MsgDlgButtonCaption(button), QString::fromLatin1(caption));
    english.remove();
    EXPECT_EQ(MsgDlgButtonCaption(mbYes), QStringLiteral("&Ja"));
}

// Alt with a letter as the keyboard sends it, to the focused control of the active window.
void pressAlt(QWidget* window, QChar letter)
{
    // The window is made active first so that focusWidget names a control inside it. If nothing
    // there has the focus, the window itself gets the key.
    QApplication::setActiveWindow(window);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    // The key code is the upper-case letter, as Qt's letter keys are, while the text is the
    // lower-case character typed.
    QKeyEvent press(QEvent::KeyPress, letter.toUpper().unicode(), Qt::AltModifier, QString(letter.toLower()));
    QApplication::sendEvent(target, &press);
}

// The buttons a box shows, each with the letter Alt presses it by (none for OK, which Return
// presses as the default).
QList<std::pair<QAbstractButton*, QChar>> lettersOf(const QList<QAbstractButton*>& buttons)
{
    QList<std::pair<QAbstractButton*, QChar>> result;
    for (QAbstractButton* b : buttons) {
        const QString text = b->text();
        const int at = text.indexOf(QLatin1Char('&'));
        // The letter is the character after the first '&'. A caption with no '&', or with '&' as
        // its last character, gives a null QChar. For example "&Nein" gives 'N' and "OK" gives
        // null.
        result.append({b, at >= 0 && at + 1 < text.size() ? text.at(at + 1) : QChar()});
    }
    return result;
}

TEST_F(DialogsTest, EveryButtonOfAQuestionButOkIsPressedByItsAltLetterInBothLanguages)
{
    // The whole check runs twice, first with German captions and then with English ones. The
    // optional holds the English module only during the second pass.
    for (const bool english : {false, true}) {
        std::optional<EnglishModule> module;
        if (english) {
            module.emplace(QStringLiteral("vcl_en"));
            ASSERT_TRUE(module->loaded());
        }
        const struct {
            TMsgDlgButtons buttons;
            QList<TModalResult> results;  // of the buttons in the order shown
            TModalResult escape;
        } sets[] = {{mbYesNoCancel, {mrYes, mrNo, mrCancel}, mrCancel},
                    {mbYesNo, {mrYes, mrNo}, mrNo},
                    {mbOKCancel, {mrOk, mrCancel}, mrCancel},
                    {{mbOK}, {mrOk}, mrOk}};
        // For each button set, results lists the expected answer of every button in the order
        // shown, and escape is the answer the escape button gives.
        for (const auto& set : sets) {
            // Each button in turn, in a box of its own, as a user answers one question.
            for (int i = 0; i < set.results.size(); ++i) {
                const auto box = CreateMessageBox(QStringLiteral("Frage"), mtConfirmation, set.buttons, nullptr);
                box->show();
                const auto letters = lettersOf(box->buttons());
                QSet<QChar> distinct;
                for (const auto& [button, letter] : letters)
                    if (!letter.isNull())
                        distinct.insert(letter.toLower());
                // Letters are compared in lower case, so two buttons sharing a letter count once.
                // Every button except OK must have its own letter. For example, mbYesNoCancel
                // expects 3 distinct letters, and {mbOK} expects 1 − 1 = 0.
                EXPECT_EQ(distinct.size(), letters.size() - (set.buttons.Contains(mbOK) ? 1 : 0))
                    << "a letter missing or given twice, english " << english;
                const auto [button, letter] = letters[i];
                ASSERT_EQ(letters.size(), set.results.size());
                // A button without a letter is OK. It must be the default button, which Return
                // presses, so it is clicked directly.
                if (letter.isNull()) {
                    EXPECT_EQ(box->defaultButton(), button);  // OK: Return
                    button->click();
                    EXPECT_EQ(MessageBoxResult(*box), set.results[i]);
                    continue;
                }
                // Alt with the letter only pushes the button down; no other button may go down
                // with it. The click after that gives the result.
                pressAlt(box.get(), letter);
                EXPECT_TRUE(button->isDown()) << button->text().toStdString();
                for (const auto& other : letters) {
                    if (other.first != button) {
                        EXPECT_FALSE(other.first->isDown()) << other.first->text().toStdString();
                    }
                }
                button->click();
                EXPECT_EQ(MessageBoxResult(*box), set.results[i]);
            }
            // Escape is checked on a box that is not shown. With only OK, escape answers mrOk;
            // with Yes and No, it answers mrNo.
            const auto box = CreateMessageBox(QStringLiteral("Frage"), mtConfirmation, set.buttons, nullptr);
            ASSERT_TRUE(box->escapeButton());
            box->escapeButton()->click();
            EXPECT_EQ(MessageBoxResult(*box), set.escape);
        }
        // The input box's Cancel as well.
        const auto input = CreateInputBox(QStringLiteral("Eingabe"), QStringLiteral("Distanz in Metern:"),
                                          QStringLiteral("1000"), nullptr);
        input->show();
        // value(1) gives null if the button box has fewer than two buttons, so the assert stops
        // the test rather than letting it crash.
        QAbstractButton* cancel = input->findChild<QDialogButtonBox*>()->buttons().value(1);
        ASSERT_TRUE(cancel);
        // With the line edit focused, the Alt letter must press Cancel ('a' for &Abbrechen, 'c'
        // for &Cancel) without being typed into the text.
        input->findChild<QLineEdit*>()->setFocus();
        pressAlt(input.get(), english ? QLatin1Char('c') : QLatin1Char('a'));
        EXPECT_TRUE(cancel->isDown());
        EXPECT_EQ(input->findChild<QLineEdit*>()->text(), QStringLiteral("1000"));
    }
}

TEST_F(DialogsTest, InputQueryChangesTheValueOnlyOnOk)
{
    // Three answers are queued: OK with "4200", then two cancels. The second cancel is taken by
    // InputBox, which then returns its default "alt".
    ScriptedAnswers::pushInputAnswer(true, QStringLiteral("4200"));
    ScriptedAnswers::pushInputAnswer(false);
    ScriptedAnswers::pushInputAnswer(false);
    QString value = QStringLiteral("1000");
    EXPECT_TRUE(InputQuery(QStringLiteral("Eingabe"), QStringLiteral("Distanz in Metern:"), value));
    EXPECT_EQ(value, QStringLiteral("4200"));
    EXPECT_FALSE(InputQuery(QStringLiteral("Eingabe"), QStringLiteral("Distanz in Metern:"), value));
    EXPECT_EQ(value, QStringLiteral("4200"));
    EXPECT_EQ(InputBox(QStringLiteral("Eingabe"), QStringLiteral("Name:"), QStringLiteral("alt")),
              QStringLiteral("alt"));
}

TEST_F(DialogsTest, FileDialogsReturnTheScriptedFileWithTheDefaultExtension)
{
    TSaveDialog save;
    save.SetTitle(QStringLiteral("Neuer Benutzer"));
    save.SetFilter(QStringLiteral("Orvalo 5 Benutzer (*.orv)|*.orv"));
    save.SetDefaultExt(QStringLiteral("orv"));
    // The default extension is added only to a name that has no extension: "/tmp/neu" becomes
    // "/tmp/neu.orv", while "/tmp/alt.txt" is left as it is.
    ScriptedAnswers::pushFileName(QStringLiteral("/tmp/neu"));
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName(), QStringLiteral("/tmp/neu.orv"));
    ScriptedAnswers::pushFileName(QStringLiteral("/tmp/alt.txt"));
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName(), QStringLiteral("/tmp/alt.txt"));

    TOpenDialog open;
    open.SetFileName(QStringLiteral("/tmp/vorher.orv"));
    // An empty file name acts as Cancel. Execute returns false and the earlier FileName is kept.
    ScriptedAnswers::pushFileName(QString());
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName(), QStringLiteral("/tmp/vorher.orv"));

    // Each Execute is recorded, whether it ends with OK or with Cancel, along with its title and
    // whether it was a save dialog.
    ASSERT_EQ(ScriptedAnswers::fileDialogs().size(), 3);
    EXPECT_TRUE(ScriptedAnswers::fileDialogs()[0].Save);
    EXPECT_EQ(ScriptedAnswers::fileDialogs()[0].Title, QStringLiteral("Neuer Benutzer"));
    EXPECT_FALSE(ScriptedAnswers::fileDialogs()[2].Save);
}

TEST_F(DialogsTest, FiltersBecomeQtNameFilters)
{
    struct Case {
        QString filter;
        QStringList expected;
    };
    // The filter text alternates name|pattern. In these cases a name ending in ')' is kept as it
    // is, while any other name gets its patterns appended in parentheses, with ';' turned into a
    // space. The unclosed third name therefore gains " (*.co5)", and an empty filter gives no name
    // filters at all.
    const Case cases[] = {
        {QStringLiteral("Orvalo Datenbanken (*.orv)|*.orv|Alle Dateien(*.*)|*.*"),
         {QStringLiteral("Orvalo Datenbanken (*.orv)"), QStringLiteral("Alle Dateien(*.*)")}},
        {QStringLiteral("Bilder|*.bmp;*.jpg"), {QStringLiteral("Bilder (*.bmp *.jpg)")}},
        // As spelled in the options dialog: an unclosed parenthesis in the name.
        {QStringLiteral(".co5 - Dateien (*.co5|*.co5"), {QStringLiteral(".co5 - Dateien (*.co5 (*.co5)")}},
        {QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterToNameFilters(c.filter), c.expected) << c.filter.toStdString();
}

TEST_F(DialogsTest, ColourAndFolderDialogs)
{
    TColorDialog dlg;
    dlg.SetColor(0x00FF00);
    ScriptedAnswers::pushColor(0x0000FF);
    // A cancelled colour dialog returns false and keeps the last chosen colour.
    ScriptedAnswers::pushColorCancel();
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.Color(), 0x0000FFu);
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(dlg.Color(), 0x0000FFu);

    QString dir = QStringLiteral("/alt");
    ScriptedAnswers::pushFolder(QStringLiteral("/neu"));
    // An empty folder answer acts as Cancel, and the directory passed in is left unchanged.
    ScriptedAnswers::pushFolder(QString());
    EXPECT_TRUE(SelectDirectory(QStringLiteral("Ordner"), QString(), dir));
    EXPECT_EQ(dir, QStringLiteral("/neu"));
    EXPECT_FALSE(SelectDirectory(QStringLiteral("Ordner"), QString(), dir));
    EXPECT_EQ(dir, QStringLiteral("/neu"));
}

}  // namespace

namespace {

TEST(MessageDlgText, LineFeedAndCarriageReturnMakeOneLineBreak)
{
    struct Case {
        const char* given;
        const char* shown;
    };
    // A CR and an LF next to each other, in either order, become one line break, and so does a
    // lone CR. In "a\n\n\rb" the first LF stays as it is and the following LF-CR pair becomes a
    // second break, giving "a\n\nb".
    for (const Case& c : {Case{"a\n\rb", "a\nb"}, Case{"a\r\nb", "a\nb"}, Case{"a\rb", "a\nb"}, Case{"a\nb", "a\nb"},
                          Case{"a\n\n\rb", "a\n\nb"}, Case{"ab", "ab"}})
        EXPECT_EQ(MessageDlgDisplayText(QString::fromLatin1(c.given)), QString::fromLatin1(c.shown)) << c.given;
}

}  // namespace
