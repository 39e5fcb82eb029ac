/*
 * The week page of the diary: seven day panels, each with a header label, a read-only grid and its
 * own query over daten, plus a memo bound to the diary table. showData opens each query for one
 * day, from the given date onward, and selects the first day. B2 selects a day when its header is
 * clicked or its grid gets the focus. It highlights that header, stores any diary text still being
 * typed, and filters tagebuch to the day. A double click or the popup menu opens a row's unit in
 * the entry window, or inserts a new unit dated with the day of the grid the menu was opened on.
 */
#include "traininglog/kalendertag.h"

#include "ui_kalendertag.h"

#include <QContextMenuEvent>
#include <QPainter>

#include "core/language.h"
#include "core/messageids.h"
#include "core/navigatorview.h"
#include "core/orvdatabase.h"
#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "core/views.h"
#include "platform/db/fields.h"
#include "platform/rtl/graphics.h"
#include "platform/vcl/databinding.h"
#include "platform/vcl/events.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/plannerfill.h"

TfrmKalTag* frmKalTag = nullptr;

namespace {

// The names of the queries and data sources, Monday to Sunday, in the same order as panels_,
// headers_ and grids_.
const char* const kDayNames[TfrmKalTag::kDays] = {"adoMontag",  "adoDienstag", "adoMittwoch", "adoDonnerstag",
                                                  "adoFreitag", "adoSa",       "adoSo"};
const char* const kSourceNames[TfrmKalTag::kDays] = {"dsMontag",  "dsDienstag", "dsMittwoch", "dsDonnerstag",
                                                     "dsFreitag", "dsSa",       "dsSo"};

// The units of one day, whole days as date values: no date text the engine could read with day
// and month swapped.
const char* const kDaySql = "SELECT * FROM daten WHERE Datum >= :von AND Datum < :bis ORDER BY Datum, Startzeit";

// A colour read from a lookup table; -1 (the window colour) for a missing row or value.
int colourOf(const QVariant& v)
{
    // A value that does not convert to an integer also gives -1, not 0.
    bool ok = false;
    const int c = v.toInt(&ok);
    return v.isNull() || !ok ? -1 : c;
}

}  // namespace

TfrmKalTag::TfrmKalTag(QWidget* Owner) : TFrame(Owner), ui(std::make_unique<Ui::TfrmKalTag>())
{
    ui->setupUi(this);
    Panel1 = ui->Panel1;
    Montag = ui->Montag;
    dienstag = ui->dienstag;
    Mittwoch = ui->Mittwoch;
    donnerstag = ui->donnerstag;
    freitag = ui->freitag;
    samstag = ui->samstag;
    sonntag = ui->sonntag;
    Panel3 = ui->Panel3;
    Panel4 = ui->Panel4;
    Panel5 = ui->Panel5;
    Panel6 = ui->Panel6;
    Panel7 = ui->Panel7;
    Panel9 = ui->Panel9;
    Panel13 = ui->Panel13;
    DBGrid1 = ui->DBGrid1;
    DBGrid2 = ui->DBGrid2;
    DBGrid3 = ui->DBGrid3;
    DBGrid4 = ui->DBGrid4;
    DBGrid5 = ui->DBGrid5;
    DBGrid6 = ui->DBGrid6;
    DBGrid7 = ui->DBGrid7;
    Panel2 = ui->Panel2;
    Label1 = ui->Label1;
    DBMemo1 = ui->DBMemo1;
    DBNavigator1 = ui->DBNavigator1;
    // All three arrays are filled in the same day order, so indexOf maps a day's panel, header or
    // grid to one index.
    panels_ = {Montag, dienstag, Mittwoch, donnerstag, freitag, samstag, sonntag};
    headers_ = {Panel3, Panel4, Panel5, Panel6, Panel7, Panel9, Panel13};
    grids_ = {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5, DBGrid6, DBGrid7};

    // Data sources are found by name on the server; without a server, the controls stay unbound.
    BindDataControls(this, [](const QString& n) { return orvServer ? orvServer->FindDataSource(n) : nullptr; });
    DBNavigator1->SetVisibleButtons({nbPost, nbCancel});
    DBMemo1->setTabChangesFocus(true);  // Tab walks on to Post and Cancel

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    SetFlatMenuStyle(PopupMenu1);
    Wechselnzu1 = PopupMenu1->addAction(tr("&Wechseln zu:"));
    Wechselnzu1->setObjectName(QStringLiteral("Wechselnzu1"));
    PopupMenu1->addSeparator();
    AktiveEinheit1 = PopupMenu1->addAction(tr("  &Aktive Einheit"));
    AktiveEinheit1->setObjectName(QStringLiteral("AktiveEinheit1"));
    NeueEinheit1 = PopupMenu1->addAction(tr("  &Neue Einheit"));
    NeueEinheit1->setObjectName(QStringLiteral("NeueEinheit1"));
    connect(AktiveEinheit1, &QAction::triggered, this,
            [this] { Handler(this, &TfrmKalTag::AktiveEinheit1Click)(AktiveEinheit1); });
    connect(NeueEinheit1, &QAction::triggered, this,
            [this] { Handler(this, &TfrmKalTag::NeueEinheit1Click)(NeueEinheit1); });

    struct GridColumn {
        const char* field;
        int width;
    };
    // A width of 0 adds the column but hides it.
    static const GridColumn columns[] = {{"Sportart", 0},   {"Startzeit", 61}, {"lDistanz", 66},
                                         {"lSportart", 87}, {"lForm", 72},     {"Ort", 126}};
    for (int i = 0; i < kDays; ++i) {
        TQuery& q = days[size_t(i)];
        q.SetName(QString::fromLatin1(kDayNames[i]));
        q.SetReadOnly(true);
        q.SetSQLText(QString::fromLatin1(kDaySql));
        DeclareUnitColumns(q);
        q.AddField(QStringLiteral("akplatz"), ftSmallint);
        q.AddField(QStringLiteral("trainingsblock"), ftInteger);
        q.FieldByName(QStringLiteral("Startzeit"))->SetDisplayFormat(QStringLiteral("hh:mm"));
        // Without a server at this point, showData connects the query later.
        if (orvServer) {
            q.SetConnection(&orvServer->orvDB);
            q.AddLookupField(QStringLiteral("lSportart"), ftString, 24, &orvServer->sportart,
                             QStringLiteral("Sportart"), QStringLiteral("Spo_Id"), QStringLiteral("Spo_Name"));
            q.AddLookupField(QStringLiteral("lForm"), ftString, 24, &orvServer->form, QStringLiteral("Form"),
                             QStringLiteral("For_Id"), QStringLiteral("For_Form"));
        }
        // Every day's query shares one handler for this calculated field, whatever the handler's
        // name.
        q.AddField(QStringLiteral("lDistanz"), ftString, 14, fkCalculated);
        q.OnCalcFields = [this](TDataSet* ds) { RunGuarded([&] { adoDienstagCalcFields(ds); }); };
        dsDays[size_t(i)].SetName(QString::fromLatin1(kSourceNames[i]));
        dsDays[size_t(i)].SetDataSet(&q);

        TDBGrid* grid = grids_[size_t(i)];
        grid->SetDataSource(&dsDays[size_t(i)]);
        grid->SetReadOnly(true);
        grid->SetOptions(dgColumnResize | dgRowSelect);
        for (const GridColumn& c : columns) {
            TColumn* col = grid->Columns().Add();
            col->SetFieldName(QString::fromLatin1(c.field));
            if (c.width > 0)
                col->SetWidth(c.width);
            else
                col->SetVisible(false);
        }
        grid->OnDrawColumnCell = Handler(this, &TfrmKalTag::DBGrid1DrawColumnCell);
        Events(grid).OnDblClick = Handler(this, &TfrmKalTag::DBGrid1DblClick);
        // Focusing a grid selects its day, just as clicking its header does.
        Events(grid).OnEnter = Handler(this, &TfrmKalTag::B2);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& pos) {
            // The menu's actions find their day through PopupComponent, so the grid that opened
            // the menu is recorded before it pops up.
            PopupComponent = grid;
            PopupMenu1->popup(grid->mapToGlobal(pos));
        });
        QLabel* header = headers_[size_t(i)];
        header->setFocusPolicy(Qt::NoFocus);
        Events(header).OnMouseDown = [this](QObject* s, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            Handler(this, &TfrmKalTag::B2)(s);
        };
        // 0 means the day has not been shown yet; showData stores the real dates.
        dayDates_[size_t(i)] = 0;
    }
    Events(Panel1).OnResize = Handler(this, &TfrmKalTag::FrameResize);
    RegisterView<DiaryCalendarView>(this);
}

// The grids are children of the frame, so the base class deletes them after the member data
// sources are gone. They are detached first so they do not keep pointing at those sources.
TfrmKalTag::~TfrmKalTag()
{
    UnregisterView<DiaryCalendarView>(this);
    for (TDBGrid* g : grids_)
        g->SetDataSource(nullptr);
}

int TfrmKalTag::indexOf(QObject* sender) const
{
    for (int i = 0; i < kDays; ++i)
        if (sender == headers_[size_t(i)] || sender == grids_[size_t(i)] || sender == panels_[size_t(i)])
            return i;
    return -1;
}

void TfrmKalTag::showData(TDateTime start)
{
    // The time part is dropped, so each day's range is whole. For example, a start of 3 May at
    // 14:00 gives Monday the range from 3 May 00:00 to 4 May 00:00.
    start = DateOf(start);
    for (int i = 0; i < kDays; ++i) {
        const TDateTime day = start + i;
        headers_[size_t(i)]->setText(FormatDateTime(QStringLiteral("dddd"), day) + QStringLiteral(" (") +
                                     DateToStr(day) + QStringLiteral(")"));
        TQuery& q = days[size_t(i)];
        q.Close();
        // This covers a frame built while there was no server.
        if (orvServer && !q.Connection())
            q.SetConnection(&orvServer->orvDB);
        q.ParamByName(QStringLiteral("von"))->SetAsDateTime(day);
        q.ParamByName(QStringLiteral("bis"))->SetAsDateTime(day + 1);
        // The day is stored for B2, unitDeleted and the new-unit action, which go by this date
        // rather than by the query's parameters.
        dayDates_[size_t(i)] = day;
        q.Open();
    }
    // The first day is selected, which also filters the diary to it.
    B2(DBGrid1);
}

void TfrmKalTag::unitDeleted(const TDeletedUnit& unit)
{
    for (int i = 0; i < kDays; ++i) {
        TQuery& q = days[size_t(i)];
        // Only an open query in browse state, whose day matches the deleted unit's date without
        // its time, is read again.
        if (q.Active() && q.State() == dsBrowse && DateOf(unit.Datum) == dayDates_[size_t(i)])
            q.Refresh();
    }
}

void TfrmKalTag::B2(QObject* Sender)
{
    const int index = indexOf(Sender);
    // A sender that is not one of the seven days changes nothing.
    if (index < 0)
        return;
    // Every header goes back to the plain colours before the selected one is highlighted, so only
    // one header is ever marked.
    for (QLabel* h : headers_) {
        QPalette pal = h->palette();
        pal.setColor(QPalette::Window, ToQColor(clBtnFace));
        pal.setColor(QPalette::WindowText, Qt::black);
        h->setPalette(pal);
    }
    QLabel* header = headers_[size_t(index)];
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, ToQColor(clActiveCaption));
    pal.setColor(QPalette::WindowText, Qt::white);
    header->setPalette(pal);

    const TDateTime day = dayDates_[size_t(index)];
    Label1->setText(LoadStr(msg::DiaryCommentFor) + DateToStr(day));
    TDataSet* diary = orvServer && orvServer->tagebuch.Active() ? &orvServer->tagebuch : nullptr;
    // A text still being typed is stored first, dated with the day it was typed for, before the
    // selected day changes.
    if (diary)
        diary->CheckBrowseMode();
    // The selected day is kept even when no diary is open.
    SelectedDay = day;
    if (!diary)
        return;
    // The date as a fixed month/day/year literal: the filter reads "#5/3/2005#" as 3 May
    // whatever the user's date format.
    diary->SetFilter(QStringLiteral("tgb_datum = ") + JetDateLiteral(day));
    diary->SetFiltered(true);
}

void TfrmKalTag::adoDienstagCalcFields(TDataSet* DataSet)
{
    TField* sport = DataSet->FieldByName(QStringLiteral("Sportart"));
    TField* result = DataSet->FieldByName(QStringLiteral("lDistanz"));
    // A row without a sport shows no distance.
    if (sport->IsNull()) {
        result->Clear();
        return;
    }
    const int sportId = sport->AsInteger();
    TField* meter = DataSet->FieldByName(QStringLiteral("Meter"));
    // Metres past the 64-bit range (written by another program) as they are stored.
    const double value = meter->IsNull() ? 0.0 : meter->AsFloat();
    try {
        result->SetAsString(FloatToStr(GetUnitDistance(sportId, value)) + QStringLiteral(" ") +
                            GetUnitShortName(sportId));
    } catch (const EConvertError&) {
        // A unit whose sport (or the sport's unit) is missing: plain metres, as the plan's print
        // shows them, rather than an error for every row the day lists.
        result->SetAsString(FloatToStr(value) + QStringLiteral(" m"));
    }
}

void TfrmKalTag::DBGrid1DrawColumnCell(QObject* Sender, const QRect& Rect, int DataCol, TColumn* Column,
                                       TGridDrawState State)
{
    auto* grid = qobject_cast<TDBGrid*>(Sender);
    if (!grid || !Column)
        return;
    TDataSet* ds = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    TField* sport = ds ? ds->FindField(QStringLiteral("Sportart")) : nullptr;
    // The lForm column is coloured by the form's colour, looked up by the form name the cell
    // shows. Every other column is coloured by the sport's colour. A missing colour gives the
    // window colour.
    if (sport && !sport->IsNull() && orvServer) {
        int colour = -1;
        if (Column->FieldName().compare(QLatin1String("lForm"), Qt::CaseInsensitive) == 0) {
            TField* f = Column->Field();
            colour = colourOf(orvServer->form.Lookup(QStringLiteral("for_form"), f ? f->AsString() : QString(),
                                                     QStringLiteral("for_farbe")));
        } else {
            colour = colourOf(
                orvServer->sportart.Lookup(QStringLiteral("spo_id"), sport->AsInteger(), QStringLiteral("spo_farbe")));
        }
        // The current row keeps the highlight while the grid has the focus.
        const bool highlighted = (State & gdSelected) && grid->hasFocus();
        // A highlighted row is left to the grid's default selection colours.
        if (!highlighted && grid->Canvas()) {
            grid->Canvas()->setBrush(ToQColor(colour == -1 ? clWindow : TColor(colour)));
            grid->Canvas()->setPen(grid->palette().color(QPalette::Text));
        }
    }
    // The cell is always drawn the default way; only the brush and pen may have been set before.
    grid->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

void TfrmKalTag::FrameResize(QObject*)
{
    // For example, a panel 600 by 301 gives H=100 and W=300: Monday to Wednesday fill the left
    // half, 100 high each. Thursday and Friday fill the right half, and Saturday and Sunday split
    // the last third, 50 and 50. With H=101, Sunday gets the odd pixel: 50 and 51.
    const int H = Panel1->height() / 3;
    const int W = Panel1->width() / 2;
    Montag->setGeometry(0, 0, W, H);
    dienstag->setGeometry(0, H, W, H);
    Mittwoch->setGeometry(0, 2 * H, W, H);
    donnerstag->setGeometry(W, 0, W, H);
    freitag->setGeometry(W, H, W, H);
    samstag->setGeometry(W, 2 * H, W, H / 2);
    sonntag->setGeometry(W, 2 * H + H / 2, W, H - H / 2);
}

bool TfrmKalTag::openUnitOf(TDBGrid* grid, QObject* sender)
{
    if (!grid || !orvServer)
        return false;
    const int index = indexOf(grid);
    if (index < 0)
        return false;
    TQuery& q = days[size_t(index)];
    if (!q.Active() || q.IsEmpty())
        return false;  // an empty day does nothing
    // The unit is found in daten by the row's id. If it cannot be found, the entry page is not
    // switched and false is returned.
    if (!orvServer->daten.Locate(QStringLiteral("dat_id"), q.FieldByName(QStringLiteral("dat_Id"))->Value()))
        return false;
    if (eingabe) {
        eingabe->PageControl2->setCurrentWidget(eingabe->TabSheet4);
        eingabe->PageControl2Change(sender);
    }
    return true;
}

void TfrmKalTag::DBGrid1DblClick(QObject* Sender)
{
    NavigatorView* navigator = View<NavigatorView>();
    // The navigator selects the unit only after it was opened; the popup's Aktive Einheit does not
    // select it there.
    if (openUnitOf(qobject_cast<TDBGrid*>(Sender), Sender) && navigator)
        navigator->selectCurrentUnit();
}

void TfrmKalTag::AktiveEinheit1Click(QObject* Sender)
{
    openUnitOf(PopupComponent, Sender);
}

void TfrmKalTag::NeueEinheit1Click(QObject* Sender)
{
    // The day is the one of the grid the menu was opened on, not SelectedDay.
    const int index = indexOf(PopupComponent);
    if (index < 0 || !orvServer)
        return;
    const TDateTime day = dayDates_[size_t(index)];
    if (eingabe) {
        eingabe->PageControl2->setCurrentWidget(eingabe->TabSheet4);
        eingabe->PageControl2Change(Sender);
    }
    orvServer->daten.Insert();
    // The day as a date value (the new-unit rule may have dated it otherwise).
    orvServer->daten.FieldByName(QStringLiteral("Datum"))->SetAsDateTime(day);
}
