/*
 * Implements the template editor form. The constructor binds the designer's controls to the buffer
 * through DataSource1, or to the server's data sources for other names. It also sets up two file
 * system models, one for the folder tree and one for the ".mt5" file list, and builds the tool bar
 * from five actions. Loading, creating and cancelling each drop pending edits and close the buffer
 * first, then call UpdateActions so the enabled state of "Einladen" follows the buffer. ShowFolder
 * keeps the tree, the file list, the folder combo and folder_ in step.
 */
#include "traininglog/musteredit.h"

#include "ui_musteredit.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "core/language.h"
#include "core/mainwindowview.h"
#include "core/messageids.h"
#include "core/orvdbserver.h"
#include "core/unitpacket.h"
#include "core/views.h"
#include "core/unitfieldnames.h"
#include "platform/rtl/folders.h"
#include "platform/vcl/buttonclick.h"
#include "platform/vcl/databinding.h"
#include "platform/vcl/events.h"
#include "platform/vcl/imglist.h"
#include "platform/vcl/shell.h"
#include "traininglog/unitfields.h"

Tmusteredit* musteredit = nullptr;

namespace {

bool databaseOpen()
{
    // True only when a server exists and its `daten` is active; both "Einladen" and its enabled
    // state depend on this.
    return orvServer && orvServer->daten.Active();
}

// The folder below which the tree shows everything: the home folder, or the file system's root
// for a folder outside it.
QString rootFor(const QString& folder)
{
    const QString home = QDir::homePath();
    const QString clean = QDir::cleanPath(folder);
    // The trailing "/" matters: with a home of "/home/u", the folder "/home/u2" does not count as
    // inside it and gets the file system root.
    if (clean == home || clean.startsWith(home + QLatin1Char('/')))
        return home;
    return QDir::rootPath();
}

}  // namespace

QString TemplateFolder()
{
    // The template folder is the "mt5" entry of UserDataFile; FormShow and saving both create it
    // when it is missing.
    return UserDataFile(QStringLiteral("mt5"));
}

Tmusteredit::Tmusteredit(TClientDataSet& cds, TClientDataSet& cds2, TSaveDialog& SaveDialog1, QWidget* Owner)
    : TForm(Owner), ui(std::make_unique<Ui::Tmusteredit>()), cds_(cds), cds2_(cds2), saveDialog_(SaveDialog1)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("musteredit"));
    ShellComboBox1 = ui->ShellComboBox1;
    ShellTreeView1 = ui->ShellTreeView1;
    ShellListView1 = ui->ShellListView1;
    DBLookupComboBox1 = ui->DBLookupComboBox1;
    DBLookupComboBox2 = ui->DBLookupComboBox2;
    CheckBox1 = ui->CheckBox1;
    DBEdit15 = ui->DBEdit15;
    BitBtn3 = ui->BitBtn3;
    DBEdit1 = ui->DBEdit1;
    DBEdit2 = ui->DBEdit2;
    DBEdit4 = ui->DBEdit4;
    DBEdit5 = ui->DBEdit5;
    DBEdit6 = ui->DBEdit6;
    DBLookupComboBox3 = ui->DBLookupComboBox3;
    DBLookupComboBox4 = ui->DBLookupComboBox4;
    DBEdit10 = ui->DBEdit10;
    DBEdit12 = ui->DBEdit12;
    DBEdit14 = ui->DBEdit14;
    DBComboBox5 = ui->DBComboBox5;
    DBComboBox6 = ui->DBComboBox6;
    DBEdit17 = ui->DBEdit17;
    DBComboBox4 = ui->DBComboBox4;
    DBEdit13 = ui->DBEdit13;
    DBEdit3 = ui->DBEdit3;
    DBEdit16 = ui->DBEdit16;
    DBText1 = ui->DBText1;
    DBText2 = ui->DBText2;
    DBEdit7 = ui->DBEdit7;
    DBEdit11 = ui->DBEdit11;
    DBMemo1 = ui->DBMemo1;
    DBComboBox5->SetItems(unitfields::weatherChoices());
    DBComboBox6->SetItems(unitfields::windChoices());
    DBComboBox4->SetItems(unitfields::feelingChoices());

    // The buffer's field objects mirror the stored fields of `daten`, so the controls find theirs.
    if (orvServer)
        DeclareUnitPacketFields(orvServer->daten, cds_);
    DataSource1.SetName(QStringLiteral("DataSource1"));
    DataSource1.SetDataSet(&cds_);
    // Only the name "DataSource1" maps to the form's own source. Any other name is looked up on
    // the server, and without a server that control stays unbound.
    BindDataControls(this, [this](const QString& name) -> TDataSource* {
        if (name == QLatin1String("DataSource1"))
            return &DataSource1;
        return orvServer ? orvServer->FindDataSource(name) : nullptr;
    });
    NameUnitFieldLabels(this);

    // Folder tree (folders only) and file list (the templates only, "*.mt5" in any letter case,
    // sorted), linked by the chosen folder: a file of another kind would only be refused when
    // chosen.
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    files_ = new QFileSystemModel(this);
    files_->setFilter(QDir::Files);
    files_->setNameFilters({QStringLiteral("*.mt5")});
    // With disables off, files that do not match "*.mt5" are hidden rather than shown greyed.
    files_->setNameFilterDisables(false);
    ShellTreeView1->setModel(folders_);
    // Only the name column stays visible; the model's other columns are hidden.
    for (int c = 1; c < folders_->columnCount(); ++c)
        ShellTreeView1->hideColumn(c);
    ShellTreeView1->setHeaderHidden(true);
    ShellListView1->setModel(files_);
    ShellListView1->setViewMode(QListView::ListMode);
    ShellListView1->setIconSize(QSize(16, 16));
    files_->sort(0, Qt::AscendingOrder);
    folders_->sort(0, Qt::AscendingOrder);
    // The current folder in the tree drives the file list. Changing the current file in the list
    // loads that file.
    connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { treeChanged(); });
    connect(ShellListView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ShellListView1Change(ShellListView1); });
    // Each combo item carries its full path as item data; an item without a path is ignored.
    connect(ShellComboBox1, &QComboBox::activated, this, [this](int i) {
        const QString f = ShellComboBox1->itemData(i).toString();
        if (!f.isEmpty())
            ShowFolder(f);
    });
    // The editor starts at the home folder, and FormShow later moves it to the template folder.
    ShowFolder(QDir::homePath());

    // Tool bar: "Einladen" | new | save, cancel | help.
    ActionManager1 = new TActionList(this);
    Action2 = new TAction(ActionManager1, QStringLiteral("Action2"));
    Action2->SetCaption(tr("Einladen"));
    Action2->SetHint(tr("Muster einladen"));
    DataSetInsert1 = new TAction(ActionManager1, QStringLiteral("DataSetInsert1"));
    DataSetInsert1->SetCaption(tr("Neu"));
    DataSetInsert1->SetHint(tr("Muster neu anlegen"));
    DataSetPost1 = new TAction(ActionManager1, QStringLiteral("DataSetPost1"));
    DataSetPost1->SetCaption(tr("Speichern"));
    DataSetPost1->SetHint(tr("Muster speichern"));
    DataSetCancel1 = new TAction(ActionManager1, QStringLiteral("DataSetCancel1"));
    DataSetCancel1->SetCaption(tr("Abbrechen"));
    DataSetCancel1->SetHint(tr("Bearbeitung abbrechen"));
    Action1 = new TAction(ActionManager1, QStringLiteral("Action1"));
    Action1->SetCaption(tr("Hilfe"));
    Action1->SetHint(tr("Hilfe"));
    Action2->OnExecute = Handler(this, &Tmusteredit::Action2Execute);
    DataSetInsert1->OnExecute = Handler(this, &Tmusteredit::DataSetInsert1Execute);
    DataSetPost1->OnExecute = Handler(this, &Tmusteredit::DataSetPost1Execute);
    DataSetCancel1->OnExecute = Handler(this, &Tmusteredit::DataSetCancel1Execute);
    Action1->OnExecute = Handler(this, &Tmusteredit::Action1Execute);
    // Only "Einladen" has an update handler; the other actions keep whatever enabled state they
    // start with.
    Action2->OnUpdate = Handler(this, &Tmusteredit::ActionManager1Update);

    QToolBar* bar = ui->ActionToolBar1;
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setMovable(false);
    auto* images = new TImageList(this);
    ActionManager1->SetImages(images);
    // Each icon is added to the image list and the index it gets is stored in its action.
    const std::pair<TAction*, QStyle::StandardPixmap> icons[] = {
        {Action2, QStyle::SP_ArrowLeft},
        {DataSetInsert1, QStyle::SP_FileIcon},
        {DataSetPost1, QStyle::SP_DialogSaveButton},
        {DataSetCancel1, QStyle::SP_DialogCancelButton},
        {Action1, QStyle::SP_DialogHelpButton},
    };
    for (const auto& [action, pixmap] : icons)
        action->SetImageIndex(images->Add(style()->standardIcon(pixmap).pixmap(16, 16)));
    AddActionButton(bar, Action2);
    bar->addSeparator();
    AddActionButton(bar, DataSetInsert1);
    bar->addSeparator();
    AddActionButton(bar, DataSetPost1);
    AddActionButton(bar, DataSetCancel1);
    bar->addSeparator();
    AddActionButton(bar, Action1);
    // Only "Einladen" shows its caption; the others show their hint as tool tip.
    for (TAction* a : {DataSetInsert1, DataSetPost1, DataSetCancel1, Action1})
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a->qaction())))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);

    OnButtonClick(BitBtn3, Handler(this, &Tmusteredit::BitBtn3Click));
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { Handler(this, &Tmusteredit::CheckBox1Click)(CheckBox1); });
    OnShow = Handler(this, &Tmusteredit::FormShow);
    // Sets the enabled state of "Einladen" once before the form is first shown.
    ActionManager1->UpdateActions();
}

Tmusteredit::~Tmusteredit()
{
    // The buffer is open only while the editor is: unsaved values go with it.
    if (cds_.Editing())
        cds_.Cancel();
    cds_.Close();
    // The controls let go of the buffer before the data source goes.
    DataSource1.SetDataSet(nullptr);
}

void Tmusteredit::FormShow(QObject*)
{
    // The list opens where templates are saved, made when no template was saved yet: a template
    // saved next is found there.
    const QString folder = TemplateFolder();
    // mkpath also creates missing parents. The folder is shown only if it really is a folder
    // afterwards.
    QDir().mkpath(folder);
    if (QFileInfo(folder).isDir())
        ShowFolder(folder);
}

void Tmusteredit::ActionManager1Update(QObject*)
{
    // An edit state counts as holding a row even while the buffer is still empty, so a template
    // being typed into a new buffer can be applied.
    Action2->SetEnabled(databaseOpen() && cds_.Active() && (cds_.Editing() || !cds_.IsEmpty()));
}

void Tmusteredit::ShellListView1Change(QObject*)
{
    const QModelIndex current = ShellListView1->currentIndex();
    // No file is current after the list is moved to another folder, so nothing is loaded then.
    if (!current.isValid())
        return;
    LoadTemplateFile(files_->filePath(current));
}

void Tmusteredit::LoadTemplateFile(const QString& fileName)
{
    try {
        // Pending edits are dropped before the buffer is closed and replaced by the file's
        // contents.
        if (cds_.Editing())
            cds_.Cancel();
        cds_.Close();
        cds_.LoadFromFile(fileName);
        if (!cds_.Active())
            cds_.Open();
        const TField* datum = cds_.FindField(QStringLiteral("Datum"));
        // The checkbox is checked only when the template has a Datum field that is neither null
        // nor 0.
        CheckBox1->setChecked(datum && !datum->IsNull() && datum->AsFloat() != 0);
    } catch (const Exception&) {
        // On failure the buffer stays closed, which disables "Einladen". The message is the native
        // path followed by the text.
        cds_.Close();
        ShowMessage(QDir::toNativeSeparators(fileName) + LoadStr(msg::NoTemplateFile));
    }
    ActionManager1->UpdateActions();
}

void Tmusteredit::DataSetInsert1Execute(QObject*)
{
    if (cds_.Editing())
        cds_.Cancel();
    cds_.Close();
    // A new, empty buffer is created with the declared fields; any earlier edits have been dropped
    // above.
    cds_.CreateDataSet();
    // A new template has no date until the user gives it one.
    CheckBox1->setChecked(false);
    ActionManager1->UpdateActions();
}

void Tmusteredit::DataSetPost1Execute(QObject*)
{
    const QString folder = TemplateFolder();
    QDir().mkpath(folder);
    if (!cds_.Active())
        return;
    // What is being typed belongs to the template.
    if (cds_.Editing())
        cds_.Post();
    if (cds_.IsEmpty()) {
        ShowMessage(tr("Das Muster enthält keine Werte und wird nicht gespeichert."));
        return;
    }
    saveDialog_.SetInitialDir(folder);
    // The name field is cleared so a previous template's name is not offered again.
    saveDialog_.SetFileName(QString());
    if (!saveDialog_.Execute(this))
        return;
    // Only after the user confirms a file name is the date cleared for an unchecked box. It is
    // cleared in the buffer itself, so both the file and the buffer lose it.
    if (!CheckBox1->isChecked()) {
        cds_.Edit();
        cds_.FieldByName(QStringLiteral("Datum"))->Clear();
        cds_.Post();
    }
    cds_.SaveToFile(saveDialog_.FileName());
}

void Tmusteredit::DataSetCancel1Execute(QObject*)
{
    if (cds_.Editing())
        cds_.Cancel();
    // Once closed, saving returns early and "Einladen" is disabled until a template is loaded or
    // created.
    cds_.Close();
    ActionManager1->UpdateActions();
}

void Tmusteredit::Action2Execute(QObject*)
{
    if (!databaseOpen() || !cds_.Active())
        return;
    // A template without values leaves the editor open. Applied values close it through the modal
    // result mrOk.
    if (!ApplyUnitTemplate(cds_, cds2_, orvServer->daten, orvServer->orvDB)) {
        ShowMessage(tr("Das Muster enthält keine Werte."));
        return;
    }
    SetModalResult(mrOk);
}

void Tmusteredit::editBuffer()
{
    // Only starts editing when not editing already, so repeated clicks do not restart the edit.
    if (cds_.Active() && !cds_.Editing())
        cds_.Edit();
}

void Tmusteredit::BitBtn3Click(QObject*)
{
    if (!cds_.Active())
        return;
    editBuffer();
    // trunc drops any fraction, so the value stored is a whole day; for example 45123.6 becomes
    // 45123.
    cds_.FieldByName(QStringLiteral("Datum"))->SetAsDateTime(std::trunc(Date()));
}

void Tmusteredit::CheckBox1Click(QObject*)
{
    // Only marks the buffer as edited; the checkbox state itself is read when saving.
    editBuffer();
}

void Tmusteredit::Action1Execute(QObject*)
{
    bool callHelp = true;
    // Help goes through the main window when that view exists, and is shown directly otherwise.
    if (MainWindowView* main = View<MainWindowView>())
        main->showHelp(1, QStringLiteral("Mustereditor"), callHelp);
    else
        ShowHelpTopic(QStringLiteral("Mustereditor"));
}

void Tmusteredit::ShowFolder(const QString& folder)
{
    // The path is cleaned so the comparison in treeChanged matches the paths the model reports.
    folder_ = QDir::cleanPath(folder);
    const QString root = rootFor(folder_);
    // The tree is re-rooted only when the root actually changes.
    if (folders_->rootPath() != root) {
        folders_->setRootPath(root);
        ShellTreeView1->setRootIndex(folders_->index(root));
    }
    const QModelIndex at = folders_->index(folder_);
    // Setting the current index fires treeChanged, which does nothing because folder_ already
    // holds this path.
    if (at.isValid() && ShellTreeView1->currentIndex() != at) {
        ShellTreeView1->setCurrentIndex(at);
        ShellTreeView1->scrollTo(at);
    }
    files_->setRootPath(folder_);
    ShellListView1->setRootIndex(files_->index(folder_));
    fillFolderCombo(folder_);
}

QString Tmusteredit::CurrentFolder() const
{
    return folder_;
}

void Tmusteredit::treeChanged()
{
    const QString f = folders_->filePath(ShellTreeView1->currentIndex());
    // Skips the folder already shown, which keeps ShowFolder and treeChanged from calling each
    // other in a loop.
    if (!f.isEmpty() && QDir::cleanPath(f) != folder_)
        ShowFolder(f);
}

void Tmusteredit::fillFolderCombo(const QString& folder)
{
    // The folder and the folders above it up to the tree's root, the root first.
    const QString root = rootFor(folder);
    QStringList chain;
    // Walks upward with QFileInfo::path. For example, with home "/home/u", the folder
    // "/home/u/a/b" gives "/home/u", "/home/u/a" and "/home/u/a/b". The walk stops at the root, or
    // at a path whose parent is itself.
    for (QString f = folder; !f.isEmpty(); f = QFileInfo(f).path()) {
        chain.prepend(f);
        if (f == root || QFileInfo(f).path() == f)
            break;
    }
    // Blocks the combo's signals while it is rebuilt.
    const QSignalBlocker block(ShellComboBox1);
    ShellComboBox1->clear();
    for (int i = 0; i < chain.size(); ++i) {
        // The first entry shows its full native path. Deeper entries show only their name,
        // indented two spaces per level.
        const QString name = i == 0 ? QDir::toNativeSeparators(chain[i]) : QFileInfo(chain[i]).fileName();
        ShellComboBox1->addItem(style()->standardIcon(QStyle::SP_DirIcon), QString(i * 2, QLatin1Char(' ')) + name,
                                chain[i]);
    }
    // The last entry, the folder itself, becomes the current one.
    ShellComboBox1->setCurrentIndex(ShellComboBox1->count() - 1);
}
