// The period statistics window's condition files, criteria dialog and SQL builder, and its
// column views: the column list on the page "Felder", the views' list in the tool bar and their
// files.
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>

#include <algorithm>

#include "analysis/columnview.h"
#include "analysis/criteriadialog.h"
#include "analysis/filter1.h"
#include "analysis/zeitraumneu.h"
#include "controls/uiiecombobox2000.h"
#include "core/language.h"
#include "core/messageids.h"
#include "platform/vcl/dbgrids.h"

namespace {

// The first entry of the view list, which stands for no view file; choosing it shows every column
// again.
const QString kStandard = QStringLiteral("Standard");

bool sameFolder(const QString& a, const QString& b)
{
    // Canonical paths resolve "." and ".." and symbolic links, so different spellings of the same
    // folder compare equal.
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

}  // namespace

// --- condition files, criteria and builder ---------------------------------------------------

void TZeitNeu::SpeedButton13Click(QObject*)
{
    // Cancelling leaves the memo as it was.
    if (!OpenDialog1.Execute(this))
        return;
    Memo1->setPlainText(ReadConditionFile(OpenDialog1.FileName()));
}

void TZeitNeu::SpeedButton15Click(QObject*)
{
    if (!SaveDialog1.Execute(this))
        return;
    // The memo's text is split on line feeds, and WriteConditionFile ends each line with CR LF.
    WriteConditionFile(SaveDialog1.FileName(), Memo1->toPlainText().split(QLatin1Char('\n')));
}

void TZeitNeu::Button3Click(QObject*)
{
    ModalForm<TCriteriaDlg> dlg(CriteriaDlg, this);
    // Only OK replaces the memo, with "WHERE" and the criteria joined by "AND"; cancelling keeps
    // the current condition.
    if (dlg->ShowModal() == mrOk)
        Memo1->setPlainText(CriteriaConditionLines(dlg->Criteria()).join(QLatin1Char('\n')));
}

void TZeitNeu::Button1Click(QObject*)
{
    ModalForm<TfmFilterFrm> builder(fmFilterFrm, this);
    // The builder's result is not read here.
    builder->ShowModal();
}

// --- column views ----------------------------------------------------------------------------

void TZeitNeu::ensureIdColumn()
{
    // Column 0 is the hidden unit key in every view; the list, export and print start at 1.
    QList<TColumnSetting> settings = ColumnSettingsOf(*DBGrid1);
    // The early return skips re-applying the settings when the key is already first and hidden.
    if (!settings.isEmpty() && settings[0].Field.compare(QLatin1String("dat_Id"), Qt::CaseInsensitive) == 0 &&
        !settings[0].Visible)
        return;
    // Any dat_Id column is removed wherever it stands, visible or not, so the key appears exactly
    // once after the prepend.
    settings.removeIf(
        [](const TColumnSetting& c) { return c.Field.compare(QLatin1String("dat_Id"), Qt::CaseInsensitive) == 0; });
    TColumnSetting id;
    id.Field = QStringLiteral("dat_Id");
    id.Title = id.Field;
    id.Visible = false;
    settings.prepend(id);
    ApplyColumnSettings(*DBGrid1, settings);
}

void TZeitNeu::UPDATECLB3()
{
    // Change signals of the list do not reach their handlers while it is cleared and refilled.
    const QSignalBlocker block(CheckListBox3);
    CheckListBox3->clear();
    // The loop starts at 1 so the hidden key column is never listed; list row i - 1 belongs to
    // grid column i.
    for (int i = 1; i < DBGrid1->Columns().Count(); ++i) {
        TColumn* col = DBGrid1->Columns()[i];
        auto* item = new QListWidgetItem(col->Title().Caption(), CheckListBox3);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(col->Visible() ? Qt::Checked : Qt::Unchecked);
    }
}

void TZeitNeu::UpdateColumns(QObject*)
{
    // Both counts bound the loop, so a list with fewer rows than the grid has columns is never
    // indexed past its end.
    for (int i = 1; i < DBGrid1->Columns().Count() && i - 1 < CheckListBox3->count(); ++i)
        DBGrid1->Columns()[i]->SetVisible(CheckListBox3->item(i - 1)->checkState() == Qt::Checked);
}

void TZeitNeu::DBGrid1ColumnMoved(QObject*, int, int)
{
    // The list is rebuilt so that its order follows the grid's new column order.
    UPDATECLB3();
}

void TZeitNeu::ComboBox3DropDown(QObject*)
{
    const QString chosen = ComboBox3->currentText();
    const QSignalBlocker block(ComboBox3);
    ComboBox3->clear();
    ComboBox3->addItem(kStandard);
    ComboBox3->addItems(flb.Items());
    // findText gives -1 when the earlier choice no longer exists, and max turns that into 0, the
    // "Standard" entry.
    ComboBox3->setCurrentIndex(std::max(0, ComboBox3->findText(chosen)));
}

void TZeitNeu::ComboBox3Change(QObject*)
{
    if (ComboBox3->currentIndex() <= 0 || ComboBox3->currentText() == kStandard) {
        // Every column shows again; a loaded view's order and widths stay.
        for (int i = 1; i < DBGrid1->Columns().Count(); ++i)
            DBGrid1->Columns()[i]->SetVisible(true);
        UPDATECLB3();
        return;
    }
    LoadColFile();
}

void TZeitNeu::LoadColFile()
{
    // The entry is a file name relative to flb's directory.
    loadView(QDir(flb.Directory()).filePath(ComboBox3->currentText()));
}

void TZeitNeu::loadView(const QString& fileName)
{
    LoadColumnViewFile(*DBGrid1, fileName);
    // This runs after loading because a view file may lack the key column or show it.
    ensureIdColumn();
    UPDATECLB3();
}

void TZeitNeu::Button4Click(QObject*)
{
    ColumnDialog.SetInitialDir(ColumnViewDir());
    if (!ColumnDialog.Execute(this))
        return;
    // Only views in the views' folder are offered in the tool bar's list.
    if (!sameFolder(QFileInfo(ColumnDialog.FileName()).absolutePath(), ColumnViewDir()))
        MessageDlg(LoadStr(msg::ViewOutsideViewFolder), mtWarning, {mbOK});
    SaveColumnViewFile(*DBGrid1, ColumnDialog.FileName());
}

void TZeitNeu::Button6Click(QObject*)
{
    OpenDialog2.SetInitialDir(ColumnViewDir());
    if (!OpenDialog2.Execute(this))
        return;
    // The same steps as choosing a view from the list, for a file anywhere on disk.
    loadView(OpenDialog2.FileName());
}
