#pragma once

#include "Common/Controller/WidgetTypes.h"

#include <QStyledItemDelegate>

class ApplicationExtended_Interface;

// The styled delegate of every table: it follows the day or night mode
// and draws the one-pixel line with which drag-and-drop tables show where
// dragged rows will land.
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

public slots:
    void OnDayModeChanged(bool dayMode);

protected:
    ApplicationExtended_Interface* m_app = nullptr;

private:
    bool m_dayMode = true;
    TrevaloTables::DropIndicatorDrawing m_dropIndicatorDrawing = TrevaloTables::DropIndicatorNone;
    int m_dropIndicatorRow = -1;
};
