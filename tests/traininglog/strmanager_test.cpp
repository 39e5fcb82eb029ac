// The route manager opened from the main window: the category tree, pictures and their preview,
// the confirmed deletes, the height profile, and the hand-over to the route planner with the
// import of the route it answers with.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include <QBuffer>
#include <QFile>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>

#include "shell/main.h"
#include "core/orvdbserver.h"
#include "exchange/mywaybusy.h"
#include "exchange/mywaypointselect.h"
#include "exchange/mywayroute.h"
#include "platform/vcl/registry.h"
#include "tests/shell/programfixture.h"
#include "tests/support/accessfixtures.h"
#include "tests/support/athletedb.h"
#include "tests/support/errorbox.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/testenv.h"
#include "traininglog/categorytree.h"
#include "traininglog/imgpreview.h"
#include "traininglog/mywayhandover.h"
#include "traininglog/strmanager.h"

namespace {

// The whole text the test expects in the warning about a large picture file; it is compared in
// full against the recorded message, so any change to the manager's wording fails the check.
const QString kAskLarge = QStringLiteral("Die Datei ist sehr groß. Das Einladen dieser Bilddatei kann sich auf die "
                                         "Performance auswirken. Wollen Sie wirklich fortfahren?");

// Each test gets a fresh athlete database with three routes in two categories and points for route
// 2 only, then starts the program on it; a test body runs inside the manager's modal show through
// openManager.
class StrManagerTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The doubled apostrophe is the SQL escape for a single quote, so two routes share a
        // category whose name contains a quote; the tree test checks that this groups like any
        // other category.
        db.exec("INSERT INTO STRECKE (StrIndex, Name, Laenge, str_kategorie) VALUES (1, 'Waldrunde', 8000, 'Wald'), "
                "(2, 'Zum Turm', 5000, 'Bob''s Runden'), (3, 'Am Bach', 3000, 'Bob''s Runden')");
        // The points are inserted out of distance order (2500, 0, 5000), so the profile assertions
        // show the chart sorts them by Meter: index 1 then has x 2500 and index 2 the height 90 at
        // 5000.
        db.exec("INSERT INTO streckez (StrIndex, Meter, Streckenpunkt, Hoehe) VALUES (2, 2500, 'Brücke', 55), "
                "(2, 0, 'Start', 60), (2, 5000, 'Turm', 90)");
        // This runs last, after every row is written, so the program opens its tables with the
        // seeded data already in place.
        StartProgram({db.path()});
    }
    void openManager(std::function<void(TstrManager&)> play)
    {
        // The handler is registered before the action that shows the manager, so it is waiting
        // when the modal show happens.
        ScriptedAnswers::onShowModal<TstrManager>(std::move(play));
        MainForm->Action7->Execute();
    }
    static QStringList tree(TstrManager& m)
    {
        // Children are indented by two spaces, so an expected list reads like the tree; only the
        // first level of nesting is marked.
        QStringList texts;
        for (QTreeWidgetItem* n : CategoryTreeNodes(m.TreeView1))
            texts << QString(n->parent() ? "  " : "") + n->text(0);
        return texts;
    }
    static void click(TstrManager& m, const QString& text)
    {
        // Takes the first node with this text, category or route, so a route named like a category
        // would hit whichever comes first.
        for (QTreeWidgetItem* n : CategoryTreeNodes(m.TreeView1))
            if (n->text(0) == text) {
                m.TreeView1->setCurrentItem(n);
                // Emitted by hand because setCurrentItem does not emit itemClicked, and the tests
                // need the manager's click handling to run.
                emit m.TreeView1->itemClicked(n, 0);
                return;
            }
        // The test fails here but keeps running, so later expectations run on whatever node was
        // selected before.
        ADD_FAILURE() << "no node " << text.toStdString();
    }
    // The window shown and active with a route chosen and the focus in the tree, as the keys need it.
    static void keyboardOn(TstrManager& m, const QString& route)
    {
        m.show();
        // Key events go to the focus widget of the active window, so the window must be active
        // before any typed key reaches it.
        QApplication::setActiveWindow(&m);
        click(m, route);
        // Focus is set after the click, so the click cannot move it away from the tree.
        m.TreeView1->setFocus(Qt::TabFocusReason);
    }
    // Reads the record that the server's route dataset currently stands on; a route click moves
    // this record and a category click leaves it.
    static QString current() { return orvServer->strecke.FieldByName("Name")->AsString(); }
    static QString selected(TstrManager& m)
    {
        // Returns an empty string when nothing is selected, so the comparison fails instead of
        // dereferencing null.
        return m.TreeView1->currentItem() ? m.TreeView1->currentItem()->text(0) : QString();
    }
    // Takes the first value of the query as an integer; a NULL result gives 0.
    int count(const QString& sql) const { return db.value(sql).toInt(); }

    AthleteDatabase db;
    // A temporary folder for the picture and text files that the file dialog answers are pointed
    // at.
    TempFolder files;
};

// A PNG picture padded with zeros to exactly `size` bytes (readers stop at the picture's end).
QString pictureFile(const TempFolder& folder, const QString& name, qint64 size)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Pads with as many zeros as the wanted size minus the encoded PNG bytes, so a request for
    // 3,000,000 bytes gives exactly that many on disk, however small the 40x30 PNG encodes.
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    QFile f(folder.file(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    // Returns the full path, which is what the scripted file dialog answers with.
    return f.fileName();
}

}  // namespace

TEST_F(StrManagerTest, TheTreeGroupsRoutesAndOnlyARouteNodeChangesTheRoute)
{
    openManager([this](TstrManager& m) {
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Streckenmanager"));
        EXPECT_EQ(m.PageControl1->currentWidget()->objectName(), QStringLiteral("TabSheet2")) << "opens on the points";
        // A quote in the category is a category like any other.
        EXPECT_EQ(tree(m), (QStringList{"Bob's Runden", "  Am Bach", "  Zum Turm", "Wald", "  Waldrunde"}));
        click(m, "Zum Turm");
        EXPECT_EQ(current(), QStringLiteral("Zum Turm"));
        click(m, "Wald");
        // Wald is a category node, so the current route stays where the previous click put it.
        EXPECT_EQ(current(), QStringLiteral("Zum Turm")) << "a category click changes nothing";

        // The points of the route and its height profile over their distance.
        EXPECT_EQ(orvServer->strPunkte.RecordCount(), 3);
        const ChartSeries& profile = m.DBChart1->SeriesObject(0);
        ASSERT_EQ(profile.PointCount(), 3);
        EXPECT_EQ(profile.EffectiveKind(), ChartKind::Area);
        EXPECT_EQ(profile.XValue(1), 2500.0);
        EXPECT_EQ(profile.Value(2), 90.0);

        // A new route: the tree is locked while it is entered, then shows it under its category.
        m.DataSetInsert1->Execute();
        // The tree stays disabled while the record is in insert mode, so a click cannot move the
        // dataset away from the unsaved route.
        EXPECT_FALSE(m.TreeView1->isEnabled());
        orvServer->strecke.FieldByName("Name")->SetAsString("Bachlauf");
        orvServer->strecke.FieldByName("str_kategorie")->SetAsString("Bob's Runden");
        m.DataSetPost1->Execute();
        EXPECT_TRUE(m.TreeView1->isEnabled());
        // After the post the new route is sorted by name within its category, between Am Bach and
        // Zum Turm, and it becomes the selected node.
        EXPECT_EQ(tree(m).mid(0, 4), (QStringList{"Bob's Runden", "  Am Bach", "  Bachlauf", "  Zum Turm"}));
        EXPECT_EQ(selected(m), QStringLiteral("Bachlauf"));
        // Closing ends the modal show, which lets the action started in openManager return.
        m.Close();
    });
}

TEST_F(StrManagerTest, DeletesAskFirst)
{
    openManager([this](TstrManager& m) {
        click(m, "Zum Turm");
        orvServer->strPunkte.First();
        // Each delete is answered No and then Yes, so only the second attempt removes anything:
        // the three points of Zum Turm drop to two.
        for (TModalResult answer : {mrNo, mrYes}) {
            ScriptedAnswers::pushMessageAnswer(answer);
            m.DataSetDelete3->Execute();
            EXPECT_EQ(ScriptedAnswers::lastMessage().Text, QStringLiteral("Streckenpunkt wirklich löschen?"));
            EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtConfirmation);
        }
        EXPECT_EQ(count("SELECT count(*) FROM streckez"), 2);
        // The chart series follows the point dataset, so its count drops with the table.
        EXPECT_EQ(m.DBChart1->SeriesObject(0).PointCount(), 2) << "the profile follows";
        for (TModalResult answer : {mrNo, mrYes}) {
            ScriptedAnswers::pushMessageAnswer(answer);
            m.DataSetDelete1->Execute();
            EXPECT_EQ(ScriptedAnswers::lastMessage().Text, QStringLiteral("Strecke wirklich löschen?"));
        }
        EXPECT_EQ(count("SELECT count(*) FROM STRECKE WHERE Name = 'Zum Turm'"), 0);
        // The three seeded routes drop to two, and the tree loses the node.
        EXPECT_EQ(count("SELECT count(*) FROM STRECKE"), 2);
        EXPECT_FALSE(tree(m).contains("  Zum Turm"));
        m.Close();
    });
}

TEST_F(StrManagerTest, PicturesAreStoredAsTheyAreAndLargeOnesAskFirst)
{
    // A boundary pair: the file of exactly 3,000,000 bytes asks, the one a single byte smaller
    // does not.
    const QString large = pictureFile(files, "gross.png", 3000000);
    const QString below = pictureFile(files, "knapp.png", 2999999);
    // The file has a .png name but holds text, so the refusal must come from its content and not
    // from its extension.
    QFile text(files.file("notiz.png"));
    text.open(QIODevice::WriteOnly);
    text.write("keine Karte");
    text.close();
    openManager([&](TstrManager& m) {
        click(m, "Zum Turm");
        // Exactly 3,000,000 bytes asks; No stops before anything changes.
        ScriptedAnswers::pushFileName(large);
        // Answers are queued before the click: the file dialog takes the name, and the warning
        // takes No.
        ScriptedAnswers::pushMessageAnswer(mrNo);
        m.XPButton3->Click();
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text, kAskLarge);
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtWarning);
        // The record is still browsing, which shows that the No stopped the load before editing
        // began.
        EXPECT_EQ(orvServer->strecke.State(), dsBrowse);

        // One byte less does not ask; the map shows and is stored when the route is saved.
        const qsizetype asked = ScriptedAnswers::messages().size();
        ScriptedAnswers::pushFileName(below);
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(m.XPButton3, &space);  // pressed with the keyboard this time
        EXPECT_EQ(ScriptedAnswers::messages().size(), asked);
        // Loading a picture puts the record into edit mode; nothing is stored until the post.
        EXPECT_EQ(orvServer->strecke.State(), dsEdit);
        EXPECT_EQ(m.DBImage1->Picture().size(), QSize(40, 30));
        m.DataSetPost1->Execute();
        // The stored blob is exactly the file's length, padding included, so the bytes are stored
        // as read and not encoded again.
        EXPECT_EQ(count("SELECT length(str_karte) FROM STRECKE WHERE StrIndex = 2"), 2999999);

        // A file that holds no picture is refused with its reason.
        ScriptedAnswers::pushFileName(text.fileName());
        // Ok answers the error box that the refusal shows.
        ScriptedAnswers::pushMessageAnswer(mrOk);
        m.XPButton1->Click();
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
        EXPECT_TRUE(ScriptedAnswers::lastMessage().Text.contains("notiz.png"));
        // The refusal leaves the just-posted record browsing, so no edit was begun.
        EXPECT_EQ(orvServer->strecke.State(), dsBrowse);

        // A double click on the map previews it at its size.
        ScriptedAnswers::onShowModal<TimgPreview>([](TimgPreview& p) {
            EXPECT_EQ(p.windowTitle(), QStringLiteral("Bild"));
            EXPECT_EQ(p.Image1->size(), QSize(40, 30));
            p.Button1->click();
        });
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(m.DBImage1, &dbl);

        // Clears the map; the post that follows stores NULL in its column.
        m.XPButton4->Click();
        EXPECT_TRUE(m.DBImage1->Picture().isNull());
        m.DataSetPost1->Execute();
        EXPECT_EQ(count("SELECT count(*) FROM STRECKE WHERE str_karte IS NULL AND StrIndex = 2"), 1);
        m.Close();
    });
}

TEST_F(StrManagerTest, LargePicturesShowWholeInTheirPlacesAndTheMapAtItsSizeInThePreview)
{
    QImage large(1600, 1200, QImage::Format_RGB32);
    large.fill(Qt::darkGreen);
    const QString file = files.file(QStringLiteral("karte.png"));
    ASSERT_TRUE(large.save(file));
    openManager([&](TstrManager& m) {
        m.show();
        // The last page is chosen by position, so inserting a page after it would break this test.
        m.PageControl1->setCurrentIndex(m.PageControl1->count() - 1);  // "Karte/Bild"
        click(m, "Zum Turm");
        ScriptedAnswers::pushFileName(file);
        m.XPButton3->Click();  // the map
        ScriptedAnswers::pushFileName(file);
        m.XPButton1->Click();  // the picture
        // Lets pending layout and paint work finish, so the measured pixmap sizes are the final
        // ones.
        QApplication::processEvents();
        for (TDBImage* image : {m.DBImage1, m.DBImage2}) {
            EXPECT_EQ(image->Picture().size(), QSize(1600, 1200));  // kept as it is
            // The room is the widget's inner area, without its frame.
            const QSize room = image->contentsRect().size();
            const QSize shown = image->pixmap().size();
            ASSERT_FALSE(shown.isEmpty());
            // Scaled down whole into the room, in its proportions.
            EXPECT_TRUE(shown.width() <= room.width() && shown.height() <= room.height())
                << shown.width() << "x" << shown.height() << " in " << room.width() << "x" << room.height();
            // One side fills the room: for example a room of 400x250 limits by height, so the
            // picture shows at about 333x250.
            EXPECT_TRUE(shown.width() == room.width() || shown.height() == room.height());
            // 1600/1200 is 4/3; the tolerance absorbs rounding to whole pixels.
            EXPECT_NEAR(double(shown.width()) / shown.height(), 4.0 / 3.0, 0.02);
        }
        ScriptedAnswers::onShowModal<TimgPreview>([](TimgPreview& p) {
            EXPECT_EQ(p.Image1->size(), QSize(1600, 1200));
            p.Button1->click();
        });
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(m.DBImage1, &dbl);
        // Cancelling throws away the edit begun by loading the pictures, so nothing is stored and
        // the window closes cleanly.
        orvServer->strecke.Cancel();
        m.Close();
    });
}

// The window as a keyboard user meets it: Tab from the tree through the route's fields, the
// pages and their controls, the tool bars, and back with Shift+Tab.
TEST_F(StrManagerTest, TabWalksEveryPageInOrderAndBack)
{
    openManager([this](TstrManager& m) {
        keyboardOn(m, "Zum Turm");
        const QStringList fields = {"TreeView1", "DBEdit1", "DBEdit2", "DBEdit3",
                                    "DBEdit4",   "DBEdit5", "DBEdit6", "PageControl1"};
        // The route tool bar closes the round; saving and cancelling are off while nothing is typed.
        const QStringList routeBar = {"DataSetFirst1", "DataSetPrior1",  "DataSetNext1",
                                      "DataSetLast1",  "DataSetInsert1", "DataSetDelete1",
                                      "Action2",       "Action3",        "Action1"};
        const QStringList pointBar = {"DataSetNext2", "DataSetLast2", "DataSetInsert2", "DataSetDelete3"};
        struct Page {
            const char* sheet;
            QStringList controls;
        };
        // Only the current page's controls join the round, between PageControl1 and the route tool
        // bar; TabSheet3 adds none.
        const Page pages[] = {
            {"TabSheet2", pointBar + QStringList{"DBGrid1"}},
            {"TabSheet1", {"DBMemo1", "DBMemo2"}},
            {"TabSheet3", {}},
            {"TabSheet4", {"XPButton3", "XPButton4", "XPButton1", "XPButton2"}},
        };
        for (const Page& page : pages) {
            m.PageControl1->setCurrentWidget(m.PageControl1->findChild<QWidget*>(page.sheet));
            // Updates enabled states first, because disabled widgets take no focus in Qt, and the
            // expected bars assume the state after idle time.
            m.ActionManager1->UpdateActions();
            // Each walk starts from the tree, whatever the previous page's walk left focused.
            m.TreeView1->setFocus(Qt::TabFocusReason);
            const QStringList forward = fields + page.controls + routeBar;
            EXPECT_EQ(TabWalkNames(), forward) << page.sheet;
            QStringList backward = forward;
            // The first entry stays in place: the walk begins at the tree, then Shift+Tab goes to
            // the last entry of the route bar, Action1, and back down to DBEdit1.
            std::reverse(backward.begin() + 1, backward.end());
            EXPECT_EQ(TabWalkNames(false), backward) << page.sheet;
        }
        m.Close();
    });
}

// Numbers typed into the route's fields and into a new point's cells are stored as typed.
TEST_F(StrManagerTest, NumbersAreTypedIntoTheRouteAndItsPoints)
{
    openManager([this](TstrManager& m) {
        keyboardOn(m, "Zum Turm");
        // DBEdit4 and the field after it take 5250 and 35, which the queries below find in Laenge
        // and HDiff.
        ASSERT_TRUE(TabTo("DBEdit4")) << FocusName().toStdString();
        TypeKeys("5250");
        PressKey(Qt::Key_Tab);
        TypeKeys("35");
        m.ActionManager1->UpdateActions();  // as the idle time after the key does
        ASSERT_TRUE(TabTo("DataSetPost1")) << FocusName().toStdString();
        // Space on the focused tool button posts the route, so the record returns to browsing.
        PressKey(Qt::Key_Space, Qt::NoModifier, " ");
        EXPECT_EQ(orvServer->strecke.State(), dsBrowse);
        EXPECT_EQ(count("SELECT Laenge FROM STRECKE WHERE StrIndex = 2"), 5250);
        EXPECT_EQ(count("SELECT HDiff FROM STRECKE WHERE StrIndex = 2"), 35);
        // Refreshes the tool bars for the browsing record before tabbing on to the point bar.
        m.ActionManager1->UpdateActions();

        // New points typed by Tab alone: Tab goes from cell to cell, past a new point's last
        // cell it stores the point and begins the next; a height the field cannot hold stays
        // typed in its cell with the focus, named by its column; Ctrl+Tab leaves the grid and
        // drops the point begun but not typed into.
        ErrorBoxRecorder errors;
        ASSERT_TRUE(TabTo("DataSetInsert2")) << FocusName().toStdString();
        PressKey(Qt::Key_Space, Qt::NoModifier, " ");
        ASSERT_EQ(orvServer->strPunkte.State(), dsInsert);
        m.ActionManager1->UpdateActions();
        ASSERT_TRUE(TabTo("DBGrid1")) << FocusName().toStdString();
        // A new point's editing begins in the Meter column.
        EXPECT_EQ(m.DBGrid1->SelectedField()->FieldName(), "Meter");
        // Types one cell, tabs on, and checks that the focus stayed in the grid.
        auto typeCell = [](const char* text) {
            TypeKeys(QString::fromUtf8(text));
            PressKey(Qt::Key_Tab);
            EXPECT_EQ(FocusName(), "DBGrid1") << text;
        };
        // Six cells span two points: Meter, Streckenpunkt, Hoehe and Kommentar of the first point,
        // where the Tab stores it, then the second point's Meter and Streckenpunkt.
        for (const char* text : {"4000", "Wiese", "81", "am Zaun", "4500", "Bruecke"})
            typeCell(text);
        // 50,5 does not fit the height field, so exactly one error box names the column, and the
        // text stays in the editor with the focus.
        TypeKeys("50,5");
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "DBGrid1");
        EXPECT_EQ(m.DBGrid1->SelectedField()->FieldName(), "Hoehe");
        ASSERT_EQ(errors.shown.size(), 1);
        EXPECT_TRUE(errors.shown[0].contains("'Höhe'")) << errors.shown[0].toStdString();
        ASSERT_NE(m.DBGrid1->InplaceEditor(), nullptr);
        EXPECT_EQ(m.DBGrid1->InplaceEditor()->text(), "50,5");
        // Ctrl+A selects the refused text, so the next typing replaces it rather than adding to
        // it.
        PressKey(Qt::Key_A, Qt::ControlModifier);
        // An empty Kommentar still completes the point: the Tab stores it and begins a third,
        // which is why the grid is back in insert mode at Meter.
        for (const char* text : {"50", ""})
            typeCell(text);
        EXPECT_EQ(orvServer->strPunkte.State(), dsInsert);
        EXPECT_EQ(m.DBGrid1->SelectedField()->FieldName(), "Meter");
        // Ctrl+Tab leaves the grid, and the third point, with nothing typed into it, is dropped
        // rather than stored.
        PressKey(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_NE(FocusName(), "DBGrid1");
        EXPECT_EQ(orvServer->strPunkte.State(), dsBrowse);
        EXPECT_EQ(db.value("SELECT group_concat(Meter || ':' || Streckenpunkt || ':' || Hoehe || ':' || "
                           "coalesce(Kommentar, ''), ' ') FROM (SELECT * FROM streckez WHERE StrIndex = 2 AND "
                           "Meter IN (4000, 4500) ORDER BY Meter)")
                      .toString(),
                  "4000:Wiese:81:am Zaun 4500:Bruecke:50:");
        // The three seeded points plus the two typed ones.
        EXPECT_EQ(count("SELECT count(*) FROM streckez WHERE StrIndex = 2"), 5);
        m.Close();
    });
}

// The hand-over: the planner's folder and answer in the registry, the planner a recorded start.
class HandOverTest : public StrManagerTest {
protected:
    void SetUp() override
    {
        StrManagerTest::SetUp();
        // Writes the planner's database file into the planner folder, holding one route and its
        // three points, for the import to read.
        ASSERT_TRUE(WritePlannerFile(planner.file(QStringLiteral("myway.mdb")),
                                     {{0, QStringLiteral("Rheinufer"), 5300, 10}}, {{10, QStringLiteral("Rheinland")}},
                                     {{7, 0, 0, QStringLiteral("Start"), 60},
                                      {8, 0, 2500, QStringLiteral("Brücke"), 55},
                                      {9, 0, 5200, QStringLiteral("Ziel"), 62}}));
        // An empty file is enough, since the start is recorded and never runs it; only its
        // presence is checked.
        QFile exe(planner.file(QStringLiteral("myway.exe")));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        reg.OpenKey(QString::fromLatin1(kMyWayKey), true);
        // The registry value points the program at the planner folder.
        reg.WriteString(QStringLiteral("DIZPath"), planner.path());
    }
    static void answer(const QString& id)
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        reg.OpenKey(QString::fromLatin1(kMyWayKey), false);
        // The answered route id that the wait reads; writing it stands in for the planner's reply.
        reg.WriteString(QStringLiteral("StreckenID"), id);
    }
    // Runs the manager's action; `planner` is what the started planner does.
    void handOver(TAction*(TstrManager::*action), std::function<void(const TShellStart&)> plannerRuns)
    {
        // Replaces starting a process: each start is recorded, the test's planner behaviour runs
        // in its place, and true reports a successful start.
        SetShellStarter([this, plannerRuns](const TShellStart& s) {
            started << s;
            plannerRuns(s);
            return true;
        });
        openManager([&](TstrManager& m) {
            (m.*action)->Execute();
            // By the time the action returns, the wait window is gone and its pointer is null.
            EXPECT_EQ(mywaybusydlg, nullptr) << "the wait window goes";
            m.Close();
        });
    }
    int routes() const { return count("SELECT count(*) FROM STRECKE"); }

    TempFolder planner;
};

TEST_F(HandOverTest, RouteZeroIsImportedWithTheChosenMarkers)
{
    ScriptedAnswers::onShowModal<Tmywayimp2>([](Tmywayimp2& f) {
        // The import dialog is opened for the answered route, and Button4 confirms it.
        EXPECT_EQ(f.routeId, 0);
        f.Button4->click();
    });
    handOver(&TstrManager::Action5, [](const TShellStart&) {
        ASSERT_NE(mywaybusydlg, nullptr);
        EXPECT_TRUE(mywaybusydlg->isVisible());
        // Before the answer is written the program reads -1, so the import cannot start on an old
        // value.
        EXPECT_EQ(MyWayAnsweredRouteId(), -1) << "the program asks first";
        answer("0");
    });
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(started[0].FileName.endsWith("myway.exe"));
    // Action5 passes -S:-1; Action6, in the next test, passes -S:-2.
    EXPECT_EQ(started[0].Params, QStringLiteral("-I:Orvalo.txt -S:-1"));
    EXPECT_EQ(QDir(started[0].Folder), QDir(planner.path()));
    EXPECT_EQ(db.value("SELECT Name || '|' || Laenge || '|' || str_kategorie FROM STRECKE WHERE Name = 'Rheinufer'")
                  .toString(),
              QStringLiteral("Rheinufer|5200|MyWay - Import"));
    // All three planner points are imported with the route.
    EXPECT_EQ(
        count("SELECT count(*) FROM streckez z JOIN STRECKE s ON s.StrIndex = z.StrIndex WHERE s.Name = 'Rheinufer'"),
        3);
}

TEST_F(HandOverTest, TheWaitPollsUntilThePlannerAnswers)
{
    ScriptedAnswers::onShowModal<Tmywayimp2>([](Tmywayimp2& f) { f.Button4->click(); });
    handOver(&TstrManager::Action6, [](const TShellStart& s) {
        EXPECT_EQ(s.Params, QStringLiteral("-I:Orvalo.txt -S:-2"));
        // The planner answers once the wait has begun.
        QTimer::singleShot(0, [] { answer("0"); });
    });
    EXPECT_EQ(count("SELECT count(*) FROM STRECKE WHERE str_kategorie = 'MyWay - Import'"), 1);
}

TEST_F(HandOverTest, ClosingTheWaitWindowImportsNothing)
{
    const int before = routes();
    // Closing the wait window before any answer imports nothing and shows no message.
    handOver(&TstrManager::Action5, [](const TShellStart&) { mywaybusydlg->Button1->click(); });
    EXPECT_EQ(routes(), before);
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());

    // Also while the wait runs.
    handOver(&TstrManager::Action5,
             [](const TShellStart&) { QTimer::singleShot(0, [] { mywaybusydlg->Button1->click(); }); });
    EXPECT_EQ(routes(), before);
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());
}

TEST_F(HandOverTest, AMissingKeyOrPlannerIsAnImportError)
{
    // Each case breaks one more thing: first the planner goes, then its key.
    const struct {
        std::function<void()> breakIt;
        const char* named;
    } cases[] = {
        {[this] { QFile::remove(planner.file("myway.exe")); }, "myway.exe"},
        {[] {
             TRegistry reg;
             reg.SetRootKey(HKEY_LOCAL_MACHINE);
             reg.DeleteKey(QString::fromLatin1(kMyWayKey));
         },
         "StreckenID"},
    };
    for (const auto& c : cases) {
        c.breakIt();
        started.clear();
        // Ok answers the import error box that each case expects.
        ScriptedAnswers::pushMessageAnswer(mrOk);
        // Every failure comes before any start, so being called at all fails the test.
        handOver(&TstrManager::Action5, [](const TShellStart&) { ADD_FAILURE() << "no planner is started"; });
        EXPECT_TRUE(started.isEmpty());
        const RecordedMessage m = ScriptedAnswers::lastMessage();
        EXPECT_EQ(m.Type, mtError);
        EXPECT_TRUE(m.Text.startsWith("Ein Fehler beim Import ist aufgetreten.")) << m.Text.toStdString();
        EXPECT_TRUE(m.Text.contains(c.named)) << m.Text.toStdString();
    }
}

TEST_F(HandOverTest, AFailedPointLeavesNoRoute)
{
    // The trigger aborts only the 2500 m point, so the import fails part way through a route.
    db.exec("CREATE TRIGGER no_bridge BEFORE INSERT ON streckez WHEN NEW.Meter = 2500 "
            "BEGIN SELECT RAISE(ABORT, 'Brücke gesperrt'); END");
    const int before = routes();
    ScriptedAnswers::onShowModal<Tmywayimp2>([](Tmywayimp2& f) { f.Button4->click(); });
    ScriptedAnswers::pushMessageAnswer(mrOk);
    // Calls the import directly with route 0, without starting a planner or waiting.
    importMyWayRoute(0, planner.path(), MainForm);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
    EXPECT_EQ(routes(), before);
    // Only route 2's three seeded points remain; any point stored before the failing one would
    // show up in this count.
    EXPECT_EQ(count("SELECT count(*) FROM streckez"), 3) << "only the routes' own points";
    // The failed import leaves the route dataset browsing, not stuck in insert mode.
    EXPECT_EQ(orvServer->strecke.State(), dsBrowse);
}
