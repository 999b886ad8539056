/*
 * Builds a Qt panel that edits a list of source groups through a form generated by uic. Control
 * arrives from two sides: the slots starting with On take notifications about groups, arrays,
 * devices and channels, plus the link mode buttons, while those starting with on_ take edits from
 * single form widgets. The private Update and Recreate helpers each cover one section of the form.
 * They share the group list and two channel pointers, and the paired connect and disconnect
 * helpers must follow every change to these, or signals from an object no longer shown would still
 * reach the panel.
 */
#pragma once

#include "ui_SourceGroupVeloxSettingsWidget.h"

#include "Common/Controller/Common.h"
#include "Devices/Data/Amplifier.h"

#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QWidget>

// Forward declarations are enough because these types appear here only as pointers, references or
// template arguments; code that calls their members needs the full headers.
class ApplicationExtended_Interface;
class AmplifierOutputChannel;
class AudioNetworkDevice_Abstract;
class FunctionGroup;
class Loudspeaker;
class MainArrayController;
class QAbstractButton;
class QButtonGroup;
class SourceGroup_Abstract;

// The remote-control settings of the selected source groups: series and
// cabinet count of an additional amplifier group, the link mode and
// relinking, the amplifier model and count, start IDs and input settings
// of the group (L) and its pair partner (R), configuring the devices, the
// inclinometer and the assignment of signal-engine outputs. It follows the
// source-groups manager's selection itself.
class SourceGroupVeloxSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    SourceGroupVeloxSettingsWidget(ApplicationExtended_Interface* application, QWidget* parent);
    ~SourceGroupVeloxSettingsWidget() override;

    // Returns a copy of the list whose shared pointers keep the groups alive for as long as the
    // caller holds it, even if the selection changes meanwhile.
    QList<QSharedPointer<SourceGroup_Abstract>> GetSourceGroups() const { return m_groups; }
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakersL() const;
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakersR() const;
    AmplifierOutputChannel* GetLeftChannel() const { return m_leftChannel; }
    AmplifierOutputChannel* GetRightChannel() const { return m_rightChannel; }
    // How often the panel refreshed itself as a whole, for the tests.
    int GetUpdateCount() const { return m_updateCount; }
    // The reference is const, but the form's members are pointers, so a caller can still operate
    // the widgets through it. They are valid only while this panel exists.
    const Ui_sourceGroupVeloxSettingsWidgetClass& Form() const { return m_ui; }

private slots:
    void OnSourceGroupsSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    void OnSourceGroupAdded();
    void OnSourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& group);
    void OnApplicationReset();
    void OnSourceGroupReset();
    void OnLoudspeakerCountChanged();
    void OnAmplifierTypeChanged();
    void OnPossibleAmplifierTypesChanged(const QStringList& models);
    void OnDefaultRemIdChanged();
    void OnLinkModeChanged();
    // Has the signature of QButtonGroup::buttonClicked, which follows a click and not a setChecked
    // call, so showing a mode in code does not come back here as an edit.
    void OnLinkModeButtonClicked(QAbstractButton* button);
    void OnMainArrayBeamcraftEnabledChanged();
    void OnMainArrayPairChanged();
    void OnTiltmarkEnabledChanged();
    void OnTiltmarkRemoteIdChanged();
    void OnVisibilityUpdateOfElementsNecessary();
    void OnAmplifierCountChanged();
    void OnSourceGroupFunctionGroupChanged(FunctionGroup* oldGroup, FunctionGroup* newGroup);
    void OnNextArrayAdded(const QSharedPointer<MainArrayController>& next);
    void OnNextArrayRemoved(const QSharedPointer<MainArrayController>& next);
    void OnAudioNetworkDevicesChanged();
    void OnAudioNetworkDeviceNameChanged(AudioNetworkDevice_Abstract* device);
    void OnPartsChanged();
    void OnInputSettingsChanged();
    void OnLoudspeakerLinkedChanged();
    // Carries no argument, so the signal itself does not say whether the left or right channel is
    // going. Both are raw pointers and would dangle if kept after the deletion.
    void OnAmplifierChannelAboutToDelete();

    // The on_object_signal names are what connectSlotsByName matches at run time. Renaming a form
    // widget or slot still compiles but loses the connection. currentIndexChanged also fires when
    // code fills, clears or selects in the box, unlike activated, which needs a user's choice.
    void on_cbxLoudspeakerSeries_currentIndexChanged(int index);
    // editingFinished comes on Return as well as on loss of focus, so it can arrive with the value
    // unchanged.
    void on_ledNoOfCabinets_editingFinished();
    void on_pbLinkCabinets_clicked();
    void on_cbxAmplifierType_activated(int index);
    void on_pbConfigureDevices_clicked();
    void on_ledStartIDL_editingFinished();
    void on_ledStartIDR_editingFinished();
    void on_cbxInputTypeL_currentIndexChanged(int index);
    void on_cbxInputTypeR_currentIndexChanged(int index);
    void on_cbxInputSourceL_currentIndexChanged(int index);
    void on_cbxInputSourceR_currentIndexChanged(int index);
    void on_pbTiltmark_StateChanged(Qt::CheckState state);
    void on_ledTiltmarkIDL_editingFinished();
    void on_ledTiltmarkIDR_editingFinished();
    void on_cbxMatrixonDevice_currentIndexChanged(int index);
    void on_cbxMatrixonChannel_currentIndexChanged(int index);
    void on_pbAutoAssign_clicked();

private:
    // Narrows the columns where the dock is narrow.
    void NarrowWhereTheDockIs();
    void SetSourceGroups(const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    void Update();
    void ConnectSignals(const QSharedPointer<SourceGroup_Abstract>& group);
    void DisconnectSignals(const QSharedPointer<SourceGroup_Abstract>& group);
    void ConnectNextArraySignals(const QSharedPointer<MainArrayController>& next);
    void DisconnectNextArraySignals(const QSharedPointer<MainArrayController>& next);
    // Handles both directions through its flag: true connects, false disconnects, so one list of
    // signals can serve both.
    void ConnectCabinetSignals(const QList<QSharedPointer<Loudspeaker>>& cabinets, bool connectThem);
    void ConnectSignals(AmplifierOutputChannel* channel);
    void DisconnectSignals(AmplifierOutputChannel* channel);
    // Takes the pointer by reference so that the same code can reseat either m_leftChannel or
    // m_rightChannel.
    void TakeChannel(AmplifierOutputChannel*& member, AmplifierOutputChannel* candidate);
    void RecreatePossibleLoudspeakerSeries(const QSharedPointer<SourceGroup_Abstract>& group);
    void SwitchLinkMode(Trevalo::LinkMode mode);

    void UpdateOutputChannels();
    void RecreateInputSettings();
    void UpdateInputSettings();
    void UpdateInputSettingsEnabledState();
    void UpdateInputSettingsDifferentValuesStates();
    void UpdateAmplifierType();
    void UpdateAmplifierTypeDifferentValuesState();
    void UpdateAmplifierCount();
    void UpdateAmplifierCountCaption();
    void UpdateAmplifierInputModeCaptions();
    void UpdateStartIds();
    void UpdateNoOfCabinets();
    void UpdateLinkCabinetsEnabledState();
    void UpdateLinkModeChanged();
    void UpdateMultiselection();
    void UpdateVisibilityOfElements();
    void UpdateTiltmarkEnabledState();
    void UpdateTiltmarkRemoteIds();
    void UpdateMatrixonDevices();
    void UpdateMatrixonChannels();
    void UpdateMatrixonEnabledStates();
    void RecreateMatrixonSection();
    void EditTiltmarkId(QLineEdit* field, MainArrayController* array);

    // The single selected group, or null.
    SourceGroup_Abstract* Single() const;
    MainArrayController* SingleMainArray() const;
    // Unlike the two getters above, this returns a shared pointer, which holds the partner alive
    // while the caller uses it.
    QSharedPointer<MainArrayController> Partner() const;
    bool IsConfiguringDevices() const;

    ApplicationExtended_Interface* m_application = nullptr;
    Ui_sourceGroupVeloxSettingsWidgetClass m_ui;
    QList<QSharedPointer<SourceGroup_Abstract>> m_groups;
    // QMap iterates in ascending key order, so walking the texts follows the numeric order of the
    // enum, not the order of insertion.
    QMap<Amplifier::DeviceInputMode, QString> m_linnetInputModes;
    QMap<Amplifier::DeviceInputMode, QString> m_ospreyInputModes;
    AmplifierOutputChannel* m_leftChannel = nullptr;
    AmplifierOutputChannel* m_rightChannel = nullptr;
    QButtonGroup* m_linkModeButtons = nullptr;
    int m_updateCount = 0;
};
