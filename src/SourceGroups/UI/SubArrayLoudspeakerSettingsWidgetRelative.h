#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class Loudspeaker;

// The editor of the SUB positions selected in the cabinet table, with
// increment and decrement buttons. This form holds what the SUB-array panel
// hands it.
class SubArrayLoudspeakerSettingsWidgetRelative : public QWidget
{
    Q_OBJECT

public:
    SubArrayLoudspeakerSettingsWidgetRelative(ApplicationExtended_Interface* app, QWidget* parent);

    void SetEnabled(bool enabled);
    void SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers);

    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers() const { return m_loudspeakers; }

private:
    ApplicationExtended_Interface* m_app = nullptr;
    QList<QSharedPointer<Loudspeaker>> m_loudspeakers;
    bool m_enabled = false;
};
