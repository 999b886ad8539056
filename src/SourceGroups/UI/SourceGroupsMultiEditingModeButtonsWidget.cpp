/*
 * Builds a centred checkable button inside a styled frame and turns its check state into the
 * EditingModeChanged signal. The button itself stores the mode and whether relative editing is
 * enabled, so the getters read both back from it. A click arrives through toggled and
 * OnBtnToggled, a change by code through SetEditingMode, and both end in the same signal.
 */
#include "SourceGroups/UI/SourceGroupsMultiEditingModeButtonsWidget.h"

#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/UiUtilities.h"

#include <QHBoxLayout>

SourceGroupsMultiEditingModeButtonsWidget::SourceGroupsMultiEditingModeButtonsWidget(QWidget* parent) : QWidget(parent)
{
    auto* inner = new QWidget(this);
    m_button = new PushButtonTrevalo(inner);
    m_button->setObjectName(QStringLiteral("pbRelativeEditing"));
    m_button->setText(tr("Relative"));
    m_button->setFixedSize(124, 23);
    m_button->setCheckable(true);
    // Checked before the connect below, so the starting mode is not announced.
    m_button->setChecked(true);
    m_button->setToolTip(tr("Check to edit data in a relative way"));
    UiUtilities::SetCustomStyleSheet(m_button, QStringLiteral("buttonKelvonDefault"));
    auto* innerLayout = new QHBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(0);
    innerLayout->setAlignment(Qt::AlignCenter);
    innerLayout->addWidget(m_button);
    UiUtilities::SetCustomStyleSheet(inner, QStringLiteral("widgetKelvonSelected"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(inner);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    connect(m_button, &QPushButton::toggled, this, &SourceGroupsMultiEditingModeButtonsWidget::OnBtnToggled);
}

void SourceGroupsMultiEditingModeButtonsWidget::SetEditingMode(bool relative)
{
    {
        // Without the blocker a real change would emit EditingModeChanged twice, once through
        // OnBtnToggled and once below. With it, even setting the mode already shown emits exactly
        // once.
        const QSignalBlocker blocker(m_button);
        m_button->setChecked(relative);
    }
    emit EditingModeChanged(relative);
}

void SourceGroupsMultiEditingModeButtonsWidget::SetRelativeEditingEnabled(bool enabled)
{
    m_button->setEnabled(enabled);
    update();
}

bool SourceGroupsMultiEditingModeButtonsWidget::IsRelative() const
{
    return m_button->isChecked();
}

bool SourceGroupsMultiEditingModeButtonsWidget::IsRelativeEditingEnabled() const
{
    return m_button->isEnabled();
}

void SourceGroupsMultiEditingModeButtonsWidget::OnBtnToggled()
{
    emit EditingModeChanged(m_button->isChecked());
}
