/*
 * Provides the main entry window, which sits inside the main window's work area and works on
 * `orvServer->daten`. The constructor builds the dataset tool bar, then the unit page and the
 * other pages, binds all data controls, and registers the window as the EntryWindowView. FormShow
 * fits the window to the work area, scales the unit page once, and opens the start page named in
 * the configuration. Page changes first ask to save a unit in edit, then switch the main window's
 * navigator and tool views. Closing asks `orvServer->closeQuery` and closes the database, with
 * `closing_` guarding re-entry.
 */
#include "traininglog/einheiteneingabe.h"

#include "ui_einheiteneingabe.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include "analysis/leistungsindex.h"
#include "controls/controlcaptions.h"
#include "core/entrywindowview.h"
#include "core/language.h"
#include "core/mainwindowview.h"
#include "core/navigatorview.h"
#include "core/orvdbserver.h"
#include "core/programkeys.h"
#include "core/views.h"
#include "core/unitfieldnames.h"
#include "platform/vcl/application.h"
#include "platform/vcl/actnlist.h"
#include "platform/vcl/databinding.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "platform/vcl/imglist.h"
#include "platform/vcl/registry.h"
#include "traininglog/belastungsstufe.h"
#include "traininglog/equipmentdlg.h"
#include "traininglog/pulsgewicht.h"
#include "traininglog/tagebuch.h"
#include "traininglog/terminframe.h"
#include "traininglog/unitfields.h"

// The destructor resets this to null when it points at the dying window.
Teingabe* eingabe = nullptr;

namespace {

// The screen width the unit page was designed for: other widths scale it.
constexpr int kDesignScreenWidth = 800;

// The pictures of the tool bar: small symbols drawn by the program.
enum TNavGlyph { ngFirst, ngPrior, ngNext, ngLast, ngInsert, ngDelete, ngPost, ngCancel };

// The enum order is the image index: createActions adds the glyphs in enum order and passes the
// enum value as each action's image index.
QPixmap navGlyph(TNavGlyph kind)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor dark(40, 52, 72);
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    // `x` is the triangle's left edge; each triangle spans 6 pixels across and 3 to 13 down, its
    // point facing left or right.
    auto triangle = [&](bool left, qreal x) {
        if (left)
            p.drawPolygon(QPolygonF({QPointF(x + 6, 3), QPointF(x + 6, 13), QPointF(x, 8)}));
        else
            p.drawPolygon(QPolygonF({QPointF(x, 3), QPointF(x, 13), QPointF(x + 6, 8)}));
    };
    switch (kind) {
    case ngFirst:
        // ngFirst puts a bar at x 3–5 followed by a left-pointing triangle at x 6–12; ngLast
        // mirrors this with a triangle at 4–10 and a bar at 11–13.
        p.drawRect(QRectF(3, 3, 2, 10));
        triangle(true, 6);
        break;
    case ngPrior:
        triangle(true, 5);
        break;
    case ngNext:
        triangle(false, 5);
        break;
    case ngLast:
        triangle(false, 4);
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case ngInsert:
        p.setBrush(QColor(30, 130, 60));
        p.drawRect(QRectF(7, 2, 2.5, 12));
        p.drawRect(QRectF(2, 6.75, 12, 2.5));
        break;
    case ngDelete:
        p.setBrush(QColor(190, 40, 40));
        p.drawRect(QRectF(2, 6.75, 12, 2.5));
        break;
    case ngPost: {
        QPen pen(QColor(30, 130, 60), 2.4);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(6.5, 12), QPointF(13, 4)}));
        break;
    }
    case ngCancel: {
        QPen pen(QColor(190, 40, 40), 2.4);
        p.setPen(pen);
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    }
    }
    return pm;
}

// The weather pictures, one per item of the weather box in item order: clear, cloudy,
// overcast, light rain, heavy rain, sports hall.
QPixmap weatherImage(int index)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor sun(240, 180, 20), cloud(150, 160, 175), rain(40, 100, 200);
    auto drawCloud = [&](qreal y) {
        p.setBrush(cloud);
        p.drawEllipse(QRectF(2, y + 2, 7, 6));
        p.drawEllipse(QRectF(6, y, 8, 8));
        p.drawRect(QRectF(4, y + 4, 8, 4));
    };
    switch (index) {
    case 0:
        p.setBrush(sun);
        p.drawEllipse(QRectF(3, 3, 10, 10));
        break;
    case 1:
        p.setBrush(sun);
        p.drawEllipse(QRectF(1, 1, 9, 9));
        drawCloud(6);
        break;
    case 2:
        drawCloud(4);
        break;
    case 3:
    case 4:
        drawCloud(1);
        p.setBrush(rain);
        // Light rain draws two drops and heavy rain four. Drops sit at x 3, 6, 9 and 12,
        // alternating between y 11 and 13.
        for (int i = 0; i < (index == 3 ? 2 : 4); ++i)
            p.drawRect(QRectF(3 + i * 3, 11 + (i % 2) * 2, 1.5, 3));
        break;
    // Index 5, and any other value, draws the hall.
    default: {
        p.setBrush(QColor(170, 90, 60));
        p.drawPolygon(QPolygonF({QPointF(1, 7), QPointF(8, 2), QPointF(15, 7)}));
        p.drawRect(QRectF(3, 7, 10, 7));
        break;
    }
    }
    return pm;
}

// The weather list draws each item's picture before its text; the edit part shows the text only.
class WeatherItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The picture is chosen by row, so the order of `weatherChoices()` must match the cases of
    // weatherImage. The delegate sits on the drop-down view only, which is why the edit part shows
    // text alone.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->icon = QIcon(weatherImage(index.row()));
        option->decorationSize = QSize(16, 16);
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
};

// A control's background colour and, when given, its text colour, in one change of its palette.
void setPaletteColors(QWidget* w, TColor color, std::optional<TColor> textColor = std::nullopt)
{
    QPalette pal = w->palette();
    // Both Base and Button are set, so edit fields and button-like combo boxes take the colour.
    // The text roles change only when a text colour is given.
    for (QPalette::ColorRole r : {QPalette::Base, QPalette::Button})
        pal.setColor(r, ToQColor(color));
    if (textColor)
        for (QPalette::ColorRole r : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            pal.setColor(r, ToQColor(*textColor));
    w->setPalette(pal);
}

}  // namespace

Teingabe::Teingabe(QWidget* Owner) : TForm(Owner), ui(std::make_unique<Ui::Teingabe>())
{
    ui->setupUi(this);
    // Lies in the main window's work area as a part of it, without a frame of its own.
    if (Owner) {
        // As a plain widget it lies inside the owner instead of opening a top-level window.
        setWindowFlags(Qt::Widget);
        // The work area's size changes with the main window and its right-hand column.
        Events(Owner).OnResize = [self = QPointer<Teingabe>(this)](QObject*) {
            if (self && self->isVisible())
                self->fitToWorkArea();
        };
    }
    // Stays hidden until shown.
    hide();

    ActionToolBar1 = ui->ActionToolBar1;
    PageControl2 = ui->PageControl2;
    TabSheet4 = ui->TabSheet4;
    TabSheet5 = ui->TabSheet5;
    TabSheet6 = ui->TabSheet6;
    TabSheet1 = ui->TabSheet1;
    Panel7 = ui->Panel7;
    Panel4 = ui->Panel4;
    Panel3 = ui->Panel3;
    Panel14 = ui->Panel14;
    Panel11 = ui->Panel11;
    Panel17 = ui->Panel17;
    DBLookupComboBox1 = ui->DBLookupComboBox1;
    DBLookupComboBox2 = ui->DBLookupComboBox2;
    DBLookupComboBox3 = ui->DBLookupComboBox3;
    DBLookupComboBox4 = ui->DBLookupComboBox4;
    DBDateTimePicker1 = ui->DBDateTimePicker1;
    DBDateTimePicker2 = ui->DBDateTimePicker2;
    DBEdit1 = ui->DBEdit1;
    DBEdit2 = ui->DBEdit2;
    DBEdit3 = ui->DBEdit3;
    DBEdit4 = ui->DBEdit4;
    DBEdit6 = ui->DBEdit6;
    DBEdit7 = ui->DBEdit7;
    DBEdit8 = ui->DBEdit8;
    DBEdit9 = ui->DBEdit9;
    DBEdit10 = ui->DBEdit10;
    DBEdit11 = ui->DBEdit11;
    DBEdit12 = ui->DBEdit12;
    DBEdit13 = ui->DBEdit13;
    DBEdit14 = ui->DBEdit14;
    DBEdit15 = ui->DBEdit15;
    DBEdit16 = ui->DBEdit16;
    DBComboBox1 = ui->DBComboBox1;
    DBComboBox2 = ui->DBComboBox2;
    DBComboBox3 = ui->DBComboBox3;
    DBMemo1 = ui->DBMemo1;
    DBText1 = ui->DBText1;
    DBText3 = ui->DBText3;
    DBLookupListBox1 = ui->DBLookupListBox1;
    DBNavigator1 = ui->DBNavigator1;
    DBNavigator2 = ui->DBNavigator2;
    DBGrid1 = ui->DBGrid1;
    DBGrid3 = ui->DBGrid3;
    XPButton1 = ui->XPButton1;
    XPButton2 = ui->XPButton2;
    XPButton3 = ui->XPButton3;
    XPButton4 = ui->XPButton4;
    XPButton5 = ui->XPButton5;
    XPButton9 = ui->XPButton9;
    XPButton10 = ui->XPButton10;
    XPButton11 = ui->XPButton11;
    XPButton12 = ui->XPButton12;
    XPButton13 = ui->XPButton13;
    XPButton14 = ui->XPButton14;
    XPButton16 = ui->XPButton16;
    XPButton17 = ui->XPButton17;
    SpeedButton1 = ui->SpeedButton1;
    ListView1 = ui->ListView1;
    ListView1Report = ui->ListView1Report;
    XPButton30 = ui->XPButton30;
    XPButton31 = ui->XPButton31;
    XPButton32 = ui->XPButton32;
    ApplyControlCaptions(this);

    // Actions come first, and binding to the data sources runs last, after all the controls are
    // set up.
    createActions();
    setUpControls();
    setUpSplitPage();
    setUpExplorerPage();
    bindControls();

    OnShow = Handler(this, &Teingabe::FormShow);
    OnCloseQuery = [this](QObject* s, bool& c) { FormCloseQuery(s, c); };
    OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
    // Unregistered in the destructor, so the view lookup never returns a destroyed window.
    RegisterView<EntryWindowView>(this);
}

Teingabe::~Teingabe()
{
    UnregisterView<EntryWindowView>(this);
    // Only cleared when it still points at this instance.
    if (eingabe == this)
        eingabe = nullptr;
}

void Teingabe::createActions()
{
    ActionManager1 = new TActionList(this);
    ActionManager1->setObjectName(QStringLiteral("ActionManager1"));
    ImageList1 = new TImageList(this, 16, 16);
    // Adding the glyphs in enum order makes each enum value its image index.
    for (int g = ngFirst; g <= ngCancel; ++g)
        ImageList1->Add(navGlyph(TNavGlyph(g)));
    ActionManager1->SetImages(ImageList1);

    // The text-only actions (templates through help) pass -1 instead of a glyph index.
    auto make = [this](const char* name, const QString& caption, const QString& hint, int image) {
        auto* a = new TAction(ActionManager1, QString::fromLatin1(name));
        a->SetCaption(caption);
        a->SetHint(hint);
        a->SetImageIndex(image);
        return a;
    };
    DataSetFirst1 = make("DataSetFirst1", QString(), tr("Erste (älteste) Einheit"), ngFirst);
    DataSetPrior1 = make("DataSetPrior1", QString(), tr("Vorherige Einheit"), ngPrior);
    DataSetNext1 = make("DataSetNext1", QString(), tr("Nächste Einheit"), ngNext);
    DataSetLast1 = make("DataSetLast1", QString(), tr("Letzte (neueste) Einheit"), ngLast);
    DataSetInsert1 = make("DataSetInsert1", QString(), tr("Neue Einheit"), ngInsert);
    DataSetDelete1 = make("DataSetDelete1", QString(), tr("Einheit löschen"), ngDelete);
    DataSetPost1 = make("DataSetPost1", QString(), tr("Speichern"), ngPost);
    DataSetCancel1 = make("DataSetCancel1", QString(), tr("Verwerfen"), ngCancel);
    Action1 = make("Action1", tr("Mustereinheiten"), tr("Mustereinheiten"), -1);
    Action2 = make("Action2", tr("Zeit.Stat."), tr("Zeitraumstatistik"), -1);
    Action3 = make("Action3", tr("Liste"), tr("Liste"), -1);
    Action4 = make("Action4", tr("Drucken"), tr("Drucken"), -1);
    Action5 = make("Action5", tr("Hilfe"), tr("Hilfe"), -1);

    // The dataset actions work on dsDaten as the runtime's standard dataset actions do.
    auto daten = [] { return orvServer ? &orvServer->daten : nullptr; };
    // Execute runs only when a dataset exists. Update enables the action only for an existing,
    // active dataset that also meets the action's own condition.
    auto onData = [this, daten](TAction* a, std::function<void(TDataSet&)> run,
                                std::function<bool(TDataSet&)> enabled) {
        a->OnExecute = [daten, run](QObject*) {
            RunGuarded([&] {
                if (TDataSet* d = daten())
                    run(*d);
            });
        };
        a->OnUpdate = [a, daten, enabled](QObject*) {
            TDataSet* d = daten();
            a->SetEnabled(d && d->Active() && enabled(*d));
        };
    };
    onData(
        DataSetFirst1, [](TDataSet& d) { d.First(); }, [](TDataSet& d) { return !d.Bof(); });
    onData(
        DataSetPrior1, [](TDataSet& d) { d.Prior(); }, [](TDataSet& d) { return !d.Bof(); });
    onData(
        DataSetNext1, [](TDataSet& d) { d.Next(); }, [](TDataSet& d) { return !d.Eof(); });
    onData(
        DataSetLast1, [](TDataSet& d) { d.Last(); }, [](TDataSet& d) { return !d.Eof(); });
    // A new unit is typed from its first field, the sport, when the unit page shows it.
    onData(
        DataSetInsert1,
        [this](TDataSet& d) {
            // Focus goes to the sport box only when the unit page is current and the box is
            // visible; otherwise the focus stays where it is.
            d.Insert();
            if (PageControl2->currentWidget() == TabSheet4 && DBLookupComboBox1->isVisible())
                DBLookupComboBox1->setFocus(Qt::TabFocusReason);
        },
        [](TDataSet& d) { return d.CanModify(); });
    // Deletion goes through DataSetDelete1Execute, which handles the explorer page and asks for
    // confirmation.
    onData(
        DataSetDelete1, [this](TDataSet&) { DataSetDelete1Execute(DataSetDelete1); },
        [](TDataSet& d) { return d.CanModify() && !d.IsEmpty(); });
    onData(
        DataSetPost1, [](TDataSet& d) { d.Post(); }, [](TDataSet& d) { return d.Editing(); });
    onData(
        DataSetCancel1, [](TDataSet& d) { d.Cancel(); }, [](TDataSet& d) { return d.Editing(); });

    // The templates and the period statistics are the main window's actions and follow them.
    Action1->OnExecute = Handler(this, &Teingabe::Action1Execute);
    // Mirrors the main window's templates action; without that action the button stays disabled.
    Action1->OnUpdate = [this](QObject*) {
        TAction* templates = MainWindowAction(MainAction::Action22);
        Action1->SetEnabled(templates && templates->Enabled());
    };
    Action2->OnExecute = Handler(this, &Teingabe::Action2Execute);
    Action2->OnUpdate = [this](QObject*) {
        TAction* periodStatistics = MainWindowAction(MainAction::StatZeitraum1);
        Action2->SetEnabled(periodStatistics && periodStatistics->Enabled());
    };
    // "Liste" and "Drucken" print through the data module's report project.
    Action3->OnExecute = Handler(this, &Teingabe::Action3Execute);
    // "Liste" needs an active table. "Drucken" also needs a unit: a stored one, or one in edit,
    // such as a new unit in an empty table.
    Action3->OnUpdate = [this, daten](QObject*) { Action3->SetEnabled(daten() && daten()->Active()); };
    Action4->OnExecute = Handler(this, &Teingabe::Action4Execute);
    Action4->OnUpdate = [this, daten](QObject*) {
        Action4->SetEnabled(daten() && daten()->Active() && (!daten()->IsEmpty() || daten()->Editing()));
    };
    Action5->OnExecute = Handler(this, &Teingabe::Action5Execute);

    ActionToolBar1->setIconSize(QSize(16, 16));
    ActionToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ActionToolBar1->setMovable(false);
    const QList<QList<TAction*>> groups = {
        {DataSetFirst1, DataSetPrior1, DataSetNext1, DataSetLast1},
        {DataSetInsert1, DataSetDelete1, DataSetPost1, DataSetCancel1},
        {Action1, Action2},
        {Action3, Action4},
        {Action5},
    };
    // Puts a separator before every group except the first.
    for (int g = 0; g < groups.size(); ++g) {
        if (g > 0)
            ActionToolBar1->addSeparator();
        for (TAction* a : groups[g])
            AddActionButton(ActionToolBar1, a);
    }
    // Tab reaches the tool bar too ("Neue Einheit", "Speichern" ...), Space presses a button.
    LetKeyboardReachButtons(ActionToolBar1);
    // "Neue Einheit" has a key of its own, Insert, wherever the control with the focus has no use
    // for it (the split grid keeps Insert for a new split, an editable list for a new row).
    // Ctrl+N stays the main window's new athlete.
    Events(this).OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) {
        // Only a plain Insert passes; KeypadModifier is tolerated so the number pad's Insert works
        // too.
        if (key != Qt::Key_Insert || (shift & ~Qt::KeypadModifier))
            return;
        // When Execute reports the action ran, the key is cleared so no other handler acts on it.
        // A disabled action lets Insert through.
        if (DataSetInsert1->Execute())
            key = 0;
    };
    // Ctrl+S saves the unit being edited wherever the focus is in the window; no other command
    // of the program has that key.
    DataSetPost1->SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // This context fires the shortcut only while the focus is in this window or its children.
    // Adding the action to the window is what gives it that scope.
    DataSetPost1->qaction()->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(DataSetPost1->qaction());
    // One update pass sets the enabled states before the first idle update runs.
    for (TAction* a : ActionManager1->Actions())
        a->Update();
}

void Teingabe::setUpControls()
{
    // The page was laid out for the small dialog font; the scaling enlarges it with the page.
    QFont small = Panel7->font();
    // 8 points is the base size that scaleUnitPage enlarges.
    small.setPointSizeF(8);
    Panel7->setFont(small);
    // The content scrolls where the scaled page is taller than the window (wide screens with
    // little height).
    ScrollBox1 = new QScrollArea(TabSheet4);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setGeometry(Panel7->geometry());
    ScrollBox1->setWidget(Panel7);
    // Lowered so the panels that XPButton9Click places at the scroll area's top draw above it.
    ScrollBox1->lower();
    KeepFocusInView(ScrollBox1);
    // The top stays fixed and the rest of the sheet is filled. For example, a top of 30 on a
    // 600×400 sheet gives a scroll area of 600×370.
    Events(TabSheet4).OnResize = [this](QObject*) {
        const int top = ScrollBox1->y();
        ScrollBox1->setGeometry(0, top, TabSheet4->width(), TabSheet4->height() - top);
    };

    // Page switches the user starts ask first; a refused switch keeps the page.
    PageControlEvents(PageControl2).OnChanging = [this](QObject* s, bool& allow) { PageControl2Changing(s, allow); };
    PageControlEvents(PageControl2).OnChange = [this](QObject* s) { PageControl2Change(s); };

    DBComboBox1->SetItems(unitfields::weatherChoices());
    // The combo box owns the delegate and deletes it with itself.
    DBComboBox1->view()->setItemDelegate(new WeatherItemDelegate(DBComboBox1));
    DBComboBox2->SetItems(unitfields::windChoices());
    DBComboBox3->SetItems(unitfields::feelingChoices());

    for (TDBEdit* e : {DBEdit7, DBEdit8})
        setPaletteColors(e, clInfoBk);

    // The navigator hints go by button position, so "Speichern" is eighth (nbPost) and "Verwerfen"
    // ninth (nbCancel).
    DBNavigator1->SetVisibleButtons({nbPost});
    DBNavigator1->SetHints(
        {QString(), QString(), QString(), QString(), QString(), QString(), QString(), tr("Speichern")});
    DBNavigator2->SetVisibleButtons({nbCancel});
    DBNavigator2->SetHints(
        {QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), tr("Verwerfen")});

    auto column = [](TDBGrid* grid, const char* field, const QString& title, int width) {
        TColumn* c = grid->Columns().Add();
        c->SetFieldName(QString::fromLatin1(field));
        // An empty title leaves the column's own caption.
        if (!title.isEmpty())
            c->Title().SetCaption(title);
        c->SetWidth(width);
    };
    // Both grids get the same three columns, stay read-only, and on a double click locate the
    // detail row's unit in `daten`.
    for (TDBGrid* grid : {DBGrid1, DBGrid3}) {
        column(grid, "Datum", tr("Datum"), 47);
        column(grid, "formName", tr("Form"), 58);
        column(grid, "sportName", tr("Sportart"), 56);
        grid->SetReadOnly(true);
        grid->OnDblClick = Handler(this, &Teingabe::DBGrid1DblClick);
    }

    XPButton1->OnClick = Handler(this, &Teingabe::XPButton1Click);
    XPButton2->OnClick = Handler(this, &Teingabe::XPButton2Click);
    XPButton3->OnClick = Handler(this, &Teingabe::XPButton3Click);
    XPButton9->OnClick = Handler(this, &Teingabe::XPButton9Click);
    // XPButton12 shares XPButton9's handler, which picks the panel by Sender. The 10/13 and 11/14
    // pairs share handlers the same way.
    XPButton12->OnClick = Handler(this, &Teingabe::XPButton9Click);
    XPButton10->OnClick = Handler(this, &Teingabe::XPButton10Click);
    XPButton13->OnClick = Handler(this, &Teingabe::XPButton10Click);
    XPButton11->OnClick = Handler(this, &Teingabe::XPButton11Click);
    XPButton14->OnClick = Handler(this, &Teingabe::XPButton11Click);
    XPButton16->OnClick = Handler(this, &Teingabe::XPButton16Click);
    XPButton17->OnClick = Handler(this, &Teingabe::XPButton17Click);
    XPButton4->OnClick = Handler(this, &Teingabe::XPButton4Click);
    XPButton5->OnClick = Handler(this, &Teingabe::XPButton5Click);
    SpeedButton1->OnClick = Handler(this, &Teingabe::SpeedButton1Click);

    Events(DBEdit1).OnEnter = Handler(this, &Teingabe::DBEdit1Enter);
    Events(DBEdit1).OnExit = Handler(this, &Teingabe::DBEdit1Exit);
    Events(DBEdit1).OnKeyPress = Handler(this, &Teingabe::DBEdit1KeyPress);
    Events(DBLookupListBox1).OnExit = Handler(this, &Teingabe::DBLookupListBox1Exit);
    Events(DBLookupListBox1).OnKeyPress = Handler(this, &Teingabe::DBLookupListBox1KeyPress);
    Events(DBLookupListBox1).OnDblClick = Handler(this, &Teingabe::DBLookupListBox1DblClick);
    Events(DBEdit4).OnEnter = Handler(this, &Teingabe::DBEdit4Enter);
    Events(DBEdit4).OnExit = Handler(this, &Teingabe::DBEdit4Exit);
    Events(DBEdit6).OnExit = Handler(this, &Teingabe::DBEdit6Exit);
    Events(DBEdit10).OnExit = Handler(this, &Teingabe::DBEdit10Exit);
    // The route list under "Ort" and the description's hint belong to their field while it has
    // the focus. The field's exit does not run when the focus goes to another window (or the
    // window is hidden with it): any focus elsewhere takes them away.
    connect(qApp, &QApplication::focusChanged, this, [self = LivePointer<Teingabe>(this)](QWidget*, QWidget* now) {
        if (Teingabe* window = self.get())
            window->followFocus(now);
    });
}

void Teingabe::followFocus(QWidget* now)
{
    // `now` is null when the focus leaves the application; then both the hint and the route list
    // go.
    if (descriptionHint_ && now != DBEdit4)
        hideDescriptionHint();
    if (DBLookupListBox1->isVisible() && now != DBEdit1 && now != DBLookupListBox1)
        DBLookupListBox1->hide();
}

void Teingabe::bindControls()
{
    // Without a server the controls stay unbound, and the unit field labels are not named either.
    if (!orvServer)
        return;
    BindDataControls(this, [](const QString& name) { return orvServer->FindDataSource(name); });
    NameUnitFieldLabels(this);
}

// ---------------------------------------------------------------------------------------------
// Window

void Teingabe::fitToWorkArea()
{
    MainWindowView* main = View<MainWindowView>();
    if (!main)
        return;
    QWidget* area = main->workArea();
    // As a child of the work area it fills the area's local rectangle.
    if (parentWidget() == area) {
        setGeometry(area->rect());
        return;
    }
    // A window of its own: over the work area in screen coordinates.
    const QPoint topLeft = area->mapToGlobal(QPoint(0, 0));
    // For example, an area at screen position (200,100) sized 800×600 gives the window the
    // geometry (200,100,800,600).
    setGeometry(QRect(topLeft, area->size()));
}

void Teingabe::scaleUnitPage()
{
    // Set first, so FormShow scales at most once per window.
    scaled_ = true;
    // Scales in proportion to the screen width against the design width of 800, for example
    // 1024/800 on a screen 1024 pixels wide.
    ScaleBy(Panel7, ScreenWidth(), kDesignScreenWidth);
    // The two buttons are resized to match the heights of their scaled neighbours.
    XPButton1->resize(XPButton1->width(), DBDateTimePicker1->height());
    XPButton3->resize(XPButton3->width(), DBEdit12->height() - 2);
}

void Teingabe::FormShow(QObject*)
{
    fitToWorkArea();

    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    // The second argument lets the key be created when it is missing.
    reg.OpenKey(QString::fromLatin1(kProgramRegistryKey), true);
    bool scaleAllowed = true;
    if (reg.ValueExists(QStringLiteral("noscale"))) {
        try {
            scaleAllowed = !reg.ReadBool(QStringLiteral("noscale"));
        } catch (const ERegistryException&) {
            scaleAllowed = true;  // a value that is no Boolean does not switch scaling off
        }
    }
    reg.CloseKey();
    const int width = ScreenWidth();
    // Skipped when the width is unknown (0), equals the design width, was already scaled, or
    // scaling is switched off.
    if (width > 0 && width != kDesignScreenWidth && !scaled_ && scaleAllowed)
        scaleUnitPage();

    // Sets the main window's tools for the current page before the start page is chosen.
    PageControl2Change(PageControl2);
    // The block view shows the blocks of the database just opened.
    if (NavigatorView* navigator = View<NavigatorView>(); navigator && navigator->XPButton9Down())
        navigator->ChangeNavItem();
    // No field is entered before the user chooses one.
    PageControl2->setFocus();
    if (!orvServer || !orvServer->config.Active())
        return;
    // Called with no field, as if the whole unit had changed, so dependent displays show the
    // current unit.
    orvServer->dsDatenDataChange(&orvServer->dsDaten, nullptr);

    // The configured start page is compared with the localised page names. A value matching none
    // of them leads to the unit page.
    const QString start = orvServer->config.FieldByName(QStringLiteral("cfg_startfenster"))->AsString();
    QWidget* page = nullptr;
    if (start == LoadStr(msg::StartPageSplits))
        page = TabSheet5;
    else if (start == LoadStr(msg::StartPageExplorer))
        page = TabSheet6;
    else if (start == LoadStr(msg::StartPageDiaryWeek) || start == LoadStr(msg::StartPageDiaryMonth))
        page = TabSheet1;  // the planner's month view joins with the planner
    if (page) {
        PageControl2->setCurrentWidget(page);
        PageControl2Change(PageControl2);
        // The month view is reached by pressing the planner's month button after its page is open.
        if (start == LoadStr(msg::StartPageDiaryMonth) && terminFrame) {
            terminFrame->XPButton2->SetDown(true);
            terminFrame->XPButton2->Click();
        }
    } else if (PageControl2->currentWidget() != TabSheet4) {
        PageControl2->setCurrentWidget(TabSheet4);
        PageControl2Change(PageControl2);
    }

    // `cfg_kommentar` decides whether the comment panel starts open.
    if (orvServer->config.FieldByName(QStringLiteral("cfg_kommentar"))->AsBoolean())
        XPButton17Click(XPButton17);
    else
        XPButton16Click(XPButton16);
}

void Teingabe::FormCloseQuery(QObject*, bool& CanClose)
{
    // Starts as allowed, so a close during closing, or one without a server, passes unasked.
    CanClose = true;
    // Closing the entry window closes the database: nothing a window holds in edit (the unit,
    // the diary text, a split row) is thrown away unasked, and a save that fails (or Abbrechen)
    // keeps the database open with it still in edit.
    if (closing_ || !orvServer)
        return;
    CanClose = orvServer->closeQuery();
}

void Teingabe::FormClose(QObject*, TCloseAction&)
{
    if (closing_)
        return;
    // Guards a nested close during the steps below from running them twice.
    closing_ = true;
    if (MainWindowView* main = View<MainWindowView>()) {
        // The main window is put back to its start views before the database closes.
        main->setNavigator(TNavigatorView::Start);
        main->setTool(TToolView::None, true);
    }
    if (orvServer)
        orvServer->closeDatabase();
    closing_ = false;
}

// ---------------------------------------------------------------------------------------------
// Pages

bool Teingabe::selectPage(QWidget* page)
{
    // Returns whether the switch took place; it goes through the same OnChanging check as a user's
    // switch.
    return PageControlEvents(PageControl2).SelectPage(page);
}

void Teingabe::PageControl2Changing(QObject*, bool& AllowChange)
{
    // A switch is held up only while an active `daten` has a unit in edit.
    AllowChange = true;
    if (!orvServer || !orvServer->daten.Active() || !orvServer->daten.Editing())
        return;
    // No: the unit stays in its edit state.
    AllowChange = PostOrKeepAfterAsking(orvServer->daten, LoadStr(msg::AskSaveUnit));
}

void Teingabe::PageControl2Change(QObject*)
{
    MainWindowView* main = View<MainWindowView>();
    if (!main)
        return;
    // Clears the tool first, so a page with no tool of its own leaves none shown.
    main->setTool(TToolView::None, true);
    QWidget* page = PageControl2->currentWidget();
    if (page == TabSheet4) {
        // With a configuration open, the tool comes from the server's navigator setting; otherwise
        // the Bio tool is shown.
        main->setTool(orvServer && orvServer->config.Active() ? orvServer->getNavigatorDB() : TToolView::Bio, true);
        for (ToolMenuItem item : {ToolMenuItem::Bio1, ToolMenuItem::Equipment1, ToolMenuItem::QuickStat1})
            main->showToolMenuItem(item);
        main->setToolButtonItem(ToolMenuItem::Bio1);
    } else if (page == TabSheet1) {
        main->setTool(TToolView::None, true);
        main->setNavigator(TNavigatorView::Terminplaner);
        // Refreshes the planner frame as its own button does.
        if (terminFrame)
            terminFrame->XPButton1Click(terminFrame->XPButton1);
    } else if (page == TabSheet5) {
        // The split query is renewed before the split tool shows it.
        updateZwSql();
        main->setTool(TToolView::Zwischenzeit, true);
        main->showToolMenuItem(ToolMenuItem::Zwischenzeiten1);
        main->setToolButtonItem(ToolMenuItem::Zwischenzeiten1);
    }
    // The navigator and the explorer setup below only run while the window is visible.
    if (!isVisible())
        return;
    if (page == TabSheet4 || page == TabSheet5) {
        if (main->getNavigator() != TNavigatorView::Navigator)
            main->setNavigator(TNavigatorView::Navigator);
    } else if (page == TabSheet6) {
        main->setNavigator(TNavigatorView::Explorer);
        // The preview shows the explorer's row: its query opens with the page when no list has
        // filled it yet (the database's open leaves it closed), over no unit, as the list shows
        // none until a node of the tree is chosen.
        if (orvServer && orvServer->orvDB.Connected() && !orvServer->explorer.Active())
            fillExplorer(QStringLiteral("0 = 1"), false);
        main->setTool(TToolView::Vorschau, true);
        main->showToolMenuItem(ToolMenuItem::Vorschau1);
        main->setToolButtonItem(ToolMenuItem::Vorschau1);
    }
}

void Teingabe::DBEdit6Exit(QObject*)
{
    TDataSet& d = orvServer->daten;
    // Acts only on a unit in edit, and only when the configuration wants the level from pace
    // (`false`) rather than pulse.
    if (!d.Editing() || !AutoLoadLevelWanted(orvServer->config, false))
        return;
    d.FieldByName(QStringLiteral("Belastungsstufe"))
        ->SetAsInteger(get5000BelStufe(d.FieldByName(QStringLiteral("minkm"))->AsDateTime()));
}

void Teingabe::DBEdit10Exit(QObject*)
{
    TDataSet& d = orvServer->daten;
    // The same as DBEdit6Exit, but with `true`: the level is taken from the pulse.
    if (!d.Editing() || !AutoLoadLevelWanted(orvServer->config, true))
        return;
    d.FieldByName(QStringLiteral("Belastungsstufe"))
        ->SetAsInteger(getHfBelStufe(d.FieldByName(QStringLiteral("Puls"))->AsInteger()));
}

int Teingabe::get5000BelStufe(TDateTime pace)
{
    // The pace level is judged against the configured 5000 m time.
    return LoadLevelByPace(orvServer->orvDB, orvServer->config.FieldByName(QStringLiteral("cfg_5000m"))->Value(), pace);
}

int Teingabe::getHfBelStufe(int pulse)
{
    return LoadLevelByPulse(orvServer->orvDB, pulse);
}

// ---------------------------------------------------------------------------------------------
// What the data module asks

bool Teingabe::hasOwnFocus() const
{
    // True only when the window widget itself holds the focus, not one of its children.
    return QApplication::focusWidget() == this;
}

bool Teingabe::splitPageShown() const
{
    return PageControl2->currentWidget() == TabSheet5;
}

void Teingabe::leaveTimeAndPulse()
{
    // Recomputes the load level as if the user had left both fields. When both apply, the pulse
    // level is written last and remains.
    DBEdit6Exit(DBEdit6);
    DBEdit10Exit(DBEdit10);
}

void Teingabe::setControlColors(const QString& control, TColor color, std::optional<TColor> fontColor)
{
    // Finds the control by object name; an unknown name changes nothing.
    if (auto* w = findChild<QWidget*>(control))
        setPaletteColors(w, color, fontColor);
}

// ---------------------------------------------------------------------------------------------
// Unit page

void Teingabe::editUnit()
{
    if (!orvServer->daten.Editing())
        orvServer->daten.Edit();
}

void Teingabe::XPButton1Click(QObject*)
{
    // The date is written through the edit buffer, so edit state comes first.
    editUnit();
    orvServer->daten.FieldByName(QStringLiteral("Datum"))->SetAsDateTime(Date());
}

void Teingabe::XPButton5Click(QObject*)
{
    if (PulsGewicht)
        PulsGewicht->ShowModal();
}

void Teingabe::XPButton2Click(QObject*)
{
    editUnit();
    TField* meter = orvServer->daten.FieldByName(QStringLiteral("Meter"));
    // The current metres become the dialog's default. The unit stays in edit even if the dialog is
    // cancelled.
    QString value = IntToStr(meter->AsLargeInt());
    // Whole metres, whatever unit the sport shows its distance in.
    if (InputQuery(LoadStr(msg::InputCaption), LoadStr(msg::DistanceInMetres), value))
        meter->SetAsInteger(StrToInt(value.trimmed()));
}

void Teingabe::XPButton3Click(QObject*)
{
    TDataSet& daten = orvServer->daten;
    // Gli is written only after edit state is set; when the computation throws, the unit is in
    // edit and Gli is left unchanged.
    editUnit();
    try {
        const QString index =
            PerformanceIndexText(daten.FieldByName(QStringLiteral("Meter"))->AsString(),
                                 daten.FieldByName(QStringLiteral("kmh"))->AsString(),
                                 orvServer->config.FieldByName(QStringLiteral("cfg_maxpuls"))->AsString(),
                                 daten.FieldByName(QStringLiteral("Puls"))->AsString());
        daten.FieldByName(QStringLiteral("Gli"))->SetAsString(index);
    } catch (const ENoPerformanceIndex& e) {
        // The heart rates give no index: said in those words, Gli stays.
        MessageDlg(e.Message(), mtError, {mbOK});
    } catch (const std::exception&) {
        // A missing value or equal heart rates: the index cannot be computed, Gli stays.
        MessageDlg(LoadStr(msg::MissingCalculationValues), mtError, {mbOK});
    }
}

void Teingabe::XPButton9Click(QObject* Sender)
{
    // XPButton12 opens the split page's block panel (Panel14) at Panel11's top; any other sender
    // toggles Panel3 at the scroll area's top.
    const bool split = Sender == XPButton12;
    QFrame* panel = split ? Panel14 : Panel3;
    panel->move(panel->x(), split ? Panel11->y() : ScrollBox1->y());
    panel->setVisible(!panel->isVisible());
    panel->raise();
}

void Teingabe::XPButton11Click(QObject*)
{
    // Both block panels close, whichever is open.
    Panel3->hide();
    Panel14->hide();
}

void Teingabe::XPButton10Click(QObject* Sender)
{
    // The panels close before the unit is located, so it is not hidden behind them.
    XPButton11Click(Sender);
    DBGrid1DblClick(Sender);
}

void Teingabe::DBGrid1DblClick(QObject*)
{
    TDataSet& detail = orvServer->datenblockdetail;
    // Without a detail row there is no unit to locate.
    if (!detail.Active() || detail.IsEmpty())
        return;
    // When no unit has this id, the current unit stays.
    orvServer->daten.Locate(QStringLiteral("dat_id"), detail.FieldByName(QStringLiteral("dat_Id"))->AsInteger());
}

void Teingabe::XPButton16Click(QObject*)
{
    Panel4->hide();
    // XPButton17 takes the hidden panel's place and is raised so it is not covered.
    XPButton17->show();
    XPButton17->raise();
}

void Teingabe::XPButton17Click(QObject*)
{
    Panel4->show();
    XPButton17->hide();
}

void Teingabe::XPButton4Click(QObject*)
{
    // Equipment is linked to a stored unit only: an unsaved one is saved first, on request.
    TTable& daten = orvServer->daten;
    if (daten.Editing()) {
        if (MessageDlg(LoadStr(msg::EquipmentSaveUnitFirst), mtConfirmation, mbYesNo) != mrYes)
            return;
        daten.Post();
    }
    // The dialog is parented to the main window.
    ModalForm<TEquipment> dialog(Equipment, MainWindowWidget());
    dialog->ShowModal();
}

void Teingabe::DBEdit1Enter(QObject*)
{
    // Without routes there is nothing to choose from.
    if (!orvServer->strecke.Active() || orvServer->strecke.IsEmpty())
        return;
    // Unlike the frame's list, this one keeps its place in the page layout.
    DBLookupListBox1->show();
    DBLookupListBox1->raise();
}

void Teingabe::DBEdit1Exit(QObject*)
{
    DBLookupListBox1->setVisible(QApplication::focusWidget() == DBLookupListBox1);
}

void Teingabe::DBEdit1KeyPress(QObject*, QChar&)
{
    // Any typed character hides the list, so the user can type a name freely.
    DBLookupListBox1->hide();
}

void Teingabe::DBLookupListBox1Exit(QObject*)
{
    DBLookupListBox1->setVisible(QApplication::focusWidget() == DBEdit1);
}

void Teingabe::DBLookupListBox1KeyPress(QObject* Sender, QChar& Key)
{
    // Every key hides the list; Enter also takes the selected route over.
    DBLookupListBox1->hide();
    if (Key == QChar(13))
        DBLookupListBox1DblClick(Sender);
}

void Teingabe::DBLookupListBox1DblClick(QObject* Sender)
{
    DBLookupListBox1->hide();
    unitfields::takeOverNamedRoute(Sender);
}

void Teingabe::DBEdit4Enter(QObject*)
{
    showDescriptionHint();
}

void Teingabe::DBEdit4Exit(QObject*)
{
    hideDescriptionHint();
}

void Teingabe::showDescriptionHint()
{
    // At most one hint at a time, and none without an active table or with an empty description.
    if (descriptionHint_ || !orvServer->daten.Active())
        return;
    const QString text = orvServer->daten.FieldByName(QStringLiteral("Streckenbeschreibung"))->AsString();
    if (text.isEmpty())
        return;
    // Parented to Panel7, so it scrolls and scales with the page. It sits just below DBEdit4, at
    // most 250 pixels wide with wrapped text.
    descriptionHint_ = new QLabel(text, Panel7);
    descriptionHint_->setObjectName(QStringLiteral("DescriptionHint"));
    descriptionHint_->setWordWrap(true);
    descriptionHint_->setFrameShape(QFrame::Box);
    descriptionHint_->setMargin(2);
    descriptionHint_->setAutoFillBackground(true);
    QPalette pal = descriptionHint_->palette();
    pal.setColor(QPalette::Window, ToQColor(clInfoBk));
    descriptionHint_->setPalette(pal);
    descriptionHint_->setMaximumWidth(250);
    descriptionHint_->adjustSize();
    const QPoint below = DBEdit4->mapTo(Panel7, QPoint(0, DBEdit4->height()));
    descriptionHint_->move(below);
    descriptionHint_->show();
    descriptionHint_->raise();
}

void Teingabe::hideDescriptionHint()
{
    // Deleting null is harmless, so this may run when no hint is shown.
    delete descriptionHint_;
    descriptionHint_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Actions

void Teingabe::DataSetDelete1Execute(QObject*)
{
    // While the explorer page is shown, its selected unit is the one the user sees.
    if (PageControl2->currentWidget() == TabSheet6) {
        deleteExplorerUnit();
        return;
    }
    // Only an explicit Yes deletes the unit.
    if (MessageDlg(LoadStr(msg::ConfirmDeleteUnit), mtConfirmation, mbYesNo) == mrYes)
        orvServer->daten.Delete();
}

void Teingabe::SpeedButton1Click(QObject*)
{
    // The diary window is shown modally over the main window.
    ModalForm<Tdiary> window(diary, MainWindowWidget());
    window->ShowModal();
}

void Teingabe::Action1Execute(QObject*)
{
    if (TAction* templates = MainWindowAction(MainAction::Action22))
        templates->Execute();
}

void Teingabe::Action2Execute(QObject*)
{
    if (TAction* periodStatistics = MainWindowAction(MainAction::StatZeitraum1))
        periodStatistics->Execute();
}

void Teingabe::Action3Execute(QObject*)
{
    // The list report reopens the project each time; a single unit opens it only when it is
    // inactive.
    printReport(QStringLiteral("Liste"), true);
}

void Teingabe::Action4Execute(QObject*)
{
    printReport(QStringLiteral("Einheit"), false);
}

void Teingabe::printReport(const QString& name, bool reopen)
{
    TReportProject& project = orvServer->orvreports;
    if (reopen || !project.Active())
        project.Open();
    // The preview belongs to the top-level window holding this one.
    orvServer->RvSystem1.SetPreviewOwner(window());
    // A report that cannot be selected is not run.
    if (project.SelectReport(name, false))
        project.Execute();
}

void Teingabe::Action5Execute(QObject*)
{
    bool callHelp = true;
    // Without a main window view no help is shown; `callHelp` goes to showHelp as a variable.
    if (MainWindowView* main = View<MainWindowView>())
        main->showHelp(1, QStringLiteral("Einheiteneingabe"), callHelp);
}
