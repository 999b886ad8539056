#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QList>
#include <QTimer>

class QFont;

// The blinking of the channel tables' "Not distinct" cells: the cells that
// show it, a repeating timer that runs only while there are any, and the
// bold-or-normal state it toggles. The models call Update from their data
// function, so the set follows what the view last painted.
class ChannelTableBlinker : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultIntervalMs = 500;

    explicit ChannelTableBlinker(QObject* parent);

    // A valid add joins the set (once), a valid remove leaves it; then the
    // timer starts or stops (and the state falls back to normal) to match.
    void Update(const QModelIndex& add, const QModelIndex& remove);
    bool IsBold() const { return m_bold; }
    bool IsRunning() const { return m_timer.isActive(); }
    int CellCount() const { return m_cells.size(); }
    // The blink period; tests shorten it.
    void SetInterval(int milliseconds);
    int Interval() const { return m_interval; }
    // The font of a blinking cell in the current state: weight 75 or 50.
    QFont Font() const;
    void Toggle() { m_bold = !m_bold; }

signals:
    // One blink period passed: the model toggles and repaints.
    void Timeout();

private:
    QTimer m_timer;
    QList<QPersistentModelIndex> m_cells;
    bool m_bold = false;
    int m_interval = DefaultIntervalMs;
};
