#pragma once
// The application object: routes every exception that leaves an event handler to the standard
// error box instead of std::terminate. EAbort is swallowed silently, as the runtime does.
//
// As events pass it, it also applies the rules every control of the program shares:
// - Alt with a key is a command (a menu's or a button's mnemonic), never text: the key reaches
//   the focused control without its character, so no field types the letter, no record goes into
//   edit by it and no grid starts an editor with it. AltGr types: Ctrl+Alt and the AltGr modifier
//   (as a German keyboard gives '@' for AltGr+Q) keep their text, and so does an open menu, which
//   matches its items' mnemonics by the character.
// - A window's menus own their Alt letters: where a button, label or tab of the main window (a
//   page's, a side panel's) has the letter of a menu, Alt with it opens the menu all the same.
// - A read-only edit shows the window's face behind its text, as long as it is read-only, so that
//   nobody takes it for a field to type into. An edit with a background colour of its own (an
//   information colour, a result's colour) keeps it.
// - The mouse wheel goes to the control with the focus, never to one the pointer only passes
//   over: a control whose value a wheel step changes (a combo or lookup box, a date, time or spin
//   box, a calendar, tabs; the grid's cell editors among them) passes the wheel, while it does not
//   hold the focus, to what scrolls beneath it (the page, the grid). With the focus it steps.
#include <QApplication>

#include <exception>
#include <functional>

class Exception;

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The program's title (the runtime's Application.Title) for captions and message boxes; the
// executable's name until set. Kept apart from the toolkit's display name, which the desktop
// would append to every window title.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// Shows an exception that reached the event loop: the message and an OK button. The UI layer
// replaces the presenter with its own message box (which tests script); the default uses a
// plain critical box.
using ExceptionPresenter = std::function<void(const QString& message)>;
// Returns the presenter it replaces, so a test can put it back.
ExceptionPresenter SetExceptionPresenter(ExceptionPresenter presenter);
// Hands the exception to the presenter; EAbort is ignored. Call it from a catch block.
void HandleException(std::exception_ptr e);
