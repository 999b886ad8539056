#pragma once

#include <QStringList>
#include <QWidget>

class QFrame;
class QGridLayout;
class QScrollArea;
class QScrollBar;
class QTableWidget;
class QTableWidgetItem;

// A read-only table whose first and last columns stay in place while the
// columns between them scroll horizontally. Three tables side by side
// (first column, content, last column) show the same rows with their
// vertical scrolling and current row in step; the widget draws its own
// header row. Column 0 is the first table's, 1 to n the content table's
// 0 to n - 1, the widget's last column the last table's.
class FrozenColumnTableWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FrozenColumnTableWidget(QWidget* parent = nullptr);

    // Ignored below 1: the first table gets 1 column, the content count - 1.
    void SetColumnCount(int count);
    void InsertRow(int row);
    void RemoveRow(int row);
    int RowCount() const;
    int ColumnCount() const;
    int ContentTableColumnCount() const;
    void InsertColumn(int column);
    // Counted within the content table.
    void RemoveColumn(int column);
    int ColumnWidth(int column) const;
    void SetContentItem(int row, int column, QTableWidgetItem* item);
    void SetCellWidget(int row, int column, QWidget* widget, int span);
    void SetLastColumnItem(int row, int, QTableWidgetItem* item);
    void SetLastColumnCellWidget(int row, int, QWidget* widget);
    void AddStretch();
    // First label: the first column; last label: the last column; the one
    // before it belongs to the stretch column and is not shown. A label
    // "caption\nsecond line" shows the second line below, elided.
    void SetHorizontalHeaderLabels(const QStringList& labels);
    void ClearTable();
    void ResizeFirstTableWidth();
    void ResizeLastTableWidth();

    QTableWidget* GetFirstTable() const;
    QTableWidget* GetContentTable() const;
    QTableWidget* GetLastTable() const;
    QScrollBar* GetHorizontalScrollBar() const;
    QFrame* GetContentHeader() const;

public slots:
    void OnCurrentSelectionChanged();
    void OnScrollBarRangeChanged(int minimum, int maximum);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpWidget();
    void SetUpTable(QTableWidget* table);
    static QFrame* CreateSeparator(bool fixedWidth);
    static void DeleteChildWidgets(QWidget* widget);

    QTableWidget* m_firstTable = nullptr;
    QTableWidget* m_contentTable = nullptr;
    QTableWidget* m_lastTable = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QScrollBar* m_horizontalScrollBar = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    QWidget* m_container = nullptr;
    QFrame* m_contentHeaderLine = nullptr;
    QFrame* m_contentHeader = nullptr;
    QFrame* m_firstColumnHeader = nullptr;
    QFrame* m_lastColumnHeader = nullptr;
    // Set while the first table takes its width, against the resizes that
    // its own steps tell.
    bool m_fittingFirstTable = false;
};
