/*
 * Copies the style option, sets the copy's decorationAlignment to the constructor's value and lets
 * QStyledItemDelegate paint with it, since the option passed in is const.
 */
#include "Utility/UI/DecorationAligningDelegate.h"

DecorationAligningDelegate::DecorationAligningDelegate(Qt::Alignment alignment, QObject* parent)
    : QStyledItemDelegate(parent), m_alignment(alignment)
{
}

void DecorationAligningDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem aligned(option);
    aligned.decorationAlignment = m_alignment;
    QStyledItemDelegate::paint(painter, aligned, index);
}
