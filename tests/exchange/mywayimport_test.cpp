// The route planner import: the planner's routes listed with their maps, the marker choice, and
// the chosen route written with its points; a missing planner is named, not failed on.
#include <gtest/gtest.h>

#include "shell/main.h"
#include "core/orvdbserver.h"
#include "exchange/mywaybusy.h"
#include "exchange/mywayimport.h"
#include "exchange/mywaypointselect.h"
#include "exchange/mywayroute.h"
#include "tests/shell/programfixture.h"
#include "tests/support/accessfixtures.h"
#include "tests/support/athletedb.h"
#include "tests/support/testenv.h"

namespace {

// Writes a planner file with three routes, two maps and four markers; route 3 refers to map 99,
// which is not among the maps.
class MyWayImportTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        StartProgram({db.path()});
        ASSERT_TRUE(WritePlannerFile(planner.file(QStringLiteral("myway.mdb")),
                                     {{1, QStringLiteral("Bonn"), 5300, 10},
                                      {2, QStringLiteral("aachen"), 9000, 11},
                                      {3, QStringLiteral("Ohne Karte"), 100, 99}},
                                     {{10, QStringLiteral("Rheinland")}, {11, QStringLiteral("Eifel")}},
                                     {{7, 1, 0, QStringLiteral("Start"), 60},
                                      {8, 1, 2500, QStringLiteral("Brücke"), 55},
                                      {9, 1, 5200, QStringLiteral("Ziel"), 62},
                                      {20, 2, 0, QStringLiteral("Dom"), 180}}));
        // The route dialog looks for the planner file in the folder named by this registry value.
        setFolder(planner.path());
    }
    // Writes the folder as DIZPath; AMissingPlannerIsNamed also writes an empty string and a
    // folder that has no file in it.
    static void setFolder(const QString& folder)
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        reg.OpenKey(QStringLiteral("\\Software\\ZED1"), true);
        reg.WriteString(QStringLiteral("DIZPath"), folder);
    }
    // Shows the route list; `play` acts in it.
    void showRoutes(std::function<void(Tmywaydlg&)> play)
    {
        // The handler is registered before ShowModal so that it runs inside the modal dialog.
        ScriptedAnswers::onShowModal<Tmywaydlg>(std::move(play));
        ModalForm<Tmywaydlg> form(mywaydlg, MainForm);
        form->ShowModal();
    }
    int count(const QString& sql) const { return db.value(sql).toInt(); }

    AthleteDatabase db;
    TempFolder planner;
};

// Walks the query from first to end, giving "name/map/length" for each row, then goes back to the
// first row; the callers rely on the dialog still being on its first row.
QStringList gridNames(Tmywaydlg& f)
{
    QStringList rows;
    for (f.ADOQuery1.First(); !f.ADOQuery1.Eof(); f.ADOQuery1.Next())
        rows << f.ADOQuery1.FieldByName(QStringLiteral("strec_name"))->AsString() + '/' +
                    f.ADOQuery1.FieldByName(QStringLiteral("karte_name"))->AsString() + '/' +
                    f.ADOQuery1.FieldByName(QStringLiteral("strec_laenge"))->AsString();
    f.ADOQuery1.First();
    return rows;
}

TEST_F(MyWayImportTest, ARouteWithItsChosenMarkersBecomesARoute)
{
    // The marker dialog for Bonn: row 1 is the marker at 2500 m, and the third column is hidden.
    ScriptedAnswers::onShowModal<Tmywayimp2>([](Tmywayimp2& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("MyWay Import"));
        ASSERT_EQ(f.ListView1->topLevelItemCount(), 3);
        EXPECT_EQ(f.ListView1->topLevelItem(1)->text(0), QStringLiteral("2500"));
        EXPECT_EQ(f.ListView1->topLevelItem(1)->text(1), QStringLiteral("Brücke"));
        EXPECT_TRUE(f.ListView1->isColumnHidden(2));
        f.Button4->click();
    });
    showRoutes([](Tmywaydlg& f) {
        // By name without regard to case; the route whose map is missing is not offered.
        EXPECT_EQ(gridNames(f), (QStringList{"aachen/Eifel/9000", "Bonn/Rheinland/5300"}));
        EXPECT_TRUE(f.Button4->isEnabled());
        // gridNames left the query on "aachen", so Next selects "Bonn" and Button4 imports it.
        f.ADOQuery1.Next();
        f.Button4->click();
    });
    // The newly written route is the one with the highest StrIndex.
    const QString route = QStringLiteral("(SELECT max(StrIndex) FROM STRECKE)");
    // The expected length is 5200, the metre value of the last marker, not the 5300 stored with
    // the route in the planner.
    EXPECT_EQ(db.value(QStringLiteral("SELECT Name || '|' || Ort || '|' || Laenge || '|' || str_kategorie FROM STRECKE "
                                      "WHERE StrIndex = ") +
                       route)
                  .toString(),
              QStringLiteral("Bonn|Bonn|5200|MyWay - Import"));
    // Points are sorted by metre and joined as "metre:name:height", one group for each chosen
    // marker.
    EXPECT_EQ(db.value(QStringLiteral("SELECT group_concat(Meter || ':' || Streckenpunkt || ':' || Hoehe, ' ') FROM "
                                      "(SELECT * FROM streckez WHERE StrIndex = ") +
                       route + QStringLiteral(" ORDER BY Meter)"))
                  .toString(),
              QStringLiteral("0:Start:60 2500:Brücke:55 5200:Ziel:62"));
    // The route dataset ends up positioned on the new route.
    EXPECT_EQ(orvServer->strecke.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Bonn"));
}

TEST_F(MyWayImportTest, TheChosenMarkersAreAListOfIds)
{
    // Route 1 has markers 7, 8 and 9. Every list begins with -1, even when Button3 unchecks
    // everything; Button2 checks everything again, and unchecking row 1 drops marker 8.
    const struct {
        std::function<void(Tmywayimp2&)> choose;
        const char* list;
    } cases[] = {
        {[](Tmywayimp2&) {}, "-1,7,8,9"},
        {[](Tmywayimp2& f) { f.ListView1->topLevelItem(1)->setCheckState(0, Qt::Unchecked); }, "-1,7,9"},
        {[](Tmywayimp2& f) { f.Button3->click(); }, "-1"},
        {[](Tmywayimp2& f) {
             f.Button3->click();
             f.Button2->click();
         },
         "-1,7,8,9"},
    };
    for (const auto& c : cases) {
        QString list;
        ScriptedAnswers::onShowModal<Tmywayimp2>([&](Tmywayimp2& f) {
            c.choose(f);
            f.Button4->click();
            list = f.markerList;
        });
        ModalForm<Tmywayimp2> form(mywayimp2, MainForm);
        // routeId has to be set before ShowModal, because the dialog lists that route's markers.
        form->routeId = 1;
        EXPECT_EQ(form->ShowModal(), mrOk);
        EXPECT_EQ(list, QString::fromLatin1(c.list));
    }
}

TEST_F(MyWayImportTest, CancelledOrEmptyChoicesImportNothing)
{
    const int routes = count(QStringLiteral("SELECT count(*) FROM STRECKE"));
    // Button1 closes the marker choice without importing and without any message.
    ScriptedAnswers::onShowModal<Tmywayimp2>([](Tmywayimp2& f) { f.Button1->click(); });
    importMyWayRoute(1, planner.path(), MainForm);
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());

    ScriptedAnswers::onShowModal<Tmywayimp2>([](Tmywayimp2& f) {
        f.Button3->click();
        f.Button4->click();
    });
    // An import with no marker chosen shows one information message and writes neither a route nor
    // points.
    ScriptedAnswers::pushMessageAnswer(mrOk);
    importMyWayRoute(1, planner.path(), MainForm);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtInformation);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM STRECKE")), routes);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM streckez")), 0);
}

TEST_F(MyWayImportTest, AMissingPlannerIsNamed)
{
    const struct {
        QString folder;
        QString named;
    } cases[] = {
        {QString(), QStringLiteral("DIZPath")},
        {planner.file(QStringLiteral("leer")), planner.file(QStringLiteral("leer/myway.mdb"))},
    };
    for (const auto& c : cases) {
        setFolder(c.folder);
        ScriptedAnswers::pushMessageAnswer(mrOk);
        showRoutes([](Tmywaydlg& f) {
            // With no planner file, the list is empty, the import button is disabled, and Button1
            // closes the dialog.
            EXPECT_TRUE(f.ADOQuery1.IsEmpty());
            EXPECT_FALSE(f.Button4->isEnabled());
            f.Button1->click();
        });
        const RecordedMessage m = ScriptedAnswers::lastMessage();
        EXPECT_EQ(m.Type, mtError);
        EXPECT_TRUE(m.Text.contains(c.named)) << m.Text.toStdString();
        // The path in the message is built with forward slashes, so a backslash-joined file name
        // must not appear.
        EXPECT_FALSE(m.Text.contains(QStringLiteral("\\myway.mdb"))) << m.Text.toStdString();
    }
}

TEST_F(MyWayImportTest, TheWaitWindowClosesOnCancel)
{
    // The wait window is shown without a modal loop, so clicking Button1 hides it at once.
    Tmywaybusydlg wait(MainForm);
    wait.Show();
    EXPECT_TRUE(wait.isVisible());
    EXPECT_EQ(wait.windowTitle(), QStringLiteral("Warten..."));
    wait.Button1->click();
    EXPECT_FALSE(wait.isVisible());
}

}  // namespace
