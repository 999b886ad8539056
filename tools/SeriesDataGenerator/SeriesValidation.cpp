/*
 * Reads the generated resources of a series back through the descriptor classes and compares what
 * these return with the sheet and with the acoustic model behind each balloon. Run registers the
 * resource bundle, opens the optional database, checks the cabinets and then hands over to
 * ValidateKeyedBalloons and ValidateRigging, which append to the same report text. Mismatches are
 * collected in a ReturnData rather than ending the run, so one pass lists the problems of many
 * parts. The balloon figures rest on the small helpers at the top, which query a source point by
 * frequency and angle in degrees.
 */
#include "SeriesValidation.h"

#include "SeriesSheet.h"
#include "SetupCurves.h"
#include "SourceModel.h"

#include "Devices/Data/DspChannelDescriptor.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"
#include "Loudspeaker/Data/SourcePointDescriptor.h"
#include "Mechanics/Data/RiggingHardwareDescriptor.h"

#include <QJsonArray>
#include <QResource>
#include <QSqlDatabase>

#include <cmath>

namespace
{

// Ascending, with 8 kHz last: the table code in Run puts a slash after each cell below 8000 Hz,
// and the column headings name these four values. A change here has to be made there too.
const double Frequencies[] = {1000.0, 2000.0, 4000.0, 8000.0};

// Half of a beamwidth: the first angle off axis, in 0.25° steps, at which
// the level has fallen 6 dB below the on-axis level, interpolated in dB.
double HalfBeamwidth(const SourcePointDescriptor& source, double frequency, double phi)
{
    // Levels are taken relative to this pressure, so a silent axis would divide by zero; such a
    // source gets a half width of 0°.
    const double axis = source.GetBalloonData("default", frequency, 0.0, phi, false, 0.0).abs();
    if (axis <= 0.0)
        return 0.0;
    // The search starts on the axis, where the relative level is 0 dB by definition.
    double previousLevel = 0.0;
    for (double theta = 0.25; theta <= 180.0; theta += 0.25)
    {
        // The floor of 1e-9 keeps the logarithm finite when the balloon returns zero pressure in a
        // null.
        const double level = 20.0
            * std::log10(
                std::max(source.GetBalloonData("default", frequency, theta, phi, false, 0.0).abs(), 1e-9) / axis);
        // The previous level is above -6 dB here, or the loop would have ended earlier, so the
        // divisor is positive. With -5.9 dB at 44.75° and -6.1 dB at 45° the result is 45 - 0.25 *
        // 0.1 / 0.2 = 44.875°.
        if (level <= -6.0)
            return theta - 0.25 * (-6.0 - level) / (previousLevel - level);
        previousLevel = level;
    }
    // The level never fell by 6 dB, so this half counts as fully open. Two such halves add up to
    // 360°, which Cell prints as "omni".
    return 180.0;
}

// The on-axis level of a directivity set at 1 kHz, dB; the coding keeps it
// at 0 dB.
double OnAxisLevel(const SourcePointDescriptor& source, const QString& key)
{
    // Zero pressure is floored at 1e-9 and comes out as -180 dB, far outside the 0.01 dB that the
    // callers accept.
    return 20.0 * std::log10(std::max(source.GetBalloonData(key, 1000.0, 0.0, 0.0, false, 0.0).abs(), 1e-9));
}

// The model's own front-to-back ratio at 63 Hz, dB.
double ModelFrontToBack(const AcousticModel& model)
{
    // Computed straight from the model, without the balloon file, so it can serve as the expected
    // value for what is read back. The rear angle is in radians here, while the balloon queries
    // take 180 degrees.
    const SourceModel sourceModel(model);
    return 20.0 * std::log10(sourceModel.Pressure(63.0, 0.0, 0.0).abs() / sourceModel.Pressure(63.0, M_PI, 0.0).abs());
}

// Within the coding's resolution, unless the rear lies below the coded
// range.
bool FrontToBackMatches(double measured, double expected)
{
    // An expected 20 dB accepts 19.5 to 20.5 dB. From an expected 48 dB upwards the measured value
    // is ignored, so a model ratio of 55 dB passes with whatever the balloon gives.
    return std::fabs(measured - expected) <= 0.5 || expected >= 48.0;
}

// Each cell is five characters wide for values up to five digits; four cells and three slashes
// fill the 23 characters of the report column.
QString Cell(double value)
{
    return value >= 360.0 ? QString("omni").rightJustified(5) : QString::number(value, 'f', 0).rightJustified(5);
}

} // namespace

// Adds the two opposite halves of the plane, so an asymmetric pattern is measured correctly: 45°
// on one side and 50° on the other give 95°. Run passes phi 0 for the horizontal and 90 for the
// vertical plane.
double SeriesValidation::Beamwidth(const SourcePointDescriptor& source, double frequency, double phi)
{
    return HalfBeamwidth(source, frequency, phi) + HalfBeamwidth(source, frequency, phi + 180.0);
}

double SeriesValidation::FrontToBack(const SourcePointDescriptor& source, double frequency)
{
    return FrontToBack(source, frequency, QStringLiteral("default"));
}

// Failing to register the bundle or to open the database ends the run at once, since the checks
// depend on them. Text is appended to report, so what the caller already had in it stays.
Trevalo::ReturnData SeriesValidation::Run(
    const SeriesSheet& sheet, const QString& bundle, const QString& database, QString& report)
{
    // The ":/Resources/" paths below resolve only once the bundle is registered, so this has to
    // come before the first descriptor is built.
    if (!QResource::registerResource(bundle))
        return Trevalo::ReturnData(
            Trevalo::ReturnFailed, QString("Cannot register the resource bundle %1").arg(bundle));
    if (!database.isEmpty())
    {
        // The connection is found by its name, not through this handle. The handle goes out of
        // scope with the block, which Qt requires before removeDatabase is called with the same
        // name at the end.
        QSqlDatabase connection = QSqlDatabase::addDatabase("QSQLITE", "kvRemoteDriverDatabase");
        connection.setDatabaseName(database);
        if (!connection.open())
            return Trevalo::ReturnData(Trevalo::ReturnFailed, QString("Cannot open the database %1").arg(database));
    }

    Trevalo::ReturnData result;
    auto mismatch = [&](const QString& cabinet, const QString& what) {
        result += Trevalo::ReturnData(
            Trevalo::ReturnFailed, QString("%1: cabinet '%2': %3").arg(sheet.series, cabinet, what));
    };
    report += QString("Series %1\n").arg(sheet.series);
    report += QString("%1 %2 %3  %4  %5  %6\n")
                  .arg("cabinet", -16)
                  .arg("kg", 7)
                  .arg("dB", 6)
                  .arg("H -6 dB at 1/2/4/8 kHz", -23)
                  .arg("V -6 dB at 1/2/4/8 kHz", -23)
                  .arg("F/B dB");

    for (const SheetResource& cabinet : sheet.cabinets)
    {
        const QString name = cabinet.json.value("name").toString();
        LoudspeakerDescriptor descriptor(":/Resources/" + cabinet.file);
        // A wrong name means that the file was not read as this cabinet, so further comparisons
        // would be pointless. The cabinet is left out of the report table.
        if (descriptor.GetName() != name)
        {
            mismatch(name, "the descriptor reads back without its name");
            continue;
        }
        const double weight = cabinet.json.value("cabinet").toObject().value("weight").toDouble();
        // Compared exactly, without a tolerance: a weight that is rounded or converted on the way
        // through the descriptor shows up here.
        if (descriptor.GetWeight() != weight)
            mismatch(name, QString("weight %1 kg, the sheet says %2 kg").arg(descriptor.GetWeight()).arg(weight));

        // Only the first source point is checked. An empty list gives a null pointer and an object
        // of another type fails the cast, so both end in the same message.
        auto* source = qobject_cast<SourcePointDescriptor*>(descriptor.GetSourcePointDescriptors().value(0));
        if (!source)
        {
            mismatch(name, "no source point");
            continue;
        }
        const QString acousticsName = cabinet.json.value("sourcePoints")
                                          .toArray()
                                          .at(0)
                                          .toObject()
                                          .value("balloonData")
                                          .toObject()
                                          .value("default")
                                          .toString();
        AcousticModel model;
        // The cabinet JSON names only the balloon file, so the model is found by that file rather
        // than by its key in the map. Without a match, model keeps its default values.
        for (const AcousticModel& candidate : sheet.acoustics)
            if (candidate.balloon.file == acousticsName)
                model = candidate;

        // On-axis sensitivity of the default setup at the middle of the
        // band-pass, as the rated 2.83 V sensitivity.
        double sensitivity = 0.0;
        // Each step may come back null, and a missing channel, setup or curve ends in the one
        // message below. The sensitivity then stays 0.0 and the row is still printed.
        auto* channel = qobject_cast<DspChannelDescriptor*>(source->GetDspChannelDescriptor(QString()));
        LoudspeakerSetup* setup = channel
            ? channel->GetLoudspeakerSetups().value(channel->GetDefaultLoudspeakerSetupKey(Trevalo::MountingFlown))
            : nullptr;
        // The index found in the grid below is used on this curve, so both must have the same
        // number of points. If the grid changes its length, 249 has to follow.
        if (!setup || setup->GetSensitivity().size() != 249)
            mismatch(name, "the default controller setup has no sensitivity curve");
        else
        {
            const QVector<double> grid = SetupCurves::Grid();
            const double reference = SetupCurves::ReferenceFrequency(model);
            int index = 0;
            // Distance is measured as a frequency ratio, not in hertz. For a reference of 1000 Hz,
            // 1220 Hz beats 800 Hz, because |ln 1.22| = 0.20 is less than |ln 0.8| = 0.22. On a
            // tie the earlier point stays.
            for (int i = 0; i < grid.size(); ++i)
                if (std::fabs(std::log(grid[i] / reference)) < std::fabs(std::log(grid[index] / reference)))
                    index = i;
            // 2e-5 Pa is the reference sound pressure, and the second term, about 9.0 dB, moves
            // the level from 1 V to 2.83 V. A curve value of 0.2 gives 80 + 9.0 = 89.0 dB.
            sensitivity = 20.0 * std::log10(setup->GetSensitivity().at(index).abs() / 2e-5) + 20.0 * std::log10(2.83);
            if (std::fabs(sensitivity - model.sensitivity) > SensitivityTolerance)
                mismatch(name,
                    QString("sensitivity %1 dB, the sheet says %2 dB")
                        .arg(sensitivity, 0, 'f', 1)
                        .arg(model.sensitivity));
        }

        QString horizontal;
        QString vertical;
        QString frontToBack = "-";
        // An empty balloon is a valid choice of the sheet; the check is then that the source point
        // has no data either, and the directivity checks are skipped.
        if (model.balloon.empty)
        {
            if (source->HasBalloonData())
                mismatch(name, "a cabinet without directivity data has a non-empty balloon file");
            horizontal = vertical = QString("no balloon data").leftJustified(23);
        }
        else
        {
            // The data must be in memory before the beamwidth, axis and front-to-back queries
            // below.
            source->ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
            if (!source->IsBalloonDataLoaded())
                mismatch(name, "the balloon data do not load");
            const double nominalH = descriptor.GetNominalDispersionHor();
            const double nominalV = descriptor.GetNominalDispersionVer();
            // A turned cabinet turns the frequencies its sheet claims with it.
            const bool turned = nominalH != model.nominalHorizontal;
            // The nominal angles come from the descriptor and are already turned, while the
            // control frequencies belong to the model's own axes. With a model of 90° x 50° and a
            // descriptor of 50° x 90°, the horizontal check starts at the model's vertical control
            // frequency.
            const double fromH = turned ? model.verticalControlFrom : model.horizontalControlFrom;
            const double fromV = turned ? model.horizontalControlFrom : model.verticalControlFrom;
            const QVector<double> balloonFrequencies = source->GetFrequencyVector();
            for (double frequency : Frequencies)
            {
                // The 3 % margin lets a last band slightly below the nominal frequency count: data
                // up to 7800 Hz reach 8034 Hz and are shown at 8 kHz, data up to 7700 Hz reach
                // 7931 Hz and are not. The empty test comes first because last() needs an element.
                if (balloonFrequencies.isEmpty() || frequency > balloonFrequencies.last() * 1.03)
                {
                    // Above the measured range (subwoofers) nothing is shown.
                    horizontal += QString("-").rightJustified(5) + (frequency < 8000.0 ? "/" : "");
                    vertical += QString("-").rightJustified(5) + (frequency < 8000.0 ? "/" : "");
                    continue;
                }
                const double h = Beamwidth(*source, frequency, 0.0);
                const double v = Beamwidth(*source, frequency, 90.0);
                horizontal += Cell(h) + (frequency < 8000.0 ? "/" : "");
                vertical += Cell(v) + (frequency < 8000.0 ? "/" : "");
                // A control frequency of 0 means no claim, so the width is printed but not
                // checked; the same goes for frequencies below it. The tolerance is a fraction of
                // the nominal angle, so wide patterns may deviate by more degrees.
                if (fromH > 0.0 && frequency >= fromH && std::fabs(h - nominalH) > BeamwidthTolerance * nominalH)
                    mismatch(name,
                        QString("horizontal beamwidth %1° at %2 Hz, nominal %3°")
                            .arg(h, 0, 'f', 1)
                            .arg(frequency)
                            .arg(nominalH));
                if (fromV > 0.0 && frequency >= fromV && std::fabs(v - nominalV) > BeamwidthTolerance * nominalV)
                    mismatch(name,
                        QString("vertical beamwidth %1° at %2 Hz, nominal %3°")
                            .arg(v, 0, 'f', 1)
                            .arg(frequency)
                            .arg(nominalV));
            }
            // The coding keeps the on-axis level exact.
            const double axisLevel = OnAxisLevel(*source, QStringLiteral("default"));
            if (std::fabs(axisLevel) > 0.01)
                mismatch(name, QString("on-axis balloon level %1 dB instead of 0 dB").arg(axisLevel));
            // The type is tested as a bit flag, so a subwoofer that carries further type bits is
            // included. Other cabinets keep "-" in the last column.
            if (descriptor.GetType() & Trevalo::LoudspeakerSub)
            {
                const double measured = FrontToBack(*source, 63.0);
                const double expected = ModelFrontToBack(model);
                frontToBack = QString::number(measured, 'f', 1) + " at 63 Hz";
                if (!FrontToBackMatches(measured, expected))
                    mismatch(
                        name, QString("front-to-back ratio %1 dB, the model gives %2 dB").arg(measured).arg(expected));
            }
        }
        report += QString("%1 %2 %3  %4  %5  %6\n")
                      .arg(name, -16)
                      .arg(descriptor.GetWeight(), 7, 'f', 3)
                      .arg(sensitivity, 6, 'f', 1)
                      .arg(horizontal, -23)
                      .arg(vertical, -23)
                      .arg(frontToBack);
    }
    // Both calls build descriptors from the registered bundle and run before the database
    // connection is dropped.
    result += ValidateKeyedBalloons(sheet, report);
    result += ValidateRigging(sheet, QStringLiteral(":/Resources"), report);
    // Without a database path no connection of this name was added here, and Qt ignores the
    // removal of an unknown name.
    QSqlDatabase::removeDatabase("kvRemoteDriverDatabase");
    return result;
}

// Both pressures are floored at 1e-9, so a silent rear gives a large finite ratio, 180 dB for a
// front pressure of 1, instead of a division by zero.
double SeriesValidation::FrontToBack(const SourcePointDescriptor& source, double frequency, const QString& key)
{
    const double front = source.GetBalloonData(key, frequency, 0.0, 0.0, false, 0.0).abs();
    const double back = source.GetBalloonData(key, frequency, 180.0, 0.0, false, 0.0).abs();
    return 20.0 * std::log10(std::max(front, 1e-9) / std::max(back, 1e-9));
}

// Covers the balloon sets that Run leaves out, those stored under a key other than "default", and
// for all source points rather than the first. Beamwidths are not checked here, only loading, axis
// level and, for subwoofers, the front-to-back ratio.
Trevalo::ReturnData SeriesValidation::ValidateKeyedBalloons(const SeriesSheet& sheet, QString& report)
{
    Trevalo::ReturnData result;
    for (const SheetResource& cabinet : sheet.cabinets)
    {
        const QString name = cabinet.json.value("name").toString();
        const QJsonArray points = cabinet.json.value("sourcePoints").toArray();
        LoudspeakerDescriptor descriptor(":/Resources/" + cabinet.file);
        const QList<QObject*> sources = descriptor.GetSourcePointDescriptors();
        // Points of the sheet and of the descriptor are paired by position, so their order must
        // agree; the loop stops at the shorter list.
        for (int i = 0; i < points.size() && i < sources.size(); ++i)
        {
            const QJsonObject files = points.at(i).toObject().value("balloonData").toObject();
            auto* source = qobject_cast<SourcePointDescriptor*>(sources.at(i));
            for (auto it = files.begin(); it != files.end() && source; ++it)
            {
                // A key that points to the same file as the default set would only repeat the
                // default's data.
                if (it.key() == QLatin1String("default") || it.value() == files.value("default"))
                    continue;
                const QString key = it.key();
                auto mismatch = [&](const QString& what) {
                    result += Trevalo::ReturnData(Trevalo::ReturnFailed,
                        QString("%1: cabinet '%2': balloon '%3': %4").arg(sheet.series, name, key, what));
                };
                AcousticModel model;
                for (const AcousticModel& candidate : sheet.acoustics)
                    if (candidate.balloon.file == it.value().toString())
                        model = candidate;
                if (model.balloon.empty)
                    continue;
                source->ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
                // Ensures that the figures below come from this key's own file before they are
                // compared with its model.
                if (source->GetBalloonDataFilename(key) != it.value().toString())
                {
                    mismatch("the set does not load under its key");
                    continue;
                }
                const double axisLevel = OnAxisLevel(*source, key);
                if (std::fabs(axisLevel) > 0.01)
                    mismatch(QString("on-axis balloon level %1 dB instead of 0 dB").arg(axisLevel));
                QString frontToBack = "-";
                if (descriptor.GetType() & Trevalo::LoudspeakerSub)
                {
                    const double measured = FrontToBack(*source, 63.0, key);
                    const double expected = ModelFrontToBack(model);
                    frontToBack = QString::number(measured, 'f', 1) + " dB at 63 Hz";
                    if (!FrontToBackMatches(measured, expected))
                        mismatch(
                            QString("front-to-back ratio %1 dB, the model gives %2 dB").arg(measured).arg(expected));
                }
                report += QString("%1 %2 set of %3: F/B %4\n")
                              .arg(name, -16)
                              .arg(key)
                              .arg(points.at(i).toObject().value("name").toString())
                              .arg(frontToBack);
            }
        }
    }
    return result;
}

// The folder is a parameter, so the same checks can run on a resource path, as Run does, or on a
// plain directory.
Trevalo::ReturnData SeriesValidation::ValidateRigging(const SeriesSheet& sheet, const QString& folder, QString& report)
{
    Trevalo::ReturnData result;
    auto mismatch = [&](const QString& part, const QString& what) {
        result += Trevalo::ReturnData(
            Trevalo::ReturnFailed, QString("%1: rigging part '%2': %3").arg(sheet.series, part, what));
    };
    report += QString("%1 %2 %3 %4\n").arg("rigging part", -28).arg("kg", 7).arg("holes", 5).arg("pitch mm", 8);
    for (const SheetResource& part : sheet.rigging)
    {
        const QString name = part.json.value("name").toString();
        const RiggingHardwareDescriptor descriptor(folder + QLatin1Char('/') + part.file);
        const Trevalo::ReturnData read = descriptor.GetReadResult();
        // A failed read is only recorded; the name check that follows decides whether the part is
        // compared further.
        if (!read.IsSuccess())
            mismatch(name, read.message);
        if (descriptor.GetName() != name)
        {
            mismatch(name, "the descriptor reads back without its name");
            continue;
        }
        const QJsonObject box = part.json.value("cabinet").toObject();
        if (descriptor.GetWeight() != box.value("weight").toDouble())
            mismatch(name,
                QString("weight %1 kg, the sheet says %2 kg")
                    .arg(descriptor.GetWeight())
                    .arg(box.value("weight").toDouble()));
        const Size size = descriptor.GetSize();
        // The sheet holds millimetres and the descriptor metres: 500 must read back as 0.5. The
        // comparison is exact, so the descriptor has to arrive at the very same floating-point
        // value.
        if (size.width() != box.value("width").toDouble() / 1000.0
            || size.height() != box.value("height").toDouble() / 1000.0
            || size.depth() != box.value("depth").toDouble() / 1000.0)
            mismatch(name, "the size does not read back as the sheet's");
        // A variant that holds another type converts to an empty map, so this also catches views
        // stored in an unexpected form.
        if (descriptor.GetViews().value<QMap<QString, QList<Point>>>().isEmpty())
            mismatch(name, "no outline views");
        // A missing "default" list counts as zero on both sides, so a part without pick points
        // passes when sheet and descriptor agree.
        const int holes = descriptor.GetPickPointsMap().toMap().value("default").toList().size();
        const int sheetHoles = part.json.value("pickPoints").toObject().value("default").toArray().size();
        if (holes != sheetHoles)
            mismatch(name, QString("%1 pick points, the sheet has %2").arg(holes).arg(sheetHoles));
        // The pick point distance is in metres and is printed in millimetres, 0.02 as 20.0.
        report += QString("%1 %2 %3 %4\n")
                      .arg(name, -28)
                      .arg(descriptor.GetWeight(), 7, 'f', 3)
                      .arg(holes, 5)
                      .arg(descriptor.GetPickpointDistance() * 1000.0, 8, 'f', 1);
    }
    return result;
}
