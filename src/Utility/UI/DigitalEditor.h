#pragma once

#include "Utility/Controller/Units.h"

#include <QWidget>

class ApplicationExtended_Interface;
class PushButtonTrevalo;
class QLineEdit;

// The numeric cell editor: a field and - and + buttons. A button click
// leaves a pending step (-1/+1, -2/+2 with Ctrl held) for the model to
// apply; a finished edit leaves the typed value.
class DigitalEditor : public QWidget
{
    Q_OBJECT

public:
    DigitalEditor(ApplicationExtended_Interface* app, Units::Unit unit, bool hideField, QWidget* parent,
        bool formatWithUnits, unsigned int fieldWidth);

    void SetValue(double value);
    // A value as the field shows it.
    QString TextOf(double value) const;
    double GetValue(bool& ok) const;
    int TakePendingIncrementValue();
    void setEnabled(bool enabled);
    void SelectAllLineEdit();
    void DeselectLineEdit();
    QLineEdit* GetLineEdit() const;
    PushButtonTrevalo* GetDecrementButton() const;
    PushButtonTrevalo* GetIncrementButton() const;

signals:
    void ValueChanged();

public slots:
    void OnBtnDecClicked();
    void OnBtnIncClicked();

private:
    int StepSize() const;

    ApplicationExtended_Interface* m_app = nullptr;
    Units::Unit m_unit = Units::Length;
    bool m_formatWithUnits = true;
    QLineEdit* m_lineEdit = nullptr;
    PushButtonTrevalo* m_decButton = nullptr;
    PushButtonTrevalo* m_incButton = nullptr;
    int m_pendingIncrement = 0;
};
