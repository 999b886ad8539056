#include "Utility/UI/ActionPushButtonTrevalo.h"

#include "Utility/UI/UiUtilities.h"

#include <QVariant>
#include <QAction>

ActionPushButtonTrevalo::ActionPushButtonTrevalo(Trevalo::ActionPushButtonFlags flags, QWidget* parent)
    : PushButtonTrevalo(parent), m_flags(flags)
{
    setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
}

void ActionPushButtonTrevalo::SetAction(QAction* action)
{
    if (!action)
        return;
    if (m_action)
    {
        disconnect(m_action, &QAction::changed, this, &ActionPushButtonTrevalo::OnChanged);
        disconnect(this, &QPushButton::clicked, m_action, &QAction::trigger);
        removeAction(m_action);
    }
    m_action = action;
    addAction(action);
    UpdateButtonStatusFromAction();
    connect(action, &QAction::changed, this, &ActionPushButtonTrevalo::OnChanged);
    connect(this, &QPushButton::clicked, action, &QAction::trigger);
}

QAction* ActionPushButtonTrevalo::GetAction() const
{
    return m_action;
}

void ActionPushButtonTrevalo::OnChanged()
{
    UpdateButtonStatusFromAction();
}

void ActionPushButtonTrevalo::UpdateButtonStatusFromAction()
{
    if (!m_action)
        return;
    // The menus' mnemonics stay theirs: a button with one would take Alt and
    // its letter from the menu bar.
    setText(m_flags.testFlag(Trevalo::UseActionText) ? UiUtilities::WithoutMnemonic(m_action->text()) : QString());
    setStatusTip(m_action->statusTip());
    setToolTip(m_action->toolTip());
    setIcon(m_flags.testFlag(Trevalo::UseActionIcon) ? m_action->icon() : QIcon());
    setEnabled(m_action->isEnabled());
    // A checkable action's state is the button's; a button its owner made
    // checkable (a page's button, marked while its page shows) keeps its
    // own across a change of an action that is not: a new tooltip or icon
    // took the mark off the shown page's button.
    if (m_action->isCheckable())
    {
        setCheckable(true);
        setChecked(m_action->isChecked());
    }
}
