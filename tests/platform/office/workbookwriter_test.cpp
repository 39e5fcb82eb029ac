// Workbooks written by the export layer read back value for value, carry their colours, and a
// failed save says why and leaves the user's file as it was.
#include <QTemporaryDir>

#include <functional>

#include "platform/office/cellname.h"
#include "platform/office/sheettablesource.h"
#include "platform/office/workbookreader.h"
#include "platform/office/workbookwriter.h"
#include "tests/platform/office/officetest.h"

namespace {

// Lists plain and hidden files alike, so a leftover temporary file from a failed or half-done save
// would show up when a test compares the folder against the single expected "Export.xlsx".
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Returns the bytes of one named entry of the saved archive, or an empty array when the archive
// cannot be opened or has no such entry. A missing part therefore makes the later contains()
// checks fail instead of crashing.
QByteArray partOf(const QString& path, const char* part)
{
    int error = 0;
    // The path goes through QFile::encodeName so that libzip gets it in the local file system's
    // encoding; the archive is opened read-only.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    QByteArray bytes;
    zip_stat_t st;
    // Only when the entry exists is the buffer sized to its uncompressed length and filled;
    // otherwise bytes stays empty.
    if (zip_stat(z, part, 0, &st) == 0) {
        bytes.resize(qsizetype(st.size));
        zip_file_t* f = zip_fopen(z, part, 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
    }
    // The archive was opened read-only, so it is closed with zip_discard, which writes nothing
    // back.
    zip_discard(z);
    return bytes;
}

// Each test gets its own temporary folder, removed afterwards. dir is declared before target, and
// members are initialised in declaration order, so the folder exists when target's path is built
// from it.
class WriterTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("Export.xlsx"));
};

TEST_F(WriterTest, WrittenWorkbookReadsBackValueForValue)
{
    WorkbookWriter book;
    // A sheet added without a name gets "Tabelle1", the name the later reads and error texts rely
    // on.
    WorksheetWriter& sheet = book.AddSheet();
    EXPECT_EQ(sheet.Name(), QStringLiteral("Tabelle1"));
    // Header by cell names as the exports write them, from column B on and past Z.
    const QStringList header = {"Meter", "Zwischenzeit", "Min. Puls", "Notiz"};
    // ColumnLetters takes a zero-based index, so i = 0 gives "b1" and the third header lands in
    // column index 3. That is why it reads back as Cell(0, 3). Lower-case names check that SetCell
    // is not case-sensitive.
    for (int i = 0; i < header.size(); ++i)
        sheet.SetCell(ColumnLetters(1 + i).toLower() + u'1', header[i]);
    // "ab1" is zero-based column 27 (A = 0 … Z = 25, AA = 26, AB = 27), read back as Cell(0, 27).
    sheet.SetCell(QStringLiteral("ab1"), QStringLiteral("Spalte AB"));
    // SetNumber, SetDateTime and SetText take zero-based row and column, so (1, 1) is cell B2.
    sheet.SetNumber(1, 1, 1000);
    sheet.SetDateTime(1, 2, EncodeTime(0, 4, 10, 0));
    sheet.SetNumber(1, 3, -12.25);
    sheet.SetText(1, 4, QStringLiteral("Gegenwind, Höhe 12.5 m"));
    sheet.SetDateTime(2, 2, EncodeDate(2008, 5, 1));
    // The date cell with an explicit format must still read back as the same serial date and time,
    // not as text.
    sheet.SetDateTime(2, 3, EncodeDate(2008, 5, 1) + EncodeTime(10, 15, 0, 0), QStringLiteral("dd.mm.yyyy hh:mm"));
    sheet.SetText(2, 4, QString());  // an empty text stays an empty cell
    sheet.SetCell(QStringLiteral("AB3"), QStringLiteral("x"));
    WorksheetWriter& second = book.AddSheet(QStringLiteral("Zwischenzeiten"));
    second.SetText(0, 0, QStringLiteral("zweites Blatt"));

    // Save reports failure through its result rather than by throwing. The error text is streamed
    // so that a failing run shows why.
    const OfficeResult<void> saved = book.Save(target);
    ASSERT_TRUE(saved.Ok()) << saved.Error().Text().toStdString();
    // After a good save only the workbook is left in the folder: no temporary or lock file remains
    // beside it.
    EXPECT_EQ(filesIn(dir.path()), QStringList({"Export.xlsx"}));

    auto read = ReadWorkbook(target);
    ASSERT_TRUE(read.Ok()) << read.Error().Text().toStdString();
    ASSERT_EQ(read.Value().sheets.size(), 2);
    const SheetData& s = read.Value().sheets[0];
    EXPECT_EQ(s.Name(), QStringLiteral("Tabelle1"));
    EXPECT_EQ(s.Cell(0, 3), TableValue::FromText(QStringLiteral("Min. Puls")));
    EXPECT_EQ(s.Cell(0, 27), TableValue::FromText(QStringLiteral("Spalte AB")));
    EXPECT_EQ(s.Cell(1, 1), TableValue::FromNumber(1000));
    EXPECT_EQ(s.Cell(1, 2), TableValue::FromDateTime(EncodeTime(0, 4, 10, 0)));
    EXPECT_EQ(s.Cell(1, 3), TableValue::FromNumber(-12.25));
    EXPECT_EQ(s.Cell(1, 4), TableValue::FromText(QStringLiteral("Gegenwind, Höhe 12.5 m")));
    // The date written as EncodeDate(2008, 5, 1) is compared with day number 39569 here, so the
    // writer must store it as that serial value.
    EXPECT_EQ(s.Cell(2, 2), TableValue::FromDateTime(39569));
    EXPECT_EQ(s.Cell(2, 3), TableValue::FromDateTime(EncodeDate(2008, 5, 1) + EncodeTime(10, 15, 0, 0)));
    EXPECT_TRUE(s.Cell(2, 4).IsEmpty());
    EXPECT_EQ(s.Cell(2, 27), TableValue::FromText(QStringLiteral("x")));
    // The second sheet keeps its given name and its own cells, independent of the first.
    EXPECT_EQ(read.Value().sheets[1].Cell(0, 0), TableValue::FromText(QStringLiteral("zweites Blatt")));

    // Through the import's eyes: the header row gives the fields.
    auto source = OpenExcelSource(target).ValueOrThrow();
    // The import names a sheet with a trailing "$", and the expected list shows the dot in "Min.
    // Puls" coming back as "#". Only the first four field names are compared.
    EXPECT_EQ(source->FieldNames(QStringLiteral("Tabelle1$")).Value().mid(0, 4),
              QStringList({"Meter", "Zwischenzeit", "Min# Puls", "Notiz"}));
}

TEST_F(WriterTest, FillsColourCellsAndRowsAndACellsOwnColourWins)
{
    // The palette lookup maps index 37 to 99CCFF, while index 1 and the out-of-range index 57 both
    // give black. Index 56 is the last one with its own colour.
    EXPECT_EQ(ExcelColorIndexRgb(37), qRgb(0x99, 0xCC, 0xFF));
    EXPECT_EQ(ExcelColorIndexRgb(1), qRgb(0, 0, 0));
    EXPECT_EQ(ExcelColorIndexRgb(56), qRgb(0x33, 0x33, 0x33));
    EXPECT_EQ(ExcelColorIndexRgb(57), qRgb(0, 0, 0));

    WorkbookWriter book;
    WorksheetWriter& sheet = book.AddSheet();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            sheet.SetText(r, c, CellName(r, c));
    // Row index 2 is the third row, written as r="3" in the sheet XML checked below.
    sheet.SetRowFill(2, ExcelColorIndexRgb(37));
    // B3 lies in the filled row but gets its own red fill; the expected "FFFF0000" in the styles
    // shows the cell's colour is kept alongside the row's.
    sheet.SetCellFill(QStringLiteral("b3"), qRgb(0xFF, 0x00, 0x00));
    sheet.SetCellFill(3, 0, qRgb(0x00, 0x80, 0x00));
    // B4 holds a date and then a fill, to check that adding a fill keeps the date's number format.
    sheet.SetDateTime(3, 1, 39569);
    sheet.SetCellFill(3, 1, qRgb(0x00, 0x80, 0x00));
    ASSERT_TRUE(book.Save(target).Ok());

    const QByteArray styles = partOf(target, "xl/styles.xml");
    // Colours are written as ARGB with an opaque "FF" alpha in front of the RGB value.
    for (const char* rgb : {"FF99CCFF", "FFFF0000", "FF008000"})
        EXPECT_TRUE(styles.contains(QByteArray("<fgColor rgb=\"") + rgb + "\"/>")) << rgb;
    // The default date format is stored with its dots escaped by backslashes.
    EXPECT_TRUE(styles.contains("formatCode=\"dd\\.mm\\.yyyy\""));
    const QByteArray sheetXml = partOf(target, "xl/worksheets/sheet1.xml");
    // The row's colour reaches the row and its cells; B3 has its own.
    EXPECT_TRUE(sheetXml.contains("<row r=\"3\" spans=\"1:3\" s=\"")) << sheetXml.constData();
    // The date's column is widened to show it, instead of "###".
    EXPECT_TRUE(sheetXml.contains("<col min=\"2\" max=\"2\" width=\"12.")) << sheetXml.constData();
    // Column A holds only short texts, so no width entry is written for it.
    EXPECT_FALSE(sheetXml.contains("<col min=\"1\""));
    // The date with a fill still reads as a date.
    EXPECT_EQ(ReadWorkbook(target).Value().sheets[0].Cell(3, 1), TableValue::FromDateTime(39569));
}

TEST_F(WriterTest, FailedSaveReturnsTheReasonAndLeavesNoFileBehind)
{
    WorkbookWriter book;
    book.AddSheet().SetText(0, 0, QStringLiteral("a"));

    // The folder "fehlt" is never created, so saving into it must fail with a message naming both
    // the file and the missing folder.
    const QString noFolder = dir.filePath(QStringLiteral("fehlt/Export.xlsx"));
    auto r = book.Save(noFolder);
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error().Text(), QStringLiteral("Die Arbeitsmappe \"%1\" kann nicht gespeichert werden: Der Ordner "
                                               "\"%2\" existiert nicht.")
                                    .arg(noFolder, dir.filePath(QStringLiteral("fehlt"))));

    // A folder where no file can be created, not even by the administrator.
    auto unwritable = book.Save(QStringLiteral("/proc/Export.xlsx"));
    ASSERT_FALSE(unwritable.Ok());
    EXPECT_TRUE(unwritable.Error().message.startsWith(
        QStringLiteral("Die Arbeitsmappe \"/proc/Export.xlsx\" kann nicht gespeichert werden: ")));
    // A failed save must not leave even a partial file at the target path.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/Export.xlsx")));

    // Saving onto the path of an existing folder must fail rather than replace it.
    auto onFolder = book.Save(dir.path());
    EXPECT_FALSE(onFolder.Ok());
}

TEST_F(WriterTest, AnExistingFileIsReplacedOnlyByACompleteWorkbook)
{
    {
        // The inner block closes the file before any save tries to replace it.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alte Daten");
    }
    // Errors kept while filling are reported by Save, before anything is written.
    const struct {
        // fill only builds the workbook. Any fault it causes is kept and reported by Save, so the
        // loop can check that the old file survives.
        std::function<void(WorkbookWriter&)> fill;
        const char* text;
    } cases[] = {
        {[](WorkbookWriter& b) { b.AddSheet().SetText(0, 0, QString(32768, u'x')); },
         "Der Text ist länger als die 32767 Zeichen, die eine Zelle aufnimmt. (Tabellenblatt \"Tabelle1\", Zelle A1)"},
        {[](WorkbookWriter& b) { b.AddSheet().SetNumber(kSheetMaxRows, 0, 1); },
         "Die Zelle liegt außerhalb des Tabellenblatts. (Tabellenblatt \"Tabelle1\", Zeile 1048577, Spalte 1)"},
        {[](WorkbookWriter& b) { b.AddSheet().SetText(0, kSheetMaxColumns, QStringLiteral("a")); },
         "Die Zelle liegt außerhalb des Tabellenblatts. (Tabellenblatt \"Tabelle1\", Zeile 1, Spalte 16385)"},
        {[](WorkbookWriter& b) { b.AddSheet().SetText(-1, 0, QStringLiteral("a")); },
         "Die Zelle liegt außerhalb des Tabellenblatts. (Tabellenblatt \"Tabelle1\", Zeile 0, Spalte 1)"},
        {[](WorkbookWriter& b) { b.AddSheet().SetCell(QStringLiteral("1A"), QStringLiteral("a")); },
         "Der Zellname \"1A\" ist ungültig. (Tabellenblatt \"Tabelle1\")"},
        {[](WorkbookWriter& b) { b.AddSheet(QStringLiteral("Zeiten [min]")); },
         "Der Name \"Zeiten [min]\" ist als Name eines Tabellenblatts nicht erlaubt."},
        {[](WorkbookWriter& b) {
             // Two names that differ only in case count as the same. The error names the second
             // one, the one refused.
             b.AddSheet(QStringLiteral("Daten"));
             b.AddSheet(QStringLiteral("daten"));
         },
         "Der Name \"daten\" ist als Name eines Tabellenblatts nicht erlaubt."},
        {[](WorkbookWriter& b) { b.AddSheet(QString(32, u'a')); },
         "Der Name \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\" ist als Name eines Tabellenblatts nicht erlaubt."},
    };
    // Each case starts from a fresh workbook. Row indices are zero-based while the messages count
    // from 1, so row index kSheetMaxRows appears as "Zeile 1048577" and index -1 as "Zeile 0".
    for (const auto& c : cases) {
        WorkbookWriter book;
        c.fill(book);
        auto r = book.Save(target);
        ASSERT_FALSE(r.Ok()) << c.text;
        EXPECT_EQ(r.Error().Text(), QString::fromUtf8(c.text));
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The old contents must be byte for byte unchanged after every refused save.
        EXPECT_EQ(f.readAll(), QByteArray("alte Daten"));
        EXPECT_EQ(filesIn(dir.path()), QStringList({"Export.xlsx"}));
    }

    WorkbookWriter good;
    good.AddSheet().SetText(0, 0, QStringLiteral("neu"));
    // A complete workbook does replace the old file, and again no second file is left beside it.
    ASSERT_TRUE(good.Save(target).Ok());
    EXPECT_EQ(ReadWorkbook(target).Value().sheets[0].Cell(0, 0), TableValue::FromText(QStringLiteral("neu")));
    EXPECT_EQ(filesIn(dir.path()), QStringList({"Export.xlsx"}));
}

TEST_F(WriterTest, AWorkbookWithoutSheetsIsSavedWithAnEmptyFirstSheet)
{
    WorkbookWriter book;
    // Saving with no sheet at all still succeeds and writes one empty sheet, "Tabelle1", with no
    // rows.
    ASSERT_TRUE(book.Save(target).Ok());
    auto read = ReadWorkbook(target);
    ASSERT_TRUE(read.Ok());
    ASSERT_EQ(read.Value().sheets.size(), 1);
    EXPECT_EQ(read.Value().sheets[0].Name(), QStringLiteral("Tabelle1"));
    EXPECT_EQ(read.Value().sheets[0].RowCount(), 0);
}

}  // namespace
