/*
 * Turns a block of grid cells into one byte stream and reads such a stream back, checking every
 * value as it goes. StreamWriter appends little-endian numbers, texts prefixed with their length,
 * and byte arrays. StreamReader takes them back in the same order and keeps one failure flag,
 * which any short data, bad tag or out-of-range value sets. After that, every read returns zero or
 * empty. A stream holds the magic and version, a header tag, the block header, the widths and
 * heights, and then cell records. A cell may have props, then a graphic record, then one object
 * record picked by the graphic's kind, and an end tag closes the stream. Writer and reader must
 * visit the fields in exactly the same order.
 */
#include "grid/editing/gridcellstream.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// The first eight bytes of every stream; the reader compares them raw before reading anything
// else.
const QByteArray kMagic = QByteArrayLiteral("ESGCELLS");
// Written as two bytes, low byte first; the reader rebuilds the value and refuses any version but
// this one.
constexpr quint16 kVersion = 1;

// A tag byte comes before each record, and StreamReader::expect fails when a different byte is
// found. tagEnd must be the very last byte of the stream.
enum : quint8 {
    tagHeader = 1,
    tagCell = 2,
    tagProps = 3,
    tagGraphic = 4,
    tagBitmap = 5,
    tagIcon = 6,
    tagStrings = 7,
    tagPicture = 8,
    tagFilePicture = 9,
    tagEnd = 0x7F
};

// No grid reaches these; a stream beyond them is refused before anything is made for it.
constexpr int kMaxExtent = 1 << 24;
constexpr int kMaxSize = 1 << 20;   // a column width, a row height, a font size
constexpr int kMaxFixed = 1 << 16;  // fixed rows or columns before a whole grid's block

// --- the stream's primitives: little-endian numbers, texts as UTF-16 with their length ----------

class StreamWriter {
public:
    void u8(quint8 v) { data.append(char(v)); }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
    }
    void i32(qint32 v) { u32(quint32(v)); }
    // The double's bit pattern is copied with memcpy and written as eight little-endian bytes; the
    // reader refuses NaN and infinity.
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        data.append(b, 8);
    }
    void flag(bool v) { u8(v ? 1 : 0); }
    // The length counts UTF-16 units, not bytes. For example, "ab" is a u32 of 2 followed by 4
    // bytes, 6 bytes in all.
    void str(const QString& s)
    {
        u32(quint32(s.size()));
        for (QChar c : s) {
            char b[2];
            qToLittleEndian(quint16(c.unicode()), b);
            data.append(b, 2);
        }
    }
    void bytes(const QByteArray& b)
    {
        u32(quint32(b.size()));
        data.append(b);
    }
    QByteArray data;
};

// Reads by reference, so the data must outlive the reader. Once ok_ is false it stays false,
// because need tests it first. Callers can therefore read a run of fields and check ok() once at
// the end.
class StreamReader {
public:
    explicit StreamReader(const QByteArray& data) : d_(data) {}
    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    qsizetype left() const { return d_.size() - pos_; }
    // Takes a qint64, so a u32 count times 2 or 4 cannot overflow before the comparison with
    // left().
    bool need(qint64 n)
    {
        if (!ok_ || n < 0 || left() < n)
            ok_ = false;
        return ok_;
    }
    QByteArray raw(qsizetype n)
    {
        if (!need(n))
            return {};
        QByteArray b = d_.mid(pos_, n);
        pos_ += n;
        return b;
    }
    quint8 u8() { return need(1) ? quint8(d_[pos_++]) : 0; }
    quint32 u32()
    {
        if (!need(4))
            return 0;
        const quint32 v = qFromLittleEndian<quint32>(d_.constData() + pos_);
        pos_ += 4;
        return v;
    }
    qint32 i32() { return qint32(u32()); }
    double f64()
    {
        if (!need(8))
            return 0;
        const quint64 bits = qFromLittleEndian<quint64>(d_.constData() + pos_);
        pos_ += 8;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
            ok_ = false;
        return v;
    }
    bool flag()
    {
        const quint8 v = u8();
        if (v > 1)
            ok_ = false;
        return v == 1;
    }
    // Returns the value even when it is out of range; only ok() shows whether it may be used.
    int range(int lo, int hi)
    {
        const qint32 v = i32();
        if (v < lo || v > hi)
            ok_ = false;
        return v;
    }
    QString str()
    {
        const quint32 n = u32();
        // The data must hold every character before the string is allocated. A count of 0xFFFFFFFF
        // would need about 8.6e9 bytes, so it fails without allocating anything.
        if (!need(qint64(n) * 2))
            return {};
        QString s(qsizetype(n), Qt::Uninitialized);
        for (quint32 i = 0; i < n; ++i) {
            s[qsizetype(i)] = QChar(qFromLittleEndian<quint16>(d_.constData() + pos_));
            pos_ += 2;
        }
        return s;
    }
    // A failed length read yields 0, and raw(0) still fails because need returns the latched ok_.
    QByteArray bytes() { return raw(qsizetype(u32())); }
    bool expect(quint8 tag)
    {
        if (u8() != tag)
            ok_ = false;
        return ok_;
    }

private:
    const QByteArray& d_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

// The kinds whose graphic carries an object of its own.
}  // namespace

// True for exactly the seven kinds that TGridGraphicIO::Write follows with an object record.
bool GraphicCarriesObject(TCellType t)
{
    switch (t) {
    case ctBitmap:
    case ctIcon:
    case ctRadio:
    case ctImages:
    case ctPicture:
    case ctFilePicture:
    case ctBitButton:
        return true;
    default:
        return false;
    }
}

namespace {

// A null pixmap becomes an empty array, which pictureOf turns back into a null pixmap.
QByteArray pngOf(const QPixmap& p)
{
    QByteArray png;
    if (p.isNull())
        return png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    p.toImage().save(&buffer, "PNG");
    return png;
}

// An empty picture stays empty; anything else must decode as PNG.
bool pictureOf(const QByteArray& png, QPixmap& out)
{
    if (png.isEmpty()) {
        out = QPixmap();
        return true;
    }
    QImage image;
    if (!image.loadFromData(png, "PNG"))
        return false;
    out = QPixmap::fromImage(image);
    return true;
}

// The object records that follow a graphic record, by the graphic's kind. Each carries the
// object the grid made for the cell.

// A cell's picture as PNG, after the tag that says which kind of cell it belongs to.
template <quint8 Tag>
struct TGridPictureIO {
    static void Write(StreamWriter& w, const TCellGraphic& g)
    {
        w.u8(Tag);
        w.bytes(pngOf(g.Picture));
    }
    static bool Read(StreamReader& r, TCellGraphic& g)
    {
        // Short-circuits, so a wrong tag stops the read before any bytes are decoded.
        return r.expect(Tag) && pictureOf(r.bytes(), g.Picture) && r.ok();
    }
};

// The bitmap of a bitmap or bit-button cell.
using TGridBMPIO = TGridPictureIO<tagBitmap>;
// The icon of an icon cell.
using TGridIconIO = TGridPictureIO<tagIcon>;
// The picture of a picture cell.
using TGridPicIO = TGridPictureIO<tagPicture>;

// A list of texts: a radio cell's captions, or an images cell's image indexes as one comma text.
struct TGridSLIO {
    static void Write(StreamWriter& w, const QStringList& strings)
    {
        w.u8(tagStrings);
        w.u32(quint32(strings.size()));
        for (const QString& s : strings)
            w.str(s);
    }
    static bool Read(StreamReader& r, QStringList& strings)
    {
        if (!r.expect(tagStrings))
            return false;
        const quint32 n = r.u32();
        // For example, a count of 1,000,000 needs 4,000,000 bytes left, so huge counts fail before
        // the loop.
        if (!r.need(qint64(n) * 4))  // each text takes at least its length
            return false;
        // Stops as soon as a text fails, so no further strings are appended.
        for (quint32 i = 0; i < n && r.ok(); ++i)
            strings << r.str();
        return r.ok();
    }
};

// The picture of a file-picture cell, with the file's name.
struct TGridFilePicIO {
    static void Write(StreamWriter& w, const TCellGraphic& g)
    {
        w.u8(tagFilePicture);
        // Only a QString name is written. On reading, an empty name leaves Payload2 as it was.
        w.str(g.Payload2.typeId() == QMetaType::QString ? g.Payload2.toString() : QString());
        w.bytes(pngOf(g.Picture));
    }
    static bool Read(StreamReader& r, TCellGraphic& g)
    {
        if (!r.expect(tagFilePicture))
            return false;
        const QString name = r.str();
        if (!name.isEmpty())
            g.Payload2 = name;
        return pictureOf(r.bytes(), g.Picture) && r.ok();
    }
};

// A cell's graphic record, then the object record of its kind.
struct TGridGraphicIO {
    static void Write(StreamWriter& w, const TCellGraphic& g);
    static bool Read(StreamReader& r, TCellGraphic& g);
};

// The field order here must match TGridGraphicIO::Read field for field.
void TGridGraphicIO::Write(StreamWriter& w, const TCellGraphic& g)
{
    w.u8(tagGraphic);
    w.i32(int(g.CellType));
    w.i32(int(g.CellVAlign));
    w.i32(int(g.CellHAlign));
    w.i32(g.CellIndex);
    w.flag(g.CellTransparent);
    w.flag(g.CellCreated);
    w.flag(g.CellBoolean);
    w.i32(g.CellAngle);
    w.f64(g.CellValue);
    w.i32(g.RangeMin);
    w.i32(g.RangeMax);
    w.i32(g.CellErrFrom);
    w.i32(g.CellErrLen);
    w.str(g.CellText);
    // A number the kind keeps in its payload (a comment's colour, a group header's column).
    const int type = g.Payload.typeId();
    // The payload gets a marker byte: 1 for int, 2 for uint, 0 for anything else. An images cell's
    // list is not written here; its object record carries it.
    if (type == QMetaType::Int) {
        w.u8(1);
        w.i32(g.Payload.toInt());
    } else if (type == QMetaType::UInt) {
        w.u8(2);
        w.u32(g.Payload.toUInt());
    } else {
        w.u8(0);
    }
    switch (g.CellType) {
    case ctBitmap:
    case ctBitButton:
        TGridBMPIO::Write(w, g);
        break;
    case ctIcon:
        TGridIconIO::Write(w, g);
        break;
    case ctRadio:
        TGridSLIO::Write(w, g.Options);
        break;
    // The indexes go as a list of one text; for example, [3, 0, 7] is written as "3,0,7".
    case ctImages: {
        QStringList indexes;
        for (const QVariant& v : g.Payload.toList())
            indexes << QString::number(v.toInt());
        TGridSLIO::Write(w, {indexes.join(QLatin1Char(','))});
        break;
    }
    case ctPicture:
        TGridPicIO::Write(w, g);
        break;
    case ctFilePicture:
        TGridFilePicIO::Write(w, g);
        break;
    default:
        break;
    }
}

bool TGridGraphicIO::Read(StreamReader& r, TCellGraphic& g)
{
    if (!r.expect(tagGraphic))
        return false;
    // The range check keeps each enum inside its declared values.
    g.CellType = TCellType(r.range(ctBitmap, ctRangeIndicator));
    g.CellVAlign = TCellVAlign(r.range(vaTop, vaFull));
    g.CellHAlign = TCellHAlign(r.range(haLeft, haFull));
    g.CellIndex = r.i32();
    g.CellTransparent = r.flag();
    g.CellCreated = r.flag();
    g.CellBoolean = r.flag();
    g.CellAngle = r.i32();
    g.CellValue = r.f64();
    g.RangeMin = r.i32();
    g.RangeMax = r.i32();
    g.CellErrFrom = r.i32();
    g.CellErrLen = r.i32();
    g.CellText = r.str();
    // Any marker other than 0, 1 or 2 fails the stream.
    switch (r.u8()) {
    case 0:
        break;
    case 1:
        g.Payload = int(r.i32());
        break;
    case 2:
        g.Payload = uint(r.u32());
        break;
    default:
        r.fail();
    }
    // Checked here so that no object record is read after a bad graphic record.
    if (!r.ok())
        return false;
    switch (g.CellType) {
    case ctBitmap:
    case ctBitButton:
        return TGridBMPIO::Read(r, g);
    case ctIcon:
        return TGridIconIO::Read(r, g);
    case ctRadio:
        return TGridSLIO::Read(r, g.Options);
    // Exactly one text is required. An empty text gives an empty list, while "3,,7" fails because
    // the empty part does not parse.
    case ctImages: {
        QStringList texts;
        if (!TGridSLIO::Read(r, texts) || texts.size() != 1)
            return false;
        QVariantList indexes;
        if (!texts.front().isEmpty())
            for (const QString& part : texts.front().split(QLatin1Char(','))) {
                bool ok = false;
                const int index = part.toInt(&ok);
                if (!ok)
                    return false;
                indexes << index;
            }
        g.Payload = indexes;
        return true;
    }
    case ctPicture:
        return TGridPicIO::Read(r, g);
    case ctFilePicture:
        return TGridFilePicIO::Read(r, g);
    // Other kinds have no object record, so only the reader's state decides.
    default:
        return r.ok();
    }
}

// Reads the fields in the order writeProps writes them. A SpanX or SpanY of -1 is allowed and
// marks a cell outside a merge.
bool readProps(StreamReader& r, TGridCellPropIO& p)
{
    if (!r.expect(tagProps))
        return false;
    p.BrushColor = TColor(r.u32());
    p.BrushColorTo = TColor(r.u32());
    p.BrushStyle = TBrushStyle(r.range(bsSolid, bsDiagCross));
    p.FontSize = r.range(-kMaxSize, kMaxSize);
    p.FontColor = TColor(r.u32());
    p.FontStyle = TFontStyles(r.u32());
    p.FontName = r.str();
    p.SpanX = r.range(-1, kMaxExtent);
    p.SpanY = r.range(-1, kMaxExtent);
    p.BorderWidth = r.range(0, kMaxSize);
    p.BorderColor = TColor(r.u32());
    p.Alignment = TAlignment(r.range(taLeftJustify, taCenter));
    p.VAlignment = TVAlignment(r.range(vtaTop, vtaBottom));
    p.WordWrap = r.flag();
    p.FooterCalc = r.range(0, 255);
    p.NodeLevel = r.range(0, kMaxExtent);
    p.Editor = TEditorType(r.range(edNormal, edUniEditBtn));
    p.ReadOnly = r.flag();
    p.HasGraphic = r.flag();
    if (!r.ok())
        return false;
    // The graphic record is present only when HasGraphic was written as 1.
    return !p.HasGraphic || TGridGraphicIO::Read(r, p.Graphic);
}

// Reads a whole stream; false for anything that is not one whole block of this format.
}  // namespace

// On failure, b may be partly filled. Cells are appended to whatever b already holds.
bool ReadGridCellStream(const QByteArray& data, TGridCellBlock& b)
{
    StreamReader r(data);
    // Data shorter than the magic gives an empty array, which never matches.
    if (r.raw(kMagic.size()) != kMagic)
        return false;
    const quint8 v0 = r.u8();
    const quint8 v1 = r.u8();
    if (!r.ok() || quint16(v0 | (v1 << 8)) != kVersion || !r.expect(tagHeader))
        return false;
    b.Left = r.range(0, kMaxExtent);
    b.Top = r.range(0, kMaxExtent);
    // Cols and Rows are at least 1, so the cell ranges 0..Cols-1 and 0..Rows-1 below are never
    // empty.
    b.Cols = r.range(1, kMaxExtent);
    b.Rows = r.range(1, kMaxExtent);
    b.FullGrid = r.flag();
    b.Id = r.i32();
    // A whole grid's block starts at its corner or past its fixed cells, never far out.
    if (b.FullGrid && (b.Left > kMaxFixed || b.Top > kMaxFixed))
        return false;
    // Every width and height is in the data: the counts cannot promise more than it holds.
    if (!r.ok() || !r.need((qint64(b.Cols) + b.Rows) * 4))
        return false;
    // Safe to size only after the need check. For example, 2^24 columns and 2^24 rows require 128
    // MiB to be present before either vector grows.
    b.Widths.resize(size_t(b.Cols));
    for (int& w : b.Widths)
        w = r.range(0, kMaxSize);
    b.Heights.resize(size_t(b.Rows));
    for (int& h : b.Heights)
        h = r.range(0, kMaxSize);
    // Each pass reads one cell or the end tag. Any byte after tagEnd fails the stream.
    while (r.ok()) {
        const quint8 tag = r.u8();
        if (!r.ok())
            return false;
        if (tag == tagEnd)
            return r.left() == 0;
        if (tag != tagCell)
            return false;
        TGridCellIO c;
        c.Col = r.range(0, b.Cols - 1);
        c.Row = r.range(0, b.Rows - 1);
        c.Text = r.str();
        c.HasProp = r.flag();
        // With SpanX -1, Col + SpanX is below Cols, so unmerged cells pass the span check. With
        // Col 2 and SpanX 2 in a 4-column block, the sum 4 is not below 4 and the stream fails.
        if (!r.ok() || (c.HasProp && !readProps(r, c.Props)))
            return false;
        // A merged area stays inside its block.
        if (c.HasProp && (c.Col + c.Props.SpanX >= b.Cols || c.Row + c.Props.SpanY >= b.Rows))
            return false;
        b.Cells.push_back(std::move(c));
    }
    // Reached only after a read inside a cell has failed.
    return false;
}

namespace {

// Must mirror readProps field for field, including the graphic that follows when HasGraphic is
// set.
void writeProps(StreamWriter& w, const TGridCellPropIO& p)
{
    w.u8(tagProps);
    w.u32(p.BrushColor);
    w.u32(p.BrushColorTo);
    w.i32(int(p.BrushStyle));
    w.i32(p.FontSize);
    w.u32(p.FontColor);
    w.u32(p.FontStyle);
    w.str(p.FontName);
    w.i32(p.SpanX);
    w.i32(p.SpanY);
    w.i32(p.BorderWidth);
    w.u32(p.BorderColor);
    w.i32(int(p.Alignment));
    w.i32(int(p.VAlignment));
    w.flag(p.WordWrap);
    w.i32(p.FooterCalc);
    w.i32(p.NodeLevel);
    w.i32(int(p.Editor));
    w.flag(p.ReadOnly);
    w.flag(p.HasGraphic);
    if (p.HasGraphic)
        TGridGraphicIO::Write(w, p.Graphic);
}

}  // namespace

// Widths and Heights are written as given, and the reader expects exactly Cols and Rows of them.
// The caller must therefore keep their sizes equal to Cols and Rows.
QByteArray WriteGridCellStream(const TGridCellBlock& b)
{
    StreamWriter w;
    w.data.append(kMagic);
    w.u8(quint8(kVersion & 0xFF));
    w.u8(quint8(kVersion >> 8));
    w.u8(tagHeader);
    w.i32(b.Left);
    w.i32(b.Top);
    w.i32(b.Cols);
    w.i32(b.Rows);
    w.flag(b.FullGrid);
    w.i32(b.Id);
    for (int width : b.Widths)
        w.i32(width);
    for (int height : b.Heights)
        w.i32(height);
    for (const TGridCellIO& c : b.Cells) {
        w.u8(tagCell);
        w.i32(c.Col);
        w.i32(c.Row);
        w.str(c.Text);
        w.flag(c.HasProp);
        if (c.HasProp)
            writeProps(w, c.Props);
    }
    // Must be the last byte, because the reader refuses any data after it.
    w.u8(tagEnd);
    return w.data;
}
