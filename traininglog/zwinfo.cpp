#include "traininglog/zwinfo.h"

#include "ui_zwinfo.h"
#include "ui_zwinfodlg.h"

#include <QPainter>

#include "controls/flatbuttonkeys.h"
#include "core/language.h"
#include "core/mainwindowview.h"
#include "core/orvdatabase.h"
#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "platform/report/printformimage.h"
#include "platform/vcl/events.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/vergleichselect.h"

TzwInfo* zwInfo = nullptr;
TzwInfoDlg* zwInfoDlg = nullptr;

namespace {

// A minimum no row reached: its start mark is no value.
const QString kNoValue = QStringLiteral("–");

constexpr int kValueRows = 28;

// A print glyph for the dialog's print button.
QImage printerGlyph()
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QColor(40, 52, 72));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 8, 5);
    p.setBrush(QColor(150, 160, 175));
    p.drawRect(1, 6, 14, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 8, 5);
    return img;
}

// The table's frame and lines beside its columns.
constexpr int kTableFrame = 8;

// The width of a column of the table: `designed`, or what its longest text needs (drawn 2 pixels
// in from the left, 2 more keep it off the next line).
int columnWidth(const TStringGrid& g, int col, int designed)
{
    const QFontMetrics fm(g.font());
    int width = designed;
    for (int r = 0; r < g.RowCount(); ++r)
        width = std::max(width, fm.horizontalAdvance(g.Cells(col, r)) + 4);
    return width;
}

}  // namespace

QList<ZwInfoRow> ZwInfoRows(const TzwStatistik& st)
{
    auto whole = [](int v) { return QString::number(v); };
    auto number = [](double v) { return FloatToStr(v); };
    auto pace = [](TDateTime t) { return PaceToStr(t); };
    auto speed = [](double v) { return SpeedToStr(v); };
    auto percent = [](double v) { return FormatFloat(QStringLiteral("0.0#"), v); };
    auto section = [](int id) { return ZwInfoRow{LoadStr(id), QString(), true}; };
    auto row = [](int id, const QString& value) { return ZwInfoRow{LoadStr(id), value, false}; };
    return {
        section(msg::InfoPulse),
        row(msg::InfoMaxPulse, whole(st.maxPuls)),
        row(msg::InfoMinPulse, whole(st.minPuls)),
        row(msg::InfoAvgPulse, whole(st.avgPuls)),
        section(msg::InfoDistance),
        row(msg::InfoDistanceUp, number(st.streckeBergauf)),
        row(msg::InfoDistanceDown, number(st.streckeBergab)),
        row(msg::InfoDistanceFlat, number(st.streckeFlach)),
        row(msg::InfoMaxHeight, whole(st.maxHDiff)),
        row(msg::InfoMinHeight, whole(st.minHDiff)),
        row(msg::InfoAvgHeight, whole(st.avgHDiff)),
        row(msg::InfoClimb, number(st.hmBergauf)),
        // The descent in metres, as the panel shows it: a distance down, without a sign.
        row(msg::InfoDescent, whole(-st.hmBergab)),
        row(msg::InfoMaxGradient, number(st.maxSteigung)),
        row(msg::InfoMaxDownGradient, number(st.maxGefaelle)),
        row(msg::InfoAvgGradient, percent(st.avgSteigung)),
        row(msg::InfoAvgDownGradient, percent(st.avgGefaelle)),
        section(msg::InfoPerformance),
        row(msg::InfoMaxPace, pace(st.maxMinKm)),
        row(msg::InfoMinPace, st.noMinMinKm() ? kNoValue : pace(st.minMinKm)),
        row(msg::InfoAvgPace, pace(st.avgMinKm)),
        row(msg::InfoMaxImportKmh, speed(st.maxImportKmh)),
        row(msg::InfoMinImportKmh, speed(st.minImportKmh)),
        row(msg::InfoMaxKmh, speed(st.maxKmh)),
        row(msg::InfoMinKmh, st.noMinKmh() ? kNoValue : speed(st.minKmh)),
        row(msg::InfoAvgKmh, speed(st.avgKmh)),
        row(msg::InfoMaxCadence, whole(st.maxTrittfrequenz)),
        row(msg::InfoAvgCadence, whole(st.avgTrittfrequenz)),
    };
}

QStringList ZwInfoPanelValues(const TzwStatistik& st, int sportId)
{
    auto distance = [sportId](double metres) {
        const int whole = int(Round(metres));
        double value = whole;
        QString unit;
        try {
            value = GetUnitDistance(sportId, whole);
            unit = GetUnitShortName(sportId);
        } catch (const Exception&) {
            unit = QStringLiteral("m");  // a unit without a sport or its unit: plain metres
        }
        return FloatToStr(value) + QLatin1Char(' ') + unit;
    };
    return {QString::number(st.maxHDiff),         QString::number(st.minHDiff),  QString::number(st.maxTrittfrequenz),
            QString::number(st.avgTrittfrequenz), QString::number(st.hmBergauf), QString::number(-st.hmBergab),
            distance(st.streckeBergauf),          distance(st.streckeBergab)};
}

// ---------------------------------------------------------------------------------------------
// The panel.

TzwInfo::TzwInfo(QWidget* Owner) : TFrame(Owner), ui(std::make_unique<Ui::TzwInfo>())
{
    ui->setupUi(this);
    values = {ui->Label11, ui->Label12, ui->Label13, ui->Label14, ui->Label15, ui->Label16, ui->Label17, ui->Label18};
    XPButton1 = ui->XPButton1;
    LetKeyboardPressButtons({XPButton1});
    XPButton1->OnClick = Handler(this, &TzwInfo::XPButton1Click);
    for (QLabel* v : values)
        v->setVisible(false);
}

TzwInfo::~TzwInfo()
{
    if (zwInfo == this)
        zwInfo = nullptr;
}

void TzwInfo::databaseClosed()
{
    for (QLabel* value : values) {
        value->clear();
        value->hide();
    }
}

void TzwInfo::getValues()
{
    const bool rows = orvServer && orvServer->zeit.Active() && !orvServer->zeit.IsEmpty();
    int sport = 0;
    if (orvServer && orvServer->daten.Active() && !orvServer->daten.IsEmpty())
        sport = orvServer->daten.FieldByName(QStringLiteral("Sportart"))->AsInteger();
    const QStringList texts = ZwInfoPanelValues(zwStatistik, sport);
    for (int i = 0; i < values.size(); ++i) {
        values[i]->setText(texts.value(i));
        values[i]->setVisible(rows);
    }
}

void TzwInfo::showEvent(QShowEvent* e)
{
    TFrame::showEvent(e);
    // The main window hosts the panel in its tool pane, whose place in the Tab order is after
    // the entry window's tool bar and the navigator; the button belongs to the split page.
    if (eingabe && eingabe->StringGrid1 && eingabe->window() == window())
        QWidget::setTabOrder(eingabe->StringGrid1, XPButton1);
}

void TzwInfo::XPButton1Click(QObject*)
{
    ModalForm<TzwInfoDlg> dlg(zwInfoDlg, MainWindowWidget());
    dlg->ShowModal();
}

// ---------------------------------------------------------------------------------------------
// The dialog.

TzwInfoDlg::TzwInfoDlg(QWidget* Owner)
    : TForm(Owner, Qt::Dialog | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::TzwInfoDlg>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ValueListEditor1 = ui->ValueListEditor1;
    Button1 = ui->Button1;
    SpeedButton1 = ui->SpeedButton1;
    XPButton1 = ui->XPButton1;
    SpeedButton1->SetGlyph(printerGlyph());
    LetKeyboardPressButtons({SpeedButton1, XPButton1});
    XPButton1->OnClick = Handler(this, &TzwInfoDlg::XPButton1Click);
    SpeedButton1->OnClick = Handler(this, &TzwInfoDlg::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(Button1); }); });
    ValueListEditor1->OnDrawCell = Handler(this, &TzwInfoDlg::ValueListEditor1DrawCell);
    FormCreate(this);
}

TzwInfoDlg::~TzwInfoDlg() = default;

void TzwInfoDlg::FormCreate(QObject*)
{
    TStringGrid& g = *ValueListEditor1;
    g.SetColCount(2);
    g.SetRowCount(kValueRows + 1);
    g.SetFixedCols(0);
    g.SetFixedRows(1);
    g.SetDefaultRowHeight(16);
    g.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    g.SetRowHeights(0, 16);
    // The first column is no fixed one: the table starts with it.
    g.SetLeftCol(0);
    g.SetCol(0);
    const QList<ZwInfoRow> rows = ZwInfoRows(zwStatistik);
    for (int r = 0; r < rows.size(); ++r) {
        g.SetCells(0, r + 1, rows[r].label);
        g.SetCells(1, r + 1, rows[r].value);
    }
    // The columns are 154 and 152 pixels wide, or as wide as their longest text needs in the
    // screen's font; the table and the window grow with them.
    g.SetColWidths(0, columnWidth(g, 0, 154));
    g.SetColWidths(1, columnWidth(g, 1, 152));
    g.setFixedWidth(g.ColWidths(0) + g.ColWidths(1) + kTableFrame);
    setFixedWidth(g.width() + 16);
    ui->XPButton1->move(width() - 12 - ui->XPButton1->width(), ui->XPButton1->y());
    // Every row shows without scrolling: the table is as high as its rows ask in the screen's
    // font (at least its 500 pixels), the buttons and the window below it. It needs no scroll bars
    // (a bar shown while it was laid out would take the room it was given and keep itself shown).
    g.SetScrollBars(ssNone);
    int rowsHeight = 2 * g.frameWidth();
    for (int r = 0; r < g.RowCount(); ++r)
        rowsHeight += g.RowHeights(r) + g.GridLineWidth();
    g.setFixedHeight(std::max(500, rowsHeight));
    const int buttonsTop = g.y() + g.height() + 12;
    for (QWidget* b : std::initializer_list<QWidget*>{Button1, SpeedButton1, XPButton1})
        b->move(b->x(), buttonsTop);
    setFixedHeight(buttonsTop + Button1->height() + 14);
}

void TzwInfoDlg::showComparison(const TzwStatistik& st)
{
    TStringGrid& g = *ValueListEditor1;
    g.SetColCount(3);
    const QList<ZwInfoRow> rows = ZwInfoRows(st);
    for (int r = 0; r < rows.size(); ++r)
        g.SetCells(2, r + 1, rows[r].section ? QString() : rows[r].value);
    // The third column as wide as the second, or as its own longest value needs.
    g.SetColWidths(2, columnWidth(g, 2, g.ColWidths(1)));
    g.setFixedWidth(g.ColWidths(0) + g.ColWidths(1) + g.ColWidths(2) + kTableFrame + 4);
    setFixedWidth(g.width() + 24);
    ui->XPButton1->move(width() - 8 - ui->XPButton1->width(), ui->XPButton1->y());
}

void TzwInfoDlg::XPButton1Click(QObject*)
{
    SetModalResult(mrOk);
}

void TzwInfoDlg::SpeedButton1Click(QObject*)
{
    PrintFormImage(this);
}

void TzwInfoDlg::Button1Click(QObject*)
{
    if (!orvServer || !orvServer->daten.Active())
        return;
    ModalForm<TvergleichSelect> select(vergleichSelect, MainWindowWidget());
    if (select->ShowModal() != mrOk)
        return;
    const int chosen = select->ADOTable1dat_Id();
    // The chosen unit's values come from its own rows: the current unit, a pending edit of it
    // and the record of the grid as last filled stay untouched.
    const bool hrm = eingabe && eingabe->hrmTabActive();
    const ZwStatisticsResult result = ZwStatisticsOfUnit(*orvServer, chosen, hrm);
    ReportBadStatisticsRows(result.badRows);
    showComparison(result.stats);
}

void TzwInfoDlg::ValueListEditor1DrawCell(QObject*, int ACol, int ARow, const QRect& Rect, TGridDrawState)
{
    const QString first = ValueListEditor1->Cells(0, ARow);
    if (ARow == 0 || (first != LoadStr(msg::InfoDistance) && first != LoadStr(msg::InfoPulse) &&
                      first != LoadStr(msg::InfoPerformance)))
        return;
    QPainter* canvas = ValueListEditor1->Canvas();
    canvas->fillRect(Rect, QColor(0xC0, 0xC0, 0xC0));
    canvas->setPen(ValueListEditor1->palette().color(QPalette::Text));
    canvas->drawText(Rect.left() + 1, Rect.top() + 1 + canvas->fontMetrics().ascent(),
                     ValueListEditor1->Cells(ACol, ARow));
}
