#include "Utility/Controller/StringHelpers.h"

#include <QRegularExpression>

#include <cmath>

namespace
{

constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPerInch = 0.0254;
constexpr double kKilogramsPerPound = 0.45359237;
constexpr double kKelvinAtZeroCelsius = 273.15;
constexpr double kRankineAtZeroFahrenheit = 459.67;

// Passed where a function has no temperature unit to hand on.
constexpr UnitTemperature kNoTemperatureUnit = static_cast<UnitTemperature>(-1);

const QChar kDegreeSign(0x00B0);

double CelsiusToKelvin(double celsius)
{
    return celsius + kKelvinAtZeroCelsius;
}

double KelvinToCelsius(double kelvin)
{
    return kelvin - kKelvinAtZeroCelsius;
}

double FahrenheitToKelvin(double fahrenheit)
{
    return (fahrenheit + kRankineAtZeroFahrenheit) * 5.0 / 9.0;
}

double KelvinToFahrenheit(double kelvin)
{
    return kelvin * 1.8 - kRankineAtZeroFahrenheit;
}

bool IsMeasuringUnits(Units::MeasuringUnits measuringUnits)
{
    return measuringUnits == Units::Metric || measuringUnits == Units::Imperial;
}

QString HumidityLabel(double percent)
{
    // The label belongs to the values that show as 20.0, 40.0, ... at one
    // decimal, whatever precision the number itself is written with.
    switch (static_cast<int>(percent * 10.0 + 0.5))
    {
    case 200:
        return QStringLiteral(" (dry)");
    case 400:
        return QStringLiteral(" (low)");
    case 600:
        return QStringLiteral(" (std)");
    case 800:
        return QStringLiteral(" (high)");
    default:
        return QString();
    }
}

QString MappingResolutionText(double metres, Units::MeasuringUnits measuringUnits, int decimals)
{
    const bool imperial = measuringUnits == Units::Imperial;
    const QString number = QString::number(imperial ? metres / kMetresPerFoot : metres, 'f', decimals);
    switch (static_cast<int>(metres))
    {
    case 5:
        return (imperial ? QStringLiteral("Low (%1ft)") : QStringLiteral("Low (%1m)")).arg(number);
    case 2:
        return (imperial ? QStringLiteral("Mid (%1ft)") : QStringLiteral("Mid (%1m)")).arg(number);
    case 1:
        return (imperial ? QStringLiteral("High (%1ft)") : QStringLiteral("High (%1m)")).arg(number);
    default:
        return (imperial ? QStringLiteral("%1ft") : QStringLiteral("%1m")).arg(number);
    }
}

// How a value of the kinds Length to Time is shown in one system of
// units: shown = model value * multiply / divide.
struct ShownForm
{
    double multiply;
    double divide;
    const char* unitText; // UTF-8
    int decimals;
};

struct KindForms
{
    bool dependsOnMeasuringUnits;
    ShownForm metric;
    ShownForm imperial;
};

// Indexed by Units::Unit from Length to Time.
const KindForms kKindForms[] = {
    {true, {1.0, 1.0, "m", 1}, {1.0, kMetresPerFoot, "ft", 1}},
    {true, {100.0, 1.0, "cm", 0}, {1.0, kMetresPerFoot, "ft", 1}},
    {false, {1.0, 1.0, "\xC2\xB0", 1}, {1.0, 1.0, "\xC2\xB0", 1}},
    {true, {1.0, 1.0, "kg", 0}, {1.0, kKilogramsPerPound, "lbs", 0}},
    {false, {1.0, 1.0, "Hz", 0}, {1.0, 1.0, "Hz", 0}},
    {false, {1.0, 1.0, "dB", 1}, {1.0, 1.0, "dB", 1}},
    {false, {1000.0, 1.0, "ms", 1}, {1000.0, 1.0, "ms", 1}},
};

// What a value of the kinds Length to Temperature shows as: the number
// in display units, its unit text and its usual number of decimals.
struct DisplayForm
{
    bool valid = false;
    double value = 0.0;
    QString unitText;
    int decimals = 0;
};

DisplayForm ToDisplayForm(
    double value, Units::Unit unit, Units::MeasuringUnits measuringUnits, UnitTemperature temperatureUnit)
{
    DisplayForm form;
    if (unit >= Units::Length && unit <= Units::Time)
    {
        const KindForms& forms = kKindForms[unit];
        if (forms.dependsOnMeasuringUnits && !IsMeasuringUnits(measuringUnits))
            return form;
        const ShownForm& shown = measuringUnits == Units::Imperial ? forms.imperial : forms.metric;
        form.valid = true;
        form.value = value * shown.multiply / shown.divide;
        form.unitText = QString::fromUtf8(shown.unitText);
        form.decimals = shown.decimals;
        return form;
    }
    if (unit != Units::Temperature)
        return form;

    form.valid = true;
    form.decimals = 0;
    switch (temperatureUnit)
    {
    case Kelvin:
        form.value = value;
        form.unitText = kDegreeSign + QStringLiteral("K");
        break;
    case Celsius:
        form.value = KelvinToCelsius(value);
        form.unitText = kDegreeSign + QStringLiteral("C");
        break;
    case Fahrenheit:
        form.value = KelvinToFahrenheit(value);
        form.unitText = kDegreeSign + QStringLiteral("F");
        break;
    default:
        form.valid = false;
        break;
    }
    return form;
}

struct SuffixFactor
{
    const char* suffix;
    double factor;
};

// Factor from typed units to model units for a suffix the kind knows;
// false for any other suffix.
bool FindFactor(const QString& suffix, std::initializer_list<SuffixFactor> known, double& factor)
{
    for (const SuffixFactor& entry : known)
    {
        if (suffix == QLatin1String(entry.suffix))
        {
            factor = entry.factor;
            return true;
        }
    }
    return false;
}

double ParseTemperature(double value, const QString& suffix, UnitTemperature temperatureUnit, bool& valid)
{
    if (suffix == QLatin1String("K"))
        return value;
    if (suffix == QLatin1String("F"))
        return FahrenheitToKelvin(value);
    if (suffix == QLatin1String("C"))
        return CelsiusToKelvin(value);
    if (!suffix.isEmpty())
    {
        valid = false;
        return value;
    }
    switch (temperatureUnit)
    {
    case Kelvin:
        return value;
    case Fahrenheit:
        return FahrenheitToKelvin(value);
    default:
        // Also the "no temperature unit" of ParseMeasuringValue.
        return CelsiusToKelvin(value);
    }
}

double WrapAngle(double degrees)
{
    // std::round takes halves away from zero: 180 becomes -180, -180
    // becomes 180.
    return degrees - 360.0 * std::round(degrees / 360.0);
}

} // namespace

void StringHelpers::RegisterMetaTypes()
{
    qRegisterMetaType<Units::MeasuringUnits>("Units::MeasuringUnits");
    qRegisterMetaType<UnitTemperature>("UnitTemperature");
}

QString StringHelpers::FormatUnitValue(double value, Units::Unit unit, Units::MeasuringUnits measuringUnits,
    UnitTemperature temperatureUnit, int precision, bool withUnit, bool withSpace)
{
    const bool defaultPrecision = precision < 0;
    switch (unit)
    {
    case Units::Humidity:
        return QStringLiteral("%1 %").arg(QString::number(value, 'f', defaultPrecision ? 1 : precision))
            + HumidityLabel(value);
    case Units::MappingResolution:
        if (!IsMeasuringUnits(measuringUnits))
            return QString();
        return MappingResolutionText(value, measuringUnits, defaultPrecision ? 1 : precision);
    case Units::Unitless:
        return QString::number(value, 'f', 1);
    default:
        break;
    }

    const DisplayForm form = ToDisplayForm(value, unit, measuringUnits, temperatureUnit);
    if (!form.valid)
        return QString();
    const QString number = QString::number(form.value, 'f', defaultPrecision ? form.decimals : precision);
    if (!withUnit)
        return number;
    return number + (withSpace ? QStringLiteral(" ") : QString()) + form.unitText;
}

QString StringHelpers::FormatMeasuringValue(
    double value, Units::Unit unit, Units::MeasuringUnits measuringUnits, int precision)
{
    return FormatUnitValue(
        value, unit, measuringUnits, kNoTemperatureUnit, precision, /*withUnit=*/false, /*withSpace=*/false);
}

QString StringHelpers::FormatMeasuringValueWithUnit(
    double value, Units::Unit unit, Units::MeasuringUnits measuringUnits, int precision, bool withSpace)
{
    return FormatUnitValue(value, unit, measuringUnits, kNoTemperatureUnit, precision, true, withSpace);
}

QString StringHelpers::FormatKelvinValue(double value, UnitTemperature temperatureUnit, int precision)
{
    return FormatUnitValue(
        value, Units::Temperature, Units::Metric, temperatureUnit, precision, /*withUnit=*/false, /*withSpace=*/false);
}

QString StringHelpers::FormatKelvinValueWithUnit(
    double value, UnitTemperature temperatureUnit, int precision, bool withSpace)
{
    return FormatUnitValue(value, Units::Temperature, Units::Metric, temperatureUnit, precision, true, withSpace);
}

double StringHelpers::ParseUnitValue(const QString& text, Units::Unit unit, Units::MeasuringUnits measuringUnits,
    UnitTemperature temperatureUnit, bool* ok, bool allowFullCircle)
{
    // Number, blanks, an optional degree sign (so that "68 °F" names its
    // unit as FormatKelvinValueWithUnit writes it), then the unit as a run
    // of word characters. Whatever follows the unit is ignored.
    static const QRegularExpression expression(
        QStringLiteral("([+-]?\\d*[\\.\\,]?\\d*)\\s*\\x{00B0}?(\\w*)"), QRegularExpression::UseUnicodePropertiesOption);

    const QRegularExpressionMatch match =
        expression.match(text, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
    QString number = match.captured(1);
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    const QString suffix = match.captured(2);

    bool numberOk = false;
    const double value = number.toDouble(&numberOk);
    if (!numberOk)
    {
        if (ok)
            *ok = false;
        return 0.0;
    }

    const bool imperial = measuringUnits == Units::Imperial;
    bool valid = true;
    double factor = 1.0;
    double result = value;
    switch (unit)
    {
    case Units::Length:
        if (suffix.isEmpty())
            factor = imperial ? kMetresPerFoot : 1.0;
        else
            valid = FindFactor(suffix,
                {{"in", kMetresPerInch}, {"mm", 0.001}, {"cm", 0.01}, {"m", 1.0}, {"ft", kMetresPerFoot}}, factor);
        break;
    case Units::Angle:
        valid = suffix.isEmpty();
        if (valid && !allowFullCircle)
            result = WrapAngle(value);
        break;
    case Units::Weight:
        if (suffix.isEmpty())
            factor = imperial ? kKilogramsPerPound : 1.0;
        else
            valid = FindFactor(suffix, {{"kg", 1.0}, {"lbs", kKilogramsPerPound}}, factor);
        break;
    case Units::Frequency:
        valid = suffix.isEmpty() || suffix == QLatin1String("Hz");
        break;
    case Units::Level:
        valid = suffix.isEmpty() || suffix == QLatin1String("dB");
        break;
    case Units::Time:
        // Times are typed in milliseconds and kept in seconds.
        valid = suffix.isEmpty() || suffix == QLatin1String("ms");
        factor = 0.001;
        break;
    case Units::Temperature:
        result = ParseTemperature(value, suffix, temperatureUnit, valid);
        break;
    case Units::Unitless:
        valid = suffix.isEmpty();
        break;
    default:
        valid = false;
        break;
    }

    if (ok)
        *ok = valid;
    if (!valid)
        return value;
    return result * factor;
}

QString StringHelpers::NoLevelWithUnit()
{
    return QStringLiteral("-- dB");
}

double StringHelpers::ParseMeasuringValue(
    const QString& text, Units::Unit unit, Units::MeasuringUnits measuringUnits, bool* ok, bool allowFullCircle)
{
    return ParseUnitValue(text, unit, measuringUnits, kNoTemperatureUnit, ok, allowFullCircle);
}

double StringHelpers::ParseKelvinValue(const QString& text, UnitTemperature temperatureUnit, bool* ok)
{
    return ParseUnitValue(text, Units::Temperature, Units::Metric, temperatureUnit, ok, false);
}

void StringHelpers::ElideStringInTheMiddle(QString& text, int length)
{
    // A negative half (length below 2) keeps the whole text on both sides,
    // as QString::left and right do for negative counts.
    const int half = (length - 3) / 2;
    text = text.left(half) + QStringLiteral("...") + text.right(half);
}

void StringHelpers::ForceFileNameExtension(QString& fileName, const QString& suffix, Qt::CaseSensitivity cs)
{
    const QString tail = fileName.right(suffix.size());
    if (tail.compare(suffix, Qt::CaseSensitive) == 0)
        return;
    if (tail.compare(suffix, Qt::CaseInsensitive) == 0)
    {
        if (cs == Qt::CaseSensitive)
            fileName.replace(fileName.size() - suffix.size(), suffix.size(), suffix);
        return;
    }
    fileName += suffix;
}

QString StringHelpers::ToValidFilename(const QString& name, const QString& replacement)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString result;
    result.reserve(name.size());
    for (const QChar c : name)
    {
        if (forbidden.contains(c))
            result += replacement;
        else
            result += c;
    }
    return result;
}

QString StringHelpers::ToOneLineQuotedField(const QString& label)
{
    // A label is one quoted field on one line: a double quote would end the
    // field and a line break would start a record of EASE's own, so names
    // of groups and cabinets could forge further records. Each double
    // quote becomes an apostrophe, and each line break (CR, LF, CR LF,
    // vertical tab, form feed, NEL, U+2028, U+2029) and every other control
    // character becomes one blank; everything else is written as it is.
    QString text;
    text.reserve(label.size());
    for (int i = 0; i < label.size(); ++i)
    {
        const QChar c = label.at(i);
        if (c == QLatin1Char('"'))
            text.append(QLatin1Char('\''));
        else if (c == QLatin1Char('\r') && i + 1 < label.size() && label.at(i + 1) == QLatin1Char('\n'))
            continue;
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            text.append(QLatin1Char(' '));
        else
            text.append(c);
    }
    return text;
}
