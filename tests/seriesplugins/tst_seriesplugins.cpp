/*
 * Runs loaded loudspeaker series plug-ins against JSON expectation tables and checks that their
 * cabinets enter and leave a shared registry. initTestCase loads the plug-ins into one provider
 * that the later cases share. operations_data turns table rows into test rows, and operations
 * looks up each row's operation name in a map of lambdas, calls the plug-in with the row's
 * arguments and compares the answer, converted to JSON, within a tolerance. The unload case
 * empties the provider and has to load it again, because the cases share that state.
 */
#include "FakeRigging.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/LoudspeakerDescriptorProvider.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Plugins/Controller/Plugin_Interface.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QtTest>

#include <cmath>
#include <functional>

namespace
{

// The macro has to expand to a string literal, because it is joined with the suffix at compile
// time.
const QString kExpectationDir = QStringLiteral(TREVALO_TEST_SOURCE_DIR "/expectations");

// Reduces a descriptor to a value a JSON row can hold: the name for a cabinet or a piece of
// rigging hardware, a marker text for an object of neither interface, and JSON null for a null
// pointer. The marker keeps "returned something unexpected" distinct from "returned nothing" in
// the comparison.
QJsonValue NameOf(const QObject* object)
{
    // qobject_cast does not drop const, so reaching the non-const interfaces needs a mutable
    // pointer. The object is only asked for its name.
    auto* mutableObject = const_cast<QObject*>(object);
    if (auto* cabinet = qobject_cast<LoudspeakerDescriptor_Interface*>(mutableObject))
        return cabinet->GetName();
    if (auto* rigging = qobject_cast<RiggingHardwareDescriptor_Interface*>(mutableObject))
        return rigging->GetName();
    // A null pointer also arrives here, since qobject_cast on null gives null and both branches
    // above are passed over.
    return object ? QJsonValue(QStringLiteral("<unnamed>")) : QJsonValue(QJsonValue::Null);
}

// Keeps the order of the list and turns a null entry into JSON null, so both order and gaps are
// part of what a row expects.
QJsonValue NamesOf(const QList<QObject*>& objects)
{
    QJsonArray names;
    for (const QObject* object : objects)
        names.append(NameOf(object));
    return names;
}

// Converts through double because JSON numbers are doubles. This lets lists of numbers and lists
// of enum values share one helper.
template <typename T>
QJsonValue ListOf(const QList<T>& values)
{
    QJsonArray list;
    for (const T& value : values)
        list.append(double(value));
    return list;
}

// Takes the list by value so that sorting touches only this copy. Leave sorted off where the order
// is part of the expected answer, since arrays are compared position by position.
QJsonValue StringsOf(QStringList values, bool sorted = false)
{
    if (sorted)
        values.sort();
    return QJsonArray::fromStringList(values);
}

// Parses descriptor flags from a JSON string: "0x1001" loses its prefix and is read in base 16,
// giving 4097, while "-1" is read as decimal. A plain JSON number is not accepted, because
// toString() does not convert numbers and the parse then fails.
Trevalo::DescriptorTypeFlags Flags(const QJsonValue& value)
{
    // Flags are written in hex ("0x1001") or as -1.
    bool ok = false;
    const QString text = value.toString();
    // toInt works on a signed int, so "0xFFFFFFFF" is out of range and sets ok to false. A mask
    // with all bits set therefore has to be written as "-1".
    const int number = text.startsWith(QLatin1String("0x")) ? text.mid(2).toInt(&ok, 16) : text.toInt(&ok);
    // qFatal ends the whole test program, not just the current row, so one malformed flags value
    // stops the cases that follow.
    if (!ok)
        qFatal("Bad flags value %s", qPrintable(text));
    return Trevalo::DescriptorTypeFlags(number);
}

// Casts without a range check. A missing argument, a string or a fractional number reads as 0, so
// a row that leaves the mounting out asks with the enum value 0.
Trevalo::Mounting MountingOf(const QJsonValue& value)
{
    return Trevalo::Mounting(value.toInt());
}

// Follows the same conversion as MountingOf: anything that is not a whole JSON number becomes 0.
Trevalo::SourceGroupType TypeOf(const QJsonValue& value)
{
    return Trevalo::SourceGroupType(value.toInt());
}

// One main array of the series for the part counts and maxima: "flown",
// "stacked" or a mounting number; null (or anything else) no group at all.
QSharedPointer<FakeMainArray> GroupOf(const QJsonValue& value, QObject* series)
{
    const QString kind = value.toString();
    // The number test comes first because toString() gives no usable text for a number, which
    // would otherwise be rejected as an unknown kind.
    if (!value.isDouble() && kind != QLatin1String("flown") && kind != QLatin1String("stacked"))
        return nullptr;
    // The returned pointer owns the fake. Callers keep it in a local variable while the series
    // works on the raw pointer from data().
    auto array = QSharedPointer<FakeMainArray>::create();
    array->series = series;
    if (value.isDouble())
        array->mounting = MountingOf(value);
    else
        array->mounting = kind == QLatin1String("flown") ? Trevalo::MountingFlown : Trevalo::MountingStacked;
    return array;
}

using Operation = std::function<QJsonValue(QObject*, LoudspeakerSeries_Interface*, const QJsonArray&)>;

// Every operation of both interfaces by name, with its arguments read from
// an expectation row and its answer in the row's JSON form.
const QMap<QString, Operation>& Operations()
{
    using S = LoudspeakerSeries_Interface*;
    using A = const QJsonArray&;
    // Built once, on the first call, and then shared. The keys are the operation names the tables
    // use; Plugin_Interface::GetName carries its prefix because GetName is already the key for the
    // series interface. Lambdas returning bool, int, double or QString rely on std::function to
    // convert the result to QJsonValue. The series pointer is used unchecked, so the caller must
    // have verified it. Arguments are read with at(), which gives an undefined value past the end,
    // so omitted trailing arguments become 0 or false.
    static const QMap<QString, Operation> operations{
        {"Plugin_Interface::GetName", [](QObject* o, S, A) { return qobject_cast<Plugin_Interface*>(o)->GetName(); }},
        {"GetPriority",
            [](QObject* o, S, A a) { return qobject_cast<Plugin_Interface*>(o)->GetPriority(TypeOf(a.at(0))); }},
        {"GetName", [](QObject*, S s, A) { return s->GetName(); }},
        {"GetLoudspeakerDescriptor",
            [](QObject*, S s, A a) { return NameOf(s->GetLoudspeakerDescriptor(a.at(0).toString())); }},
        {"GetFlyingFrameDescriptor",
            [](QObject*, S s, A a) {
                // Both arguments are needed in practice: a missing mounting falls back to 0, but
                // missing flags fail to parse and end the program.
                return NameOf(s->GetFlyingFrameDescriptor(MountingOf(a.at(0)), Flags(a.at(1))));
            }},
        {"GetStackingFrameDescriptor", [](QObject*, S s, A) { return NameOf(s->GetStackingFrameDescriptor()); }},
        {"GetFlyingAdapterDescriptor", [](QObject*, S s, A) { return NameOf(s->GetFlyingAdapterDescriptor()); }},
        {"GetCompressionFrameDescriptor", [](QObject*, S s, A) { return NameOf(s->GetCompressionFrameDescriptor()); }},
        {"GetCartDescriptor", [](QObject*, S s, A a) { return NameOf(s->GetCartDescriptor(a.at(0).toBool())); }},
        {"GetFrameBetweenSubsAndTopsDescriptor",
            [](QObject*, S s, A a) { return NameOf(s->GetFrameBetweenSubsAndTopsDescriptor(MountingOf(a.at(0)))); }},
        {"GetLoudspeakerDescriptors",
            [](QObject*, S s, A a) { return NamesOf(s->GetLoudspeakerDescriptors(Flags(a.at(0)))); }},
        {"GetNextRiggingObjectDescriptors",
            [](QObject*, S s, A a) {
                // Arguments: name, mounting, then optionally the cabinets
                // before and after, custom rigging, and the name of a placed
                // preceding element (none when absent or null).
                const int before = a.at(2).toInt();
                // With arguments such as ["A", 1, 2] the call gets 2 cabinets before, 0 after, no
                // custom rigging and no preceding element.
                const int after = a.at(3).toInt();
                const bool customRigging = a.at(4).toBool();
                // Lives on the stack and is handed over by address, so it is valid only during
                // this call. It is filled in whether or not the row names a preceding element; the
                // string test on argument 5 decides if the series sees it.
                FakeRiggingObject element(1.0, Point(), {});
                element.m_name = a.at(5).toString();
                // The descriptor comes from the same series under test, so the preceding element
                // can only be a cabinet this series knows by name.
                element.descriptor = s->GetLoudspeakerDescriptor(element.m_name);
                const QObject* previous = a.at(5).isString() ? &element : nullptr;
                return NamesOf(s->GetNextRiggingObjectDescriptors(
                    a.at(0).toString(), previous, MountingOf(a.at(1)), before, after, customRigging));
            }},
        {"GetDefaultLoudspeakerDescriptor",
            [](QObject*, S s, A a) { return NameOf(s->GetDefaultLoudspeakerDescriptor(Flags(a.at(0)))); }},
        {"GetDefaultSplayAngle", [](QObject*, S s, A) { return s->GetDefaultSplayAngle(); }},
        {"GetBreakingLoadAdapterPins", [](QObject*, S s, A) { return s->GetBreakingLoadAdapterPins(); }},
        {"GetBreakingLoadSplaylink", [](QObject*, S s, A) { return s->GetBreakingLoadSplaylink(); }},
        {"GetBreakingLoadFrontlink", [](QObject*, S s, A) { return s->GetBreakingLoadFrontlink(); }},
        {"GetMaxLoadFrame", [](QObject*, S s, A) { return s->GetMaxLoadFrame(); }},
        {"GetMaxLoadSinglePickpoint", [](QObject*, S s, A) { return s->GetMaxLoadSinglePickpoint(); }},
        {"GetMaxLoadBendingGrill", [](QObject*, S s, A) { return s->GetMaxLoadBendingGrill(); }},
        {"GetSplaylinks", [](QObject*, S s, A) { return s->GetSplaylinks(); }},
        {"GetFrontlinks", [](QObject*, S s, A) { return s->GetFrontlinks(); }},
        {"GetID", [](QObject*, S s, A) { return s->GetID(); }},
        {"NeedsFrameBetweenSubsAndTops", [](QObject*, S s, A) { return s->NeedsFrameBetweenSubsAndTops(); }},
        {"NeedsFlyingAdapter", [](QObject*, S s, A a) { return s->NeedsFlyingAdapter(MountingOf(a.at(0))); }},
        {"NeedsFlyingHardwareToStackTopsOnGround",
            [](QObject*, S s, A) { return s->NeedsFlyingHardwareToStackTopsOnGround(); }},
        {"CanAssembleMainArrays", [](QObject*, S s, A) { return s->CanAssembleMainArrays(); }},
        {"CanAssembleSubArrays", [](QObject*, S s, A) { return s->CanAssembleSubArrays(); }},
        {"CanAssemblePointSources", [](QObject*, S s, A) { return s->CanAssemblePointSources(); }},
        {"GetPartNumbers",
            [](QObject*, S s, A a) { return StringsOf(s->GetPartNumbers(Trevalo::PartType(a.at(0).toInt()))); }},
        {"GetPartName", [](QObject*, S s, A a) { return s->GetPartName(a.at(0).toString()); }},
        {"GetPartCount",
            [](QObject* o, S s, A a) {
                // A list of cabinet names stands for a point-source group.
                if (a.at(0).isArray())
                {
                    // The names are gathered first because the fake group takes its cabinets at
                    // construction.
                    QStringList names;
                    for (const QJsonValue& name : a.at(0).toArray())
                        names.append(name.toString());
                    FakePointSourceGroup group(names);
                    group.series = o;
                    return s->GetPartCount(&group, a.at(1).toString());
                }
                // A row holding null here yields an empty pointer, so the series is asked with a
                // null group. This is how a table covers the case without a group.
                const QSharedPointer<FakeMainArray> group = GroupOf(a.at(0), o);
                return s->GetPartCount(group.data(), a.at(1).toString());
            }},
        {"GetStackedRiggingHardwareSplays",
            [](QObject*, S s, A a) {
                // The list keeps the order the series returns, so the row must give the splays in
                // that same order.
                return ListOf(
                    s->GetStackedRiggingHardwareSplays(a.at(0).toBool(), MountingOf(a.at(1)), a.at(2).toBool()));
            }},
        {"GetStackedRiggingHardwareSplayOffset",
            [](QObject*, S s, A a) { return s->GetStackedRiggingHardwareSplayOffset(a.at(0).toBool()); }},
        {"SupportsMirrorMode", [](QObject*, S s, A) { return s->SupportsMirrorMode(); }},
        {"SupportsBgvLimits", [](QObject*, S s, A) { return s->SupportsBgvLimits(); }},
        {"SupportsFlyingAdapter", [](QObject*, S s, A) { return s->SupportsFlyingAdapter(); }},
        {"SupportsLoadLimitCalculation", [](QObject*, S s, A) { return s->SupportsLoadLimitCalculation(); }},
        {"SupportsCablefit", [](QObject*, S s, A) { return s->SupportsCablefit(); }},
        {"SupportsEaseExport",
            [](QObject*, S s, A a) { return s->SupportsEaseExport(TypeOf(a.at(0)), a.at(1).toInt()); }},
        {"SupportsPointSourceHFAngle", [](QObject*, S s, A) { return s->SupportsPointSourceHFAngle(); }},
        {"SupportsPointSourceTiltAngle",
            [](QObject*, S s, A a) {
                // Optionally the name of the series' descriptor to ask with.
                const QObject* descriptor = a.isEmpty() ? nullptr : s->GetLoudspeakerDescriptor(a.at(0).toString());
                return s->SupportsPointSourceTiltAngle(descriptor);
            }},
        {"SupportsBeamcraft", [](QObject*, S s, A) { return s->SupportsBeamcraft(); }},
        {"SupportsCompressionMode", [](QObject*, S s, A) { return s->SupportsCompressionMode(); }},
        {"SupportsLoadBeam", [](QObject*, S s, A a) { return s->SupportsLoadBeam(MountingOf(a.at(0))); }},
        {"GetSupportedLoadBeamPositions",
            [](QObject*, S s, A) { return StringsOf(s->GetSupportedLoadBeamPositions().values(), true); }},
        {"AsymmetricTops", [](QObject*, S s, A) { return s->AsymmetricTops(); }},
        {"GetMaxLoudspeakerCount",
            [](QObject* o, S s, A a) {
                // The group is argument 1 and the flags are argument 0. The last parameter is
                // fixed to false, so tables cannot vary it.
                const QSharedPointer<FakeMainArray> group = GroupOf(a.at(1), o);
                return s->GetMaxLoudspeakerCount(Flags(a.at(0)), group.data(), false);
            }},
        {"GetTooltipMaxSubCount",
            [](QObject*, S s, A a) { return s->GetTooltipMaxSubCount(MountingOf(a.at(0)), false); }},
        {"GetTooltipMaxTopCount",
            [](QObject*, S s, A a) { return s->GetTooltipMaxTopCount(MountingOf(a.at(0)), false); }},
        {"GetMaxLoudspeakersForFlyingAdapter",
            [](QObject*, S s, A) { return s->GetMaxLoudspeakersForFlyingAdapter(); }},
        {"GetLimitDescription",
            [](QObject*, S s, A a) {
                // "nan" and "inf" stand for loads that could not be computed.
                const QString text = a.at(1).toString();
                const double value = text == QLatin1String("nan") ? std::nan("")
                    : text == QLatin1String("inf")                ? HUGE_VAL
                                                                  : a.at(1).toDouble();
                return s->GetLimitDescription(a.at(0).toBool(), value);
            }},
        {"GetMinLoudspeakerCountForEnablingQH",
            [](QObject*, S s, A) { return s->GetMinLoudspeakerCountForEnablingQH(); }},
        {"CalculateLoadLimits",
            [](QObject*, S s, A) { return QJsonValue::fromVariant(s->CalculateLoadLimits(nullptr)); }},
        {"GetEaseFormat", [](QObject*, S s, A a) { return s->GetEaseFormat(TypeOf(a.at(0))); }},
        {"GetEaseFormatVersion", [](QObject*, S s, A a) { return s->GetEaseFormatVersion(TypeOf(a.at(0))); }},
        {"ExportToEase",
            [](QObject*, S s, A) {
                // The stream writes into this string, so the string must be declared first and
                // outlive the stream.
                QString text;
                QTextStream stream(&text);
                const int status = s->ExportToEase(nullptr, stream);
                // Status and written text are returned together, so a row expects a two-element
                // array and checks both at once.
                return QJsonArray{status, text};
            }},
        {"GetSpectralDesireCount", [](QObject*, S s, A) { return s->GetSpectralDesire().size(); }},
        {"GetSpectralDesire", [](QObject*, S s, A a) { return s->GetSpectralDesire().value(a.at(0).toInt()); }},
        {"GetQHGain", [](QObject*, S s, A) { return s->GetQHGain(); }},
        {"GetDispersionOffsetTopsFirst", [](QObject*, S s, A) { return s->GetDispersionOffsetTopsFirst(); }},
        {"GetDispersionOffsetTopsLast", [](QObject*, S s, A) { return s->GetDispersionOffsetTopsLast(); }},
        {"GetDispersionOffsetSubsFirst", [](QObject*, S s, A) { return s->GetDispersionOffsetSubsFirst(); }},
        {"GetDispersionOffsetSubsLast", [](QObject*, S s, A) { return s->GetDispersionOffsetSubsLast(); }},
        {"GetSplayAngleRange", [](QObject*, S s, A) { return int(s->GetSplayAngleRange()); }},
        {"GetMountingOptions", [](QObject*, S s, A) { return ListOf(s->GetMountingOptions()); }},
        {"GetDefaultMounting", [](QObject*, S s, A) { return int(s->GetDefaultMounting()); }},
        {"GetDefaultLinkingMode", [](QObject*, S s, A) { return int(s->GetDefaultLinkingMode()); }},
        {"GetDefaultCabinetsPerSubArrayPosition",
            [](QObject*, S s, A) { return s->GetDefaultCabinetsPerSubArrayPosition(nullptr); }},
        {"GetDefaultCompressionForce", [](QObject*, S s, A) { return s->GetDefaultCompressionForce(); }},
    };
    return operations;
}

// Compares an answer with the table, allowing for rounding in numbers. The operands are not
// interchangeable, because the tolerance is scaled by the expected value.
bool SameValue(const QJsonValue& actual, const QJsonValue& expected)
{
    // The tolerance is relative for large values and absolute for small ones: expecting 2000
    // allows a difference of 2e-6, while expecting 0.5 allows 1e-9. The lower bound of 1.0 keeps
    // an expected 0 from demanding an exact match.
    if (actual.isDouble() && expected.isDouble())
        return std::abs(actual.toDouble() - expected.toDouble()) <= 1e-9 * qMax(1.0, std::abs(expected.toDouble()));
    if (actual.isArray() && expected.isArray())
    {
        const QJsonArray a = actual.toArray();
        const QJsonArray e = expected.toArray();
        // Checked before the loop, as at() past the end would give undefined values instead of
        // reporting the difference in length.
        if (a.size() != e.size())
            return false;
        for (int i = 0; i < a.size(); ++i)
        {
            // Recursion applies the number tolerance inside nested arrays too.
            if (!SameValue(a.at(i), e.at(i)))
                return false;
        }
        return true;
    }
    // Values of differing types are unequal here, so null does not match false or 0. Objects are
    // also compared by this line, which means numbers inside them must match exactly.
    return actual == expected;
}

// QJsonDocument takes an array or object at its root, so the value is wrapped in an array of one.
// The result keeps those outer brackets: 5 becomes "[5]".
QString Text(const QJsonValue& value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, after the unnamed
// namespace has closed.
Q_DECLARE_METATYPE(QJsonArray)
Q_DECLARE_METATYPE(QJsonValue)

class SeriesPluginsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other cases and skips them if it fails, so they can rely on a
    // provider with loaded plug-ins.
    void initTestCase();
    void cleanupTestCase();
    void everyBuiltPluginLoadsAndHasATable();
    // Qt Test pairs this with operations() by the _data suffix and does not count it as a case of
    // its own. Renaming one means renaming both.
    void operations_data();
    void operations();
    void registersEveryCabinetOnceAndUnloadRemovesThem();

private:
    QJsonObject ReadExpectations(const QString& series) const;
    // The plug-in built from the sheet of that name, found under the series
    // name its table states ("seriesName", else the sheet's name).
    QObject* PluginOf(const QString& series) const;

    // Created in initTestCase and deleted in cleanupTestCase. It has no parent object, so nothing
    // else in this class frees it.
    PluginProvider* m_provider = nullptr;
    // Sheet names, which also name the expectation files. They can differ from the series names
    // the provider knows, so go through PluginOf to reach a plug-in.
    QStringList m_builtPlugins;
};

// Reads the file anew on each call. A missing file, malformed JSON and a root that is not an
// object all give an empty object, so callers cannot tell them apart;
// everyBuiltPluginLoadsAndHasATable turns that into a failure.
QJsonObject SeriesPluginsTest::ReadExpectations(const QString& series) const
{
    QFile file(QDir(kExpectationDir).filePath(series + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

QObject* SeriesPluginsTest::PluginOf(const QString& series) const
{
    // toString(series) falls back to the sheet's name when the key is absent or not a string,
    // which also covers a sheet without a table.
    return m_provider->GetPlugin(ReadExpectations(series).value(QStringLiteral("seriesName")).toString(series));
}

void SeriesPluginsTest::initTestCase()
{
    // The list is a comma-separated compile-time string. Empty parts are dropped, so "a,,b" gives
    // two names.
    m_builtPlugins = QString(TREVALO_SERIES_PLUGINS).split(QLatin1Char(','), Qt::SkipEmptyParts);
    m_provider = new PluginProvider();
    // The directory must be set before LoadPlugins(), which takes no path of its own.
    m_provider->SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    const Trevalo::ReturnData loaded = m_provider->LoadPlugins();
    QVERIFY2(loaded.IsSuccess(), qPrintable(loaded.message));
}

void SeriesPluginsTest::cleanupTestCase()
{
    // Unloads through the provider while it still exists, then frees it.
    m_provider->Clear();
    delete m_provider;
}

void SeriesPluginsTest::everyBuiltPluginLoadsAndHasATable()
{
    // Without this check an empty list would let the loop below, and the data-driven case, pass
    // without testing anything.
    QVERIFY(!m_builtPlugins.isEmpty());
    for (const QString& series : qAsConst(m_builtPlugins))
    {
        // QVERIFY2 returns from the function on failure, so only the first series with a problem
        // is reported in a run.
        QVERIFY2(PluginOf(series), qPrintable(series + " is not loaded"));
        QVERIFY2(!ReadExpectations(series).isEmpty(), qPrintable(series + " has no expectation table"));
    }
}

void SeriesPluginsTest::operations_data()
{
    // The column names must match the QFETCH names in operations(), and the column order must
    // match the order in which values are streamed into each row.
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QJsonArray>("arguments");
    QTest::addColumn<QJsonValue>("expected");
    for (const QString& series : qAsConst(m_builtPlugins))
    {
        // A missing table or missing "rows" gives an empty array, so that series adds no rows here
        // and raises no error at this point.
        const QJsonArray rows = ReadExpectations(series).value(QStringLiteral("rows")).toArray();
        for (const QJsonValue& row : rows)
        {
            // A row has the form [operation, arguments, expected], for example
            // ["GetCartDescriptor", [true], null]. The null must be written out: a missing third
            // field is undefined, which does not equal null.
            const QJsonArray fields = row.toArray();
            const QString operation = fields.at(0).toString();
            const QJsonArray arguments = fields.at(1).toArray();
            QString argumentText = Text(arguments);
            // Strips the brackets of the argument array and of the wrapper added by Text. For
            // [true,2] the text is "[[true,2]]", 10 characters, and 6 characters from position 2
            // leave "true,2". No arguments give "[[]]", which leaves nothing.
            argumentText = argumentText.mid(2, argumentText.size() - 4);
            // The three texts are passed in one arg() call, so a percent sequence inside an
            // argument is not taken for a placeholder, as it could be with chained calls.
            const QString name = QStringLiteral("%1 %2(%3)").arg(series, operation, argumentText);
            QTest::newRow(qPrintable(name)) << series << operation << arguments << fields.at(2);
        }
    }
}

void SeriesPluginsTest::operations()
{
    QFETCH(QString, series);
    QFETCH(QString, operation);
    QFETCH(QJsonArray, arguments);
    QFETCH(QJsonValue, expected);
    // Looked up for each row instead of being stored in the data, so no plug-in pointer is held
    // from one case to the next.
    QObject* plugin = PluginOf(series);
    QVERIFY(plugin);
    auto* seriesInterface = qobject_cast<LoudspeakerSeries_Interface*>(plugin);
    QVERIFY(seriesInterface);
    // Both calls to Operations() return the same static map, which is what makes comparing the
    // iterator with constEnd() valid.
    const auto it = Operations().constFind(operation);
    // A misspelt or unsupported name in a table fails its row rather than being skipped, and the
    // iterator is not dereferenced.
    QVERIFY2(it != Operations().constEnd(), qPrintable("unknown operation " + operation));
    const QJsonValue actual = (*it)(plugin, seriesInterface, arguments);
    QVERIFY2(
        SameValue(actual, expected), qPrintable(QStringLiteral("%1, expected %2").arg(Text(actual), Text(expected))));
}

void SeriesPluginsTest::registersEveryCabinetOnceAndUnloadRemovesThem()
{
    // This pointer is used again after Clear() and after reloading, so the test relies on the
    // provider keeping one registry object throughout.
    LoudspeakerDescriptorProvider* registry = m_provider->GetLoudspeakerDescriptorProvider();
    // Holds names rather than descriptor pointers, because the checks after unloading have to look
    // cabinets up again.
    QStringList registered;
    for (const QString& series : qAsConst(m_builtPlugins))
    {
        QObject* root = PluginOf(series);
        auto* plugin = qobject_cast<LoudspeakerSeries_Interface*>(root);
        QVERIFY(plugin);
        for (QObject* object : plugin->GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorAll)))
        {
            // Verified for each entry, so a list containing anything but cabinets fails here
            // before its name is read.
            auto* cabinet = qobject_cast<LoudspeakerDescriptor_Interface*>(object);
            QVERIFY(cabinet);
            // Another series' cabinet in the list is registered by its owner.
            if (registry->GetOwner(cabinet->GetName()) == root)
                registered.append(cabinet->GetName());
            // Compares addresses, not names: the registry must hand out the very object the series
            // lists. This applies to cabinets owned by another series as well.
            QCOMPARE(static_cast<QObject*>(registry->GetLoudspeakerDescriptor(cabinet->GetName())), object);
        }
    }
    // A name can be collected twice, for instance when two sheets resolve to the same series name.
    // Once is enough for the lookups below.
    registered.removeDuplicates();
    // Guards the loops below, which would pass without checking anything on an empty list.
    QVERIFY(!registered.isEmpty());

    // From here on the plug-in and cabinet pointers gathered above must not be used.
    m_provider->Clear();
    for (const QString& name : qAsConst(registered))
        QVERIFY2(!registry->GetLoudspeakerDescriptor(name), qPrintable(name + " stays registered after unloading"));
    // Goes further than the loop above: it also catches names left behind that were not collected,
    // such as a cabinet its series does not list.
    QVERIFY(registry->GetLoudspeakerDescriptorNames().isEmpty());

    // Loading again registers them again, for the remaining cases.
    QVERIFY(m_provider->LoadPlugins().IsSuccess());
    for (const QString& name : qAsConst(registered))
        QVERIFY(registry->GetLoudspeakerDescriptor(name));
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included after it
// because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(SeriesPluginsTest)
#include "tst_seriesplugins.moc"
