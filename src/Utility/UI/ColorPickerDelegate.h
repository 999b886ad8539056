#pragma once

#include "Utility/UI/PushButtonDelegate.h"

#include <QColor>

// Colour cells: the button shows the foreground-role colour; a click opens
// the colour dialog and a valid choice is committed at once.
class ColorPickerDelegate : public PushButtonDelegate
{
    Q_OBJECT

public:
    ColorPickerDelegate(ApplicationExtended_Interface* app, QWidget* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

public slots:
    void OnButtonClicked();

protected:
    // The standard colour dialog; an invalid colour when cancelled.
    virtual QColor AskForColor(const QColor& start) const;
};
