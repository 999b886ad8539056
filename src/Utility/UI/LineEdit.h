#pragma once

#include "Common/Controller/WidgetTypes.h"

#include <QLineEdit>
#include <QPixmap>

// The program's text field. ValueChanged() comes once when a user edit
// ends (focus loss or Return), and at a Return without an edit as well;
// a Return ends the edit, so the focus loss after it adds nothing.
class LineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEdit(QWidget* parent = nullptr);

    void UpdateIcons(bool dayMode);
    // While a flag is set the text keeps 10 pixels free on the right for
    // the different-values picture.
    void AddStateFlag(Trevalo::StateFlag flag);
    void RemoveStateFlag(Trevalo::StateFlag flag);
    void SetStateFlags(Trevalo::StateFlags flags);
    Trevalo::StateFlags GetStateFlags() const;

signals:
    void ValueChanged();

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnTextEdited();
    void OnEditingFinished();
    void OnReturnPressed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyStateFlags(Trevalo::StateFlags flags);

    Trevalo::StateFlags m_stateFlags;
    // Null until a paint with the flag needs it.
    QPixmap m_differentValuesPicture;
    bool m_dayMode = true;
    bool m_edited = false;
};
