#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class Loudspeaker;
class SubArray;

// The editor of the SUB positions selected in the cabinet table, with
// absolute values. This form holds what the SUB-array panel hands it.
class SubArrayLoudspeakerSettingsWidgetAbsolute : public QWidget
{
    Q_OBJECT

public:
    SubArrayLoudspeakerSettingsWidgetAbsolute(
        ApplicationExtended_Interface* app, QSharedPointer<SubArray> subArray, QWidget* parent);

    void SetEnabled(bool enabled);
    void SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers);
    void SetSubArray(QSharedPointer<SubArray> subArray);

    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers() const { return m_loudspeakers; }
    QSharedPointer<SubArray> GetSubArray() const { return m_subArray; }

private:
    ApplicationExtended_Interface* m_app = nullptr;
    QSharedPointer<SubArray> m_subArray;
    QList<QSharedPointer<Loudspeaker>> m_loudspeakers;
};
