#pragma once

#include "Common/Controller/WidgetTypes.h"
#include "Utility/Controller/Units.h"
#include "Utility/UI/InputRefusal.h"

#include <QWidget>

class ApplicationExtended_Interface;
class PushButtonTrevalo;
class QLineEdit;

// The numeric entry for physical values: a text field that shows the value
// in its unit under the project's measuring system, and - and + buttons
// that step by the fine step, or by the coarse step with Qt's Ctrl (the
// Command key on macOS) held. Changes below 1e-5 are not reported. With
// the field hidden it is a pair of step buttons that report relative
// steps through Activated.
class DoubleSpinBox : public QWidget
{
    Q_OBJECT

public:
    DoubleSpinBox(QWidget* parent, const QString& style);
    // With the panels' spin-box edit class, for forms that can pass only
    // the parent.
    explicit DoubleSpinBox(QWidget* parent = nullptr);

    // A typed angle (degrees) of more than one full turn either way is a
    // slip, not a direction: it is refused, and TellAngleRefused says why
    // through the application's message box (call it once the field shows
    // its kept value). Within a turn an angle is wrapped into (-180, 180],
    // the same direction.
    static bool IsAngleBeyondFullTurn(const QString& text);
    // The application null: the registered one.
    static void TellAngleRefused(
        const InputRefusal::Field& field, const QString& text, ApplicationExtended_Interface* application = nullptr);
    // Tells that a typed text is no value of the unit; nothing was changed.
    static void TellUnreadable(
        const InputRefusal::Field& field, const QString& text, ApplicationExtended_Interface* application = nullptr);

    void SetValue(double value);
    // True while the value typed into the field is handed on (Activated),
    // false for a step of the buttons and for SetValue.
    bool IsTakingTypedValue() const { return m_takingTypedValue; }
    // The stored value, in the unit's model unit.
    double GetStoredValue() const;
    // Parses the field's current text (not the stored value).
    double GetValue(bool& ok) const;
    // Refused when a minimum applies and the maximum is not above it.
    bool SetMaximum(double maximum);
    // The ends of the range that apply, lowest first.
    QList<double> GetRangeEnds() const;
    // Refused when a maximum applies and is not above the minimum.
    bool SetMinimum(double minimum);
    void SetIncrementSteps(double fine, double coarse);
    void SetPrecision(int precision);
    int GetPrecision() const;
    void SetUnit(Units::Unit unit);
    Units::Unit GetUnit() const { return m_unit; }
    // A value of the unit as the field shows it.
    QString TextOf(double value) const;
    void SetReadOnly(bool readOnly);
    void SetLineEditVisible(bool visible);
    void AddStateFlag(Trevalo::StateFlag flag);
    void RemoveStateFlag(Trevalo::StateFlag flag);
    void SetStateFlags(Trevalo::StateFlags flags);

    QLineEdit* GetLineEdit() const;
    PushButtonTrevalo* GetDecrementButton() const;
    PushButtonTrevalo* GetIncrementButton() const;

signals:
    void ValueChanged(double value);
    // Carries the requested value, also when it was refused.
    void Activated(double requested);

public slots:
    void setEnabled(bool enabled);
    void setDisabled(bool disabled);
    void OnButtonDecClicked();
    void OnButtonIncClicked();
    void OnLineEditEditingFinished();
    void OnDayModeChanged(bool dayMode);
    void OnMeasuringUnitsChanged();

private:
    void Request(double requested);
    void UpdateText();
    double CurrentStep() const;
    void ApplyFieldEnabled();

    QLineEdit* m_lineEdit = nullptr;
    PushButtonTrevalo* m_decButton = nullptr;
    PushButtonTrevalo* m_incButton = nullptr;
    Units::Unit m_unit = Units::Length;
    bool m_takingTypedValue = false;
    double m_value = 0.0;
    double m_fineStep = 0.1;
    double m_coarseStep = 1.0;
    bool m_readOnly = false;
    bool m_enabled = true;
    int m_precision = 1;
    double m_maximum = 0.0;
    double m_minimum = 0.0;
    bool m_hasMaximum = false;
    bool m_hasMinimum = false;
};
