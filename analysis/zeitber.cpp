/*
 * Predicts race times from one known time. The constructor gathers the numbered time fields and
 * radio buttons into arrays and puts the buttons in one group, so exactly one source is chosen,
 * with the first as the default. Entering a time field ticks its button. The calculate button
 * passes every field's text and the source index to PredictRaceTimes. It then writes each other
 * distance's result back, clearing and listing the ones that come back empty. The help button
 * opens the calculator help.
 */
#include "analysis/zeitber.h"

#include "ui_zeitber.h"

#include <QButtonGroup>
#include <QLabel>

#include "analysis/calchelp.h"
#include "platform/vcl/buttonclick.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"

Tzeitenberechnung* zeitenberechnung = nullptr;

Tzeitenberechnung::Tzeitenberechnung(QWidget* Owner) : TForm(Owner), ui(std::make_unique<Ui::Tzeitenberechnung>())
{
    ui->setupUi(this);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < kRaceDistanceCount; ++i) {
        // Array index i holds the widgets named with i + 1, so MaskEdit[0] is "MaskEdit1" and
        // pairs with "RadioButton1" and "Label1".
        MaskEdit[size_t(i)] = findChild<TMaskEdit*>(QStringLiteral("MaskEdit%1").arg(i + 1));
        RadioButton[size_t(i)] = findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(i + 1));
        // The group's id is the array index, and the group keeps the buttons exclusive.
        group->addButton(RadioButton[size_t(i)], i);
        MaskEdit[size_t(i)]->Clear();
        Events(MaskEdit[size_t(i)]).OnEnter = Handler(this, &Tzeitenberechnung::MaskEditEnter);
    }
    RadioButton[0]->setChecked(true);
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    BitBtn3 = ui->BitBtn3;
    OnButtonClick(BitBtn1, Handler(this, &Tzeitenberechnung::BitBtn1Click));
    OnButtonClick(BitBtn3, Handler(this, &Tzeitenberechnung::BitBtn3Click));
}

Tzeitenberechnung::~Tzeitenberechnung() = default;

int Tzeitenberechnung::SourceIndex() const
{
    for (int i = 0; i < kRaceDistanceCount; ++i)
        if (RadioButton[size_t(i)]->isChecked())
            return i;
    // The group keeps one button checked, so this fallback to the first distance only applies if
    // none is.
    return 0;
}

void Tzeitenberechnung::MaskEditEnter(QObject* Sender)
{
    for (int i = 0; i < kRaceDistanceCount; ++i)
        if (MaskEdit[size_t(i)] == Sender)
            RadioButton[size_t(i)]->setChecked(true);
}

void Tzeitenberechnung::BitBtn1Click(QObject*)
{
    std::array<QString, kRaceDistanceCount> fields;
    for (int i = 0; i < kRaceDistanceCount; ++i)
        fields[size_t(i)] = MaskEdit[size_t(i)]->Text();
    const int from = SourceIndex();
    const auto out = PredictRaceTimes(from, fields);
    // Every other field shows this run's prediction; one too long to show stays empty, so that
    // no time of an earlier run stands beside the new source time.
    QStringList tooLong;
    for (int i = 0; i < kRaceDistanceCount; ++i) {
        // The source field keeps what the user typed.
        if (i == from)
            continue;
        if (out[size_t(i)].isEmpty()) {
            MaskEdit[size_t(i)]->Clear();
            // The distance as its label beside the field names it.
            if (auto* label = findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1)))
                tooLong << label->text();
        } else {
            MaskEdit[size_t(i)]->SetText(out[size_t(i)]);
        }
    }
    // One message covers every distance that failed: for example, two empty results give their two
    // labels joined by ", ".
    if (!tooLong.isEmpty())
        MessageDlg(tr("Für %1 kann keine Zeit berechnet werden: Sie wäre länger als 99:59:59.")
                       .arg(tooLong.join(QStringLiteral(", "))),
                   mtInformation, {mbOK});
}

void Tzeitenberechnung::BitBtn3Click(QObject*)
{
    ShowCalculatorHelp(QStringLiteral("Zeitenberechnung"));
}
