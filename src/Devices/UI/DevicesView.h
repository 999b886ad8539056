#pragma once

#include "ui_DevicesView.h"

#include <QSharedPointer>
#include <QString>
#include <QWidget>

class AdditionalAmplifierGroup;
class ApplicationExtended_Interface;
class FunctionGroupsTableWidget;
class IoChannelTableWidget;
class Loudspeaker;
class MainArrayController;
class Menu;
class PointSourceGroup;
class ProjectSettings;
class QPainter;
class QSvgRenderer;
class QPrinter;
namespace Printout
{
class PageProgress;
}
class QTextStream;
class SourceGroupVeloxTableWidget;
class SourceGroup_Abstract;
class SubArray;

// The devices page: per cabinet the amplifier channel, remote ID and
// network feed the remote-control program uses. Its first tab shows the
// patch tables of the selected groups, or the channel tables of the
// selected network device while the dock lists network devices; a second
// tab holds the function groups while Panorion is on.
class DevicesView : public QWidget
{
    Q_OBJECT

public:
    // Without its widgets: SetupUi builds them.
    DevicesView(ApplicationExtended_Interface* application, QWidget* parent);

    void SetupUi();
    void UpdateUi() const;
    // Relinks the cabinets of every source group, with progress messages,
    // and marks the project changed (SourceGroupsManager::LinkSourceGroups).
    void LinkCabinets() const;
    // Writes the patch as CSV to the open stream, UTF-8 with LF line ends.
    void ExportCsv(QTextStream& stream);
    // Draws the patch of all sources on the printer.
    void Print(QPrinter* printer);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The hosted widgets, for the main window's checks and the tests.
    SourceGroupVeloxTableWidget* GetVeloxTableWidget() const { return m_veloxTableWidget; }
    IoChannelTableWidget* GetIoChannelTableWidget() const { return m_ioChannelTableWidget; }
    FunctionGroupsTableWidget* GetFunctionGroupsTableWidget() const { return m_functionGroupsTableWidget; }
    QTabWidget* GetTabWidget() const { return m_ui.tabWidget; }

    // One CSV field as the part list writes its cells
    // (CsvHandler_Abstract::QuoteCell): in double quotes with inner quotes
    // doubled when it holds the separator, a quote or a line break, so it
    // never shifts the columns of its line, and a name a spreadsheet would
    // run as a formula marked as text with a leading "'".
    static QString CsvField(const QString& text, QChar separator);
    // The page (from 0) on which each SUB-array position of a patch
    // printout starts, for positions of these cabinet counts, on a page of
    // layout height H with row unit r (device pixels): a position that
    // would run below 0.88 H starts a new page.
    static QList<int> SubArrayPositionPages(const QList<int>& cabinetsPerPosition, double layoutHeight, double rowUnit);
    // The top of each position on its page, by the same walk.
    static QList<double> SubArrayPositionTops(
        const QList<int>& cabinetsPerPosition, double layoutHeight, double rowUnit);
    // The printout's number of pages for the current project on a page of
    // that layout height and row unit.
    int CountPrintPages(double layoutHeight, double rowUnit) const;
    // The label of SUB-array position p of n: R.. to the right of the
    // centre, L.. to the left, "Center" in the middle of an odd count.
    static QString SubArrayPositionLabel(int position, int count);
    // Whether the cabinet of that row (from 1) of a SUB-array position is
    // marked "(rear)": the third of a position whose type name holds "VAV"
    // in capitals, the cardioid set's rear cabinet.
    static bool IsRearCabinet(const QString& typeName, int row);

private slots:
    void on_pbAmplifiersTab_ShowVeloxOptions_clicked();
    void OnApplicationReset();
    void OnAmplifierNamingModeChanged();
    void OnPanorionEnabledChanged();
    void OnAudioNetworkDevicesTabSelected(bool selected);

private:
    void CreatePopupMenus();
    void ConnectSignals() const;
    void UpdateAmplifierNamingMode() const;
    void UpdatePanorionRelatedWidgets() const;
    ProjectSettings* Settings() const;

    void ExportCsvMainArray(QTextStream& stream, MainArrayController* array);
    void ExportCsvPointSourceGroup(QTextStream& stream, PointSourceGroup* group);
    void ExportCsvSubArray(QTextStream& stream, QSharedPointer<SubArray> subArray);
    void ExportCsvAdditionalAmplifierGroup(QTextStream& stream, AdditionalAmplifierGroup* group);
    void ExportCsvSeparator(QTextStream& stream);
    void ExportCsvCabinets(QTextStream& stream, SourceGroup_Abstract* group, const QString& title, const QString& side,
        const QList<QSharedPointer<Loudspeaker>>& cabinets);
    QString ExportCsvOneLoudspeaker(SourceGroup_Abstract* group, int number, Loudspeaker* cabinet, bool rear);
    QString CsvHeader(const QString& positionLabel) const;
    QString CsvTitle(const QString& name, const QString& side) const;
    QChar CsvSeparator() const;

    // The printout, a page frame and a table per group.
    struct PrintGeometry;
    // Starts the next page after the window's turn; false once cancelled.
    bool NextPrintPage(QPrinter* printer);
    void PrintFrame(QPainter* painter, SourceGroup_Abstract* group, bool boldLabels, bool footer);
    void PrintFooter(QPainter* painter, SourceGroup_Abstract* group, double lineHeight);
    void PrintMainArray(QPainter* painter, QSharedPointer<MainArrayController> array);
    int PrintMainArrayCabinetsInfo(QPainter* painter, QSharedPointer<MainArrayController> array);
    void PrintMainArrayProperties(QPainter* painter, QSharedPointer<MainArrayController> array, bool right, int rows);
    void PrintSubArray(QPrinter* printer, QPainter* painter, QSharedPointer<SubArray> subArray);
    void PrintCabinetGroup(QPrinter* printer, QPainter* painter, SourceGroup_Abstract* group,
        const QList<QSharedPointer<Loudspeaker>>& cabinets, bool additional);
    void PrintCabinetGroupSettings(
        QPainter* painter, const QList<QSharedPointer<Loudspeaker>>& cabinets, int page, bool additional);
    // The table of cabinets and their channels on the SUB and point-source
    // pages: its headings and one row.
    struct CabinetTableLayout;
    static void PrintCabinetTableHeadings(
        QPainter* painter, const PrintGeometry& g, const CabinetTableLayout& columns, double y);
    static void PrintCabinetTableRow(QPainter* painter, const PrintGeometry& g, const CabinetTableLayout& columns,
        QSvgRenderer& link, double y, int number, const QString& name, Loudspeaker* cabinet, const QString& linkSource);
    bool IsAudioNetworkingEnabled() const;

    ApplicationExtended_Interface* m_application = nullptr;
    Ui_devicesViewClass m_ui;
    bool m_built = false;
    SourceGroupVeloxTableWidget* m_veloxTableWidget = nullptr;
    IoChannelTableWidget* m_ioChannelTableWidget = nullptr;
    FunctionGroupsTableWidget* m_functionGroupsTableWidget = nullptr;
    Menu* m_popupMenu = nullptr;
    // Read once at the start of each export.
    QChar m_csvSeparator = QLatin1Char(';');
    bool m_csvNetworking = false;
    // During one printout: the total of pages and the page being drawn.
    int m_pageCount = 0;
    int m_pageNumber = 1;
    // While a printout runs: its progress.
    Printout::PageProgress* m_printProgress = nullptr;
};
