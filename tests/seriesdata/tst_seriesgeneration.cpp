/*
 * Generates resource files and the SQLite driver database from the shipped series sheets and
 * compares what was written with fixed expectations. Sheets are loaded from the directory named by
 * an environment variable, handed to the writers, and the output is read back as bytes, JSON, a
 * binary stream or SQL rows. The tests share no files: those that write do so into temporary
 * directories of their own. The two that query the database register a named Qt connection, which
 * has to be closed and released before it is removed.
 */
#include "CrossSeriesCheck.h"
#include "BalloonFileWriter.h"
#include "BalloonGrid.h"
#include "SourceModel.h"
#include "RemoteDriverDatabase.h"
#include "SeriesResourceWriter.h"
#include "SeriesSheet.h"
#include "SeriesValidation.h"
#include "SheetChecker.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace
{

// The checker's findings are not handed on, so tests built on this helper judge a sheet by what is
// written from it.
SeriesSheet LoadShipped(const QString& series)
{
    SheetChecker checker(series + ".json");
    const QString dir = QString::fromLocal8Bit(qgetenv("TREVALO_SERIES_SHEET_DIR"));
    return SeriesSheet::Load(QDir(dir).filePath(series + ".json"), checker);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Input that does not parse as a JSON object, an empty read included, comes back as an empty
// object. Lookups in it give undefined values, so comparisons with concrete names or numbers fail
// instead of crashing.
QJsonObject ReadJson(const QString& path)
{
    return QJsonDocument::fromJson(Read(path)).object();
}

} // namespace

class TestSeriesGeneration : public QObject
{
    Q_OBJECT

private slots:
    void sameSheetGivesIdenticalBytes_data();
    void sameSheetGivesIdenticalBytes();
    void remoteDriverDatabaseIsReproducible();
    void garnetResourcesAreComplete();
    void balloonFilesHaveTheGridOfTheirSheet();
    void setupCurvesFollowTheBandPass();
    void cabinetWithoutDirectivityGetsTheEmptyFile();
    void databaseAnswersThePartsQueries();
    void riggingPartsReadBackAndFaultsAreNamed();
    void speakerOfAnotherSeriesIsListedOnceForBothAmplifierSets();
};

void TestSeriesGeneration::sameSheetGivesIdenticalBytes_data()
{
    // The column must carry the name that QFETCH uses in the test, because Qt Test looks the value
    // up by that text at run time.
    QTest::addColumn<QString>("series");
    QTest::newRow("Garnet") << QString("Garnet");
    QTest::newRow("Jasper") << QString("Jasper");
}

// Writes one loaded sheet twice and compares name lists before contents. The loop walks the first
// directory only, so the equal lists are what make it cover the second one too. A time stamp or an
// unstable order in any output would show here.
void TestSeriesGeneration::sameSheetGivesIdenticalBytes()
{
    QFETCH(QString, series);
    const SeriesSheet sheet = LoadShipped(series);
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(SeriesResourceWriter::Write(sheet, first.path()).IsSuccess());
    QVERIFY(SeriesResourceWriter::Write(sheet, second.path()).IsSuccess());
    const QStringList files = QDir(first.path()).entryList(QDir::Files);
    // Two empty directories would compare equal and the loop would check nothing.
    QVERIFY(!files.isEmpty());
    QCOMPARE(files, QDir(second.path()).entryList(QDir::Files));
    for (const QString& file : files)
        QVERIFY2(Read(QDir(first.path()).filePath(file)) == Read(QDir(second.path()).filePath(file)), qPrintable(file));
}

// Compares the whole SQLite file, page layout included, and not just the rows. Keep the order of
// inserts and the stored values in the writer fixed, since either can change the bytes.
void TestSeriesGeneration::remoteDriverDatabaseIsReproducible()
{
    QTemporaryDir first;
    QTemporaryDir second;
    const QList<SeriesSheet> sheets = {LoadShipped("Garnet"), LoadShipped("Jasper")};
    QVERIFY(RemoteDriverDatabase::Write(first.filePath("KvRemLib.db3"), sheets).IsSuccess());
    QVERIFY(RemoteDriverDatabase::Write(second.filePath("KvRemLib.db3"), sheets).IsSuccess());
    QVERIFY(Read(first.filePath("KvRemLib.db3")) == Read(second.filePath("KvRemLib.db3")));
}

void TestSeriesGeneration::garnetResourcesAreComplete()
{
    QTemporaryDir dir;
    QVERIFY(SeriesResourceWriter::Write(LoadShipped("Garnet"), dir.path()).IsSuccess());
    QStringList expected;
    // Eight files for each of two models give 16; the nine names added below make 25. The
    // comparison is for the exact set, so an extra output file fails just as an absent one does.
    for (const QString& model : {QString("Garnet-B"), QString("Garnet-C")})
        expected << model + ".json" << model + "_hor.json" << model + "-PS.json" << model + "_QH_Co.json"
                 << model + "_Out_Co.json" << model + "_In_Co.json" << model + "-PS_Co.json" << model + ".dat";
    expected << "GarnetFlyingFrame.json"
             << "GarnetFlyingFrame_hor.json"
             << "GarnetFlyingFrame_install.json"
             << "GarnetBasePlate.json"
             << "GarnetSubTopAdapterFrame.json"
             << "JasperFlyingFrame.json"
             << "GarnetSpectralDesire.dat"
             << "Garnet.qrc"
             << "GarnetSeriesData.h";
    // QCOMPARE compares lists position by position, so both are sorted by the same rule first.
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.sort();
    expected.sort();
    QCOMPARE(files, expected);
    // 249 values of 8 bytes each make 1992 bytes.
    QCOMPARE(QFileInfo(dir.filePath("GarnetSpectralDesire.dat")).size(), 1992);
    // The collection lists every resource under the prefix the plug-ins open.
    const QByteArray qrc = Read(dir.filePath("Garnet.qrc"));
    QVERIFY(qrc.contains("<qresource prefix=\"/Resources\">"));
    // The collection does not list itself or the generated header: 25 - 2 = 23 entries.
    QCOMPARE(qrc.count("<file>"), expected.size() - 2);

    const QJsonObject channel = ReadJson(dir.filePath("Garnet-B.json"))["sourcePoints"]
                                    .toArray()[0]
                                    .toObject()["devices"]
                                    .toObject()["Osprey"]
                                    .toObject();
    QCOMPARE(channel["controllerSetups"].toObject(),
        (QJsonObject{{"-1", "Garnet-B_QH_Co.json"}, {"0", "Garnet-B_Out_Co.json"}, {"1", "Garnet-B_In_Co.json"}}));
    // The horizontal cabinet refers to the balloon of the upright one, which is why the expected
    // list holds a single .dat per model.
    QCOMPARE(ReadJson(dir.filePath("Garnet-B_hor.json"))["sourcePoints"]
                 .toArray()[0]
                 .toObject()["balloonData"]
                 .toObject()["default"]
                 .toString(),
        QString("Garnet-B.dat"));
    QCOMPARE(ReadJson(dir.filePath("Garnet-B.json"))["descriptor"].toString(), QString("Box"));
}

void TestSeriesGeneration::balloonFilesHaveTheGridOfTheirSheet()
{
    const SeriesSheet jasper = LoadShipped("Jasper");
    for (const AcousticModel& model : jasper.acoustics)
    {
        // These two models cover two symmetry cases, one cone and a horn with a woofer; the rest
        // of the sheet is skipped.
        if (model.name != "Jasper-SUB" && model.name != "Jasper-A_40x75")
            continue;
        const QByteArray content = BalloonFileWriter::Serialize(BalloonGrid::Sample(SourceModel(model), model.balloon));
        QDataStream stream(content);
        // QDataStream reads big-endian by default, so the order must be set before the first
        // value. The reads then take three 4-byte integers, two 8-byte doubles and one more
        // integer, 32 bytes.
        stream.setByteOrder(QDataStream::LittleEndian);
        qint32 nf, nh, nv, symmetry;
        double thetaStep, phiStep;
        stream >> nf >> nh >> nv >> thetaStep >> phiStep >> symmetry;
        // Both ends of the index range are included: -40 to -30 gives 11 frequencies. Theta
        // likewise counts 0 and 180 degrees, so a 5 degree step gives 37 values.
        QCOMPARE(nf, model.balloon.kTo - model.balloon.kFrom + 1);
        QCOMPARE(nh, int(180.0 / model.balloon.thetaStep) + 1);
        // After the header come 16 bytes per frequency and 2 bytes per grid point. With 37 polar
        // angles and one azimuth that is 16 + 2 * 37 = 90 bytes for each frequency.
        QCOMPARE(content.size(), BalloonFileWriter::HeaderSize + 16 * nf + 2 * nf * nh * nv);
        if (model.name == "Jasper-SUB")
        {
            // One cone on axis: rotationally symmetric, one azimuth.
            QCOMPARE(symmetry, 4);
            QCOMPARE(nv, 1);
            QCOMPARE(phiStep, 360.0);
        }
        else
        {
            // Horn above the woofer: mirrored left-right only.
            QCOMPARE(symmetry, 2);
            // Mirror symmetry leaves half a turn to store; 0 to 180 degrees with both ends is 37
            // azimuths at 5 degrees.
            QCOMPARE(nv, 37);
        }
    }
}

void TestSeriesGeneration::setupCurvesFollowTheBandPass()
{
    QTemporaryDir dir;
    const SeriesSheet garnet = LoadShipped("Garnet");
    QVERIFY(SeriesResourceWriter::Write(garnet, dir.path()).IsSuccess());
    const QJsonObject setup = ReadJson(dir.filePath("Garnet-B_Out_Co.json"));
    const QJsonArray levels = setup["dBSensitivity"].toArray();
    const QJsonArray peaks = setup["maxPK"].toArray();
    QCOMPARE(levels.size(), 249);
    QCOMPARE(setup["phaseSensitivity"].toArray().size(), 249);
    QCOMPARE(peaks.size(), 249);
    const AcousticModel model = garnet.acoustics.value("Garnet-B");
    // The sheet's sensitivity holds at 2.83 V while the curve is per volt, so 20 * log10(2.83),
    // about 9.04 dB, comes off: 95 dB becomes 85.96 dB.
    const double perVolt = model.sensitivity - 20.0 * std::log10(2.83);
    // Index 140 is 1 kHz, 164 is 2 kHz: passband, flat through the
    // crossover; an octave below the tuning the vented box falls 24 dB/oct.
    QVERIFY(std::fabs(levels[140].toDouble() - perVolt) < 0.5);
    QVERIFY(std::fabs(levels[164].toDouble() - perVolt) < 0.5);
    // The scale has 24 indices per octave with 1 kHz at 140. A tuning of 80 Hz gives 24 *
    // log2(0.08) = -87.45, rounded to -87, hence index 53. One octave lower is 24 indices less.
    const int tuningIndex = int(std::lround(24.0 * std::log2(model.tuning / 1000.0))) + 140;
    // The 15 dB margin is smaller than the full slope because the curve is still bending near the
    // tuning.
    QVERIFY(levels[tuningIndex - 24].toDouble() < levels[tuningIndex].toDouble() - 15.0);
    // Maximum output in the passband is the sheet's maximum SPL.
    QVERIFY(std::fabs(levels[140].toDouble() + 20.0 * std::log10(peaks[140].toDouble()) - model.maxSpl) < 0.5);
    for (const QJsonValue& peak : peaks)
        QVERIFY(peak.toDouble() >= 1.0);
    // The stepped switch became one filter list per position.
    const QJsonObject hfc = setup["switches"].toObject()["2"].toObject();
    QCOMPARE(hfc["description"].toString(), QString("HFC"));
    // Position 0 is neutral and has an empty filter list, not a section with 0 dB gain.
    QCOMPARE(hfc["filters"].toObject()["0"].toArray().size(), 0);
    QCOMPARE(hfc["filters"].toObject()["3"].toArray()[0].toObject()["G"].toDouble(), 4.5);
}

void TestSeriesGeneration::cabinetWithoutDirectivityGetsTheEmptyFile()
{
    SeriesSheet garnet = LoadShipped("Garnet");
    // Only the loaded copy is changed, not the sheet on disk. The file must still be written, with
    // zero bytes, and the size of Garnet-B.dat shows that the flag acts on its own model alone.
    garnet.acoustics["Garnet-C"].balloon.empty = true;
    QTemporaryDir dir;
    QVERIFY(SeriesResourceWriter::Write(garnet, dir.path()).IsSuccess());
    QVERIFY(QFileInfo::exists(dir.filePath("Garnet-C.dat")));
    QCOMPARE(QFileInfo(dir.filePath("Garnet-C.dat")).size(), 0);
    QCOMPARE(QFileInfo(dir.filePath("Garnet-B.dat")).size(), 263264);
}

void TestSeriesGeneration::databaseAnswersThePartsQueries()
{
    QTemporaryDir dir;
    const SeriesSheet jasper = LoadShipped("Jasper");
    QVERIFY(RemoteDriverDatabase::Write(dir.filePath("KvRemLib.db3"), {LoadShipped("Garnet"), jasper}).IsSuccess());
    {
        // The inner scope destroys the query and the database handle before removeDatabase is
        // called below; Qt requires that no handle or query still uses a connection when it is
        // removed.
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "generationTest");
        database.setDatabaseName(dir.filePath("KvRemLib.db3"));
        QVERIFY(database.open());
        QCOMPARE(Read(dir.filePath("KvRemLib.db3")).left(15), QByteArray("SQLite format 3"));

        // Ties the id to the cabinet it belongs to. If the second Jasper cabinet were another one,
        // the id would become 0 and the comparison of models would fail.
        const int speakerId = jasper.cabinets.at(1).json.value("name").toString() == "Jasper-B" ? 612 : 0;
        QSqlQuery query(database);
        query.prepare("SELECT DISTINCT (GuidsSpeakersFilters.GUID), Guids.DeviceType FROM GuidsSpeakersFilters, Guids "
                      "WHERE Guids.Access = 0 AND GuidsSpeakersFilters.SpeakerId=:speakerId AND "
                      "GuidsSpeakersFilters.GUID = Guids.GUID ORDER BY Guids.GUID DESC");
        query.bindValue(":speakerId", speakerId);
        QVERIFY(query.exec());
        QSet<QString> models;
        int rows = 0;
        while (query.next())
        {
            models.insert(query.value(1).toString());
            ++rows;
        }
        QCOMPARE(models, (QSet<QString>{"Linnet", "Osprey"}));
        // Each of the two amplifier models has one GUID per driver version from 4 up to the
        // newest, both included. Were the newest 7, that would be 2 * 4 = 8 rows.
        QCOMPARE(rows, 2 * (RemoteDriverDatabase::NewestDriverVersion - 4 + 1));

        QVERIFY(query.exec("SELECT Class FROM Speakers WHERE SpeakerId = 602"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 2);

        // GUIDs are hexadecimal text, so the descending sort is alphabetical; it matches the
        // numeric order as long as length and letter case are uniform.
        QVERIFY(query.exec("SELECT GUID FROM 'Guids' WHERE DeviceType = 'Osprey' ORDER BY GUID DESC LIMIT 1"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString().toUInt(nullptr, 16), 0x5A070007u);

        // Follows the chain from driver GUID to its objects and on to their texts through
        // TextOffset, so a broken link in any of the four tables changes the number of modes.
        QVERIFY(query.exec("SELECT TextsObjectValues.Value, TextsObjectValues.TextShort_en_US FROM Guids, "
                           "GuidsAndObjects, Objects, TextsObjectValues WHERE Guids.GUID=GuidsAndObjects.GUID AND "
                           "GuidsAndObjects.ObjectId=Objects.Id AND Objects.TextOffset=TextsObjectValues.TextOffset "
                           "AND Guids.GUID='5A070007' AND Objects.Name='Settings_OutputMode'"));
        int modes = 0;
        while (query.next())
            ++modes;
        QCOMPARE(modes, 9);

        QVERIFY(query.exec("SELECT MIN(LowPos), MAX(LowPos), MIN(MidPos), MAX(MidPos), COUNT(*) FROM CplFilter"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
        QCOMPARE(query.value(1).toInt(), 22);
        QCOMPARE(query.value(2).toInt(), 0);
        QCOMPARE(query.value(3).toInt(), 11);
        // 23 low and 12 mid positions make 276 pairs, and two rows per pair make 552.
        QCOMPARE(query.value(4).toInt(), 2 * 23 * 12);
        // The neutral pair (0 dB low, 0 dB mid) has only neutral sections.
        QVERIFY(query.exec("SELECT BiquadVdB FROM CplFilter WHERE LowPos = 11 AND MidPos = 1"));
        while (query.next())
            QCOMPARE(query.value(0).toDouble(), 0.0);
        database.close();
    }
    QSqlDatabase::removeDatabase("generationTest");
}

void TestSeriesGeneration::riggingPartsReadBackAndFaultsAreNamed()
{
    const SeriesSheet sheet = LoadShipped("Garnet");
    QTemporaryDir dir;
    QVERIFY(SeriesResourceWriter::Write(sheet, dir.path()).IsSuccess());
    QString report;
    const Trevalo::ReturnData clean = SeriesValidation::ValidateRigging(sheet, dir.path(), report);
    QVERIFY2(clean.IsSuccess(), qPrintable(clean.message));
    // The pattern allows any number of spaces between the columns but fixes the printed decimals,
    // 5.200 and 30.0.
    QVERIFY(report.contains(QRegularExpression("GarnetFlyingFrame +5\\.200 +9 +30\\.0")));

    // A frame whose holes lost their spacing cannot place a single pick
    // point; the validation names it.
    QJsonObject frame = ReadJson(dir.filePath("GarnetFlyingFrame.json"));
    frame.remove("pickpointDistance");
    QFile file(dir.filePath("GarnetFlyingFrame.json"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(frame).toJson());
    // Closing flushes the buffered text, so the validation reads the shortened file.
    file.close();
    const Trevalo::ReturnData broken = SeriesValidation::ValidateRigging(sheet, dir.path(), report);
    QVERIFY(broken.IsError());
    QVERIFY2(
        broken.message.contains("rigging part 'GarnetFlyingFrame'") && broken.message.contains("pickpointDistance"),
        qPrintable(broken.message));
}

void TestSeriesGeneration::speakerOfAnotherSeriesIsListedOnceForBothAmplifierSets()
{
    // The Onyx subwoofers are the Beryl subwoofers' amplifier speakers; Beryl
    // offers them on Osprey only, Onyx on Linnet as well.
    const SeriesSheet beryl = LoadShipped("Beryl");
    const SeriesSheet onyx = LoadShipped("Onyx");
    QCOMPARE(onyx.borrowedSpeakers.size(), 2);
    QVERIFY(CrossSeriesCheck::Check({beryl, onyx}).isEmpty());
    // Without Beryl in the list, each of the two borrowed speakers has no owner to be found, which
    // gives one error apiece.
    const QStringList alone = CrossSeriesCheck::Check({onyx});
    QCOMPARE(alone.filter("field 'speakerOf': the series Beryl lists no speaker").size(), 2);

    QTemporaryDir dir;
    QVERIFY(RemoteDriverDatabase::Write(dir.filePath("KvRemLib.db3"), {beryl, onyx}).IsSuccess());
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "borrowedTest");
        database.setDatabaseName(dir.filePath("KvRemLib.db3"));
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY(query.exec("SELECT Series FROM Speakers WHERE SpeakerId = 66"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("Beryl"));
        // A second row would mean that the borrowing series had listed the speaker again; it stays
        // under its owner, Beryl.
        QVERIFY(!query.next());
        QVERIFY(query.exec("SELECT DISTINCT Guids.DeviceType FROM GuidsSpeakersFilters, Guids WHERE "
                           "GuidsSpeakersFilters.SpeakerId = 66 AND GuidsSpeakersFilters.GUID = Guids.GUID"));
        QSet<QString> models;
        while (query.next())
            models.insert(query.value(0).toString());
        // The amplifiers are the union of both series: Osprey from Beryl, with Linnet added by
        // Onyx.
        QCOMPARE(models, (QSet<QString>{"Linnet", "Osprey"}));
        database.close();
    }
    QSqlDatabase::removeDatabase("borrowedTest");
}

// Creates a QCoreApplication without a GUI, which Qt needs to load its SQL driver. The moc include
// has to follow because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSeriesGeneration)
#include "tst_seriesgeneration.moc"
