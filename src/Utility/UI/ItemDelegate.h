#pragma once

#include "Common/Controller/WidgetTypes.h"

#include <QStyledItemDelegate>

class ApplicationExtended_Interface;

// The styled delegate of every table: it follows the day or night mode
// and draws the one-pixel line with which drag-and-drop tables show where
// dragged rows will land. A cell whose text is cut with "…" shows it whole
// in its tooltip, unless the model gives the cell a tooltip of its own.
class ItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ItemDelegate(ApplicationExtended_Interface* app, QWidget* parent);
    ~ItemDelegate() override;

    // (-1, -1) clears the line; the view updates its viewport afterwards.
    void SetDropIndicator(int row, TrevaloTables::DropIndicatorDrawing drawing);
    bool IsDayMode() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    // True where the cell's text is wider than the room the cell gives it.
    bool ShowsTextCut(const QStyleOptionViewItem& option, const QModelIndex& index) const;

public slots:
    void OnDayModeChanged(bool dayMode);

protected:
    // Ctrl+Tab in a cell's editor walks the window's pages, as from any
    // other field; Qt's editor filter took it as Tab to the next cell.
    bool eventFilter(QObject* watched, QEvent* event) override;

    ApplicationExtended_Interface* m_app = nullptr;

private:
    bool m_dayMode = true;
    TrevaloTables::DropIndicatorDrawing m_dropIndicatorDrawing = TrevaloTables::DropIndicatorNone;
    int m_dropIndicatorRow = -1;
};
