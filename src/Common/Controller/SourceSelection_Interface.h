#pragma once

#include <QtGlobal>

class QObject;

// The source-group selection as the view manager follows it: which mapping
// frequency the selected group's view computes at, and the source and
// cabinet chosen for alignment. The project root provides it beside
// Project_Interface; callers cross-cast the project they know
// (dynamic_cast). GUI thread.
class SourceSelection_Interface
{
public:
    // The first selected source group, as far as its mapping frequency
    // depends on it.
    enum SelectedSourceKind : int
    {
        SelectedNone = 0,
        SelectedMainArray = 1,
        // A horizontally mounted main array of a wide-splay series.
        SelectedArcArray = 2,
        SelectedPointSourceGroup = 3,
        SelectedSubArray = 4,
        SelectedOther = 5
    };

    virtual SelectedSourceKind GetSelectedSourceKind() const = 0;
    // Unique id of the source group chosen for alignment; 0 for none.
    virtual quint64 GetSourceForAlignmentUniqueId() const = 0;
    // Unique id of the alignment cabinet when the source for alignment is a
    // point-source group with one chosen; 0 otherwise.
    virtual quint64 GetLoudspeakerForAlignmentUniqueId() const = 0;
    // The object that emits SourcesSelected, SourceForAlignmentChanged and
    // LoudspeakerForAlignmentChanged once the selection has changed; null
    // while there are no source groups.
    virtual QObject* GetSourceSelectionNotifier() const = 0;

protected:
    // The project is destroyed as itself, never through this interface.
    ~SourceSelection_Interface() = default;
};
