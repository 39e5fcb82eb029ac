#pragma once
// The grid text stream read without a grid: every line checked before anything is applied. Line
// 1 holds the data columns and rows, then "cw <column>,<width>" lines and "<column>,<row>,<text>"
// lines, ended by LF or CR LF.
#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

struct TGridTextStreamCell {
    int Col = 0;  // counted from the first data column and row
    int Row = 0;
    QString Text;
};

struct TGridTextStream {
    int DataCols = 0;
    int DataRows = 0;
    std::vector<std::pair<int, int>> Widths;  // column (of the whole grid), width
    std::vector<TGridTextStreamCell> Cells;
};

// A cell text as one line of the stream, and back (false for an escape the writer does not make).
QString GridStreamLineText(const QString& Text);
bool GridStreamCellText(const QString& Line, QString& Text);

// Reads a stream: false with the number of the first line that does not parse or names a cell
// outside the data columns and rows of line 1 (counts beyond 65,536 columns or 16,777,216 rows,
// widths of a column past 65,536 or beyond 100,000 pixels). A width line names a column of the
// whole grid, which may hold right fixed columns the stream's count leaves out: the grid takes
// the widths of the columns it has.
bool ReadGridTextStream(const QByteArray& Bytes, TGridTextStream& Stream, int& ErrorLine);
