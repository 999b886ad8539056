// The cabinet's exports: its element of an EASE GLL configuration text (with
// the Beamcraft and contour-coupling FIR filters EASE cannot derive itself),
// the type-name tail its series gives it, its outline as DXF faces, and the
// discrete Fourier transform the Beamcraft filters go through. The caller
// owns the stream and the file; nothing here keeps state between calls.

#include "Loudspeaker/Data/Loudspeaker.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Acoustics/Controller/Linspace.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Utility/Controller/DxfWriter.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Data/Fft.h"
#include "Utility/Data/Point.h"

#include <QMap>
#include <QTextStream>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace
{

// The Beamcraft FIR filters run at 48 kHz; EASE gets their spectrum on
// 8193 points from 0 Hz to the Nyquist frequency.
constexpr double EaseSampleRate = 48000.0;
constexpr int BeamcraftTimeSamples = 16384;
constexpr int BeamcraftFrequencySamples = BeamcraftTimeSamples / 2 + 1;
constexpr int CouplingTaps = 8192;
// A way whose linear gain is zero (muted) cannot be written in dB; EASE
// gets this floor instead of an unreadable "-inf".
constexpr double MutedGainDb = -200.0;

QString Fixed(double value, int decimals)
{
    // A negative zero is not negative: no "-0.00".
    return QString::number(value == 0.0 ? 0.0 : value, 'f', decimals);
}

void WriteLine(QTextStream& stream, int indent, const QString& text)
{
    stream << QString(indent, QLatin1Char(' ')) << text << '\n';
}

void WriteSample(QTextStream& stream, double frequency, const Complex& value)
{
    WriteLine(stream, 40,
        QStringLiteral("\"Sample\", %1, %2, %3")
            .arg(Fixed(frequency, 2), Fixed(value.real(), 5), Fixed(value.imag(), 5)));
}

void WriteFirBlockHead(
    QTextStream& stream, const QString& title, double gainDb, double delay, int frequencySamples, int timeSamples)
{
    WriteLine(stream, 32, QStringLiteral("\"Filter\", \"%1\", \"\"").arg(title));
    WriteLine(stream, 36, QStringLiteral("\"Kind of Filter\", \"FIR Filter\""));
    WriteLine(stream, 36, QStringLiteral("\"Bypass\", \"No\""));
    WriteLine(stream, 36, QStringLiteral("\"Gain\", %1").arg(Fixed(gainDb, 2)));
    WriteLine(stream, 36, QStringLiteral("\"Delay\", %1").arg(Fixed(delay, 2)));
    WriteLine(stream, 36, QStringLiteral("\"Frequency Samples\", %1").arg(frequencySamples));
    WriteLine(stream, 36, QStringLiteral("\"Time Samples\", %1").arg(timeSamples));
    WriteLine(stream, 36, QStringLiteral("\"Sample Rate\", %1").arg(Fixed(EaseSampleRate, 2)));
}

// Texts of a source point's controller setup that the element carries.
struct SourcePointTexts
{
    QString loudspeakerName;
    QString displayName;
    QString fullName;
    int switchCount = 0;
    QString switchDescription[4];
    QString switchValueDescription[4];
};

SourcePointTexts TextsOf(SourcePoint* sourcePoint)
{
    SourcePointTexts texts;
    if (!sourcePoint)
        return texts;
    texts.loudspeakerName = sourcePoint->GetLoudspeakerSetupLoudspeakerName();
    texts.displayName = sourcePoint->GetLoudspeakerSetupDisplayName();
    texts.fullName = sourcePoint->GetLoudspeakerSetupFullName();
    texts.switchCount = sourcePoint->GetSwitchCount();
    for (int i = 1; i <= 3; ++i)
    {
        texts.switchDescription[i] = sourcePoint->GetSwitchDescription(i);
        texts.switchValueDescription[i] = sourcePoint->GetSwitchValueDescription(i);
    }
    return texts;
}

// The switch part of an internal filter name; placeholders ("_" for a
// switch without description) only while fewer than the source point's
// switch count have been written, and only when asked for.
QString SwitchSuffix(SourcePoint* sourcePoint, bool placeholders)
{
    QString suffix;
    if (!sourcePoint)
        return suffix;
    const SourcePointTexts texts = TextsOf(sourcePoint);
    int written = 0;
    for (int i = 1; i <= 3; ++i)
    {
        const QString& description = texts.switchDescription[i];
        if (description.isEmpty())
        {
            if (placeholders && written < texts.switchCount)
                suffix += QLatin1Char('_');
        }
        else
        {
            suffix += QStringLiteral("_%1%2").arg(description, texts.switchValueDescription[i]);
            ++written;
        }
    }
    return suffix;
}

} // namespace

bool Loudspeaker::HasEaseBeamcraftBlock(int slot, int way) const
{
    if (slot <= 0 || slot >= BeamcraftRecordCount || way < 0)
        return false;
    const Beamcraft::BeamcraftDataTrevalo* record = GetBeamcraftData(slot);
    if (!record || unsigned(way) >= record->GetSpeakerWayCount())
        return false;
    // The coefficient count is shared by all ways of a record: a way whose
    // taps are all zero has no filter of its own.
    const QVector<double> taps = record->GetFirCoeffs(static_cast<unsigned>(way));
    return std::any_of(taps.begin(), taps.end(), [](double tap) { return tap != 0.0; });
}

bool Loudspeaker::HasEaseContourCouplingBlock() const
{
    return HasContourCpl()
        && (CouplingFilterProvider::ConvertFromLowIndex(GetSwitch(4)) != 0.0
            || CouplingFilterProvider::ConvertFromMidIndex(GetSwitch(5)) != 0.0);
}

int Loudspeaker::ExportToEase(QTextStream& stream, const QString& boxType, Trevalo::SourceGroupType type, int dataIndex,
    double connectingAngle, const QString& text)
{
    const QList<SourcePoint*> sourcePoints = GetSourcePoints();
    SourcePoint* first = sourcePoints.isEmpty() ? nullptr : sourcePoints.first();
    const SourcePointTexts firstTexts = TextsOf(first);
    const QString partNumber = GetPartNumber();

    QString inputConfig =
        QStringLiteral("%1-%2-%3")
            .arg(partNumber, firstTexts.loudspeakerName, first ? firstTexts.displayName : QStringLiteral("--"));
    // Only the first two switches name the configuration.
    for (int i = 1; i <= 2; ++i)
    {
        const QString description = GetSwitchDescription(i);
        if (!description.isEmpty())
            inputConfig += QStringLiteral("_%1%2").arg(description, firstTexts.switchValueDescription[i]);
    }

    WriteLine(stream, 8, QStringLiteral("\"Element\""));
    WriteLine(stream, 12, QStringLiteral("\"Box Type\", \"%1\"").arg(boxType));
    WriteLine(stream, 12, QStringLiteral("\"Connecting Angle\", %1").arg(Fixed(connectingAngle, 2)));
    WriteLine(stream, 12, QStringLiteral("\"Gain\", %1").arg(Fixed(GetLevel() - 6.0, 2)));
    WriteLine(stream, 12, QStringLiteral("\"Input Config\", \"%1\"").arg(inputConfig));
    WriteLine(stream, 16, QStringLiteral("\"Inputs\", %1").arg(sourcePoints.size()));

    LoudspeakerSeries_Interface* series = Series();
    const int formatVersion = series ? series->GetEaseFormatVersion(type) : 0;
    const bool coupling = HasEaseContourCouplingBlock();

    for (int way = 0; way < sourcePoints.size(); ++way)
    {
        SourcePoint* sourcePoint = sourcePoints.at(way);
        QString internalFilter;
        QString setupFullName = TextsOf(sourcePoint).fullName;
        QString number = partNumber;
        if (formatVersion == 2)
            ExportFiltersToEaseV2(internalFilter, number, setupFullName, sourcePoint);
        else if (formatVersion >= 3)
            ExportFiltersToEaseV3(internalFilter, number, setupFullName, sourcePoint);

        WriteLine(stream, 20, QStringLiteral("\"Input\""));
        WriteLine(stream, 24, QStringLiteral("\"Internal Filter\", \"%1\"").arg(internalFilter));
        WriteLine(stream, 24, QStringLiteral("\"External Filter\""));
        WriteLine(stream, 28, QStringLiteral("\"GFB\""));
        WriteLine(stream, 28, QStringLiteral("\"Format\", \"General Lspk\""));
        WriteLine(stream, 28, QStringLiteral("\"FormatVersion\", \"1.0\""));
        stream << '\n';
        WriteLine(stream, 28, QStringLiteral("\"Bypass\", \"No\""));
        WriteLine(stream, 28, QStringLiteral("\"Gain\", 0.00"));
        WriteLine(stream, 28, QStringLiteral("\"Delay\", 0.00"));
        WriteLine(stream, 28, QStringLiteral("\"Invert Polarity\", \"No\""));
        stream << '\n';

        // The count must match the blocks that follow, so it is taken from
        // the same tests the block writers make.
        const bool beamcraft = HasEaseBeamcraftBlock(dataIndex, way);
        const int filters = (beamcraft ? 1 : 0) + (coupling ? 1 : 0);
        WriteLine(stream, 28, QStringLiteral("\"Filters\", %1").arg(filters));
        if (filters == 0)
            stream << '\n';
        if (beamcraft)
            ExportBeamcraftDataToEaseV2(stream, dataIndex, way, text);
        if (coupling)
            ExportContourCouplingDataToEaseV3(stream);
    }
    stream.flush();
    return Trevalo::ReturnSuccess;
}

void Loudspeaker::ExportFiltersToEaseV2(
    QString& internalFilter, QString& partNumber, QString& setupFullName, SourcePoint* sourcePoint)
{
    internalFilter = QStringLiteral("%1-%2").arg(partNumber, setupFullName) + SwitchSuffix(sourcePoint, true);
}

void Loudspeaker::ExportFiltersToEaseV3(
    QString& internalFilter, QString& partNumber, QString& setupFullName, SourcePoint* sourcePoint)
{
    internalFilter = QStringLiteral("%1-%2").arg(partNumber, setupFullName) + SwitchSuffix(sourcePoint, false);
}

void Loudspeaker::ExportBeamcraftDataToEaseV2(QTextStream& stream, int slot, int way, const QString& name)
{
    if (!HasEaseBeamcraftBlock(slot, way))
        return;
    const Beamcraft::BeamcraftDataTrevalo* record = GetBeamcraftData(slot);
    const unsigned w = static_cast<unsigned>(way);

    const double gain = record->GetGain(w);
    const double gainDb = gain > 0.0 ? 20.0 * std::log10(gain) : MutedGainDb;
    // The array's name is the user's: it stays within the quoted title, and
    // its own "%n" stays as it is (one arg() call).
    const QString title =
        QStringLiteral("%1 Slot %2").arg(StringHelpers::ToOneLineQuotedField(name), QString::number(slot + 1));
    WriteFirBlockHead(
        stream, title, gainDb, record->GetDelay(w) * 1000.0, BeamcraftFrequencySamples, BeamcraftTimeSamples);

    // A longer FIR than the transform length is cut to it.
    const QVector<double> coefficients = record->GetFirCoeffs(w);
    QVector<Complex> response(BeamcraftTimeSamples);
    const int used = std::min(coefficients.size(), BeamcraftTimeSamples);
    if (used < coefficients.size())
        qWarning(
            "Beamcraft FIR of way %d has %d coefficients; EASE gets the first %d", way, int(coefficients.size()), used);
    for (int i = 0; i < used; ++i)
        response[i] = Complex(coefficients.at(i), 0.0);
    response = fft(response);

    const QVector<double> frequencies =
        linspace(0.0, EaseSampleRate * (BeamcraftTimeSamples - 1) / BeamcraftTimeSamples, BeamcraftTimeSamples);
    const QVector<double> peq = record->GetPeqCoeffs(w);
    if (peq.size() > 2)
    {
        const int stages = peq.size() / 3;
        for (int k = 0; k < stages; ++k)
        {
            const QMap<QString, QVariant> section{{QStringLiteral("type"), int(FilterPeaking)},
                {QStringLiteral("G"), peq.at(k)}, {QStringLiteral("Q"), peq.at(stages + k)},
                {QStringLiteral("fp"), peq.at(2 * stages + k)}};
            const QVector<Complex> stage = GenerateFilter(frequencies, section);
            // The DC bin stays the FIR's own.
            for (int i = 1; i < BeamcraftTimeSamples && i < stage.size(); ++i)
                response[i] *= stage.at(i);
        }
    }

    for (int i = 0; i < BeamcraftFrequencySamples; ++i)
        WriteSample(stream, frequencies.at(i), response.at(i));
    stream << '\n';
    stream.flush();
}

void Loudspeaker::ExportContourCouplingDataToEaseV3(QTextStream& stream)
{
    if (!HasContourCpl())
        return;
    const QVector<QPair<double, Complex>> response = CouplingFilterProvider::GetInstance().CalculateFIRFilters(
        GetSwitch(4), GetSwitch(5), EaseSampleRate, CouplingTaps);
    WriteFirBlockHead(stream, QStringLiteral("CPL5"), 0.0, 0.0, CouplingTaps / 2 + 1, CouplingTaps);
    for (const QPair<double, Complex>& sample : response)
        WriteSample(stream, sample.first, sample.second);
    stream << '\n';
    stream.flush();
}

QString Loudspeaker::GetEaseLoudspeakerTypeTailpiece()
{
    LoudspeakerSeries_Interface* series = Descriptor() ? Series() : nullptr;
    if (!series)
        return QString();
    // A neighbour that is not a cabinet (or none) counts as a top.
    const auto isTop = [](QObject* neighbour) {
        const Loudspeaker* cabinet = qobject_cast<Loudspeaker*>(neighbour);
        return !cabinet || cabinet->GetLoudspeakerType().testFlag(Trevalo::LoudspeakerTop);
    };
    return series->GetEaseLoudspeakerTypeTailpiece(
        this, GetMounting(), isTop(GetNextObject()), isTop(GetPreviousObject()), GetMirrored());
}

void Loudspeaker::ExportToDxf(QTextStream& stream, const QString& layer, bool mirror)
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor)
        return;

    const bool triangles = descriptor->HasTriangulated3dView();
    QList<Point> corners = descriptor->Get3dView(GetMounting());
    for (Point& corner : corners)
    {
        corner = MapToWorldCoordinates(corner);
        if (mirror)
            corner.setY(-corner.y());
    }

    const auto writeFace = [&](const Point& p1, const Point& p2, const Point& p3, const Point& p4) {
        if (m_application)
            m_application->ExportPlane(stream, p1, p2, p3, p4, false, layer);
        else
            DxfWriter::WriteFace(stream, p1, p2, p3, p4, false, layer);
    };
    // Points after the last complete face are dropped.
    for (int i = 0; i < corners.size(); ++i)
    {
        if (!triangles && i % 4 == 3)
            writeFace(corners.at(i - 3), corners.at(i - 2), corners.at(i - 1), corners.at(i));
        else if (triangles && i % 3 == 2)
            writeFace(corners.at(i - 2), corners.at(i - 1), corners.at(i), corners.at(i));
    }
}
