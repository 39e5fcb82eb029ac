/*
 * Draws the program's icons and its banner with QPainter at run time rather than loading image
 * files. Every icon is designed on a 16×16 grid: draw() picks the picture for an index, and
 * MainImage scales the painter so the same coordinates fill a square of any size. FillMainImages
 * fills an image list in index order, so each icon's position in the list equals its index. The
 * helpers share the palette below and each sets its own pen and brush, so drawing that follows a
 * helper inherits whatever the helper left set.
 */
#include "core/mainimages.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/vcl/imglist.h"

namespace {

// Shared palette; kInk is the outline colour of almost every icon, and the other colours tell
// apart icons that share a shape.
const QColor kInk(40, 52, 72);
const QColor kBlue(52, 110, 190);
const QColor kOrange(240, 120, 30);
const QColor kGreen(60, 150, 70);
const QColor kRed(200, 50, 50);
const QColor kPaper(250, 250, 245);
const QColor kYellow(240, 200, 70);

// A sheet of paper with a folded corner.
void sheet(QPainter& p, const QColor& fill = kPaper)
{
    // The .5 coordinates centre a 1-unit pen on a pixel row, so at size 16 the outlines come out
    // one pixel wide instead of smeared over two.
    QPainterPath path;
    path.moveTo(3, 1.5);
    path.lineTo(10, 1.5);
    path.lineTo(13, 4.5);
    path.lineTo(13, 14.5);
    path.lineTo(3, 14.5);
    path.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    p.drawPath(path);
    // The corner from (10,1.5) to (13,4.5) is cut off the outline; these two lines draw the inner
    // edges of the fold.
    p.drawLine(QPointF(10, 1.5), QPointF(10, 4.5));
    p.drawLine(QPointF(10, 4.5), QPointF(13, 4.5));
}

// The top edge steps from y 3.5 down to y 5 between x 6 and 7.5, which gives the folder its tab.
void folder(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kYellow);
    QPainterPath path;
    path.moveTo(1.5, 3.5);
    path.lineTo(6, 3.5);
    path.lineTo(7.5, 5);
    path.lineTo(14.5, 5);
    path.lineTo(14.5, 13.5);
    path.lineTo(1.5, 13.5);
    path.closeSubpath();
    p.drawPath(path);
}

// Bars are 3 wide on a pitch of 4 from x 2, standing on the line at y 14; {5, 9, 7} puts them at x
// 2, 6 and 10 with tops at 9, 5 and 7. Three bars fit the grid, and a fourth would reach x 17 and
// be clipped.
void bars(QPainter& p, const QColor& c, std::initializer_list<int> heights)
{
    p.setPen(QPen(kInk, 1));
    p.drawLine(1, 14, 15, 14);
    int x = 2;
    for (int h : heights) {
        p.fillRect(QRect(x, 14 - h, 3, h), c);
        x += 4;
    }
}

// Two lobes run from the tip at (8,14) up to the notch at (8,5); the outline is the fill darkened
// to 130 percent.
void heart(QPainter& p, const QColor& c)
{
    QPainterPath path;
    path.moveTo(8, 14);
    path.cubicTo(1, 9, 0, 4, 4.5, 2.5);
    path.cubicTo(6.5, 2, 8, 4, 8, 5);
    path.cubicTo(8, 4, 9.5, 2, 11.5, 2.5);
    path.cubicTo(16, 4, 15, 9, 8, 14);
    p.setPen(QPen(c.darker(130), 1));
    p.setBrush(c);
    p.drawPath(path);
}

// Only the hands take the given colour, so one face serves several icons.
void clock(QPainter& p, const QColor& c)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(c, 1.5));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

// The pixel size is in grid units because the painter is already scaled; the rectangle starts at y
// 2, so the text sits slightly below the middle of the square.
void letter(QPainter& p, const QString& text, const QColor& c, int pixel = 9)
{
    QFont f;
    f.setPixelSize(pixel);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(QRect(0, 2, 16, 14), Qt::AlignCenter, text);
}

// d is the unit direction, and max(1.0, …) keeps the division finite when from equals to. The head
// is two strokes, 3 back along d and 3 out along the normal n: from (8,4) to (8,12) gives d (0,1),
// n (-1,0) and strokes to (5,9) and (11,9).
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& c)
{
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF n(-d.y(), d.x());
    p.drawLine(to, to - d * 3 + n * 3);
    p.drawLine(to, to - d * 3 - n * 3);
}

// The header band is filled inside the outline; the dots form three rows (y 8, 10, 12) by three
// columns (x 4, 7, 10).
void calendar(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.fillRect(QRectF(2, 3, 12, 3), kRed);
    p.setPen(QPen(kInk, 1));
    for (int y = 8; y <= 12; y += 2)
        for (int x = 4; x <= 12; x += 3)
            p.drawPoint(x, y);
}

// An index with no case draws nothing, so its pixmap stays fully transparent. Transforms set
// inside a case stay on the painter, which MainImage creates anew for each pixmap.
void draw(QPainter& p, int index)
{
    switch (index) {
    case imgNew:
        sheet(p);
        p.setPen(QPen(kOrange, 2));
        p.drawLine(8, 7, 8, 12);
        p.drawLine(5, 10, 11, 10);
        break;
    case imgOpen:
        folder(p);
        break;
    case imgClose:
        folder(p);
        p.setPen(QPen(kRed, 2));
        p.drawLine(6, 7, 11, 12);
        p.drawLine(11, 7, 6, 12);
        break;
    case imgImport:
        sheet(p);
        arrow(p, QPointF(8, 4), QPointF(8, 12), kGreen);
        break;
    case imgCompact:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue.lighter(150));
        p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
        p.drawRect(QRectF(2.5, 3.5, 11, 10));
        arrow(p, QPointF(8, 6), QPointF(8, 12), kInk);
        break;
    // Both share the box; backup's arrow runs down into it and restore's runs up out of it.
    case imgBackup:
    case imgRestore:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue.lighter(150));
        p.drawRect(QRectF(1.5, 6.5, 13, 8));
        if (index == imgBackup)
            arrow(p, QPointF(8, 1), QPointF(8, 11), kGreen);
        else
            arrow(p, QPointF(8, 11), QPointF(8, 1), kOrange);
        break;
    case imgPrint:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case imgExit:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(180, 130, 80));
        p.drawRect(QRectF(3.5, 1.5, 8, 13));
        arrow(p, QPointF(7, 8), QPointF(15, 8), kRed);
        break;
    // The translations add up: the second sheet lies at a net offset of (1.5,1), on top of the
    // first at (-1.5,-1).
    case imgCopy:
        p.translate(-1.5, -1);
        sheet(p);
        p.translate(3, 2);
        sheet(p);
        break;
    case imgPaste:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(180, 130, 80));
        p.drawRect(QRectF(2.5, 2.5, 10, 12));
        // Translating before scaling shrinks the sheet towards (3,3): its x from 3 to 13 lands on
        // 5.25 to 12.75, so it lies inside the board.
        p.translate(3, 3);
        p.scale(0.75, 0.75);
        sheet(p);
        break;
    case imgTemplate:
        sheet(p, QColor(230, 240, 255));
        letter(p, QStringLiteral("M"), kBlue);
        break;
    case imgPeriodStat:
        bars(p, kBlue, {5, 9, 7});
        break;
    case imgWeekStat:
        bars(p, kGreen, {7, 4, 10});
        break;
    case imgMonthStat:
        bars(p, kOrange, {3, 8, 11});
        break;
    case imgAnalysis:
        bars(p, kBlue, {4, 6, 8});
        p.setPen(QPen(kRed, 1.5));
        p.drawLine(2, 8, 7, 4);
        p.drawLine(7, 4, 14, 2);
        break;
    case imgTrainingTimes:
        clock(p, kGreen);
        break;
    case imgTempoflex:
        clock(p, kOrange);
        break;
    case imgThreshold:
        clock(p, kRed);
        break;
    case imgPlan:
        calendar(p);
        p.setPen(QPen(kGreen, 2));
        p.drawLine(5, 10, 7, 12);
        p.drawLine(7, 12, 12, 7);
        break;
    case imgLexicon:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue);
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        p.fillRect(QRectF(4, 3, 8, 3), kPaper);
        break;
    case imgTimeCalc:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        p.fillRect(QRectF(4, 3, 8, 3), kGreen.lighter(160));
        // Keys are 2×1 marks at x 4, 7 and 10 on rows y 8, 10 and 12.
        for (int y = 8; y <= 12; y += 2)
            for (int x = 5; x <= 11; x += 3)
                p.fillRect(QRect(x - 1, y, 2, 1), kInk);
        break;
    case imgMarch:
        sheet(p);
        p.setPen(QPen(kInk, 1));
        for (int y = 6; y <= 12; y += 2)
            p.drawLine(5, y, 11, y);
        break;
    case imgBestTimes:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kYellow);
        // Ten points, alternating between outer tips and inner corners, make a five-pointed star.
        p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(10, 6), QPointF(15, 6.5), QPointF(11, 10), QPointF(12.5, 15),
                                 QPointF(8, 12), QPointF(3.5, 15), QPointF(5, 10), QPointF(1, 6.5), QPointF(6, 6)}));
        break;
    case imgBodyMass:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue.lighter(140));
        p.drawEllipse(QRectF(5.5, 1, 5, 5));
        p.drawRoundedRect(QRectF(4.5, 7, 7, 8), 2, 2);
        break;
    case imgMaxPulse:
        heart(p, kRed);
        break;
    case imgPulseBands:
        heart(p, kOrange);
        break;
    case imgTimeCalculation:
        clock(p, kBlue);
        break;
    case imgPerformance:
        bars(p, kGreen, {3, 6, 12});
        break;
    case imgCalendar:
        calendar(p);
        break;
    case imgRoutes:
        p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(QPolygonF({QPointF(2, 13), QPointF(6, 6), QPointF(10, 11), QPointF(14, 3)}));
        p.setBrush(kRed);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(14, 3), 2, 2);
        break;
    case imgEquipment:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kOrange);
        p.drawPolygon(QPolygonF({QPointF(1.5, 12.5), QPointF(1.5, 8.5), QPointF(6, 8.5), QPointF(8, 4.5),
                                 QPointF(11, 4.5), QPointF(14.5, 10), QPointF(14.5, 12.5)}));
        break;
    case imgBlocks:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue.lighter(150));
        p.drawRect(QRectF(1.5, 8.5, 6, 6));
        p.setBrush(kGreen.lighter(150));
        p.drawRect(QRectF(8.5, 8.5, 6, 6));
        p.setBrush(kOrange.lighter(130));
        p.drawRect(QRectF(5, 1.5, 6, 6));
        break;
    case imgHrm:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 3, 3);
        p.setPen(QPen(kRed, 1.5));
        p.drawPolyline(
            QPolygonF({QPointF(3, 8), QPointF(6, 8), QPointF(7, 5), QPointF(9, 11), QPointF(10, 8), QPointF(13, 8)}));
        break;
    case imgOptions:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(170, 170, 180));
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        p.setBrush(kPaper);
        p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
        break;
    case imgHelp:
        p.setPen(QPen(kBlue.darker(130), 1));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        letter(p, QStringLiteral("?"), Qt::white, 11);
        break;
    case imgManual:
        sheet(p);
        letter(p, QStringLiteral("H"), kRed, 8);
        break;
    case imgAbout:
        p.setPen(QPen(kBlue.darker(130), 1));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        letter(p, QStringLiteral("i"), Qt::white, 11);
        break;
    default:
        break;
    }
}

}  // namespace

QPixmap MainImage(int index, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    draw(p, index);
    return pm;
}

// Each image is a square the list's width wide; the list's height is not consulted.
void FillMainImages(TImageList* list)
{
    list->Clear();
    for (int i = 0; i < imgCount; ++i)
        list->Add(MainImage(i, list->Width()));
}

// Unlike the icons, the banner is drawn in plain pixels with no scaling, and the gradient covers
// the whole pixmap, so it needs no transparent fill.
QPixmap BannerPicture(int width, int height, const QString& title)
{
    QPixmap pm(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs horizontally from x 0 to the full width, dark blue on the left to lighter
    // blue on the right.
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0, QColor(18, 40, 82));
    g.setColorAt(1, QColor(34, 86, 150));
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(QColor(240, 110, 30), 8, Qt::SolidLine, Qt::RoundCap));
    // The orange stroke runs from 60 percent of the width, 10 pixels above the bottom, up to 20
    // pixels short of the right edge and 12 pixels below the top.
    p.drawLine(QPointF(width * 0.6, height - 10.0), QPointF(width - 20.0, 12.0));
    // An empty title leaves only the background and the stroke; any other title is drawn in white
    // 14 pixels from the left edge, centred vertically.
    if (!title.isEmpty()) {
        QFont f;
        f.setPixelSize(26);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(14, 0, width, height), Qt::AlignLeft | Qt::AlignVCenter, title);
    }
    return pm;
}
