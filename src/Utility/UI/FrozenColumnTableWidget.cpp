/*
 * Shows one table as three laid side by side: a first column that stays put, content columns that
 * scroll sideways together with their header, and a last column that stays put and carries the
 * vertical scroll bar. The cell setters and ColumnWidth turn a column number of the whole into a
 * table and that table's own index. Signals keep the three in step: vertical scroll values and the
 * selected row pass from the table that changed to the other two. Widths flow from the cells to
 * the frozen tables and on to the header captions, so a fill goes columns, rows, cells, then
 * header labels, with ClearTable before the next fill.
 */
#include "Utility/UI/FrozenColumnTableWidget.h"

#include "Utility/UI/CurrentCellFrame.h"
#include "Utility/UI/LabelTrevalo.h"
#include "Utility/UI/PageScrollArea.h"
#include "Utility/UI/UiUtilities.h"
#include "kvCore/ShownText.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QVariant>

namespace
{
constexpr int headerHeight = 36;
// The least width a table starts with, and the width below which ResizeLastTableWidth does not let
// the last table go.
constexpr int minimumTableWidth = 100;
constexpr int defaultHeaderWidth = 100;
constexpr int labelIndent = 4;

QFrame* CreateHeaderFrame(QWidget* parent, int left)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Plain);
    frame->setProperty("customStyle", QStringLiteral("frameKelvonTableColumnHeader"));
    frame->setFixedHeight(headerHeight);
    auto* layout = new QHBoxLayout(frame);
    layout->setSpacing(0);
    // The margins leave the captions 32 of the 36 pixels of height. The left one counts in the
    // width of the first column's caption, see SetHorizontalHeaderLabels.
    layout->setContentsMargins(left, 0, 0, 4);
    return frame;
}

QFrame* CreateLine()
{
    auto* line = new QFrame();
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    line->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    return line;
}

QLabel* CreateHeaderLabel(const QString& text)
{
    auto* label = new QLabel(ShownText::Line(text));
    // A caption may name a device or a group as the user named it.
    label->setTextFormat(Qt::PlainText);
    label->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setIndent(labelIndent);
    return label;
}
} // namespace

// The members are made before the set-up calls because those depend on them: SetUpWidget lays the
// headers and tables out, and SetUpTable tells the tables apart by comparing against
// m_contentTable and m_lastTable. The container is made without a parent; the scroll area takes it
// over in SetUpWidget.
FrozenColumnTableWidget::FrozenColumnTableWidget(QWidget* parent) : QWidget(parent)
{
    m_firstTable = new QTableWidget(this);
    m_container = new QWidget();
    m_contentTable = new QTableWidget(m_container);
    m_lastTable = new QTableWidget(this);
    m_scrollArea = new PageScrollArea(this);
    // The tables inside take the focus; the area that holds them does not.
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_horizontalScrollBar = new QScrollBar(Qt::Horizontal, this);
    m_gridLayout = new QGridLayout(this);
    m_contentHeader = CreateHeaderFrame(m_container, 0);
    m_firstColumnHeader = CreateHeaderFrame(this, 2);
    m_lastColumnHeader = CreateHeaderFrame(this, 0);
    SetUpWidget();
    SetUpTable(m_firstTable);
    SetUpTable(m_contentTable);
    SetUpTable(m_lastTable);

    QScrollBar* areaBar = m_scrollArea->horizontalScrollBar();
    m_horizontalScrollBar->setPageStep(areaBar->pageStep());
    // The area's own bar is never shown but still does the scrolling; the visible bar and it pass
    // their values to each other. This does not go round for ever, as a scroll bar set to the
    // value it already has emits nothing.
    connect(m_horizontalScrollBar, &QScrollBar::valueChanged, areaBar, &QScrollBar::setValue);
    connect(areaBar, &QScrollBar::valueChanged, m_horizontalScrollBar, &QScrollBar::setValue);
    connect(areaBar, &QScrollBar::rangeChanged, this, &FrozenColumnTableWidget::OnScrollBarRangeChanged);
    // The frozen tables take their widths as their cells and rows change,
    // never in a paint: a width set while painting shows only in the frame
    // after, so the page's first picture would depend on when the event
    // loop last ran.
    connect(m_firstTable->horizontalHeader(), &QHeaderView::sectionResized, this,
        &FrozenColumnTableWidget::ResizeFirstTableWidth);
    connect(m_lastTable->verticalScrollBar(), &QScrollBar::rangeChanged, this,
        &FrozenColumnTableWidget::ResizeLastTableWidth);
    const QList<QTableWidget*> tables = {m_firstTable, m_contentTable, m_lastTable};
    for (QTableWidget* table : tables)
    {
        connect(table, &QTableWidget::itemSelectionChanged, this, &FrozenColumnTableWidget::OnCurrentSelectionChanged);
        // Joins the tables both ways, six connections in all, so that whichever one is scrolled by
        // wheel or keys takes the others along. An unchanged value emits nothing, which ends the
        // echo.
        for (QTableWidget* other : tables)
        {
            if (other != table)
            {
                connect(table->verticalScrollBar(), &QScrollBar::valueChanged, other->verticalScrollBar(),
                    &QScrollBar::setValue);
            }
        }
    }
    m_horizontalScrollBar->hide();
}

void FrozenColumnTableWidget::SetUpWidget()
{
    auto* containerLayout = new QVBoxLayout(m_container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(0);
    // The content header, its line and the content table lie in one container, so that the area
    // moves them sideways as one and the captions stay over their columns. With no margins or
    // spacing and the same header height, this line meets the ones under the frozen headers.
    m_contentHeaderLine = CreateLine();
    containerLayout->addWidget(m_contentHeader);
    containerLayout->addWidget(m_contentHeaderLine);
    containerLayout->addWidget(m_contentTable);

    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFrameShadow(QFrame::Plain);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setProperty("customStyle", QStringLiteral("scrollAreaKelvonDefault"));
    m_scrollArea->setWidget(m_container);

    m_gridLayout->setContentsMargins(0, 8, 0, 0);
    m_gridLayout->setSpacing(0);
    m_gridLayout->addWidget(m_firstColumnHeader, 0, 0);
    // The area spans grid rows 0 to 3, beside the header, line and table that the frozen columns
    // have as separate grid items. The shared scroll bar lies below, across all three columns.
    m_gridLayout->addWidget(m_scrollArea, 0, 1, 4, 1);
    m_gridLayout->addWidget(m_lastColumnHeader, 0, 2);
    m_gridLayout->addWidget(CreateLine(), 1, 0);
    m_gridLayout->addWidget(CreateLine(), 1, 2);
    m_gridLayout->addWidget(m_firstTable, 3, 0);
    m_gridLayout->addWidget(m_lastTable, 3, 2);
    m_gridLayout->addWidget(m_horizontalScrollBar, 4, 0, 1, 3);
}

void FrozenColumnTableWidget::SetUpTable(QTableWidget* table)
{
    table->setMinimumWidth(minimumTableWidth);
    table->setFrameShape(QFrame::NoFrame);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setDragEnabled(false);
    table->setSortingEnabled(false);
    table->setCornerButtonEnabled(false);
    table->setShowGrid(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Whole rows are selected because OnCurrentSelectionChanged reads the selected rows, which
    // count only where the full row is selected.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The tables' own headers are hidden in favour of the header frames, but they still hold the
    // column widths and resize modes and still tell of resized sections, which the width fitting
    // relies on.
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->installEventFilter(this);
    // The cells are labels, which cover the frame the table draws of its
    // current cell; a table built afresh has none until the keys reach it.
    new CurrentCellFrame(table, /*currentOnKeyFocus=*/true);
    if (table == m_contentTable)
    {
        table->setProperty("customStyle", QStringLiteral("tableViewKelvonDefault"));
        table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    else
    {
        table->setProperty("customStyle", QStringLiteral("tableViewKelvonFrozen"));
        // A fixed policy keeps the grid from widening the frozen tables, so spare width goes to
        // the scroll area. Only the last table shows a vertical bar, which puts it at the right
        // edge of the whole; it drives the other two through the constructor's connections.
        table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        table->setVerticalScrollBarPolicy(table == m_lastTable ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
}

// The count covers the first and the content columns but not the last one, which appears with its
// first cell. After SetColumnCount(4) the content table has 3 columns and ColumnCount() gives 4;
// once a last cell is set it gives 5. A count below 1 changes nothing.
void FrozenColumnTableWidget::SetColumnCount(int count)
{
    if (count < 1)
        return;
    m_firstTable->setColumnCount(1);
    m_contentTable->setColumnCount(count - 1);
}

// Rows go into all three tables at the same index. Scrolling and selection match the tables by row
// number alone, so a row added to just one of them would put the others out of step.
void FrozenColumnTableWidget::InsertRow(int row)
{
    m_firstTable->insertRow(row);
    m_contentTable->insertRow(row);
    m_lastTable->insertRow(row);
}

void FrozenColumnTableWidget::RemoveRow(int row)
{
    m_firstTable->removeRow(row);
    m_contentTable->removeRow(row);
    m_lastTable->removeRow(row);
}

int FrozenColumnTableWidget::RowCount() const
{
    // The content table answers for all three, which holds as long as rows are changed through
    // InsertRow, RemoveRow and ClearTable.
    return m_contentTable->rowCount();
}

int FrozenColumnTableWidget::ColumnCount() const
{
    return m_firstTable->columnCount() + m_contentTable->columnCount() + m_lastTable->columnCount();
}

int FrozenColumnTableWidget::ContentTableColumnCount() const
{
    return m_contentTable->columnCount();
}

// Column 0 goes to the first table; other numbers are shifted by one, so 1 inserts at the front of
// the content table.
void FrozenColumnTableWidget::InsertColumn(int column)
{
    if (column == 0)
        m_firstTable->insertColumn(0);
    else
        m_contentTable->insertColumn(column - 1);
}

void FrozenColumnTableWidget::RemoveColumn(int column)
{
    m_contentTable->removeColumn(column);
}

// With 3 content columns, 0 is the first table, 1 to 3 are content columns 0 to 2, and 4 or more
// gives the last table's column. A table without that column yields 0, which
// SetHorizontalHeaderLabels replaces by its default.
int FrozenColumnTableWidget::ColumnWidth(int column) const
{
    if (column == 0)
        return m_firstTable->columnWidth(0);
    const int contentColumns = m_contentTable->columnCount();
    if (column <= contentColumns)
        return m_contentTable->columnWidth(column - 1);
    return m_lastTable->columnWidth(0);
}

void FrozenColumnTableWidget::SetContentItem(int row, int column, QTableWidgetItem* item)
{
    if (column == 0)
    {
        m_firstTable->setItem(row, 0, item);
        // The mode is set per section, so the first table must have its column by now. The width
        // is then fitted at once rather than left to the header's signal.
        m_firstTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        ResizeFirstTableWidth();
        return;
    }
    m_contentTable->setItem(row, column - 1, item);
}

void FrozenColumnTableWidget::SetCellWidget(int row, int column, QWidget* widget, int span)
{
    constexpr int firstColumnIndent = 6;
    if (column == 0)
    {
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setIndent(firstColumnIndent);
        m_firstTable->setCellWidget(row, 0, widget);
        if (span >= 2)
            m_firstTable->setSpan(row, 0, 1, span);
        m_firstTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        ResizeFirstTableWidth();
        return;
    }
    m_contentTable->setCellWidget(row, column - 1, widget);
    if (span >= 2)
        m_contentTable->setSpan(row, 0, 1, span);
}

void FrozenColumnTableWidget::SetLastColumnItem(int row, int, QTableWidgetItem* item)
{
    // The column number passed in is not used: the last table has one column, made here by the
    // first cell and left alone by later calls.
    m_lastTable->setColumnCount(1);
    m_lastTable->setItem(row, 0, item);
    ResizeLastTableWidth();
}

void FrozenColumnTableWidget::SetLastColumnCellWidget(int row, int, QWidget* widget)
{
    m_lastTable->setColumnCount(1);
    m_lastTable->setCellWidget(row, 0, widget);
    ResizeLastTableWidth();
}

// Adds a content column that takes up the spare width. It comes after the content columns present,
// and SetHorizontalHeaderLabels counts on it being the next to last of the whole, where it leaves
// out the label.
void FrozenColumnTableWidget::AddStretch()
{
    const int column = m_contentTable->columnCount();
    m_contentTable->insertColumn(column);
    if (m_contentTable->rowCount() > 0)
        m_contentTable->setItem(m_contentTable->rowCount() - 1, column, new QTableWidgetItem(QString()));
    m_contentTable->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
}

QFrame* FrozenColumnTableWidget::CreateSeparator(bool fixedWidth)
{
    auto* separator = new QFrame();
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Plain);
    if (fixedWidth)
        separator->setFixedWidth(1);
    separator->setProperty("customStyle", QStringLiteral("lineKelvonTableSeparator"));
    return separator;
}

// Widths are read as they stand at this call, so the cells must be in place first; of the headers,
// only the last one is refitted later. Captions are added to those present, so a second call needs
// ClearTable before it. Of 5 labels, 0 is the first column, 1 and 2 are content, 3 is the stretch
// column and is skipped, and 4 is the last.
void FrozenColumnTableWidget::SetHorizontalHeaderLabels(const QStringList& labels)
{
    const int count = labels.size();
    if (count < 1)
        return;
    // First column.
    {
        QLabel* label = CreateHeaderLabel(labels.first());
        const int width = m_firstTable->columnWidth(0) > 0 ? m_firstTable->columnWidth(0) : defaultHeaderWidth;
        // The 3 pixels are the header's left margin of 2 and the separator's 1: for a width of
        // 100, 2 + 1 + 97.
        label->setFixedWidth(width - 3);
        m_firstColumnHeader->layout()->addWidget(CreateSeparator(/*fixedWidth=*/true));
        m_firstColumnHeader->layout()->addWidget(label);
        m_firstColumnHeader->setFixedWidth(width);
        m_gridLayout->addWidget(m_firstColumnHeader, 0, 0);
    }
    // Content columns; the label of the stretch column (count - 2) is not
    // shown.
    for (int i = 1; i <= count - 3; ++i)
    {
        auto* frame = new QFrame(m_contentHeader);
        frame->setFrameShape(QFrame::NoFrame);
        frame->setFrameShadow(QFrame::Plain);
        frame->setProperty("customStyle", QStringLiteral("frameKelvonTableColumnHeader"));
        frame->setFixedHeight(headerHeight);
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        frameLayout->setSpacing(0);
        const QString text = labels.at(i);
        // A caption may have a second line in a smaller role: "A\nB" puts A in the label and B in
        // the line below. Only the first break splits, so what follows it goes to the second line
        // whole.
        const int lineBreak = text.indexOf(QLatin1Char('\n'));
        const QString caption = lineBreak < 0 ? text : text.left(lineBreak);
        int width = ColumnWidth(i);
        if (width == 0 || m_contentTable->rowCount() == 0)
            width = defaultHeaderWidth;
        QLabel* label = CreateHeaderLabel(caption);
        label->setFixedWidth(width - 1);
        frameLayout->addWidget(label);
        if (lineBreak >= 0)
        {
            auto* secondLine = new LabelTrevalo(frame);
            secondLine->setTextFormat(Qt::PlainText);
            UiUtilities::SetCustomStyleSheet(secondLine, QStringLiteral("labelKelvonRowCaptionDark"));
            secondLine->setFixedWidth(width);
            secondLine->SetElideMode(Qt::ElideMiddle);
            secondLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            secondLine->setIndent(labelIndent);
            secondLine->setText(ShownText::Line(text.mid(lineBreak + 1)));

            frameLayout->addWidget(secondLine);
        }
        // The fixed widths add up to a least width for the container, below which the area scrolls
        // instead of squeezing it: two columns of 100 with their separators ask for 202.
        frame->setFixedWidth(width);
        m_contentHeader->layout()->addWidget(CreateSeparator(/*fixedWidth=*/true));
        m_contentHeader->layout()->addWidget(frame);
    }
    // Takes the width left over, so that the captions stay packed to the left above their columns.
    auto* filler = new QWidget(m_contentHeader);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_contentHeader->layout()->addWidget(filler);
    // Last column.
    if (count >= 2)
    {
        // The column's width leaves out the vertical bar, while the table's least width, fixed by
        // ResizeLastTableWidth, includes it. With cells of 120 and a bar of 14 the column is 120
        // and the header gets 134.
        const int width = std::max(ColumnWidth(ColumnCount() - 1), m_lastTable->minimumWidth());
        m_lastColumnHeader->setFixedWidth(width);
        m_lastColumnHeader->layout()->addWidget(CreateSeparator(/*fixedWidth=*/false));
        m_lastColumnHeader->layout()->addWidget(CreateHeaderLabel(labels.last()));
        m_gridLayout->addWidget(m_lastColumnHeader, 0, 2);
    }
}

void FrozenColumnTableWidget::DeleteChildWidgets(QWidget* widget)
{
    // The search goes down through all levels, so the list holds both frames and the labels inside
    // them. Deleting at once would destroy a label with its frame and leave a dead pointer further
    // on in the list; deleteLater avoids that. Layouts are not widgets, so the header keeps its
    // own for the next captions.
    const QList<QWidget*> children = widget->findChildren<QWidget*>();
    for (QWidget* child : children)
        child->deleteLater();
}

void FrozenColumnTableWidget::ClearTable()
{
    for (QTableWidget* table : {m_firstTable, m_contentTable, m_lastTable})
    {
        // With the selection cleared first, OnCurrentSelectionChanged finds no selected row and
        // leaves the other tables alone while this one is emptied.
        table->clearSelection();
        table->setRowCount(0);
        table->setColumnCount(0);
    }
    DeleteChildWidgets(m_firstColumnHeader);
    DeleteChildWidgets(m_lastColumnHeader);
    DeleteChildWidgets(m_contentHeader);
}

void FrozenColumnTableWidget::ResizeFirstTableWidth()
{
    // The column's stretch is switched off and on below to measure it; the
    // section's resizes that this tells come back here.
    if (m_fittingFirstTable)
        return;
    const QScopedValueRollback<bool> fitting(m_fittingFirstTable, true);
    QHeaderView* header = m_firstTable->horizontalHeader();
    header->setStretchLastSection(false);
    const int columnWidth = m_firstTable->columnWidth(0);
    // The least width is the one fixed by the last call, since setFixedWidth sets it too. From
    // 100, a column of 140 makes the table 140; a later column of 120 is then stretched to 140, so
    // the table grows but does not shrink. When both are equal the column already fills the table
    // and needs no stretch.
    if (columnWidth == m_firstTable->minimumWidth())
        return;
    int width = columnWidth;
    if (width < m_firstTable->minimumWidth())
    {
        width = m_firstTable->minimumWidth();
        header->setStretchLastSection(true);
    }
    m_firstTable->setFixedWidth(width);
}

void FrozenColumnTableWidget::ResizeLastTableWidth()
{
    // The scroll bar's range can change while there is no column yet, or none any more after
    // ClearTable; there is no section to size then.
    if (m_lastTable->columnCount() < 1)
        return;
    // The column and the table get their widths here at once, from the
    // cells: a column stretched or fitted by the header would follow a
    // turn of the event loop, or two, later.
    QHeaderView* header = m_lastTable->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    const QAbstractItemView* view = m_lastTable; // where the measure is public
    const int cells = std::max(view->sizeHintForColumn(0), header->minimumSectionSize());
    // The bar is counted as soon as the rows need it: the table shows it
    // only a turn of the event loop after its range grew, and lays it out
    // as wide as it asks.
    const QScrollBar* bar = m_lastTable->verticalScrollBar();
    const int barWidth = bar->maximum() > bar->minimum() ? bar->sizeHint().width() : 0;
    // Cells of 80 and a bar of 14 need 94, so the table gets 100 and the column 86, which fills
    // the space beside the bar. As the measure starts from the cells each time, this table can
    // also become narrower again.
    const int width = std::max(cells + barWidth, minimumTableWidth);
    m_lastTable->setFixedWidth(width);
    header->resizeSection(0, width - barWidth);
    m_lastColumnHeader->setFixedWidth(width);
}

void FrozenColumnTableWidget::OnScrollBarRangeChanged(int minimum, int maximum)
{
    m_horizontalScrollBar->setPageStep(m_scrollArea->horizontalScrollBar()->pageStep());
    m_horizontalScrollBar->setRange(minimum, maximum);
    // Equal ends mean that the content fits, so the bar is hidden; a container 500 wide in an area
    // of 300 gives a range of 0 to 200 and shows it.
    m_horizontalScrollBar->setVisible(minimum != maximum);
}

void FrozenColumnTableWidget::OnCurrentSelectionChanged()
{
    // The table is known only as the sender of the signal, so a direct call does nothing.
    auto* table = qobject_cast<QTableWidget*>(sender());
    if (!table || !table->selectionModel())
        return;
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.last().row();
    for (QTableWidget* other : {m_firstTable, m_contentTable, m_lastTable})
    {
        // Moving another table's current cell selects its row there and calls this again from that
        // table. Tables already on the row are passed over and an unchanged selection emits
        // nothing, so the calls come to an end. Column 0 serves because whole rows are selected.
        if (other->currentRow() != row)
            other->setCurrentIndex(other->model()->index(row, 0));
    }
}

bool FrozenColumnTableWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (UiUtilities::IsMetaTab(event))
    {
        // Returning true keeps the key from the table, which would otherwise handle it. Ignoring
        // it as well lets Qt offer it to the parent widgets, as it does with key events left
        // unaccepted.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The tables handed out here and below stay owned by this widget. Adding or removing rows directly
// on one of them bypasses the methods that keep the three at the same row count.
QTableWidget* FrozenColumnTableWidget::GetFirstTable() const
{
    return m_firstTable;
}

QTableWidget* FrozenColumnTableWidget::GetContentTable() const
{
    return m_contentTable;
}

QTableWidget* FrozenColumnTableWidget::GetLastTable() const
{
    return m_lastTable;
}

QScrollBar* FrozenColumnTableWidget::GetHorizontalScrollBar() const
{
    return m_horizontalScrollBar;
}

QFrame* FrozenColumnTableWidget::GetContentHeader() const
{
    return m_contentHeader;
}
