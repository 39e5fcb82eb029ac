#pragma once
// The form base: windows built from .ui files that are shown modally and return a modal result,
// close through Close() with the close-query and close events, and frames hosted in other windows.
//
// How a form of the program is written:
//   class TstrManager : public TForm {
//   public:
//       explicit TstrManager(QWidget* Owner) : TForm(Owner) { ui.setupUi(this); ... FormCreate(this); }
//       ~TstrManager() override { FormDestroy(this); }
//   };
// A form's constructor calls its FormCreate handler at its end and its destructor calls
// FormDestroy: C++ cannot call into a derived class from the base's constructor or destructor.
// OnShow, OnHide, OnClose and OnCloseQuery are events of the base.
//
// Buttons close a modal form through their modal result: give the button the dynamic property
// "ModalResult" (an int, settable in Qt Designer) or call SetButtonModalResult. As in the runtime
// the button's own click handlers run first and may overrule the result (SetModalResult(mrNone)
// keeps the window open); the window closes after the click has been handled.
//
// The dialog keys, once for every form: the focused control sees Escape and Return first and passes
// on what it does not use (an edit that was changed takes Escape back to the stored value, a
// multi-line box and an open cell editor keep Return); then the form takes them:
//   - Escape clicks the cancel button (dynamic property "Cancel" true); without one it closes the
//     window as its close box does, on a window that has a close box (a frameless window keeps it).
//   - Return and Enter click the default button: a QPushButton with its "default" property, or any
//     button with the dynamic property "Default" true (the flat buttons; and push buttons where a
//     window has one default button on each page of a page control, as the toolkit keeps only
//     one "default" per window); a disabled default button swallows the key. A focused push
//     button takes Return for itself, as in the runtime.
// Buttons other than QAbstractButton are clicked through their invokable Click() (a flat button
// pressed as the mouse presses it).
//
// Tests never wait for a modal window: see platform/vcl/testhooks.h (onShowModal).
//
// Each time a form or frame is shown, after its OnShow, the texts that its controls would cut get
// the room they need (platform/vcl/textfit.h).
//
// When shown, a form switches autoDefault off on its push buttons, so that the toolkit never
// makes the first or the focused push button the default; a month calendar in a dialog with a
// default button passes Return on to it.
//
// Every message box and dialog of the program (MessageDlg, InputQuery, the file, folder, colour
// and print dialogs, ShowModal) opens on the window that is active when it opens: DialogOwner
// finds it, PlaceOnOwner makes the box belong to it (the window system keeps it above its owner)
// and keeps it above every window of the program that stays on top of the others while it is
// shown, so that a question never opens behind the window that waits for it.
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QScrollArea;
class TDataSet;

using TModalResult = int;

inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

// What happens to a form that is being closed (OnClose may change it).
enum TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(QWidget* Owner = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~TForm() override;

    QWidget* Owner() const { return parentWidget(); }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    bool Visible() const { return isVisible(); }

    // Shows the window modally and returns the modal result that closed it. In tests the
    // scripted callback for this form plays the user (testhooks.h); without one the test fails
    // and the result is mrCancel.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    // Setting a result other than mrNone while the form is modal closes it once the current
    // event has been handled (after the close query); mrNone keeps it open.
    void SetModalResult(TModalResult result);
    bool IsModal() const { return modal_; }

    // Shows the window modelessly.
    void Show();
    void Hide() { hide(); }
    // Closes the window: a modal form gets mrCancel; otherwise OnCloseQuery may refuse, OnClose
    // chooses the close action (default caHide, caFree deletes the form later).
    void Close();
    // Asks about the records the window edits (AskAtClose), then OnCloseQuery, whether the window
    // may close.
    bool CloseQuery();

    // A record the window edits, declared once where the window is made: when the window closes
    // (its close box, Alt+F4, Escape without a cancel button, a button or handler that closes
    // it) with the record in edit, what is typed into its controls reaches its fields first
    // (TakeTypedValues, dialogs.h). A record changed is asked about in the window's own words:
    // Ja stores it (`store`, else its Post), Nein drops it, Abbrechen and a refused value keep
    // the window open with the edit. A record in edit with nothing changed is cancelled without a
    // question. Once the window has closed none of them is left in edit. Declaring a dataset
    // again replaces its question and store.
    struct TEditAskedAtClose {
        TDataSet* dataSet = nullptr;
        QString question;
        std::function<void()> store = {};
    };
    void AskAtClose(TDataSet& dataSet, const QString& question, std::function<void()> store = {});
    const std::vector<TEditAskedAtClose>& EditsAskedAtClose() const { return editsAskedAtClose_; }

    std::function<void(QObject* Sender)> OnShow;
    std::function<void(QObject* Sender)> OnHide;
    std::function<void(QObject* Sender, TCloseAction& Action)> OnClose;
    std::function<void(QObject* Sender, bool& CanClose)> OnCloseQuery;

public slots:
    // Escape: clicks the button marked "Cancel", else closes a window that has a close box.
    void reject() override;
    void accept() override { SetModalResult(mrOk); }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ScriptedAnswers;
    friend void SetButtonModalResult(QAbstractButton* button, TModalResult result);
    void connectModalButtons();
    void connectModalButton(QAbstractButton* button);
    void checkModalResult();  // closes the modal form when a result is set and the queries allow
    void finishModal();
    // The questions of AskAtClose; false when the window stays open.
    bool askAboutEdits();

    std::vector<TEditAskedAtClose> editsAskedAtClose_;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool scripted_ = false;  // modal run played by a test callback (no event loop of its own)
    bool checkQueued_ = false;
    quint64 modalRun_ = 0;
    quint64 resultSerial_ = 0;  // counts SetModalResult calls; see connectModalButton
};

// The window a message box or dialog opening now belongs to: the modal window the user answers
// (the form shown modally last, still shown), else the active window, else `fallback` when it
// is shown, else the program's shown window that stays on top of the others (one without a
// window active lies between two windows), else any shown window; null when none is shown.
QWidget* DialogOwner(QWidget* fallback = nullptr);
// Makes `dialog` (a window not shown yet) belong to `owner` for the window system without
// changing its parent, and keeps it on top of the others while any other shown window of the
// program does. A guard undoes the latter when the dialog is hidden again.
class TOwnerPlacement {
public:
    TOwnerPlacement(QWidget* dialog, QWidget* owner);
    ~TOwnerPlacement();
    TOwnerPlacement(const TOwnerPlacement&) = delete;
    TOwnerPlacement& operator=(const TOwnerPlacement&) = delete;

private:
    QPointer<QWidget> dialog_;
    bool raised_ = false;
};
// True while a shown window of the program other than `except` stays on top of the others.
bool AnyWindowStaysOnTop(const QWidget* except = nullptr);

// Gives a button a modal result: clicking it closes its modal form with that result.
void SetButtonModalResult(QAbstractButton* button, TModalResult result);

// The window's default and cancel buttons as the dialog keys find them (visible ones only);
// nullptr without one.
QWidget* DefaultButton(const QWidget* window);
QWidget* CancelButton(const QWidget* window);
// Clicks a dialog button of any class (see above); false when it is disabled or cannot be clicked.
bool PressDialogButton(QWidget* button);
// Puts the focus on the first control inside `container` that Tab stops on, in its window's tab
// order (the field a user types into first); false when there is none.
bool FocusFirstField(QWidget* container);
// A scroll box keeps the control with the focus in view, however the focus got there (Tab, a
// click, a command that moves it, such as "Neue Einheit" into the first field).
void KeepFocusInView(QScrollArea* box);
// Whether Escape does something in this window: a cancel button, or a close box to close it by.
bool WindowTakesEscape(const QWidget* window);

// A frame: a panel of controls built from a .ui file and hosted in another window.
class TFrame : public QWidget {
    Q_OBJECT
public:
    explicit TFrame(QWidget* Owner = nullptr);
    QWidget* Owner() const { return parentWidget(); }
    bool Visible() const { return isVisible(); }
    void SetVisible(bool v) { setVisible(v); }

protected:
    // Fits the frame's texts (textfit.h) each time it is shown.
    void showEvent(QShowEvent* e) override;
};

// --- form scaling ----------------------------------------------------------------------------
// The runtime's ScaleBy: the control keeps its place and scales its size by num/den; every child
// below it scales its place and size; fonts scale with them. Only plain containers (panels,
// frames, group boxes) pass the scaling on: a compound control (combo box, date and time box,
// memo, list, grid) lays out its inner parts itself when it is resized, and scaling those again
// would push its edit part over its drop-down button.
void ScaleBy(QWidget* control, int num, int den);
// The width of the screen in pixels, as forms laid out for one screen width compare with it.
int ScreenWidth();
// Replaces the screen's width for tests; an empty source gives the screen's own again.
void SetScreenWidthSource(std::function<int()> source);

// A window created by an action, kept in its global variable while it is shown modally and
// deleted afterwards (also when something throws):
//   ModalForm<TstrManager> f(strManager, MainForm);
//   if (f->ShowModal() == mrOk) use(f->selectedIds);
// When the scope ends the form is deleted and strManager is null again.
template <class F>
class ModalForm {
public:
    template <class... Args>
    explicit ModalForm(F*& global, Args&&... args) : global_(global)
    {
        global_ = new F(std::forward<Args>(args)...);
    }
    ~ModalForm()
    {
        F* f = global_;
        global_ = nullptr;
        delete f;
    }
    ModalForm(const ModalForm&) = delete;
    ModalForm& operator=(const ModalForm&) = delete;

    F* operator->() const { return global_; }
    F& operator*() const { return *global_; }
    F* get() const { return global_; }

private:
    F*& global_;
};
