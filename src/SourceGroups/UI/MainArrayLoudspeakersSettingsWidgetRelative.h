#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

#include <memory>

class ApplicationExtended_Interface;
class Loudspeaker;
class MainArrayController;
class Ui_MainArrayLoudspeakersSettingsWidgetRelativeClass;

// Two buttons that lower or raise the level of the selected cabinets of a
// main array by one step (0.5 dB, 1 dB with Ctrl held); a linked cabinet
// follows the cabinet it is linked to.
class MainArrayLoudspeakersSettingsWidgetRelative : public QWidget
{
    Q_OBJECT

public:
    MainArrayLoudspeakersSettingsWidgetRelative(ApplicationExtended_Interface* app, QWidget* parent);
    ~MainArrayLoudspeakersSettingsWidgetRelative() override;

    void SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers);
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers() const;
    void SetEnabled(bool enabled);
    void UpdateWidgetsWidth(QSharedPointer<MainArrayController> mainArray);
    // Steps every unlinked cabinet; true when a level changed.
    bool StepLevels(bool raise, bool coarse);

public slots:
    void on_pbLevelDec_clicked();
    void on_pbLevelInc_clicked();

private:
    // The form; the generated header stays inside the library.
    std::unique_ptr<Ui_MainArrayLoudspeakersSettingsWidgetRelativeClass> ui;
    ApplicationExtended_Interface* m_app = nullptr;
    QList<QSharedPointer<Loudspeaker>> m_loudspeakers;
    bool m_enabled = true;
};
