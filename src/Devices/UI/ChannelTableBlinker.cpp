/*
 * Keeps the set of blinking cells and runs a repeating timer only while that set has members. The
 * timer's tick is passed on as the Timeout signal; the bold state changes only when the receiver
 * calls Toggle.
 */
#include "Devices/UI/ChannelTableBlinker.h"

#include <QFont>

#include <algorithm>

ChannelTableBlinker::ChannelTableBlinker(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &ChannelTableBlinker::Timeout);
}

void ChannelTableBlinker::Update(const QModelIndex& add, const QModelIndex& remove)
{
    // A persistent index of a removed row turns invalid: it blinks no more.
    m_cells.erase(std::remove_if(m_cells.begin(), m_cells.end(),
                      [](const QPersistentModelIndex& cell) { return !cell.isValid(); }),
        m_cells.end());
    if (add.isValid() && !m_cells.contains(QPersistentModelIndex(add)))
        m_cells.append(QPersistentModelIndex(add));
    if (remove.isValid())
        m_cells.removeAll(QPersistentModelIndex(remove));
    if (m_cells.isEmpty() && m_timer.isActive())
    {
        m_timer.stop();
        // Without this reset the next cell to join could start out bold.
        m_bold = false;
    }
    else if (!m_cells.isEmpty() && !m_timer.isActive())
        m_timer.start(m_interval);
}

void ChannelTableBlinker::SetInterval(int milliseconds)
{
    m_interval = milliseconds;
    // Restarting applies the new interval at once and begins the current period afresh.
    if (m_timer.isActive())
        m_timer.start(m_interval);
}

QFont ChannelTableBlinker::Font() const
{
    QFont font;
    font.setWeight(m_bold ? 75 : 50);
    return font;
}
