/*
 * Declares a two-button widget that holds no value and reports clicks through one signal.
 */
#pragma once

#include <QWidget>

class PushButtonTrevalo;

// A pair of - and + buttons where only a direction is needed.
class DoubleIncrementDecrementButton : public QWidget
{
    Q_OBJECT

public:
    explicit DoubleIncrementDecrementButton(QWidget* parent = nullptr);

    // Both buttons are children of this widget, which deletes them; callers must not.
    PushButtonTrevalo* GetDecrementButton() const;
    PushButtonTrevalo* GetIncrementButton() const;

signals:
    void IncDecClicked(bool decrement);

public slots:
    void setEnabled(bool enabled);
    void setDisabled(bool disabled);
    void OnIncClicked();
    void OnDecClicked();

private:
    PushButtonTrevalo* m_decButton = nullptr;
    PushButtonTrevalo* m_incButton = nullptr;
    bool m_enabled = true;
};
