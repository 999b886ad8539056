/*
 * Checks one Beamcraft slot's settings object by itself: its flags, signals, warning texts,
 * session id and unique id, and how it is stored in SQLite, as a blob and as XML. A test builds
 * its own project fixture, makes slots from that project's services and mostly fills them with the
 * same sample settings. Storage tests write such a slot, look at the result with plain SQL, raw
 * bytes or xmllint, and then read it back, so a fault shared by writer and reader still shows.
 * Slots must carry a number before use, because slot 1, the bypass slot, follows different rules.
 * Signals are partly reported by number and partly by zero-based index.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "../sourcegroups/SourceGroupTestSupport.h"

#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Project/Controller/UniqueIdManager.h"
#include "Project/Data/ProjectSettings.h"

#include <QDomDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

using namespace TestSupport;
using Beamcraft::BeamcraftSlotSettings;

namespace
{
using Flags = Beamcraft::BeamcraftSlotFlags;

// These four texts must match the slot's own wording character for character, including the space
// before the line break, because warningTexts compares the joined message as a whole.
const QString MismatchText = QStringLiteral(
    "The venue has been modified since the last calculation of this Beamcraft slot. \nThe saved Beamcraft filter "
    "does not match the target profile any more. \n\nRecalculation is recommended.");
const QString UserSettingsText =
    QStringLiteral("This slot contains only user settings. No Beamcraft data available. Please recalculate.");
const QString HfTrimText = QStringLiteral(
    "This slot does not contain any HF Trim data. If you want to use the HF Trim feature, please recalculate.");
const QString Hfc5Text = QStringLiteral(
    "This slot does not contain any HFC 5.0 data. If you want to use the HFC 5.0 feature, please recalculate.");

// A slot of a project's services with its number, as a main array makes it.
std::unique_ptr<BeamcraftSlotSettings> MakeSlot(ProjectFixture& fixture, int number)
{
    // The slot is built from the fixture's application and service provider, and its unique id is
    // registered with that project. Callers declare the fixture first, so that the slot, destroyed
    // in reverse order, goes before the project.
    auto slot =
        std::make_unique<BeamcraftSlotSettings>(&fixture.application, fixture.project.GetProjectServiceProvider());
    // The number counts from 1. It decides whether the slot behaves as the bypass slot, so it is
    // set before a caller touches anything else.
    slot->SetSlotNumber(number);
    return slot;
}

// A slot that went through a calculation: settings, a profile of two
// points, plane maps and data of the current version.
void Calculate(BeamcraftSlotSettings& slot)
{
    // On an ordinary slot, setting the name already adds the user-modified flag to the empty flag.
    // The SetFlags call further down then replaces the combination.
    slot.SetName(QStringLiteral("Front fill"));
    slot.SetComment(QStringLiteral("two zones"));
    // Three drops go with two zone bounds. They come back as Slope1 to Slope3 and Point1X to
    // Point2X in the database, and as Slopes and Distances in the XML.
    slot.SetLevelDrops({-1.5, -4.0, -6.5});
    slot.SetLevelDropZoneBounds({12.25, 31.5});
    slot.SetTemperature(288.15);
    slot.SetHumidity(40.0);
    slot.SetPowerGlory(0.75);
    slot.SetSelectedPlaneId(5);
    slot.SetTargetProfile({Point(10.0, -2.5, 1.2), Point(20.125, 3.0, 1.7)});
    // Offsets and types are two maps that share the plane's id as key. Ids 5 and 8 stand in both,
    // so both planes are stored.
    slot.SetPlaneOffsets({{5, 1.5}, {8, -2.0}});
    slot.SetPlaneTypes({{5, Beamcraft::PlaneTypeReflecting}, {8, Beamcraft::PlaneTypeListening}});
    // SetFlags replaces the whole set, so the empty flag of a fresh slot goes and the value
    // becomes 4. Without this the slot would still count as having no data, and a fresh slot gets
    // a session id of zero bytes.
    slot.SetFlags(Beamcraft::SlotFlagUserModified);
    slot.SetBeamcraftDataVersion(QVersionNumber(8, 0));
    slot.SetCreatedOn(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC));
}

// The slot's signals in the order they came.
struct SignalLog
{
    // The lambdas keep this log's address and the connections last as long as the slot. The log
    // must therefore not be copied or moved, and the slot must not signal after the log is gone.
    explicit SignalLog(BeamcraftSlotSettings& slot)
    {
        // Name and comment signals carry the slot number, while flags and version signals carry
        // the zero-based index. A change to slot 3 is thus logged as "name 3" but "flags 2 5".
        QObject::connect(&slot, &BeamcraftSlotSettings::NameChanged, &slot,
            [this](int number, const QString&) { events.append(QStringLiteral("name %1").arg(number)); });
        QObject::connect(&slot, &BeamcraftSlotSettings::CommentChanged, &slot,
            [this](int number, const QString&) { events.append(QStringLiteral("comment %1").arg(number)); });
        QObject::connect(
            &slot, &BeamcraftSlotSettings::Cleared, &slot, [this]() { events.append(QStringLiteral("cleared")); });
        QObject::connect(&slot, &BeamcraftSlotSettings::FlagsChanged, &slot, [this](int index, Flags flags) {
            events.append(QStringLiteral("flags %1 %2").arg(index).arg(int(flags)));
        });
        QObject::connect(&slot, &BeamcraftSlotSettings::BeamcraftDataVersionChanged, &slot,
            [this](int index, const QVersionNumber&) { events.append(QStringLiteral("version %1").arg(index)); });
    }
    QStringList events;
};

// Runs xmllint on a file and returns what the XPath expression gives.
QString XPath(const QString& path, const QString& expression)
{
    // The arguments go to the program as a list without a shell, so the quotes and brackets of an
    // expression need no escaping. If xmllint cannot be started the result is an empty string,
    // which is why the caller looks for the program first.
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, path});
    lint.waitForFinished();
    return QString::fromUtf8(lint.readAllStandardOutput()).trimmed();
}
} // namespace

// Qt Test runs the private slots in turn and calls a function once for each row of its companion
// ending in _data. The temporary directory is the one thing the tests share; projects and slots
// are made afresh in each run.
class TestBeamcraftSlotSettings : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is deleted with it, so the files written into it need
    // no clean-up of their own.
    QTemporaryDir m_dir;

    // A project file of the current layout, opened under its own
    // connection; the project's services know its table versions.
    std::unique_ptr<SqlFile> OpenProjectFile(ProjectFixture& fixture, const QString& name)
    {
        // Data-driven tests ask for the same name in each row, so a file left by the row before is
        // removed first. A null result means the project file could not be created; callers test
        // the pointer before they ask whether the file is open.
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        if (!CreateProjectFile(fixture, path))
            return nullptr;
        return std::make_unique<SqlFile>(path);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // QSignalSpy can record the flags argument of FlagsChanged only if its type is known to
        // the meta-type system.
        qRegisterMetaType<Flags>();
    }

    void freshSlotIsPristine()
    {
        ProjectFixture fixture;
        const auto slot = MakeSlot(fixture, 3);
        // A fresh slot holds the empty flag alone, value 1. It lacks the user-modified flag, and
        // so it raises no warning although it has neither data nor version.
        QCOMPARE(slot->GetFlags(), Flags(Beamcraft::SlotFlagEmpty));
        QCOMPARE(slot->GetLevelDrops(), QVector<double>({0.0, -3.0, -3.0}));
        QCOMPARE(slot->GetLevelDropZoneBounds(), QVector<double>({0.0, 0.0}));
        QCOMPARE(slot->GetPowerGlory(), 0.5);
        // Index 5 lies beyond the three drops. The getter answers 0.0 there instead of failing.
        QCOMPARE(slot->GetLevelDrop(5), 0.0);
        QVERIFY(slot->GetTargetProfile().isEmpty());
        QVERIFY(slot->GetBeamcraftDataVersion().isNull());
        QVERIFY(!slot->IsInWarningState());
        QVERIFY(slot->GetWarningMessageText().isEmpty());
        // Id 0 stands for no slot: reading a slot with that id from a project file is refused, as
        // olderLayouts shows. A new slot must therefore have a real id, and that id must be
        // registered from the start.
        QVERIFY(slot->GetUniqueId() != 0);
        const auto ids = fixture.project.GetProjectServiceProvider()->GetUniqueIdManager();
        QVERIFY(ids->IsUniqueIdInUse(Trevalo::DataTypeBeamcraftSlot, slot->GetUniqueId()));
        // An empty slot's session carries no time.
        slot->CreateAndSetSessionId(QDateTime::currentDateTimeUtc());
        QCOMPARE(slot->GetSessionID(), QByteArray(16, '\0'));
    }

    void nameMarksOnlyOrdinarySlots_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("alreadyModified");
        QTest::addColumn<QStringList>("events");
        // Renaming the bypass slot gives the name signal and nothing else. In the next row the
        // empty flag 1 gains user-modified 4, so index 2 reports 5, and that signal comes before
        // the name. In the last row the flag is already there, and no flags signal follows.
        QTest::newRow("bypass slot keeps its flags") << 1 << false << QStringList{"name 1"};
        QTest::newRow("slot 3 becomes user modified") << 3 << false << QStringList{"flags 2 5", "name 3"};
        QTest::newRow("slot 3 already modified") << 3 << true << QStringList{"name 3"};
    }

    void nameMarksOnlyOrdinarySlots()
    {
        QFETCH(int, number);
        QFETCH(bool, alreadyModified);
        QFETCH(QStringList, events);
        ProjectFixture fixture;
        const auto slot = MakeSlot(fixture, number);
        if (alreadyModified)
            slot->AddOrRemoveFlag(Beamcraft::SlotFlagUserModified, true);
        // The log is attached after the flag was added, so that change does not appear among the
        // recorded events.
        SignalLog log(*slot);
        slot->SetName(QStringLiteral("Delay line"));
        QCOMPARE(log.events, events);
        // The same flags again and the same comment again.
        log.events.clear();
        // Setting equal flags is silent, but setting an equal comment still signals. The single
        // expected event holds for the bypass slot too, so a comment does not mark that slot as
        // modified either.
        slot->SetFlags(slot->GetFlags());
        slot->SetComment(slot->GetComment());
        QCOMPARE(log.events, QStringList{QStringLiteral("comment %1").arg(number)});
    }

    void clearKeepsTheBypassNameAndThePlaneKeys_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("bypass slot keeps its name") << 1 << "Bypass";
        QTest::newRow("other slot forgets it") << 4 << "";
    }

    void clearKeepsTheBypassNameAndThePlaneKeys()
    {
        QFETCH(int, number);
        QFETCH(QString, name);
        ProjectFixture fixture;
        const auto slot = MakeSlot(fixture, number);
        slot->SetName(QStringLiteral("Bypass"));
        Calculate(*slot);
        // Calculate has renamed the slot to "Front fill", so the name is set back here before
        // Clear decides whether to keep it.
        slot->SetName(QStringLiteral("Bypass"));
        // The setters replace the maps rather than merge into them: after this only plane 7 has an
        // offset, and the planes 5 and 8 from Calculate are gone.
        slot->SetPlaneOffsets({{7, 2.5}});
        slot->SetPlaneTypes({{7, Beamcraft::PlaneTypeReflecting}, {9, Beamcraft::PlaneTypeLevelAvoidance}});
        SignalLog log(*slot);
        slot->Clear();
        QCOMPARE(slot->GetName(), name);
        // Clearing keeps the plane as a key and resets its offset, 2.5 to 0.0. Plane 9, which had
        // a type but no offset, does not gain one.
        QCOMPARE(slot->GetPlaneOffsets(), (QHash<quint64, double>{{7, 0.0}}));
        // A reflecting plane falls back to listening, while a level-avoidance plane keeps its
        // role.
        QCOMPARE(slot->GetPlaneTypes(),
            (QHash<quint64, Beamcraft::PlaneType>{
                {7, Beamcraft::PlaneTypeListening}, {9, Beamcraft::PlaneTypeLevelAvoidance}}));
        // The order is fixed: cleared first, then flags, then version, the last two with the
        // index. For slot 4 that is "flags 3 1" and "version 3". No name signal comes, although
        // slot 4 loses its name, so a listener has to take the new name from Cleared.
        QCOMPARE(log.events,
            (QStringList{"cleared", QStringLiteral("flags %1 1").arg(number - 1),
                QStringLiteral("version %1").arg(number - 1)}));
        // The temperature goes back to the project's setting, not to a constant of the slot.
        QCOMPARE(slot->GetTemperature(),
            fixture.project.GetProjectServiceProvider()->GetProjectSettings()->GetTemperature());
        QVERIFY(slot->GetTargetProfile().isEmpty());
    }

    void warningTexts_data()
    {
        // The numbers are flag sums: 1 is empty, 2 is a target profile mismatch and 4 is user
        // modified. So 5 is a slot with settings but no data, and 6 is a modified slot whose venue
        // has changed.
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("pristine") << 1 << "" << QStringList();
        // No version is set here, yet the HF Trim and HFC texts stay away: for a slot flagged
        // empty the version is not held against it. Compare the row without the empty flag, where
        // a missing version counts as too old for both features.
        QTest::newRow("user settings only") << 5 << "" << QStringList{UserSettingsText};
        QTest::newRow("venue changed") << 6 << "8.0" << QStringList{MismatchText};
        QTest::newRow("version 4.9 lacks both") << 4 << "4.9" << QStringList{HfTrimText, Hfc5Text};
        // With 5.0 the HF Trim text is gone but the HFC one remains, and with 8.0 both are gone.
        // These rows do not pin down where between 5.0 and 8.0 the second limit lies.
        QTest::newRow("version 5.0 lacks HFC 5") << 4 << "5.0" << QStringList{Hfc5Text};
        QTest::newRow("version 8.0 is current") << 4 << "8.0" << QStringList();
        QTest::newRow("data without version") << 4 << "" << QStringList{HfTrimText, Hfc5Text};
        QTest::newRow("every rule") << 2 << "4.0" << QStringList{MismatchText, HfTrimText, Hfc5Text};
    }

    void warningTexts()
    {
        QFETCH(int, flags);
        QFETCH(QString, version);
        QFETCH(QStringList, texts);
        ProjectFixture fixture;
        const auto slot = MakeSlot(fixture, 2);
        slot->SetFlags(Flags(flags));
        // An empty string parses to a null version, which is how the rows without a version are
        // expressed.
        slot->SetBeamcraftDataVersion(QVersionNumber::fromString(version));
        // Several texts are joined by a blank line in a fixed order: mismatch, HF Trim, HFC. An
        // empty list joins to an empty string, so the same comparison covers slots without a
        // warning.
        QCOMPARE(slot->GetWarningMessageText(), texts.join(QStringLiteral("\n\n")));
        QCOMPARE(slot->IsInWarningState(), !texts.isEmpty());
    }

    void clearingDataKeepsUserSettings()
    {
        ProjectFixture fixture;
        const auto slot = MakeSlot(fixture, 2);
        Calculate(*slot);
        slot->SetFlags(Beamcraft::SlotFlagUserModified | Beamcraft::SlotFlagTargetProfileMismatch);
        slot->ClearBeamcraftData();
        // Of the flags 4 and 2 the mismatch goes, since there is no profile left to differ from
        // the venue, and empty comes in: 6 becomes 5. User-modified has to survive, or the
        // user-settings warning below would not appear.
        QCOMPARE(slot->GetFlags(), Beamcraft::SlotFlagUserModified | Beamcraft::SlotFlagEmpty);
        QVERIFY(slot->GetTargetProfile().isEmpty());
        QVERIFY(slot->GetBeamcraftDataVersion().isNull());
        QCOMPARE(slot->GetLevelDrop(2), -6.5);
        QCOMPARE(slot->GetWarningMessageText(), UserSettingsText);
    }

    void targetProfileEquals_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("flags");
        QTest::addColumn<double>("shift");
        QTest::addColumn<bool>("samePointCount");
        QTest::addColumn<bool>("equal");
        // The limit is strict: a point may lie less than 0.1 m away, and exactly 0.1 m already
        // counts as different.
        QTest::newRow("0.0999 m away matches") << 2 << 0 << 0.0999 << true << true;
        QTest::newRow("0.1 m away does not") << 2 << 0 << 0.1 << true << false;
        QTest::newRow("another point count does not") << 2 << 0 << 0.0 << false << false;
        // These two rows combine a 5 m shift with a different point count and still match, so the
        // bypass and empty checks come before any comparison of points.
        QTest::newRow("bypass slot matches anything") << 1 << 0 << 5.0 << false << true;
        QTest::newRow("empty slot matches anything") << 2 << 1 << 5.0 << false << true;
    }

    void targetProfileEquals()
    {
        QFETCH(int, number);
        QFETCH(int, flags);
        QFETCH(double, shift);
        QFETCH(bool, samePointCount);
        QFETCH(bool, equal);
        ProjectFixture fixture;
        const auto slot = MakeSlot(fixture, number);
        slot->SetTargetProfile({Point(1.0, 2.0, 3.0), Point(4.0, 0.0, 6.0)});
        // Needed even when the value is 0: a fresh slot is flagged empty, and an empty slot
        // matches any profile, so the distance rows would pass or fail for the wrong reason.
        slot->SetFlags(Flags(flags));
        // Only the y value of the second point differs from the stored profile, so the distance
        // between the two points is exactly the shift.
        QList<Point> current{Point(1.0, 2.0, 3.0), Point(4.0, shift, 6.0)};
        if (!samePointCount)
            current.removeLast();
        QCOMPARE(slot->TargetProfileEquals(current), equal);
    }

    void sessionIdCarriesBothTimes()
    {
        ProjectFixture fixture;
        const auto slot = MakeSlot(fixture, 2);
        Calculate(*slot);
        const QDateTime change(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);
        slot->CreateAndSetSessionId(change);
        const QByteArray id = slot->GetSessionID();
        // The id is two big-endian 64-bit times in milliseconds since the epoch: bytes 0 to 7 hold
        // the change passed in, bytes 8 to 15 the slot's creation time.
        QCOMPARE(id.size(), 16);
        QCOMPARE(qFromBigEndian<qint64>(id.constData()), change.toMSecsSinceEpoch());
        QCOMPARE(qFromBigEndian<qint64>(id.constData() + 8), slot->GetCreatedOn().toMSecsSinceEpoch());
    }

    // A copy holds its own reference to the copied id; a fresh id for the
    // copy lets go of it again, so the original keeps the only reference.
    void assignmentSharesTheIdUntilTheCopyTakesItsOwn()
    {
        ProjectFixture fixture;
        const auto ids = fixture.project.GetProjectServiceProvider()->GetUniqueIdManager();
        const auto original = MakeSlot(fixture, 4);
        Calculate(*original);
        const auto copy = MakeSlot(fixture, 6);
        // Kept before the assignment overwrites it, to show afterwards that the copy's former id
        // has been released and is free again.
        const quint64 copysOwnId = copy->GetUniqueId();
        QSignalSpy flags(copy.get(), &BeamcraftSlotSettings::FlagsChanged);
        *copy = *original;
        // Assignment takes over the settings without signalling the flags, so a listener has to be
        // told of a copied slot in another way.
        QCOMPARE(flags.count(), 0);
        // The slot number belongs to the place and not to the content, so the copy stays slot 6
        // although it came from slot 4.
        QCOMPARE(copy->GetSlotNumber(), 6);
        QCOMPARE(copy->GetName(), original->GetName());
        QCOMPARE(copy->GetTargetProfile().size(), 2);
        QCOMPARE(copy->GetPlaneOffsets(), original->GetPlaneOffsets());
        QCOMPARE(copy->GetUniqueId(), original->GetUniqueId());
        QVERIFY(!ids->IsUniqueIdInUse(Trevalo::DataTypeBeamcraftSlot, copysOwnId));
        // The manager maps an id to its number of references. Both slots now share one id, so the
        // count is 2; it drops to 1 once the copy has an id of its own.
        QCOMPARE(ids->GetUniqueId(Trevalo::DataTypeBeamcraftSlot).value(original->GetUniqueId()), 2);
        copy->GenerateNewUniqueIds();
        QVERIFY(copy->GetUniqueId() != original->GetUniqueId());
        QCOMPARE(ids->GetUniqueId(Trevalo::DataTypeBeamcraftSlot).value(original->GetUniqueId()), 1);
        QCOMPARE(ids->GetUniqueId(Trevalo::DataTypeBeamcraftSlot).value(copy->GetUniqueId()), 1);
    }

    void targetProfileBlob_data()
    {
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<int>("points");
        const QList<Point> two{Point(1.0, 2.0, 3.0), Point(-4.5, 0.0, 1e-3)};
        // The damaged blobs below are cut from a valid one, so each differs from a readable
        // profile in a single respect.
        const QByteArray written = BeamcraftSlotSettings::TargetProfileToBlob(two);
        QTest::newRow("empty profile is four zero bytes") << QByteArray(4, '\0') << 0;
        QTest::newRow("two points are 52 bytes") << written << 2;
        // One byte is missing from the last coordinate. The first point is still complete, but the
        // reader returns no points at all rather than a partial profile.
        QTest::newRow("a blob that ends early is no profile") << written.left(51) << 0;
        // The count claims 4294967295 points while 48 bytes follow. At 24 bytes a point that would
        // be about 103 GB, so the count has to be checked against the blob's length before it is
        // used to reserve memory.
        QTest::newRow("a count beyond the bytes is no profile")
            << QByteArray::fromHex("ffffffff") + written.mid(4) << 0;
        QTest::newRow("fewer than four bytes") << QByteArray(3, '\0') << 0;
    }

    void targetProfileBlob()
    {
        QFETCH(QByteArray, blob);
        QFETCH(int, points);
        const QList<Point> profile = BeamcraftSlotSettings::TargetProfileFromBlob(blob);
        QCOMPARE(profile.size(), points);
        if (points == 2)
        {
            // Four bytes of count and two points of three doubles: 4 + 2 * 24 = 52.
            QCOMPARE(blob.size(), 52);
            QCOMPARE(qFromLittleEndian<quint32>(blob.constData()), 2u);
            // Offset 4 + 24 = 28 skips the count and the first point, and lands on the x value of
            // the second. Reading the bytes directly fixes the little-endian layout, which a mere
            // round trip would not.
            QCOMPARE(qFromLittleEndian<double>(blob.constData() + 4 + 24), -4.5);
            QCOMPARE(profile.at(1).z(), 1e-3);
        }
        QCOMPARE(BeamcraftSlotSettings::TargetProfileToBlob({}), QByteArray(4, '\0'));
    }

    // Written into a project file, read with plain SQL and read back: every
    // value of the slot, its plane offsets with their roles.
    void projectFileRoundTrip()
    {
        ProjectFixture fixture;
        const auto file = OpenProjectFile(fixture, QStringLiteral("slot.kvpr"));
        QVERIFY(file && file->IsOpen());
        const auto slot = MakeSlot(fixture, 3);
        Calculate(*slot);
        // A type without an offset is not stored.
        QHash<quint64, Beamcraft::PlaneType> types = slot->GetPlaneTypes();
        // Plane 6 gets a type but no offset. Rows are written per offset, so this entry is
        // expected to be missing from the table and from the slot read back.
        types.insert(6, Beamcraft::PlaneTypeLevelAvoidance);
        slot->SetPlaneTypes(types);
        slot->CreateAndSetSessionId(QDateTime(QDate(2026, 5, 6), QTime(7, 8), Qt::UTC));
        constexpr quint64 arrayId = 41;
        QVERIFY(slot->Write(file->Connection(), arrayId));

        const QString id = QString::number(slot->GetUniqueId());
        QCOMPARE(file->Value("SELECT COUNT(*) FROM BeamcraftSlots").toInt(), 1);
        // The Slot column holds the number counted from 1, here 3, and not the index. Flags 4 is
        // user modified without empty.
        QCOMPARE(file->Value("SELECT SourceGroupId || '/' || Slot || '/' || Name || '/' || Flags FROM BeamcraftSlots "
                             "WHERE BeamcraftSlotId = "
                     + id),
            QStringLiteral("41/3/Front fill/4"));
        QCOMPARE(file->Value("SELECT CreatedOn FROM BeamcraftSlots"), QStringLiteral("2026-03-04T05:06:07Z"));
        QCOMPARE(file->Value("SELECT Slope1 || '/' || Slope3 || '/' || Point2X || '/' || Temperature || '/' || "
                             "PowerGlory || '/' || length(SourceGroupTargetProfile) FROM BeamcraftSlotsAdditionalData "
                             "WHERE BeamcraftSlotId = "
                     + id),
            QStringLiteral("-1.5/-6.5/31.5/288.15/0.75/52"));
        // The inner query sorts by plane before group_concat joins the rows, as the order would
        // otherwise be left to SQLite. The last figure is the plane type: 1 reflecting, 0
        // listening.
        QCOMPARE(file->Value("SELECT group_concat(VenueObjectId || ':' || Offset || ':' || LevelReductionMode, ' ') "
                             "FROM (SELECT * FROM BeamcraftPlaneOffsets WHERE BeamcraftSlotId = "
                     + id + " ORDER BY VenueObjectId)"),
            QStringLiteral("5:1.5:1 8:-2.0:0"));

        const auto reread = MakeSlot(fixture, 3);
        // Read finds its rows by the slot's own unique id. A new slot has an id of its own, so it
        // must first take over the stored one.
        reread->SetUniqueId(slot->GetUniqueId());
        QVERIFY(reread->Read(file->Connection()));
        QCOMPARE(reread->GetName(), slot->GetName());
        QCOMPARE(reread->GetComment(), slot->GetComment());
        QCOMPARE(reread->GetLevelDrops(), slot->GetLevelDrops());
        QCOMPARE(reread->GetLevelDropZoneBounds(), slot->GetLevelDropZoneBounds());
        QCOMPARE(reread->GetTemperature(), 288.15);
        QCOMPARE(reread->GetHumidity(), 40.0);
        QCOMPARE(reread->GetPowerGlory(), 0.75);
        QCOMPARE(reread->GetSelectedPlaneId(), quint64(5));
        QCOMPARE(reread->GetTargetProfile().size(), 2);
        QCOMPARE(reread->GetTargetProfile().at(1).x(), 20.125);
        QCOMPARE(reread->GetFlags(), Flags(Beamcraft::SlotFlagUserModified));
        QCOMPARE(reread->GetSessionID(), slot->GetSessionID());
        QCOMPARE(reread->GetCreatedOn(), slot->GetCreatedOn());
        QCOMPARE(reread->GetPlaneOffsets(), slot->GetPlaneOffsets());
        QCOMPARE(reread->GetPlaneTypes(),
            (QHash<quint64, Beamcraft::PlaneType>{
                {5, Beamcraft::PlaneTypeReflecting}, {8, Beamcraft::PlaneTypeListening}}));
        // The data version comes with the cabinets' records.
        QVERIFY(reread->GetBeamcraftDataVersion().isNull());
    }

    // A statement that fails takes back every row of the slot, also inside
    // the save's own transaction, which then goes on.
    void failedStatementTakesTheSlotBack_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("insideTransaction");
        // Each table gives two rows, four in all: once with the slot's write standing alone and
        // once within a transaction that is already open.
        for (const QString table : {"BeamcraftSlotsAdditionalData", "BeamcraftPlaneOffsets"})
        {
            QTest::newRow(qPrintable(table + " fails alone")) << table << false;
            QTest::newRow(qPrintable(table + " fails inside the save")) << table << true;
        }
    }

    void failedStatementTakesTheSlotBack()
    {
        QFETCH(QString, table);
        QFETCH(bool, insideTransaction);
        ProjectFixture fixture;
        const auto file = OpenProjectFile(fixture, QStringLiteral("failing.kvpr"));
        QVERIFY(file && file->IsOpen());
        // RAISE(ABORT) undoes the failing statement alone and leaves earlier ones in place. Rows
        // already written to the other slot tables therefore vanish only if Write takes them back
        // itself.
        QVERIFY(file->Exec(QStringLiteral("CREATE TRIGGER injected BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, "
                                          "'injected fault'); END")
                               .arg(table)));
        if (insideTransaction)
        {
            // SQLite does not nest BEGIN, so Write cannot just open a transaction here. A full
            // ROLLBACK would be wrong as well, since it would also drop the 'kept' row inserted
            // next.
            QVERIFY(file->Exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(file->Exec(QStringLiteral("INSERT INTO ProjectSettings (Name, Value) VALUES ('kept', 1)")));
        }
        const auto slot = MakeSlot(fixture, 2);
        Calculate(*slot);
        QVERIFY(!slot->Write(file->Connection(), 7));
        for (const QString counted : {"BeamcraftSlots", "BeamcraftSlotsAdditionalData", "BeamcraftPlaneOffsets"})
            QCOMPARE(file->Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(counted)).toInt(), 0);
        if (insideTransaction)
        {
            // The commit succeeds only if the outer transaction is still open after the failed
            // write; the row found afterwards shows that nothing but the slot's part was undone.
            QVERIFY(file->Exec(QStringLiteral("COMMIT")));
            QCOMPARE(file->Value("SELECT COUNT(*) FROM ProjectSettings WHERE Name = 'kept'").toInt(), 1);
        }
        // Without the fault the same slot is stored.
        QVERIFY(file->Exec(QStringLiteral("DROP TRIGGER injected")));
        QVERIFY(slot->Write(file->Connection(), 7));
        // The two offsets set by Calculate, for planes 5 and 8. None is doubled by the attempt
        // that failed before.
        QCOMPARE(file->Value("SELECT COUNT(*) FROM BeamcraftPlaneOffsets").toInt(), 2);
    }

    // Older slot and plane-offset layouts read as the file stored them; an
    // unreadable layout or id stops the read.
    void olderLayouts_data()
    {
        // The schema statements run on a freshly created project file, then the two table versions
        // are set. The last three columns matter only where the read succeeds, because the test
        // returns early when it is refused.
        QTest::addColumn<QStringList>("schema");
        QTest::addColumn<QString>("slotVersion");
        QTest::addColumn<QString>("offsetVersion");
        QTest::addColumn<quint64>("id");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("profilePoints");
        QTest::addColumn<int>("planeType");
        // The placeholder takes either nothing or the LevelReductionMode column, which gives the
        // 2.0 and 2.1 layouts from one text. These older layouts call the key SlotId, where the
        // current table has BeamcraftSlotId.
        const QString offsets2 =
            QStringLiteral("CREATE TABLE BeamcraftPlaneOffsets(VenueObjectId INTEGER, SlotId INTEGER, Offset REAL%1)");
        // One wide table holds the slopes, climate values and target profile, which the current
        // layout keeps in BeamcraftSlotsAdditionalData.
        const QString slots24 = QStringLiteral(
            "CREATE TABLE BeamcraftSlots(Id INTEGER PRIMARY KEY, SourceGroupId INTEGER, Slot INTEGER, Name VARCHAR, "
            "Comment VARCHAR, SessionId BLOB, CreatedOn DATETIME, Slope1 REAL, Slope2 REAL, Slope3 REAL, Point1X REAL, "
            "Point2X REAL, Humidity REAL, Temperature REAL, SelectedPlaneId INTEGER, SelectedPlane VARCHAR, "
            "PowerGlory REAL, SourceGroupTargetProfile BLOB, Flags INTEGER)");
        const QString insert24 = QStringLiteral(
            "INSERT INTO BeamcraftSlots VALUES (9, 1, 2, 'Old', '', x'', '', -1, -2, -3, 4, 5, 50, 290, 0, 'Stage', "
            "0.5, x'01000000000000000000f03f00000000000000400000000000000840', 9)");
        const QString offsetRow = QStringLiteral("INSERT INTO BeamcraftPlaneOffsets VALUES (3, 9, 2.5%1)");
        // The same row as in the 4.1 case, but at version 2.0 its profile and its flags are not
        // taken: the slot ends up with no points and flags 4. Without a LevelReductionMode column,
        // the plane type is 0.
        QTest::newRow("slot table 2.0: no profile, user settings")
            << QStringList{slots24, insert24, offsets2.arg(""), offsetRow.arg("")} << "2.0"
            << "2.0" << quint64(9) << true << 4 << 0 << 0;
        // From this version the profile blob is read, giving one point, and the stored flags 9
        // arrive as 1. The plane type now comes from the extra column.
        QTest::newRow("slot table 4.1 and plane offsets 2.1")
            << QStringList{slots24, insert24, offsets2.arg(", LevelReductionMode INTEGER"), offsetRow.arg(", 1")}
            << "4.1"
            << "2.1" << quint64(9) << true << 1 << 1 << 1;
        QTest::newRow("slot table 1.0 with an unknown plane stops")
            << QStringList{slots24, insert24, offsets2.arg(""), offsetRow.arg("")} << "1.0"
            << "2.0" << quint64(9) << false << 1 << 0 << 0;
        // No statements, so the tables stay as created and the version number alone causes the
        // refusal. The same holds for the two rows that follow.
        QTest::newRow("a slot table of a newer program stops") << QStringList() << "7.0"
                                                               << "3.0" << quint64(9) << false << 1 << 0 << 0;
        QTest::newRow("plane offsets 1.0 stop") << QStringList() << "6.0"
                                                << "1.0" << quint64(9) << false << 1 << 0 << 0;
        QTest::newRow("id 0 stops") << QStringList() << "6.0"
                                    << "3.0" << quint64(0) << false << 1 << 0 << 0;
        // A missing slot row is not an error: the read succeeds and leaves the empty flag, 1. The
        // plane offsets are still read by slot id 9.
        QTest::newRow("no row leaves a cleared slot")
            << QStringList{"INSERT INTO BeamcraftPlaneOffsets VALUES (3, 9, 2.5, 2)"} << "6.0"
            << "3.0" << quint64(9) << true << 1 << 0 << 2;
        QTest::newRow("no additional-data table stops")
            << QStringList{"DROP TABLE BeamcraftSlotsAdditionalData"} << "6.0"
            << "3.0" << quint64(9) << false << 1 << 0 << 0;
    }

    void olderLayouts()
    {
        QFETCH(QStringList, schema);
        QFETCH(QString, slotVersion);
        QFETCH(QString, offsetVersion);
        QFETCH(quint64, id);
        QFETCH(bool, read);
        QFETCH(int, flags);
        QFETCH(int, profilePoints);
        QFETCH(int, planeType);
        ProjectFixture fixture;
        const auto file = OpenProjectFile(fixture, QStringLiteral("older.kvpr"));
        QVERIFY(file && file->IsOpen());
        // A list that starts with CREATE brings its own tables, so the current ones must be
        // dropped first or the statements would fail. Lists that start with INSERT or DROP work on
        // the current tables.
        const bool replacesTables = !schema.isEmpty() && schema.first().startsWith(QLatin1String("CREATE"));
        if (replacesTables)
        {
            QVERIFY(file->Exec(QStringLiteral("DROP TABLE BeamcraftSlots")));
            QVERIFY(file->Exec(QStringLiteral("DROP TABLE BeamcraftPlaneOffsets")));
        }
        for (const QString& statement : schema)
            QVERIFY2(file->Exec(statement), qPrintable(statement));
        // Splits "4.1" into major 4 and minor 1 and stores them for the named table, using bound
        // values.
        const auto setVersion = [&](const QString& table, const QString& version) {
            const QStringList parts = version.split(QLatin1Char('.'));
            return file->Exec(
                QStringLiteral("UPDATE TableVersions SET VersionMajor = ?, VersionMinor = ? WHERE Name = ?"),
                {parts.at(0).toInt(), parts.at(1).toInt(), table});
        };
        QVERIFY(setVersion(QStringLiteral("BeamcraftSlots"), slotVersion));
        QVERIFY(setVersion(QStringLiteral("BeamcraftPlaneOffsets"), offsetVersion));
        // The project took its table versions when the file was created, so they must be loaded
        // again after the update, or the slot would be read by the current layout. An error is
        // accepted for 7.0 alone.
        QVERIFY(!fixture.project.GetProjectServiceProvider()
                     ->GetTableVersions()
                     ->ReadDbTableVersions(file->Connection())
                     .IsError()
            || slotVersion == QLatin1String("7.0"));
        if (slotVersion == QLatin1String("7.0"))
        {
            // A newer slot table is refused with the file's other versions.
            fixture.project.GetProjectServiceProvider()->GetTableVersions()->Clear();
        }
        const auto slot = MakeSlot(fixture, 2);
        // The id is set by hand to that of the row in the schema, 9, or to 0 for the refusal case.
        slot->SetUniqueId(id);
        QCOMPARE(slot->Read(file->Connection()), read);
        if (!read)
            return;
        QCOMPARE(int(slot->GetFlags()), flags);
        QCOMPARE(slot->GetTargetProfile().size(), profilePoints);
        QCOMPARE(int(slot->GetPlaneTypes().value(3, Beamcraft::PlaneTypeListening)), planeType);
        // Holds for each layout that can be read: all of them store the offset 2.5 for plane 3.
        QCOMPARE(slot->GetPlaneOffsets().value(3), 2.5);
    }

    // The element of a slot, checked by an outside XML reader and read back:
    // the target profile survives, the plane maps only in the slot object
    // that saw the same venue, and the data always reads as empty.
    void xmlRoundTrip()
    {
        ProjectFixture fixture;
        const auto slot = MakeSlot(fixture, 3);
        Calculate(*slot);
        slot->CreateAndSetSessionId(QDateTime(QDate(2026, 5, 6), QTime(7, 8), Qt::UTC));
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("BeamcraftSlotSettings"));
        document.appendChild(element);
        QVERIFY(slot->Write(element));
        const QString path = m_dir.filePath(QStringLiteral("slot.xml"));
        {
            // The inner block closes the file, which flushes it to disk before xmllint opens it by
            // path.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(document.toByteArray());
        }
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty(),
            "xmllint is not installed (libxml2-utils; scripts/install-deps.sh installs it)");
        QCOMPARE(XPath(path, "string(/BeamcraftSlotSettings/@SlotNumber)"), QStringLiteral("3"));
        // The slot's own flags are 4, but the element says 5: it carries settings and no filter
        // data, so the empty flag is added on writing.
        QCOMPARE(XPath(path, "string(/BeamcraftSlotSettings/@Flags)"), QStringLiteral("5"));
        QCOMPARE(XPath(path, "count(/BeamcraftSlotSettings/TargetProfile/*)"), QStringLiteral("2"));
        // Points are elements named from P1 upwards, so P2 is the second point of the profile.
        QCOMPARE(XPath(path, "string(/BeamcraftSlotSettings/TargetProfile/P2/@x)"), QStringLiteral("20.125"));
        QCOMPARE(XPath(path, "string(/BeamcraftSlotSettings/Slopes/@Slope3)"), QStringLiteral("-6.5"));
        QCOMPARE(XPath(path, "string(/BeamcraftSlotSettings/Distances/@Distance1)"), QStringLiteral("12.25"));
        QCOMPARE(XPath(path, "count(/BeamcraftSlotSettings/PlaneOffsets/PlaneOffset)"), QStringLiteral("2"));
        QCOMPARE(XPath(path, "string(/BeamcraftSlotSettings/PlaneOffsets/PlaneOffset[@VenueObjectId='5']/@PlaneType)"),
            QStringLiteral("1"));
        // The second half of the session id appears as decimal milliseconds and equals the
        // creation time.
        QCOMPARE(XPath(path, "string(/BeamcraftSlotSettings/@SessionIdSecond)"),
            QString::number(slot->GetCreatedOn().toMSecsSinceEpoch()));

        // The same slot object: everything but the data.
        const QHash<quint64, double> offsets = slot->GetPlaneOffsets();
        // Clearing resets the offsets to 0.0 but keeps the planes 5 and 8 as keys. The values that
        // come back must therefore stem from the element, not from the slot's memory.
        slot->Clear();
        QVERIFY(slot->Read(element));
        QCOMPARE(slot->GetTargetProfile().size(), 2);
        QCOMPARE(slot->GetTargetProfile().at(0).y(), -2.5);
        QCOMPARE(slot->GetPlaneOffsets(), offsets);
        QCOMPARE(slot->GetPlaneTypes().value(5), Beamcraft::PlaneTypeReflecting);
        QCOMPARE(slot->GetLevelDrops(), QVector<double>({-1.5, -4.0, -6.5}));
        // Empty is set because no data came with the element, and together with user-modified this
        // puts the slot into the warning state.
        QCOMPARE(slot->GetFlags(), Beamcraft::SlotFlagUserModified | Beamcraft::SlotFlagEmpty);
        QVERIFY(slot->IsInWarningState());
        QCOMPARE(slot->GetCreatedOn(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC));
        QCOMPARE(
            qFromBigEndian<qint64>(slot->GetSessionID().constData() + 8), slot->GetCreatedOn().toMSecsSinceEpoch());

        // After a room-settings change the venue ids mean nothing any more.
        slot->OnRoomSettingsChanged();
        // The very same element is read again. Its plane entries are now left out because their
        // venue ids can no longer be matched, while the target profile, stored as plain
        // coordinates, still arrives.
        QVERIFY(slot->Read(element));
        QVERIFY(slot->GetPlaneOffsets().isEmpty());
        QCOMPARE(slot->GetTargetProfile().size(), 2);
    }

    void xmlRefusesAnElementForNoSlot_data()
    {
        QTest::addColumn<QString>("slotNumber");
        QTest::newRow("slot 0") << "0";
        QTest::newRow("slot 11") << "11";
        QTest::newRow("not a number") << "three";
        // A null string stands for removing the attribute, which the test body tells apart from a
        // text that is merely no number.
        QTest::newRow("missing") << QString();
    }

    void xmlRefusesAnElementForNoSlot()
    {
        QFETCH(QString, slotNumber);
        ProjectFixture fixture;
        const auto source = MakeSlot(fixture, 4);
        Calculate(*source);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("BeamcraftSlotSettings"));
        QVERIFY(source->Write(element));
        if (slotNumber.isNull())
            element.removeAttribute(QStringLiteral("SlotNumber"));
        else
            element.setAttribute(QStringLiteral("SlotNumber"), slotNumber);
        // The receiving slot has the number the element was written with, so a refusal can only
        // come from the changed attribute.
        const auto slot = MakeSlot(fixture, 4);
        slot->SetName(QStringLiteral("Kept"));
        QVERIFY(!slot->Read(element));
        // Number and name are both untouched, so the slot number has to be checked before anything
        // from the element is applied.
        QCOMPARE(slot->GetSlotNumber(), 4);
        QCOMPARE(slot->GetName(), QStringLiteral("Kept"));
    }

    // A value that does not convert fails the read; what was read stays.
    void xmlFailedValueFailsTheRead()
    {
        ProjectFixture fixture;
        const auto source = MakeSlot(fixture, 2);
        Calculate(*source);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("BeamcraftSlotSettings"));
        QVERIFY(source->Write(element));
        // Two separate disturbances: a text where a number is expected, and a missing third slope.
        element.setAttribute(QStringLiteral("PowerGlory"), QStringLiteral("much"));
        element.firstChildElement(QStringLiteral("Slopes")).removeAttribute(QStringLiteral("Slope3"));
        const auto slot = MakeSlot(fixture, 2);
        QVERIFY(!slot->Read(element));
        // The read reports failure but does not undo what it took over, so a caller that gets
        // false must not assume an unchanged slot. This differs from a bad slot number, which
        // changes nothing.
        QCOMPARE(slot->GetName(), QStringLiteral("Front fill"));
        // A missing drop keeps a fresh slot's value: the tables hold three.
        QCOMPARE(slot->GetLevelDrops(), QVector<double>({-1.5, -4.0, -3.0}));
    }
};

// Supplies main with an application object, which the event-based Qt classes used here, such as
// QProcess, rely on, and runs the test class.
QTEST_MAIN(TestBeamcraftSlotSettings)
#include "tst_beamcraftslotsettings.moc"
