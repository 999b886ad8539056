#pragma once

#include "Export/Controller/CsvHandler_Abstract.h"

class ApplicationExtended_Interface;
class LoudspeakerSeries_Interface;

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
// columns: one line per article number with its total, by series) or the
// detailed layout (4 columns, source group by source group with the group
// as the origin of its parts). Filled from the project when it is written;
// the rows are appended to what the table holds. Reads the project only.
class CsvHandlerTrevalo : public CsvHandler_Abstract
{
public:
    CsvHandlerTrevalo(ApplicationExtended_Interface* application, CsvHandler::CsvExportType type);
    CsvHandlerTrevalo(ApplicationExtended_Interface* application, unsigned int columns, CsvHandler::CsvExportType type);
    CsvHandlerTrevalo(ApplicationExtended_Interface* application, unsigned int columns, unsigned int rows,
        CsvHandler::CsvExportType type);

    CsvHandler::CsvExportType GetExportType() const { return m_exportType; }

    using CsvHandler_Abstract::WriteToFile;
    // Reports progress 30, 60 (after the rows of a known layout) and 100 on
    // the application, fills the table and writes it. False when the write
    // failed; the target then stays as it was.
    bool WriteToFile(const QString& path, const QChar& separator) override;

    // The parts with this article number in the groups of the series, the
    // whole project; 0 for a null series.
    int GetPartCount(LoudspeakerSeries_Interface* series, const QString& partNumber) const;

private:
    void AddSummaryRows(const QStringList& seriesInUse);
    void AddDetailedRows(const QStringList& seriesInUse);
    // (article number, count, model name) of each device the project needs.
    QList<QStringList> DeviceRows() const;

    ApplicationExtended_Interface* m_application = nullptr;
    CsvHandler::CsvExportType m_exportType = CsvHandler::CsvExportSummary;
};
