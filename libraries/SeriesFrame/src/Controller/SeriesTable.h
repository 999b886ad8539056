#pragma once

#include "Common/Controller/Common.h"
#include "SeriesFrame/src/Controller/GllWriter.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

// Everything by which one series plug-in differs from another, apart from
// the few rules its class overrides. Every member starts at the answer of a
// series that does not state it, so a series table sets only what differs.
//
// Descriptors are named by their JSON "name": rigging parts and cabinets of
// the series itself, or another series' cabinet that the frame looks up in
// the host's registry when asked (and leaves out while that series is not
// loaded).
struct SeriesTable
{
    // What every line-array series of one rear splay link and two front
    // links shares: main arrays with load limits, a frame between
    // subwoofers and tops, Cablefit, Beamcraft from four cabinets, the
    // line-array splay range.
    static SeriesTable LineArray();
    // What the point-source, monitor and subwoofer series share: groups
    // that may be mirrored, asymmetric tops, the lifting warning as limit
    // wording, and ExportToEase as the shared point-source writer (switch 1
    // off written "STD"). The export version stays the series' own.
    static SeriesTable PointSourceFamily();

    // Newtons and kilograms, as GetBreakingLoad... and GetMaxLoad... answer
    // them.
    void SetRiggingLimits(double adapterPins, double splaylink, double frontlink, double frame, double singlePickpoint,
        double bendingGrill);
    // The host's writer serves that version for the given source-group
    // types (every type when empty), with the file suffix "xglc".
    void SetEaseExport(int version, const QSet<int>& types = QSet<int>());
    // The same priority for every source-group type.
    void SetPriorities(int priority);

    // One row of a descriptor table selected by the whole flags value.
    struct DescriptorRow
    {
        int flags = 0;
        QStringList names;
        // Empty: GetDefaultLoudspeakerDescriptor answers null.
        QString defaultName;
    };

    // What may follow the element of that descriptor name in a column
    // (empty: the first element), for flown columns (flown and flown
    // horizontal) and for every other mounting.
    struct SuccessionRow
    {
        QString previousName;
        QStringList flown;
        QStringList other;
    };

    // Never translated: projects store it and the host finds a series by it.
    QString name;
    int id = 0;
    // Priority per source-group type: main array, point-source group, SUB
    // array, and every other type.
    int priorityMainArray = 0;
    int priorityPointSource = 0;
    int prioritySubArray = 0;
    int priorityOther = 0;

    // Resource file names under ":/Resources/", in creation order (which is
    // also the order of registration).
    QStringList riggingFiles;
    QStringList cabinetFiles;
    // Cabinets entered in the part map and listed by GetPartNumbers, one
    // descriptor per model, in order.
    QStringList partCabinets;
    // GetPartNumbers lists a cabinet number once although several of these
    // cabinets (another series' variants among them) carry it.
    bool partNumbersOnce = false;
    // Fixed rigging parts after the cabinets: (article number, part name).
    QList<QPair<QString, QString>> riggingParts;
    // Order of the explicit name look-up, and old names mapped to current
    // descriptor names.
    QStringList lookupNames;
    QMap<QString, QString> aliases;

    // Rigging parts by role. A map from mounting to descriptor name; the
    // key AnyMounting serves every mounting without an entry of its own.
    static constexpr int AnyMounting = -1;
    QMap<int, QString> flyingFrames;
    QMap<int, QString> framesBetweenSubsAndTops;
    QString stackingFrame;
    QString flyingAdapter;
    QString compressionFrame;
    QString cart;
    QString compressionModeCart;
    // Mountings that need the flying adapter, and that may carry a load beam.
    QSet<int> flyingAdapterMountings;
    QSet<int> loadBeamMountings;

    QList<DescriptorRow> descriptorRows;
    QList<SuccessionRow> successions;
    // Whole flags value to maximum cabinet count.
    QMap<int, int> maxLoudspeakerCounts = {
        {Trevalo::DescriptorPointSource, 50}, {Trevalo::DescriptorAdditionalAmplifier, 50}};
    // Mounting to the counts quoted in tooltips; 0 for the others.
    QMap<int, int> tooltipMaxSubCounts;
    QMap<int, int> tooltipMaxTopCounts;
    // Accessories the series counts itself for a main array: how many a
    // flown array needs (IsFlown); an array that is not flown needs none.
    QMap<QString, int> countsWhenFlown;
    // The series counts the pseudo part "Hint" (IsHintShown).
    bool hasPartListHint = false;

    // Degrees.
    double defaultSplayAngle = 0.0;
    // Newtons.
    double breakingLoadAdapterPins = 0.0;
    double breakingLoadSplaylink = 0.0;
    double breakingLoadFrontlink = 0.0;
    // Kilograms.
    double maxLoadFrame = 0.0;
    double maxLoadSinglePickpoint = 0.0;
    // Newtons.
    double maxLoadBendingGrill = 0.0;
    int splaylinks = 0;
    int frontlinks = 0;

    bool needsFrameBetweenSubsAndTops = false;
    bool needsFlyingHardwareToStackTopsOnGround = false;
    bool canAssembleMainArrays = false;
    bool canAssembleSubArrays = false;
    bool canAssemblePointSources = false;
    bool supportsMirrorMode = false;
    bool supportsBgvLimits = true;
    bool supportsFlyingAdapter = false;
    bool supportsLoadLimitCalculation = false;
    bool supportsCablefit = false;
    bool supportsBeamcraft = false;
    bool supportsCompressionMode = false;
    bool asymmetricTops = false;
    // GetLimitDescription warns against lifting from the ground under
    // BGV-C1 instead of naming the limits.
    bool liftingLimitWording = false;
    // The load-beam positions of the flying frame.
    QSet<QString> loadBeamPositions;

    // CalculateLoadLimits is the joint statics (LegacyLoadLimits) against
    // this table's splay-link, front-link, grill and frame limits.
    bool jointStaticsLoadLimits = false;
    // Newtons, what one front link's grill may carry across the cabinet in
    // those statics; 0: the whole of maxLoadBendingGrill.
    double bendingLimitGrillPerFrontlink = 0.0;
    // Those statics leave a joint without four link points on either side
    // unrated instead of not computable.
    bool jointStaticsSkipUnlinkedJoints = false;

    // Degrees, the splays between stacked rigging hardware and its cabinet.
    QList<double> stackedRiggingHardwareSplays = {0.0};
    double stackedRiggingHardwareSplayOffset = 0.0;
    int maxLoudspeakersForFlyingAdapter = 0;
    int minLoudspeakerCountForEnablingQH = -1;

    // EASE: the (type, version) pairs the series supports; the types with
    // an export and its suffix (every type when empty).
    QSet<QPair<int, int>> easeExports;
    QSet<int> easeTypes;
    QString easeFormat = QStringLiteral("xglc");
    int easeFormatVersion = 0;
    // ExportToEase writes every cabinet as a one-element point-source
    // configuration (and fails for anything else), whatever the system name.
    bool pointSourceEaseWriter = false;
    // The series' own GLL writers (none while the system name is empty) and
    // its type-name tail (none while no mounting counts as flown).
    GllWriter::Style gll;

    // File name under ":/Resources/"; empty: no spectral desire.
    QString spectralDesireFile;
    // dB.
    double qhGain = 0.0;
    // Degrees.
    double dispersionOffsetTopsFirst = 0.0;
    double dispersionOffsetTopsLast = -2.5;
    double dispersionOffsetSubsFirst = 10.0;
    double dispersionOffsetSubsLast = -10.0;
    Trevalo::SplayAngleRange splayAngleRange = Trevalo::SplayAngleRange0;
    QList<Trevalo::Mounting> mountingOptions;
    Trevalo::Mounting defaultMounting = Trevalo::MountingFlown;
    Trevalo::LinkMode defaultLinkingMode = Trevalo::LinkModeSequential;
    // Newtons.
    double defaultCompressionForce = 2452.5;
};
