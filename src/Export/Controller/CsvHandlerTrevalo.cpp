#include "Export/Controller/CsvHandlerTrevalo.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Utility/Controller/AtomicTextFile.h"

#include <QTextStream>

namespace
{
const QString NoValue = QStringLiteral("--");
const QString PartNumberHeader = QStringLiteral("Kelvon Part no.");
const QString TotalHeader = QStringLiteral("Total");
const QString PartNameHeader = QStringLiteral("Part name");
const QString DevicesSection = QStringLiteral("Devices");

void ReportProgress(ApplicationExtended_Interface* application, int value)
{
    if (application)
        application->ShowProgress(
            value, /*visible=*/true, /*minimum=*/0, /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
}
} // namespace

CsvHandlerTrevalo::CsvHandlerTrevalo(ApplicationExtended_Interface* application, CsvHandler::CsvExportType type)
    : m_application(application), m_exportType(type)
{
}

CsvHandlerTrevalo::CsvHandlerTrevalo(
    ApplicationExtended_Interface* application, unsigned int columns, CsvHandler::CsvExportType type)
    : m_application(application), m_columns(columns), m_exportType(type)
{
}

unsigned int CsvHandlerTrevalo::GetColumnCount() const
{
    return m_columns;
}

unsigned int CsvHandlerTrevalo::GetRowCount() const
{
    return m_rows;
}

CsvHandler::CsvExportType CsvHandlerTrevalo::GetExportType() const
{
    return m_exportType;
}

void CsvHandlerTrevalo::AddRow(const QStringList& cells)
{
    if (cells.isEmpty())
        return;
    m_cells += cells;
    ++m_rows;
}

void CsvHandlerTrevalo::FillTable()
{
    switch (m_exportType)
    {
    case CsvHandler::CsvExportSummary:
        AddRow({PartNumberHeader, TotalHeader, PartNameHeader});
        AddRow({NoValue, NoValue, DevicesSection});
        break;
    case CsvHandler::CsvExportDetailed:
        AddRow({QStringLiteral("Origin"), PartNumberHeader, TotalHeader, PartNameHeader});
        AddRow({DevicesSection, NoValue, NoValue, NoValue});
        break;
    }
}

QString CsvHandlerTrevalo::ToText(const QChar& separator) const
{
    QString text;
    for (int i = 0; i < m_cells.size(); ++i)
    {
        text += m_cells.at(i);
        if (i == m_cells.size() - 1)
            break;
        const bool endsLine = m_columns > 0 && static_cast<unsigned int>(i) % m_columns == m_columns - 1;
        text += endsLine ? QStringLiteral("\r\n") : QString(separator);
    }
    return text;
}

bool CsvHandlerTrevalo::WriteToFile(const QString& path, const QChar& separator)
{
    ReportProgress(m_application, 30);
    const bool known = m_exportType == CsvHandler::CsvExportSummary || m_exportType == CsvHandler::CsvExportDetailed;
    FillTable();
    if (known)
        ReportProgress(m_application, 60);

    const bool written = !path.isEmpty() && !separator.isNull()
        && AtomicTextFile::Write(
               path,
               [&](QTextStream& stream) {
                   stream << ToText(separator);
                   return 0;
               },
               -1)
            == 0;
    ReportProgress(m_application, 100);
    return written;
}
