/*
 * The "Marschtabelle" window gathers the distance, the lap and the four quantity fields into a
 * TMarchInput and lets CalculateMarchTable fill the three-column grid below its header row, then
 * rewrites the quantity fields from the result. Entering a quantity field checks its hidden radio
 * button, and that button decides which field the calculation starts from. "Anfügen" writes rows
 * from the selected grid row on, continuing from the running time of the row above. Printing and
 * inserting splits read the grid down to the first row with an empty mark, while the workbook
 * export writes every grid row.
 */
#include "analysis/marschneu.h"

#include "ui_marschneu.h"

#include "analysis/calchelp.h"
#include "analysis/marchsplits.h"
#include "analysis/marschanfu.h"
#include "core/entrywindowview.h"
#include "core/language.h"
#include "core/messageids.h"
#include "core/views.h"
#include "platform/office/workbookwriter.h"
#include "platform/report/printercanvas.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/buttonclick.h"
#include "platform/vcl/events.h"

Tmarschtab* marschtab = nullptr;

namespace {

// Grid rows before the first calculation, the header row included.
constexpr int kStartRows = 50;
// Rows left empty below a calculated table for appending.
constexpr int kRowsForAppending = 200;

}  // namespace

Tmarschtab::Tmarschtab(QWidget* Owner) : TForm(Owner), ui(std::make_unique<Ui::Tmarschtab>())
{
    ui->setupUi(this);
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    MaskEdit1 = ui->MaskEdit1;
    MaskEdit2 = ui->MaskEdit2;
    MaskEdit3 = ui->MaskEdit3;
    MaskEdit4 = ui->MaskEdit4;
    RadioButton1 = ui->RadioButton1;
    RadioButton2 = ui->RadioButton2;
    RadioButton3 = ui->RadioButton3;
    RadioButton4 = ui->RadioButton4;
    StringGrid1 = ui->StringGrid1;
    Button1 = ui->Button1;
    SpeedButton6 = ui->SpeedButton6;
    SpeedButton5 = ui->SpeedButton5;
    SpeedButton1 = ui->SpeedButton1;
    Button4 = ui->Button4;
    SpeedButton7 = ui->SpeedButton7;
    BitBtn4 = ui->BitBtn4;
    // Pace, lap time and total time start empty; the speed field keeps whatever the form gives it.
    for (TMaskEdit* e : {MaskEdit1, MaskEdit3, MaskEdit4})
        e->Clear();
    // Total time is the starting source, the same default as TMarchInput::Source.
    RadioButton4->setChecked(true);

    StringGrid1->SetColCount(3);
    StringGrid1->SetRowCount(kStartRows);
    StringGrid1->SetFixedCols(0);
    // Row 0 is the fixed header that clearTable rewrites; all data rows start at row 1.
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetDefaultRowHeight(18);
    StringGrid1->SetDefaultColWidth(104);
    // goEditing lets cells be changed by hand, and print, export and split insertion read those
    // edited texts back as they stand.
    StringGrid1->SetOptions(StringGrid1->Options() | goEditing);

    excelDialog.SetDefaultExt(QStringLiteral("xlsx"));
    excelDialog.SetFilter(tr("Excel - Datei (*.xlsx)|*.xlsx"));

    OnShow = Handler(this, &Tmarschtab::FormShow);
    Events(MaskEdit1).OnEnter = Handler(this, &Tmarschtab::MaskEdit1Enter);
    Events(MaskEdit2).OnEnter = Handler(this, &Tmarschtab::MaskEdit2Enter);
    Events(MaskEdit3).OnEnter = Handler(this, &Tmarschtab::MaskEdit3Enter);
    Events(MaskEdit4).OnEnter = Handler(this, &Tmarschtab::MaskEdit4Enter);
    OnButtonClick(Button1, Handler(this, &Tmarschtab::Button1Click));
    OnButtonClick(SpeedButton6, Handler(this, &Tmarschtab::SpeedButton6Click));
    OnButtonClick(Button4, Handler(this, &Tmarschtab::Button4Click));
    OnButtonClick(SpeedButton7, Handler(this, &Tmarschtab::SpeedButton7Click));
    OnButtonClick(SpeedButton5, Handler(this, &Tmarschtab::SpeedButton5Click));
    OnButtonClick(SpeedButton1, Handler(this, &Tmarschtab::SpeedButton1Click));
    OnButtonClick(BitBtn4, Handler(this, &Tmarschtab::BitBtn4Click));
}

Tmarschtab::~Tmarschtab() = default;

TMarchSource Tmarschtab::Source() const
{
    // The buttons are tested in order 1 to 3; any other state, none checked included, counts as
    // total time.
    if (RadioButton1->isChecked())
        return TMarchSource::Pace;
    if (RadioButton2->isChecked())
        return TMarchSource::Speed;
    if (RadioButton3->isChecked())
        return TMarchSource::LapTime;
    return TMarchSource::TotalTime;
}

void Tmarschtab::clearTable()
{
    // Every cell of every row is emptied, the header too, and the row count stays as it was.
    for (int r = 0; r < StringGrid1->RowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            StringGrid1->SetCells(c, r, QString());
    StringGrid1->SetCells(0, 0, LoadStr(msg::MarchMeter));
    StringGrid1->SetCells(1, 0, LoadStr(msg::MarchTime));
    StringGrid1->SetCells(2, 0, LoadStr(msg::MarchSplitTime));
}

void Tmarschtab::FormShow(QObject*)
{
    // Split times can only go into a unit while a database is open.
    EntryWindowView* entry = View<EntryWindowView>();
    SpeedButton5->setEnabled(entry && entry->Visible());
    // Each showing starts with an empty table, so rows from an earlier showing are gone.
    clearTable();
}

void Tmarschtab::MaskEdit1Enter(QObject*)
{
    // Focusing a quantity field makes it the source of the next calculation, as do the three
    // handlers below.
    RadioButton1->setChecked(true);
}

void Tmarschtab::MaskEdit2Enter(QObject*)
{
    RadioButton2->setChecked(true);
}

void Tmarschtab::MaskEdit3Enter(QObject*)
{
    RadioButton3->setChecked(true);
}

void Tmarschtab::MaskEdit4Enter(QObject*)
{
    RadioButton4->setChecked(true);
}

void Tmarschtab::Button1Click(QObject*)
{
    TMarchInput in;
    in.Source = Source();
    // The empty speed is written into the field before it is read, so the user sees the 1 the
    // calculation assumes.
    if (in.Source == TMarchSource::Speed && MaskEdit2->text().trimmed().isEmpty())
        MaskEdit2->setText(QStringLiteral("1"));
    in.Distance = Edit1->text();
    in.Lap = Edit2->text();
    in.Speed = MaskEdit2->text();
    in.Pace = MaskEdit1->Text();
    in.LapTime = MaskEdit3->Text();
    in.TotalTime = MaskEdit4->Text();
    // The table is cleared only for a new one: a calculation refused keeps the table it had.
    TMarchResult r;
    try {
        // The format settings give the decimal separator used to read and write the speed.
        r = CalculateMarchTable(in, FormatSettings());
    } catch (const EMarchInput&) {
        // EMarchInput's own text is not shown; one general message covers every unusable input.
        MessageDlg(LoadStr(msg::MarchInputMissing), mtError, {mbOK});
        return;
    } catch (const ENotComputable& e) {
        // Valid inputs the table cannot be computed from: said in those words.
        MessageDlg(e.Message(), mtError, {mbOK});
        return;
    }
    clearTable();
    // The new row count keeps 200 empty rows for appending plus the header row: 26 result rows
    // give 26 + 200 + 1 = 227 grid rows.
    StringGrid1->SetRowCount(int(r.Rows.size()) + kRowsForAppending + 1);
    for (size_t i = 0; i < r.Rows.size(); ++i)
        for (int c = 0; c < 3; ++c)
            StringGrid1->SetCells(c, int(i) + 1, r.Rows[i][size_t(c)]);
    // All four quantity fields are overwritten, the source field included, with the texts the
    // calculation produced.
    MaskEdit1->SetText(r.Pace);
    MaskEdit3->SetText(r.LapTime);
    MaskEdit4->SetText(r.TotalTime);
    MaskEdit2->setText(r.Speed);
}

void Tmarschtab::SpeedButton6Click(QObject*)
{
    ModalForm<TMarschAnf> dlg(MarschAnf, this);
    if (dlg->ShowModal() != mrOk)
        return;
    // The first row written is never above row 1, so the header is kept; the previous running time
    // is column 1 of the row just above.
    const int top = std::max(1, StringGrid1->Selection().Top);
    std::vector<TMarchRow> rows;
    try {
        rows = MarchAppendRows(dlg->Edit1->text(), dlg->Edit2->text(), dlg->Edit5->text(), dlg->Edit3->text(),
                               StringGrid1->Cells(1, top - 1));
    } catch (const ENotComputable& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
        return;
    }
    // The grid grows when the rows would reach its last row, keeping one empty row below them: top
    // 5 with 300 rows and 227 grid rows gives 306.
    if (top + int(rows.size()) >= StringGrid1->RowCount())
        StringGrid1->SetRowCount(top + int(rows.size()) + 1);
    // Appended rows overwrite whatever the grid held from the top row on.
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 3; ++c)
            StringGrid1->SetCells(c, top + int(i), rows[i][size_t(c)]);
}

void Tmarschtab::Button4Click(QObject*)
{
    TPrinterCanvas printer;
    printer.SetTitle(LoadStr(msg::MarchTable));
    printer.BeginDoc();
    try {
        printer.Font().setFamily(QStringLiteral("Arial"));
        printer.Font().setPointSize(15);
        // Positions are in printer units: the title at 80, the column heads at 300, and the
        // columns at x 200, 600 and 1000.
        printer.TextOut(200, 80, LoadStr(msg::MarchTable));
        printer.Font().setPointSize(11);
        printer.TextOut(200, 300, LoadStr(msg::MarchMeter));
        printer.TextOut(600, 300, LoadStr(msg::MarchRunningTime));
        printer.TextOut(1000, 300, LoadStr(msg::MarchSplitTime));
        int line = 1;
        // Printing stops at the first row with an empty mark, so the empty rows kept for appending
        // are not printed.
        for (int r = 1; r < StringGrid1->RowCount() && !StringGrid1->Cells(0, r).isEmpty(); ++r) {
            // Data line n goes to y = (n + 3) · 100, so the first line sits at 400, just below the
            // column heads at 300.
            const int y = (line + 3) * 100;
            printer.TextOut(200, y, StringGrid1->Cells(0, r));
            printer.TextOut(600, y, StringGrid1->Cells(1, r));
            printer.TextOut(1000, y, StringGrid1->Cells(2, r));
            // Twenty-nine lines fit on a page (y 400 to 3200); later pages carry no title or
            // column heads.
            if (++line == 30) {
                printer.NewPage();
                line = 1;
            }
        }
        printer.EndDoc();
    } catch (...) {
        // On any error a print job still running is aborted before the error goes on, so no
        // half-finished job is left open.
        if (printer.Printing())
            printer.Abort();
        throw;
    }
}

void Tmarschtab::SpeedButton7Click(QObject*)
{
    if (!excelDialog.Execute(this))
        return;
    WorkbookWriter book;
    WorksheetWriter& sheet = book.AddSheet();
    // The workbook's column heads are fixed German texts, not the window's translated headers.
    sheet.SetCell(QStringLiteral("A1"), QStringLiteral("Meter"));
    sheet.SetCell(QStringLiteral("B1"), QStringLiteral("Zeit"));
    sheet.SetCell(QStringLiteral("C1"), QStringLiteral("Splitzeit"));
    // Every grid row, the empty ones below the table included.
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        // Grid row r goes to sheet row r + 1, because sheet row 1 holds the column heads.
        const QString row = QString::number(r + 1);
        sheet.SetCell(QStringLiteral("A") + row, StringGrid1->Cells(0, r));
        sheet.SetCell(QStringLiteral("B") + row, StringGrid1->Cells(1, r));
        sheet.SetCell(QStringLiteral("C") + row, StringGrid1->Cells(2, r));
    }
    // A failed save is raised as an error instead of being ignored.
    book.Save(excelDialog.FileName()).ThrowIfFailed();
}

void Tmarschtab::SpeedButton5Click(QObject*)
{
    if (MessageDlg(LoadStr(msg::AskChangeSplits), mtConfirmation, mbYesNo) != mrYes)
        return;
    QList<TMarchRow> rows;
    // The rows passed on end at the first empty mark and carry the grid's texts, hand edits
    // included.
    for (int r = 1; r < StringGrid1->RowCount() && !StringGrid1->Cells(0, r).isEmpty(); ++r)
        rows << TMarchRow{StringGrid1->Cells(0, r), StringGrid1->Cells(1, r), StringGrid1->Cells(2, r)};
    InsertMarchSplits(rows);
}

void Tmarschtab::SpeedButton1Click(QObject*)
{
    Close();
}

void Tmarschtab::BitBtn4Click(QObject*)
{
    // The help topic key for this window.
    ShowCalculatorHelp(QStringLiteral("Marschtabelle"));
}
