#include "Utility/UI/ItemDelegate.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/Preferences.h"

#include <QPainter>

ItemDelegate::ItemDelegate(ApplicationExtended_Interface* app, QWidget* parent)
    : QStyledItemDelegate(parent), m_app(app)
{
    if (Preferences* preferences = app ? app->GetPreferences() : nullptr)
    {
        m_dayMode = preferences->IsDayMode();
        connect(preferences, &Preferences::DayModeChanged, this, &ItemDelegate::OnDayModeChanged);
    }
}

ItemDelegate::~ItemDelegate() = default;

void ItemDelegate::OnDayModeChanged(bool dayMode)
{
    m_dayMode = dayMode;
}

bool ItemDelegate::IsDayMode() const
{
    return m_dayMode;
}

void ItemDelegate::SetDropIndicator(int row, TrevaloTables::DropIndicatorDrawing drawing)
{
    m_dropIndicatorRow = row;
    m_dropIndicatorDrawing = drawing;
}

void ItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.isValid() || index.row() != m_dropIndicatorRow)
        return;
    const QRect& rect = option.rect;
    int y = 0;
    if (m_dropIndicatorDrawing == TrevaloTables::DropIndicatorTop)
        y = rect.top();
    else if (m_dropIndicatorDrawing == TrevaloTables::DropIndicatorBottom)
        y = rect.bottom();
    else
        return;
    painter->save();
    painter->setPen(QPen(m_dayMode ? Qt::black : Qt::white, 1, Qt::SolidLine));
    painter->drawLine(rect.left(), y, rect.right(), y);
    painter->restore();
}
