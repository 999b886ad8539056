#pragma once

#include <QIcon>
#include <QLabel>

// A label that shows a day or night icon as its pixmap, or its text elided
// to its width.
class LabelTrevalo : public QLabel
{
    Q_OBJECT

public:
    explicit LabelTrevalo(QWidget* parent = nullptr);

    void UpdateIcons(bool dayMode);
    void SetIconDay(const QIcon& icon);
    void SetIconNight(const QIcon& icon);
    Qt::TextElideMode GetElideMode() const;
    void SetElideMode(const Qt::TextElideMode& mode);

public slots:
    void OnDayModeChanged(bool dayMode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode m_elideMode = Qt::ElideNone;
    QIcon m_iconDay;
    QIcon m_iconNight;
};
