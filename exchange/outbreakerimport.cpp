/*
 * Trip import dialog. On its first showing it asks for an Access file, reads the trips and lists
 * them in a read-only grid backed by an in-memory dataset, one row per trip. The import button
 * writes the current trip inside a bulk import scope while the busy window shows progress. It then
 * reopens the unit datasets and shows the new unit. The other buttons cancel or open help.
 */
#include "exchange/outbreakerimport.h"

#include "ui_outbreakerimport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressBar>

#include "core/busywindowview.h"
#include "core/entrywindowview.h"
#include "core/language.h"
#include "core/mainwindowview.h"
#include "core/messageids.h"
#include "core/orvdbserver.h"
#include "core/views.h"
#include "exchange/bulkimport.h"
#include "platform/vcl/events.h"

ToutImport* outImport = nullptr;

namespace {

// One grid column: the field's name in the trip list and in the dataset, its type and size, and
// its column width.
struct MasterField {
    const char* name;
    TFieldType type;
    int size;
    int width;
};

// The grid's columns in their order; TripNo and the row index stay hidden.
const MasterField kFields[] = {
    {"Name", ftString, 250, 120},       {"TimeDate", ftDateTime, 0, 110},     {"Comment", ftMemo, 0, 120},
    {"TotalTime", ftString, 50, 60},    {"NetTime", ftString, 50, 60},        {"MinAltitude", ftInteger, 0, 60},
    {"MaxAltitude", ftInteger, 0, 60},  {"AscendingMeter", ftInteger, 0, 60}, {"DescendingMeter", ftInteger, 0, 60},
    {"MaxSpeed", ftInteger, 0, 60},     {"AverageSpeed", ftInteger, 0, 60},   {"Route", ftInteger, 0, 50},
    {"MinHeartBeat", ftInteger, 0, 60}, {"MaxHeartBeat", ftInteger, 0, 60},   {"AverageHeartBeat", ftInteger, 0, 60},
    {"TotalSeconds", ftInteger, 0, 60}, {"NetSeconds", ftInteger, 0, 60},     {"PulseTime", ftInteger, 0, 60},
};

}  // namespace

ToutImport::ToutImport(QWidget* Owner) : TForm(Owner), ui(std::make_unique<Ui::ToutImport>())
{
    ui->setupUi(this);
    DBGrid1 = ui->DBGrid1;
    Button4 = ui->Button4;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    OpenDialog1.SetFilter(QCoreApplication::translate("ToutImport", "Access-Datei (*.mdb)|*.mdb"));

    // TripRow is added first and gets no grid column; it maps a grid row back to its row in the
    // file's trip list.
    master.AddField(QStringLiteral("TripRow"), ftInteger);
    for (const MasterField& f : kFields)
        master.AddField(QString::fromLatin1(f.name), f.type, f.size);
    master.CreateDataSet();
    dsMaster.SetDataSet(&master);
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect | dgAlwaysShowSelection) & ~dgEditing);
    DBGrid1->SetReadOnly(true);
    for (const MasterField& f : kFields) {
        TColumn* c = DBGrid1->Columns().Add();
        c->SetFieldName(QString::fromLatin1(f.name));
        c->SetWidth(f.width);
    }
    DBGrid1->SetDataSource(&dsMaster);

    OnShow = Handler(this, &ToutImport::FormShow);
    for (auto [button, handler] : {std::pair{Button4, &ToutImport::Button4Click},
                                   {Button1, &ToutImport::Button1Click},
                                   {Button2, &ToutImport::Button2Click}})
        connect(button, &QPushButton::clicked, this, [button, h = Handler(this, handler)] { h(button); });
    // Starts disabled, since no file is loaded yet.
    updateButtons();
}

ToutImport::~ToutImport() = default;

void ToutImport::updateButtons()
{
    // Without a trip there is nothing to import.
    Button4->setEnabled(master.Active() && !master.IsEmpty());
}

void ToutImport::FormShow(QObject*)
{
    if (shown_)
        return;
    shown_ = true;
    // A cancelled file choice leaves the list empty and the import button disabled.
    if (OpenDialog1.Execute(this))
        openFile(OpenDialog1.FileName());
}

bool ToutImport::openFile(const QString& fileName)
{
    // The old rows and trips are cleared first, so a file that cannot be read leaves nothing to
    // import.
    master.EmptyDataSet();
    trips_.reset();
    auto read = OutbreakerTrips::Read(fileName);
    if (!read.Ok()) {
        updateButtons();
        MessageDlg(LoadStr(msg::FileNotUnderstood) + QStringLiteral("\n") + read.Error().Text(), mtError,
                   TMsgDlgButtons{mbOK});
        return false;
    }
    trips_ = std::move(read.Value());
    const AccessTable& list = trips_->TripList();
    master.DisableControls();
    for (int r = 0; r < list.rows.size(); ++r) {
        master.Append();
        master.FieldByName(QStringLiteral("TripRow"))->SetAsInteger(r);
        for (const MasterField& f : kFields) {
            const TableValue v = list.Value(r, QString::fromLatin1(f.name));
            // An empty cell is skipped, and its field stays null.
            if (v.IsEmpty())
                continue;
            TField* field = master.FieldByName(QString::fromLatin1(f.name));
            // Dates are set from the number stored in the table. Integers stored as text are
            // parsed, and a text that is no number becomes 0. Every other field, memos included,
            // is set as text.
            if (f.type == ftDateTime)
                field->SetAsDateTime(v.Number());
            else if (f.type == ftInteger)
                field->SetAsInteger(v.kind() == TableValue::Kind::Text ? v.Text().toInt() : int(v.Number()));
            else
                field->SetAsString(v.AsText());
        }
        master.Post();
    }
    master.First();
    master.EnableControls();
    updateButtons();
    return true;
}

void ToutImport::Button4Click(QObject*)
{
    if (!trips_ || !master.Active() || master.IsEmpty())
        return;
    // Stops when the unit being edited cannot be left.
    if (!orvServer->leaveUnitEdit())
        return;
    const int row = master.FieldByName(QStringLiteral("TripRow"))->AsInteger();
    OutbreakerImportWriter writer;
    if (BusyWindowView* busy = View<BusyWindowView>()) {
        busy->setShowProgress(true);
        // The bar moves in hundredths: a repaint per record would cost more than the writing.
        busy->progressBar()->setMaximum(100);
        busy->progressBar()->setValue(0);
        // Steps the bar only when the percentage changes: with 400 records, i = 4 gives 1 against
        // 0 for i = 3, so the bar steps every fourth record.
        writer.onStep = [busy](int i, int count) {
            if (count > 0 && i * 100 / count != (i - 1) * 100 / count)
                busy->stepProgress();
        };
        busy->showBusy();
        // Lets the busy window appear and paint before the writing blocks the event loop.
        QApplication::processEvents();
        busy->asWidget()->raise();
        busy->asWidget()->repaint();
    }
    // When a test hook is set, it sees each step first, and the progress step still runs after it.
    if (testStepHook) {
        auto step = writer.onStep;
        writer.onStep = [step](int i, int count) {
            testStepHook(i);
            if (step)
                step(i, count);
        };
    }
    // Lets the entry window leave its time and pulse fields while the unit is being inserted.
    writer.beforeUnitPost = [] {
        if (EntryWindowView* entry = View<EntryWindowView>()) {
            entry->leaveTimeAndPulse();
        }
    };
    bool written = false;
    {
        // Handlers, controls and switches come back however the import ends.
        TBulkImportScope scope(true);
        written = writer.Write(*trips_, row);
    }
    if (BusyWindowView* busy = View<BusyWindowView>()) {
        busy->closeBusy();
        busy->setShowProgress(false);
    }
    // The unit dataset is read again on failure too, before the message is shown.
    orvServer->zeit.Close();
    orvServer->zeit.Open();
    if (!written) {
        MessageDlg(LoadStr(msg::ImportFailed) + writer.Error(), mtError, TMsgDlgButtons{mbOK});
        return;
    }
    // The full unit list and the navigator refresh only after a successful write.
    orvServer->zeitAll.Close();
    orvServer->zeitAll.Open();
    // The navigator shows the new unit (and its block in the block tree) as after a save.
    orvServer->showImportedUnits();
    if (EntryWindowView* entry = View<EntryWindowView>()) {
        entry->updateZwSql();
        entry->fillZwGrid();
    }
    // Closes only after a successful import; after a failure the dialog stays open.
    SetModalResult(mrOk);
}

void ToutImport::Button1Click(QObject*)
{
    SetModalResult(mrCancel);
}

void ToutImport::Button2Click(QObject*)
{
    bool callHelp = true;
    if (MainWindowView* main = View<MainWindowView>())
        main->showHelp(1, QStringLiteral("Import-Herzfrequenzwerte"), callHelp);
}
