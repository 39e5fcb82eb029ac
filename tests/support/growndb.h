#pragma once
// Years of training written straight into an athlete database for a test, with plain SQL: units
// in blocks of ten with heart-rate samples and a few splits, diary days, plans, equipment links,
// routes with their points and best times. Its default sizes pass the sizes of the dataset layer
// several times where that stays cheap: a long query's first read of 1,024 rows, a keyed page of
// 128, the 4,096 rows above which a table looks values up by query and a lazy key page of 4,096
// (13,000 units), the 65,536 rows above which a table's keys are read lazily (325,000 samples);
// tests lower the row cache of 16,384 rows with TDataSet::SetRowCacheLimit to pass it too.
#include <QString>

#include "tests/support/athletedb.h"

struct GrownSizes {
    int units = 13000;        // one every 0.365 days from 2014 on, ten to a block
    int samplesPerUnit = 25;  // heart-rate samples of every unit (zei_hrm = 1)
    int splitUnits = 400;     // the first units also have ten splits each (zei_hrm = 0)
    int diaryDays = 4000;
    int plans = 30;  // each with the units of `planDays` days
    int planDays = 100;
    int equipment = 12;  // every unit is linked to two items
    int routes = 20;     // with 150 points each
    int bestTimes = 2500;
};

// The newest unit's id is `units`; unit i lies on day 41640 + floor((i - 1) * 0.365), sport
// 1 + i % 4, block 1 + (i - 1) / 10.
inline void WriteGrownTraining(const AthleteDatabase& db, const GrownSizes& s = {})
{
    const QString units = QString::number(s.units);
    const auto numbers = [](int to) {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(to);
    };
    db.exec(numbers((s.units + 9) / 10) +
            "INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_form, trb_sportart, trb_created) "
            "SELECT i, 'Block ' || i, 1 + i % 3, 1 + i % 4, 41640 + CAST((i - 1) * 3.65 AS INTEGER) FROM n");
    db.exec(numbers(s.units) +
            "INSERT INTO DATEN (dat_Id, Datum, Ort, Form, Startzeit, Zeit, Meter, Hoehendifferenz, Puls, "
            "Belastungsart, Sportart, Belastungsstufe, Gewicht, Maxpuls, kcal, User1, User2, Gefuehl, "
            "trainingsblock) "
            "SELECT i, 41640 + CAST((i - 1) * 0.365 AS INTEGER), "
            "CASE i % 4 WHEN 0 THEN 'Stadtpark' WHEN 1 THEN 'Waldsee' WHEN 2 THEN 'Hallenbad' ELSE NULL END, "
            "1 + i % 3, 0.25 + (i % 7) * 0.05, (1800 + (i * 53) % 5400) / 86400.0, "
            "CASE WHEN i % 97 = 0 THEN 0 ELSE 3000 + (i * 37) % 40000 END, i % 300, 120 + i % 50, "
            "1 + i % 4, 1 + i % 4, 1 + i % 5, 70 + (i % 10) / 10.0, 160 + i % 30, 300 + i % 700, "
            "'frei ' || (i % 13), (i % 17) / 2.0, CASE WHEN i % 5 = 0 THEN 'gut' ELSE NULL END, "
            "1 + (i - 1) / 10 FROM n");
    db.exec(numbers(s.units * s.samplesPerUnit) +
            QStringLiteral("INSERT INTO zeit (zei_Id, Meter, Zwischenzeit, Puls, HDiff, zwTyp, zei_hrm, "
                           "zei_trittfrequenz, zei_importkmh) "
                           "SELECT 1 + (i - 1) / %1, ((i - 1) % %1) * 40, ((i - 1) % %1 + 1) * 10 / 86400.0, "
                           "110 + i % 70, 100 + i % 40, 0, 1, 80 + i % 20, 10 + (i % 30) / 10.0 FROM n")
                .arg(s.samplesPerUnit));
    db.exec(numbers(s.splitUnits * 10) +
            "INSERT INTO zeit (zei_Id, Meter, Zwischenzeit, Puls, HDiff, Notitz, zwTyp, zei_hrm) "
            "SELECT 1 + (i - 1) / 10, ((i - 1) % 10 + 1) * 1000, ((i - 1) % 10 + 1) * 300.5 / 86400.0, "
            "140 + i % 20, 100 + i % 30, 'Kilometer ' || ((i - 1) % 10 + 1), (i - 1) % 8, 0 FROM n");
    db.exec(numbers(s.diaryDays) +
            "INSERT INTO tagebuch (tgb_id, tgb_datum, tgb_memo) "
            "SELECT i, 41640 + i, 'Tag ' || i || CASE WHEN i % 3 = 0 THEN ': müde' ELSE '' END FROM n");
    db.exec(
        numbers(s.plans) +
        QStringLiteral("INSERT INTO plan (pla_ID, pla_Name, pla_Beschreibung, pla_Created, pla_Realisiert, "
                       "pla_Periode) SELECT i, 'Plan ' || i, '%1 Tage', 41640 + (i - 1) * %1, i % 2, 'Woche' FROM n")
            .arg(s.planDays));
    db.exec(QStringLiteral("INSERT INTO plan_daten (pld_PlanID, pld_DatenID, pld_status, pld_realisiert) "
                           "SELECT 1 + CAST((Datum - 41640) / %1 AS INTEGER), dat_Id, 'geplant', dat_Id % 2 FROM DATEN "
                           "WHERE CAST((Datum - 41640) / %1 AS INTEGER) < %2")
                .arg(s.planDays)
                .arg(s.plans));
    db.exec(numbers(s.equipment) +
            "INSERT INTO EQUIPMENT (equ_Id, Bezeichnung, Art, Kilometer, equ_kaufdatum, equ_aktuell, equ_kategorie) "
            "SELECT i, 'Schuh ' || i, 'Schuh', 100 * i, 41640 + i, 1, CASE WHEN i % 2 THEN 'Laufen' ELSE 'Rad' END "
            "FROM n");
    db.exec("INSERT INTO EQDATEN (EqIndex, EinheiIndex) SELECT 1 + dat_Id % " + QString::number(s.equipment) +
            ", dat_Id FROM DATEN UNION ALL SELECT 1 + (dat_Id + 5) % " + QString::number(s.equipment) +
            ", dat_Id FROM DATEN");
    db.exec(numbers(s.routes) +
            "INSERT INTO STRECKE (StrIndex, Name, Land, Ort, Laenge, HDiff, Beschreibung, str_kategorie) "
            "SELECT i, 'Runde ' || i, 'Deutschland', 'Ort ' || i, 5000 + i * 250, i * 3, 'Strecke ' || i, "
            "CASE WHEN i % 2 THEN 'Laufen' ELSE 'Rad' END FROM n");
    db.exec(numbers(s.routes * 150) +
            "INSERT INTO streckez (StrIndex, Meter, Streckenpunkt, Hoehe) "
            "SELECT 1 + (i - 1) / 150, ((i - 1) % 150) * 50, 'Punkt ' || i, 100 + i % 80 FROM n");
    db.exec(numbers(s.bestTimes) +
            "INSERT INTO bestzeit (bes_id, bes_sportart, bes_datum, bes_meter, bes_typ, bes_zeit, bes_ort, "
            "bes_kategorie) "
            "SELECT i, 1 + i % 4, 41640 + i, 1000 * (1 + i % 42), 'Wettkampf', (240 + i % 600) / 86400.0, "
            "'Ort ' || (i % 50), 'Lauf' FROM n");
}
