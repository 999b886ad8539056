#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class Loudspeaker;
class MainArrayController;

// The editor of the selected cabinets of a main array with absolute values.
// This least form keeps what the panel hands it; the editor's own files
// bring its fields.
class MainArrayLoudspeakersSettingsWidgetAbsolute : public QWidget
{
    Q_OBJECT

public:
    MainArrayLoudspeakersSettingsWidgetAbsolute(ApplicationExtended_Interface* application, QWidget* parent);

    void SetMainArray(const QSharedPointer<MainArrayController>& mainArray);
    void SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers);
    // Records the flag; nothing visible changes.
    void SetEnabled(bool enabled);
    void UpdateWidgetsWidth();

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<MainArrayController> m_mainArray;
    QList<QSharedPointer<Loudspeaker>> m_loudspeakers;
    bool m_enabled = true;
};
