/*
 * Lets the user build a list of files and write them, together with the open database, into one
 * cabinet. Each list row shows the file's name, folder and type, and keeps the full path in its
 * item data; ListedFiles reads those paths back for the cabinet and for the file list. The file
 * list goes through `cds`, whose fields are declared once in the constructor before any load or
 * save uses them. Sichern asks for the cabinet's name, writes it under a busy scope, sets the flag
 * that BackupWritten reports, and closes the form.
 */
#include "exchange/dbsicherung.h"

#include "ui_dbsicherung.h"

#include <QDir>
#include <QHeaderView>
#include <QPainter>

#include "core/language.h"
#include "core/mainimages.h"
#include "core/orvdbserver.h"
#include "exchange/backupcabinet.h"
#include "core/busyscope.h"
#include "platform/vcl/events.h"
#include "platform/vcl/shell.h"

TdbSichern* dbSichern = nullptr;

namespace {

// The message table's "Sicherung abgeschlossen."
constexpr int kBackupDone = 65459;

// The parts of a listed path: the folder without a trailing delimiter and the file's name. Lists
// written elsewhere may separate with "\".
std::pair<QString, QString> splitPath(const QString& path)
{
    // A forward slash is looked for first and a backslash only when there is none: "/data/a.co5"
    // cuts at 5, giving the folder "/data" and the name "a.co5".
    int cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        cut = path.lastIndexOf(QLatin1Char('\\'));
    // A bare name has no folder: the whole string becomes the name.
    if (cut < 0)
        return {QString(), path};
    return {path.left(cut), path.mid(cut + 1)};
}

// The glyph of "Vorlage speichern": a disk.
QImage diskGlyph()
{
    // The image starts fully transparent, so only the three rectangles show; they are painted body
    // first, then the two smaller ones on top of it.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QColor(40, 52, 72));
    p.setBrush(QColor(70, 110, 180));
    p.drawRect(1, 1, 13, 13);
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(4, 9, 7, 5);
    return img;
}

// Runs a button's handler guarded, as the runtime runs an OnClick.
void bindClick(QPushButton* button, TdbSichern* form, void (TdbSichern::*handler)(QObject*))
{
    // The form is the connection's context, so the connection ends with the form; the button
    // itself is passed on as the Sender.
    QObject::connect(button, &QPushButton::clicked, form, [button, h = Handler(form, handler)] { h(button); });
}

}  // namespace

TdbSichern::TdbSichern(QWidget* Owner) : TForm(Owner), ui(std::make_unique<Ui::TdbSichern>())
{
    ui->setupUi(this);
    Image1 = ui->Image1;
    Label4 = ui->Label4;
    ListView1 = ui->ListView1;
    Button1 = ui->Button1;
    Button5 = ui->Button5;
    XPButton1 = ui->XPButton1;
    XPButton2 = ui->XPButton2;
    Button2 = ui->Button2;
    Button4 = ui->Button4;
    Button3 = ui->Button3;

    ui->Panel1->setBackgroundRole(QPalette::Base);
    Image1->setPixmap(MainImage(imgBackup, 48));
    // Parented to the form, which frees it; its only image, at index 0, is the icon that
    // addListRow gives every row.
    ImageList1 = new TImageList(this);
    ImageList1->Add(MainImage(imgTemplate));
    XPButton1->SetGlyph(MainImage(imgOpen).toImage());
    XPButton2->SetGlyph(diskGlyph());
    // The columns start at fixed widths and the user can drag them wider or narrower.
    ListView1->header()->setSectionResizeMode(QHeaderView::Interactive);
    ListView1->setColumnWidth(0, 120);
    ListView1->setColumnWidth(1, 190);
    for (QPushButton* b : {Button1, Button5})
        b->setMinimumWidth(100);

    // Multi-select lets one pass through the dialog add several files, which Button1Click reads
    // from Files().
    OpenDialog1.SetOptions(ofAllowMultiSelect | ofNoChangeDir | ofHideReadOnly);
    OpenDialog1.SetFilter(tr("Alle Orvalo 5 Dateien|*.mt5;*.co5;*.qrp;*.chd;*.sql;*.imp|Spaltendateien (*.co5)|*.co5|"
                             "Quickreport (*.qrp)|*.qrp|Chart-Dateien (*.chd)|*.chd|SQL-Abfragen (*.sql)|*.sql|"
                             "Import-Dateien (*.imp)|*.imp|Musterdateien (*.mt5)|*.mt5|Alle Dateien (*.*)|*.*"));
    SaveDialog1.SetDefaultExt(QStringLiteral("cab"));
    SaveDialog1.SetFilter(tr("CAB-Datei (*.cab)|*.cab"));
    // Both file-list dialogs get the same XML extension and filter; the cast lets the save dialog
    // sit in one initializer list with the open dialog.
    for (TOpenDialog* d : {static_cast<TOpenDialog*>(&SaveDialog2), &OpenDialog2}) {
        d->SetDefaultExt(QStringLiteral("xml"));
        d->SetFilter(tr("XML-Datei (*.xml)|*.xml"));
    }
    // Must run before LoadFileList or SaveFileList is given `cds`.
    DeclareFileListFields(cds);

    bindClick(Button1, this, &TdbSichern::Button1Click);
    bindClick(Button5, this, &TdbSichern::Button5Click);
    bindClick(Button2, this, &TdbSichern::Button2Click);
    bindClick(Button3, this, &TdbSichern::Button3Click);
    bindClick(Button4, this, &TdbSichern::Button4Click);
    // The XP buttons take their handler through OnClick rather than through a Qt signal.
    XPButton1->OnClick = Handler(this, &TdbSichern::XPButton1Click);
    XPButton2->OnClick = Handler(this, &TdbSichern::XPButton2Click);
    OnShow = Handler(this, &TdbSichern::FormShow);
}

TdbSichern::~TdbSichern() = default;

// Columns 0 and 1 show only the split name and folder, so the full path is read from the item
// data; an empty list gives an empty list.
QStringList TdbSichern::ListedFiles() const
{
    QStringList files;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        files << ListView1->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return files;
}

// Creating the item with the tree as parent appends it as the last row, which keeps ListedFiles in
// the order files were added.
void TdbSichern::addListRow(const QString& path)
{
    const auto [folder, name] = splitPath(path);
    auto* item = new QTreeWidgetItem(ListView1, {name, folder, BackupFileTypeLabel(name)});
    item->setIcon(0, ImageList1->GetIcon(0));
    item->setData(0, Qt::UserRole, path);
}

// Read on every show, so the label follows whichever database is open at that moment; with no
// server the label is blank.
void TdbSichern::FormShow(QObject*)
{
    Label4->setText(orvServer ? QDir::toNativeSeparators(orvServer->DatabasePath()) : QString());
}

void TdbSichern::Button1Click(QObject*)
{
    // A cancelled dialog adds nothing.
    if (!OpenDialog1.Execute(this))
        return;
    // A file already listed is added again: the cabinet then holds it twice.
    const QStringList files = OpenDialog1.Files().isEmpty() ? QStringList{OpenDialog1.FileName()} : OpenDialog1.Files();
    // When Files() is empty, the single FileName is taken instead, so a one-file pick is added as
    // well.
    for (const QString& file : files)
        addListRow(file);
}

void TdbSichern::Button5Click(QObject*)
{
    // Only the first selected row is deleted; with nothing selected the list stays as it is.
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (!selected.isEmpty())
        delete selected.first();
}

void TdbSichern::XPButton1Click(QObject*)
{
    if (!OpenDialog2.Execute(this))
        return;
    // The list is cleared only after a file was chosen and read, and the loaded paths then replace
    // the rows instead of being added to them.
    const QStringList files = LoadFileList(cds, OpenDialog2.FileName());
    ListView1->clear();
    for (const QString& file : files)
        addListRow(file);
}

void TdbSichern::XPButton2Click(QObject*)
{
    if (!SaveDialog2.Execute(this))
        return;
    SaveFileList(cds, ListedFiles(), SaveDialog2.FileName());
}

void TdbSichern::Button2Click(QObject*)
{
    // The cabinet's name is asked for first; if no server is open after that, the choice is
    // dropped without a message.
    if (!SaveDialog1.Execute(this))
        return;
    if (!orvServer)
        return;
    {
        TBusyScope busy;
        WriteBackupCabinet(orvServer->orvDB, orvServer->DatabasePath(), ListedFiles(), SaveDialog1.FileName());
    }
    // Set only after WriteBackupCabinet has returned, so a write that throws leaves the flag false
    // and the form open.
    backupWritten_ = true;
    ShowMessage(LoadStr(kBackupDone));
    Close();
}

void TdbSichern::Button3Click(QObject*)
{
    ShowHelpTopic(QStringLiteral("Sichern"));
}

void TdbSichern::Button4Click(QObject*)
{
    Close();
}
