/*
 * Builds the unit-entry frame and the modal window around it, both working on `orvServer->daten`.
 * TeingabeFrm wires its designer widgets, makes the route list that floats under "Ort", greys the
 * derived speed and pace fields, and binds every data control by data-source name when `orvServer`
 * exists. TeingabeWin puts one frame in a window with post and cancel tool buttons and the close
 * buttons "Schließen" and "Abbrechen". Calling EnterNewUnit switches the window to new-unit mode:
 * the closing buttons then decide whether the stored callback writes the unit or the edit is
 * cancelled.
 */
#include "traininglog/eingabefrm.h"

#include "ui_eingabefrm.h"
#include "ui_eingabewin.h"

#include <QApplication>
#include <QPainter>

#include <cmath>

#include "core/orvdbserver.h"
#include "core/unitfieldnames.h"
#include "core/pendingedits.h"
#include "platform/rtl/graphics.h"
#include "platform/vcl/buttonclick.h"
#include "platform/vcl/databinding.h"
#include "platform/vcl/events.h"
#include "traininglog/pulsgewicht.h"
#include "traininglog/unitfields.h"

// Declared extern in the header; this file only initialises it to null.
TeingabeWin* eingabeWin = nullptr;

namespace {

// Pixel height of the floating route list; its width follows DBEdit1.
constexpr int kRouteListHeight = 120;

// The tool bar's two pictures: a tick for taking the unit over, a cross for dropping the edit.
QImage toolGlyph(bool tick)
{
    // A transparent 16×16 canvas, so only the strokes show on the button face.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (tick) {
        p.setPen(QPen(QColor(0, 128, 0), 2.5));
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    } else {
        p.setPen(QPen(QColor(192, 0, 0), 2.5));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    }
    return img;
}

}  // namespace

// The ui object must exist before setupUi; the pointer copies below expose the designer widgets
// under the member names the handlers use.
TeingabeFrm::TeingabeFrm(QWidget* Owner) : TFrame(Owner), ui(std::make_unique<Ui::TeingabeFrm>())
{
    ui->setupUi(this);
    DBLookupComboBox1 = ui->DBLookupComboBox1;
    DBLookupComboBox2 = ui->DBLookupComboBox2;
    DBDateTimePicker1 = ui->DBDateTimePicker1;
    DBText1 = ui->DBText1;
    BitBtn3 = ui->BitBtn3;
    DBEdit1 = ui->DBEdit1;
    DBEdit2 = ui->DBEdit2;
    DBText2 = ui->DBText2;
    DBEdit4 = ui->DBEdit4;
    DBEdit5 = ui->DBEdit5;
    DBEdit6 = ui->DBEdit6;
    DBEdit9 = ui->DBEdit9;
    DBEdit8 = ui->DBEdit8;
    DBLookupComboBox3 = ui->DBLookupComboBox3;
    DBLookupComboBox4 = ui->DBLookupComboBox4;
    DBEdit10 = ui->DBEdit10;
    DBEdit12 = ui->DBEdit12;
    Button2 = ui->Button2;
    DBEdit14 = ui->DBEdit14;
    DBComboBox5 = ui->DBComboBox5;
    DBComboBox6 = ui->DBComboBox6;
    DBEdit17 = ui->DBEdit17;
    DBComboBox4 = ui->DBComboBox4;
    DBEdit13 = ui->DBEdit13;
    BitBtn2 = ui->BitBtn2;
    DBEdit16 = ui->DBEdit16;
    DBMemo1 = ui->DBMemo1;
    DBEdit7 = ui->DBEdit7;
    DBEdit11 = ui->DBEdit11;
    DBNavigator2 = ui->DBNavigator2;
    DBNavigator3 = ui->DBNavigator3;

    BitBtn3->SetCaption(QStringLiteral("H"));
    // With NoFocus, pressing "H" leaves the focus in the field being edited, and Tab skips the
    // button.
    BitBtn3->setFocusPolicy(Qt::NoFocus);

    // The route list floats over the fields below "Ort" while it is shown.
    DBLookupListBox1 = new TDBLookupListBox(this);
    DBLookupListBox1->setObjectName(QStringLiteral("DBLookupListBox1"));
    // These properties carry data-source names, not objects. They are resolved when the controls
    // are bound at the end of the constructor, so the list box must be created before that call.
    DBLookupListBox1->setProperty("DataSource", QStringLiteral("dsDaten"));
    DBLookupListBox1->setProperty("DataField", QStringLiteral("Ort"));
    DBLookupListBox1->setProperty("ListSource", QStringLiteral("dsStrecke"));
    DBLookupListBox1->setProperty("KeyField", QStringLiteral("Name"));
    DBLookupListBox1->setProperty("ListField", QStringLiteral("Name"));
    DBLookupListBox1->setFocusPolicy(Qt::ClickFocus);
    DBLookupListBox1->hide();

    DBComboBox5->SetItems(unitfields::weatherChoices());
    DBComboBox6->SetItems(unitfields::windChoices());
    DBComboBox4->SetItems(unitfields::feelingChoices());
    DBLookupComboBox1->SetDropDownRows(8);

    // Speed and pace are derived: they look like information, and Tab passes them by.
    for (TDBEdit* e : {DBEdit9, DBEdit8}) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, ToQColor(clInfoBk));
        e->setPalette(pal);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }

    // Hints go by button position: seven empty strings put "Übernehmen" eighth, on nbPost. Eight
    // put "Bearbeiten abbrechen" ninth, on nbCancel.
    DBNavigator2->SetVisibleButtons({nbPost});
    DBNavigator2->SetHints(
        {QString(), QString(), QString(), QString(), QString(), QString(), QString(), tr("Übernehmen")});
    DBNavigator3->SetVisibleButtons({nbCancel});
    DBNavigator3->SetHints({QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                            tr("Bearbeiten abbrechen")});

    BitBtn3->OnClick = Handler(this, &TeingabeFrm::BitBtn3Click);
    Events(DBEdit1).OnEnter = Handler(this, &TeingabeFrm::DBEdit1Enter);
    Events(DBEdit1).OnExit = Handler(this, &TeingabeFrm::DBEdit1Exit);
    Events(DBEdit1).OnKeyDown = Handler(this, &TeingabeFrm::DBEdit1KeyDown);
    Events(DBLookupListBox1).OnExit = Handler(this, &TeingabeFrm::DBLookupListBox1Exit);
    Events(DBLookupListBox1).OnKeyDown = Handler(this, &TeingabeFrm::DBLookupListBox1KeyDown);
    Events(DBLookupListBox1).OnKeyPress = Handler(this, &TeingabeFrm::DBLookupListBox1KeyPress);
    Events(DBLookupListBox1).OnDblClick = Handler(this, &TeingabeFrm::DBLookupListBox1DblClick);
    OnButtonClick(Button2, Handler(this, &TeingabeFrm::Button2Click));

    // Without a server the controls stay unbound, but the unit field labels are still named.
    if (orvServer)
        BindDataControls(this, [](const QString& name) { return orvServer->FindDataSource(name); });
    NameUnitFieldLabels(this);
}

TeingabeFrm::~TeingabeFrm() = default;

// Write access to a field needs edit state, so a unit in browse state is put into edit first.
// `std::trunc` drops the fractional (time-of-day) part, so 45000.75 becomes 45000. `orvServer` is
// used unchecked here.
void TeingabeFrm::BitBtn3Click(QObject*)
{
    TDataSet& daten = orvServer->daten;
    if (!daten.Editing())
        daten.Edit();
    daten.FieldByName(QStringLiteral("Datum"))->SetAsDateTime(std::trunc(Date()));
}

void TeingabeFrm::DBEdit1Enter(QObject*)
{
    // With no active or non-empty route table there is nothing to offer, and the list stays
    // hidden.
    if (!orvServer->strecke.Active() || orvServer->strecke.IsEmpty())
        return;
    // The list's parent is the frame, so DBEdit1's bottom-left corner is mapped into frame
    // coordinates. For example, an edit at (10,40) and 21 pixels high places the list at (10,61).
    const QPoint below = DBEdit1->mapTo(this, QPoint(0, DBEdit1->height()));
    DBLookupListBox1->setGeometry(below.x(), below.y(), DBEdit1->width(), kRouteListHeight);
    DBLookupListBox1->show();
    // Raised so it covers the sibling fields below "Ort".
    DBLookupListBox1->raise();
}

void TeingabeFrm::DBEdit1Exit(QObject*)
{
    // The list survives leaving "Ort" only when the focus has moved into the list itself.
    DBLookupListBox1->setVisible(QApplication::focusWidget() == DBLookupListBox1);
}

void TeingabeFrm::DBEdit1KeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
    // Any key in "Ort" hides the list, so typing a name freely is not covered by it.
    DBLookupListBox1->hide();
}

void TeingabeFrm::DBLookupListBox1Exit(QObject*)
{
    // The mirror of DBEdit1Exit: the list stays visible only when the focus has gone back to
    // "Ort".
    DBLookupListBox1->setVisible(QApplication::focusWidget() == DBEdit1);
}

void TeingabeFrm::DBLookupListBox1KeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
    // KeyDown runs before KeyPress, so Enter has already hidden the list when KeyPress takes the
    // route over.
    DBLookupListBox1->hide();
}

void TeingabeFrm::DBLookupListBox1KeyPress(QObject* Sender, QChar& Key)
{
    // Character 13 is the carriage return sent by Enter or Return.
    if (Key == QChar(13))
        DBLookupListBox1DblClick(Sender);
}

void TeingabeFrm::DBLookupListBox1DblClick(QObject* Sender)
{
    DBLookupListBox1->hide();
    unitfields::takeOverNamedRoute(Sender);
}

void TeingabeFrm::Button2Click(QObject*)
{
    // A null PulsGewicht means no dialog is shown.
    if (PulsGewicht)
        PulsGewicht->ShowModal();
}

TeingabeWin::TeingabeWin(QWidget* Owner) : TForm(Owner), ui(std::make_unique<Ui::TeingabeWin>())
{
    ui->setupUi(this);
    // The object name matches the global that points at the window.
    setObjectName(QStringLiteral("eingabeWin"));
    eingabeFrm1 = ui->eingabeFrm1;
    XPButton15 = ui->XPButton15;
    XPButton16 = ui->XPButton16;
    XPButton8 = ui->XPButton8;
    XPButton1 = ui->XPButton1;
    XPButton15->SetGlyph(toolGlyph(true));
    XPButton16->SetGlyph(toolGlyph(false));
    XPButton8->SetCaption(tr("Schließen"));
    XPButton1->SetCaption(tr("Abbrechen"));
    // Shown only in new-unit mode by EnterNewUnit.
    XPButton1->hide();
    XPButton15->OnClick = Handler(this, &TeingabeWin::XPButton15Click);
    XPButton16->OnClick = Handler(this, &TeingabeWin::XPButton16Click);
    XPButton8->OnClick = Handler(this, &TeingabeWin::XPButton8Click);
    XPButton1->OnClick = Handler(this, &TeingabeWin::XPButton1Click);
    // Registers `daten` with the close handling, so closing the window asks about its pending
    // edits.
    if (orvServer)
        AskAtCloseAbout(*this, {&orvServer->daten});
}

// Hides both tool buttons and both navigators, so the unit can only leave through "Schließen" or
// "Abbrechen".
void TeingabeWin::EnterNewUnit(std::function<void()> store)
{
    XPButton15->hide();
    XPButton16->hide();
    eingabeFrm1->DBNavigator2->hide();
    eingabeFrm1->DBNavigator3->hide();
    XPButton1->show();
    // The copy must be taken before the `std::move` below, or the member would receive an empty
    // function that XPButton8Click skips.
    storeNewUnit_ = store;
    if (orvServer)
        AskAtClose(orvServer->daten, orvServer->PendingQuestion(orvServer->daten), std::move(store));
}

TeingabeWin::~TeingabeWin() = default;

void TeingabeWin::XPButton15Click(QObject*)
{
    TDataSet& daten = orvServer->daten;
    // Posting outside edit state would have nothing to write, so browse state does nothing.
    if (daten.Editing())
        daten.Post();
}

void TeingabeWin::XPButton16Click(QObject*)
{
    // Cancel runs whatever the dataset's state.
    orvServer->daten.Cancel();
}

void TeingabeWin::XPButton8Click(QObject*)
{
    // A new unit is stored as its caller stores it; a unit shown is asked about at the close.
    if (storeNewUnit_ && orvServer && orvServer->daten.Editing())
        storeNewUnit_();
    // The modal result ends the dialog; the caller sees mrOk.
    SetModalResult(mrOk);
}

void TeingabeWin::XPButton1Click(QObject*)
{
    // "Abbrechen" drops the new unit: nothing is left to ask about.
    if (orvServer && orvServer->daten.Editing())
        orvServer->daten.Cancel();
    // The caller sees mrCancel after the edit has been dropped.
    SetModalResult(mrCancel);
}
