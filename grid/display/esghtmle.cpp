// DrawHTMLText: the mark-up is read into lines of boxes (text pieces in their font and colours,
// images, controls, bullets, rules), then each line is placed in the rectangle, painted and
// hit-tested (DrawHTMLLine). One call measures, paints and tests, as its input asks.
#include "grid/display/esghtmle.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QFontInfo>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "grid/display/extutil.h"
#include "grid/display/extxpvs.h"
#include "platform/vcl/gridcanvas.h"
#include "grid/display/picturecontainer.h"

namespace {

// The text attributes in force at a point of the mark-up. Each box gets its own copy, so a later
// tag changes only the boxes that follow it.
struct Style {
    QFont font;
    TColor color = clBlack;
    TColor brush = clNone;  // clNone: clear
    bool sub = false;
    bool sup = false;
    bool shadow = false;
    bool hidden = false;
    bool error = false;
    int anchor = -1;  // 0-based anchor the piece belongs to
    QString href;
    int angle = 0;
};

enum class BoxKind { Text, Image, Control, Bullet };

// One laid-out item of a line: a text piece, an image, a form control or a list bullet. Its size
// is measured when it is made and its x offset is set when it is placed.
struct Box {
    Box() = default;
    Box(const Box&) = default;
    // Moved, not copied, when a line's boxes grow.
    Box(Box&&) noexcept = default;
    Box& operator=(const Box&) = default;
    Box& operator=(Box&&) noexcept = default;

    BoxKind kind = BoxKind::Text;
    QString text;
    Style style;
    int x = 0;  // from the line's start
    int width = 0;
    int height = 0;
    QPixmap picture;
    THTMLControl control;
    int imageNo = 0;
    QString alt;
};

// One laid-out line. width is the pen position at its end less a trailing blank, and height is its
// tallest box. subExtra and supExtra are the room that lowered and raised pieces need below and
// above it, added to the height when the lines are stacked.
struct Line {
    std::vector<Box> boxes;
    int width = 0;
    int height = 0;
    int subExtra = 0;
    int supExtra = 0;
    int align = 0;  // 0 left, 1 right, 2 centre
    int indent = 0;
    TColor background = clNone;
    bool rule = false;  // <HR> under the line
    // An image's ALIGN moves the line's text up from the bottom: 1 "TOP", 2 "MIDDLE"; with the
    // height of "gh" in the font the image met.
    int imageAlign = 0;
    int alignTextHeight = 0;
    // How far the line's text pieces stand above its bottom.
    int TextOffset() const
    {
        const int room = std::max(0, height - alignTextHeight);
        return imageAlign == 1 ? room : imageAlign == 2 ? room / 2 : 0;
    }
};

// Replaces the named entities of the table, matched without regard to case. An ampersand that
// starts none of them is copied as it is.
QString entities(QString text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    // Each sign as the character it is (not the single-byte code it has in Windows-1252).
    const struct {
        const char* entity;
        QChar sign;
    } table[] = {{"&amp;", QLatin1Char('&')}, {"&quot;", QLatin1Char('"')}, {"&sect;", QChar(0xA7)},
                 {"&permil;", QChar(0x2030)}, {"&reg;", QChar(0xAE)},       {"&copy;", QChar(0xA9)},
                 {"&para;", QChar(0xB6)},     {"&trade;", QChar(0x2122)},   {"&euro;", QChar(0x20AC)}};
    QString out;
    out.reserve(text.size());
    const QStringView all(text);
    qsizetype from = 0;  // the start of the text not yet copied
    // Each match is read from the source text, never from the output, so a replaced sign is not
    // read again: "&amp;quot;" gives "&quot;", not a double quote. Setting at to from less one
    // makes the next search begin right after the entity.
    for (qsizetype at = all.indexOf(QLatin1Char('&')); at >= 0; at = all.indexOf(QLatin1Char('&'), at + 1)) {
        for (const auto& e : table) {
            const QLatin1String name(e.entity);
            if (all.sliced(at).startsWith(name, Qt::CaseInsensitive)) {
                out += all.sliced(from, at - from);
                out += e.sign;
                from = at + name.size();
                at = from - 1;
                break;
            }
        }
    }
    out += all.sliced(from);
    return out;
}

// The entities of the text, but not those inside a form control's tag: its VALUE keeps its own
// encoding, which ParseControlTag reads once (read here first, an encoded double quote would
// end the value early and an encoded "&quot;" would come back as a double quote).
QString entitiesOutsideControls(const QString& text)
{
    // The tag is found without regard to case. A control tag with no closing bracket is copied raw
    // up to the end of the text.
    static const QLatin1String control("<CONTROL ");
    qsizetype at = text.indexOf(control, 0, Qt::CaseInsensitive);
    if (at < 0)
        return entities(text);
    QString out;
    qsizetype from = 0;
    while (at >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char('>'), at);
        const qsizetype end = close < 0 ? text.size() : close + 1;
        out += entities(text.mid(from, at - from));
        out += QStringView(text).sliced(at, end - at);
        from = end;
        at = text.indexOf(control, from, Qt::CaseInsensitive);
    }
    out += entities(text.mid(from));
    return out;
}

// Runs on each text piece after the tags have been split off, so "&lt;B&gt;" shows as the text <B>
// instead of being read as a tag. &nbsp; becomes a blank only after the pieces were split at
// blanks, so it never starts a wrap.
QString pieceEntities(QString piece)
{
    if (!piece.contains(QLatin1Char('&')))
        return piece;
    piece.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
    piece.replace(QStringLiteral("&lt;"), QStringLiteral("<"), Qt::CaseInsensitive);
    piece.replace(QStringLiteral("&gt;"), QStringLiteral(">"), Qt::CaseInsensitive);
    return piece;
}

// "<#" loses its "<" and the ">" after it loses itself.
QString unwrapHashTags(QString text)
{
    // Example: "a<#name>b" becomes "a#nameb". The search resumes where the removed sign stood, so
    // a following "<#" is also found. A "<#" with no closing bracket after it only loses its "<".
    for (int at = int(text.indexOf(QLatin1String("<#"))); at >= 0; at = int(text.indexOf(QLatin1String("<#"), at))) {
        text.remove(at, 1);
        const int close = int(text.indexOf(QLatin1Char('>'), at));
        if (close >= 0)
            text.remove(close, 1);
    }
    return text;
}

// Finds name anywhere in the uppercase copy of the tag, then returns the text between the next two
// double quotes. The text is taken from the original tag, so its case is kept. A value without
// quotes, or a name not present, reads as empty.
QString quoted(const QString& upperTag, const QString& tag, const QString& name)
{
    const int at = int(upperTag.indexOf(name));
    if (at < 0)
        return QString();
    const int open = int(upperTag.indexOf(QLatin1Char('"'), at + name.size()));
    const int close = open < 0 ? -1 : int(upperTag.indexOf(QLatin1Char('"'), open + 1));
    return close < 0 ? QString() : tag.mid(open + 1, close - open - 1);
}

// Maps the HTML sizes 1 to 5 to point sizes from the table and takes any larger number as a point
// size. SIZE="3" gives 12 and SIZE="20" gives 20, while "0" or a non-number keeps the cell's size.
int fontSizeOf(const QString& value, int cellSize)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return cellSize;  // no size (or 0) keeps the cell's size
    const int sizes[] = {0, 8, 10, 12, 14, 16};
    return n >= 1 && n <= 5 ? sizes[n] : n;
}

// Reads the mark-up into lines. tag() changes the running style, and piece(), image() and
// control() make boxes. place() puts each box at the pen position x_ of the line being built, and
// endLine() stores that line in lines_ and starts the next. Read is called once, since it moves
// lines_ out.
class Layout {
public:
    Layout(TGridCanvas& canvas, const THTMLDrawInput& in, THTMLDrawResult& out)
        : canvas_(canvas), in_(in), out_(out), measurer_(canvas.Measurer())
    {
        style_.font = canvas.Font;
        style_.color = canvas.FontColor;
        baseColor_ = canvas.FontColor;
        backgroundColor_ = canvas.Brush.Color;
        // A font set in pixels reports a point size of -1, so the point size it resolves to
        // becomes the base for FONT SIZE.
        baseSize_ = canvas.Font.pointSize() > 0 ? canvas.Font.pointSize() : QFontInfo(canvas.Font).pointSize();
        // One pixel less than the rectangle, as DrawHTMLLine starts a left-aligned line one pixel
        // in from the left edge.
        boxWidth_ = std::max(0, in.Rect.width() - 1);
    }

    std::vector<Line> Read(const QString& source)
    {
        // Entities are decoded before reading, except inside control tags. Line feeds are dropped
        // and each carriage return becomes a break, so a CR LF pair gives one break.
        QString text = unwrapHashTags(entitiesOutsideControls(source));
        text.remove(QLatin1Char('\n'));
        text.replace(QLatin1Char('\r'), QStringLiteral("<BR>"));
        int i = 0;
        const int n = int(text.size());
        while (i < n) {
            if (text[i] == QLatin1Char('<')) {
                // A "<" with fewer than three characters left, itself included, ends the reading,
                // and the rest is dropped.
                if (n - i < 3)
                    break;
                const int close = int(text.indexOf(QLatin1Char('>'), i));
                if (close < 0)
                    break;  // a tag without its end ends the text
                tag(text.mid(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
            int end = int(text.indexOf(QLatin1Char('<'), i));
            if (end < 0)
                end = n;
            // With word wrap each piece ends after its first blank, so every word with its
            // trailing blank is a box of its own that can move to the next line: "one two<B>"
            // gives "one " and "two".
            if (in_.WordWrap) {
                const int blank = int(text.indexOf(QLatin1Char(' '), i));
                if (blank >= 0 && blank < end)
                    end = blank + 1;
            }
            piece(pieceEntities(text.mid(i, end - i)));
            i = end;
        }
        // Stores the last line, which no tag has ended.
        endLine();
        return std::move(lines_);
    }

private:
    int lineHeightOf(const QFont& f) const { return measurer_.LineHeight(f); }

    void endLine()
    {
        // A trailing blank takes no room.
        line_.width = x_;
        // The trailing blank is taken off the width, so a right-aligned or centred line is placed
        // by its visible text.
        if (!line_.boxes.empty() && line_.boxes.back().kind == BoxKind::Text &&
            line_.boxes.back().text.endsWith(QLatin1Char(' ')))
            line_.width -= measurer_.TextWidth(line_.boxes.back().style.font, QStringLiteral(" "));
        if (line_.height == 0 && !line_.boxes.empty())
            line_.height = lineHeightOf(style_.font);
        // A line is kept when it has boxes, a rule, or was ended by a break, so "<BR><BR>" leaves
        // an empty line of the font's height. The new line takes the paragraph's current
        // alignment, indent and background.
        if (!line_.boxes.empty() || line_.rule || lineStarted_)
            lines_.push_back(std::move(line_));
        line_ = Line();
        line_.align = align_;
        line_.indent = indent_;
        line_.background = paraBackground_;
        x_ = 0;
        lineStarted_ = false;
        itemsOnLine_ = 0;
    }

    void breakLine()
    {
        // Marks the line as started, so that endLine keeps even an empty one.
        lineStarted_ = true;
        if (line_.height == 0)
            line_.height = lineHeightOf(style_.font);
        endLine();
    }

    // Takes a box's width on the line, going to the next line when it does not fit.
    void place(Box box)
    {
        // A piece wider than the box keeps a line of its own.
        if (in_.WordWrap && x_ > 0 && x_ + box.width > boxWidth_ - line_.indent)
            endLine();
        // The x is taken after any wrap. Example with boxWidth_ 99 and no indent: at x_ 80 a box
        // 30 wide would reach 110, so it starts the next line at 0 and x_ becomes 30.
        box.x = x_;
        x_ += box.width;
        line_.height = std::max(line_.height, box.height);
        if (line_.boxes.empty())
            line_.boxes.reserve(16);
        line_.boxes.push_back(std::move(box));
    }

    void piece(const QString& text)
    {
        // Text inside <Z> takes no room and is left out of StripVal. StripVal is the plain text
        // the result collects, with a carriage return for each <BR>.
        if (text.isEmpty() || style_.hidden)
            return;
        Box box;
        box.text = text;
        box.style = style_;
        box.width = measurer_.TextWidth(style_.font, text);
        box.height = lineHeightOf(style_.font);
        // A quarter of the piece's line height: a 16-pixel piece needs 4 pixels below the line for
        // sub or above it for sup.
        if (style_.sub)
            line_.subExtra = std::max(line_.subExtra, box.height / 4);
        if (style_.sup)
            line_.supExtra = std::max(line_.supExtra, box.height / 4);
        out_.StripVal += text;
        place(std::move(box));
    }

    void tag(const QString& raw)
    {
        const QString upper = raw.toUpper();
        const bool closing = upper.startsWith(QLatin1Char('/'));
        const QString name = closing ? upper.mid(1) : upper;
        // A name matches only when it ends there or is followed by a blank, so "B" does not match
        // "BR" or "BODY", nor "S" match "SUB".
        auto is = [&](const char* t) {
            const QLatin1String tagName(t);
            return name.startsWith(tagName) &&
                   (name.size() == tagName.size() || name[tagName.size()] == QLatin1Char(' '));
        };
        if (closing) {
            closingTag(name);
            return;
        }
        if (is("B")) {
            style_.font.setBold(true);
        } else if (is("BR")) {
            out_.StripVal += QLatin1Char('\r');
            breakLine();
        } else if (is("I")) {
            style_.font.setItalic(true);
        } else if (is("U")) {
            style_.font.setUnderline(true);
        } else if (is("S")) {
            style_.font.setStrikeOut(true);
        } else if (is("SUB")) {
            style_.sub = true;
        } else if (is("SUP")) {
            style_.sup = true;
        } else if (is("SHAD")) {
            style_.shadow = true;
        } else if (is("Z")) {
            style_.hidden = true;
        } else if (is("E")) {
            // The error underline is kept only when painting or hit-testing; a measuring pass
            // ignores it.
            style_.error = !in_.MeasureOnly;
        } else if (is("BLINK")) {
            // In the blink's off phase the text takes the background colour and so vanishes,
            // unless KeepColors holds the colours.
            if (!in_.BlinkOn && !in_.KeepColors)
                style_.color = backgroundColor_;
        } else if (is("HI")) {
            // </HI> restores the colours saved here.
            savedHi_ = {style_.color, style_.brush};
            style_.brush = clHighlight;
            style_.color = clHighlightText;
        } else if (is("HR")) {
            line_.rule = true;
            breakLine();
        } else if (is("UL")) {
            ++listLevel_;
            if (!line_.boxes.empty())
                breakLine();
        } else if (is("LI")) {
            // Each item after the first on a line starts a new line. The pen moves 12 pixels per
            // list level, the bullet goes in the 12 pixels before that point and the text 12 after
            // it: at level 1 from x 0 the bullet stands at 0 and the text at 24. The bullet is
            // pushed without place(), so it never wraps.
            if (itemsOnLine_ > 0)
                breakLine();
            ++itemsOnLine_;
            x_ += 12 * listLevel_;
            Box bullet;
            bullet.kind = BoxKind::Bullet;
            bullet.style = style_;
            bullet.x = x_ - 12;
            // Odd list levels show a bullet sign and even ones a small letter o.
            bullet.text = listLevel_ % 2 == 1 ? QString(QChar(0x2022)) : QStringLiteral("o");
            bullet.height = lineHeightOf(style_.font);
            line_.boxes.push_back(bullet);
            line_.height = std::max(line_.height, bullet.height);
            x_ += 12;
        } else if (is("IND")) {
            bool ok = false;
            const int to = quoted(upper, raw, QStringLiteral("X")).toInt(&ok);
            // IND only moves the pen forward, never back.
            if (ok && x_ < to)
                x_ = to;
        } else if (is("P")) {
            const QString a = quoted(upper, raw, QStringLiteral("ALIGN="));
            // The three words are tested in turn and a later match wins. With no ALIGN the
            // paragraph keeps its alignment.
            if (a.contains(QLatin1String("RIGHT"), Qt::CaseInsensitive))
                align_ = 1;
            if (a.contains(QLatin1String("LEFT"), Qt::CaseInsensitive))
                align_ = 0;
            if (a.contains(QLatin1String("CENTER"), Qt::CaseInsensitive))
                align_ = 2;
            indent_ = quoted(upper, raw, QStringLiteral("INDENT=")).toInt();
            const QString bg = quoted(upper, upper, QStringLiteral("BGCOLOR="));
            paraBackground_ = bg.isEmpty() ? clNone : HTMLColor(bg);
            // The settings apply to the line being built only while it is empty; otherwise they
            // start with the next line.
            if (line_.boxes.empty()) {
                line_.align = align_;
                line_.indent = indent_;
                line_.background = paraBackground_;
            }
        } else if (is("FONT")) {
            // Each FONT saves the font and colours so that its </FONT> restores them, and nested
            // tags unwind in order.
            fontStack_.push_back({style_.font, style_.color, style_.brush});
            const QString face = quoted(upper, raw, QStringLiteral("FACE="));
            if (!face.isEmpty())
                style_.font.setFamily(face);
            // The blank before COLOR= keeps BGCOLOR= from matching here. Colour values are read
            // from the uppercase copy.
            const QString color = quoted(upper, upper, QStringLiteral(" COLOR="));
            if (!color.isEmpty() && !in_.KeepColors)
                style_.color = HTMLColor(color);
            const QString bg = quoted(upper, upper, QStringLiteral("BGCOLOR="));
            if (!bg.isEmpty() && !in_.KeepColors)
                style_.brush = HTMLColor(bg);
            const QString size = quoted(upper, raw, QStringLiteral("SIZE="));
            if (!size.isEmpty())
                style_.font.setPointSize(std::max(1, fontSizeOf(size, baseSize_)));
        } else if (is("A")) {
            anchorStart();
            // The link's target goes into the style, so each box of the link carries it. The last
            // TITLE met is the one reported.
            style_.href = quoted(upper, raw, QStringLiteral("HREF="));
            const QString title = quoted(upper, raw, QStringLiteral("TITLE="));
            if (!title.isEmpty())
                out_.AnchorTitle = title;
            // FocusLink counts anchors from 0, as style_.anchor does.
            if (style_.anchor == in_.FocusLink)
                out_.FocusAnchor = style_.href;
        } else if (is("IMG")) {
            image(upper, raw);
        } else if (name.startsWith(QLatin1String("CONTROL "))) {
            // Drops the leading "CONTROL " and hands the rest of the tag to the control parser.
            control(raw.mid(8));
        } else if (is("BODY")) {
            const QString bg = quoted(upper, upper, QStringLiteral("BGCOLOR="));
            if (!bg.isEmpty())
                bodyColor_ = HTMLColor(bg);
            const QString picture = quoted(upper, raw, QStringLiteral("BACKGROUND="));
            // The picture is loaded only when painting, as measuring and hit-testing do not use
            // it.
            if (!picture.isEmpty() && !in_.MeasureOnly && !in_.HitTestOnly)
                bodyPicture_ = pictureOf(picture);
        } else if (is("R")) {
            bool ok = false;
            // R A="n" sets the rotation of the text that follows until </R>. The A is found as the
            // first A anywhere in the tag.
            const int angle = quoted(upper, raw, QStringLiteral("A")).toInt(&ok);
            if (ok)
                style_.angle = angle;
        }
    }

    void anchorStart()
    {
        // Anchors are numbered 0, 1, 2 in the order met, through the result's HyperLinks count,
        // while HoverLink counts from 1. Without HoverStyle every link is underlined in URLColor.
        // With it only the hovered link is underlined and takes HoverColor and HoverFontColor
        // where those are set; the others show in URLColor without underline. KeepColors leaves
        // the text colour as it was.
        anchorSaved_ = {style_.font, style_.color, style_.brush};
        style_.anchor = out_.HyperLinks++;
        const bool hovered = !in_.HoverStyle || style_.anchor + 1 == in_.HoverLink;
        if (hovered) {
            style_.font.setUnderline(true);
            if (in_.HoverColor != clNone && in_.HoverStyle)
                style_.brush = in_.HoverColor;
        }
        if (hovered && in_.HoverStyle && in_.HoverFontColor != clNone)
            style_.color = in_.HoverFontColor;
        else if (!in_.KeepColors)
            style_.color = in_.URLColor;
    }

    void closingTag(const QString& name)
    {
        // Gets the name without its slash. Exact names are tested before prefixes, so </B> clears
        // bold while any other name starting with B restores the base colour for </BLINK>. A name
        // starting with SU ends both SUB and SUP, and one starting with H restores the colours
        // <HI> saved.
        if (name == QLatin1String("A")) {
            // Only the underline comes back from the saved font, so bold or italic opened inside
            // the link stays on.
            style_.font.setUnderline(anchorSaved_.font.underline());
            style_.brush = anchorSaved_.brush;
            if (!in_.KeepColors)
                style_.color = anchorSaved_.color;
            style_.anchor = -1;
            style_.href.clear();
        } else if (name == QLatin1String("B")) {
            style_.font.setBold(false);
        } else if (name.startsWith(QLatin1String("B"))) {
            style_.color = baseColor_;  // </BLINK>
        } else if (name == QLatin1String("I")) {
            style_.font.setItalic(false);
        } else if (name == QLatin1String("U")) {
            style_.font.setUnderline(false);
        } else if (name == QLatin1String("UL")) {
            listLevel_ = std::max(0, listLevel_ - 1);
            if (!line_.boxes.empty())
                breakLine();
        } else if (name == QLatin1String("S")) {
            style_.font.setStrikeOut(false);
        } else if (name == QLatin1String("SHAD")) {
            style_.shadow = false;
        } else if (name.startsWith(QLatin1String("SU"))) {
            style_.sub = style_.sup = false;
        } else if (name == QLatin1String("Z")) {
            style_.hidden = false;
        } else if (name == QLatin1String("E")) {
            style_.error = false;
        } else if (name == QLatin1String("FONT")) {
            if (!fontStack_.empty()) {
                style_.font = fontStack_.back().font;
                if (!in_.KeepColors) {
                    style_.color = fontStack_.back().color;
                    style_.brush = fontStack_.back().brush;
                }
                fontStack_.pop_back();
            }
        } else if (name.startsWith(QLatin1String("H"))) {
            style_.color = savedHi_.color;
            style_.brush = savedHi_.brush;
        } else if (name == QLatin1String("LI")) {
            breakLine();
        } else if (name == QLatin1String("P")) {
            // Ends a non-empty line, then resets alignment, indent and background both for the
            // paragraph and for the line now being built.
            if (!line_.boxes.empty())
                breakLine();
            paraBackground_ = clNone;
            align_ = 0;
            indent_ = 0;
            line_.align = 0;
            line_.indent = 0;
            line_.background = clNone;
        } else if (name == QLatin1String("R")) {
            style_.angle = 0;
        }
    }

    // The picture a source names: "IDX:n" of the image list, a system icon ("SSYS:", "LSYS:"), a
    // URL through the cache (an entry added for a URL met the first time), else a name of the
    // container. Null when there is none or it is empty.
    QPixmap pictureOf(const QString& src) const
    {
        const QString usrc = src.toUpper();
        if (usrc.startsWith(QLatin1String("IDX:"))) {
            bool ok = false;
            const int n = src.mid(4).toInt(&ok);
            // An IDX number outside the image list gives no picture.
            if (ok && in_.Images && n >= 0 && n < in_.Images->size())
                return (*in_.Images)[n];
        } else if (usrc.startsWith(QLatin1String("SSYS:")) || usrc.startsWith(QLatin1String("LSYS:"))) {
            const QFileInfo info(src.mid(5));
            // SSYS gives a 16-pixel icon and LSYS a 32-pixel one, of the file named after the
            // prefix. A file that does not exist gives none.
            const int size = usrc.startsWith(QLatin1Char('S')) ? 16 : 32;
            if (info.exists())
                return QFileIconProvider().icon(info).pixmap(size, size);
        } else if (src.contains(QLatin1String("://"))) {
            if (in_.PictureCache) {
                THTMLPicture* p = in_.PictureCache->FindPicture(src);
                // A URL met the first time gets a new cache entry that loads it. An entry left
                // empty gives no picture.
                if (!p) {
                    p = in_.PictureCache->AddPicture();
                    p->LoadFromURL(src);
                }
                if (!p->GetEmpty())
                    return QPixmap::fromImage(p->Image());
            }
        } else if (!src.contains(QLatin1Char(':')) && in_.PictureContainer) {
            if (const THTMLPicture* p = in_.PictureContainer->FindPicture(src); p && !p->GetEmpty())
                return QPixmap::fromImage(p->Image());
        }
        return QPixmap();
    }

    void image(const QString& upper, const QString& raw)
    {
        // The count grows for every IMG tag, also one left out for lack of a picture, so ImageHit
        // numbers images in their order in the text.
        ++imageCount_;
        Box box;
        box.kind = BoxKind::Image;
        box.style = style_;
        box.imageNo = imageCount_;
        box.alt = quoted(upper, raw, QStringLiteral("ALT="));
        box.picture = pictureOf(quoted(upper, raw, QStringLiteral("SRC=")));
        if (box.picture.isNull())
            return;  // nothing to show takes no room
        const int w = quoted(upper, raw, QStringLiteral("WIDTH=")).toInt();
        const int h = quoted(upper, raw, QStringLiteral("HEIGHT=")).toInt();
        // WIDTH and HEIGHT are used only when both are positive; otherwise the picture's own size
        // is used. Printing then scales the size by ResFactor.
        box.width = w > 0 && h > 0 ? w : box.picture.width();
        box.height = w > 0 && h > 0 ? h : box.picture.height();
        if (in_.Print) {
            box.width = int(box.width * in_.ResFactor);
            box.height = int(box.height * in_.ResFactor);
        }
        place(box);
        // The line the image went on sets its text at the top or in the middle of the line.
        const QString align = quoted(upper, upper, QStringLiteral("ALIGN="));
        if (align.contains(QLatin1String("TOP")) || align.contains(QLatin1String("MIDDLE"))) {
            line_.imageAlign = align.contains(QLatin1String("TOP")) ? 1 : 2;
            line_.alignTextHeight = lineHeightOf(style_.font);
        }
    }

    void control(const QString& tagText)
    {
        Box box;
        box.kind = BoxKind::Control;
        box.style = style_;
        box.control = ParseControlTag(tagText);
        bool ok = false;
        // Every control needs a numeric WIDTH, even a check box or radio button, whose size is
        // fixed at 16 by 16.
        const int width = box.control.Width.toInt(&ok);
        if (!ok)
            return;  // a control without a width is left out
        const QString& t = box.control.Type;
        const int gh = lineHeightOf(style_.font);
        if (t == QLatin1String("CHECK") || t == QLatin1String("RADIO")) {
            box.width = 16;
            box.height = 16;
        } else if (t == QLatin1String("COMBO")) {
            box.width = width;
            box.height = 25;
        } else if (t == QLatin1String("BUTTON")) {
            box.width = width;
            box.height = 22;
        } else {
            // Any other type, such as a plain or password field, is as high as the font's line
            // plus 6 pixels.
            box.width = width;
            box.height = gh + 6;
        }
        place(box);
    }

    // Font and colours saved by <FONT> and <A> and restored by their closing tags.
    struct Saved {
        QFont font;
        TColor color = clBlack;
        TColor brush = clNone;
    };
    struct SavedColors {
        TColor color = clBlack;
        TColor brush = clNone;
    };

    TGridCanvas& canvas_;
    const THTMLDrawInput& in_;
    THTMLDrawResult& out_;
    const TGridTextMeasurer& measurer_;
    Style style_;
    TColor baseColor_ = clBlack;
    TColor backgroundColor_ = clWhite;
    int baseSize_ = 0;
    int boxWidth_ = 0;
    std::vector<Line> lines_;
    Line line_;
    int x_ = 0;
    bool lineStarted_ = false;
    int itemsOnLine_ = 0;
    int listLevel_ = 0;
    int align_ = 0;
    int indent_ = 0;
    TColor paraBackground_ = clNone;
    std::vector<Saved> fontStack_;
    Saved anchorSaved_;
    SavedColors savedHi_;
    int imageCount_ = 0;

public:
    // Read by DrawHTMLText after Read, to fill the rectangle before the lines are drawn.
    TColor bodyColor_ = clNone;
    QPixmap bodyPicture_;  // <BODY BACKGROUND>, read only when painting
};

void drawControl(TGridCanvas& canvas, const Box& box, const QRect& r, const THTMLDrawInput& in, bool pointed)
{
    // Draws a form control in its box, through the platform theme when it can and by hand
    // otherwise. pointed says the mouse is over it, and with MouseDown the control shows pressed.
    const QString& t = box.control.Type;
    const QString& value = box.control.Value;
    canvas.Pen = TGridPen{0x808080, 1, Qt::SolidLine};
    canvas.Brush.Style = bsClear;
    if (t == QLatin1String("CHECK") || t == QLatin1String("RADIO")) {
        // A value of TRUE, in any case, checks the box or radio button.
        const bool on = value.toUpper() == QLatin1String("TRUE");
        const bool check = t == QLatin1String("CHECK");
        // The square stands at the bottom of the box, 2 pixels in from its left.
        const QRect square(r.left() + 2, r.top() + r.height() - (check ? 15 : 14), check ? 13 : 12, check ? 15 : 14);
        // The theme state is 1 when off or 5 when on, plus 1 when pointed and 2 when also pressed.
        const int state = (on ? 5 : 1) + (pointed ? (in.MouseDown ? 2 : 1) : 0);
        if (DrawThemedPart(canvas, in.Window, QStringLiteral("button"),
                           check ? themepart::BP_CHECKBOX : themepart::BP_RADIOBUTTON, state, square))
            return;
        canvas.Brush = TGridBrush{clWindow, bsSolid};
        if (check) {
            canvas.Rectangle(square);
            if (on) {
                canvas.Pen = TGridPen{clWindowText, 2, Qt::SolidLine};
                const int x = square.left();
                const int y = square.top();
                canvas.Polyline({{x + 3, y + 7}, {x + 5, y + 10}, {x + 10, y + 3}});
            }
        } else {
            canvas.Ellipse(square);
            if (on) {
                canvas.Brush = TGridBrush{clWindowText, bsSolid};
                canvas.Ellipse(square.adjusted(4, 4, -4, -4));
            }
        }
        return;
    }
    if (t == QLatin1String("BUTTON")) {
        // The button face is the box less 2 pixels at each side, 20 pixels high at its bottom. Its
        // caption is the control's value.
        const QRect face(r.left() + 2, r.top() + r.height() - 20, r.width() - 4, 20);
        const int state = pointed ? (in.MouseDown ? 3 : 2) : 1;
        if (!DrawThemedPart(canvas, in.Window, QStringLiteral("button"), themepart::BP_PUSHBUTTON, state, face)) {
            canvas.Brush = TGridBrush{clBtnFace, bsSolid};
            canvas.Rectangle(face);
        }
        canvas.Brush.Style = bsClear;
        canvas.TextRect(face.adjusted(1, 1, -1, -1), value, tfCenter | tfVCenter | tfSingleLine);
        return;
    }
    const QRect frame(r.left(), r.top() + 3, r.width(), r.height() - 2);
    canvas.Rectangle(frame);
    QString shown = value;
    // A password field shows one asterisk per character of its value.
    if (t == QLatin1String("PASSWORD"))
        shown = QString(value.size(), QLatin1Char('*'));
    QRect textBox = frame.adjusted(2, 0, 0, 0);
    if (t == QLatin1String("COMBO")) {
        // A combo leaves 17 pixels on the right of its text for the drop-down button.
        textBox.setRight(textBox.right() - 17);
        DrawDropDownButton(canvas, in.Window, frame, ThemedDrawing());
    }
    canvas.TextRect(textBox, shown, tfLeft | tfVCenter | tfSingleLine);
}

// One laid-out line at y, of the given height: its boxes placed by the line's alignment and
// indent, drawn when painting, and tested against the point (and the control asked for) when
// hit-testing.
void DrawHTMLLine(TGridCanvas& Canvas, const Line& line, int y, int height, const THTMLDrawInput& In, bool paint,
                  bool test, THTMLDrawResult& out)
{
    const QRect& R = In.Rect;
    const int right = R.left() + R.width();
    int x0 = R.left() + 1;
    const int avail = right - R.left() - 1;
    if (line.align == 1)
        x0 = right - line.width;
    else if (line.align == 2 && line.width < avail)
        x0 = R.left() + 1 + (avail - line.width) / 2;
    x0 += line.indent;
    // The bottom that pieces stand on. Sub pieces go down by subExtra into the room below it, and
    // sup pieces go up by supExtra.
    const int bottom = y + height - line.subExtra;
    const int textOffset = line.TextOffset();
    if (paint && line.background != clNone) {
        Canvas.Brush = TGridBrush{line.background, bsSolid};
        Canvas.FillRect(QRect(R.left(), y, R.width(), height));
    }
    QHash<int, QRect> anchorRects;  // the anchors' parts on this line
    int hitAnchor = -1;
    for (size_t b = 0; b < line.boxes.size(); ++b) {
        const Box& box = line.boxes[b];
        int left = x0 + box.x;
        // Boxes are in x order, so the first one that starts past the right edge ends the line; a
        // bullet does not stop it.
        if (left >= right && box.kind != BoxKind::Bullet)
            break;
        int width = box.width;
        QString text = box.text;
        // Without word wrap the piece that runs past the box ends in an ellipsis.
        if (box.kind == BoxKind::Text && !In.WordWrap && left + width > right) {
            text = Canvas.Measurer().Elide(box.style.font, text, std::max(0, right - left));
            width = Canvas.Measurer().TextWidth(box.style.font, text);
        }
        // Text stands higher on a line whose image asked for it; images and controls stay on
        // the bottom.
        const int offset = box.kind == BoxKind::Text ? textOffset : 0;
        const int boxBottom =
            bottom - offset - (box.style.sup ? line.supExtra : 0) + (box.style.sub ? line.subExtra : 0);
        const QRect rect(left, boxBottom - box.height, width, box.height);
        const bool pointed = test && rect.contains(In.Point);
        // In hit-test-only mode a control is also found by its ID, so a caller can get the
        // rectangle of a named control without a point.
        if (test && box.kind == BoxKind::Control &&
            (pointed || (In.HitTestOnly && box.control.ID == In.ControlID && !In.ControlID.isEmpty()))) {
            out.Hit = true;
            out.AnchorVal = QStringLiteral("ctrl");
            out.ControlRect = rect;
            out.ControlID = box.control.ID;
            out.ControlValue = box.control.Value;
            out.ControlType = box.control.Type;
        }
        if (box.style.anchor >= 0) {
            // The parts of one anchor on this line are united, so the hover and focus rectangles
            // cover the whole link as it stands on the line.
            QRect& part = anchorRects[box.style.anchor];
            part = part.isNull() ? rect : part.united(rect);
            // The link is hit within one font height above the bottom its text stands on, whatever
            // the box's own height.
            const int fontHeight = Canvas.Measurer().LineHeight(box.style.font);
            // A link's text is hit where it stands, also when an image lifted it.
            if (test && In.Point.x() >= rect.left() && In.Point.x() < rect.left() + rect.width() &&
                In.Point.y() >= bottom - offset - fontHeight && In.Point.y() <= bottom - offset) {
                out.AnchorVal = box.style.href;
                out.MouseLink = box.style.anchor + 1;
                hitAnchor = box.style.anchor;
                // The anchor sets Hit only in hit-test-only mode, or when an image in it was
                // pointed; such an image also reports its number and ALT text.
                if (In.HitTestOnly)
                    out.Hit = true;
                if (box.kind == BoxKind::Image) {
                    out.ImageHit = box.imageNo;
                    out.ImageHint = box.alt;
                    out.Hit = true;
                }
            }
        }
        // Hit-testing alone stops here, before anything is drawn.
        if (!paint)
            continue;
        switch (box.kind) {
        case BoxKind::Text:
        case BoxKind::Bullet: {
            Canvas.Font = box.style.font;
            if (box.style.brush != clNone) {
                Canvas.Brush = TGridBrush{box.style.brush, bsSolid};
                Canvas.FillRect(rect);
            }
            Canvas.Brush.Style = bsClear;
            const QRect textRect = box.kind == BoxKind::Bullet
                                       ? QRect(x0 + box.x, boxBottom - box.height, 12, box.height)
                                       : QRect(rect.left(), rect.top(), rect.width() + 1, rect.height());
            if (box.style.angle != 0) {
                Canvas.FontColor = box.style.color;
                Canvas.TextOut(textRect.left(), textRect.bottom(), text, box.style.angle * 10);
                break;
            }
            // The shadow is drawn first, moved by ShadowOffset on both axes in ShadowColor, so the
            // text is drawn over it.
            if (box.style.shadow) {
                Canvas.FontColor = In.ShadowColor;
                Canvas.TextRect(textRect.translated(In.ShadowOffset, In.ShadowOffset), text,
                                tfLeft | tfBottom | tfSingleLine);
            }
            Canvas.FontColor = box.style.color;
            Canvas.TextRect(textRect, text, tfLeft | tfBottom | tfSingleLine);
            if (box.style.error) {
                Canvas.Pen = TGridPen{0x0000FF, 1, Qt::SolidLine};
                const std::vector<QPoint> zig =
                    ErrorZigZag(rect.left() & ~1, rect.left() + rect.width(), boxBottom - 1);
                Canvas.Polyline(QVector<QPoint>(zig.begin(), zig.end()));
            }
            break;
        }
        case BoxKind::Image:
            Canvas.DrawPixmap(rect, box.picture);
            break;
        case BoxKind::Control:
            drawControl(Canvas, box, rect, In, pointed);
            break;
        }
        // The focus rectangle is drawn after the last box of the focused anchor on this line. It
        // goes around the anchor's united parts, widened by one pixel on each side.
        if (box.style.anchor >= 0 && box.style.anchor == In.FocusLink &&
            (b + 1 == line.boxes.size() || line.boxes[b + 1].style.anchor != box.style.anchor))
            Canvas.DrawFocusRect(anchorRects.value(box.style.anchor).adjusted(-1, 0, 1, 0));
    }
    // Only the first line whose link was hit sets HoverRect.
    if (hitAnchor >= 0 && out.HoverRect.isNull())
        out.HoverRect = anchorRects.value(hitAnchor);
    // A rule is a one-pixel black line across the rectangle, one pixel below the line's bottom.
    if (paint && line.rule) {
        Canvas.Pen = TGridPen{clBlack, 1, Qt::SolidLine};
        Canvas.Line({R.left(), y + height + 1}, {right, y + height + 1});
    }
}

}  // namespace

THTMLDrawResult DrawHTMLText(TGridCanvas& Canvas, const QString& Text, const THTMLDrawInput& In)
{
    THTMLDrawResult out;
    // The canvas's font, colour and brush are saved here and restored at the end, so the caller's
    // canvas comes back as it was.
    const QFont savedFont = Canvas.Font;
    const TColor savedColor = Canvas.FontColor;
    const TGridBrush savedBrush = Canvas.Brush;

    Layout layout(Canvas, In, out);
    std::vector<Line> lines = layout.Read(Text);
    const QRect& R = In.Rect;
    const bool paint = !In.MeasureOnly && !In.HitTestOnly;
    // Painting runs unless the call only measures or only hit-tests. Testing runs unless the call
    // measures, and only when a point other than (-1, -1) is given or, in hit-test-only mode, a
    // control ID.
    const bool test = !In.MeasureOnly && (In.Point != QPoint(-1, -1) || (In.HitTestOnly && !In.ControlID.isEmpty()));

    if (paint && layout.bodyColor_ != clNone) {
        Canvas.Brush = TGridBrush{layout.bodyColor_, bsSolid};
        Canvas.FillRect(R);
    }
    // The body's picture tiles the whole rectangle from its top-left corner, over its colour,
    // drawn as one picture of the rectangle's size.
    if (paint && !layout.bodyPicture_.isNull() && !R.isEmpty()) {
        QPixmap tiled(R.size());
        tiled.fill(Qt::transparent);
        QPainter tiler(&tiled);
        tiler.drawTiledPixmap(tiled.rect(), layout.bodyPicture_);
        tiler.end();
        Canvas.DrawPixmap(R, tiled);
    }
    int y = R.top();
    int shownLines = 0;
    for (const Line& line : lines) {
        // XSize is the widest line and YSize the sum of all line heights, also of lines that do
        // not fit. A measuring pass stops after these sums.
        const int height = line.height + line.subExtra + line.supExtra;
        out.XSize = std::max(out.XSize, line.width);
        out.YSize += height;
        if (In.MeasureOnly)
            continue;
        // A line that would not show whole is not started.
        if (shownLines > 0 && y + height > R.top() + R.height())
            break;
        // The first line is always drawn, even when it is taller than the rectangle.
        ++shownLines;
        DrawHTMLLine(Canvas, line, y, height, In, paint, test, out);
        y += height;
    }
    // An empty text still measures as one line of the caller's font.
    if (lines.empty())
        out.YSize = Canvas.Measurer().LineHeight(savedFont);

    Canvas.Font = savedFont;
    Canvas.FontColor = savedColor;
    Canvas.Brush = savedBrush;
    return out;
}
