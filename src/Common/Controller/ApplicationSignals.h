#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"

#include <QObject>

// What the application tells the model and the views that follow it: a
// project replaced or about to be, the venue reset, the page shown, the
// network tab chosen, the title's changed state. ApplicationExtended_Interface
// is no QObject, so whoever implements it owns one of these and emits
// through it; a page connects here and never needs the implementation's
// class. Receivers are called in the order they connected, whichever of
// them sits in which layer. GUI thread only.
class ApplicationSignals : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // A project is about to be cleared or replaced: let go of what shows it.
    void AboutToReset();
    // Another project (opened, new, put back, read from memory) is in place.
    void ApplicationReset();
    // The venue was replaced by an import or a read.
    void VenueReset();
    void RoomSettingsAboutToBeChanged();
    void RoomSettingsChanged();
    void SelectedViewChanged(ApplicationExtended_Interface::ViewType view);
    void AudioNetworkDevicesTabSelected(bool selected);
    void AudioNetworkingWarningStateChanged(bool warning);
    // The title's "*": whether the project differs from its file.
    void Changed(bool changed);
    void HintMsgEmptyProjToBeShownChanged(bool shown);
    void AcousticChanged();
    void ArrivalTimesTestpointChanged();
    void PartListChanged();
    void PossibleAmplifierTypesChanged();
    // At the start of a save: a view that holds an edit the model has not
    // taken yet (a new entry not stored) takes it now; one that cannot
    // (a name refused, a replacement declined) sets *taken to false and
    // the save does not go on.
    void TakingPendingEdits(bool* taken);
};
