#pragma once

#include <QItemDelegate>

class ApplicationExtended_Interface;

// Paints a pixmap with its caption beside it and a grid line along the
// cell's bottom edge; edits nothing.
class IconDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    IconDelegate(ApplicationExtended_Interface* app, QWidget* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    virtual void drawHorizontalGridLine(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    ApplicationExtended_Interface* m_app = nullptr;
};
