/*
 * A time calculator window with two duration fields, an operator label, a real-number field and a
 * result field. The constructor binds the generated ui widgets to members and hooks every click.
 * The operator buttons only change the label's text and height. Button1Click passes that text and
 * the four inputs to CalculateTimes and turns its failures into messages. The digit buttons type
 * into the focused widget, and the copy button moves a non-negative result into the first duration
 * field for the next calculation.
 */
#include "analysis/rechner.h"

#include "ui_rechner.h"

#include <QPainter>

#include "analysis/calcduration.h"
#include "analysis/calchelp.h"
#include "analysis/sndkey32.h"
#include "analysis/timecalc.h"
#include "core/language.h"
#include "core/messageids.h"
#include "platform/rtl/graphics.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/buttonclick.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"

// Starts as null; the constructor does not set it.
Tzeitenrechner* zeitenrechner = nullptr;

namespace {

// The copy button's picture: an arrow pointing up to the first duration field.
QImage copyGlyph()
{
    // The arrow is drawn on a transparent 16×16 image as one filled seven-point polygon: the tip
    // at (8,2), the head's corners at y 8, and the shaft from x 5.5 to 10.5 down to y 14.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 160));
    const QPointF head[] = {{8, 2}, {14, 8}, {10.5, 8}, {10.5, 14}, {5.5, 14}, {5.5, 8}, {2, 8}};
    p.drawPolygon(head, 7);
    return img;
}

}  // namespace

Tzeitenrechner::Tzeitenrechner(QWidget* Owner) : TForm(Owner), ui(std::make_unique<Ui::Tzeitenrechner>())
{
    ui->setupUi(this);
    MaskEdit1 = ui->MaskEdit1;
    MaskEdit2 = ui->MaskEdit2;
    Label1 = ui->Label1;
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    SpeedButton17 = ui->SpeedButton17;
    SpeedButton11 = ui->SpeedButton11;
    SpeedButton12 = ui->SpeedButton12;
    SpeedButton13 = ui->SpeedButton13;
    SpeedButton14 = ui->SpeedButton14;
    SpeedButton15 = ui->SpeedButton15;
    SpeedButton16 = ui->SpeedButton16;
    Button1 = ui->Button1;
    // The digit buttons are found by object name, SpeedButton1 to SpeedButton10, and all share
    // DigitClick below.
    for (int i = 0; i < 10; ++i)
        Digit[size_t(i)] = findChild<QPushButton*>(QStringLiteral("SpeedButton%1").arg(i + 1));
    MaskEdit1->Clear();
    MaskEdit2->Clear();
    // Only the disabled colours change: a disabled result field shows black text on the info
    // background instead of greyed text.
    QPalette pal = Edit1->palette();
    pal.setColor(QPalette::Disabled, QPalette::Base, ToQColor(clInfoBk));
    pal.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    Edit1->setPalette(pal);
    SpeedButton17->SetFlat(true);
    SpeedButton17->SetGlyph(copyGlyph());
    SpeedButton17->setToolTip(tr("Ergebnis übernehmen"));

    OnButtonClick(SpeedButton11, Handler(this, &Tzeitenrechner::SpeedButton11Click));
    OnButtonClick(SpeedButton12, Handler(this, &Tzeitenrechner::SpeedButton12Click));
    OnButtonClick(SpeedButton13, Handler(this, &Tzeitenrechner::SpeedButton13Click));
    OnButtonClick(SpeedButton14, Handler(this, &Tzeitenrechner::SpeedButton14Click));
    OnButtonClick(Button1, Handler(this, &Tzeitenrechner::Button1Click));
    OnButtonClick(SpeedButton15, Handler(this, &Tzeitenrechner::SpeedButton15Click));
    OnButtonClick(SpeedButton16, Handler(this, &Tzeitenrechner::SpeedButton16Click));
    for (QPushButton* b : Digit)
        OnButtonClick(b, Handler(this, &Tzeitenrechner::DigitClick));
    SpeedButton17->OnClick = Handler(this, &Tzeitenrechner::SpeedButton17Click);
}

Tzeitenrechner::~Tzeitenrechner() = default;

// Only the label's vertical position changes, its x stays: + and - put it at 24, * and / at 48.
void Tzeitenrechner::setOperator(const QString& op, int top)
{
    Label1->setText(op);
    Label1->move(Label1->x(), top);
}

void Tzeitenrechner::SpeedButton11Click(QObject*)
{
    setOperator(QStringLiteral("+"), 24);
}

void Tzeitenrechner::SpeedButton12Click(QObject*)
{
    setOperator(QStringLiteral("-"), 24);
}

void Tzeitenrechner::SpeedButton13Click(QObject*)
{
    setOperator(QStringLiteral("*"), 48);
}

void Tzeitenrechner::SpeedButton14Click(QObject*)
{
    setOperator(QStringLiteral("/"), 48);
}

void Tzeitenrechner::Button1Click(QObject*)
{
    try {
        // Edit1 changes only when the calculation succeeds; after either error it keeps the
        // previous result.
        Edit1->setText(CalculateTimes(Label1->text(), MaskEdit1->Text(), MaskEdit2->Text(), Edit2->text()));
    } catch (const ENotComputable& e) {
        // Valid inputs without a result the field can show: said in those words.
        MessageDlg(e.Message(), mtError, {mbOK});
    } catch (const EConvertError&) {
        // Input that cannot be read as a time or a real number gets one general message rather
        // than the exception's own text.
        MessageDlg(LoadStr(msg::TimesOrRealNumbers), mtError, {mbOK});
    }
}

void Tzeitenrechner::SpeedButton15Click(QObject*)
{
    // All four fields are emptied, but the operator label keeps its last sign.
    Edit1->clear();
    Edit2->clear();
    MaskEdit1->Clear();
    MaskEdit2->Clear();
}

void Tzeitenrechner::DigitClick(QObject* Sender)
{
    // The button's caption is sent as keystrokes, so the digit goes to whichever field has the
    // focus.
    SendKeys(static_cast<QPushButton*>(Sender)->text(), false);
}

void Tzeitenrechner::SpeedButton16Click(QObject*)
{
    ShowCalculatorHelp(QStringLiteral("Zeitenrechner"));
}

void Tzeitenrechner::SpeedButton17Click(QObject*)
{
    // The duration field holds no sign: a negative result copied there would lose it, and the
    // next calculation would run with the opposite value.
    if (Edit1->text().trimmed().startsWith(QLatin1Char('-'))) {
        MessageDlg(tr("Ein negatives Ergebnis kann nicht als Zeit übernommen werden."), mtInformation, {mbOK});
        return;
    }
    // The result text becomes the first operand, so a chain of calculations can go on from it.
    MaskEdit1->SetText(Edit1->text());
}
