/*
 * Keeps one process-wide script of answers for modal dialogs and forms, with one FIFO queue per
 * kind, plus a record of the message boxes and file dialogs shown. Tests fill the queues with the
 * push methods, and the dialog layer calls the take methods. These return nothing while scripting
 * is off, so the real dialog runs; otherwise they pop the oldest queued answer, or report a
 * failure and return a cancel-like answer instead of blocking. clear() empties queues and records
 * but leaves the active flag and the failure handler as they are.
 */
#include "platform/vcl/testhooks.h"

#include <QMetaObject>

#include <deque>

namespace {

struct ShowModalScript {
    QString key;
    std::function<void(TForm&)> callback;
};

// All scripting state is reached only through script(), so it is built on first use and shared by
// every test in the program.
struct Script {
    bool active = false;
    ScriptedAnswers::FailureHandler onUnanswered;
    std::deque<TModalResult> messageAnswers;
    std::deque<std::pair<bool, QString>> inputAnswers;
    std::deque<QStringList> fileAnswers;
    std::deque<QString> folderAnswers;
    std::deque<std::optional<TColor>> colorAnswers;
    std::deque<ShowModalScript> forms;
    QList<RecordedMessage> messages;
    QList<RecordedFileDialog> fileDialogs;
};

Script& script()
{
    static Script s;
    return s;
}

QString typeName(TMsgDlgType t)
{
    switch (t) {
    case mtWarning:
        return QStringLiteral("warning");
    case mtError:
        return QStringLiteral("error");
    case mtInformation:
        return QStringLiteral("information");
    case mtConfirmation:
        return QStringLiteral("confirmation");
    case mtCustom:
        break;
    }
    // mtCustom, and any value the switch does not list, falls to the generic word used in failure
    // texts.
    return QStringLiteral("message");
}

}  // namespace

void ScriptedAnswers::activate(FailureHandler onUnanswered)
{
    script().active = true;
    script().onUnanswered = std::move(onUnanswered);
    InstallExceptionPresenter();
}

void ScriptedAnswers::deactivate()
{
    script().active = false;
}

bool ScriptedAnswers::active()
{
    return script().active;
}

void ScriptedAnswers::pushMessageAnswer(TModalResult answer)
{
    script().messageAnswers.push_back(answer);
}

void ScriptedAnswers::pushInputAnswer(bool ok, const QString& text)
{
    script().inputAnswers.emplace_back(ok, text);
}

void ScriptedAnswers::pushFileName(const QString& fileName)
{
    // An empty name queues an empty list, which the dialog layer takes as a cancel.
    script().fileAnswers.push_back(fileName.isEmpty() ? QStringList() : QStringList{fileName});
}

void ScriptedAnswers::pushFileNames(const QStringList& fileNames)
{
    script().fileAnswers.push_back(fileNames);
}

void ScriptedAnswers::pushFolder(const QString& folder)
{
    script().folderAnswers.push_back(folder);
}

void ScriptedAnswers::pushColor(TColor color)
{
    script().colorAnswers.emplace_back(color);
}

void ScriptedAnswers::pushColorCancel()
{
    // The empty inner optional is the cancel; takeColor's outer optional only says whether
    // scripting is on.
    script().colorAnswers.emplace_back(std::nullopt);
}

void ScriptedAnswers::onShowModal(const QString& classOrObjectName, std::function<void(TForm&)> callback)
{
    script().forms.push_back({classOrObjectName, std::move(callback)});
}

const QList<RecordedMessage>& ScriptedAnswers::messages()
{
    return script().messages;
}

RecordedMessage ScriptedAnswers::lastMessage()
{
    return script().messages.isEmpty() ? RecordedMessage() : script().messages.last();
}

const QList<RecordedFileDialog>& ScriptedAnswers::fileDialogs()
{
    return script().fileDialogs;
}

QStringList ScriptedAnswers::unusedAnswers()
{
    QStringList r;
    const Script& s = script();
    for (TModalResult a : s.messageAnswers)
        r << QStringLiteral("message answer %1").arg(a);
    for (const auto& a : s.inputAnswers)
        r << QStringLiteral("input answer %1 \"%2\"").arg(a.first ? "OK" : "cancel", a.second);
    for (const auto& a : s.fileAnswers)
        r << QStringLiteral("file answer \"%1\"").arg(a.join(QStringLiteral("\", \"")));
    for (const auto& a : s.folderAnswers)
        r << QStringLiteral("folder answer \"%1\"").arg(a);
    for (const auto& a : s.colorAnswers)
        r << (a ? QStringLiteral("colour answer %1").arg(*a) : QStringLiteral("colour cancel"));
    for (const auto& f : s.forms)
        r << QStringLiteral("ShowModal callback for %1").arg(f.key);
    return r;
}

void ScriptedAnswers::clear()
{
    Script& s = script();
    s.messageAnswers.clear();
    s.inputAnswers.clear();
    s.fileAnswers.clear();
    s.folderAnswers.clear();
    s.colorAnswers.clear();
    s.forms.clear();
    s.messages.clear();
    s.fileDialogs.clear();
}

void ScriptedAnswers::reportFailure(const QString& message)
{
    // Without a handler, for instance after activation with a null function pointer, an unscripted
    // step fails silently and only the cancel-like answer remains.
    if (script().onUnanswered)
        script().onUnanswered(message);
}

std::optional<TModalResult> ScriptedAnswers::takeMessageAnswer(const RecordedMessage& box)
{
    Script& s = script();
    if (!s.active)
        return std::nullopt;
    if (s.messageAnswers.empty()) {
        reportFailure(QStringLiteral("Unscripted %1 box: \"%2\"").arg(typeName(box.Type), box.Text));
        // An unscripted box answers mrCancel, so the code under test goes on as if the user had
        // cancelled.
        return mrCancel;
    }
    const TModalResult a = s.messageAnswers.front();
    s.messageAnswers.pop_front();
    return a;
}

void ScriptedAnswers::recordMessage(const RecordedMessage& box)
{
    script().messages.append(box);
}

std::optional<std::pair<bool, QString>> ScriptedAnswers::takeInputAnswer(const QString& caption, const QString& prompt)
{
    Script& s = script();
    if (!s.active)
        return std::nullopt;
    if (s.inputAnswers.empty()) {
        reportFailure(QStringLiteral("Unscripted input box \"%1\": \"%2\"").arg(caption, prompt));
        return std::make_pair(false, QString());
    }
    auto a = s.inputAnswers.front();
    s.inputAnswers.pop_front();
    return a;
}

std::optional<QStringList> ScriptedAnswers::takeFileNames(const RecordedFileDialog& dialog)
{
    Script& s = script();
    // The dialog is recorded before the active check, so fileDialogs() lists it even with
    // scripting off.
    s.fileDialogs.append(dialog);
    if (!s.active)
        return std::nullopt;
    if (s.fileAnswers.empty()) {
        reportFailure(QStringLiteral("Unscripted %1 dialog \"%2\" (%3)")
                          .arg(dialog.Save ? "save" : "open", dialog.Title, dialog.Filter));
        return QStringList();
    }
    QStringList a = s.fileAnswers.front();
    s.fileAnswers.pop_front();
    return a;
}

std::optional<QString> ScriptedAnswers::takeFolder(const QString& caption)
{
    Script& s = script();
    if (!s.active)
        return std::nullopt;
    if (s.folderAnswers.empty()) {
        reportFailure(QStringLiteral("Unscripted folder dialog \"%1\"").arg(caption));
        return QString();
    }
    QString a = s.folderAnswers.front();
    s.folderAnswers.pop_front();
    return a;
}

std::optional<std::optional<TColor>> ScriptedAnswers::takeColor()
{
    Script& s = script();
    if (!s.active)
        return std::nullopt;
    if (s.colorAnswers.empty()) {
        reportFailure(QStringLiteral("Unscripted colour dialog"));
        // Scripting is on but nothing is queued: the result is an engaged outer optional holding
        // an empty colour, which means cancel.
        return std::optional<TColor>();
    }
    auto a = s.colorAnswers.front();
    s.colorAnswers.pop_front();
    return a;
}

std::optional<bool> ScriptedAnswers::playShowModal(TForm& form)
{
    Script& s = script();
    if (!s.active)
        return std::nullopt;
    const QString cls = QString::fromLatin1(form.metaObject()->className());
    auto it = s.forms.begin();
    for (; it != s.forms.end(); ++it)
        if (it->key == cls || (!form.objectName().isEmpty() && it->key == form.objectName()))
            break;
    if (it == s.forms.end()) {
        reportFailure(QStringLiteral("Unscripted ShowModal of %1 \"%2\"").arg(cls, form.windowTitle()));
        return false;
    }
    // The callback is moved out and its entry erased before it runs. Otherwise a callback that
    // queues more callbacks, or opens another modal form, could invalidate the deque iterator or
    // meet its own entry again.
    auto callback = std::move(it->callback);
    s.forms.erase(it);
    callback(form);
    return true;
}

void ActivateScriptedDialogs(void (*onUnanswered)(const QString& message))
{
    // The plain function pointer becomes the FailureHandler; a null pointer gives an empty
    // handler.
    ScriptedAnswers::activate(onUnanswered);
}
