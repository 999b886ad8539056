#include "Export/Controller/CsvHandler_Abstract.h"

#include "Utility/Controller/AtomicTextFile.h"
#include "Utility/Controller/OutsideFile.h"
#include "kvCore/ShownText.h"

#include <QRegularExpression>
#include <QTextStream>

namespace
{
const QChar Quote = QLatin1Char('"');
const QString RowEnd = QStringLiteral("\r\n");
const QChar TextMark = QLatin1Char('\'');

// The blanks a spreadsheet passes over before a formula: the space, the
// no-break space and the ideographic space.
bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c.unicode() == 0x00a0 || c.unicode() == 0x3000;
}

// The cell after its leading blanks.
QString AfterBlanks(const QString& cell)
{
    int i = 0;
    while (i < cell.size() && IsBlank(cell.at(i)))
        ++i;
    return cell.mid(i);
}

// The characters with which a spreadsheet begins a formula, after any "'"s
// and blanks; the full-width forms of "=", "+", "-" and "@" as well, which
// an input method for East Asian text gives.
bool BeginsLikeAFormula(const QString& cell)
{
    int i = 0;
    while (i < cell.size() && cell.at(i) == TextMark)
        ++i;
    while (i < cell.size() && IsBlank(cell.at(i)))
        ++i;
    if (i >= cell.size())
        return false;
    switch (cell.at(i).unicode())
    {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
    case 0xff1d:
    case 0xff0b:
    case 0xff0d:
    case 0xff20:
        return true;
    default:
        return false;
    }
}

// The cell with the characters that would act or hide in a spreadsheet
// rather than show (the direction overrides that turn a name round, the
// zero-width characters, the controls) written as the window shows them,
// "<U+202E>"; the tab and the line ends stay.
QString MarkHidden(const QString& cell)
{
    QString marked;
    for (const uint codePoint : cell.toUcs4())
    {
        if (ShownText::IsHidden(codePoint))
            marked += ShownText::Mark(codePoint);
        else
            marked += QString::fromUcs4(&codePoint, 1);
    }
    return marked;
}

// The cell with those marks read back as their characters.
QString UnmarkHidden(const QString& cell)
{
    if (!cell.contains(QStringLiteral("<U+")))
        return cell;
    static const QRegularExpression mark(QStringLiteral("<U\\+([0-9A-F]{4,6})>"));
    QString text;
    int from = 0;
    QRegularExpressionMatchIterator marks = mark.globalMatch(cell);
    while (marks.hasNext())
    {
        const QRegularExpressionMatch match = marks.next();
        bool read = false;
        const uint codePoint = match.captured(1).toUInt(&read, 16);
        if (!read || !ShownText::IsHidden(codePoint))
            continue;
        text += cell.mid(from, match.capturedStart() - from) + QString::fromUcs4(&codePoint, 1);
        from = match.capturedEnd();
    }
    return text + cell.mid(from);
}

bool IsNumber(const QString& cell)
{
    static const QRegularExpression number(QStringLiteral("\\A[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?\\z"));
    return number.match(cell).hasMatch();
}

// Splits delimited text into its records and cells. A cell that begins
// with a quote runs to the quote that is not doubled; separators, CR and LF
// inside it belong to the cell. With lineBreaks false the whole text is one
// record.
QVector<QStringList> SplitRecords(const QString& text, const QChar& separator, bool lineBreaks)
{
    QVector<QStringList> records;
    QStringList record;
    QString cell;
    int i = 0;
    const int n = text.size();
    bool cellStart = true;
    while (i < n)
    {
        const QChar c = text.at(i);
        if (cellStart && c == Quote)
        {
            ++i;
            while (i < n)
            {
                if (text.at(i) == Quote)
                {
                    if (i + 1 < n && text.at(i + 1) == Quote)
                    {
                        cell += Quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text.at(i++);
            }
            cellStart = false;
            continue;
        }
        cellStart = false;
        if (c == separator)
        {
            record << cell;
            cell.clear();
            cellStart = true;
            ++i;
        }
        else if (lineBreaks && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
        {
            record << cell;
            cell.clear();
            records << record;
            record.clear();
            cellStart = true;
            i += c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n') ? 2 : 1;
            if (i == n)
                return records;
        }
        else
        {
            cell += c;
            ++i;
        }
    }
    record << cell;
    records << record;
    return records;
}
} // namespace

CsvHandler_Abstract::CsvHandler_Abstract(unsigned int columnCount) : m_columnCount(columnCount) {}

CsvHandler_Abstract::CsvHandler_Abstract(unsigned int columnCount, unsigned int rowCount)
    : m_rowCount(rowCount), m_columnCount(columnCount), m_cells(int(columnCount * rowCount))
{
}

void CsvHandler_Abstract::Clear()
{
    m_cells.clear();
    m_rowCount = 0;
    m_columnCount = 0;
}

void CsvHandler_Abstract::SetValueAt(unsigned int column, unsigned int row, const QString& value)
{
    const quint64 index = quint64(row) * m_columnCount + column;
    if (index < quint64(m_cells.size()))
        m_cells[int(index)] = value;
}

QString CsvHandler_Abstract::GetValueAt(unsigned int column, unsigned int row) const
{
    const quint64 index = quint64(row) * m_columnCount + column;
    return index < quint64(m_cells.size()) ? m_cells.at(int(index)) : QString();
}

void CsvHandler_Abstract::AddRow(const QStringList& cells)
{
    if (cells.isEmpty())
        return;
    for (const QString& cell : cells)
        m_cells.append(cell);
    ++m_rowCount;
}

void CsvHandler_Abstract::SetFirstRow(const QStringList& cells)
{
    if (cells.isEmpty())
        return;
    QVector<QString> joined;
    joined.reserve(cells.size() + m_cells.size());
    for (const QString& cell : cells)
        joined.append(cell);
    joined += m_cells;
    m_cells = joined;
    ++m_rowCount;
}

QStringList CsvHandler_Abstract::GetFirstRow() const
{
    QStringList row;
    for (int i = 0; i < m_cells.size() && i < int(m_columnCount); ++i)
        row << m_cells.at(i);
    return row;
}

void CsvHandler_Abstract::RemoveRow(unsigned int row)
{
    const quint64 index = quint64(row) * m_columnCount;
    if (index >= quint64(m_cells.size()))
        return;
    const int count = int(qMin<quint64>(m_columnCount, quint64(m_cells.size()) - index));
    m_cells.remove(int(index), count);
    --m_rowCount;
}

QString CsvHandler_Abstract::GuardCell(const QString& text)
{
    // As a formula is kept from running, a name's direction override is
    // kept from turning it round where a spreadsheet shows it.
    const QString cell = MarkHidden(text);
    // "--" is the part list's and the patch's mark of no value: only signs,
    // nothing a spreadsheet could run. A number stays one after blanks too.
    const QString rest = AfterBlanks(cell);
    if (cell.size() < 2 || !BeginsLikeAFormula(cell) || IsNumber(rest) || rest.count(QLatin1Char('-')) == rest.size())
        return cell;
    return TextMark + cell;
}

QString CsvHandler_Abstract::UnguardCell(const QString& cell)
{
    if (cell.size() < 3 || cell.at(0) != TextMark || !BeginsLikeAFormula(cell))
        return UnmarkHidden(cell);
    return UnmarkHidden(cell.mid(1));
}

QString CsvHandler_Abstract::QuoteCell(const QString& cell, const QChar& separator)
{
    const QString guarded = GuardCell(cell);
    if (!guarded.contains(separator) && !guarded.contains(Quote) && !guarded.contains(QLatin1Char('\r'))
        && !guarded.contains(QLatin1Char('\n')))
        return guarded;
    QString quoted = guarded;
    quoted.replace(Quote, QStringLiteral("\"\""));
    return Quote + quoted + Quote;
}

QString CsvHandler_Abstract::ToText(const QChar& separator, bool rowEnds) const
{
    QString text;
    unsigned int column = 0;
    for (int i = 0; i < m_cells.size(); ++i)
    {
        text += QuoteCell(m_cells.at(i), separator);
        if (i == m_cells.size() - 1)
            break;
        // Line ends follow the column count from the first cell, whatever
        // the rows held when they were added.
        if (rowEnds && m_columnCount > 0 && column == m_columnCount - 1)
        {
            text += RowEnd;
            column = 0;
        }
        else
        {
            text += separator;
            ++column;
        }
    }
    return text;
}

bool CsvHandler_Abstract::ParseFromQString(const QString& text, const QChar& separator, unsigned int columnCount)
{
    if (text.isEmpty() || columnCount == 0 || separator.isNull())
        return false;
    Clear();
    for (const QString& cell : SplitRecords(text, separator, false).value(0))
        m_cells.append(UnguardCell(cell));
    m_columnCount = columnCount;
    m_rowCount = unsigned(m_cells.size()) / columnCount;
    m_separator = separator;
    return true;
}

QString CsvHandler_Abstract::ParseToQString(const QChar& separator) const
{
    return separator.isNull() ? QString() : ToText(separator, false);
}

bool CsvHandler_Abstract::ReadFromFile(const QString& path)
{
    return CsvHandler_Abstract::ReadFromFile(path, QLatin1Char(','));
}

bool CsvHandler_Abstract::ReadFromFile(const QString& path, const QChar& separator)
{
    if (path.isEmpty() || separator.isNull())
        return false;
    Clear();
    m_separator = separator;
    const OutsideFile::Result file = OutsideFile::Read(path, MostFileBytes);
    if (!file.IsRead())
        return false;
    const QString text = QString::fromUtf8(file.bytes);
    if (text.isEmpty())
        return true;
    for (const QStringList& record : SplitRecords(text, separator, true))
    {
        for (const QString& cell : record)
            m_cells.append(UnguardCell(cell));
        if (m_columnCount == 0)
            m_columnCount = unsigned(record.size());
        ++m_rowCount;
    }
    return true;
}

bool CsvHandler_Abstract::WriteToFile(const QString& path)
{
    return WriteToFile(path, QLatin1Char(','));
}

bool CsvHandler_Abstract::WriteToFile(const QString& path, const QChar& separator)
{
    m_writeFailure.clear();
    if (path.isEmpty() || separator.isNull())
        return false;
    const QString text = ToText(separator, true);
    m_writeFailure = AtomicTextFile::Save(path, [&](QTextStream& stream) { stream << text; });
    return m_writeFailure.isEmpty();
}
