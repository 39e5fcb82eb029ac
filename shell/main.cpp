/*
 * The program's main window: it builds its actions from a table, then the menus, the tool bar and
 * the tool pop-up, and lays out a right column with a navigator host (Panel3) above a tool pane
 * (Panel9, whose host is Panel6). Frames that the application owns are moved in and out of the two
 * hosts by setNavigator and setTool, and the current view is read back from whichever frame is
 * hosted, so nothing else records it. Opening a database clears leftovers, asks orvServer to open
 * the file and then shows the entry window. Closing goes through the entry window, which may
 * refuse. Action enabling is recomputed on every update from currentState and the rule in the
 * action's table entry.
 */
#include "shell/main.h"

#include "ui_main.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "analysis/toolquickstatframe.h"
#include "controls/controlalign.h"
#include "controls/controlcaptions.h"
#include "core/fmxutils.h"
#include "core/language.h"
#include "shell/explorerframe.h"
#include "core/mainimages.h"
#include "shell/navigatorframe.h"
#include "core/orvdatabase.h"
#include "core/orvtools.h"
#include "shell/splash.h"
#include "shell/startframe.h"
#include "shell/startup.h"
#include "shell/toolexplorerframe.h"
#include "traininglog/toolcalweekframe.h"
#include "shell/toolkalenderframe.h"
#include "core/views.h"
#include "exchange/backupcabinet.h"
#include "platform/rtl/folders.h"
#include "platform/vcl/actnlist.h"
#include "platform/vcl/events.h"
#include "platform/vcl/imglist.h"
#include "platform/vcl/registry.h"
#include "platform/vcl/shell.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/bestzeit.h"
#include "traininglog/strmanager.h"
#include "traininglog/tooleqframe.h"
#include "traininglog/pulsgewicht.h"
#include "traininglog/zwinfo.h"
#include "traininglog/terminframe.h"

// Starts null; getNavigator and the other lookups do not depend on it, only code outside this
// window reads it.
TMainForm* MainForm = nullptr;

namespace {

// Target height of the expand steps in XPButton1Click; a pane at any other height counts as not
// expanded.
constexpr int kToolPaneHeight = 228;           // the tool pane's height at start and when expanded
// Lower bound of the collapse steps, so the header buttons stay reachable.
constexpr int kToolHeaderHeight = 18;          // collapsed: the header only
// With kRightColumnWindowWidth this gives the column's share of the window in FormResize:
// 228/1280, about 17.8 percent.
constexpr int kRightColumnWidth = 228;         // the navigator and tool column as laid out
constexpr int kRightColumnWindowWidth = 1280;  // the widest window it keeps that width in

// Uses the context "TMainForm" so that the captions marked with QT_TRANSLATE_NOOP under that
// context in this file, and the table captions, are found at run time.
QString translated(const char* text)
{
    return QCoreApplication::translate("TMainForm", text);
}

// The frame of a navigator view; null for None.
QWidget* navigatorFrame(TNavigatorView view)
{
    // Without a default case an unhandled enumerator can be reported by the compiler; the return
    // after the switch covers values outside the enum.
    switch (view) {
    case TNavigatorView::None:
        return nullptr;
    case TNavigatorView::Navigator:
        return navigatorFrm;
    case TNavigatorView::Explorer:
        return explorerFrm;
    case TNavigatorView::Start:
        return startFrm;
    case TNavigatorView::Terminplaner:
        return terminFrame;
    }
    return nullptr;
}

// The frame of a tool view; null for None.
QWidget* toolFrame(TToolView view)
{
    switch (view) {
    case TToolView::None:
        return nullptr;
    case TToolView::Kalender:
        return toolKalenderFrm;
    case TToolView::Woche:
        return toolCalWeekFrm;
    case TToolView::Zwischenzeit:
        return zwInfo;
    case TToolView::Bio:
        return pulsgewFrm;
    case TToolView::Vorschau:
        return toolExplorerFrm;
    case TToolView::QuickStat:
        return toolQuickstatFrm;
    case TToolView::Equipment:
        return toolEqFrm;
    }
    return nullptr;
}

// Takes every frame out of a host panel, one by one; the frames live on (the application owns
// them) and are only hidden.
void emptyHost(QWidget* host)
{
    // The host must have a layout. Taking index 0 until the count is zero removes items in order
    // without skipping any. Clearing the parent keeps the frame alive when the host is destroyed,
    // and deleting the item frees only the layout entry.
    QLayout* layout = host->layout();
    while (layout->count() > 0) {
        QLayoutItem* item = layout->takeAt(0);
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
        }
        delete item;
    }
}

// Appends to the host's layout; callers empty the host first, so the frame becomes its only
// widget, which hostedFrame relies on.
void hostFrame(QWidget* host, QWidget* frame)
{
    host->layout()->addWidget(frame);
    frame->show();
}

// Returns the first widget in the layout and skips spacers and nested layouts; null for an empty
// host, which the getters map to None.
QWidget* hostedFrame(const QWidget* host)
{
    QLayout* layout = host->layout();
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* w = layout->itemAt(i)->widget())
            return w;
    return nullptr;
}

// The small pictures of the tool pane's header buttons.
QImage headerGlyph(int kind)
{
    // A 12 by 12 transparent image with one dark fill; kind 0 is the menu arrow, 1 is collapse,
    // and any other value is expand.
    QImage img(12, 12, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 52, 72));
    switch (kind) {
    case 0:  // the tool menu: a small arrow down
        p.drawPolygon(QPolygonF({QPointF(2, 4), QPointF(10, 4), QPointF(6, 9)}));
        break;
    case 1:  // collapse
        p.drawRect(QRectF(2, 8, 8, 2));
        break;
    default:  // expand
        p.drawRect(QRectF(2, 2, 8, 8));
        // The white inner rectangle leaves a dark frame: 1.5 pixels on the sides and bottom and
        // 2.5 on top (the outer box spans 2 to 10, the inner spans 3.5 to 8.5 across and 4.5 to
        // 8.5 down), which reads as a window with a title bar.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 4.5, 5, 4));
        break;
    }
    return img;
}

}  // namespace

// The order matters: setupUi creates the widgets that the member pointers copy, the actions exist
// before buildMenus places them, and FormCreate runs last so the Start navigator goes into an
// already aligned Panel3.
TMainForm::TMainForm(QWidget* Owner) : QMainWindow(Owner), ui(std::make_unique<Ui::TMainForm>())
{
    ui->setupUi(this);
    MenuBar = ui->MenuBar;
    ActionToolBar1 = ui->ActionToolBar1;
    Panel2 = ui->Panel2;
    Panel3 = ui->Panel3;
    Panel5 = ui->Panel5;
    Panel6 = ui->Panel6;
    Panel9 = ui->Panel9;
    Panel10 = ui->Panel10;
    UiNavSplitter1 = ui->UiNavSplitter1;
    UiNavPanel1 = ui->UiNavPanel1;
    UiNavPanel3 = ui->UiNavPanel3;
    UiNavPanel4 = ui->UiNavPanel4;
    UiNavPanel5 = ui->UiNavPanel5;
    XPButton4 = ui->XPButton4;
    ApplyControlCaptions(this);
    setWindowTitle(ApplicationTitle());

    // Each filter is a pair of description and pattern joined by "|", so here there are two
    // entries: the database files and all files.
    OpenDialog.SetFilter(tr("Orvalo Datenbanken (*.orv)|*.orv|Alle Dateien(*.*)|*.*"));
    OpenDialog.SetOptions(ofHideReadOnly | ofNoChangeDir);
    CompressDialog1.SetTitle(tr("Datenbank komprimieren"));
    CompressDialog1.SetFilter(tr("Orvalo Datenbank (*.orv)|*.orv"));
    SaveDialog2.SetTitle(tr("Neuer Benutzer"));
    SaveDialog2.SetFilter(tr("Orvalo 5 Benutzer (*.orv)|*.orv"));
    SaveDialog2.SetDefaultExt(QStringLiteral("orv"));
    SaveDialog2.SetOptions(ofHideReadOnly);

    createActions();
    buildMenus();
    buildToolMenu();
    setUpPanels();
    FormCreate(this);
    RegisterView<MainWindowView>(this);
}

TMainForm::~TMainForm()
{
    // Unregistered first, so the view registry stops handing out this window before its hosts and
    // hooks are taken apart.
    UnregisterView<MainWindowView>(this);
    // The frames belong to the application, not to the window: take them out before it goes.
    emptyHost(Panel3);
    emptyHost(Panel6);
    if (orvServer)
        orvServer->SetHooks(nullptr);
}

void TMainForm::createActions()
{
    ActionManager1 = new TActionList(this);
    ActionManager1->setObjectName(QStringLiteral("ActionManager1"));
    ImageList1 = new TImageList(this, 16, 16);
    ImageList1->setObjectName(QStringLiteral("ImageList1"));
    FillMainImages(ImageList1);
    ActionManager1->SetImages(ImageList1);

    // Each table entry becomes one action in ActionManager1, named after the entry so the lookup
    // below can find it again.
    for (const TMainActionInfo& info : MainActions()) {
        auto* a = new TAction(ActionManager1, QString::fromLatin1(info.Name));
        a->SetCaption(translated(info.Caption));
        // Tests the first character, so an empty Keys string means no shortcut; Keys must not be
        // null.
        if (*info.Keys)
            a->SetShortCut(QKeySequence(QString::fromLatin1(info.Keys), QKeySequence::PortableText));
        a->SetImageIndex(info.Image);
        // An entry without a hint uses the caption without its "&" accelerator as the hint.
        a->SetHint(info.Hint ? translated(info.Hint) : a->plainCaption());
        a->SetVisible(info.Visible);
        a->SetEnabled(false);  // the first idle update decides
    }
// Looks up each member named in ORV_MAIN_ACTIONS by the same name, so every member needs a table
// entry with exactly that name.
#define ORV_FIND_ACTION(name) name = ActionManager1->FindAction(QStringLiteral(#name));
    ORV_MAIN_ACTIONS(ORV_FIND_ACTION)
#undef ORV_FIND_ACTION

    FileNew1->OnExecute = [this](QObject* s) { FileNew1Execute(s); };
    FileOpen1->OnExecute = [this](QObject* s) { FileOpen1Execute(s); };
    FileClose1->OnExecute = [this](QObject* s) { FileClose1Execute(s); };
    FileDBReparieren1->OnExecute = [this](QObject* s) { FileDBReparieren1Execute(s); };
    Action23->OnExecute = [this](QObject* s) { Action23Execute(s); };
    Action24->OnExecute = [this](QObject* s) { Action24Execute(s); };
    FileExit1->OnExecute = [this](QObject* s) { FileExit1Execute(s); };
    FilePrint1->OnExecute = [this](QObject* s) { FilePrint1Execute(s); };
    FileExcelImport1->OnExecute = [this](QObject* s) { FileExcelImport1Execute(s); };
    FileDBImport1->OnExecute = [this](QObject* s) { FileDBImport1Execute(s); };
    Action26->OnExecute = [this](QObject* s) { Action26Execute(s); };
    Action28->OnExecute = [this](QObject* s) { Action28Execute(s); };
    StatAnalyse1->OnExecute = [this](QObject* s) { StatAnalyse1Execute(s); };
    Action27->OnExecute = [this](QObject* s) { Action27Execute(s); };
    Action19->OnExecute = [this](QObject* s) { Action19Execute(s); };
    Action20->OnExecute = [this](QObject* s) { Action20Execute(s); };
    Trainingslexikon->OnExecute = [this](QObject* s) { TrainingslexikonExecute(s); };
    Action29->OnExecute = [this](QObject* s) { Action29Execute(s); };
    Action10->OnExecute = [this](QObject* s) { Action10Execute(s); };
    Action1->OnExecute = [this](QObject* s) { Action1Execute(s); };
    Action2->OnExecute = [this](QObject* s) { Action2Execute(s); };
    FileRun1->OnExecute = [this](QObject* s) { FileRun1Execute(s); };
    HelpAbout1->OnExecute = [this](QObject* s) { HelpAbout1Execute(s); };
    StatZeitraum1->OnExecute = [this](QObject* s) { StatZeitraum1Execute(s); };
    StatWochen1->OnExecute = [this](QObject* s) { StatWochen1Execute(s); };
    StatJahr1->OnExecute = [this](QObject* s) { StatJahr1Execute(s); };
    Trainingszeiten->OnExecute = [this](QObject* s) { TrainingszeitenExecute(s); };
    TempoflexTrain->OnExecute = [this](QObject* s) { TempoflexTrainExecute(s); };
    Action21->OnExecute = [this](QObject* s) { Action21Execute(s); };
    Action14->OnExecute = [this](QObject* s) { Action14Execute(s); };
    Action6->OnExecute = [this](QObject* s) { Action6Execute(s); };
    Action3->OnExecute = [this](QObject* s) { Action3Execute(s); };
    Action4->OnExecute = [this](QObject* s) { Action4Execute(s); };
    Action11->OnExecute = [this](QObject* s) { Action11Execute(s); };
    Action12->OnExecute = [this](QObject* s) { Action12Execute(s); };
    Action13->OnExecute = [this](QObject* s) { Action13Execute(s); };
    Action15->OnExecute = [this](QObject* s) { Action15Execute(s); };
    Action18->OnExecute = [this](QObject* s) { Action18Execute(s); };
    Action8->OnExecute = [this](QObject* s) { Action8Execute(s); };
    // "&Bestzeiten" and "&Streckenmanager": the managers, created on demand and shown modally.
    Action5->OnExecute = [this](QObject*) {
        ModalForm<Tbestzeit> f(bestzeit, this);
        f->ShowModal();
    };
    Action7->OnExecute = [this](QObject*) {
        ModalForm<TstrManager> f(strManager, this);
        f->ShowModal();
    };
    Action17->OnExecute = [this](QObject* s) { Action17Execute(s); };
    Action16->OnExecute = [this](QObject* s) { Action16Execute(s); };
    // Runs after all the OnExecute handlers are set and before OnUpdate is attached.
    setUpUnitPackets();

    // Each update goes to ActionManager1Update, which replaces the false set above with the
    // table's rule.
    ActionManager1->OnUpdate = [this](TAction* a, bool& handled) { ActionManager1Update(a, handled); };
    // Shortcuts work while the menus are closed.
    for (TAction* a : ActionManager1->Actions())
        addAction(a->qaction());
}

void TMainForm::buildMenus()
{
    // Captions given here are marked with QT_TRANSLATE_NOOP so they are extracted under the
    // TMainForm context and translated through translated() when the menu is built; without one,
    // an empty string is passed.
    auto item = [](QMenu* menu, TAction* a, const char* caption = nullptr) {
        AddActionItem(menu, a, caption ? translated(caption) : QString());
    };
    QMenu* file = ui->Datei1;
    item(file, FileNew1);
    item(file, FileOpen1);
    item(file, FileClose1);
    file->addSeparator();
    // A submenu created in code, not in the form file; it gets an object name so it can be found
    // by name like the designed menus.
    QMenu* import = file->addMenu(tr("I&mport"));
    import->setObjectName(QStringLiteral("Import1"));
    item(import, FileDBImport1, QT_TRANSLATE_NOOP("TMainForm", "&DB Import"));
    item(import, FileExcelImport1);
    item(import, Action26, QT_TRANSLATE_NOOP("TMainForm", "&Polar-Import"));
    item(import, Action28, QT_TRANSLATE_NOOP("TMainForm", "&Garmin-Import"));
    item(import, Action19, QT_TRANSLATE_NOOP("TMainForm", "O&utbreaker-Import"));
    item(import, Action20, QT_TRANSLATE_NOOP("TMainForm", "&Orvalo"));
    file->addSeparator();
    item(file, FileDBKonvertieren1);
    item(file, FileDBReparieren1);
    item(file, Action23, QT_TRANSLATE_NOOP("TMainForm", "Da&tenbank sichern"));
    item(file, Action24, QT_TRANSLATE_NOOP("TMainForm", "Datenbank &rücksichern"));
    file->addSeparator();
    item(file, FilePrint1);
    file->addSeparator();
    item(file, FileExit1);

    QMenu* edit = ui->Bearbeiten1;
    item(edit, EditCopy1);
    item(edit, EditPaste1);
    edit->addSeparator();
    item(edit, Action22, QT_TRANSLATE_NOOP("TMainForm", "&Muster laden .."));
    item(edit, EditMuster1, QT_TRANSLATE_NOOP("TMainForm", "&Als Muster speichern..."));
    item(edit, Action25, QT_TRANSLATE_NOOP("TMainForm", "Mu&stereditor"));

    QMenu* stat = ui->Statistik1;
    item(stat, StatZeitraum1);
    item(stat, StatWochen1);
    item(stat, StatJahr1);
    stat->addSeparator();
    item(stat, StatAnalyse1);
    item(stat, Action27, QT_TRANSLATE_NOOP("TMainForm", "&Eigene Analysen"));

    QMenu* training = ui->Training1;
    item(training, Trainingszeiten);
    item(training, TempoflexTrain);
    item(training, Action21, QT_TRANSLATE_NOOP("TMainForm", "&Schwellentempo"));
    training->addSeparator();
    item(training, Action16, QT_TRANSLATE_NOOP("TMainForm", "Trainings&planmanager"));
    training->addSeparator();
    item(training, Trainingslexikon, QT_TRANSLATE_NOOP("TMainForm", "Trainings&lexikon"));

    QMenu* extras = ui->Extras1;
    item(extras, Action3);
    item(extras, Action4);
    item(extras, Action5);
    QMenu* formulas = extras->addMenu(tr("&Formeln"));
    formulas->setObjectName(QStringLiteral("Formeln1"));
    item(formulas, Action18, QT_TRANSLATE_NOOP("TMainForm", "&Eigene Tools"));
    formulas->addSeparator();
    item(formulas, Action11, QT_TRANSLATE_NOOP("TMainForm", "Bo&dymaßindex"));
    item(formulas, Action12, QT_TRANSLATE_NOOP("TMainForm", "&Maximalpuls"));
    item(formulas, Action13, QT_TRANSLATE_NOOP("TMainForm", "&Pulsfrequenzen"));
    item(formulas, Action14, QT_TRANSLATE_NOOP("TMainForm", "&Zeitenberechnung"));
    item(formulas, Action15, QT_TRANSLATE_NOOP("TMainForm", "&Leistungsindex"));
    item(extras, Action6);
    extras->addSeparator();
    item(extras, Action7);
    item(extras, Action8);
    item(extras, Action17, QT_TRANSLATE_NOOP("TMainForm", "B&lockmanager"));
    extras->addSeparator();
    item(extras, Action29, QT_TRANSLATE_NOOP("TMainForm", "Zadiv &Udud Ororaze"));
    extras->addSeparator();
    item(extras, Action9, QT_TRANSLATE_NOOP("TMainForm", "&Anpassen"));
    item(extras, Action10);

    QMenu* help = ui->Hilfe1;
    item(help, Action1, QT_TRANSLATE_NOOP("TMainForm", "&Hilfethemen"));
    item(help, Action2);
    item(help, FileRun1, QT_TRANSLATE_NOOP("TMainForm", "Hand&buch (pdf)"));
    help->addSeparator();
    item(help, HelpAbout1);

    // Tool bar: icons only, in groups.
    const QList<QList<TAction*>> groups = {
        {FileNew1, FileOpen1},       {StatZeitraum1, StatWochen1, StatJahr1},
        {Action4, TempoflexTrain},   {Action11, Action12, Action13, Action14, Action15},
        {Action5, Action3, Action6},
    };
    // A separator goes before every group except the first, so the five groups are split by four
    // separators.
    for (int g = 0; g < groups.size(); ++g) {
        if (g > 0)
            ActionToolBar1->addSeparator();
        for (TAction* a : groups[g])
            AddActionButton(ActionToolBar1, a);
    }
}

void TMainForm::buildToolMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    SetFlatMenuStyle(PopupMenu1, this, &TMainForm::orvAdvancedDrawItem, &TMainForm::orvMeasureItem);
    // The "Tag" property sorts the items: tag 0 items start hidden, are shown one by one through
    // showToolMenuItem and are hidden again by setTool with resetMenu; tag 1 items (the separator
    // and Kalender) are never hidden.
    auto add = [this](const char* name, const char* caption, int tag, void (TMainForm::*handler)(QObject*)) {
        QAction* a = PopupMenu1->addAction(translated(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setProperty("Tag", tag);
        a->setVisible(tag != 0);
        // Captures the QAction so the handler receives the item itself as its sender.
        connect(a, &QAction::triggered, this, [this, a, handler] { (this->*handler)(a); });
        return a;
    };
    Zwischenzeiten1 =
        add("Zwischenzeiten1", QT_TRANSLATE_NOOP("TMainForm", "&Zwischenzeiten"), 0, &TMainForm::Zwischenzeiten1Click);
    Bio1 = add("Bio1", QT_TRANSLATE_NOOP("TMainForm", "&Bio"), 0, &TMainForm::Bio1Click);
    Equipment1 = add("Equipment1", QT_TRANSLATE_NOOP("TMainForm", "&Equipment"), 0, &TMainForm::Equipment1Click);
    QuickStat1 = add("QuickStat1", QT_TRANSLATE_NOOP("TMainForm", "K&urzübersicht"), 0, &TMainForm::QuickStat1Click);
    Vorschau1 = add("Vorschau1", QT_TRANSLATE_NOOP("TMainForm", "&Vorschau"), 0, &TMainForm::Vorschau1Click);
    Wochendetails1 =
        add("Wochendetails1", QT_TRANSLATE_NOOP("TMainForm", "&Wochendetails"), 0, &TMainForm::Wochendetails1Click);
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    N1->setProperty("Tag", 1);
    Kalender1 = add("Kalender1", QT_TRANSLATE_NOOP("TMainForm", "&Kalender"), 1, &TMainForm::Kalender1Click);
}

void TMainForm::setUpPanels()
{
    // The right column: the tool pane at the bottom, the splitter above it, the navigator panel
    // filling the rest.
    SetControlAlign(Panel9, alBottom);
    UiNavSplitter1->SetAlignTo(aBottom);
    SetControlAlign(UiNavSplitter1, alBottom);
    SetControlAlign(Panel3, alClient);
    SetControlAlign(Panel10, alTop);
    SetControlAlign(Panel6, alClient);

    UiNavPanel1->SetPanelType(ptDivider);
    for (TUiNavPanel* b : {UiNavPanel3, UiNavPanel4, UiNavPanel5})
        b->SetPanelType(ptButton);
    UiNavPanel3->SetGlyph(headerGlyph(0));
    UiNavPanel4->SetGlyph(headerGlyph(1));
    UiNavPanel5->SetGlyph(headerGlyph(2));
    XPButton4->SetFlat(true);
    // Panels 4 and 5 share one handler, which uses the sender's object name to tell them apart:
    // UiNavPanel4 collapses, and anything else, including UiNavPanel5 and Panel10 from a double
    // click, expands.
    UiNavPanel3->OnClick = [this](QObject* s) { XPButton3Click(s); };
    UiNavPanel4->OnClick = [this](QObject* s) { XPButton1Click(s); };
    UiNavPanel5->OnClick = [this](QObject* s) { XPButton1Click(s); };
    // Double-clicking the header expands the pane.
    Events(Panel10).OnDblClick = [this](QObject*) { XPButton1Click(Panel10); };
    UiNavPanel1->OnDblClick = [this](QObject*) { XPButton1Click(Panel10); };
}

void TMainForm::setToolPaneHeight(int height)
{
    const QRect g = Panel9->geometry();
    // Keeps the bottom edge and moves the top. With a bottom of 599 and height 228 the new top is
    // 600 minus 228, which is 372; QRect::bottom is top plus height minus 1, hence the +1.
    Panel9->setGeometry(g.left(), g.bottom() + 1 - height, g.width(), height);
    // Lays the column out again so the splitter and Panel3 follow the new top edge.
    AlignControls(Panel5);
    // A synchronous repaint, so each single-pixel step of XPButton1Click's loops appears on screen
    // as an animation frame.
    if (Panel5->isVisible())
        Panel5->repaint();
}

// ---------------------------------------------------------------------------------------------
// Views

void TMainForm::setNavigator(TNavigatorView view)
{
    // Emptied first so the host holds at most one frame; None leaves it empty.
    emptyHost(Panel3);
    // The explorer refills its filter tree before it is shown.
    if (view == TNavigatorView::Explorer && explorerFrm)
        explorerFrm->showExplorer();
    if (QWidget* frame = navigatorFrame(view))
        hostFrame(Panel3, frame);
}

void TMainForm::showToolMenuItem(ToolMenuItem item)
{
    QAction* const items[] = {Zwischenzeiten1, Bio1, Equipment1, QuickStat1, Vorschau1, Wochendetails1};
    // The item's enum value indexes this array, so the order must follow ToolMenuItem's order.
    items[int(item)]->setVisible(true);
}

void TMainForm::setToolButtonItem(ToolMenuItem item)
{
    void (TMainForm::*const clicks[])(QObject*) = {&TMainForm::Zwischenzeiten1Click, &TMainForm::Bio1Click,
                                                   &TMainForm::Equipment1Click,      &TMainForm::QuickStat1Click,
                                                   &TMainForm::Vorschau1Click,       &TMainForm::Wochendetails1Click};
    // Same order as showToolMenuItem; afterwards the header button opens the tool of that item
    // directly, until setTool with resetMenu clears it.
    XPButton4->OnClick = [this, click = clicks[int(item)]](QObject* s) { (this->*click)(s); };
}

TAction* TMainForm::mainAction(MainAction action) const
{
    // Only these four actions are handed out; any other value yields null.
    switch (action) {
    case MainAction::Action17:
        return Action17;
    case MainAction::Action22:
        return Action22;
    case MainAction::Action26:
        return Action26;
    case MainAction::StatZeitraum1:
        return StatZeitraum1;
    }
    return nullptr;
}

TNavigatorView TMainForm::getNavigator() const
{
    // The current view is found by matching the hosted frame against each view's frame, so a frame
    // hosted outside setNavigator is still recognized.
    if (QWidget* frame = hostedFrame(Panel3))
        for (const auto& v : kNavigatorViews)
            if (navigatorFrame(v.View) == frame)
                return v.View;
    return TNavigatorView::None;
}

void TMainForm::setTool(TToolView view, bool resetMenu)
{
    // The previous tool is always taken out, even when the code below then returns without hosting
    // anything, which leaves the pane empty.
    emptyHost(Panel6);
    if (resetMenu) {
        XPButton4->OnClick = nullptr;
        for (QAction* a : PopupMenu1->actions())
            if (a->property("Tag").toInt() == 0)
                a->setVisible(false);
    }
    // The calendar always; the other tools only while a database is open.
    QWidget* frame = toolFrame(view);
    // A view with no frame, or any tool but the calendar while no database is open, leaves the
    // pane empty.
    if (!frame || (view != TToolView::Kalender && !databaseOpen()))
        return;
    if (frame == toolKalenderFrm) {
        int y, m, d;
        // Each time the calendar is brought in, it selects today.
        DecodeDate(Date(), y, m, d);
        toolKalenderFrm->MonthCalendar1->setSelectedDate(QDate(y, m, d));
    }
    hostFrame(Panel6, frame);
    // The equipment tool shows the current unit's equipment each time it is moved in.
    if (frame == toolEqFrm)
        toolEqFrm->FormShow(this);
    // The quick statistics come back as the week of the current unit with distance bars.
    if (frame == toolQuickstatFrm) {
        // Each button is set down before its click handler runs, so the handler sees the pressed
        // state.
        toolQuickstatFrm->XPButton1->SetDown(true);
        toolQuickstatFrm->XPButton1Click(this);
        toolQuickstatFrm->XPButton5->SetDown(true);
        toolQuickstatFrm->XPButton5->Click();
    }
}

TToolView TMainForm::getTool() const
{
    if (QWidget* frame = hostedFrame(Panel6))
        for (const auto& v : kToolViews)
            if (toolFrame(v.View) == frame)
                return v.View;
    return TToolView::None;
}

void TMainForm::orvAdvancedDrawItem(const TFlatMenuItem& Sender, QPainter& ACanvas, const QRect& ARect,
                                    QStyle::State State)
{
    DrawFlatMenuItem(Sender, ACanvas, ARect, State);
}

void TMainForm::orvMeasureItem(const TFlatMenuItem& Sender, const QFontMetrics& ACanvas, int& Width, int& Height)
{
    MeasureFlatMenuItem(Sender, ACanvas, Width, Height);
}

bool TMainForm::showHelp(quint16, const QString& topic, bool& callHelp)
{
    // Always answers with the topic through ShowHelpTopic; callHelp false and the false result
    // turn down any further help handling. The numeric command is ignored.
    ShowHelpTopic(topic);
    callHelp = false;
    return false;
}

QString TMainForm::getLanguageCode() const
{
    // A run switched to English by its command line uses the English help, manual and template
    // as well as the English texts.
    if (StartedInEnglish())
        return QStringLiteral("ENG");
    // Only consulted when the run was not switched to English; an empty stored code means German.
    const QString stored = StoredLanguageCode();
    return stored.isEmpty() ? QStringLiteral("DEU") : stored;
}

bool TMainForm::databaseOpen() const
{
    // While the entry window exists its visibility alone decides; the server is asked only when
    // there is no entry window.
    if (eingabe)
        return eingabe->isVisible();
    return orvServer && orvServer->DatabaseOpen();
}

TMainState TMainForm::currentState(bool readClipboard) const
{
    // The database fields stay at their defaults when there is no server.
    TMainState s;
    if (orvServer) {
        s.Db = orvServer->daten.Active();
        s.Cfg = orvServer->config.Active();
        s.Conn = orvServer->orvDB.Connected();
    }
    s.Hrm = OutsideProgramExists(QStringLiteral("hrm.exe"));
    // Only line edits, plain text edits and rich text edits count; any other focus widget leaves
    // CanCopy at its default and makes paste impossible.
    QWidget* focus = QApplication::focusWidget();
    bool editable = false;
    if (auto* e = qobject_cast<QLineEdit*>(focus)) {
        s.CanCopy = e->hasSelectedText();
        editable = !e->isReadOnly();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        s.CanCopy = plain->textCursor().hasSelection();
        editable = !plain->isReadOnly();
    } else if (auto* rich = qobject_cast<QTextEdit*>(focus)) {
        s.CanCopy = rich->textCursor().hasSelection();
        editable = !rich->isReadOnly();
    }
    // The clipboard is read only when the caller asks, which ActionManager1Update does only for
    // actions with the EditPaste rule.
    s.CanPaste = editable && readClipboard && QApplication::clipboard() && !QApplication::clipboard()->text().isEmpty();
    return s;
}

// ---------------------------------------------------------------------------------------------
// Handlers

void TMainForm::FormCreate(QObject*)
{
    // The German files are the default; any other code replaces both names. For example, code
    // "ENG" gives orv5help_ENG.chm and handbuch_ENG.pdf. The comparison ignores case, but the file
    // names use the code as returned.
    SetHelpFile(ProgramFile(QStringLiteral("orv5help.chm")));
    manualFile_ = ProgramFile(QStringLiteral("handbuch.pdf"));
    const QString code = getLanguageCode();
    if (code.toUpper() != QLatin1String("DEU")) {
        SetHelpFile(ProgramFile(QStringLiteral("orv5help_%1.chm").arg(code)));
        manualFile_ = ProgramFile(QStringLiteral("handbuch_%1.pdf").arg(code));
    }
    setNavigator(TNavigatorView::Start);
}

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // shown_ makes FormShow run only on the first show, not when the window is restored or shown
    // again.
    if (!shown_) {
        shown_ = true;
        FormShow(this);
    }
}

void TMainForm::FormShow(QObject*)
{
    // The splash window goes first: a question of the database checks must not hide under it.
    freeIntroScreen();

    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    reg.OpenKey(QString::fromLatin1(kProgramRegistryKey), true);
    // Exactly one command-line argument is opened as a database and quick load is skipped; with
    // none or several, the registry's quick load is tried.
    if (ParamCount() == 1) {
        openDatabaseFile(ParamStr(1));
    } else if (reg.ValueExists(QStringLiteral("QuickLoadAktiviert")) &&
               reg.ValueExists(QStringLiteral("QuickLoadFile"))) {
        bool on = false;
        try {
            on = reg.ReadBool(QStringLiteral("QuickLoadAktiviert"));
        } catch (const ERegistryException&) {
            on = false;  // a value that is no number counts as off
        }
        if (on) {
            const QString file = reg.ReadString(QStringLiteral("QuickLoadFile"));
            // A quick-load file that no longer exists gives an error message and no database is
            // opened.
            if (QFileInfo::exists(file))
                openDatabaseFile(file);
            else
                MessageDlg(LoadStr(msg::QuickLoadFolderMissing), mtError, {mbOK});
        }
    }
    reg.CloseKey();
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    // A unit that could not be saved keeps the entry window, the database and the program open.
    if (databaseOpen() && !closeEntryWindow()) {
        // Ignoring the event keeps the window open; FormClose then does not run.
        e->ignore();
        return;
    }
    FormClose(this);
    QMainWindow::closeEvent(e);
}

void TMainForm::FormClose(QObject*)
{
    // Closes the entry window again in case FormClose is reached while a database is still open;
    // its refusal is not checked here.
    if (databaseOpen())
        closeEntryWindow();
    // Temporary files in the user data folder are deleted at close, each only if present.
    for (const char* name : {"Temp/~copy.xml", "Temp/~import.hrm"}) {
        const QString file = QDir(UserDataDir()).filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(file))
            QFile::remove(file);
    }
}

void TMainForm::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FormResize(this);
}

void TMainForm::FormResize(QObject*)
{
    // The right column keeps the 228 pixels it was laid out with up to a window 1280 pixels
    // wide; a wider window gives it the same share of its width, so that on a large screen the
    // navigator's places and the tool frames are not kept as narrow as on a small one.
    // Never narrower than the navigator needs to show its list's columns in the screen's font.
    int column = std::max(kRightColumnWidth, width() * kRightColumnWidth / kRightColumnWindowWidth);
    if (navigatorFrm)
        column = std::max(column, navigatorFrm->NeededWidth());
    // Set only when the width changes, so repeated resizes at the same width do not fix it again.
    if (Panel5 && Panel5->width() != column)
        Panel5->setFixedWidth(column);
    // The entry window is refitted to the work area only while it is shown.
    if (eingabe && eingabe->isVisible())
        eingabe->fitToWorkArea();
}

void TMainForm::ActionManager1Update(TAction* Action, bool& Handled)
{
    // Always reports the update as handled; actions with no table entry keep whatever state they
    // had.
    Handled = true;
    const TMainActionInfo* info = FindMainAction(Action->Name());
    if (!info)
        return;
    Action->SetEnabled(MainActionEnabled(*info, currentState(info->Rule == TEnableRule::EditPaste)));
}

bool TMainForm::openDatabaseFile(const QString& fileName)
{
    // A backup, restore or compaction killed on the way left its temporary files beside the
    // database.
    RemoveBackupLeftovers(QFileInfo(fileName).absolutePath());
    RemoveCompactionLeftovers(fileName);
    // Without a server, or when the server cannot open the file, the entry window is not shown and
    // the result is false.
    if (!orvServer || !orvServer->openDatabase(fileName))
        return false;
    showEntryWindow();
    return true;
}

void TMainForm::showEntryWindow()
{
    // The entry window lies over the work area and chooses the views of its page.
    if (eingabe) {
        // Does nothing when no entry window exists.
        eingabe->Show();
        eingabe->raise();
    }
}

bool TMainForm::closeEntryWindow()
{
    // Closing the entry window is closing the database; the window may refuse (a unit being
    // entered that could not be saved).
    if (eingabe && eingabe->isVisible()) {
        eingabe->Close();
        return !eingabe->isVisible();
    }
    // Without a visible entry window, the server's closeQuery can still refuse. After that the
    // views go back to Start and an empty tool pane with a reset menu, all before the database
    // itself is closed.
    if (orvServer && !orvServer->closeQuery())
        return false;
    setNavigator(TNavigatorView::Start);
    setTool(TToolView::None, true);
    if (orvServer)
        orvServer->closeDatabase();
    return true;
}

void TMainForm::compactDatabaseFile(const QString& fileName)
{
    CompactDatabase(fileName);
}

void TMainForm::XPButton1Click(QObject* Sender)
{
    if (Sender && Sender->objectName() == QLatin1String("UiNavPanel4")) {
        // Collapses only a pane taller than its header, stepping from 150 down to 18 whatever the
        // current height; so a pane between 19 and 150 pixels high first jumps to 150.
        if (Panel9->height() > kToolHeaderHeight)
            for (int h = 150; h >= kToolHeaderHeight; --h)
                setToolPaneHeight(h);
    } else if (Panel9->height() != kToolPaneHeight) {
        // Expands any pane not exactly 228 high, stepping from 100 up to 228.
        for (int h = 100; h <= kToolPaneHeight; ++h)
            setToolPaneHeight(h);
    }
}

void TMainForm::XPButton3Click(QObject*)
{
    // Opens the tool menu at the mouse position, not under the header button.
    PopupMenu1->popup(QCursor::pos());
}

void TMainForm::Zwischenzeiten1Click(QObject*)
{
    // Each tool menu item passes resetMenu false, so the items already revealed and the header
    // button's tool stay as they are.
    setTool(TToolView::Zwischenzeit, false);
}

void TMainForm::Bio1Click(QObject*)
{
    setTool(TToolView::Bio, false);
}

void TMainForm::Equipment1Click(QObject*)
{
    setTool(TToolView::Equipment, false);
}

void TMainForm::QuickStat1Click(QObject*)
{
    setTool(TToolView::QuickStat, false);
}

void TMainForm::Vorschau1Click(QObject*)
{
    setTool(TToolView::Vorschau, false);
}

void TMainForm::Wochendetails1Click(QObject*)
{
    setTool(TToolView::Woche, false);
}

void TMainForm::Kalender1Click(QObject*)
{
    setTool(TToolView::Kalender, false);
}

void TMainForm::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

bool TMainForm::runBackupWizard()
{
    // The database check repairs after Yes only when the wizard really wrote a backup.
    backupWritten_ = false;
    Action23->Execute();
    return backupWritten_;
}
