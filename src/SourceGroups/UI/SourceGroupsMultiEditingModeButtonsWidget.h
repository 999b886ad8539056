#pragma once

#include <QWidget>

class PushButtonTrevalo;

// The switch above the settings panels between relative (checked) and
// absolute editing of several source groups.
class SourceGroupsMultiEditingModeButtonsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SourceGroupsMultiEditingModeButtonsWidget(QWidget* parent);

    // Sets the button without its own signal, then always reports the mode.
    void SetEditingMode(bool relative);
    void SetRelativeEditingEnabled(bool enabled);
    bool IsRelative() const;
    bool IsRelativeEditingEnabled() const;

signals:
    void EditingModeChanged(bool relative);

public slots:
    void OnBtnToggled();

private:
    PushButtonTrevalo* m_button = nullptr;
};
