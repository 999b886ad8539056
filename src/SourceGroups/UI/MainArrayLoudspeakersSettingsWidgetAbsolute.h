#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

#include <functional>
#include <memory>

class ApplicationExtended_Interface;
class ComboBox;
class Loudspeaker;
class MainArrayController;
class Ui_MainArrayLoudspeakersSettingsWidgetAbsoluteClass;

// One row of editors (link, type, controller setup, level, HF compensation,
// splay angle) whose value goes to every listed cabinet of a main array at
// once. An editor shows the value the cabinets share; where they differ it
// shows the last cabinet's value with the different-values mark. A list box
// offers only what every listed cabinet allows.
class MainArrayLoudspeakersSettingsWidgetAbsolute : public QWidget
{
    Q_OBJECT

public:
    // With a null application the editor stays an empty widget.
    MainArrayLoudspeakersSettingsWidgetAbsolute(ApplicationExtended_Interface* app, QWidget* parent);
    ~MainArrayLoudspeakersSettingsWidgetAbsolute() override;

    // A null array first stops listening to the listed cabinets.
    void SetMainArray(const QSharedPointer<MainArrayController>& mainArray);
    // An empty list only stops listening: the editors keep what they show.
    void SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers);
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers() const;
    // Recorded only; the panel passes whether several cabinets are selected.
    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    // Compact widths for flown arrays whose series offers compression mode.
    void UpdateWidgetsWidth();

private slots:
    void on_cbxLoudspeakerType_activated(int index);
    void on_cbxSpeakerSetup_activated(int index);
    void on_cbxHFC_activated(int index);
    void on_cbxSplayAngle_activated(int index);
    void on_pbLink_StateChanged(Qt::CheckState state) const;
    void OnLoudspeakerTypeChanged();
    void OnLoudspeakerSetupChanged();
    void OnLevelChanged();
    void OnLevelValueChanged();
    void OnLinkedChanged();
    void OnSplayAngleChanged();
    void OnSwitchChanged();

private:
    void UpdateLoudspeakerTypes();
    void UpdateSetups();
    void UpdateHFCs();
    void UpdateSplayAngles();
    void UpdateLevel();
    void UpdateLinking();
    // Applies a choice to every listed cabinet and clears the mark of the
    // box named.
    void ApplyChoice(ComboBox* markedBox, const std::function<void(Loudspeaker&)>& apply);
    void Connect(const QSharedPointer<Loudspeaker>& cabinet);
    void Disconnect(const QSharedPointer<Loudspeaker>& cabinet);
    int MeasuringUnits() const;
    bool IsAirAbsorptionOn() const;

    // The form; the generated header stays inside the library.
    std::unique_ptr<Ui_MainArrayLoudspeakersSettingsWidgetAbsoluteClass> ui;
    ApplicationExtended_Interface* m_app = nullptr;
    QList<QSharedPointer<Loudspeaker>> m_loudspeakers;
    bool m_enabled = true;
    QSharedPointer<MainArrayController> m_mainArray;
};
