#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class ApplicationExtended_Interface;

namespace CsvHandler
{
// The layout of a part-list export.
enum CsvExportType : int
{
    CsvExportSummary = 0,
    CsvExportDetailed = 1
};
} // namespace CsvHandler

// The part list of the current project as a CSV table: the summary (3
// columns) or the detailed layout (4 columns, the origin of each part
// first). The table is filled when it is written.
//
// For now it knows the frame of both layouts only (the header row and the
// devices section row); the series sections, the per-group rows and the
// counts come with the part list itself.
class CsvHandlerTrevalo
{
public:
    // A table without columns.
    CsvHandlerTrevalo(ApplicationExtended_Interface* application, CsvHandler::CsvExportType type);
    CsvHandlerTrevalo(ApplicationExtended_Interface* application, unsigned int columns, CsvHandler::CsvExportType type);

    unsigned int GetColumnCount() const;
    unsigned int GetRowCount() const;
    CsvHandler::CsvExportType GetExportType() const;
    // Appends one row; an empty list adds nothing.
    void AddRow(const QStringList& cells);

    // Fills the table for the export type (rows are appended to what it
    // holds) and writes it: cells unchanged and joined by the separator,
    // rows ended by CR LF except the last. The file is replaced only when
    // it was written completely. False for an empty path, a null separator
    // or a file that cannot be written.
    bool WriteToFile(const QString& path, const QChar& separator);

private:
    void FillTable();
    QString ToText(const QChar& separator) const;

    ApplicationExtended_Interface* m_application = nullptr;
    unsigned int m_columns = 0;
    unsigned int m_rows = 0;
    CsvHandler::CsvExportType m_exportType = CsvHandler::CsvExportSummary;
    QStringList m_cells;
};
