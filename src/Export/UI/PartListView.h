#pragma once

#include "Export/Controller/PartListTables.h"

#include "ui_PartListView.h"

#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <optional>

class ActionPushButtonTrevalo;
class ApplicationExtended_Interface;
class FrozenColumnTableWidget;
class QFontMetricsF;
class QFrame;
class QLabel;
class QPainter;
class QProgressDialog;

// The part-list page: the bill of materials of the project on four tabs
// (summary, arrays, point-source groups, additional amplifier groups), an
// option menu with the main window's CSV export, print and preview
// commands, and the two printouts (detailed, and the one-table summary).
// Every table and printout is built afresh from the project; the page
// keeps only the contents its tables were built from, so that a switch to
// it rebuilds only a table that changed.
class PartListView : public QWidget
{
    Q_OBJECT

public:
    // Without its widgets: SetupUi builds them.
    PartListView(ApplicationExtended_Interface* application, QWidget* parent);

    // Builds the page once and follows the application's resets and
    // part-list changes from then on.
    void SetupUi();
    // Each time the page becomes current: brings the four tables up to
    // the project, rebuilding only those whose content changed since they
    // were built.
    void Activate();
    // Rebuilds the four tables from the project.
    void Update();
    void RepositionMenuButton();

    // The parts with this number that the project needs in the groups of
    // the series plug-in (its root object); 1 for "Hint" whatever the
    // project holds, 0 for null or for an object that is no series.
    int GetPartCount(QObject* series, const QString& partNumber) const;

    // The text whole when it is narrower than width (pixels), else cut at
    // its end to fit with "..."; "..." alone when nothing of it fits.
    static QString elideText(const QString& text, const QFont& font, int width);
    // The same rule measured as a device draws (a printer's pixels).
    static QString ElideWith(const QFontMetricsF& metrics, const QString& text, double width);

    // The detailed part list (array, point-source-group,
    // additional-amplifier-group and network-device pages) and the summary
    // ("Parts list - Total"). A job that cannot begin or whose page cannot
    // be started ends with a message; many pages show a progress dialog
    // whose Cancel stops the job between pages.
    void Print(QPrinter* printer);
    void PrintTotal(QPrinter* printer);

    // The number of pages the printouts hold on that printer.
    int CountPages(QPrinter* printer);
    int CountTotalPages(QPrinter* printer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void OnUpdateNeeded();

private:
    class Sheet;

    void SetUpWidget();
    void AddHeaderItems(const QStringList& captions);
    // The summary's header cells take the widths of the table's columns
    // below them, whenever those change (a table laid out while the page
    // was hidden gets its widths only when shown); a stretched column's
    // cell is as wide as its text, so that it never holds the table wide.
    void FitHeaderToColumns();
    // Builds the tables from the project; with onlyChanged, a table whose
    // content is the one it shows is left as it is.
    void Rebuild(bool onlyChanged);
    void SetUpOverviewTab(const QList<PartListTables::SummaryBlock>& summary);
    void SetUpGroupTab(FrozenColumnTableWidget* table, const PartListTables::GroupTable& content);

    // Both printouts: a pass that draws nothing counts the pages, then the
    // pages are drawn with that total in their footers.
    void RunPrintout(QPrinter* printer, bool summary);
    // Draws (or, with a null painter, lays out) one printout; false when it
    // ended early (a failed page, a cancelled job).
    bool DrawDetailed(Sheet& sheet);
    bool DrawSummary(Sheet& sheet);

    Ui_CPartListViewClass ui;
    ApplicationExtended_Interface* m_application = nullptr;
    ActionPushButtonTrevalo* m_menuButton = nullptr;
    QFrame* m_menuButtonSeparator = nullptr;
    FrozenColumnTableWidget* m_arraysTable = nullptr;
    FrozenColumnTableWidget* m_pointSourceGroupsTable = nullptr;
    FrozenColumnTableWidget* m_additionalAmplifierGroupsTable = nullptr;
    // The summary header's labels, per column of the table.
    QList<QList<QPointer<QLabel>>> m_headerLabels;
    int m_currentPageNumber = 0;
    int m_pageCount = 0;
    bool m_built = false;
    // A change while the page was hidden in a window on screen waits for
    // the page's show; the rebuild then serves the Activate that follows.
    bool m_stale = false;
    bool m_rebuiltOnShow = false;
    // What the tables were built from (none before the first build).
    std::optional<QList<PartListTables::SummaryBlock>> m_shownSummary;
    std::optional<PartListTables::GroupTable> m_shownGroups[3];
};
