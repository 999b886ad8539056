#pragma once

#include "Common/Controller/Common.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class LoudspeakerSeries_Interface;
class Project_Interface;
class QObject;

// What the part list of a project counts, shared by the part-list page, its
// printouts and the CSV export so that all of them book every part alike.
// A group whose cabinets come from several series (an additional amplifier
// group of mixed series, a mixed SUB array) is booked under each series of
// its cabinets, never under its own mixed series. Reads the project only.
namespace PartListModel
{
// The pseudo part number whose count above 0 announces a note; its part
// name is the note's text.
extern const QString HintPartNumber;
// The name of the rigging sub-section of a series; fixed text.
extern const QString RiggingPartsCaption;

// The article numbers of the maker's devices the part list counts: the
// seven amplifiers first, then the network bridge and the signal engine.
const QList<QPair<QString, Trevalo::DeviceModel>>& DeviceParts();
// PartAll: every device article number; PartAmplifiers: the amplifiers'.
QStringList DevicePartNumbers(Trevalo::PartType type);

// The series a loudspeaker plug-in object implements; null for null or for
// another object.
LoudspeakerSeries_Interface* AsSeries(QObject* object);
// The loaded series plug-ins in the order they are listed.
QList<LoudspeakerSeries_Interface*> LoadedSeries();

// The distinct series names the project's groups use, in order of first
// use: the series of every main array, point-source group and additional
// amplifier group (of each cabinet for a group of mixed series), then those
// of the SUB arrays' cabinets.
QStringList SeriesInUse(const Project_Interface* project);
// The distinct series names of the groups (SourceGroup_Abstract), in order
// of first use: a SUB array's and a mixed group's are those of its
// cabinets.
QStringList SeriesOfGroups(const QList<const QObject*>& groups);

// The parts with this number in the groups of one series, whole project.
// 0 for a null series or project.
int PartCount(const Project_Interface* project, const LoudspeakerSeries_Interface* series, const QString& partNumber);

// Whether a group (a SourceGroup_Abstract) has cabinets of the series.
bool GroupUsesSeries(const QObject* group, const LoudspeakerSeries_Interface* series);

// The devices of the model named partName that the project needs: the
// distinct amplifiers of that model used by groups of the kinds, plus the
// network devices of that type.
int DeviceCount(
    const Project_Interface* project, const QString& partName, const QList<Trevalo::SourceGroupType>& types);
// DeviceCount for many part names: the amplifiers are counted once, when
// it is made.
class DeviceCounter
{
public:
    DeviceCounter(const Project_Interface* project, const QList<Trevalo::SourceGroupType>& types);
    int Count(const QString& partName) const;

private:
    const Project_Interface* m_project = nullptr;
    QHash<Trevalo::DeviceModel, int> m_amplifiers;
};
// Main arrays, SUB arrays, point-source groups, additional amplifier groups.
QList<Trevalo::SourceGroupType> AllGroupTypes();
} // namespace PartListModel
