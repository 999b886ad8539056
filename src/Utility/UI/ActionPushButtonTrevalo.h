#pragma once

#include "Utility/UI/PushButtonTrevalo.h"

#include <QPointer>

class QAction;

// A push button that mirrors an action: its texts, icon and states follow
// the action, and a click triggers it.
class ActionPushButtonTrevalo : public PushButtonTrevalo
{
    Q_OBJECT

public:
    explicit ActionPushButtonTrevalo(Trevalo::ActionPushButtonFlags flags, QWidget* parent = nullptr);

    // A null action is ignored; a previous action is released completely.
    void SetAction(QAction* action);
    QAction* GetAction() const;

public slots:
    void OnChanged();

private:
    void UpdateButtonStatusFromAction();

    Trevalo::ActionPushButtonFlags m_flags;
    QPointer<QAction> m_action;
};
