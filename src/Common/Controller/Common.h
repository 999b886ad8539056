#pragma once

#include <QFlags>
#include <QMetaType>
#include <QString>

class QObject;

// Model enumerations shared by the host and every series plug-in. Their
// values are stored in project files and cross the plug-in boundary, so the
// numbers are fixed.
namespace Trevalo
{

// The Qt SQL connection under which the application opens the read-only
// remote-driver database at start-up; every reader of it asks for this one.
inline constexpr char RemoteDriverConnectionName[] = "kvRemoteDriverDatabase";

enum SourceGroupType : int
{
    SourceGroupUndefined = 0,
    SourceGroupMainArray = 1,
    SourceGroupPointSource = 2,
    SourceGroupSubArray = 3,
    SourceGroupAdditionalAmplifier = 4,
    SourceGroupUnusedChannels = 5
};

// Descriptor JSON names a mounting by the word of MountingToJsonSuffix().
enum Mounting : int
{
    MountingFlown = 0,
    MountingStacked = 1,
    MountingFlownHorizontal = 2,
    MountingStackedHorizontal = 3,
    MountingStackedCart = 4,
    MountingFlownInstall = 5
};

// Selects cabinet descriptors of a series: one source-group bit combined
// with qualifiers. Series test both single bits and whole combinations, so
// callers pass exactly the combinations the host uses (0x11, 0x14, 0x21,
// 0x24, 0x121, 0x221, 0x1001, 0x2001 and the plain group bits).
enum DescriptorTypeFlag : int
{
    DescriptorMainArray = 0x1,
    DescriptorSubArray = 0x2,
    DescriptorPointSource = 0x4,
    DescriptorAdditionalAmplifier = 0x8,
    DescriptorSub = 0x10,
    DescriptorTop = 0x20,
    DescriptorNarrowDispersion = 0x100,
    DescriptorWideDispersion = 0x200,
    DescriptorFlown = 0x1000,
    DescriptorStacked = 0x2000,
    DescriptorHorizontal = 0x4000,
    DescriptorAll = -1
};
Q_DECLARE_FLAGS(DescriptorTypeFlags, DescriptorTypeFlag)

// Type of a cabinet model as its descriptor reports it.
enum LoudspeakerTypeFlag : int
{
    LoudspeakerNarrowDispersion = 0x1,
    LoudspeakerWideDispersion = 0x10,
    LoudspeakerSub = 0x100,
    LoudspeakerTop = 0x1000,
    LoudspeakerPointSource = 0x4000
};
Q_DECLARE_FLAGS(LoudspeakerTypeFlags, LoudspeakerTypeFlag)

enum PartType : int
{
    PartAll = 0,
    PartLoudspeakers = 1,
    PartRiggingHardware = 2,
    PartAmplifiers = 3
};

// Coding of one value in a balloon data file.
enum LoudspeakerDataFormat : int
{
    DataFormatUInt8 = 2,
    DataFormatDouble = 20
};

// Splay-angle range class of a series (values 0, 1 and 2).
enum SplayAngleRange : int
{
    SplayAngleRange0 = 0,
    SplayAngleRange1 = 1,
    SplayAngleRange2 = 2
};

enum LinkMode : int
{
    LinkModeSequential = 0,
    LinkModeSymmetrical = 1
};

// Filter mode of a cabinet in a mixed SUB array; -1 where it does not apply.
enum MixedSubArrayFilterMode : int
{
    MixedSubArrayFilterModeNone = -1,
    MixedSubArrayFilterMode0 = 0,
    MixedSubArrayFilterMode1 = 1
};

// Amplifier and device models as 32-bit codes: the maker's devices carry
// 0x5A in the high byte and the model number in the low byte.
enum DeviceModel : quint32
{
    DeviceModelUnknown = 0x5A000000,
    DeviceModelWren = 0x5A000004,
    DeviceModelLinnet = 0x5A000005,
    DeviceModelFinch = 0x5A000006,
    DeviceModelOsprey = 0x5A000007,
    DeviceModelHeron = 0x5A000009,
    DeviceModelCurlew = 0x5A00000A,
    DeviceModelPlover = 0x5A00000B,
    DeviceModelEgret = 0x5A000013,
    DeviceModelTiltmark = 0x5A0000A1,
    DeviceModelMatrixon = 0x5A0000D0,
    DeviceModelBridgeon = 0x5A0000D1,
    DeviceModelGeneric = 0xDC000000
};

// The kind of a device, which decides its class.
enum DeviceCategory : qint32
{
    DeviceCategoryUndefined = 0,
    DeviceCategoryAmplifier = 2,
    DeviceCategoryAudioNetworkDevice = 4,
    DeviceCategoryTiltmark = 8
};

// The protocol of a device channel and of a patch between channels.
// ProtocolUndefined selects the channels of every protocol in the look-ups
// of a device.
enum AudioNetworkProtocol : qint32
{
    ProtocolUndefined = 0,
    ProtocolAes = 1,
    ProtocolDante = 2,
    ProtocolAvb = 3,
    ProtocolGeneric = 4,
    ProtocolAnalog = 5,
    ProtocolInternal = 6
};

// The descriptor-JSON word of a mounting ("flown", "stacked", ...); empty
// for a value outside the enumeration.
QString MountingToJsonSuffix(Mounting mounting);
// The mounting of a JSON word; false in ok (when given) for an unknown word,
// which then gives MountingFlown.
Mounting MountingFromJsonSuffix(const QString& suffix, bool* ok = nullptr);

// The codes of ReturnData (plain ints, as the code member is). Stored
// files, callers and the series plug-ins rely on the numbers, so they never
// change.
constexpr int ReturnSuccess = 0;
// A finding that lets the step go on (rows skipped, data not carried).
constexpr int ReturnWarning = 1;
// The step succeeded after resolving conflicts; the message lists the
// changes made (amplifier types, converted settings, groups left out).
constexpr int ReturnWarningResolved = 2;
// An expected row missing, or a general failure.
constexpr int ReturnFailed = -1;
// A file whose content is not of the expected form (not valid JSON, not
// an object).
constexpr int ReturnInvalidContent = -2;
// The user cancelled.
constexpr int ReturnCancelled = -3;
// A validation finding about devices without configured ids, which the
// application offers to configure before saving.
constexpr int ReturnIdsNotConfigured = -4;
// A validation finding about linked cabinets that may not share their
// channel, which the application offers to link anew before saving.
constexpr int ReturnCabinetsNotLinkable = -5;
constexpr int ReturnUnknownFileType = -6;
// A file or folder that cannot be written or replaced.
constexpr int ReturnFileNotWritable = -7;
// A database file missing or unreadable.
constexpr int ReturnDatabaseFileMissing = -8;
// A table of a version this program does not read.
constexpr int ReturnWrongTableVersion = -10;
// A file missing, blocked or not copyable, or a table or row that could
// not be created.
constexpr int ReturnNotCreated = -11;
// A database or connection not open.
constexpr int ReturnNotOpen = -12;
constexpr int ReturnStatementFailed = -13;
// An invalid or duplicate remote id, or an amplifier type that cannot be
// set.
constexpr int ReturnInvalidRemoteId = -14;
constexpr int ReturnValidationFindings = -15;
constexpr int ReturnPasswordMissing = -16;
// The remote-driver database: the file is missing, the driver cannot open
// it, or it is not a plain SQLite file this build can read (encrypted).
constexpr int ReturnRemoteDriverDatabaseMissing = -17;
constexpr int ReturnRemoteDriverDatabaseNotOpened = -18;
constexpr int ReturnRemoteDriverDatabaseEncrypted = -19;
// A file that holds more than the program takes (a venue of too many
// elements): refused before anything is read from it.
constexpr int ReturnTooLarge = -20;

// Result of every read, write, configuration and validation step.
// code: 0 success, > 0 a warning, < 0 an error (the Return* codes above). Several
// findings are joined in message with "\n". object names what the finding
// concerns; not owned. A result is never dropped silently: a caller that
// does not need it casts it to void and says why.
struct [[nodiscard]] ReturnData
{
    ReturnData() = default;
    ReturnData(int code, const QString& message, bool marker = false, QObject* object = nullptr)
        : code(code), message(message), marker(marker), object(object)
    {
    }

    bool IsSuccess() const { return code == 0; }
    bool IsWarning() const { return code > 0; }
    bool IsError() const { return code < 0; }

    // The combined record that operator+= returns by value. Unlike a
    // ReturnData it may be dropped: the combination lives on in the left
    // operand, so "result += Step();" needs no cast.
    struct Combined;

    // Combines other into this record: a zero code gives way to the other
    // code, otherwise the numerically smaller code wins; other's message is
    // appended on a new line unless this message already contains it; a set
    // marker stays set; this record's object stays. Returns the combined
    // record by value.
    Combined operator+=(const ReturnData& other);

    bool operator==(const ReturnData& other) const;
    bool operator!=(const ReturnData& other) const { return !(*this == other); }

    int code = 0;
    QString message;
    bool marker = false;
    QObject* object = nullptr;
};

struct ReturnData::Combined : ReturnData
{
    Combined(const ReturnData& record) : ReturnData(record) {}
};

// The model text ("Unknown", "Osprey", ...); empty for a code that is no
// model.
QString DeviceModelToString(DeviceModel model);
// The model of a text, compared exactly; DeviceModelUnknown for any other
// text.
DeviceModel DeviceModelFromString(const QString& text);

// Registers the enumerations that cross queued connections.
void RegisterCommonMetaTypes();

} // namespace Trevalo

Q_DECLARE_OPERATORS_FOR_FLAGS(Trevalo::DescriptorTypeFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(Trevalo::LoudspeakerTypeFlags)
Q_DECLARE_METATYPE(Trevalo::Mounting)
Q_DECLARE_METATYPE(Trevalo::SourceGroupType)
Q_DECLARE_METATYPE(Trevalo::DeviceModel)
Q_DECLARE_METATYPE(Trevalo::DeviceCategory)
Q_DECLARE_METATYPE(Trevalo::AudioNetworkProtocol)
Q_DECLARE_METATYPE(Trevalo::ReturnData)
