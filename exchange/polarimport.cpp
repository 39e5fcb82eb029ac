/*
 * Dialog for step one of the heart-rate import, where the user picks one of four ways to obtain
 * exercise files. The constructor binds the generated widgets, sets the icons and wires the
 * clicks. FormShow enables each way depending on whether its shared library exists. Button2Click
 * runs the checked way. Each way loads its library only for the call, writes into the user's Temp
 * folder or takes the chosen files, hides the dialog and passes every file to importFile. It then
 * closes the dialog with mrOk.
 */
#include "exchange/polarimport.h"

#include "ui_polarimport.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStyle>

#include "core/entrywindowview.h"
#include "core/fmxutils.h"
#include "core/language.h"
#include "core/mainwindowview.h"
#include "core/messageids.h"
#include "core/programkeys.h"
#include "core/views.h"
#include "exchange/hrmimport.h"
#include "platform/rtl/folders.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/events.h"
#include "platform/vcl/registry.h"

// Global instance pointer, null until it is assigned.
TpolarImp* polarImp = nullptr;

namespace {

// The maker's page about the infrared add-on.
const char kAddOnInformation[] = "https://www.bellquist.de/orvalo/heartratetool.html";

using ReadFromSoundFn = int (*)(const char*);
using ReadFromWavFn = int (*)(const char*, const char*);
using ReadExercisesFn = int (*)(const char*);

// The C entry points take char paths, so the path gets native separators and is then encoded in
// the local file-name encoding.
QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(QDir::toNativeSeparators(path));
}

}  // namespace

TpolarImp::TpolarImp(QWidget* Owner) : TForm(Owner), ui(std::make_unique<Ui::TpolarImp>())
{
    ui->setupUi(this);
    RadioButton1 = ui->RadioButton1;
    RadioButton2 = ui->RadioButton2;
    RadioButton3 = ui->RadioButton3;
    RadioButton4 = ui->RadioButton4;
    Image2 = ui->Image2;
    Image3 = ui->Image3;
    Image4 = ui->Image4;
    Image5 = ui->Image5;
    Label3 = ui->Label3;
    Label4 = ui->Label4;
    Label6 = ui->Label6;
    Label7 = ui->Label7;
    Label8 = ui->Label8;
    Label9 = ui->Label9;
    Button2 = ui->Button2;
    Button3 = ui->Button3;
    Button4 = ui->Button4;

    const QStyle* st = style();
    Image2->setPixmap(st->standardIcon(QStyle::SP_MediaVolume).pixmap(32, 32));
    Image3->setPixmap(st->standardIcon(QStyle::SP_MediaPlay).pixmap(32, 32));
    Image4->setPixmap(st->standardIcon(QStyle::SP_FileIcon).pixmap(32, 32));
    Image5->setPixmap(st->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    ui->Image1->setPixmap(st->standardIcon(QStyle::SP_DialogOpenButton).pixmap(48, 48));

    OpenDialog1.SetFilter(tr("Wave-Datei (*.wav)|*.wav"));
    OpenDialog2.SetFilter(tr("HRM-Datei (*.hrm)|*.hrm"));
    // Several HRM files can be chosen at once, and each of them must exist.
    OpenDialog2.SetOptions(OpenDialog2.Options() | ofAllowMultiSelect | ofFileMustExist);

    // A click on a choice's picture or label selects its radio button.
    const std::pair<QLabel*, void (TpolarImp::*)(QObject*)> clickable[] = {
        {Image2, &TpolarImp::Label3Click}, {Label3, &TpolarImp::Label3Click}, {Image3, &TpolarImp::Label4Click},
        {Label4, &TpolarImp::Label4Click}, {Image4, &TpolarImp::Label6Click}, {Label6, &TpolarImp::Label6Click},
        {Image5, &TpolarImp::Label8Click}, {Label8, &TpolarImp::Label8Click}};
    // Each picture and label gets a mouse-down handler that forwards the sender to the bound click
    // method. Label9 is wired on its own below.
    for (auto [label, handler] : clickable)
        Events(label).OnMouseDown = [h = Handler(this, handler)](QObject* s, Qt::MouseButton, Qt::KeyboardModifiers,
                                                                 int, int) { h(s); };
    Events(Label9).OnMouseDown = [this](QObject* s, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        Handler(this, &TpolarImp::Label9Click)(s);
    };
    // The clicked signal carries no sender, so each lambda passes its own button.
    for (auto [button, handler] : {std::pair{Button2, &TpolarImp::Button2Click},
                                   {Button3, &TpolarImp::Button3Click},
                                   {Button4, &TpolarImp::Button4Click}})
        connect(button, &QPushButton::clicked, this, [button, h = Handler(this, handler)] { h(button); });
    // Availability is checked again on every show, not once at construction.
    OnShow = Handler(this, &TpolarImp::FormShow);
}

TpolarImp::~TpolarImp() = default;

QString TpolarImp::ConverterLibrary()
{
    return ProgramFile(QStringLiteral("sl2hrm.so"));
}

QString TpolarImp::AddOnLibrary()
{
    return ProgramFile(QStringLiteral("orvhrm.so"));
}

// Creates the folder when it is missing; mkpath also succeeds when the folder already exists.
QString TpolarImp::TempFolder()
{
    const QString folder = UserDataFile(QStringLiteral("Temp"));
    QDir().mkpath(folder);
    return folder;
}

// A fixed name, so each sound or WAV import overwrites the previous buffer.
QString TpolarImp::ImportBuffer()
{
    return QDir(TempFolder()).filePath(QStringLiteral("~import.hrm"));
}

// When the converter is missing, the exercise-file way is selected. When the add-on is missing and
// infrared was checked, the choice also falls back to exercise files. Label9 is shown only while
// the infrared label is disabled.
void TpolarImp::FormShow(QObject*)
{
    converterPresent_ = QFileInfo::exists(ConverterLibrary());
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, Image2, Image3, Label3, Label4})
        w->setEnabled(converterPresent_);
    addOnPresent_ = QFileInfo::exists(AddOnLibrary());
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, RadioButton4, Image5})
        w->setEnabled(addOnPresent_);
    Label9->setVisible(!Label8->isEnabled());
    if (!converterPresent_) {
        Label7->setText(LoadStr(msg::ConverterMissing));
        RadioButton3->setChecked(true);
    }
    if (!addOnPresent_ && RadioButton4->isChecked())
        RadioButton3->setChecked(true);
    layout()->activate();  // the information link takes its place before the window paints
}

// When no way is checked, nothing happens.
void TpolarImp::Button2Click(QObject*)
{
    if (RadioButton1->isChecked())
        importSound();
    else if (RadioButton2->isChecked())
        importWave();
    else if (RadioButton3->isChecked())
        importHRM();
    else if (RadioButton4->isChecked())
        importIR();
}

void TpolarImp::Button3Click(QObject*)
{
    bool callHelp = true;
    // Help is shown only when a main window view exists.
    if (MainWindowView* main = View<MainWindowView>())
        main->showHelp(1, QStringLiteral("Import-Herzfrequenzwerte"), callHelp);
}

void TpolarImp::Button4Click(QObject*)
{
    SetModalResult(mrCancel);
}

namespace {

// A disabled way can't be selected by clicking its picture or label.
void selectWay(QRadioButton* radio)
{
    if (radio->isEnabled())
        radio->setChecked(true);
}

}  // namespace

void TpolarImp::Label3Click(QObject*)
{
    selectWay(RadioButton1);
}

void TpolarImp::Label4Click(QObject*)
{
    selectWay(RadioButton2);
}

void TpolarImp::Label6Click(QObject*)
{
    selectWay(RadioButton3);
}

void TpolarImp::Label8Click(QObject*)
{
    selectWay(RadioButton4);
}

void TpolarImp::Label9Click(QObject*)
{
    ExecuteFile(QString::fromLatin1(kAddOnInformation), QString(), QString(), SW_SHOWNORMAL);
}

void TpolarImp::importFile(const QString& file)
{
    // On the split page the samples and laps join the unit shown there.
    const EntryWindowView* entry = View<EntryWindowView>();
    // importUnit is false only while an entry window exists and shows its split page.
    const bool importUnit = !(entry && entry->splitPageShown());
    ModalForm<ThrmImport> form(hrmImport, MainWindowWidget(), importUnit, true, true, file);
    // A file that cannot be read is reported before its preview opens.
    if (form->ReadFile())
        form->ShowModal();
}

void TpolarImp::importSound()
{
    QLibrary lib(ConverterLibrary());
    auto read = reinterpret_cast<ReadFromSoundFn>(lib.resolve("ReadFromSound"));
    // A missing entry point ends the import silently, and the dialog stays open.
    if (!read)
        return;
    const QString buffer = ImportBuffer();
    const int result = read(nativePath(buffer).constData());
    // The library is unloaded right after the call, before the resulting file is imported.
    lib.unload();
    // Any result other than 1 is reported as a file that could not be understood, and the dialog
    // stays open.
    if (result != 1) {
        MessageDlg(LoadStr(msg::FileNotUnderstood), mtError, TMsgDlgButtons{mbOK});
        return;
    }
    hide();
    importFile(buffer);
    SetModalResult(mrOk);
}

void TpolarImp::importWave()
{
    // Cancelling the file choice leaves the dialog open.
    if (!OpenDialog1.Execute(this))
        return;
    const QString buffer = ImportBuffer();
    QLibrary lib(ConverterLibrary());
    auto read = reinterpret_cast<ReadFromWavFn>(lib.resolve("ReadFromWav"));
    if (!read)
        return;
    const int result = read(nativePath(OpenDialog1.FileName()).constData(), nativePath(buffer).constData());
    lib.unload();
    if (result != 1) {
        MessageDlg(LoadStr(msg::FileNotUnderstood), mtError, TMsgDlgButtons{mbOK});
        return;
    }
    hide();
    importFile(buffer);
    SetModalResult(mrOk);
}

void TpolarImp::importHRM()
{
    // The folder of the monitor software, when its setting names one; it is only read.
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (reg.OpenKey(QString::fromLatin1(kProgramRegistryKey), true) && reg.ValueExists(QStringLiteral("PolarDir"))) {
        const QString dir = reg.ReadString(QStringLiteral("PolarDir"));
        // The folder is used only when it is non-empty and names an existing directory.
        if (!dir.isEmpty() && QFileInfo(dir).isDir())
            OpenDialog2.SetInitialDir(dir);
    }
    if (!OpenDialog2.Execute(this))
        return;
    // The single file name is used when the dialog reports no list of files.
    const QStringList files = OpenDialog2.Files().isEmpty() ? QStringList{OpenDialog2.FileName()} : OpenDialog2.Files();
    hide();
    for (const QString& file : files)
        importFile(file);
    SetModalResult(mrOk);
}

void TpolarImp::importIR()
{
    // The base name comes from the current time to the second, inside the Temp folder.
    const QString base = QDir(TempFolder()).filePath(FormatDateTime(QStringLiteral("ddmmyy-hhnnss"), Now()));
    {
        QLibrary lib(AddOnLibrary());
        // The return value is not checked; the files found afterwards decide what gets imported.
        if (auto read = reinterpret_cast<ReadExercisesFn>(lib.resolve("ReadExercises")))
            read(nativePath(base).constData());
        lib.unload();
    }
    hide();
    // A file at the base name itself is imported alone. Otherwise the numbered files base-0.hrm
    // through base-150.hrm are imported in order, each one only if it exists.
    if (QFileInfo::exists(base)) {
        importFile(base);
    } else {
        for (int n = 0; n <= 150; ++n) {
            const QString file = base + QStringLiteral("-%1.hrm").arg(n);
            if (QFileInfo::exists(file))
                importFile(file);
        }
    }
    // The dialog closes with mrOk even when no file was found.
    SetModalResult(mrOk);
}
