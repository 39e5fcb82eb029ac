// Values another program wrote outside what a field can mean: a date past the calendar's years
// and a distance past 64 bits are shown one way in every window (the navigator, the explorer, the
// entry page, the period grid), a save of such a unit names the field and its range as a typed
// value out of range does, and the period "Alle" keeps such a unit in.
#include <gtest/gtest.h>

#include "analysis/zeitraumneu.h"
#include "core/navigatorlists.h"
#include "core/orvdbserver.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "shell/main.h"
#include "shell/navigatorframe.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/explorerlist.h"

namespace {

class FieldRangeTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        saved_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        for (const auto& [id, datum, ort, meter] : {std::tuple{1, "3000000", "Zukunft", "5000"},
                                                    {2, "-700000", "Antike", "5000"},
                                                    {3, "45356", "Weit", "1e19"},
                                                    {4, "45361", "Park", "10500"}})
            db.exec(QStringLiteral("INSERT INTO DATEN (dat_Id, Datum, Ort, Form, Zeit, Meter, Hoehendifferenz, "
                                   "Belastungsart, Sportart, Belastungsstufe, trainingsblock) VALUES "
                                   "(%1, %2, '%3', 1, 0.03, %4, 0, 1, 1, 1, 0)")
                        .arg(id)
                        .arg(QLatin1String(datum), QLatin1String(ort), QLatin1String(meter)));
        StartProgram({db.path()});
        ASSERT_TRUE(eingabe && eingabe->isVisible());
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        FormatSettings() = saved_;
    }

    // The navigator's overview row of a unit, and a column of it.
    static QString navigator(int id, int column)
    {
        const TStringGrid* grid = navigatorFrm->StringGrid1;
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->Cells(ocUnitId, r) == QString::number(id))
                return grid->Cells(column, r);
        return QStringLiteral("(not listed)");
    }
    // The explorer page's item of a unit, and a column of it.
    static QString explorer(int id, int column)
    {
        eingabe->fillExplorer(QStringLiteral("1=1"), false);
        const TExplorerListModel* list = eingabe->ExplorerList();
        for (int i = 0; i < list->Count(); ++i)
            if (list->Item(i).Texts[elIndex] == QString::number(id))
                return list->Item(i).Texts[size_t(column)];
        return QStringLiteral("(not listed)");
    }
    // The period grid's row of a unit after "Alle", and a field's text of it.
    static QString period(int id, const char* field)
    {
        QString text = QStringLiteral("(not listed)");
        ScriptedAnswers::onShowModal<TZeitNeu>([&](TZeitNeu& f) {
            f.SpeedButton6->click();
            TQuery& q = orvServer->zeitraum;
            for (q.First(); q.Active() && !q.Eof(); q.Next())
                if (q.FieldByName(QStringLiteral("dat_Id"))->AsInteger() == id)
                    text = q.FieldByName(QString::fromLatin1(field))->DisplayText();
            f.Close();
        });
        MainForm->StatZeitraum1->Execute();
        return text;
    }
    static void show(int id)
    {
        ASSERT_TRUE(orvServer->daten.Locate(QStringLiteral("dat_Id"), id));
        QApplication::processEvents();
    }

    AthleteDatabase db;
    TFormatSettings saved_;
};

TEST_F(FieldRangeTest, ADateOutsideTheCalendarIsShownOneWayInEveryWindow)
{
    for (const auto& [id, shown] : {std::pair{1, "19.09.10113"}, {2, "18.06.-0017"}}) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(navigator(id, ocDate), QLatin1String(shown));
        EXPECT_EQ(explorer(id, elDatum), QLatin1String(shown));
        show(id);
        EXPECT_EQ(eingabe->DBDateTimePicker1->text(), QLatin1String(shown));
        EXPECT_DOUBLE_EQ(eingabe->DBDateTimePicker1->DateTime(), orvServer->daten.FieldByName("Datum")->AsFloat());
    }
    // "Alle" starts at the earliest unit, before the calendar's years, and keeps it in.
    EXPECT_EQ(period(2, "Datum"), QStringLiteral("18.06.-0017"));
    EXPECT_EQ(DateToStr(ZeitNeu->DateTimePicker1->DateTime()), QStringLiteral("18.06.-0017"));
    EXPECT_EQ(ZeitNeu->DateTimePicker1->text(), QStringLiteral("18.06.-0017"));
    // A unit the calendar holds shows in the picker as ever, and typing a date there replaces
    // the one shown as text.
    show(4);
    EXPECT_EQ(eingabe->DBDateTimePicker1->text(), QStringLiteral("10.03.2024"));
}

TEST_F(FieldRangeTest, ADistancePast64BitsIsShownOneWayInEveryWindow)
{
    // The number as the entry page shows it, with each window's unit name, not cut to 64 bits.
    EXPECT_EQ(navigator(3, ocDistance), QStringLiteral("1E16 km"));
    EXPECT_EQ(explorer(3, elDistanz), QStringLiteral("1E16 Kilometer"));
    EXPECT_EQ(period(3, "distance"), QStringLiteral("1E16 km"));
    show(3);
    EXPECT_EQ(eingabe->DBEdit2->text(), QStringLiteral("1E16"));
}

// A save of such a unit, whatever else was changed, names the field and the range it can hold, as
// a value typed past it does, and writes nothing.
TEST_F(FieldRangeTest, ASaveNamesTheFieldAndItsRange)
{
    const struct {
        int id;
        const char* message;
    } cases[] = {
        {1, "19.09.10113 ist kein gültiger Wert für Feld 'Datum'. Der erlaubte Bereich ist 01.01.0001 bis 31.12.9999"},
        {2, "18.06.-0017 ist kein gültiger Wert für Feld 'Datum'. Der erlaubte Bereich ist 01.01.0001 bis 31.12.9999"},
        {3, "1E19 ist kein gültiger Wert für Feld 'Kilometer'. Der erlaubte Bereich ist -2147483648 bis 2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        show(c.id);
        orvServer->daten.Edit();
        orvServer->daten.FieldByName("Ort")->SetAsString(QStringLiteral("Geändert"));
        try {
            orvServer->daten.Post();
            ADD_FAILURE() << "saved";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
        orvServer->daten.Cancel();
        EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM DATEN WHERE Ort = 'Geändert'")).toInt(), 0);
    }
    EXPECT_EQ(db.value("SELECT count(*) FROM TRAININGSBLOCK").toInt(), 0);
}

}  // namespace
