#include "Utility/UI/PushButtonTrevalo.h"

#include "Application/Controller/ApplicationInstance.h"
#include "Application/Controller/Preferences.h"
#include "Utility/UI/IconPixmaps.h"

#include <QVariant>
#include <QEvent>
#include <QMenu>
#include <QPainter>

namespace
{
constexpr int differentValuesSize = 14;
constexpr int swapRenderSize = 1024;
} // namespace

PushButtonTrevalo::PushButtonTrevalo(QWidget* parent) : QPushButton(parent)
{
    setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    UpdateIcons(ApplicationInstance::IsDayMode());
    ConnectDayMode(this);
}

void PushButtonTrevalo::ConnectDayMode(QObject* receiver)
{
    if (Preferences* preferences = ApplicationInstance::GetPreferences())
        QObject::connect(preferences, SIGNAL(DayModeChanged(bool)), receiver, SLOT(OnDayModeChanged(bool)));
}

QPixmap PushButtonTrevalo::DifferentValuesPicture(bool dayMode)
{
    const QString path = dayMode ? QStringLiteral(":/Resources/kelvonStatusDifferentValues_day.svg")
                                 : QStringLiteral(":/Resources/kelvonStatusDifferentValues.svg");
    return IconPixmaps::Of(path, differentValuesSize);
}

void PushButtonTrevalo::PaintDifferentValues(QWidget* widget, Trevalo::StateFlags flags, const QPixmap& picture)
{
    if (!flags.testFlag(Trevalo::DifferentValues) || picture.isNull())
        return;
    QPainter painter(widget);
    painter.drawPixmap(widget->width() - differentValuesSize, 0, picture);
}

void PushButtonTrevalo::UpdateIcons(bool dayMode)
{
    m_differentValuesPicture = DifferentValuesPicture(dayMode);
    const QIcon& icon = dayMode ? m_iconDay : m_iconNight;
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
    UpdateIcons(ApplicationInstance::IsDayMode());
}

void PushButtonTrevalo::SetIconNight(const QIcon& icon)
{
    m_iconNight = icon;
    UpdateIcons(ApplicationInstance::IsDayMode());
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
    if (menu)
        menu->installEventFilter(this);
    QPushButton::setMenu(menu);
}

bool PushButtonTrevalo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == menu() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        SwapOnOffIcons();
    return QObject::eventFilter(watched, event);
}

void PushButtonTrevalo::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    PaintDifferentValues(this, m_stateFlags, m_differentValuesPicture);
}

void PushButtonTrevalo::SwapOnOffIcons()
{
    const QIcon current = icon();
    const QPixmap on = current.pixmap(swapRenderSize, swapRenderSize, QIcon::Normal, QIcon::On);
    const QPixmap off = current.pixmap(swapRenderSize, swapRenderSize, QIcon::Normal, QIcon::Off);
    QIcon swapped;
    if (!on.isNull() && !off.isNull())
    {
        swapped.addPixmap(on, QIcon::Normal, QIcon::Off);
        swapped.addPixmap(off, QIcon::Normal, QIcon::On);
    }
    setIcon(swapped);
}
