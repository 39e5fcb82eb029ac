/*
 * Builds and reads the MIME payloads of grid drags: plain text with optional rich text, local file
 * lists, and a column number tagged with the process id so that a column only counts when it comes
 * from this same process. DragFormatsOf sorts incoming data into these kinds, and the Dragged*
 * readers return an empty value or -1 when a kind is absent. Outgoing drags go through
 * RunGridDrag, which uses a replaceable loop set by SetGridDragLoop and otherwise a QDrag. The
 * rich-text switch and the loop are process-wide state shared by every grid.
 */
#include "grid/editing/esgdd.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

const char* const kGridColumnMimeType = "application/x-extstringgrid-column";
const char* const kRichTextMimeType = "text/rtf";

namespace {

// Off until SetRichTextDrag turns it on; TextDragData adds the RTF payload only while it is on.
bool richTextDrag = false;

TGridDragLoop& dragLoop()
{
    // A function-local static, built on first use; while empty, RunGridDrag falls back to QDrag.
    static TGridDragLoop loop;
    return loop;
}

}  // namespace

bool RichTextDrag()
{
    return richTextDrag;
}

void SetRichTextDrag(bool On)
{
    richTextDrag = On;
}

TDragFormats DragFormatsOf(const QMimeData* Data)
{
    TDragFormats f;
    if (!Data)
        return f;
    f.Files = !DraggedFiles(Data).isEmpty();
    // A file manager offers the files' names as text too: such a drag is one of files. A link
    // (a web page's address) is text.
    f.Text = Data->hasText() && !f.Files;
    f.RichText = Data->hasFormat(QLatin1StringView(kRichTextMimeType));
    f.Column = DraggedColumn(Data) >= 0;
    return f;
}

QString DraggedText(const QMimeData* Data)
{
    return Data ? Data->text() : QString();
}

QString DraggedRichText(const QMimeData* Data)
{
    // The RTF payload is read and written as Latin-1 bytes, matching TextDragData's toLatin1.
    return Data ? QString::fromLatin1(Data->data(QLatin1StringView(kRichTextMimeType))) : QString();
}

int DraggedColumn(const QMimeData* Data)
{
    if (!Data || !Data->hasFormat(QLatin1StringView(kGridColumnMimeType)))
        return -1;
    // "<process id>:<column>"
    const QList<QByteArray> parts = Data->data(QLatin1StringView(kGridColumnMimeType)).split(':');
    if (parts.size() != 2)
        return -1;
    bool ok = false;
    const qint64 pid = parts[0].toLongLong(&ok);
    // A payload from another process, or one whose id is not a number, is not a column. For
    // example, "4711:3" read in process 4711 gives 3, and in any other process gives -1.
    if (!ok || pid != QCoreApplication::applicationPid())
        return -1;
    const int column = parts[1].toInt(&ok);
    return ok && column >= 0 ? column : -1;
}

QStringList DraggedFiles(const QMimeData* Data)
{
    QStringList files;
    if (!Data || !Data->hasUrls())
        return files;
    // Non-local URLs such as web addresses are skipped, so a drag of links alone yields no files
    // and DragFormatsOf treats it as text.
    for (const QUrl& url : Data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

QMimeData* TextDragData(const QString& Text, const QString& RichText)
{
    auto* data = new QMimeData;
    // Empty text gives empty MIME data; rich text is only attached alongside plain text.
    if (!Text.isEmpty()) {
        data->setText(Text);
        if (richTextDrag && !RichText.isEmpty())
            data->setData(QLatin1StringView(kRichTextMimeType), RichText.toLatin1());
    }
    return data;
}

QMimeData* ColumnDragData(int Column)
{
    auto* data = new QMimeData;
    if (Column >= 0)
        data->setData(QLatin1StringView(kGridColumnMimeType),
                      QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(Column));
    return data;
}

void SetGridDragLoop(TGridDragLoop Loop)
{
    dragLoop() = std::move(Loop);
}

Qt::DropAction RunGridDrag(QWidget* Source, QMimeData* Data, Qt::DropActions Allowed)
{
    // With a loop installed, the loop runs the drag and the data is deleted here afterwards; on
    // the QDrag path the QDrag owns the data, and Move is the default action.
    if (dragLoop()) {
        const Qt::DropAction result = dragLoop()(Source, Data, Allowed);
        delete Data;
        return result;
    }
    QDrag drag(Source);
    drag.setMimeData(Data);
    return drag.exec(Allowed, Qt::MoveAction);
}

Qt::DropAction StartTextDrag(QWidget* Source, const QString& Text, const QString& RichText, Qt::DropActions Allowed)
{
    return RunGridDrag(Source, TextDragData(Text, RichText), Allowed);
}

Qt::DropAction StartColumnDrag(QWidget* Source, int Column, Qt::DropActions Allowed)
{
    return RunGridDrag(Source, ColumnDragData(Column), Allowed);
}

Qt::DropAction DropEffect(Qt::KeyboardModifiers Modifiers, Qt::DropActions Possible)
{
    // Ctrl always asks for a copy; otherwise the drop moves when the target allows it and copies
    // when it does not.
    if (Modifiers & Qt::ControlModifier)
        return Qt::CopyAction;
    return (Possible & Qt::MoveAction) ? Qt::MoveAction : Qt::CopyAction;
}
