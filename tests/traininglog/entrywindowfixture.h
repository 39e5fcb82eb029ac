#pragma once
// The program started on a test database as a user starts it, with German format settings and a
// screen 800 pixels wide; the settings and the screen width are put back after each test.
#include <gtest/gtest.h>

#include <QApplication>

#include "shell/main.h"
#include "core/orvdbserver.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "traininglog/einheiteneingabe.h"

class EntryWindowFixture : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        savedSettings_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        SetScreenWidthSource([] { return 800; });
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        SetScreenWidthSource({});
        FormatSettings() = savedSettings_;
    }

    // Starts the program on the test database; the entry window shows it.
    void startProgram()
    {
        StartProgram({db.path()});
        ASSERT_NE(eingabe, nullptr);
        ASSERT_TRUE(eingabe->isVisible());
        QApplication::setActiveWindow(MainForm);
    }

    // Something to show in every manager: a unit of a block with two splits, a best time and a
    // route with a point.
    void insertUnitOfEveryKind()
    {
        db.exec("INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_form, trb_sportart, trb_created) "
                "VALUES (1, 'Frühjahr', 1, 1, 45360)");
        db.exec("INSERT INTO DATEN (dat_Id, Datum, Ort, Startzeit, Zeit, Meter, Sportart, Form, Belastungsart, "
                "Belastungsstufe, Hoehendifferenz, Puls, trainingsblock) VALUES "
                "(7, 45365, 'Stadtpark', 0.75, 0.03, 10000, 1, 1, 1, 1, 0, 140, 1)");
        db.exec("INSERT INTO zeit (zei_Id, Meter, Zwischenzeit, Puls, zwTyp, zei_hrm) VALUES "
                "(7, 5000, 0.015, 138, 0, 0), (7, 10000, 0.03, 142, 0, 0)");
        db.exec("INSERT INTO bestzeit (bes_Id, bes_sportart, bes_datum, bes_meter, bes_zeit, bes_ort, bes_typ, "
                "bes_kategorie) VALUES (1, 1, 45365, 10000, 0.03, 'Stadtpark', 'PB', 'Straße')");
        db.exec("INSERT INTO STRECKE (StrIndex, Name, Ort, Laenge, HDiff, Beschreibung, str_kategorie) VALUES "
                "(1, 'Ruhrbogen', 'Mülheim', 4200, 33, 'Am Ufer', 'Eigene')");
        db.exec("INSERT INTO streckez (StrIndex, Meter, Streckenpunkt) VALUES (1, 1500, 'Brücke')");
    }

    AthleteDatabase db;

private:
    TFormatSettings savedSettings_;
};
