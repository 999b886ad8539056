#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

// A table of text cells in row order (the cell of row r and column c lies
// at r x column count + c), joined into and read from delimited text: cells
// separated by one character, rows by CR LF, no line end after the last row,
// UTF-8 without a byte-order mark. A cell that holds the separator, a double
// quote, CR or LF is written in double quotes with its quotes doubled and
// reads back as one cell; every other cell is written as it stands.
//
// Names in the cells come from project files a user may have been given,
// and a spreadsheet that opens the file runs a cell that begins with "=",
// "+", "-", "@", a tab or CR as a formula, also after blanks (spaces,
// no-break and ideographic spaces, which some spreadsheets pass over) and
// in the full-width forms of the four signs. Such a text cell is written
// with a leading "'" (a spreadsheet's mark of text, which it shows), as is
// one that already begins with "'"s before such a character; the reader
// drops that one "'" again, so the text reads back as it was. A number
// ("-3.5", "+1e-3", "-1,5", also after blanks), a lone character and a run
// of minus signs ("-" and "--", the marks of no value) stay as they are.
class CsvHandler_Abstract
{
public:
    CsvHandler_Abstract() = default;
    explicit CsvHandler_Abstract(unsigned int columnCount);
    // rowCount x columnCount empty cells.
    CsvHandler_Abstract(unsigned int columnCount, unsigned int rowCount);
    // Objects are used as their own type, never deleted through this class.
    ~CsvHandler_Abstract() = default;

    unsigned int GetRowCount() const { return m_rowCount; }
    unsigned int GetColumnCount() const { return m_columnCount; }
    // The separator last used to read or parse; "," until then.
    QChar GetSeparator() const { return m_separator; }
    const QVector<QString>& GetCells() const { return m_cells; }
    // Removes every cell; the separator stays.
    void Clear();

    // By flat index row x column count + column, so a column past the column
    // count addresses a later row; outside the cells nothing is set and an
    // empty text is read.
    void SetValueAt(unsigned int column, unsigned int row, const QString& value);
    QString GetValueAt(unsigned int column, unsigned int row) const;

    // An empty list changes nothing; the length is not checked against the
    // column count.
    void AddRow(const QStringList& cells);
    void SetFirstRow(const QStringList& cells);
    QStringList GetFirstRow() const;
    void RemoveRow(unsigned int row);

    // Replaces the table by the cells of the text, split at the separator
    // outside quotes; line breaks stay inside the cells. The row count is
    // the number of whole rows. False (table unchanged) for an empty text, a
    // column count of 0 or a null separator.
    virtual bool ParseFromQString(const QString& text, const QChar& separator, unsigned int columnCount);
    // Every cell, separated, without row ends; empty for a null separator.
    virtual QString ParseToQString(const QChar& separator) const;
    // With ",".
    virtual bool ReadFromFile(const QString& path);
    // Replaces the table by the file's rows; the first row fixes the column
    // count. False for an empty path or a null separator (table unchanged)
    // or a file that cannot be read (table empty): anything but a regular
    // file, or one of more than MostFileBytes, is refused unread.
    virtual bool ReadFromFile(const QString& path, const QChar& separator);
    // A part list of every cabinet and accessory of the largest project is
    // some hundred kilobytes.
    static constexpr qint64 MostFileBytes = 16 * 1024 * 1024;
    // With ",", through the two-argument form of the object's own class.
    virtual bool WriteToFile(const QString& path);
    // The target is replaced only when the whole table reached the disk.
    // False for an empty path, a null separator or a failed write.
    virtual bool WriteToFile(const QString& path, const QChar& separator);
    // Why the last WriteToFile could not create or write its file, for the
    // user; empty after a write that succeeded or had no file to write.
    QString GetWriteFailure() const { return m_writeFailure; }

    // The cell as it goes between separators: guarded, then quoted.
    static QString QuoteCell(const QString& cell, const QChar& separator);
    // The cell with its leading "'" where a spreadsheet would take it for a
    // formula and its hidden characters (direction overrides, zero-width
    // characters) as the marks the window shows ("<U+202E>"), and the text
    // read back from such a cell.
    static QString GuardCell(const QString& cell);
    static QString UnguardCell(const QString& cell);

private:
    QString ToText(const QChar& separator, bool rowEnds) const;

    unsigned int m_rowCount = 0;
    unsigned int m_columnCount = 0;
    QChar m_separator = QLatin1Char(',');
    QVector<QString> m_cells;
    QString m_writeFailure;
};
