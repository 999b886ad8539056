#pragma once

#include "Utility/Controller/Units.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"

class DigitalEditor;

// Numeric cells: a DigitalEditor that commits at once, a step request to
// the step role or the typed value to the edit role.
class DigitalDelegate : public PersistentItemDelegate_Abstract
{
    Q_OBJECT

public:
    // lowest and highest: the ends of the values the cells take, as the
    // model's edit role gives them; the field is at least fieldWidth wide
    // and shows both ends whole.
    DigitalDelegate(ApplicationExtended_Interface* app, QWidget* parent, bool formatWithUnits, unsigned int fieldWidth,
        double lowest = 0.0, double highest = 0.0);

    // The width of a cell's editor of values in unit, which a column that
    // shows it needs (the view's viewport gives the editor its look).
    int EditorWidth(QWidget* viewport, Units::Unit unit) const;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    bool m_formatWithUnits = true;
    unsigned int m_fieldWidth = 0;
    double m_lowest = 0.0;
    double m_highest = 0.0;

    DigitalEditor* CreateDigitalEditor(QWidget* parent, Units::Unit unit, bool hideField) const;
};
