/*
 * Draws a push button that can carry a different-values picture in its corner, be dimmed, and
 * change its icon with the day mode. The icon setters and a change of day mode all go through
 * UpdateIcons, which picks the icon and drops the corner picture; paintEvent fetches that again
 * once the flag is set. The flag and dimming setters store a value and ask for a repaint. The
 * button's menu is watched through an event filter, which swaps the icon's on and off pictures as
 * the menu shows and hides.
 */
#include "Utility/UI/PushButtonTrevalo.h"

#include "Utility/Controller/ToolkitSettings.h"
#include "Utility/UI/IconPixmaps.h"

#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionButton>
#include <QVariant>

namespace
{
constexpr int differentValuesSize = 14;
// The longest side the swapped pictures are taken at, large so that a scalable icon is still
// scaled down when drawn.
constexpr int swapRenderSize = 1024;
int differentValuesPictureReads = 0;
} // namespace

PushButtonTrevalo::PushButtonTrevalo(QWidget* parent) : QPushButton(parent)
{
    setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    // Both icons are still null here, so this records the day mode and sets no icon.
    UpdateIcons(ToolkitSettings::Current().IsDayMode());
    ToolkitSettings::HearLook(this, &PushButtonTrevalo::OnDayModeChanged);
}

int PushButtonTrevalo::DifferentValuesPictureReadCount()
{
    return differentValuesPictureReads;
}

QPixmap PushButtonTrevalo::DifferentValuesPicture(bool dayMode)
{
    ++differentValuesPictureReads;
    const QString path = dayMode ? QStringLiteral(":/Resources/kelvonStatusDifferentValues_day.svg")
                                 : QStringLiteral(":/Resources/kelvonStatusDifferentValues.svg");
    return IconPixmaps::Of(path, differentValuesSize);
}

void PushButtonTrevalo::PaintDifferentValues(QWidget* widget, Trevalo::StateFlags flags, const QPixmap& picture)
{
    // Tested before a painter is opened on the widget. This belongs in that widget's paint event,
    // since Qt does not support painting on a widget outside it.
    if (!flags.testFlag(Trevalo::DifferentValues) || picture.isNull())
        return;
    QPainter painter(widget);
    PaintDifferentValues(painter, widget->width(), flags, picture);
}

void PushButtonTrevalo::PaintDifferentValues(
    QPainter& painter, int width, Trevalo::StateFlags flags, const QPixmap& picture)
{
    // On a button 100 wide the picture starts at 86 and ends at the right edge.
    if (flags.testFlag(Trevalo::DifferentValues) && !picture.isNull())
        painter.drawPixmap(width - differentValuesSize, 0, picture);
}

void PushButtonTrevalo::UpdateIcons(bool dayMode)
{
    // The different-values picture is read at the first paint that shows
    // it: tables make these controls by the thousand, few of them ever
    // with the flag.
    m_dayMode = dayMode;
    // Dropped so that the next paint with the flag fetches the variant of the new mode.
    m_differentValuesPicture = QPixmap();
    const QIcon& icon = dayMode ? m_iconDay : m_iconNight;
    // A null icon leaves the one shown before, so a button given only a day icon keeps it at
    // night.
    if (!icon.isNull())
        setIcon(icon);
    update();
}

void PushButtonTrevalo::OnDayModeChanged(bool dayMode)
{
    UpdateIcons(dayMode);
}

void PushButtonTrevalo::SetIconDay(const QIcon& icon)
{
    m_iconDay = icon;
    UpdateIcons(ToolkitSettings::Current().IsDayMode());
}

void PushButtonTrevalo::SetIconNight(const QIcon& icon)
{
    m_iconNight = icon;
    UpdateIcons(ToolkitSettings::Current().IsDayMode());
}

void PushButtonTrevalo::AddStateFlag(Trevalo::StateFlag flag)
{
    m_stateFlags |= flag;
    update();
}

void PushButtonTrevalo::RemoveStateFlag(Trevalo::StateFlag flag)
{
    m_stateFlags &= ~Trevalo::StateFlags(flag);
    update();
}

void PushButtonTrevalo::SetStateFlags(Trevalo::StateFlags flags)
{
    m_stateFlags = flags;
    update();
}

Trevalo::StateFlags PushButtonTrevalo::GetStateFlags() const
{
    return m_stateFlags;
}

void PushButtonTrevalo::setMenu(QMenu* menu)
{
    // A menu replaced later keeps this filter, but eventFilter does not act on it, as it compares
    // with the current menu.
    if (menu)
        menu->installEventFilter(this);
    QPushButton::setMenu(menu);
}

bool PushButtonTrevalo::eventFilter(QObject* watched, QEvent* event)
{
    // Show and hide swap once each, so the second undoes the first. The event still goes on to the
    // menu.
    if (watched == menu() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        SwapOnOffIcons();
    return QObject::eventFilter(watched, event);
}

void PushButtonTrevalo::SetDimmed(bool dimmed)
{
    if (m_dimmed == dimmed)
        return;
    m_dimmed = dimmed;
    update();
}

void PushButtonTrevalo::paintEvent(QPaintEvent* event)
{
    if (m_stateFlags.testFlag(Trevalo::DifferentValues) && m_differentValuesPicture.isNull())
        m_differentValuesPicture = DifferentValuesPicture(m_dayMode);
    if (!m_dimmed)
    {
        QPushButton::paintEvent(event);
        PaintDifferentValues(this, m_stateFlags, m_differentValuesPicture);
        return;
    }
    // The button's own picture on a transparent ground, as the effect
    // takes it (the painter set up as one on the widget is), then laid on
    // the ground at half its opacity.
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels, then told the ratio: 100 x 30 at a ratio of 1.5 makes 150 x 45
    // pixels, still painted in the widget's own units.
    QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setPen(palette().color(foregroundRole()));
        painter.setBrush(palette().brush(backgroundRole()));
        painter.setFont(font());
        painter.setLayoutDirection(layoutDirection());
        QStyleOptionButton option;
        initStyleOption(&option);
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        PaintDifferentValues(painter, width(), m_stateFlags, m_differentValuesPicture);
    }
    QPainter painter(this);
    // The opacity is laid on the finished picture; set while its parts were drawn, the button's
    // ground would show through its text and icon.
    painter.setOpacity(DimmedOpacity);
    painter.drawImage(0, 0, picture);
}

void PushButtonTrevalo::SwapOnOffIcons()
{
    const QIcon current = icon();
    const QPixmap on = current.pixmap(swapRenderSize, swapRenderSize, QIcon::Normal, QIcon::On);
    const QPixmap off = current.pixmap(swapRenderSize, swapRenderSize, QIcon::Normal, QIcon::Off);
    QIcon swapped;
    if (!on.isNull() && !off.isNull())
    {
        // With picture A for off and B for on, the new icon has B for off and A for on, so an
        // unchecked button now shows B.
        swapped.addPixmap(on, QIcon::Normal, QIcon::Off);
        swapped.addPixmap(off, QIcon::Normal, QIcon::On);
    }
    setIcon(swapped);
}
