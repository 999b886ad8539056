#pragma once

#include <QStyledItemDelegate>

// Paints cells with the decoration placed by a fixed alignment.
class DecorationAligningDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    DecorationAligningDelegate(Qt::Alignment alignment, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Qt::Alignment m_alignment;
};
