// The main window's commands that open a window or run a routine: the file commands, the
// imports, backup and restore, the statistics, the calculators, the managers and the help. The
// window itself, its panels and views are in main.cpp.
#include "shell/main.h"

#include <QDir>
#include <QFileInfo>

#include "analysis/bodymass.h"
#include "analysis/jahresstat.h"
#include "analysis/leistindex.h"
#include "analysis/marschneu.h"
#include "analysis/maxpuls.h"
#include "analysis/pulsfrequ.h"
#include "analysis/rechner.h"
#include "analysis/schwellentempo.h"
#include "analysis/tflex.h"
#include "analysis/training.h"
#include "analysis/webtools.h"
#include "analysis/wochenstat.h"
#include "analysis/zeitber.h"
#include "analysis/zeitraumneu.h"
#include "core/fmxutils.h"
#include "core/language.h"
#include "exchange/convert5u.h"
#include "exchange/dbrestoreu.h"
#include "exchange/dbsicherung.h"
#include "exchange/excelimport.h"
#include "exchange/garminimport.h"
#include "exchange/outbreakerimport.h"
#include "exchange/polarimport.h"
#include "platform/rtl/folders.h"
#include "platform/vcl/shell.h"
#include "shell/about.h"
#include "shell/umgebung.h"
#include "traininglog/blockman.h"
#include "traininglog/calen.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/eqmanager.h"
#include "traininglog/trainform.h"

// Creates a database by copying the interface language's template to the chosen file, then opens
// it and shows the options dialog. Every check runs before the open database is closed, so a
// cancelled dialog, a missing template or a refused replacement leaves it untouched.
void TMainForm::FileNew1Execute(QObject*)
{
    const QString code = getLanguageCode();
    // The code is compared in upper case but inserted as returned: "DEU" or "deu" gives no suffix
    // and the template "DB/leer.orv.system", while "ENG" gives "DB/leer_ENG.orv.system".
    const QString suffix = code.toUpper() == QLatin1String("DEU") ? QString() : QLatin1Char('_') + code;
    if (!SaveDialog2.Execute(this))
        return;
    const QString fileName = SaveDialog2.FileName();
    const QString templateFile = ProgramFile(QStringLiteral("DB/leer%1.orv.system").arg(suffix));
    if (!QFileInfo::exists(templateFile)) {
        MessageDlg(tr("Die Vorlage für neue Datenbanken wurde nicht gefunden:\n%1\n"
                      "Es wurde keine Datenbank angelegt.")
                       .arg(QDir::toNativeSeparators(templateFile)),
                   mtError, {mbOK});
        return;
    }
    // A file of that name is replaced only when the user says so; otherwise nothing is opened.
    if (QFileInfo::exists(fileName) &&
        MessageDlg(tr("Die Datei %1 existiert bereits.\nSoll sie durch eine neue, leere Datenbank ersetzt werden?")
                       .arg(QDir::toNativeSeparators(fileName)),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    // The open database stays when its entry window refused to close.
    FileClose1->Execute();
    // FileClose1 drops closeEntryWindow's result, so whether the database is still open is asked
    // again here; while it is, nothing is copied.
    if (databaseOpen())
        return;
    // A false result from TryShowingError ends the command with nothing opened.
    if (!TryShowingError([&] { CopyFile(templateFile, fileName); }))
        return;
    // The options dialog appears only when the new file opened; when it did not, the data module
    // has already reported why.
    if (openDatabaseFile(fileName))
        Action10->Execute();  // the options dialog of the new athlete
}

// The file is chosen first, so cancelling keeps the open database; the close is then checked the
// same way as in FileNew1Execute.
void TMainForm::FileOpen1Execute(QObject*)
{
    if (!OpenDialog.Execute(this))
        return;
    FileClose1->Execute();
    if (databaseOpen())
        return;  // the entry window refused to close
    openDatabaseFile(OpenDialog.FileName());
}

// Does nothing without an open database. The result of closeEntryWindow is dropped; callers that
// need the database closed ask databaseOpen afterwards.
void TMainForm::FileClose1Execute(QObject*)
{
    if (databaseOpen())
        closeEntryWindow();
}

void TMainForm::FileDBReparieren1Execute(QObject*)
{
    // Compaction works only on a closed file: while a database is open the command stops with an
    // error before any dialog.
    if (databaseOpen()) {
        MessageDlg(LoadStr(msg::CloseAllUsersFirst), mtError, {mbOK});
        return;
    }
    if (!CompressDialog1.Execute(this))
        return;
    compactDatabaseFile(CompressDialog1.FileName());
    // compactDatabaseFile returns nothing, so this message follows each call of it that returns.
    MessageDlg(LoadStr(msg::CompactionDone), mtInformation, {mbOK});
}

void TMainForm::Action23Execute(QObject*)
{
    ModalForm<TdbSichern> wizard(dbSichern, this);
    wizard->ShowModal();
    // Overwritten on every run: a run for which BackupWritten is false clears it again.
    backupWritten_ = wizard->BackupWritten();
}

void TMainForm::Action24Execute(QObject*)
{
    ModalForm<TdbRestore> wizard(dbRestore, this);
    wizard->ShowModal();
}

void TMainForm::FileExit1Execute(QObject*)
{
    close();
}

// Does nothing while eingabe does not exist; otherwise runs that window's own Action4.
void TMainForm::FilePrint1Execute(QObject*)
{
    // The current unit's print of the entry window.
    if (eingabe)
        eingabe->Action4->Execute();
}

void TMainForm::FileExcelImport1Execute(QObject*)
{
    // The last argument picks the source: true for a workbook here, false for an Access database
    // in FileDBImport1Execute.
    ShowImportWizard(this, orvServer->daten, true);
}

void TMainForm::FileDBImport1Execute(QObject*)
{
    ShowImportWizard(this, orvServer->daten, false);
}

void TMainForm::Action26Execute(QObject*)
{
    ModalForm<TpolarImp> form(polarImp, this);
    form->ShowModal();
}

void TMainForm::Action28Execute(QObject*)
{
    ModalForm<Tgarminimp> form(garminimp, this);
    form->ShowModal();
}

void TMainForm::Action19Execute(QObject*)
{
    ModalForm<ToutImport> form(outImport, this);
    form->ShowModal();
}

void TMainForm::Action20Execute(QObject*)
{
    ModalForm<Tconvert5> form(convert5, this);
    form->ShowModal();
}

void TMainForm::TrainingslexikonExecute(QObject*)
{
    const QString code = getLanguageCode();
    // As with the templates, the code is compared in upper case: "DEU" opens "Zaredor5.chm", and
    // any other code such as "ENG" opens "Lexicon5_ENG.chm" in the program folder.
    const QString file = code.toUpper() == QLatin1String("DEU") ? QStringLiteral("Zaredor5.chm")
                                                                : QStringLiteral("Lexicon5_%1.chm").arg(code);
    ExecuteFile(ProgramDir() + QLatin1Char('/') + file, QString(), QString(), SW_SHOW);
}

void TMainForm::Action29Execute(QObject*)
{
    const QString hrm = OutsideProgram(QStringLiteral("hrm.exe"));
    // An empty result from OutsideProgram means nothing is started, and no message is shown.
    if (!hrm.isEmpty())
        ExecuteFile(hrm, QString(), ProgramDir(), SW_SHOW);
}

void TMainForm::Action10Execute(QObject*)
{
    ModalForm<TUmgebungsoptionen> options(Umgebungsoptionen, this);
    options->ShowModal();
}

void TMainForm::Action1Execute(QObject*)
{
    // callHelp goes in as true; neither it nor showHelp's result is looked at afterwards.
    bool callHelp = true;
    showHelp(1, QStringLiteral("Willkommen"), callHelp);
}

void TMainForm::Action2Execute(QObject*)
{
    bool callHelp = true;
    showHelp(1, QStringLiteral("Hilfe0"), callHelp);
}

void TMainForm::FileRun1Execute(QObject*)
{
    ExecuteFile(manualFile_, QString(), QString(), SW_SHOWNORMAL);
}

void TMainForm::HelpAbout1Execute(QObject*)
{
    ModalForm<TAboutForm> about(AboutForm, this);
    about->ShowModal();
}

void TMainForm::StatZeitraum1Execute(QObject*)
{
    // Created once with this window as its parent and then kept, so later calls show the same
    // window again in whatever state it was left.
    if (!ZeitNeu)
        ZeitNeu = new TZeitNeu(this);
    ZeitNeu->ShowModal();
}

void TMainForm::StatWochen1Execute(QObject*)
{
    ModalForm<TWochenstat> f(Wochenstat, this);
    f->ShowModal();
}

void TMainForm::StatJahr1Execute(QObject*)
{
    ModalForm<Tjahresstat> f(jahresstat, this);
    f->ShowModal();
}

void TMainForm::TrainingszeitenExecute(QObject*)
{
    ModalForm<TTraining> f(Training, this);
    f->ShowModal();
}

void TMainForm::TempoflexTrainExecute(QObject*)
{
    ModalForm<TTempoflex> f(Tempoflex, this);
    f->ShowModal();
}

void TMainForm::Action21Execute(QObject*)
{
    ModalForm<Tschwtempo> f(schwtempo, this);
    f->ShowModal();
}

void TMainForm::Action14Execute(QObject*)
{
    ModalForm<Tzeitenberechnung> f(zeitenberechnung, this);
    f->ShowModal();
}

void TMainForm::Action3Execute(QObject*)
{
    ModalForm<Tzeitenrechner> f(zeitenrechner, this);
    f->ShowModal();
}

void TMainForm::Action8Execute(QObject*)
{
    ModalForm<TeqManager> f(eqManager, this);
    f->ShowModal();
}

void TMainForm::Action4Execute(QObject*)
{
    ModalForm<Tmarschtab> f(marschtab, this);
    f->ShowModal();
}

void TMainForm::Action11Execute(QObject*)
{
    ModalForm<Tbody> f(body, this);
    f->ShowModal();
}

void TMainForm::Action6Execute(QObject*)
{
    ModalForm<TKalender> f(Kalender, this);
    f->ShowModal();
}

void TMainForm::Action12Execute(QObject*)
{
    ModalForm<TMaximPuls> f(MaximPuls, this);
    f->ShowModal();
}

void TMainForm::Action13Execute(QObject*)
{
    ModalForm<TPulsfrequenzen> f(Pulsfrequenzen, this);
    f->ShowModal();
}

void TMainForm::Action15Execute(QObject*)
{
    ModalForm<TLeistindex> f(Leistindex, this);
    f->ShowModal();
}

void TMainForm::Action18Execute(QObject*)
{
    ModalForm<TFormeln> f(Formeln, this);
    f->ShowModal();
}

// Opened from the menu or tool bar (any sender that is not a TXPButton), an active trainblockman
// is first moved to its last record; a TXPButton sender keeps the position the navigator set.
void TMainForm::Action17Execute(QObject* Sender)
{
    // The navigator's button has placed the block list on its block; otherwise the newest.
    if (!qobject_cast<TXPButton*>(Sender) && orvServer->trainblockman.Active())
        orvServer->trainblockman.Last();
    {
        // The braces end f before the requery, so the manager's window is gone before trainblock
        // reads the blocks again.
        ModalForm<Tblockman> f(blockman, this);
        f->ShowModal();
    }
    // The units' block names are looked up in trainblock: it sees the blocks made, renamed or
    // deleted in the manager.
    if (orvServer->trainblock.Active())
        orvServer->trainblock.Requery();
}

// Refreshes plan_daten before the manager opens, then requeries daten afterwards and returns it to
// the unit it was on.
void TMainForm::Action16Execute(QObject*)
{
    if (orvServer->plan_daten.Active())
        orvServer->plan_daten.Refresh();
    {
        ModalForm<TTrainForm> f(TrainForm, this);
        f->ShowModal();
    }
    // Units entered or deleted in the manager: daten reads them, and stays on its unit. A unit
    // the entry window holds in edit stays as the user left it, to be asked about there.
    TDataSet& daten = orvServer->daten;
    if (!daten.Active() || daten.Editing())
        return;
    // The unit is remembered by dat_Id. On an empty data set the QVariant stays invalid and no
    // Locate follows, so daten stays where Requery leaves it.
    const QVariant current = daten.IsEmpty() ? QVariant() : daten.FieldByName(QStringLiteral("dat_Id"))->Value();
    daten.Requery();
    if (current.isValid())
        daten.Locate(QStringLiteral("dat_Id"), current);
}
