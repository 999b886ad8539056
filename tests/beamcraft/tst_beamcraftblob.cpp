// The Beamcraft coefficient blob (a file format the remote-control program
// reads) against golden bytes made with Python's struct module
// (make_blob_golden.py, blob_layout.py), its limits and its reader on
// damaged input, and the per-cabinet record with its two tables.

#include "../projectfile/ProjectFileFixture.h"
#include "Beamcraft/Data/BeamcraftData.h"
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Project/Controller/ProjectServiceProvider.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdManager.h"
#include "Project/Data/DatabaseDefinitions.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <optional>

using namespace TestSupport;
using Beamcraft::BeamcraftDataTrevalo;

namespace
{

// Builds sample blobs through the setters, compares their bytes with stored files and feeds
// altered bytes back to the reader. SampleBlob makes the object, Bytes writes it out and Read
// parses it, so many cases are a round trip or one changed header field between those steps. The
// later cases use BeamcraftDataTrevalo, a record around such a blob, and store it in tables that
// RecordTables creates anew for each case. The test class has no fields, so no case depends on
// what another one left behind.
QByteArray GoldenBytes(int major)
{
    QFile file(QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/blobs/blob_v%1.bin").arg(major));
    // A file that cannot be opened gives an empty array, which goldenBytes rejects before it
    // compares anything.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Bytes(const BeamcraftData& blob)
{
    // toBlob gets no length, so the buffer must be sized from the same blob in the same state.
    // Changing a count between size() and toBlob would break that match.
    QByteArray bytes(int(blob.size()), '\0');
    blob.toBlob(reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

bool Read(BeamcraftData& blob, const QByteArray& bytes)
{
    // The reader gets the length along with the pointer and has to stay within it; its result is
    // passed on unchanged.
    return blob.fromBlob(reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size()));
}

// The values of blob_layout.py's sample_fields, set through the API.
BeamcraftData SampleBlob(quint16 major)
{
    BeamcraftData blob;
    // The version comes first because it decides which of the later setters are accepted: the
    // environment setters refuse version 7, for example.
    blob.setMajorVersion(major);
    blob.setMinorVersion(3);
    unsigned char session[16];
    for (int i = 0; i < 16; ++i)
        session[i] = static_cast<unsigned char>(i + 1);
    blob.setSessionID(session);
    blob.setChecksum(0xDEADBEEF);
    blob.setName("Top 1");
    // The u umlaut takes two bytes in UTF-8, so the comment also covers text that is longer in
    // bytes than in characters.
    blob.setComment(QStringLiteral("Beamcraft \u00fc").toUtf8().constData());
    blob.setAmplifierType(2);
    blob.setSpeakerId(1234);
    blob.setFormat(5);
    blob.setControl(7);
    blob.setWayCount(2);
    blob.setFirCoefficientCount(4);
    blob.setIirStageCount(2);
    // Trim stages are set from version 5 on, the setting count and trim-off index from 6 on, and
    // the environment values from 8 on.
    const bool trim = major >= 5;
    const bool freeSettings = major >= 6;
    if (trim)
        blob.setTrimStageCount(1);
    if (freeSettings)
    {
        // Versions 6 and 7 get two settings with index 1, version 8 three with index 0, so neither
        // value is the same in all samples.
        blob.setTrimSettingCount(major < 8 ? 2 : 3);
        blob.setTrimOffIndex(major < 8 ? 1 : 0);
    }
    if (major >= 8)
    {
        blob.SetTemperatureInKelvin(293.15f);
        blob.SetHumidity(50.0f);
        blob.SetDistanceToListener(13);
        blob.SetPowerGlory(0.25f);
    }
    // The first way holds both ends of the 32-bit range. The lowest value is written as
    // -0x7FFFFFFF - 1 because 2147483648 does not fit an int.
    const int coefficients[2][4] = {{0x7FFFFFFF, -0x7FFFFFFF - 1, 1073741824, 0}, {1, 2, 3, 4}};
    quint32 settings = 0;
    // Read back rather than assumed: for version 5 nothing sets the count above, and the blob
    // brings its own three settings.
    blob.trimSettingCount(settings);
    for (quint32 w = 0; w < 2; ++w)
    {
        blob.setGain(w == 0 ? 0.5f : 1.25f, w);
        blob.setDelay(w == 0 ? 0u : 3u, w);
        for (quint32 i = 0; i < 4; ++i)
            blob.setFirCoefficient(i, coefficients[w][i], w);
        // The last argument selects the target: -1 is the ordinary PEQ stage, 0 and up a trim
        // setting. Way 1, stage 1 gets 100 * 2 + 1 = 201 as its frequency, so a mix-up of way and
        // stage shows in the bytes.
        for (quint32 s = 0; s < 2; ++s)
            blob.setIirFilterParams(s, 8, 100.0f * float(s + 1) + float(w), 2.5f, -3.0f + float(s), w, -1);
        // Setting 0 gets type 0 and the others type 8. For way 1, setting 2 the values are 2000 +
        // 2000 + 1 = 4001, 1.5 and 0.5 * 2 = 1.0.
        for (quint32 t = 0; trim && t < settings; ++t)
            blob.setIirFilterParams(
                0, t == 0 ? 0 : 8, 2000.0f + 1000.0f * float(t) + float(w), 1.5f, 0.5f * float(t), w, int(t));
    }
    return blob;
}

// The stored tables of the project file in a file of their own.
struct RecordTables
{
    RecordTables() : file(dir.filePath(QStringLiteral("records.tvo")))
    {
        // The statements come from DatabaseDefinitions, so a change of the schema there reaches
        // these tests without a second copy to maintain.
        for (const QString& statement : DatabaseDefinitions::createTableSqls())
            file.Exec(statement);
    }
    // Must stay declared before file: the constructor needs the folder for the file's path, and in
    // the reverse order of destruction the folder goes last.
    QTemporaryDir dir;
    SqlFile file;
};

} // namespace

class TestBeamcraftBlob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Complex::RegisterMetaTypes(); }

    void goldenBytes_data()
    {
        QTest::addColumn<int>("major");
        QTest::newRow("version 4: no HF trim") << 4;
        QTest::newRow("version 5: HF trim of three settings") << 5;
        QTest::newRow("version 7: free setting count and trim-off index") << 7;
        QTest::newRow("version 8: environment values") << 8;
    }
    // Checks both directions: the setters must produce the golden bytes, and reading those bytes
    // must give an equal blob.
    void goldenBytes()
    {
        QFETCH(int, major);
        const QByteArray golden = GoldenBytes(major);
        QVERIFY(!golden.isEmpty());
        const BeamcraftData sample = SampleBlob(quint16(major));
        // The size is compared first, so a wrong layout length is reported as two numbers before
        // any bytes.
        QCOMPARE(sample.size(), quint32(golden.size()));
        // Hex text keeps a mismatch readable in the test log.
        QCOMPARE(Bytes(sample).toHex(), golden.toHex());
        BeamcraftData read;
        QVERIFY(Read(read, golden));
        QVERIFY(read == sample);
        // Writing the parsed blob again also shows a loss that operator== might not look at.
        QCOMPARE(Bytes(read), golden);
    }

    // Lets a separate decoder read the blob, so an error made alike in toBlob and fromBlob cannot
    // cancel itself out. The case needs Python at the fixed path below.
    void pythonStructDecodesOurBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("blob.bin"));
        BeamcraftData blob = SampleBlob(8);
        // Differs from the sample's 1.25, so the decoded gain must come from this blob and is
        // checked with a negative sign.
        blob.setGain(-0.75f, 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Bytes(blob));
        // Closing flushes the buffered bytes; the script started next would otherwise find an
        // incomplete file.
        file.close();
        QProcess python;
        python.start(
            QStringLiteral("/usr/bin/python3"), {QStringLiteral(TREVALO_TEST_SOURCE_DIR "/blob_layout.py"), path});
        QVERIFY(python.waitForFinished(30000));
        QCOMPARE(python.exitCode(), 0);
        QHash<QString, QString> fields;
        for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n')))
        {
            // Splits at the first equals sign, so a value may contain more of them. Lines without
            // one, or with nothing before it, are skipped.
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq > 0)
                fields.insert(line.left(eq), line.mid(eq + 1));
        }
        QCOMPARE(fields.value(QStringLiteral("major")), QStringLiteral("8"));
        QCOMPARE(fields.value(QStringLiteral("comment")), QStringLiteral("Beamcraft \u00fc"));
        QCOMPARE(fields.value(QStringLiteral("distance")), QStringLiteral("13"));
        QCOMPARE(fields.value(QStringLiteral("powerGlory")), QStringLiteral("0.25"));
        QCOMPARE(fields.value(QStringLiteral("gain1")), QStringLiteral("-0.75"));
        QCOMPARE(fields.value(QStringLiteral("fir0")), QStringLiteral("2147483647,-2147483648,1073741824,0"));
        // The key reads way 1, setting 2, stage 0, and the values are those SampleBlob computes
        // for that place.
        QCOMPARE(fields.value(QStringLiteral("trim1_2_0")), QStringLiteral("8,4001.0,1.5,1.0"));
        QCOMPARE(fields.value(QStringLiteral("size")), QString::number(blob.size()));
    }

    void newBlob()
    {
        BeamcraftData blob;
        // A new blob has no ways and is just the 256-byte header.
        QCOMPARE(blob.size(), 256u);
        const QByteArray bytes = Bytes(blob);
        // Byte 0 is the low byte of the major version and byte 208 that of the trim setting count,
        // both little-endian. Everything else has to be zero.
        QCOMPARE(quint8(bytes.at(0)), quint8(8));
        QCOMPARE(quint8(bytes.at(208)), quint8(3));
        for (int i = 0; i < bytes.size(); ++i)
            if (i != 0 && i != 208)
                QCOMPARE(int(bytes.at(i)), 0);
        quint32 marker = 0;
        // endian() reports this marker although the loop above found no such bytes in the written
        // blob.
        QVERIFY(blob.endian(marker));
        QCOMPARE(marker, 0x69696969u);
    }

    void sizes()
    {
        BeamcraftData one;
        one.setWayCount(1);
        // 256 header bytes plus 8 for one way, with its gain and delay of 4 bytes each.
        QCOMPARE(one.size(), 264u);
        one.setFirCoefficientCount(1024);
        one.setIirStageCount(8);
        one.setTrimStageCount(8);
        // 264 + 1024 * 4 for the FIR coefficients + 8 * 16 for the PEQ stages + 3 * 8 * 16 for the
        // trim stages in the default three settings = 4872.
        QCOMPARE(one.size(), 4872u);
    }

    // Counts are tried one past their limit: 1024 coefficients and 8 stages are the most the blob
    // takes.
    void refusedSetters()
    {
        BeamcraftData blob;
        QVERIFY(!blob.setMajorVersion(3));
        QVERIFY(!blob.setFirCoefficientCount(1025));
        QVERIFY(!blob.setIirStageCount(9));
        QVERIFY(!blob.setTrimStageCount(9));
        QVERIFY(!blob.setWayCount(0));
        float value = 7.0f;
        // The blob has no ways yet, so index 0 is out of range. A refused getter must leave the
        // caller's variable alone, which the 7.0 shows.
        QVERIFY(!blob.gain(value, 0));
        QCOMPARE(value, 7.0f);
        BeamcraftData v4;
        v4.setMajorVersion(4);
        quint32 count = 0;
        // Version 4 has no trim fields, so both reading and setting them are refused.
        QVERIFY(!v4.trimStageCount(count));
        QVERIFY(!v4.setTrimSettingCount(4));
        QVERIFY(!v4.setTrimOffIndex(1));
    }

    void versionThreeIsRefused()
    {
        BeamcraftData blob = SampleBlob(8);
        QByteArray bytes = Bytes(blob);
        // Byte 0 holds the low byte of the major version and byte 2 that of the minor version.
        bytes[0] = 3;
        bytes[2] = 9;
        BeamcraftData read = SampleBlob(8);
        QVERIFY(!Read(read, bytes));
        quint16 minor = 0;
        quint16 major = 0;
        read.minorVersion(minor);
        read.majorVersion(major);
        // A refused read is not wholly without effect: the minor version is taken over from the
        // bytes, while the major version stays at 8.
        QCOMPARE(minor, quint16(9));
        QCOMPARE(major, quint16(8));
    }

    void truncatedBlobIsRefusedAndNeverOverread()
    {
        const QByteArray full = Bytes(SampleBlob(8));
        // Tries every length from 0 to one byte short of the full blob, so the cut falls once at
        // each position in the header and the way data.
        for (int length = 0; length < full.size(); ++length)
        {
            // A buffer of exactly that length: the sanitizers see any read
            // past it.
            std::vector<unsigned char> exact(full.constData(), full.constData() + length);
            BeamcraftData read;
            const BeamcraftData before;
            // At length 0 the vector's data() may be null, so the reader has to decide by the size
            // before it touches the pointer.
            QVERIFY2(!read.fromBlob(exact.data(), exact.size()), qPrintable(QString::number(length)));
            // From 4 bytes on the refused blob must still equal a new one; for shorter input only
            // the refusal is checked.
            if (length >= 4)
                QVERIFY2(read == before, qPrintable(QString::number(length)));
        }
    }

    void countsInTheHeaderAreBounded_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<quint32>("value");
        // The values lie just over a limit, such as 1025 and 9, or are large enough to wrap in
        // 32-bit arithmetic: 0x80000000 coefficients of 4 bytes come to 0, and as a signed number
        // the count is below 1024.
        QTest::newRow("way count beyond the bytes") << 200 << 0xFFFFFFFFu;
        QTest::newRow("FIR count over 1024") << 192 << 1025u;
        QTest::newRow("FIR count negative as signed") << 192 << 0x80000000u;
        QTest::newRow("PEQ stages over 8") << 196 << 9u;
        QTest::newRow("trim stages over 8") << 204 << 0xFFFFFFF0u;
        QTest::newRow("trim settings in the billions") << 208 << 0xFFFFFFFFu;
    }
    void countsInTheHeaderAreBounded()
    {
        QFETCH(int, offset);
        QFETCH(quint32, value);
        QByteArray bytes = Bytes(SampleBlob(8));
        qToLittleEndian<quint32>(value, reinterpret_cast<uchar*>(bytes.data()) + offset);
        BeamcraftData read;
        QVERIFY(!Read(read, bytes));
        // No oversized count may stay behind after the refusal, because size() decides how much a
        // later write allocates.
        QVERIFY(read.size() <= quint32(bytes.size()));
    }

    // A way count of 0 in the header is accepted but not taken over. The reader starts with one
    // way and the sample holds two, so the 1 at the end can only be the earlier value.
    void zeroWayCountKeepsTheWays()
    {
        QByteArray bytes = Bytes(SampleBlob(8));
        qToLittleEndian<quint32>(0u, reinterpret_cast<uchar*>(bytes.data()) + 200);
        BeamcraftData read;
        read.setWayCount(1);
        QVERIFY(Read(read, bytes));
        quint32 ways = 0;
        read.wayCount(ways);
        QCOMPARE(ways, 1u);
    }

    void environmentValuesFromVersionEight()
    {
        BeamcraftData blob = SampleBlob(7);
        // The refusal must also leave the bytes alone: the environment fields lie from offset 216
        // on and stay zero in version 7.
        QVERIFY(!blob.SetTemperatureInKelvin(290.0f));
        const QByteArray bytes = Bytes(blob);
        for (int i = 216; i < 230; ++i)
            QCOMPARE(int(bytes.at(i)), 0);
        // Raising the version on the same object is enough to open the setter; the temperature
        // then stands at 216 as a little-endian float.
        QVERIFY(blob.setMajorVersion(8));
        QVERIFY(blob.SetTemperatureInKelvin(290.0f));
        QCOMPARE(qFromLittleEndian<float>(reinterpret_cast<const uchar*>(Bytes(blob).constData()) + 216), 290.0f);
    }

    void celsiusUsesTheIcePoint()
    {
        BeamcraftData blob;
        QVERIFY(blob.SetTemperatureInCelsius(20.0f));
        float kelvin = 0.0f;
        QVERIFY(blob.GetTemperatureInKelvin(kelvin));
        // 20 + 273.15 = 293.15.
        QCOMPARE(kelvin, 293.15f);
        float celsius = 0.0f;
        QVERIFY(blob.GetTemperatureInCelsius(celsius));
        // Floats near 293 lie about 3e-5 apart, so the way back to Celsius cannot return exactly
        // 20 and needs the tolerance.
        QVERIFY(std::abs(celsius - 20.0f) < 1e-4f);
    }

    void copyAndReadBackAreEqual()
    {
        const BeamcraftData source = SampleBlob(8);
        BeamcraftData copy;
        // Assigns to an existing blob without ways, so the assignment has to bring the counts
        // along as well as the values.
        copy = source;
        QVERIFY(copy == source);
        QByteArray bytes = Bytes(source);
        // Reserved bytes come back as zero.
        for (int i = 180; i < 188; ++i)
            bytes[i] = char(0x5A);
        BeamcraftData read;
        QVERIFY(Read(read, bytes));
        QCOMPARE(Bytes(read), Bytes(source));
        BeamcraftData other = SampleBlob(8);
        // Changes a single value of the second way from 1.25, so operator== must compare the data
        // of each way and not just the header.
        other.setGain(0.25f, 1);
        QVERIFY(!(other == source));
    }

    void q31Conversions_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("code");
        // The code is the value times 2^31: 0.5 gives 1073741824. 1.0 would give 2^31, one more
        // than an int holds, and stops at 2147483647, while -1.0 fits exactly. 1e-10 gives about
        // 0.2 and becomes 0.
        QTest::newRow("one half") << 0.5f << 1073741824;
        QTest::newRow("one saturates") << 1.0f << 2147483647;
        QTest::newRow("two saturates") << 2.0f << 2147483647;
        QTest::newRow("minus one") << -1.0f << (-2147483647 - 1);
        QTest::newRow("tiny is zero") << 1e-10f << 0;
        QTest::newRow("not a number is the floor") << float(NAN) << (-2147483647 - 1);
    }
    void q31Conversions()
    {
        QFETCH(float, value);
        QFETCH(int, code);
        QCOMPARE(BeamcraftDataTrevalo::DspFloatToFract(value), code);
        // 2147483647 / 2^31 is just below one and rounds to 1.0 in a float, so a saturated 1.0
        // survives the round trip.
        QCOMPARE(BeamcraftDataTrevalo::DspFractToFloat(2147483647), 1.0f);
        QCOMPARE(BeamcraftDataTrevalo::DspFractToFloat(1073741824), 0.5f);
    }

    void clearedRecord()
    {
        BeamcraftDataTrevalo record;
        QCOMPARE(record.GetBlobVersion(), QVersionNumber(8, 0));
        // Unlike a new blob, a new record has one way, and setting 0 ways below leaves that at
        // one.
        QCOMPARE(record.GetSpeakerWayCount(), 1u);
        QVERIFY(record.GetFirGeqResampled(0).isEmpty());
        QCOMPARE(record.GetGain(0), 0.0);
        // IsEmpty and HasData are not opposites: a new record gives false for both.
        QVERIFY(!record.IsEmpty());
        QVERIFY(!record.HasData());
        record.SetSpeakerWayCount(0);
        QCOMPARE(record.GetSpeakerWayCount(), 1u);
        QVERIFY(!record.IsEmpty());
    }

    void firAndPeqThroughTheBlob()
    {
        BeamcraftDataTrevalo record;
        record.SetSpeakerWayCount(2);
        // One coefficient over the limit of 1024 drops the whole list; it is not cut to fit.
        record.SetFirCoeffs(QVector<double>(1025, 0.5), 0);
        QVERIFY(record.GetFirCoeffs(0).isEmpty());
        record.SetFirCoeffs({0.5, -0.25, 1.0}, 1);
        // The coefficient count is shared by the ways, so three values for way 1 make way 0 read
        // back as three zeros.
        QCOMPARE(record.GetFirCoeffs(0), QVector<double>(3, 0.0));
        QCOMPARE(record.GetFirCoeffs(1), (QVector<double>{0.5, -0.25, 1.0}));
        record.SetPEQCoeffs({1, 2, 3, 4, 5, 6, 7}, 0);
        // A stage takes three numbers. Seven values make two stages and the seventh is dropped;
        // the two values given to way 1 below make no stage at all.
        QCOMPARE(record.GetPeqCoeffs(0), (QVector<double>{1, 2, 3, 4, 5, 6}));
        record.SetPEQCoeffs({1, 2}, 1);
        QVERIFY(record.GetPeqCoeffs(1).isEmpty());
        record.SetDelay(3.7, 1);
        // The blob stores whole numbers for the delay, and 3.7 is cut to 3, not rounded to 4.
        QCOMPARE(record.GetDelay(1), 3.0);
    }

    void hfTrimThroughTheBlob_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("settings");
        QTest::newRow("version 8 takes four settings") << 8 << 4;
        QTest::newRow("version 5 keeps three") << 5 << 3;
        QTest::newRow("version 4 has none") << 4 << 0;
    }
    void hfTrimThroughTheBlob()
    {
        QFETCH(int, major);
        QFETCH(int, settings);
        BeamcraftDataTrevalo record;
        record.SetMajorBlobVersion(quint16(major));
        QVector<QVector<double>> trim;
        for (int t = 0; t < 4; ++t)
            trim.append({double(t), -1.0, 2.5, 3.0, 2000.0 + t, 8000.0});
        // Four settings are offered to every version: version 8 keeps all of them, version 5 the
        // first three and version 4 none.
        record.SetHfTrimPeqCoeffs(trim, 0);
        const QVector<QVector<double>> read = record.GetHfTrimPeqCoeffs(0);
        QCOMPARE(read.size(), settings);
        for (int t = 0; t < settings; ++t)
            QCOMPARE(read.at(t), trim.at(t));
        const BeamcraftData& blob = record.GetBlob();
        // Preset to a value that neither check expects, so a getter that did not write it would
        // show.
        quint32 type = 9;
        if (settings > 0)
        {
            QVERIFY(blob.iirFilterType(0, type, 0, 0));
            QCOMPARE(type, 0u);
            // As in SampleBlob, the first setting has type 0 and a later one type 8.
            QVERIFY(blob.iirFilterType(1, type, 0, 2));
            QCOMPARE(type, 8u);
        }
    }

    void responseColumn()
    {
        // Each list starts with two 32-bit big-endian numbers, both 1 here, followed by its values
        // as pairs of big-endian doubles; 3ff0000000000000 is 1.0.
        QCOMPARE(BeamcraftDataTrevalo::ResponsesToBytes({{Complex(1.0, 0.0)}}).toHex(),
            QByteArray("00000001000000013ff00000000000000000000000000000"));
        const QByteArray two = BeamcraftDataTrevalo::ResponsesToBytes({{Complex(1, 2), Complex(3, 4)}, {}});
        // 8 + 2 * 16 bytes for the first list and 8 for the empty one.
        QCOMPARE(two.size(), 48);
        const QVector<QVector<Complex>> back = BeamcraftDataTrevalo::ResponsesFromBytes(two, 2);
        QCOMPARE(back.size(), 2);
        QCOMPARE(back.at(0), (QVector<Complex>{Complex(1, 2), Complex(3, 4)}));
        // A list that runs past the end comes out empty, and every later one.
        const QVector<QVector<Complex>> cut = BeamcraftDataTrevalo::ResponsesFromBytes(two.left(30), 2);
        QVERIFY(cut.at(0).isEmpty() && cut.at(1).isEmpty());
        QByteArray huge = two;
        qToBigEndian<qint32>(0x7FFFFFFF, reinterpret_cast<uchar*>(huge.data()));
        // The leading number now claims far more values than the 48 bytes hold; the list has to
        // come out empty.
        QVERIFY(BeamcraftDataTrevalo::ResponsesFromBytes(huge, 2).at(0).isEmpty());
    }

    void storageRoundTrip()
    {
        RecordTables tables;
        BeamcraftDataTrevalo record;
        record.SetSpeakerWayCount(2);
        record.SetFirCoeffs({0.5, -0.25}, 0);
        record.SetFirCoeffs({0.125, 0.0}, 1);
        record.SetPEQCoeffs({3.0, 2.5, 120.0}, 1);
        record.SetGain(0.8, 0);
        record.SetFirGeqResampled({Complex(1, 0), Complex(0.5, 0.5)}, 0);
        record.SetTemperature(293.15f);
        record.SetDistanceToListener(17);
        // Write and Read take the two ids in opposite order. Swapped ids would go unnoticed in the
        // result of Read, since a missing row also returns true; the comparison of the records
        // catches it.
        QVERIFY(record.Write(tables.file.Connection(), 5, 9));
        BeamcraftDataTrevalo read;
        read.SetSpeakerWayCount(2);
        QVERIFY(read.Read(tables.file.Connection(), 9, 5));
        QVERIFY(read == record);
        // A second write of the same ids fails on the key and leaves the
        // additional table as it was.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
        QVERIFY(!record.Write(tables.file.Connection(), 5, 9));
        QCOMPARE(tables.file.Rows(QStringLiteral("SELECT COUNT(*) FROM BeamcraftDataAdditional")),
            QStringList{QStringLiteral("1")});
        // No row: true, the record unchanged.
        BeamcraftDataTrevalo untouched;
        untouched.SetGain(0.3, 0);
        QVERIFY(untouched.Read(tables.file.Connection(), 9, 6));
        // The gain is kept in single precision, so it is compared as a float; as a double it would
        // not be exactly 0.3.
        QCOMPARE(float(untouched.GetGain(0)), 0.3f);
        // An id of 0 is refused with false, unlike a valid id pair without a row.
        QVERIFY(!untouched.Read(tables.file.Connection(), 0, 5));
        QVERIFY(!untouched.Read(tables.file.Connection(), 9, 0));
    }

    // The reads of one file share a statement: each gets the row of its
    // own cabinet and slot, a read without a row keeps the record as it
    // is rather than taking the previous read's row, and a failed first
    // read hands no statement on.
    void sharedSelectReadsEachRecordsOwnRow()
    {
        RecordTables tables;
        // The pairs overlap on purpose: 5 and 9 each occur twice, so a select that looked at only
        // one id could return the wrong row.
        const QList<QPair<quint64, quint64>> stored = {{5, 9}, {5, 10}, {6, 9}};
        for (int i = 0; i < stored.size(); ++i)
        {
            BeamcraftDataTrevalo record;
            record.SetGain(0.25 * (i + 1), 0);
            record.SetFirGeqResampled({Complex(double(i + 1), 0.0)}, 0);
            QVERIFY(record.Write(tables.file.Connection(), stored.at(i).first, stored.at(i).second));
        }
        std::optional<QSqlQuery> select;
        BeamcraftDataTrevalo failed;
        QVERIFY(!failed.Read(tables.file.Connection(), 0, 5, &select));
        // The statement is handed back through the optional, so a caller can tell by has_value()
        // whether there is one to reuse.
        QVERIFY(!select.has_value());
        // The second round uses the statement again after a read that found no row, which must not
        // leave it unusable.
        for (int round = 0; round < 2; ++round)
        {
            // Reads in the reverse of the order written, so stepping through the rows would not
            // happen to give the right ones.
            for (int i = stored.size() - 1; i >= 0; --i)
            {
                BeamcraftDataTrevalo read;
                QVERIFY(read.Read(tables.file.Connection(), stored.at(i).second, stored.at(i).first, &select));
                QVERIFY(select.has_value());
                QCOMPARE(float(read.GetGain(0)), float(0.25 * (i + 1)));
                QCOMPARE(read.GetFirGeqResampled(0), QVector<Complex>{Complex(double(i + 1), 0.0)});
            }
            BeamcraftDataTrevalo untouched;
            untouched.SetGain(0.3, 0);
            // 6 and 10 both occur in stored rows, but not together.
            QVERIFY(untouched.Read(tables.file.Connection(), 10, 6, &select));
            QCOMPARE(float(untouched.GetGain(0)), 0.3f);
            QVERIFY(untouched.GetFirGeqResampled(0).isEmpty());
        }
    }

    void unknownConnectionIsRefused()
    {
        BeamcraftDataTrevalo record;
        // Must be announced before the call. QtTest also fails the case if the expected message
        // does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Trying to serialize in unknown.*")));
        QVERIFY(!record.Write(QString(), 1, 2));
    }

    void storedTableVersionsDecideTheSelect()
    {
        RecordTables tables;
        TestSupport::FakeApplication application;
        auto services = QSharedPointer<ProjectServiceProvider>::create(&application);
        // Without this table a read can succeed only if the select leaves it out, so the failure
        // below shows that stored version 2 asks for it.
        tables.file.Exec(QStringLiteral("DROP TABLE BeamcraftDataAdditional"));
        tables.file.Exec(QStringLiteral("INSERT INTO TableVersions (Name, VersionMajor, VersionMinor) VALUES "
                                        "('BeamcraftData', 2, 0)"));
        // The record takes the versions from the services, so they have to be loaded from the file
        // before it reads.
        QVERIFY(services->GetTableVersions()->ReadDbTableVersions(tables.file.Connection()).IsSuccess());
        BeamcraftDataTrevalo record(services);
        // Version 2 needs the additional table: the select fails and is reported.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
        QVERIFY(!record.Read(tables.file.Connection(), 3, 4));
        tables.file.Exec(QStringLiteral("UPDATE TableVersions SET VersionMajor = 7 WHERE Name = 'BeamcraftData'"));
        // A version newer than this program reads is refused with the table
        // versions, and the record is not read either.
        QCOMPARE(services->GetTableVersions()->ReadDbTableVersions(tables.file.Connection()).code,
            int(Trevalo::ReturnWrongTableVersion));
        QVERIFY(!record.Read(tables.file.Connection(), 3, 4));
    }

    void recordsWithServicesGetTheirOwnIds()
    {
        TestSupport::FakeApplication application;
        auto services = QSharedPointer<ProjectServiceProvider>::create(&application);
        BeamcraftDataTrevalo first(services);
        BeamcraftDataTrevalo second(services);
        QVERIFY(first.GetUniqueId() != 0);
        QVERIFY(second.GetUniqueId() != first.GetUniqueId());
        // Kept because ClearUniqueIds sets the record's own id to 0.
        const quint64 id = first.GetUniqueId();
        first.ClearUniqueIds();
        QCOMPARE(first.GetUniqueId(), quint64(0));
        BeamcraftDataTrevalo third(services);
        // A cleared id is free again and goes to the next record, so an id noted before the
        // clearing may later belong to another one.
        QCOMPARE(third.GetUniqueId(), id);
    }
};

QTEST_GUILESS_MAIN(TestBeamcraftBlob)
#include "tst_beamcraftblob.moc"
