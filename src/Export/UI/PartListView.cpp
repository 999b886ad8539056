/*
 * Shows the part list as a summary table and one table per kind of group, with a menu to export
 * and print it. Contents come from PartListTables as plain values; Rebuild compares them with the
 * copies kept from the last build and can leave the widgets of an unchanged table alone. SetupUi
 * has to run first, as Rebuild does nothing until then. A change signal rebuilds the page at once
 * or, while another page is showing, sets m_stale for showEvent to act on; m_rebuiltOnShow then
 * spares Activate a second build. The summary's own header is hidden and replaced by labels whose
 * widths follow its columns.
 */
#include "Export/UI/PartListView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Export/Controller/PartListModel.h"
#include "Utility/UI/ActionPushButtonTrevalo.h"
#include "Utility/UI/CurrentCellFrame.h"
#include "Utility/UI/FrozenColumnTableWidget.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/UiUtilities.h"
#include "Utility/UI/ViewTitle.h"
#include "kvCore/ShownText.h"

#include <QAction>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

namespace
{
using PartListTables::Row;

constexpr int MenuButtonSize = 21;
constexpr int SeparatorGap = 5;
constexpr int SeparatorHeight = 27;
// Name labels keep a little air beside their text.
constexpr int NameSlack = 11;
const QString PartNumberCaption = QStringLiteral("Kelvon part no.");
const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignVCenter;

// The label has no parent yet; the table cell or layout that receives it takes ownership. An empty
// alignment leaves QLabel's default in place. The plain text format matters because QLabel would
// otherwise render a name containing tags as rich text. With minimum set, the label cannot become
// narrower than its text plus the slack, which is measured once, here.
QLabel* Label(const QString& text, const char* style, Qt::Alignment alignment = Qt::Alignment(), bool minimum = false)
{
    auto* label = new QLabel(ShownText::Line(text));
    // Names of groups and devices as the user or the project file named them.

    label->setTextFormat(Qt::PlainText);
    label->setProperty("customStyle", QString::fromLatin1(style));
    if (alignment)
        label->setAlignment(alignment);
    if (minimum)
        label->setMinimumWidth(label->sizeHint().width() + NameSlack);
    return label;
}

// A rebuilt table has no current cell, no selection and stands at its
// start; a table kept on a switch to the page starts so too, so that the
// keys walk the page as they did.
void StartAfresh(QTableWidget* table)
{
    table->clearSelection();
    table->setCurrentIndex(QModelIndex());
    table->verticalScrollBar()->setValue(0);
    table->horizontalScrollBar()->setValue(0);
}

// The main window's actions of the option menu, by object name: the page
// is below the window and knows it only as a widget.
struct MenuEntry
{
    // Marked for translation in the table but translated when the menu is built, since static data
    // is set up before a translator can be installed.
    const char* section;
    // Object names of the window's actions; they must match exactly, as a name that is not found
    // is passed over.
    const char* actions[2];
};
const MenuEntry MenuEntries[] = {
    {QT_TRANSLATE_NOOP("PartListView", "Export as CSV"),
        {"actionExportPartsListSummaryToCsv", "actionExportPartsListDetailedToCsv"}},
    {QT_TRANSLATE_NOOP("PartListView", "Print"), {"actionPrintPartsListTotal", "actionPrintPartsList"}},
    {QT_TRANSLATE_NOOP("PartListView", "Print preview"),
        {"actionPrintPreviewPartsListTotal", "actionPrintPreviewPartsList"}},
};
} // namespace

// Builds no widgets; until SetupUi has run, the members for the tables and the button must not be
// relied on.
PartListView::PartListView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
}

void PartListView::SetupUi()
{
    // A second run would add a second heading and connect the signals twice, doubling the
    // rebuilds.
    if (m_built)
        return;
    m_built = true;
    ui.setupUi(this);
    // The page's heading above the form, as every page of the window starts.
    ui.verticalLayout_6->insertWidget(0,
        new ViewTitle(
            tr("Parts list"), tr("Cabinets, rigging parts, amplifiers and accessories that the project needs."), this));
    // Creates the menu button that the icon calls below need.
    SetUpWidget();
    m_menuButton->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonOptionMore_day.svg")));
    m_menuButton->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonOptionMore.svg")));
    // Connected last, so that a signal finds all tables in place. Without an application the page
    // still builds but is told of no changes.
    if (ApplicationSignals* application = m_application ? m_application->GetSignals() : nullptr)
    {
        connect(application, &ApplicationSignals::ApplicationReset, this, &PartListView::OnUpdateNeeded);
        connect(application, &ApplicationSignals::PartListChanged, this, &PartListView::OnUpdateNeeded);
    }
}

void PartListView::SetUpWidget()
{
    // Hidden, but still in charge of the column widths; the captions that are seen come from
    // AddHeaderItems.
    ui.twOverview->horizontalHeader()->hide();
    // Its cells are labels, which cover the frame of the current cell.
    new CurrentCellFrame(ui.twOverview, /*currentOnKeyFocus=*/true);
    // Keeps the label header in line with the table whenever a column changes its width, including
    // the steps during a rebuild when the labels and the columns do not match yet.
    connect(ui.twOverview->horizontalHeader(), &QHeaderView::sectionResized, this,
        [this](int, int, int) { FitHeaderToColumns(); });
    m_arraysTable = new FrozenColumnTableWidget(ui.arraysTab);
    m_arraysTable->setObjectName(QStringLiteral("arraysTable"));
    ui.verticalLayout_2->addWidget(m_arraysTable);
    m_pointSourceGroupsTable = new FrozenColumnTableWidget(ui.pointSourcesGroupsTab);
    m_pointSourceGroupsTable->setObjectName(QStringLiteral("pointSourceGroupsTable"));
    ui.verticalLayout_5->addWidget(m_pointSourceGroupsTable);
    m_additionalAmplifierGroupsTable = new FrozenColumnTableWidget(ui.additionalAmplifierGroupsTab);
    m_additionalAmplifierGroupsTable->setObjectName(QStringLiteral("additionalAmplifierGroupsTable"));
    ui.verticalLayout_3->addWidget(m_additionalAmplifierGroupsTable);
    // The menu button sits on the tab widget outside its layouts, so the filter has to tell the
    // page when the tab widget changes its size.
    ui.tabWidget->installEventFilter(this);

    // Belongs to no layout: RepositionMenuButton places it in the corner beside the tabs.
    m_menuButton = new ActionPushButtonTrevalo(Trevalo::UseActionIcon, ui.tabWidget);
    m_menuButton->setObjectName(QStringLiteral("pbPartListOptions"));
    m_menuButton->setMaximumWidth(MenuButtonSize);
    m_menuButton->setMaximumHeight(MenuButtonSize);
    m_menuButton->setIcon(QIcon(QStringLiteral(":/Resources/kelvonOptionMore.svg")));
    m_menuButton->setProperty("customStyle", QStringLiteral("toolBarButtonKelvonDark"));
    m_menuButton->setToolTip(tr("Export and print the parts list"));
    // Made after the tabs' pages, the button would come after the list in
    // the walk by Tab; it follows the tabs, in the row it sits in.
    QWidget::setTabOrder(ui.tabWidget->tabBar(), m_menuButton);

    auto* menu = new Menu(this);
    menu->setObjectName(QStringLiteral("menuPartListOptions"));
    // The window the page lives in where the application names none.
    QWidget* window = m_application && m_application->GetMainWindow() ? m_application->GetMainWindow() : this->window();
    for (const MenuEntry& entry : MenuEntries)
    {
        menu->addSection(tr(entry.section));
        for (const char* name : entry.actions)
        {
            // The menu shares the window's own actions, so their handlers, texts and enabled
            // states apply here too, and the window keeps owning them. They are looked up once,
            // which means they must exist before SetupUi runs. A missing one is skipped.
            if (auto* action = window ? window->findChild<QAction*>(QLatin1String(name)) : nullptr)
                menu->addAction(action);
        }
    }
    m_menuButton->setMenu(menu);

    m_menuButtonSeparator = new QFrame(ui.tabWidget);
    m_menuButtonSeparator->setFrameShape(QFrame::VLine);
    m_menuButtonSeparator->setProperty("customStyle", QStringLiteral("lineKelvonTableSeparator"));
}

void PartListView::Activate()
{
    // The show event has just rebuilt the tables, so building the contents again to compare them
    // would be wasted. The flag counts for one call.
    if (m_rebuiltOnShow)
    {
        m_rebuiltOnShow = false;
        return;
    }
    // Reached when the show event had nothing to do; unchanged tables keep their widgets and
    // merely return to their start.
    Rebuild(/*onlyChanged=*/true);
}

void PartListView::OnUpdateNeeded()
{
    // On another page of a window on screen the tables are rebuilt when the
    // page is shown: an open would otherwise build them for every cabinet
    // of the project while nobody sees them.
    if (!isVisible() && window()->isVisible())
    {
        // However many changes arrive while the page is hidden, they cost one rebuild at the next
        // show. With the window itself hidden this branch is not taken and the update runs at
        // once.
        m_stale = true;
        return;
    }
    Update();
}

void PartListView::showEvent(QShowEvent* event)
{
    if (m_stale)
    {
        Rebuild(/*onlyChanged=*/true);
        // Tells an Activate that follows this show that the work is done.
        m_rebuiltOnShow = true;
    }
    QWidget::showEvent(event);
}

void PartListView::hideEvent(QHideEvent* event)
{
    // If no Activate came while the page was showing, the flag would still be set at the next one
    // and make it skip a rebuild it needs.
    m_rebuiltOnShow = false;
    QWidget::hideEvent(event);
}

void PartListView::Update()
{
    // Makes the widgets of all tables anew, even where the contents are equal.
    Rebuild(/*onlyChanged=*/false);
}

void PartListView::Rebuild(bool onlyChanged)
{
    if (!m_built)
        return;
    // Cleared after the test above, so a change reported before SetupUi stays marked until a
    // rebuild really takes place.
    m_stale = false;
    // Only a page on the screen takes the focus: a hidden one would keep
    // it from the page the window shows.
    if (isVisible())
        ui.twOverview->setFocus(Qt::OtherFocusReason);
    // The tables' contents are cheap beside their cell widgets (a label per
    // cell, thousands on a large project): a table whose content is the one
    // shown keeps its widgets.
    QList<PartListTables::SummaryBlock> summary = PartListTables::BuildSummary(m_application);
    // The order of the tests matters: nothing is stored before the first build, and the stored
    // summary may be read only once it is known to exist.
    if (!onlyChanged || !m_shownSummary || *m_shownSummary != summary)
    {
        // SetUpOverviewTab appends its columns after those it finds, so the table has to be
        // emptied first. This also removes the old cell labels.
        ui.twOverview->setRowCount(0);
        ui.twOverview->setColumnCount(0);
        SetUpOverviewTab(summary);
        // Moved only after the table has been filled, because the move gives the contents away.
        m_shownSummary = std::move(summary);
    }
    else
    {
        StartAfresh(ui.twOverview);
    }
    const std::pair<FrozenColumnTableWidget*, PartListTables::GroupKind> groupTabs[] = {
        {m_arraysTable, PartListTables::GroupKind::Arrays},
        {m_pointSourceGroupsTable, PartListTables::GroupKind::PointSources},
        {m_additionalAmplifierGroupsTable, PartListTables::GroupKind::AdditionalAmplifiers}};
    // The index picks the table and its slot in m_shownGroups alike, so a further tab needs a slot
    // there too.
    for (size_t i = 0; i < std::size(groupTabs); ++i)
    {
        PartListTables::GroupTable content = PartListTables::BuildGroupTable(m_application, groupTabs[i].second);
        if (onlyChanged && m_shownGroups[i] && *m_shownGroups[i] == content)
        {
            FrozenColumnTableWidget* table = groupTabs[i].first;
            // The widget is made up of three tables, each with its own selection, current cell and
            // scroll position; its horizontal scroll bar is a separate one and is reset below.
            for (QTableWidget* part : {table->GetFirstTable(), table->GetContentTable(), table->GetLastTable()})
                StartAfresh(part);
            table->GetHorizontalScrollBar()->setValue(0);
            continue;
        }
        // SetUpGroupTab adds its rows below those already there, so the old ones have to go first.
        groupTabs[i].first->ClearTable();
        SetUpGroupTab(groupTabs[i].first, content);
        m_shownGroups[i] = std::move(content);
    }
    RepositionMenuButton();
    update();
}

void PartListView::RepositionMenuButton()
{
    // The separator is created together with the button, so this test covers both; resize events
    // can arrive before SetupUi.
    if (!m_menuButton)
        return;
    // Right-aligned in the tab widget: at a width of 800 the 21 wide button starts at 779 and the
    // separator at 774. The separator reads the button's new position, so the button has to move
    // first.
    m_menuButton->setGeometry(ui.tabWidget->width() - m_menuButton->width(), 0, MenuButtonSize, MenuButtonSize);
    m_menuButtonSeparator->setGeometry(m_menuButton->x() - SeparatorGap, 0, 1, SeparatorHeight);
}

void PartListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The tab widget follows in its own resize event (eventFilter).
    RepositionMenuButton();
}

bool PartListView::eventFilter(QObject* watched, QEvent* event)
{
    // Only listened to: the event goes on, and the tab widget still lays itself out.
    if (watched == ui.tabWidget && event->type() == QEvent::Resize)
        RepositionMenuButton();
    // The window's page walk, not the tab widget's own tab switch.
    if (watched == ui.tabWidget && UiUtilities::IsMetaTab(event))
    {
        // Returning true keeps the key from the tab widget, and ignoring it lets Qt offer it to
        // the parent widget, so it can reach the window. Returning true with the event accepted
        // would swallow it.
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int PartListView::GetPartCount(QObject* series, const QString& partNumber) const
{
    const LoudspeakerSeries_Interface* one = PartListModel::AsSeries(series);
    if (!one)
        return 0;
    // The note's pseudo number counts as 1 for any series without asking the project. The null
    // test comes first, so a null series gives 0 for this number too.
    if (partNumber == PartListModel::HintPartNumber)
        return 1;
    return PartListModel::PartCount(m_application ? m_application->GetProject() : nullptr, one, partNumber);
}

namespace
{
// Measured with the metrics given: integer ones as the screen measures,
// floating-point ones as a printer draws.
template <typename Metrics>
QString Elided(const Metrics& metrics, const QString& text, double width)
{
    // The bounds differ: a text has to be narrower than the width to stay whole, while a shortened
    // one may fill it exactly. With characters and dots all 10 wide and a width of 50, "ABCD"
    // stays and "ABCDE" becomes "AB...".
    if (metrics.horizontalAdvance(text) < width)
        return text;
    const QString dots = QStringLiteral("...");
    QString rest = text;
    // Ends at an empty rest at the latest; the dots are then returned alone, even if the width is
    // too small for them.
    while (!rest.isEmpty())
    {
        if (metrics.horizontalAdvance(rest + dots) <= width)
            break;
        rest.chop(1);
    }
    return rest + dots;
}
} // namespace

QString PartListView::elideText(const QString& text, const QFont& font, int width)
{
    return Elided(QFontMetrics(font), text, width);
}

// Takes metrics instead of a font because QFontMetricsF can be made for a paint device such as a
// printer, where the same font measures differently.
QString PartListView::ElideWith(const QFontMetricsF& metrics, const QString& text, double width)
{
    return Elided(metrics, text, width);
}

void PartListView::AddHeaderItems(const QStringList& captions)
{
    // Entry i will hold the labels above table column i, which is how FitHeaderToColumns finds
    // them.
    m_headerLabels.clear();
    for (int i = 0; i < captions.size(); ++i)
    {
        auto* cell = new QFrame(ui.frmOverviewHeader);
        cell->setFrameShape(QFrame::NoFrame);
        cell->setFrameShadow(QFrame::Plain);
        auto* cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->setSpacing(4);
        auto* separator = new QFrame(ui.frmOverviewHeader);
        separator->setFrameShape(QFrame::VLine);
        separator->setFrameShadow(QFrame::Plain);
        separator->setProperty("customStyle", QStringLiteral("lineKelvonTableSeparator"));

        // A caption without a line break gives an empty second line, as value() returns an empty
        // string beyond the end; the cell then gets one label.
        const QStringList lines = captions.at(i).split(QLatin1Char('\n'));
        const QString first = lines.value(0);
        const QString second = lines.value(1);
        QList<QPointer<QLabel>> labels;
        QLabel* firstLabel = Label(first, "labelKelvonDefault", Qt::AlignLeft);
        firstLabel->setIndent(4);
        cellLayout->addWidget(firstLabel);
        labels << firstLabel;
        if (!second.isEmpty())
        {
            QLabel* secondLabel = Label(second, "labelKelvonToolBarCaption", Qt::AlignLeft | Qt::AlignBottom);
            secondLabel->setIndent(4);
            cellLayout->addWidget(secondLabel);
            labels << secondLabel;
        }
        m_headerLabels << labels;
        // The last item of the layout is a spacer that has to stay last. With the spacer alone,
        // count() is 1: the separator goes to 0, the cell to 1 and the spacer moves to 2, where
        // the next pair is inserted.
        const int spacer = ui.frmArraysHeaderLayout->count() - 1;
        ui.frmArraysHeaderLayout->insertWidget(spacer, separator);
        ui.frmArraysHeaderLayout->insertWidget(spacer + 1, cell);
    }
    FitHeaderToColumns();
}

void PartListView::FitHeaderToColumns()
{
    const QTableWidget* table = ui.twOverview;
    const QHeaderView* header = table->horizontalHeader();
    // Bounded by both counts, since columns are added while the labels are still those of the old
    // header. A column 100 wide gives its labels a width of 97, or 93 in column 0, and a very
    // narrow one gives 0 instead of a negative width.
    for (int i = 0; i < m_headerLabels.size() && i < table->columnCount(); ++i)
    {
        // The cell's separator and the first column's indent take the rest.
        const int width = qMax(0, table->columnWidth(i) - (i == 0 ? 7 : 3));
        const bool stretched = header->sectionResizeMode(i) == QHeaderView::Stretch;
        for (const QPointer<QLabel>& label : m_headerLabels.at(i))
        {
            // Labels of a replaced header are deleted later, which turns their guarded pointers
            // null.
            if (!label)
                continue;
            if (stretched)
            {
                // As wide as its text: the spacer after it takes the rest.
                label->setMinimumWidth(0);
                // Together with the minimum of 0 this lifts a width fixed earlier, while the
                // column was not yet stretching.
                label->setMaximumWidth(QWIDGETSIZE_MAX);
            }
            else
            {
                label->setFixedWidth(width);
            }
        }
    }
}

// Expects an empty table and gives each block two columns, names at even indexes and counts at odd
// ones. The blocks stand side by side and share the rows, so the longest block sets the row count:
// blocks of 5 and 8 lines make 8 rows.
void PartListView::SetUpOverviewTab(const QList<PartListTables::SummaryBlock>& summary)
{
    QTableWidget* table = ui.twOverview;
    table->horizontalHeader()->setMinimumSectionSize(100);
    QStringList captions;
    // One inserted row is enough, because the callers' row number starts at 0 and climbs by one.
    auto ensureRow = [table](int row) {
        if (row >= table->rowCount())
            table->insertRow(table->rowCount());
    };
    for (const PartListTables::SummaryBlock& block : summary)
    {
        // Two captions for two columns, so that header label i stands above table column i.
        captions << block.caption << tr("Total");
        const int nameColumn = table->columnCount();
        table->setColumnCount(nameColumn + 2);
        // The name column follows its widest label. The count column of the devices, the last one,
        // takes the space left over, while those of the series stay fixed.
        table->horizontalHeader()->setSectionResizeMode(nameColumn, QHeaderView::ResizeToContents);
        table->horizontalHeader()->setSectionResizeMode(
            nameColumn + 1, block.devices ? QHeaderView::Stretch : QHeaderView::Fixed);
        int row = 0;
        for (const PartListTables::SummaryLine& line : block.lines)
        {
            ensureRow(row);
            if (line.caption)
            {
                table->setCellWidget(row, nameColumn, Label(line.name, "labelKelvonToolBarCaption", Left));
            }
            else
            {
                QLabel* name = Label(line.name, "labelKelvonDefault", Left, true);
                if (nameColumn == 0)
                    name->setIndent(5);
                table->setCellWidget(row, nameColumn, name);
                QLabel* count = Label(PartListTables::TotalText(line.count), "labelKelvonTableItemAlternate", Centred);
                if (block.devices)
                    count->setIndent(10);
                table->setCellWidget(row, nameColumn + 1, count);
            }
            ++row;
        }
    }
    // The old header leaves the layout at once: deleted later, it would
    // still stand before the new cells until the event loop runs.
    const QList<QWidget*> old = ui.frmOverviewHeader->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // The cells and separators are direct children of the frame, and the labels go with their
    // cells. This has to happen before AddHeaderItems, whose new widgets would be found and
    // removed as well.
    for (QWidget* widget : old)
    {
        ui.frmArraysHeaderLayout->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    }
    // Count cells still without a widget, beside captions and below the shorter blocks, get an
    // empty label so that the column looks the same down to the last row.
    for (int column = 1; column < table->columnCount(); column += 2)
    {
        for (int row = 0; row < table->rowCount(); ++row)
        {
            if (!table->cellWidget(row, column))
                table->setCellWidget(row, column, Label(QString(), "labelKelvonTableItemAlternate", Left));
        }
    }
    AddHeaderItems(captions);
}

// Column 0 holds the name, column 1 the part number and column g + 2 group g; the total has a last
// column of its own that is addressed separately. The table must have been cleared before.
void PartListView::SetUpGroupTab(FrozenColumnTableWidget* table, const PartListTables::GroupTable& content)
{
    const int groups = content.captions.size();
    QStringList header{tr("Sources"), PartNumberCaption};
    header += content.captions;
    table->SetColumnCount(groups + 2);
    table->AddStretch();
    // The empty label stands for the stretch between the groups and the total. With 3 groups there
    // are 5 columns, so the header has 7 labels.
    header << tr("") << tr("Total");
    for (const Row& row : content.rows)
    {
        // The count before the insertion is the index of the new row.
        const int r = table->RowCount();
        table->InsertRow(r);
        switch (row.kind)
        {
        case Row::SeriesCaption:
            table->SetCellWidget(r, 0, Label(row.name, "labelKelvonTableSectionCaption", Left, true), 1);
            break;
        case Row::RiggingCaption:
            table->SetCellWidget(r, 0, Label(row.name, "labelKelvonToolBarCaption", Left, true), 1);
            break;
        case Row::Note:
            // A note starts in the part number column and is given the content table's whole
            // column count where other cells pass 1, as its text is a sentence and not a cell
            // value.
            table->SetCellWidget(r, 1, Label(row.name, "labelKelvonHint"), table->ContentTableColumnCount());
            break;
        case Row::AmplifierCaption:
            table->SetCellWidget(r, 0, Label(row.name, "labelKelvonTableSectionCaption", Left), 1);
            // This row is also a second header: below it the group columns count channels and the
            // last column counts amplifiers, unlike the part rows above, where both count pieces.
            for (int g = 0; g < groups; ++g)
                table->SetCellWidget(r, g + 2, Label(tr("Chs"), "labelKelvonToolBarCaption", Centred), 1);
            table->SetLastColumnCellWidget(r, 0, Label(tr("Amps"), "labelKelvonToolBarCaption", Centred));
            break;
        case Row::Part:
        case Row::Amplifier:
            table->SetCellWidget(r, 0,
                row.kind == Row::Part ? Label(row.name, "labelKelvonDefault", Left, true)
                                      : Label(row.name, "labelKelvonDefault"),
                1);
            table->SetCellWidget(r, 1, Label(row.number, "labelKelvonDefault", Centred), 1);
            // Part and amplifier rows carry one value per group, so index g leads to the same
            // column as in the header.
            for (int g = 0; g < row.values.size(); ++g)
                table->SetCellWidget(
                    r, g + 2, Label(PartListTables::CountText(row.values.at(g)), "labelKelvonDefault", Centred), 1);
            table->SetLastColumnCellWidget(
                r, 0, Label(PartListTables::TotalText(row.total), "labelKelvonDefault", Centred));
            break;
        }
    }
    table->SetHorizontalHeaderLabels(header);
}
