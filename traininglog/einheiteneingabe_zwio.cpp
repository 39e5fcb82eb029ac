// The split page's heart-rate files and its "Import/Export" menu: the samples and laps of an
// exercise file added to the current unit, the heart-rate import started for the split page, and
// the export of the split view into a workbook.
#include "traininglog/einheiteneingabe.h"

#include "ui_einheiteneingabe.h"

#include <QMenu>

#include <utility>

#include "core/language.h"
#include "core/mainwindowview.h"
#include "core/messageids.h"
#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "exchange/excelimport.h"
#include "formats/hrmfile.h"
#include "platform/db/query.h"
#include "platform/office/workbookwriter.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/actnlist.h"
#include "platform/vcl/events.h"
#include "traininglog/zwbusy.h"
#include "traininglog/zwexport.h"
#include "core/zwgrid.h"
#include "platform/vcl/actnlist.h"

namespace {

// A reading error in the words of the heart-rate import: the file's name and the line with
// what is wrong there.
[[noreturn]] void readFailed(const HrmError& error)
{
    throw EConvertError(LoadStr(msg::FileNotUnderstood) + QStringLiteral("\n") + error.Text());
}

}  // namespace

void Teingabe::setUpSplitImportExport()
{
    PopupMenu2 = new QMenu(XPButton21);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    SetFlatMenuStyle(PopupMenu2);
    auto item = [this](const QString& name, const QString& caption, void (Teingabe::*handler)(QObject*)) {
        QAction* a = PopupMenu2->addAction(caption);
        a->setObjectName(name);
        if (handler)
            connect(a, &QAction::triggered, this, [this, handler] { RunGuarded([&] { (this->*handler)(this); }); });
        return a;
    };
    Excelimport1 = item(QStringLiteral("Excelimport1"), tr("&Excel Import"), &Teingabe::Excelimport1Click);
    DBimport1 = item(QStringLiteral("DBimport1"), tr("&DB  Import"), &Teingabe::DBimport1Click);
    PolarImport1 = item(QStringLiteral("PolarImport1"), tr("&Polar Import"), &Teingabe::PolarImport1Click);
    PopupMenu2->addSeparator();
    Excelexport1 = item(QStringLiteral("Excelexport1"), tr("Excel E&xport"), &Teingabe::Excelexport1Click);

    excelDialog.SetDefaultExt(QStringLiteral("xlsx"));
    excelDialog.SetFilter(tr("Excel - Datei (*.xlsx)|*.xlsx"));
    XPButton21->OnClick = Handler(this, &Teingabe::XPButton21Click);
    XPButton21->setEnabled(true);
}

void Teingabe::XPButton21Click(QObject*)
{
    PopupUnder(PopupMenu2, XPButton21);
}

// The import wizard for split rows of the current unit.
void Teingabe::Excelimport1Click(QObject*)
{
    if (orvServer)
        ShowImportWizard(this, orvServer->zeit, true);
}

void Teingabe::DBimport1Click(QObject*)
{
    if (orvServer)
        ShowImportWizard(this, orvServer->zeit, false);
}

void Teingabe::PolarImport1Click(QObject*)
{
    TAction* polarImport = MainWindowAction(MainAction::Action26);
    if (!polarImport || !polarImport->OnExecute || !orvServer)
        return;
    // The import writes the rows itself; the split rows' derived values wait until it is done.
    orvServer->zeitCalcEnabled = false;
    try {
        polarImport->OnExecute(this);
    } catch (...) {
        orvServer->zeitCalcEnabled = true;
        throw;
    }
    orvServer->zeitCalcEnabled = true;
}

void Teingabe::Excelexport1Click(QObject*)
{
    if (!hasUnits())
        return;
    TorvServer& s = *orvServer;
    WorkbookWriter book;
    WorksheetWriter& sheet = book.AddSheet();
    {
        // The view's rows read anew in the view's form, so the shared split query and its
        // position stay as they are.
        TQuery rows;
        zwgrid::openRowsOfUnit(s, rows, currentUnitId(), hrmTabActive());
        rows.FieldByName(QStringLiteral("Meter"))
            ->SetDisplayLabel(s.daten.FieldByName(QStringLiteral("lDistance"))->AsString());
        ZwBusyScope busy(true, rows.RecordCount(), true);
        zwexport::writeSheet(sheet, rows, &ZwBusyScope::step);
    }
    if (!excelDialog.Execute(this))
        return;
    book.Save(excelDialog.FileName()).ThrowIfFailed();
}

void Teingabe::loadHf(const QString& fileName)
{
    if (!hasUnits())
        return;
    requireSavedUnit();
    // The file is read as the heart-rate import reads it, so both find the same samples.
    HrmFile file;
    if (!file.Read(fileName))
        readFailed(file.Error());
    const HrmSamples& samples = file.Samples();
    TQuery& zeit = orvServer->zeit;
    insertSplitRows(int(samples.size()), true, [&](int i) {
        const HrmSample sample = samples[i];
        // The line's index in the file keeps the order of samples of equal time.
        zeit.FieldByName(QStringLiteral("Meter"))->SetAsInteger(sample.line - 1);
        zeit.FieldByName(QStringLiteral("Zwischenzeit"))->SetAsDateTime(sample.Time());
        zeit.FieldByName(QStringLiteral("Puls"))->SetAsInteger(sample.puls);
        zeit.FieldByName(QStringLiteral("zei_hrm"))->SetAsBoolean(true);
        zeit.FieldByName(QStringLiteral("HDiff"))->SetAsInteger(sample.second);
    });
}

void Teingabe::loadzwHf(const QString& fileName)
{
    if (!hasUnits())
        return;
    requireSavedUnit();
    // The laps as the heart-rate import reads them: every lap of "[IntTimes]", whatever its
    // hour's digits.
    HrmFile file;
    if (!file.Read(fileName))
        readFailed(file.Error());
    const QList<HrmLap>& laps = file.Laps();
    TQuery& zeit = orvServer->zeit;
    insertSplitRows(int(laps.size()), false, [&](int i) {
        const HrmLap& lap = laps[i];
        zeit.FieldByName(QStringLiteral("Meter"))->SetAsInteger(lap.line - 1);
        zeit.FieldByName(QStringLiteral("Zwischenzeit"))->SetAsDateTime(lap.Time());
        zeit.FieldByName(QStringLiteral("Puls"))->SetAsInteger(lap.puls);
        // A split row: a Yes/No column of the database is never empty.
        if (zeit.FieldByName(QStringLiteral("zei_hrm"))->IsNull())
            zeit.FieldByName(QStringLiteral("zei_hrm"))->SetAsBoolean(false);
    });
}

void Teingabe::insertSplitRows(int count, bool progress, const std::function<void(int)>& setFields)
{
    TorvServer& s = *orvServer;
    TQuery& zeit = s.zeit;
    TDataSet& daten = s.daten;
    if (!zeit.Active())
        fillZwGrid();
    // Single posts would each read the split view anew; the view is read once at the end.
    auto afterPost = std::exchange(zeit.AfterPost, nullptr);
    zwFillEnabled = false;
    zeit.DisableControls();
    daten.DisableControls();
    auto restore = [&] {
        zeit.AfterPost = afterPost;
        daten.EnableControls();
        zeit.EnableControls();
        zwFillEnabled = true;
    };
    auto refresh = [&] {
        s.zeitCalcEnabled = true;
        if (s.zeitAll.Active()) {
            s.zeitAll.Close();
            s.zeitAll.Open();
        }
        updateZwSql();
        s.showUnitSplits();  // the split rules were detached for the rows
    };
    try {
        ZwBusyScope busy(progress, count, progress);
        // All rows or none: a row the database refuses takes the ones before it back.
        TTransaction transaction(s.orvDB);
        for (int i = 0; i < count; ++i) {
            zeit.Insert();
            setFields(i);
            zeit.Post();
            if (progress)
                ZwBusyScope::step();
        }
        transaction.Commit();
    } catch (...) {
        if (zeit.Editing())
            zeit.Cancel();
        restore();
        refresh();
        throw;
    }
    restore();
    refresh();
}
