/*
 * Keeps two icons and shows the one for the current mode as the label's pixmap, choosing again
 * whenever an icon is set or the mode changes. Painting is left to QLabel unless an elide mode is
 * set; then the text is drawn here directly.
 */
#include "Utility/UI/LabelTrevalo.h"

#include "Utility/Controller/ToolkitSettings.h"
#include "Utility/UI/PushButtonTrevalo.h"

#include <QPainter>

LabelTrevalo::LabelTrevalo(QWidget* parent) : QLabel(parent)
{
    UpdateIcons(ToolkitSettings::Current().IsDayMode());
    ToolkitSettings::HearLook(this, &LabelTrevalo::OnDayModeChanged);
}

void LabelTrevalo::UpdateIcons(bool dayMode)
{
    const QIcon& icon = dayMode ? m_iconDay : m_iconNight;
    // setPixmap would replace the label's text, so a label without an icon for this mode keeps
    // what it shows. In the constructor both icons are still null.
    if (!icon.isNull())
    {
        const int side = sizeHint().height();
        setPixmap(icon.pixmap(side, side, QIcon::Normal, QIcon::Off));
    }
    update();
}

void LabelTrevalo::OnDayModeChanged(bool dayMode)
{
    UpdateIcons(dayMode);
}

void LabelTrevalo::SetIconDay(const QIcon& icon)
{
    m_iconDay = icon;
    UpdateIcons(ToolkitSettings::Current().IsDayMode());
}

void LabelTrevalo::SetIconNight(const QIcon& icon)
{
    m_iconNight = icon;
    UpdateIcons(ToolkitSettings::Current().IsDayMode());
}

Qt::TextElideMode LabelTrevalo::GetElideMode() const
{
    return m_elideMode;
}

void LabelTrevalo::SetElideMode(const Qt::TextElideMode& mode)
{
    if (m_elideMode == mode)
        return;
    m_elideMode = mode;
    update();
}

void LabelTrevalo::paintEvent(QPaintEvent* event)
{
    // Past this branch QLabel paints nothing: neither a pixmap nor rich text appears while an
    // elide mode is set.
    if (m_elideMode == Qt::ElideNone)
    {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QString elided = painter.fontMetrics().elidedText(text(), m_elideMode, width() - 2 * indent());
    painter.drawText(QRect(indent(), 0, width(), height()), static_cast<int>(alignment()), elided);
}
