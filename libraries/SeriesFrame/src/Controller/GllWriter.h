#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class Loudspeaker_Interface;
class MainArray_Interface;
class QObject;
class QTextStream;

// The EASE GLL configuration text ("xglc") that line-array series write
// for a main array and for a single point-source cabinet, and the tail of a
// cabinet's EASE type name. The words that differ between series come from
// the style; the layout is the same for all.
//
// The writers check the stream after every line and stop at the first
// failure, so a stream that cannot be written never reads as success.
class GllWriter
{
public:
    struct Style
    {
        // "Jasper Line array".
        QString systemName;
        // The maker's five-character article group of the series.
        QString systemCode;
        // Frame article numbers on the "Frame" line, by whether the first
        // cabinet is a top.
        QString frameCodeTopFirst;
        QString frameCodeSubFirst;
        // Mountings that count as flown for the type-name tail.
        QSet<int> flownMountings;
        // Setup word of a top: controller setup 0 and any other.
        QString topSetupWordFirst;
        QString topSetupWordOther;
        // Switch 1 words: on, and off for tops, subwoofers, point sources.
        QString topSwitchOff;
        QString subSwitchOff;
        QString pointSourceSwitchOff;
        // The point-source writer: the number on its "Used System" line, and
        // whether its box type ends with the cabinet's HF angle (never for a
        // cabinet of an article number listed, a model without one).
        QString pointSourceSystemNumber = QStringLiteral("2.00");
        bool pointSourceHfAngle = false;
        QStringList pointSourceWithoutHfAngle;
    };

    enum Result : int
    {
        Written = 0,
        // The point-source writer had no cabinet.
        NoCabinet = -1,
        // The stream refused a line.
        WriteFailed = -2
    };

    // Nothing for a null or foreign object (Written); a cabinet is written
    // as a point source, a main array as its column.
    static int Export(const Style& style, const QString& seriesName, QObject* object, QTextStream& stream);
    static int ExportMainArray(const Style& style, MainArray_Interface* array, QTextStream& stream);
    // One element of a main-array text whose names a series composed itself.
    struct Element
    {
        QString boxType;
        // Degrees.
        double connectingAngle = 0.0;
        // dB, written as it stands.
        double gain = 0.0;
        QString inputConfig;
        QString internalFilter;
    };
    // A main-array text in the common layout from a series' own names: the
    // system line (name, article group, format version as written), the
    // frame line, the 1-based pick point, the frame angle in degrees and the
    // elements in column order.
    struct Column
    {
        QString systemName;
        QString systemCode;
        QString systemVersion;
        QString frame;
        int pinpoint = 1;
        double angle = 0.0;
        QList<Element> elements;
        // An empty line between each element's polarity and its filters.
        bool emptyLineBeforeFilters = false;
    };
    static int WriteColumn(const Column& column, QTextStream& stream);
    static int ExportPointSource(
        const QString& seriesName, const Style& style, Loudspeaker_Interface* cabinet, QTextStream& stream);
    // "B-BT" for a top, "F-SS", "F-ST", "S-SB" or "S-TB" for a subwoofer;
    // empty for a point source or an object that is no cabinet.
    static QString TypeTailpiece(const Style& style, QObject* loudspeaker, int mounting, bool nextIsTop);
    // A point source's HF angle as its type tail: empty for an object that
    // is no point-source cabinet and for the style's models without an HF
    // angle.
    static QString HfAngleTailpiece(const Style& style, QObject* loudspeaker);
    // Degrees in the C locale, up to 10 significant digits, at least two
    // characters with zeros after the sign: "00", "05", "-5", "-14", "-2.5".
    static QString HfAngleText(double degrees);
};
