/*
 * Provides message boxes, input boxes and the file, colour and folder dialogs. Each entry point
 * first asks ScriptedAnswers for an answer and builds and runs a real Qt dialog only when none is
 * scripted. CreateMessageBox puts the buttons in kButtonOrder and stores each button's modal
 * result in a dynamic property, which MessageBoxResult reads back after exec. MessageDlg records
 * every box it handles, scripted or shown. The dataset helpers run in a fixed order:
 * TakeTypedValues, then the question, then Post, store or Cancel, with TryShowingError turning
 * exceptions into error boxes. Shown dialogs are parented on DialogOwner and kept in place by a
 * TOwnerPlacement that lives across exec.
 */
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/vcl/application.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/testhooks.h"

namespace {

// The runtime shows the buttons in the order of the button type, whatever order the set lists.
constexpr TMsgDlgBtn kButtonOrder[] = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                       mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};

// These thin wrappers give the title and the OK and Cancel captions one source, shared with
// MessageDlg's buttons.
QString applicationTitle()
{
    return ApplicationTitle();
}

QString okText()
{
    return MsgDlgButtonCaption(mbOK);
}

QString cancelText()
{
    return MsgDlgButtonCaption(mbCancel);
}

}  // namespace

// Any value outside the enum falls through to an empty caption.
QString MsgDlgButtonCaption(TMsgDlgBtn b)
{
    switch (b) {
    case mbYes:
        return QCoreApplication::translate("Dialogs", "&Ja");
    case mbNo:
        return QCoreApplication::translate("Dialogs", "&Nein");
    case mbOK:
        return QCoreApplication::translate("Dialogs", "OK");
    case mbCancel:
        // Cancel and Abort share the source text but carry different disambiguation strings, so a
        // translation can tell them apart.
        return QCoreApplication::translate("Dialogs", "&Abbrechen", "Cancel");
    case mbAbort:
        return QCoreApplication::translate("Dialogs", "&Abbrechen", "Abort");
    case mbRetry:
        return QCoreApplication::translate("Dialogs", "&Wiederholen");
    case mbIgnore:
        return QCoreApplication::translate("Dialogs", "&Ignorieren");
    case mbAll:
        return QCoreApplication::translate("Dialogs", "&Alle");
    case mbNoToAll:
        return QCoreApplication::translate("Dialogs", "N&ein für alle");
    case mbYesToAll:
        return QCoreApplication::translate("Dialogs", "Ja für a&lle");
    case mbHelp:
        return QCoreApplication::translate("Dialogs", "&Hilfe");
    }
    return QString();
}

// A value outside the enum gives mrNone, as mbHelp does.
TModalResult MsgDlgButtonResult(TMsgDlgBtn b)
{
    switch (b) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbHelp:
        return mrNone;
    }
    return mrNone;
}

// The two-character pairs are replaced before lone carriage returns. For "a\r\nb", the first
// replace gives "a\nb", one break. Replacing '\r' first would give "a\n\nb", two breaks.
QString MessageDlgDisplayText(const QString& msg)
{
    QString text = msg;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

namespace {

// This is the dynamic property under which each button keeps its TModalResult as an int, for
// MessageBoxResult.
constexpr const char* kButtonResult = "orvModalResult";

}  // namespace

std::unique_ptr<QMessageBox> CreateMessageBox(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                                              QWidget* parent)
{
    auto mb = std::make_unique<QMessageBox>(parent);
    mb->setWindowTitle(applicationTitle());
    mb->setText(MessageDlgDisplayText(msg));
    switch (type) {
    case mtWarning:
        mb->setIcon(QMessageBox::Warning);
        break;
    case mtError:
        mb->setIcon(QMessageBox::Critical);
        break;
    case mtInformation:
        mb->setIcon(QMessageBox::Information);
        break;
    case mtConfirmation:
        mb->setIcon(QMessageBox::Question);
        break;
    case mtCustom:
        mb->setIcon(QMessageBox::NoIcon);
        break;
    }
    // firstButton is the first non-Help button in kButtonOrder, and it becomes the default.
    // Without Cancel in the set, both No and OK qualify for Escape, and OK wins because it comes
    // later. For {mbYes, mbNo}, Yes is the default and No takes Escape.
    QPushButton* firstButton = nullptr;
    QPushButton* escapeButton = nullptr;
    for (TMsgDlgBtn b : kButtonOrder) {
        if (!buttons.Contains(b))
            continue;
        // Help gets HelpRole and every other button ActionRole. The answer comes from the
        // kButtonResult property, not from Qt's role-based result.
        const QMessageBox::ButtonRole role = b == mbHelp ? QMessageBox::HelpRole : QMessageBox::ActionRole;
        QPushButton* pb = mb->addButton(MsgDlgButtonCaption(b), role);
        pb->setProperty(kButtonResult, int(MsgDlgButtonResult(b)));
        if (!firstButton && b != mbHelp)
            firstButton = pb;
        if (b == mbCancel || (b == mbNo && !buttons.Contains(mbCancel)) || (b == mbOK && !buttons.Contains(mbCancel)))
            escapeButton = pb;
    }
    // An empty button set still gets an OK button (AcceptRole, mrOk), so the box can always be
    // answered.
    if (!firstButton) {
        firstButton = mb->addButton(okText(), QMessageBox::AcceptRole);
        firstButton->setProperty(kButtonResult, int(mrOk));
    }
    mb->setDefaultButton(firstButton);
    if (escapeButton)
        mb->setEscapeButton(escapeButton);
    return mb;
}

// If no button was clicked, or the clicked one carries no kButtonResult property, the result is
// mrCancel.
TModalResult MessageBoxResult(const QMessageBox& box)
{
    const QAbstractButton* clicked = box.clickedButton();
    const QVariant result = clicked ? clicked->property(kButtonResult) : QVariant();
    return result.isValid() ? TModalResult(result.toInt()) : mrCancel;
}

// A scripted answer skips the Qt box entirely. In both paths the box is recorded with its answer,
// so tests see every message.
TModalResult MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext)
{
    RecordedMessage box;
    box.Type = type;
    box.Text = msg;
    box.Buttons = buttons;
    QWidget* owner = DialogOwner();
    box.Owner = owner;
    box.KeptOnTop = AnyWindowStaysOnTop();
    if (const auto scripted = ScriptedAnswers::takeMessageAnswer(box)) {
        box.Answer = *scripted;
        ScriptedAnswers::recordMessage(box);
        return box.Answer;
    }
    const std::unique_ptr<QMessageBox> mb = CreateMessageBox(msg, type, buttons, owner);
    const TOwnerPlacement placement(mb.get(), owner);
    mb->exec();
    box.Answer = MessageBoxResult(*mb);
    ScriptedAnswers::recordMessage(box);
    return box.Answer;
}

// Only EAbort and std::exception are caught here. Any other thrown type propagates to the caller.
bool TryShowingError(const std::function<void()>& operation)
{
    try {
        operation();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, {mbOK});
        return false;
    }
}

// UpdateRecord moves the text of every data-aware control into its field. A refused value ends as
// an error box and false.
bool TakeTypedValues(TDataSet& dataSet)
{
    if (!dataSet.Editing())
        return true;
    return TryShowingError([&] { dataSet.UpdateRecord(); });
}

namespace {

enum class TOnNo { Keep, Cancel };

// Yes returns true only if the store or Post raised nothing and the dataset has left edit. A store
// that leaves the record in edit therefore answers false. Cancel and the close box fall to default
// and return false.
bool postAfterAsking(TDataSet& dataSet, const QString& question, TOnNo onNo, const std::function<void()>& store)
{
    if (!TakeTypedValues(dataSet))
        return false;
    switch (MessageDlg(question, mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        // When store is given, it runs in place of Post.
        return TryShowingError([&] { store ? store() : dataSet.Post(); }) && !dataSet.Editing();
    case mrNo:
        // With TOnNo::Keep, the record stays in edit unchanged.
        if (onNo == TOnNo::Cancel)
            dataSet.Cancel();
        return true;
    default:
        return false;
    }
}

}  // namespace

bool PostOrKeepAfterAsking(TDataSet& dataSet, const QString& question)
{
    return postAfterAsking(dataSet, question, TOnNo::Keep, {});
}

bool PostOrCancelAfterAsking(TDataSet& dataSet, const QString& question, const std::function<void()>& store)
{
    return postAfterAsking(dataSet, question, TOnNo::Cancel, store);
}

void ShowMessage(const QString& msg)
{
    MessageDlg(msg, mtCustom, {mbOK});
}

// The child widgets are parented on the dialog and go with it. InputQuery finds the edit by its
// objectName "Edit".
std::unique_ptr<QDialog> CreateInputBox(const QString& caption, const QString& prompt, const QString& value,
                                        QWidget* parent)
{
    auto dlg = std::make_unique<QDialog>(parent);
    dlg->setWindowTitle(caption);
    auto* layout = new QVBoxLayout(dlg.get());
    layout->addWidget(new QLabel(prompt, dlg.get()));
    auto* edit = new QLineEdit(value, dlg.get());
    edit->setObjectName(QStringLiteral("Edit"));
    edit->selectAll();
    layout->addWidget(edit);
    auto* box = new QDialogButtonBox(dlg.get());
    box->addButton(okText(), QDialogButtonBox::AcceptRole)->setDefault(true);
    box->addButton(cancelText(), QDialogButtonBox::RejectRole);
    QObject::connect(box, &QDialogButtonBox::accepted, dlg.get(), &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dlg.get(), &QDialog::reject);
    layout->addWidget(box);
    return dlg;
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    // In the scripted pair, first means OK and second is the entered text. value changes only when
    // first is true.
    if (const auto scripted = ScriptedAnswers::takeInputAnswer(caption, prompt)) {
        if (scripted->first)
            value = scripted->second;
        return scripted->first;
    }
    QWidget* owner = DialogOwner();
    const std::unique_ptr<QDialog> dlg = CreateInputBox(caption, prompt, value, owner);
    const TOwnerPlacement placement(dlg.get(), owner);
    if (dlg->exec() != QDialog::Accepted)
        return false;
    // This relies on the objectName "Edit" that CreateInputBox sets.
    value = dlg->findChild<QLineEdit*>(QStringLiteral("Edit"))->text();
    return true;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText)
{
    // On cancel, InputQuery leaves value alone, but the default text is returned explicitly
    // anyway.
    QString value = defaultText;
    if (!InputQuery(caption, prompt, value))
        return defaultText;
    return value;
}

void InstallExceptionPresenter()
{
    SetExceptionPresenter([](const QString& message) { MessageDlg(message, mtError, {mbOK}); });
}

// The parts are read in name/pattern pairs, and a trailing unpaired part is ignored.
// "Text|*.txt;*.log" becomes "Text (*.txt *.log)". "Text (*.txt)|*.txt" is kept as "Text (*.txt)".
QStringList FilterToNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // Qt reads the patterns from a parenthesised group at the end of the name; names such
        // as "Alle Dateien(*.*)" already carry it.
        if (name.endsWith(QStringLiteral("(%1)").arg(patterns)))
            result << name;
        else
            result << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
    return result;
}

// A name with any suffix is left alone. With DefaultExt ".txt" or "txt", "report" becomes
// "report.txt".
QString TOpenDialog::withDefaultExt(const QString& fn) const
{
    if (defaultExt_.isEmpty() || !QFileInfo(fn).suffix().isEmpty())
        return fn;
    QString ext = defaultExt_;
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return fn + QLatin1Char('.') + ext;
}

// Scripted file names bypass the dialog and leave filterIndex_ unchanged. They still get the
// default extension, and an empty scripted list answers false.
bool TOpenDialog::Execute(QWidget* parent)
{
    QWidget* owner = DialogOwner(parent);
    RecordedFileDialog rec{isSave(), title_, filter_, initialDir_, owner, AnyWindowStaysOnTop()};
    QStringList chosen;
    if (const auto scripted = ScriptedAnswers::takeFileNames(rec)) {
        chosen = *scripted;
    } else {
        QFileDialog dlg(owner, title_, initialDir_);
        dlg.setAcceptMode(isSave() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (isSave())
            dlg.setFileMode(QFileDialog::AnyFile);
        else
            dlg.setFileMode((options_ & ofAllowMultiSelect) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        // Qt asks before overwriting only when ofOverwritePrompt is set.
        if (!(options_ & ofOverwritePrompt))
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        const QStringList filters = FilterToNameFilters(filter_);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            // An out-of-range FilterIndex leaves Qt's own initial filter.
            if (filterIndex_ >= 1 && filterIndex_ <= filters.size())
                dlg.selectNameFilter(filters[filterIndex_ - 1]);
        }
        if (!fileName_.isEmpty())
            dlg.selectFile(fileName_);
        const TOwnerPlacement placement(&dlg, owner);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        chosen = dlg.selectedFiles();
        // filterIndex_ is stored 1-based, so it becomes 0 when there are no filters or the
        // selected one is not in the list.
        filterIndex_ = filters.indexOf(dlg.selectedNameFilter()) + 1;
    }
    // files_ and fileName_ keep their old values when nothing was chosen.
    if (chosen.isEmpty())
        return false;
    files_.clear();
    for (const QString& f : chosen)
        files_ << withDefaultExt(f);
    fileName_ = files_.first();
    return true;
}

bool TColorDialog::Execute(QWidget* parent)
{
    // The outer optional means "scripted", and an empty inner value means the user cancelled.
    if (const auto scripted = ScriptedAnswers::takeColor()) {
        if (!*scripted)
            return false;
        color_ = **scripted;
        return true;
    }
    QWidget* owner = DialogOwner(parent);
    QColorDialog dlg(ToQColor(color_), owner);
    const TOwnerPlacement placement(&dlg, owner);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    color_ = FromQColor(dlg.selectedColor());
    return true;
}

bool SelectDirectory(const QString& caption, const QString& root, QString& directory)
{
    QString chosen;
    if (const auto scripted = ScriptedAnswers::takeFolder(caption)) {
        chosen = *scripted;
    } else {
        QWidget* owner = DialogOwner();
        // The dialog opens at the current directory when one is given, otherwise at root.
        QFileDialog dlg(owner, caption, directory.isEmpty() ? root : directory);
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
        const TOwnerPlacement placement(&dlg, owner);
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            chosen = dlg.selectedFiles().first();
    }
    // On cancel or an empty selection, directory keeps its value.
    if (chosen.isEmpty())
        return false;
    directory = chosen;
    return true;
}
