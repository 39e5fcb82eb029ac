/*
 * Shows the tables of an opened source and lets the user pair source fields with target fields in
 * `mapping_`. ListBox3 mirrors the mapping and is rebuilt from it after every change. The pairs
 * can be saved to and loaded from an ".imp" file. Fertig stellen runs a TTableImport under a
 * bulk-import scope, with the busy window's bar driven by the import's start and row callbacks.
 * Afterwards it reopens the split rows, refreshes the entry window and the navigator, and reports
 * either the row count or the reason together with the file and the table.
 */
#include "exchange/excelimport2.h"

#include "ui_excelimport2.h"

#include <QDir>
#include <QProgressBar>
#include <QStyle>

#include "core/busywindowview.h"
#include "core/entrywindowview.h"
#include "core/language.h"
#include "core/mainwindowview.h"
#include "core/messageids.h"
#include "core/navigatorview.h"
#include "core/orvdbserver.h"
#include "core/views.h"
#include "exchange/bulkimport.h"
#include "platform/vcl/events.h"

Teximp2::Teximp2(QWidget* Owner, bool excel, TDataSet& target, const QString& fileName,
                 std::unique_ptr<TableSource> source)
    : TForm(Owner), ui(std::make_unique<Ui::Teximp2>()), excel_(excel), target_(target), fileName_(fileName),
      ADOConnection1(std::move(source))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("eximp2"));
    ComboBox1 = ui->ComboBox1;
    ListBox1 = ui->ListBox1;
    ListBox2 = ui->ListBox2;
    ListBox3 = ui->ListBox3;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    Button3 = ui->Button3;
    Button4 = ui->Button4;
    SpeedButton13 = ui->SpeedButton13;
    SpeedButton15 = ui->SpeedButton15;
    const QStyle* st = style();
    ui->Image1->setPixmap(st->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    SpeedButton13->setIcon(st->standardIcon(QStyle::SP_DialogOpenButton));
    SpeedButton15->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));
    SpeedButton13->setFocusPolicy(Qt::StrongFocus);
    SpeedButton15->setFocusPolicy(Qt::StrongFocus);

    // The load and save dialogs share one ".imp" filter and extension.
    for (TOpenDialog* d : {&OpenDialog1, static_cast<TOpenDialog*>(&SaveDialog1)}) {
        d->SetFilter(tr("(*.imp)|*.imp"));
        d->SetDefaultExt(QStringLiteral("imp"));
    }

    for (auto [button, handler] : {std::pair{Button1, &Teximp2::Button1Click},
                                   {Button2, &Teximp2::Button2Click},
                                   {Button3, &Teximp2::Button3Click},
                                   {Button4, &Teximp2::Button4Click}})
        connect(button, &QPushButton::clicked, this, [button, h = Handler(this, handler)] { h(button); });
    for (auto [button, handler] :
         {std::pair{SpeedButton13, &Teximp2::SpeedButton13Click}, {SpeedButton15, &Teximp2::SpeedButton15Click}})
        connect(button, &QToolButton::clicked, this, [button, h = Handler(this, handler)] { h(button); });

    // The tables of the source; the first that can be read is chosen, so that its fields show
    // at once (a sheet too large for the import says so when it is chosen).
    ComboBox1->addItems(ADOConnection1->TableNames());
    // If no table is readable or the name is empty, the combo keeps the first item, which addItems
    // made current.
    const OfficeResult<QString> first = FirstReadableTable(*ADOConnection1);
    if (first.Ok() && !first.Value().isEmpty())
        ComboBox1->setCurrentText(first.Value());
    // Connected only after the selection is made, so choosing the first table does not fire the
    // handler; the explicit call below fills the lists once.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this,
            [this, h = Handler(this, &Teximp2::ComboBox1Change)] { h(ComboBox1); });
    // A source with no tables leaves both field lists empty.
    if (ComboBox1->count() > 0)
        ComboBox1Change(ComboBox1);
}

Teximp2::~Teximp2() = default;

void Teximp2::ComboBox1Change(QObject*)
{
    // Both lists are cleared first, so a table whose fields cannot be read leaves them empty after
    // its message.
    ListBox1->clear();
    ListBox2->clear();
    const QString table = ComboBox1->currentText();
    if (table.isEmpty())
        return;
    OfficeResult<QStringList> fields = ADOConnection1->FieldNames(table);
    if (!fields.Ok()) {
        MessageDlg(fields.Error().Text(), mtError, TMsgDlgButtons{mbOK});
        return;
    }
    ListBox1->addItems(fields.Value());
    // The target's fields are shown only once the source's fields were read.
    ListBox2->addItems(ImportTargetFields(target_));
}

void Teximp2::showMapping()
{
    // Rebuilt as a whole from the mapping, so the list never holds a line the mapping lacks.
    ListBox3->clear();
    ListBox3->addItems(mapping_.Lines());
}

void Teximp2::Button2Click(QObject*)
{
    const QListWidgetItem* source = ListBox1->currentItem();
    const QListWidgetItem* target = ListBox2->currentItem();
    // A missing selection goes in as an empty string; Add decides and returns the reason for a
    // refusal, and an empty result means the pair was taken.
    const QString refused = mapping_.Add(source ? source->text() : QString(), target ? target->text() : QString());
    if (!refused.isEmpty()) {
        MessageDlg(refused, mtInformation, TMsgDlgButtons{mbOK});
        return;
    }
    showMapping();
    // Selects the last line of the rebuilt list.
    ListBox3->setCurrentRow(ListBox3->count() - 1);
}

void Teximp2::SpeedButton15Click(QObject*)
{
    if (!SaveDialog1.Execute(this))
        return;
    mapping_.Save(SaveDialog1.FileName());
}

void Teximp2::SpeedButton13Click(QObject*)
{
    if (!OpenDialog1.Execute(this))
        return;
    // A non-empty reason means the file was not taken; the shown mapping is then left as it was.
    const QString refused = mapping_.Load(OpenDialog1.FileName());
    if (!refused.isEmpty()) {
        MessageDlg(refused, mtError, TMsgDlgButtons{mbOK});
        return;
    }
    showMapping();
}

void Teximp2::Button1Click(QObject*)
{
    // Checked before the unit edit is left or anything is written.
    if (mapping_.IsEmpty()) {
        MessageDlg(tr("Es wurde keine Zuordnung vorgenommen. Ordnen Sie zuerst Quellfelder den Zielfeldern zu."),
                   mtInformation, TMsgDlgButtons{mbOK});
        return;
    }
    TorvServer& server = *orvServer;
    // Split rows for a unit being entered are refused by the import (it has no id yet): dropping
    // it first would give them to another unit.
    if ((&target_ != &server.zeit || server.daten.State() != dsInsert) && !server.leaveUnitEdit())
        return;
    EntryWindowView* entry = View<EntryWindowView>();
    // Whether the entry window's HRM tab is active is passed on to the import.
    const bool hrm = entry && entry->hrmTabActive();
    TTableImport import;
    bool written = false;
    {
        // Handlers, controls and switches come back however the import ends.
        TBulkImportScope scope(true);
        if (BusyWindowView* busy = View<BusyWindowView>()) {
            busy->setShowProgress(true);
            busy->progressBar()->setValue(0);
            busy->showBusy();
        }
        import.onRow = [](int rows) { if (BusyWindowView* busy = View<BusyWindowView>()) busy->stepProgress();
        // Called after the bar steps, so a test sees the row already counted on the bar.
        if (testRowHook)
            testRowHook(rows);
    };
    import.onStart = [](int total) {
        // The maximum becomes the row total, so each onRow call moves the bar by one row.
        if (BusyWindowView* busy = View<BusyWindowView>()) busy->progressBar()->setMaximum(total);
};
written = import.Run(*ADOConnection1, ComboBox1->currentText(), mapping_, target_, hrm);
}
// Reopened however the import ended, so the split rows shown match what the database holds.
server.zeit.Close();
server.zeit.Open();
if (entry)
    entry->showSplitTab();
// The busy window is closed only after the refresh, so its progress display is switched off again
// after each run.
if (BusyWindowView* busy = View<BusyWindowView>()) {
    busy->closeBusy();
    busy->setShowProgress(false);
}
// New units show as after a save (their blocks in the navigator's block tree too); split
// rows mark their unit in the navigator's list.
if (&target_ == &server.daten)
    server.showImportedUnits();
else if (NavigatorView* navigator = View<NavigatorView>())
    navigator->Button1Click(nullptr);
// Example: a file "C:\a.xls" with table "Tabelle1" adds the line (Datei "C:\a.xls", Tabelle
// "Tabelle1") after the reason.
if (!written) {
    // The file and the table the failing row came from, after the reason.
    MessageDlg(
        LoadStr(msg::ImportFailed) + import.Error() + QLatin1Char('\n') +
            tr("(Datei \"%1\", Tabelle \"%2\")").arg(QDir::toNativeSeparators(fileName_), ComboBox1->currentText()),
        mtError, TMsgDlgButtons{mbOK});
    // No modal result is set, so the wizard stays open with its mapping for another attempt.
    return;
}
MessageDlg(LoadStr(msg::ImportSucceeded) + QLatin1Char('\n') +
               tr("Importierte Datensätze: %1").arg(import.RowsWritten()),
           mtInformation, TMsgDlgButtons{mbOK});
// Only a successful import closes the wizard with mrOk.
SetModalResult(mrOk);
}

void Teximp2::Button3Click(QObject*)
{
    // Leaves the wizard and returns to the first step, which then closes as well.
    SetModalResult(mrCancel);
}

void Teximp2::Button4Click(QObject*)
{
    bool callHelp = true;
    if (MainWindowView* main = View<MainWindowView>())
        main->showHelp(1, QStringLiteral("Importieren"), callHelp);
}
