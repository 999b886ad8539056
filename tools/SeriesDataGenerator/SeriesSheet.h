#pragma once

#include "AcousticModel.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class SheetChecker;

// One generated resource whose content is fixed by the sheet alone.
struct SheetResource
{
    QString file;
    QJsonObject json;
};

// A controller setup: its JSON members as written, plus the acoustic model
// whose curves the generator adds.
struct SheetSetup
{
    QString file;
    QString acoustics;
    QJsonObject json;
};

// A speaker id as the remote-driver database lists it.
struct SheetSpeaker
{
    int speakerId = 0;
    int speakerClass = 0;
    QString name;
    QStringList amplifiers;
    // The series whose sheet lists this speaker; empty: this sheet.
    QString owner;
};

// The reviewed source sheet of one loudspeaker series, read, checked and
// resolved into what the resource writers need: descriptor and rigging JSON
// complete but for the computed parts, the acoustic models behind balloons
// and controller setups, the spectral-desire curve and the part numbers.
// Every fault is reported through the checker with file, item and field.
class SeriesSheet
{
public:
    // Reads the sheet at path. Other sheets it borrows rigging parts from
    // are looked up in the same folder.
    static SeriesSheet Load(const QString& path, SheetChecker& checker);

    QString series;
    int seriesId = 0;
    QString sheetPath;
    QMap<QString, AcousticModel> acoustics;
    QList<SheetSetup> setups;
    QList<SheetResource> cabinets;
    QList<SheetResource> rigging;
    QString spectralDesireFile;
    QVector<double> spectralDesire;
    // Part name → part number, for cabinets, rigging parts and accessories.
    QMap<QString, QString> parts;
    // Constants the series plug-in answers (breaking loads, load limits).
    QMap<QString, double> constants;
    QList<SheetSpeaker> speakers;
    // Speakers another series' sheet lists (the same amplifier speaker
    // shipped by both), with the amplifiers this sheet offers them on.
    QList<SheetSpeaker> borrowedSpeakers;
    // The first driver version of the amplifiers that carries this
    // series' filters.
    int firstDriverVersion = 4;

    static const QStringList AmplifierModels;
    static const QStringList LoudspeakerTypes;
    static const QStringList CabinetShapes;
    static const QStringList RiggingKinds;
};
