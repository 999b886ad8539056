/*
 * Turns a main array or a single cabinet into the text of a GLL configuration, line by line onto a
 * caller's QTextStream. Export picks the path from the object's type. The array path and the
 * point-source path derive names, angles and gains from the cabinets and the series style, while
 * WriteColumn takes them ready made. All three open with the same header, hand each element to one
 * shared block writer, and send their lines through a helper that remembers the first stream
 * failure, so the result is known only once that helper has finished. The type-name tails at the
 * end are computed separately and write nothing.
 */
#include "SeriesFrame/src/Controller/GllWriter.h"

#include "Common/Controller/Loudspeaker_Interface.h"
#include "Mechanics/Data/MainArray_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"

#include <QSharedPointer>
#include <QTextStream>

#include <cmath>

namespace
{

// dB: the element gain EASE expects is the level less this.
constexpr double kGainOffset = 6.0;

// QString::number ignores the locale, so the decimal sign is a point whatever locale the stream or
// the application uses: 3.456 gives "3.46" and 0 gives "0.00".
QString Fixed(double value)
{
    return QString::number(value, 'f', 2);
}

// Null gives false. A cabinet that is not a top takes the subwoofer branch in the writers below,
// whether or not it carries the subwoofer flag.
bool IsTop(const Loudspeaker_Interface* cabinet)
{
    return cabinet && cabinet->GetLoudspeakerType().testFlag(Trevalo::LoudspeakerTop);
}

bool IsSub(const Loudspeaker_Interface* cabinet)
{
    return cabinet && cabinet->GetLoudspeakerType().testFlag(Trevalo::LoudspeakerSub);
}

// Writes indented lines and remembers whether the stream took all of them.
class Lines
{
public:
    explicit Lines(QTextStream& stream) : m_stream(stream) {}

    bool Write(int indent, const QString& text)
    {
        // The failure is sticky: after one refused line nothing more reaches the stream. That is
        // why the writers can ignore each Write result and look only at Finish.
        if (!m_ok)
            return false;
        m_stream << QString(indent, QLatin1Char(' ')) << text << '\n';
        // The status is also not Ok if the stream arrived with an earlier error, since writing
        // does not reset it; such a stream fails at its first line.
        m_ok = m_stream.status() == QTextStream::Ok;
        return m_ok;
    }
    // Flushes, so that a device that refuses the buffered text is noticed.
    int Finish()
    {
        if (m_ok)
        {
            // QTextStream buffers its output, so the status after the last Write may still be Ok
            // although the device has taken nothing yet.
            m_stream.flush();
            m_ok = m_stream.status() == QTextStream::Ok;
        }
        return m_ok ? GllWriter::Written : GllWriter::WriteFailed;
    }

private:
    // Held by reference: the stream must outlive this object.
    QTextStream& m_stream;
    bool m_ok = true;
};

void WriteHeader(Lines& lines)
{
    lines.Write(0, QStringLiteral("\"GLC\""));
    lines.Write(0, QStringLiteral("\"Format\", \"GLL Configuration\""));
    lines.Write(0, QStringLiteral("\"FormatVersion\", \"1.0\""));
    lines.Write(0, QString());
    lines.Write(0, QStringLiteral("\"Configuration\""));
}

// The values that vary from element to element. connectingAngle is finished text, while gain is
// still a number that WriteElement formats.
struct ElementNames
{
    QString boxType;
    QString connectingAngle;
    double gain = 0.0;
    QString inputConfig;
    QString internalFilter;
};

// Indentation follows the nesting, from 8 for the element to 28 for the filter settings.
// Everything from the external filter on is the same for each element, apart from one optional
// empty line.
void WriteElement(Lines& lines, const ElementNames& names, bool pointSource)
{
    lines.Write(8, QStringLiteral("\"Element\""));
    lines.Write(12, QStringLiteral("\"Box Type\", \"%1\"").arg(names.boxType));
    lines.Write(12, QStringLiteral("\"Connecting Angle\", %1").arg(names.connectingAngle));
    lines.Write(12, QStringLiteral("\"Gain\", %1").arg(Fixed(names.gain)));
    lines.Write(12, QStringLiteral("\"Input Config\", \"%1\"").arg(names.inputConfig));
    lines.Write(16, QStringLiteral("\"Inputs\", 1"));
    lines.Write(20, QStringLiteral("\"Input\""));
    lines.Write(24, QStringLiteral("\"Internal Filter\", \"%1\"").arg(names.internalFilter));
    lines.Write(24, QStringLiteral("\"External Filter\""));
    lines.Write(28, QStringLiteral("\"GFB\""));
    lines.Write(28, QStringLiteral("\"Format\", \"General Lspk\""));
    lines.Write(28, QStringLiteral("\"FormatVersion\", \"1.0\""));
    lines.Write(0, QString());
    lines.Write(28, QStringLiteral("\"Bypass\", \"No\""));
    lines.Write(28, QStringLiteral("\"Gain\", 0.00"));
    lines.Write(28, QStringLiteral("\"Delay\", 0.00"));
    lines.Write(28, QStringLiteral("\"Invert Polarity\", \"No\""));
    // This empty line is the flag's sole effect, so WriteColumn can pass its own layout setting
    // here for a column that is no point source.
    if (pointSource)
        lines.Write(0, QString());
    lines.Write(28, QStringLiteral("\"Filters\", 0"));
    lines.Write(0, QString());
}

} // namespace

int GllWriter::Export(const Style& style, const QString& seriesName, QObject* object, QTextStream& stream)
{
    if (!object)
        return Written;
    if (auto* cabinet = qobject_cast<Loudspeaker_Interface*>(object))
        return ExportPointSource(seriesName, style, cabinet, stream);
    if (auto* array = qobject_cast<MainArray_Interface*>(object))
        return ExportMainArray(style, array, stream);
    return Written;
}

// Requires a non-null array; Export gets here only after a successful cast.
int GllWriter::ExportMainArray(const Style& style, MainArray_Interface* array, QTextStream& stream)
{
    const bool flown = array->IsFlown();
    const QList<QSharedPointer<QObject>> rigging = array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    // Objects that are no cabinets are dropped here, so the element count, the indices and the
    // neighbour tests below all refer to this filtered list. It holds bare pointers, so the array
    // has to keep its cabinets alive until the text is written.
    QList<Loudspeaker_Interface*> cabinets;
    for (const QSharedPointer<QObject>& object : array->GetLoudspeakerObjects())
    {
        if (auto* cabinet = qobject_cast<Loudspeaker_Interface*>(object.data()))
            cabinets.append(cabinet);
    }

    // These defaults stand when there is no rigging or its first object is no rigging part: the
    // text then reads angle 0.00 and pinpoint 1.
    double angle = 0.0;
    int hole = 0;
    if (!rigging.isEmpty())
    {
        if (auto* top = qobject_cast<RiggingObject_Interface*>(rigging.first().data()))
        {
            angle = top->GetVerticalAngle();
            hole = int(array->GetSinglePickpointHole());
        }
    }
    // An empty column counts as not starting with a top and so gets the subwoofer frame code.
    const bool firstIsTop = !cabinets.isEmpty() && IsTop(cabinets.first());

    Lines lines(stream);
    WriteHeader(lines);
    lines.Write(4,
        QStringLiteral("\"Used System\", \"%1\", \"%2\", \"LA\", 1.05, \"Kelvon\"")
            .arg(style.systemName, style.systemCode));
    // The two suffixes are flown or stacked, then top or subwoofer first: a flown column starting
    // with a top ends in "-F-T", a stacked one starting with a subwoofer in "-S-S".
    lines.Write(4,
        QStringLiteral("\"Frame\", \"%1-%2-%3\"")
            .arg(firstIsTop ? style.frameCodeTopFirst : style.frameCodeSubFirst,
                flown ? QStringLiteral("F") : QStringLiteral("S"),
                firstIsTop ? QStringLiteral("T") : QStringLiteral("S")));
    lines.Write(4, QStringLiteral("\"Pinpoint Used\", \"No\""));
    // The hole index counts from 0 and the file from 1: hole 4 is written as 5.
    lines.Write(4, QStringLiteral("\"Pinpoint\", %1").arg(hole + 1));
    lines.Write(4, QStringLiteral("\"Angle\", %1").arg(Fixed(angle)));
    lines.Write(4, QStringLiteral("\"Elements\", %1").arg(cabinets.size()));

    for (int i = 0; i < cabinets.size(); ++i)
    {
        const Loudspeaker_Interface* cabinet = cabinets.at(i);
        const bool top = IsTop(cabinet);
        // The last cabinet counts as having a top after it. Two flown subwoofers alone therefore
        // read F-SS and F-ST, the same as if a top followed.
        const bool nextIsTop = i + 1 >= cabinets.size() || IsTop(cabinets.at(i + 1));
        const QString partNumber = cabinet->GetPartNumber();
        const QString letter = top ? QStringLiteral("B") : flown ? QStringLiteral("F") : QStringLiteral("S");
        QString position = QStringLiteral("BT");
        if (!top && flown)
            position = nextIsTop ? QStringLiteral("ST") : QStringLiteral("SS");
        else if (!top)
            position = nextIsTop ? QStringLiteral("TB") : QStringLiteral("SB");
        const QString mode = !top                   ? QStringLiteral("SUB")
            : cabinet->GetLoudspeakerSetupId() == 0 ? style.topSetupWordFirst
                                                    : style.topSetupWordOther;

        // A stacked column leans each cabinet by the splay of the one below;
        // the first top on subwoofers by the stacked hardware's splay.
        double connecting = cabinet->GetSplayAngle(true);
        // For a stacked column of a subwoofer and two tops with splays 2, 3 and 5, the angles
        // written are 0, the hardware splay and 3. The last cabinet's own 5 is not used. A flown
        // column writes each cabinet's own splay.
        if (!flown)
        {
            if (i == 0)
                connecting = 0.0;
            else if (top && IsSub(cabinets.at(i - 1)))
                connecting = array->GetStackedRiggingHardwareSplay();
            else
                connecting = cabinets.at(i - 1)->GetSplayAngle(true);
        }

        ElementNames names;
        names.boxType = QStringLiteral("%1-%2-%3-%4").arg(partNumber, letter, position, mode);
        names.connectingAngle = Fixed(connecting);
        names.gain = cabinet->GetLevel() - kGainOffset;
        const int switch1 = cabinet->GetSwitch(1);
        if (top)
        {
            const QString word = switch1 != 0 ? QStringLiteral("CUT") : style.topSwitchOff;
            const int switch2 = cabinet->GetSwitch(2);
            // The three-argument arg replaces its markers in one pass, which leaves %4 for the
            // switch number that follows.
            names.inputConfig = QStringLiteral("%1-%2_%3_HFC%4_CPL").arg(partNumber, mode, word).arg(switch2);
            names.internalFilter = QStringLiteral("%1-%2_%3_HFC%4_CPL-%5")
                                       .arg(partNumber, mode, word)
                                       .arg(switch2)
                                       .arg(std::abs(cabinet->GetSwitch(3)));
        }
        else
        {
            const QString word = switch1 != 0 ? QStringLiteral("100Hz") : style.subSwitchOff;
            names.inputConfig = QStringLiteral("%1-%2_%3").arg(partNumber, QStringLiteral("SUB"), word);
            names.internalFilter = names.inputConfig;
        }
        WriteElement(lines, names, /*pointSource=*/false);
    }
    lines.Write(0, QString());
    return lines.Finish();
}

// Formats the given names without deriving anything: pinpoint is already 1-based and gain gets no
// offset, unlike in ExportMainArray. The element count comes from the list, so it matches the
// blocks that follow.
int GllWriter::WriteColumn(const Column& column, QTextStream& stream)
{
    Lines lines(stream);
    WriteHeader(lines);
    lines.Write(4,
        QStringLiteral("\"Used System\", \"%1\", \"%2\", \"LA\", %3, \"Kelvon\"")
            .arg(column.systemName, column.systemCode, column.systemVersion));
    lines.Write(4, QStringLiteral("\"Frame\", \"%1\"").arg(column.frame));
    lines.Write(4, QStringLiteral("\"Pinpoint Used\", \"No\""));
    lines.Write(4, QStringLiteral("\"Pinpoint\", %1").arg(column.pinpoint));
    lines.Write(4, QStringLiteral("\"Angle\", %1").arg(Fixed(column.angle)));
    lines.Write(4, QStringLiteral("\"Elements\", %1").arg(column.elements.size()));
    for (const Element& element : column.elements)
    {
        ElementNames names;
        names.boxType = element.boxType;
        names.connectingAngle = Fixed(element.connectingAngle);
        names.gain = element.gain;
        names.inputConfig = element.inputConfig;
        names.internalFilter = element.internalFilter;
        WriteElement(lines, names, column.emptyLineBeforeFilters);
    }
    lines.Write(0, QString());
    return lines.Finish();
}

int GllWriter::ExportPointSource(
    const QString& seriesName, const Style& style, Loudspeaker_Interface* cabinet, QTextStream& stream)
{
    // Tested before the first line, so the stream stays untouched in this case.
    if (!cabinet)
        return NoCabinet;
    Lines lines(stream);
    WriteHeader(lines);
    // %1 occurs twice, so the series name fills both the name and the code field.
    lines.Write(4,
        QStringLiteral("\"Used System\", \"%1\", \"%1\", \"LA\", %2, \"Kelvon\"")
            .arg(seriesName, style.pointSourceSystemNumber));
    lines.Write(4, QStringLiteral("\"Frame\", \"noFrame\""));
    lines.Write(4, QStringLiteral("\"Pinpoint Used\", \"No\""));
    lines.Write(4, QStringLiteral("\"Pinpoint\", 0"));
    lines.Write(4, QStringLiteral("\"Angle\", 0"));
    lines.Write(4, QStringLiteral("\"Elements\", 1"));

    const int cpl = cabinet->GetSwitch(3);
    const QString word = cabinet->GetSwitch(1) != 0 ? QStringLiteral("CUT") : style.pointSourceSwitchOff;
    const int hfa = cabinet->GetSwitch(2);
    const QString partNumber = cabinet->GetPartNumber();
    ElementNames names;
    // The dispersions are cut to whole degrees. For part number P, 90 by 50 degrees and a splay of
    // 5, the box type is "P-90x50", or "P-90x50-05" when the style asks for the angle.
    names.boxType = QStringLiteral("%1-%2x%3")
                        .arg(partNumber)
                        .arg(int(cabinet->GetNominalDispersionHor()))
                        .arg(int(cabinet->GetNominalDispersionVer()));
    if (style.pointSourceHfAngle && !style.pointSourceWithoutHfAngle.contains(partNumber))
        names.boxType += QLatin1Char('-') + HfAngleText(cabinet->GetSplayAngle(true));
    names.inputConfig = QStringLiteral("%1-PS_%2_HFA%3_CPL").arg(partNumber, word).arg(hfa);
    // Here the sign is written out: switch 3 at 2 gives "CPL+2", at -3 "CPL-3" and at 0 "CPL-0".
    names.internalFilter = QStringLiteral("%1-PS_%2_HFA%3_CPL%4%5")
                               .arg(partNumber, word)
                               .arg(hfa)
                               .arg(cpl > 0 ? QStringLiteral("+") : QStringLiteral("-"))
                               .arg(std::abs(cpl));
    names.connectingAngle = QStringLiteral("0.00");
    names.gain = cabinet->GetLevel() - kGainOffset;
    WriteElement(lines, names, /*pointSource=*/true);
    return lines.Finish();
}

// The tails use the same letter and position codes as the box types in ExportMainArray, so keep
// the two in step. Here flown is decided by the style's list of mountings, and the caller says
// whether a top comes next.
QString GllWriter::TypeTailpiece(const Style& style, QObject* loudspeaker, int mounting, bool nextIsTop)
{
    const auto* cabinet = qobject_cast<Loudspeaker_Interface*>(loudspeaker);
    // The point-source test comes first, so a cabinet flagged as both point source and top gets no
    // tail.
    if (!cabinet || cabinet->GetLoudspeakerType().testFlag(Trevalo::LoudspeakerPointSource))
        return QString();
    const bool flown = style.flownMountings.contains(mounting);
    if (IsTop(cabinet))
        return QStringLiteral("B-BT");
    if (flown)
        return nextIsTop ? QStringLiteral("F-ST") : QStringLiteral("F-SS");
    return nextIsTop ? QStringLiteral("S-TB") : QStringLiteral("S-SB");
}

// The tail has no leading dash; ExportPointSource adds its own. The style's pointSourceHfAngle
// switch is not consulted here, only the list of models without an angle.
QString GllWriter::HfAngleTailpiece(const Style& style, QObject* loudspeaker)
{
    const auto* cabinet = qobject_cast<Loudspeaker_Interface*>(loudspeaker);
    if (!cabinet || !cabinet->GetLoudspeakerType().testFlag(Trevalo::LoudspeakerPointSource))
        return QString();
    if (style.pointSourceWithoutHfAngle.contains(cabinet->GetPartNumber()))
        return QString();
    return HfAngleText(cabinet->GetSplayAngle(true));
}

QString GllWriter::HfAngleText(double degrees)
{
    // Ten digits hide binary rounding noise, so 0.1 + 0.2 reads "0.3"; the 'g' format also drops
    // trailing zeros.
    constexpr int kSignificantDigits = 10;
    constexpr int kWidth = 2;
    // Adding 0.0 turns -0 into 0: a cabinet aimed straight reads "00".
    QString text = QString::number(degrees + 0.0, 'g', kSignificantDigits);
    const int signLength = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // The width counts all characters, not just the whole degrees: 5 becomes "05", but 2.5 already
    // has three and stays "2.5".
    if (text.size() < kWidth)
        text.insert(signLength, QString(kWidth - text.size(), QLatin1Char('0')));
    return text;
}
