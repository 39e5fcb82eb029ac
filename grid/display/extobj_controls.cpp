// The grid's small companion controls: the move arrows, the popup label, the owning control
// list, the picture by file name, and the system and colour-scheme tests.
#include <QImageReader>
#include <QPainter>
#include <QRegion>

#include "grid/display/esghtmle.h"
#include "grid/display/extobj.h"
#include "grid/display/extutil.h"
#include "grid/display/extxpvs.h"
#include "platform/vcl/gridcanvas.h"

// --- the move arrows -------------------------------------------------------------------------------

TArrowWindow::TArrowWindow(QWidget* owner, int direction)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), direction_(direction)
{
    // The arrow is shown without taking focus from the owner, and mouse events pass through it to
    // whatever lies beneath.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The arrow polygons use coordinates from 0 to 10, so an 11 by 11 window holds each of them
    // exactly.
    setFixedSize(11, 11);
    // The window is cut to the arrow, its points filled by the winding rule.
    setMask(QRegion(QPolygon(ArrowPoints(direction)), Qt::WindingFill));
    hide();
}

QVector<QPoint> TArrowWindow::ArrowPoints(int direction)
{
    // Direction 0 gives an arrow pointing up, 1 down and 2 right; any other value gives one
    // pointing left. Each is a head and a shaft of seven points, for example case 0 has its tip at
    // (5, 0) and its shaft down to y = 9.
    switch (direction) {
    case 0:
        return {{5, 0}, {10, 5}, {7, 5}, {7, 9}, {3, 9}, {3, 5}, {0, 5}};
    case 1:
        return {{3, 0}, {7, 0}, {7, 4}, {9, 4}, {5, 8}, {1, 4}, {3, 4}};
    case 2:
        return {{0, 3}, {0, 7}, {4, 7}, {4, 10}, {8, 5}, {4, 0}, {4, 3}};
    default:
        return {{0, 5}, {4, 10}, {4, 7}, {8, 7}, {8, 3}, {4, 3}, {4, 0}};
    }
}

void TArrowWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The mask leaves only the arrow visible, so filling the whole rectangle paints just the
    // arrow, in lime.
    p.fillRect(rect(), ToQColor(clLime));
}

// --- the popup label -------------------------------------------------------------------------------

TPopupButton::TPopupButton(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A disabled widget gets no mouse or key input, so the popup acts only as a label.
    setEnabled(false);
    hide();
}

void TPopupButton::SetCaption(const QString& value)
{
    caption_ = value;
    // update() schedules a repaint so the new caption appears at the next paint event.
    update();
}

void TPopupButton::PaintTo(TGridCanvas& Canvas, const QRect& R)
{
    Canvas.Brush = TGridBrush{clBtnFace, bsSolid};
    Canvas.FillRect(R);
    // DrawGradient draws nothing when its `to` colour is clNone, so a missing GradTo is replaced
    // by GradFrom, which gives a one-colour fill over the button face.
    if (GradFrom != clNone)
        DrawGradient(Canvas, GradFrom, GradTo == clNone ? GradFrom : GradTo, 64, false, R);
    // A raised bevel is drawn unless Flat is set: white on the left and top edges, gray on the
    // right and bottom.
    if (!Flat) {
        Canvas.Pen = TGridPen{clWhite, 1, Qt::SolidLine};
        Canvas.Line(R.bottomLeft(), R.topLeft());
        Canvas.Line(R.topLeft(), R.topRight());
        Canvas.Pen = TGridPen{clGray, 1, Qt::SolidLine};
        Canvas.Line(R.topRight(), R.bottomRight());
        Canvas.Line(R.bottomRight(), R.bottomLeft() - QPoint(1, 0));
    }
    Canvas.Brush.Style = bsClear;
    Canvas.FontColor = clBlack;
    // A caption holding a closing tag "</" is drawn as HTML. Any other caption is drawn centred on
    // one line and cut with an ellipsis.
    if (!caption_.contains(QLatin1String("</"))) {
        Canvas.TextRect(R, caption_, tfCenter | tfVCenter | tfSingleLine | tfEndEllipsis);
        return;
    }
    THTMLDrawInput in;
    // The HTML text keeps a 2-pixel margin inside the bevel.
    in.Rect = R.adjusted(2, 2, -2, -2);
    DrawHTMLText(Canvas, caption_, in);
}

void TPopupButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // PaintTo draws on a TGridCanvas, so the widget's painter is wrapped in one and given the
    // widget's font before the caption is measured.
    QPainterCanvas canvas(p);
    canvas.Font = font();
    PaintTo(canvas, rect());
}

// --- the owning control list -----------------------------------------------------------------------

TControlList::~TControlList()
{
    // A QPointer becomes null once its widget is destroyed elsewhere, and deleting null does
    // nothing, so a control its Qt parent already destroyed is not deleted twice.
    for (const QPointer<QWidget>& c : items_)
        delete c.data();
}

void TControlList::Add(QWidget* control)
{
    items_.emplace_back(control);
}

void TControlList::Delete(int index)
{
    // The index must be in range; it is used for the delete and the erase without a check.
    delete items_[size_t(index)].data();
    items_.erase(items_.begin() + index);
}

// --- the picture by file name ----------------------------------------------------------------------

void TFilePicture::SetFilename(const QString& value)
{
    filename_ = value;
    // The old pixmap and decoded state are cleared first, so a new name never shows the previous
    // picture.
    picture_ = QPixmap();
    decoded_ = false;
    Width = 0;
    Height = 0;
    // An empty name leaves the size at 0 by 0, and Draw then does nothing.
    if (value.isEmpty())
        return;
    // The size comes from the file's header; the pixels are decoded at the first Draw.
    QImageReader reader(value);
    const QSize size = reader.size();
    // A missing file or an unreadable header leaves Width and Height at 0.
    if (size.isValid()) {
        Width = size.width();
        Height = size.height();
    }
}

void TFilePicture::Assign(const TFilePicture& source)
{
    // The pixmap and its decoded state are copied only when the names differ, so an equal name
    // keeps this object's own cache. The size is copied in either case.
    if (filename_ != source.filename_) {
        filename_ = source.filename_;
        picture_ = source.picture_;
        decoded_ = source.decoded_;
    }
    Width = source.Width;
    Height = source.Height;
}

void TFilePicture::Draw(TGridCanvas& Canvas, const QRect& R)
{
    if (filename_.isEmpty())
        return;
    if (!decoded_) {
        // decoded_ is set before loading, so a file that fails to load is not read again at each
        // Draw. picture_ then stays null and nothing is drawn.
        decoded_ = true;
        ++decodeCount_;
        picture_ = QPixmap(filename_);
    }
    if (!picture_.isNull())
        Canvas.DrawPixmap(R, picture_);
}

// --- the system and its colour scheme --------------------------------------------------------------

bool IsWinXP(int major, int minor)
{
    // For example, 5.1 and 6.0 give true, while 5.0 gives false.
    return major > 5 || (major == 5 && minor >= 1);
}

bool IsWinXP()
{
    // The desktop here is newer than any version the test asks for.
    return true;
}

int CurrentXPColorScheme()
{
    // The result is 0 when no theme is active or its name cannot be read. The three colour names
    // give 1, 2 and 3, and any other name gives 0.
    if (!IsWinXP() || !IsThemeActive())
        return 0;
    QString file;
    QString color;
    QString size;
    if (!GetCurrentThemeName(file, color, size))
        return 0;
    color = color.left(255);
    if (color == QLatin1String("NormalColor"))
        return 1;
    if (color == QLatin1String("HomeStead"))
        return 2;
    if (color == QLatin1String("Metallic"))
        return 3;
    return 0;
}
