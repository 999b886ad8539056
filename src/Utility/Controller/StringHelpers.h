#pragma once

#include "Utility/Data/Kvcore_units_shortened.h"
#include "Utility/Controller/Units.h"

#include <QString>

// Shows model values in the user's units and reads typed values back into
// model units (metre, kilogram, degree, second, kelvin; see Units::Unit).
// Stateless; every function may run on any thread.
class StringHelpers
{
public:
    StringHelpers() = delete;

    // Registers the unit enumerations for queued signals and QVariant.
    // The application calls it once at start, before any thread starts.
    static void RegisterMetaTypes();

    // precision -1 picks the quantity's usual number of decimals.
    // Humidity, MappingResolution and Unitless ignore withUnit and
    // withSpace. An argument outside its enumeration gives an empty text
    // (so does Temperature with temperatureUnit -1).
    static QString FormatUnitValue(double value, Units::Unit unit, Units::MeasuringUnits measuringUnits,
        UnitTemperature temperatureUnit, int precision, bool withUnit, bool withSpace);
    static QString FormatMeasuringValue(
        double value, Units::Unit unit, Units::MeasuringUnits measuringUnits, int precision);
    static QString FormatMeasuringValueWithUnit(
        double value, Units::Unit unit, Units::MeasuringUnits measuringUnits, int precision, bool withSpace);
    // The text of a level that is not known (not calculated, or out of
    // date), in the place of a level's: one text for every way a field
    // comes to show no level, so that it shows alike whatever left it so.
    static QString NoLevelWithUnit();
    static QString FormatKelvinValue(double value, UnitTemperature temperatureUnit, int precision);
    static QString FormatKelvinValueWithUnit(
        double value, UnitTemperature temperatureUnit, int precision, bool withSpace);

    // Reads a typed number with an optional unit after it ("2,5 m",
    // "68 °F") and returns it in model units. A number without a unit is
    // taken in the unit the field shows. *ok (may be null) is false when
    // the text does not start with a number, when the unit is not one
    // this kind of value knows, and for kinds that cannot be typed
    // (ShortLength, Humidity, MappingResolution). The return value is 0
    // for an unreadable number and otherwise the number as typed,
    // unconverted, whenever *ok is false. Angles are wrapped into
    // [-180, 180] unless allowFullCircle is set.
    static double ParseUnitValue(const QString& text, Units::Unit unit, Units::MeasuringUnits measuringUnits,
        UnitTemperature temperatureUnit, bool* ok, bool allowFullCircle);
    static double ParseMeasuringValue(
        const QString& text, Units::Unit unit, Units::MeasuringUnits measuringUnits, bool* ok, bool allowFullCircle);
    static double ParseKelvinValue(const QString& text, UnitTemperature temperatureUnit, bool* ok);

    // Keeps (length - 3) / 2 characters from each end around "...". Meant
    // for texts longer than length; does not check it.
    static void ElideStringInTheMiddle(QString& text, int length);

    // Replaces each of \ / : * ? " < > | by replacement.
    static QString ToValidFilename(const QString& name, const QString& replacement);

    // Gives fileName the suffix (with its point): a tail that differs only
    // in letter case is corrected when cs is Qt::CaseSensitive, any other
    // tail gets the suffix appended.
    static void ForceFileNameExtension(QString& fileName, const QString& suffix, Qt::CaseSensitivity cs);

    // The text of one double-quoted field of a line-based export (EASE's
    // labels and filter titles): each double quote becomes an apostrophe,
    // each line break and other control character one blank.
    static QString ToOneLineQuotedField(const QString& text);
};
