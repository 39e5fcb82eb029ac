// The in-memory client dataset: filled like any dataset, saved to and loaded from data packets,
// and left as it was by a packet that does not fit.
#include "platform/db/clientdataset.h"
#include "platform/db/dbfilter.h"
#include "tests/platform/db/dbtestfixture.h"
#include "tests/platform/db/legacypacket.h"

namespace {

using L = QStringList;

// The 37 field objects of a training unit, in the order of the data module's `daten`:
// calculated and lookup fields between the stored ones.
void declareUnitFields(TClientDataSet& cds, TDataSet* sportart)
{
    // Each entry gives a field's name, type, string width (0 for the other types) and kind; the
    // loop below adds one field object per entry in array order, so this order is the dataset's
    // field order.
    struct {
        const char* name;
        TFieldType type;
        int size;
        TFieldKind kind;
    } defs[] = {
        {"minkm", ftTime, 0, fkCalculated},
        {"kmh", ftFloat, 0, fkCalculated},
        {"Tag", ftString, 10, fkCalculated},
        {"dat_Id", ftAutoInc, 0, fkData},
        {"Datum", ftDateTime, 0, fkData},
        {"Ort", ftString, 30, fkData},
        {"Form", ftInteger, 0, fkData},
        {"Startzeit", ftDateTime, 0, fkData},
        {"Gefuehl", ftString, 15, fkData},
        {"Zeit", ftDateTime, 0, fkData},
        {"Meter", ftInteger, 0, fkData},
        {"Wetter", ftString, 15, fkData},
        {"Wind", ftString, 15, fkData},
        {"Hoehendifferenz", ftSmallint, 0, fkData},
        {"Bemerkungen", ftMemo, 0, fkData},
        {"Temperatur", ftSmallint, 0, fkData},
        {"Puls", ftSmallint, 0, fkData},
        {"Belastungsart", ftSmallint, 0, fkData},
        {"Streckenbeschreibung", ftString, 255, fkData},
        {"Sportart", ftInteger, 0, fkData},
        {"Gli", ftFloat, 0, fkData},
        {"Gewicht", ftFloat, 0, fkData},
        {"Belastungsstufe", ftSmallint, 0, fkData},
        {"User1", ftString, 20, fkData},
        {"User2", ftFloat, 0, fkData},
        {"Maxpuls", ftInteger, 0, fkData},
        {"Ruhepuls", ftInteger, 0, fkData},
        {"Erholungspuls", ftInteger, 0, fkData},
        {"Fett", ftFloat, 0, fkData},
        {"kcal", ftInteger, 0, fkData},
        {"platz", ftSmallint, 0, fkData},
        {"trainingsblock", ftInteger, 0, fkData},
        {"SportName", ftString, 20, fkLookup},
        {"trbname", ftString, 50, fkLookup},
        {"lSpeed", ftString, 15, fkCalculated},
        {"lDistance", ftString, 12, fkCalculated},
        {"akplatz", ftSmallint, 0, fkData},
    };
    // SportName and trbname are the two entries that go through AddLookupField: Sportart is
    // matched against SPO_ID in the sportart table and SPO_NAME is shown. trbname gets no lookup
    // dataset, and the round-trip test expects it to stay Null.
    for (const auto& d : defs) {
        const QString name = QString::fromUtf8(d.name);
        if (name == QLatin1String("SportName"))
            cds.AddLookupField(name, d.type, d.size, sportart, QStringLiteral("Sportart"), QStringLiteral("SPO_ID"),
                               QStringLiteral("SPO_NAME"));
        else if (name == QLatin1String("trbname"))
            cds.AddLookupField(name, d.type, d.size, nullptr, QStringLiteral("trainingsblock"),
                               QStringLiteral("trb_Id"), QStringLiteral("trb_Name"));
        else
            cds.AddField(name, d.type, d.size, d.kind);
    }
    // dat_Id is made read-only before CreateDataSet; the tests never set it and expect it to be
    // Null after a load.
    cds.FieldByName(QStringLiteral("dat_Id"))->SetReadOnly(true);
    // kmh is Meter in kilometres divided by Zeit in hours, since Zeit is a fraction of a day. For
    // example, 10000 m over 45:12 gives 10 / 0.7533 h ≈ 13.27 km/h. When either field is Null or
    // Zeit is not positive, kmh is left unset, which avoids a division by zero.
    cds.OnCalcFields = [](TDataSet* ds) {
        TField* zeit = ds->FieldByName(QStringLiteral("Zeit"));
        TField* meter = ds->FieldByName(QStringLiteral("Meter"));
        if (!zeit->IsNull() && !meter->IsNull() && zeit->AsFloat() > 0)
            ds->FieldByName(QStringLiteral("kmh"))->SetAsFloat(meter->AsFloat() / 1000.0 / (zeit->AsFloat() * 24.0));
    };
}

// Collects the names of the fkData fields in field order; this matches what a saved packet holds,
// because calculated and lookup fields are not written.
QStringList storedNames(const TDataSet& ds)
{
    QStringList names;
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (ds.Field(i)->FieldKind() == fkData)
            names << ds.Field(i)->FieldName();
    return names;
}

// DbTest supplies conn. The sportart table is only pointed at conn here and is not opened; the
// round-trip test expects CreateDataSet to open it through the SportName lookup.
class ClientDataSetTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        InstallDataSetFilters();
        sportart.SetConnection(&conn);
        sportart.SetTableName(QStringLiteral("sportart"));
    }
    TTable sportart;
};

TEST_F(ClientDataSetTest, UnitPacketRoundTripsWithNullsDatesMemoAndFieldOrder)
{
    // The memo mixes XML markup characters, quotes, a CR LF pair and umlauts, so the packet must
    // keep all of them byte for byte.
    const QString memo = QStringLiteral("Übelkeit & \"Wind\" <stark>\r\nzweite Zeile: äöüß ÄÖÜ");
    // 45 minutes 12 seconds is 2,712,000 ms, divided by MSecsPerDay.
    const double zeit = (45 * 60 + 12) * 1000 / MSecsPerDay;
    TClientDataSet cds;
    declareUnitFields(cds, &sportart);
    cds.CreateDataSet();
    EXPECT_TRUE(cds.Active());
    EXPECT_TRUE(sportart.Active());  // opened with its lookup field
    cds.Insert();
    cds.FieldByName("Datum")->SetAsDateTime(38061.0);
    cds.FieldByName("Ort")->SetAsString(QStringLiteral("Göttingen"));
    cds.FieldByName("Startzeit")->SetAsDateTime(0.75);
    cds.FieldByName("Zeit")->SetAsDateTime(zeit);
    cds.FieldByName("Meter")->SetAsInteger(10000);
    cds.FieldByName("Bemerkungen")->SetAsString(memo);
    // A negative small integer and a float that is exact in binary (52.25) let the later checks
    // compare with plain equality.
    cds.FieldByName("Hoehendifferenz")->SetAsInteger(-12);
    cds.FieldByName("Gli")->SetAsFloat(52.25);
    cds.FieldByName("Sportart")->SetAsInteger(2);
    // trainingsblock is stored, but its lookup trbname has no dataset to look in.
    cds.FieldByName("trainingsblock")->SetAsInteger(7);
    cds.Post();
    const TempFolder dir;
    const QString file = dir.file(QStringLiteral("muster.mt5"));
    cds.SaveToFile(file);
    // Close keeps the field objects, so storedNames(cds) and cds.FieldNames() still work below.
    cds.Close();

    // The packet holds the stored fields only, in field order.
    const TDataPacket packet = LoadDataPacket(file);
    // 30 is the 37 declared fields minus five calculated and two lookup fields.
    EXPECT_EQ(packet.fields.size(), 30);
    QStringList packetNames;
    for (const TPacketField& f : packet.fields)
        packetNames << f.name;
    EXPECT_EQ(packetNames, storedNames(cds));

    TClientDataSet cds2;
    declareUnitFields(cds2, &sportart);
    cds2.LoadFromFile(file);
    ASSERT_TRUE(cds2.Active());
    ASSERT_EQ(cds2.RecordCount(), 1);
    EXPECT_EQ(cds2.FieldNames(), cds.FieldNames());
    EXPECT_EQ(cds2.FieldByName("Datum")->AsDateTime(), 38061.0);
    EXPECT_EQ(cds2.FieldByName("Startzeit")->AsDateTime(), 0.75);
    // Zeit is checked to within a few ULPs, whereas Datum and Startzeit must come back exactly.
    EXPECT_DOUBLE_EQ(cds2.FieldByName("Zeit")->AsDateTime(), zeit);
    EXPECT_EQ(cds2.FieldByName("Ort")->AsString(), QStringLiteral("Göttingen"));
    EXPECT_EQ(cds2.FieldByName("Bemerkungen")->AsString(), memo);
    EXPECT_EQ(cds2.FieldByName("Hoehendifferenz")->AsInteger(), -12);
    EXPECT_EQ(cds2.FieldByName("Gli")->AsFloat(), 52.25);
    EXPECT_EQ(cds2.FieldByName("trainingsblock")->AsInteger(), 7);
    // Nulls stay Null, stored numbers included.
    for (const char* name : {"dat_Id", "Form", "Gefuehl", "Wetter", "Puls", "Gewicht", "User1", "akplatz"})
        EXPECT_TRUE(cds2.FieldByName(QString::fromUtf8(name))->IsNull()) << name;
    // Lookup and calculated fields are recomputed, never read from the packet.
    EXPECT_EQ(cds2.FieldByName("SportName")->AsString(), QStringLiteral("Radfahren"));
    // 10000 Meter gives 10 km, divided by zeit * 24 hours.
    EXPECT_NEAR(cds2.FieldByName("kmh")->AsFloat(), 10.0 / (zeit * 24.0), 1e-9);
    EXPECT_TRUE(cds2.FieldByName("trbname")->IsNull());
}

TEST_F(ClientDataSetTest, FilledLikeAnyDatasetWithTheSameEventOrder)
{
    // The same steps on a table and on a client dataset of the same rows give the same events.
    auto script = [](TDataSet& ds) {
        ds.Append();
        ds.FieldByName("unt_name")->SetAsString(QStringLiteral("Yard"));
        ds.Post();
        ds.First();
        ds.Edit();
        ds.FieldByName("unt_name")->SetAsString(QStringLiteral("Kilometer!"));
        ds.Insert();  // posts the pending edit first
        ds.Cancel();
        ds.Next();
        ds.Next();
        ds.Next();  // at the end: sticky Eof
        ds.Delete();
        ds.Edit();
        ds.Close();
    };
    TTable unit;
    unit.SetConnection(&conn);
    unit.SetTableName(QStringLiteral("unit"));
    unit.AddField(QStringLiteral("unt_id"), ftAutoInc)->SetReadOnly(true);
    unit.AddField(QStringLiteral("unt_name"), ftString, 50);
    unit.Open();
    TClientDataSet cds;
    cds.AddField(QStringLiteral("unt_id"), ftAutoInc)->SetReadOnly(true);
    cds.AddField(QStringLiteral("unt_name"), ftString, 50);
    cds.CreateDataSet();
    // These rows are posted before the logs are attached, so they add no logged events.
    for (const char* name : {"Kilometer", "Meilen"}) {
        cds.Append();
        cds.FieldByName("unt_name")->SetAsString(QString::fromUtf8(name));
        cds.Post();
    }

    EventLog tableLog, cdsLog;
    TDataSource tableSrc, cdsSrc;
    tableSrc.SetDataSet(&unit);
    cdsSrc.SetDataSet(&cds);
    // Each log records events from both the dataset and its data source; the two logs must match
    // entry for entry, in order.
    tableLog.attach(unit, &tableSrc);
    cdsLog.attach(cds, &cdsSrc);
    script(unit);
    script(cds);
    // More than 40 entries means the equality below covers the whole script, not an empty log.
    EXPECT_GT(tableLog.log.size(), 40);
    EXPECT_EQ(cdsLog.log, tableLog.log);

    // The rows stay while the object lives.
    cds.Open();
    // The two rows left by the script, Kilometer! and Meilen, survive Close and Open.
    EXPECT_EQ(cds.RecordCount(), 2);
    cds.First();
    EXPECT_EQ(cds.FieldByName("unt_name")->AsString(), QStringLiteral("Kilometer!"));
}

TEST_F(ClientDataSetTest, SavesAllRowsInCursorOrderAndLoadsTheirFields)
{
    TClientDataSet cds;
    // Unlike the unit test above, vol_id is not read-only here, and its type still comes back from
    // the packet as ftAutoInc.
    cds.AddField(QStringLiteral("vol_id"), ftAutoInc);
    cds.AddField(QStringLiteral("vol_name"), ftString, 255);
    cds.CreateDataSet();
    for (const char* path : {"/home/a/Ansicht.co5", "/tmp/x.SQL"}) {
        cds.Append();
        cds.FieldByName("vol_name")->SetAsString(QString::fromUtf8(path));
        cds.Post();
    }
    cds.Last();
    cds.Insert();  // before the last row
    cds.FieldByName("vol_name")->SetAsString(QStringLiteral("/home/b/Ansicht.co5"));
    // A filter hides rows from the cursor, not from the file; a pending insert is posted.
    cds.SetFilter(QStringLiteral("vol_name LIKE '/home%'"));
    cds.SetFiltered(true);
    // Two of the three rows match '/home%'; /tmp/x.SQL is hidden from the cursor.
    EXPECT_EQ(cds.RecordCount(), 2);
    const TempFolder dir;
    const QString file = dir.file(QStringLiteral("liste.xml"));
    cds.SaveToFile(file);

    TClientDataSet list;  // without field objects: the packet's fields become the fields
    list.LoadFromFile(file);
    // With no declared fields, the names, types and the width of 255 all come from the packet.
    EXPECT_EQ(list.FieldNames(), (L{"vol_id", "vol_name"}));
    EXPECT_EQ(list.FieldByName("vol_id")->DataType(), ftAutoInc);
    EXPECT_EQ(list.FieldByName("vol_name")->DataType(), ftString);
    EXPECT_EQ(list.FieldByName("vol_name")->Size(), 255);
    L names;
    for (list.First(); !list.Eof(); list.Next())
        names << list.FieldByName("vol_name")->AsString();
    // The file keeps every row in cursor order: the inserted row sits before the former last row,
    // and the filtered-out row is written too.
    EXPECT_EQ(names, (L{"/home/a/Ansicht.co5", "/home/b/Ansicht.co5", "/tmp/x.SQL"}));
    // EmptyDataSet drops the rows but leaves the dataset open.
    list.EmptyDataSet();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.Active());

    TClientDataSet never;
    // Without declared fields or a loaded packet, Open, CreateDataSet and SaveToFile each throw
    // EDatabaseError.
    EXPECT_THROW(never.Open(), EDatabaseError);  // no fields and no packet
    EXPECT_THROW(never.CreateDataSet(), EDatabaseError);
    EXPECT_THROW(never.SaveToFile(file), EDatabaseError);
}

TEST_F(ClientDataSetTest, PacketOfTheWindowsProgramLoads)
{
    const QByteArray xml = LegacyTemplatePacket();
    const TempFolder dir;
    const QString file = dir.write(QStringLiteral("alt.mt5"), xml);

    TClientDataSet all;
    // Every packet field becomes a field object in packet order, taking its type and read-only
    // flag from the packet.
    all.LoadFromFile(file);
    EXPECT_EQ(all.FieldNames(), (L{"dat_Id", "Datum", "Ort", "Zeit", "Bemerkungen", "Gli", "x"}));
    EXPECT_EQ(all.FieldByName("dat_Id")->DataType(), ftAutoInc);
    EXPECT_TRUE(all.FieldByName("dat_Id")->ReadOnly());
    EXPECT_EQ(all.FieldByName("Bemerkungen")->DataType(), ftMemo);
    EXPECT_EQ(all.FieldByName("x")->DataType(), ftBoolean);
    ASSERT_EQ(all.RecordCount(), 1);
    EXPECT_TRUE(all.FieldByName("dat_Id")->IsNull());
    EXPECT_EQ(all.FieldByName("Datum")->AsDateTime(), 38061.0);
    EXPECT_EQ(all.FieldByName("Ort")->AsString(), QStringLiteral("München"));
    // 2712 seconds over 86400 gives about 0.031389 of a day.
    EXPECT_DOUBLE_EQ(all.FieldByName("Zeit")->AsDateTime(), (45 * 60 + 12) / 86400.0);
    EXPECT_TRUE(all.FieldByName("x")->AsBoolean());

    // Declared fields take theirs by name and leave the rest of the packet.
    TClientDataSet some;
    some.AddField(QStringLiteral("Ort"), ftString, 30);
    some.AddField(QStringLiteral("Gli"), ftFloat);
    some.AddField(QStringLiteral("Bemerkungen"), ftMemo);
    some.LoadFromFile(file);
    // The declared order is kept even though the packet lists Bemerkungen before Gli.
    EXPECT_EQ(some.FieldNames(), (L{"Ort", "Gli", "Bemerkungen"}));
    EXPECT_EQ(some.FieldByName("Gli")->AsFloat(), 52.5);
    EXPECT_EQ(some.FieldByName("Bemerkungen")->AsString(), QStringLiteral("gut"));
}

TEST_F(ClientDataSetTest, PacketThatDoesNotFitLeavesTheDatasetAsItWas)
{
    const TempFolder dir;
    TClientDataSet cds;
    declareUnitFields(cds, &sportart);
    cds.CreateDataSet();
    for (int m : {1000, 2000, 3000}) {
        cds.Append();
        cds.FieldByName("Meter")->SetAsInteger(m);
        cds.FieldByName("Ort")->SetAsString(QStringLiteral("Ort %1").arg(m));
        cds.Post();
    }
    const QString good = dir.file(QStringLiteral("gut.mt5"));
    cds.SaveToFile(good);
    // Each failed load below must leave the cursor on this second row, Meter 2000.
    cds.SetRecNo(2);

    // Files that fail at different stages: unreadable, not a packet, another layout, a field
    // of another kind, a value that is no value of its field.
    const QByteArray text = WriteDataPacket(LoadDataPacket(good));
    QByteArray otherKind = text;
    otherKind.replace("attrname=\"Meter\" fieldtype=\"i4\"", "attrname=\"Meter\" fieldtype=\"string\" WIDTH=\"10\"");
    // If the pattern had not matched, the "another kind" case would load cleanly and fail for the
    // wrong reason.
    ASSERT_NE(otherKind, text);
    TDataPacket tooLarge = LoadDataPacket(good);
    // The dataset declares Hoehendifferenz as ftSmallint; the packet claims ftInteger and puts
    // 70000, outside -32768..32767, into the third row, which the message counts from one as
    // "Zeile 3".
    tooLarge.fields[tooLarge.FieldIndex(QStringLiteral("Hoehendifferenz"))].type = ftInteger;
    tooLarge.rows[2][tooLarge.FieldIndex(QStringLiteral("Hoehendifferenz"))] = 70000;  // no small integer
    // A packet whose only field is vol_name, with one row, which does not match the 37 declared
    // fields.
    TDataPacket fileList;
    TPacketField volName;
    volName.name = QStringLiteral("vol_name");
    volName.size = 255;
    fileList.fields << volName;
    fileList.rows << QVector<QVariant>{QStringLiteral("/tmp/a.co5")};

    struct Case {
        const char* what;
        QString file;
        const char* message;  // found in the German message
    } cases[] = {
        {"missing file", dir.file(QStringLiteral("fehlt.mt5")), "kann nicht geöffnet werden"},
        {"not a packet", dir.write(QStringLiteral("kein.mt5"), "kein XML"), "kein gültiges Datenpaket"},
        {"cut off", dir.write(QStringLiteral("halb.mt5"), text.left(text.size() - 30)), "kein gültiges Datenpaket"},
        {"another layout", dir.write(QStringLiteral("liste.xml"), WriteDataPacket(fileList)), "passt nicht"},
        {"another kind", dir.write(QStringLiteral("art.mt5"), otherKind), "passt nicht"},
        {"value out of range", dir.write(QStringLiteral("gross.mt5"), WriteDataPacket(tooLarge)), "Zeile 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ADD_FAILURE, unlike FAIL, does not return, so the state checks below still run for a
        // case that wrongly loads.
        try {
            cds.LoadFromFile(c.file);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
        }
        // After any failure the dataset must still be active, with all three rows and the same
        // current row.
        EXPECT_TRUE(cds.Active());
        EXPECT_EQ(cds.RecordCount(), 3);
        EXPECT_EQ(cds.RecNo(), 2);
        EXPECT_EQ(cds.FieldByName("Meter")->AsInteger(), 2000);
    }
    // The good file still loads afterwards.
    cds.LoadFromFile(good);
    EXPECT_EQ(cds.RecordCount(), 3);
    // A successful load places the cursor on the first row.
    EXPECT_EQ(cds.RecNo(), 1);
}

}  // namespace
