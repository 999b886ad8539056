/*
 * Tests the Zircon series with just its own and the Beryl plug-in loaded into one provider. One
 * test registers two subwoofers of another series in the provider's registry and removes them
 * again, watching the lists Zircon returns before, during and after. Another places the whole
 * series and compares which cabinets lack directivity. The rest turn cabinets into GLL writer
 * text: real ones with switches set, and a fake one passed to both series so that the outputs can
 * be compared line by line. The removal matters to the placing test, which counts on the series'
 * own 23 cabinets.
 */
#include "../loudspeaker/CabinetTestSupport.h"
#include "EaseText.h"
#include "FakeRigging.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/LoudspeakerDescriptorProvider.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

// The Zircon plug-in loaded on its own: the Jade subwoofers it offers from
// the host's registry while (and only while) they are registered, its
// cabinets without directivity as the host names them, and its cabinets
// through the shared point-source GLL writer.
class ZirconTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void jadeSubwoofersOnlyWhileRegistered();
    void cabinetsWithoutDirectivityAreNamed();
    void realCabinetsThroughThePointSourceWriter_data();
    void realCabinetsThroughThePointSourceWriter();
    void writerDiffersFromBerylOnlyInTheSeriesName();

private:
    // Null when no plug-in has that name or it is not a loudspeaker series. initTestCase() checks
    // both names, so the tests use the result directly.
    LoudspeakerSeries_Interface* Series(const QString& name) const;
    QStringList Names(Trevalo::DescriptorTypeFlags flags) const;

    PluginProvider m_provider;
};

namespace
{

// The macro has to expand to a string literal, because QStringLiteral accepts nothing else.
const QString kPluginDir = QStringLiteral(TREVALO_STAGE_PLUGIN_DIR);

// A subwoofer descriptor of another series as its plug-in would register
// it: only name, article number and type matter here.
LoudspeakerDescriptor* ForeignSub(
    const QTemporaryDir& dir, const QString& name, const QString& partNumber, QObject* owner)
{
    // The file is named after the descriptor, so two subwoofers in one directory need different
    // names.
    const QString path = dir.filePath(name + QStringLiteral(".json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    // arg() with two strings fills both places in one pass, so a percent sign in the name is not
    // taken for a placeholder.
    file.write(QStringLiteral("{\"descriptor\": \"Box\", \"name\": \"%1\", \"partNumber\": \"%2\", \"type\": \"Sub\"}")
                   .arg(name, partNumber)
                   .toUtf8());
    // Closing flushes the text to disk before the descriptor is given the path.
    file.close();
    return new LoudspeakerDescriptor(path, owner);
}

} // namespace

void ZirconTest::initTestCase()
{
    // Only these two, whatever else is staged: the Jade series must not be
    // loaded for the first half of the registry case.
    QVERIFY(m_provider.LoadPluginData(QDir(kPluginDir).filePath(QStringLiteral("libZircon.so"))).IsSuccess());
    // Needed only as the partner in writerDiffersFromBerylOnlyInTheSeriesName().
    QVERIFY(m_provider.LoadPluginData(QDir(kPluginDir).filePath(QStringLiteral("libBeryl.so"))).IsSuccess());
    QVERIFY(Series(QStringLiteral("Zircon")));
    QVERIFY(Series(QStringLiteral("Beryl")));
}

void ZirconTest::cleanupTestCase()
{
    m_provider.Clear();
}

LoudspeakerSeries_Interface* ZirconTest::Series(const QString& name) const
{
    return qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(name));
}

QStringList ZirconTest::Names(Trevalo::DescriptorTypeFlags flags) const
{
    // Keeps the order in which the series returns its descriptors; the callers compare positions
    // as well as names.
    QStringList names;
    for (QObject* object : Series(QStringLiteral("Zircon"))->GetLoudspeakerDescriptors(flags))
        names.append(qobject_cast<LoudspeakerDescriptor_Interface*>(object)->GetName());
    return names;
}

// Goes through three stages: the series alone, with two foreign subwoofers registered, and after
// their removal, when the first answers must come back.
void ZirconTest::jadeSubwoofersOnlyWhileRegistered()
{
    using namespace Trevalo;
    LoudspeakerSeries_Interface* zircon = Series(QStringLiteral("Zircon"));
    const auto all = DescriptorTypeFlags(DescriptorAll);
    const auto pointSourceSubs = DescriptorPointSource | DescriptorSub;
    QCOMPARE(Names(all).size(), 23);
    QVERIFY(!zircon->GetLoudspeakerDescriptor(QStringLiteral("Jade-C-SUB")));
    const QStringList ownNumbers = zircon->GetPartNumbers(PartAll);
    // Fewer numbers than the 23 cabinets, since some share one, such as Zircon-N and Zircon-K.
    QCOMPARE(ownNumbers.size(), 12);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Stands in for the plug-in that owns the subwoofers: it is their parent and the key by which
    // they are removed. Declared after the directory, it is destroyed first, and its children with
    // it, before their files are deleted.
    QObject jade;
    LoudspeakerDescriptorProvider* registry = m_provider.GetLoudspeakerDescriptorProvider();
    // Registered in the other order: the lists keep Jade-C-SUB first.
    QVERIFY(registry->AddLoudspeakerDescriptor(ForeignSub(dir, QStringLiteral("Jade-E-SUB"), "99102", &jade)));
    QVERIFY(registry->AddLoudspeakerDescriptor(ForeignSub(dir, QStringLiteral("Jade-C-SUB"), "99101", &jade)));

    const QStringList jadeSubs{QStringLiteral("Jade-C-SUB"), QStringLiteral("Jade-E-SUB")};
    QCOMPARE(Names(all).size(), 25);
    // Everything from index 23 on: the series' own cabinets come first, then exactly these two.
    QCOMPARE(Names(all).mid(23), jadeSubs);
    QCOMPARE(Names(DescriptorTypeFlags(DescriptorPointSource)).mid(23), jadeSubs);
    QCOMPARE(Names(DescriptorTypeFlags(DescriptorAdditionalAmplifier)).size(), 17);
    QCOMPARE(Names(pointSourceSubs),
        (QStringList{QStringLiteral("Zircon-K-SUB"), QStringLiteral("Zircon-P-SUB"), QStringLiteral("Zircon-R-SUB")}
            + jadeSubs));
    // The numbers add up: 20 tops, 3 own subwoofers and 2 from Jade make the 25 above.
    QCOMPARE(Names(DescriptorPointSource | DescriptorTop).size(), 20);
    QVERIFY(Names(DescriptorTypeFlags(DescriptorSubArray)).isEmpty());
    // The subwoofer flag alone selects nothing; it has to be combined with a kind of use, as in
    // pointSourceSubs.
    QVERIFY(Names(DescriptorTypeFlags(DescriptorSub)).isEmpty());
    // Still no default subwoofer.
    QVERIFY(!zircon->GetDefaultLoudspeakerDescriptor(pointSourceSubs));

    auto* jadeE = zircon->GetLoudspeakerDescriptor(QStringLiteral("Jade-E-SUB"));
    QVERIFY(jadeE);
    // The series hands out the registered object with its parent unchanged, so it does not take
    // ownership.
    QCOMPARE(jadeE->parent(), &jade);
    // Foreign numbers follow the series' own and keep the order of jadeSubs, not that of
    // registration.
    const QStringList withJade = ownNumbers + QStringList{QStringLiteral("99101"), QStringLiteral("99102")};
    QCOMPARE(zircon->GetPartNumbers(PartAll), withJade);
    QCOMPARE(zircon->GetPartNumbers(PartLoudspeakers), withJade);
    QVERIFY(zircon->GetPartNumbers(PartRiggingHardware).isEmpty());
    QCOMPARE(zircon->GetPartName(QStringLiteral("99101")), QStringLiteral("Jade-C-SUB"));

    // Nothing is cached: once Jade goes, so do its subwoofers.
    registry->RemoveLoudspeakerDescriptors(&jade);
    // All answers are asked for again, so a list kept from the second stage would show up here.
    QCOMPARE(Names(all).size(), 23);
    QVERIFY(!zircon->GetLoudspeakerDescriptor(QStringLiteral("Jade-E-SUB")));
    QCOMPARE(zircon->GetPartNumbers(PartAll), ownNumbers);
    QCOMPARE(zircon->GetPartName(QStringLiteral("99101")), QString());
}

void ZirconTest::cabinetsWithoutDirectivityAreNamed()
{
    // Most of the series ships no directivity; those cabinets are kept and
    // named, so that a project says they contribute nothing to SPL maps.
    TestSupport::CabinetFixture fixture;
    // Owns the placed cabinets; the list of plain pointers beside it is only what
    // GetNamesWithoutDirectivity() takes, and is valid as long as this one lives.
    QList<QSharedPointer<Loudspeaker>> cabinets;
    QList<Loudspeaker*> placed;
    for (QObject* descriptor : Series(QStringLiteral("Zircon"))
                                   ->GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorAll)))
    {
        cabinets.append(fixture.MakeCabinet(descriptor));
        placed.append(cabinets.last().data());
    }
    QCOMPARE(placed.size(), 23);
    // 13 of the 23 cabinets, in alphabetical order, as the comparison below includes the order.
    const QStringList silent{"Zircon-A", "Zircon-B-60x90", "Zircon-B-90x60", "Zircon-H-50x90", "Zircon-H-90x50",
        "Zircon-J", "Zircon-K-SUB", "Zircon-M-110x50", "Zircon-M-50x110", "Zircon-N-50x80", "Zircon-N-80x50",
        "Zircon-P-SUB", "Zircon-R-SUB"};
    QCOMPARE(Loudspeaker::GetNamesWithoutDirectivity(placed), silent);
    // Checks the other direction too: the 10 cabinets not in the list must really have directivity
    // data.
    for (const Loudspeaker* cabinet : qAsConst(placed))
        QCOMPARE(cabinet->HasBalloonData(), !silent.contains(cabinet->GetName()));
}

void ZirconTest::realCabinetsThroughThePointSourceWriter_data()
{
    QTest::addColumn<QString>("cabinet");
    // Value asked of switch 1; the next column is the value for switch 3.
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("coupling");
    // Article number and dispersion, horizontal before vertical. The dispersion is written even
    // when the cabinet name has none, as for Zircon-A with "100x100".
    QTest::addColumn<QString>("boxType");
    // "CUT" or "STD" tells whether the cut is on, and the coupling has its sign written out: cut 1
    // with coupling 3 ends in "CUT_HFA0_CPL+3".
    QTest::addColumn<QString>("filter");
    QTest::newRow("Zircon-F turned, cut on, coupling boosted") << "Zircon-F-55x100" << 1 << 3 << "08105-55x100"
                                                               << "08105-PS_CUT_HFA0_CPL+3";
    QTest::newRow("Zircon-A with the lowest coupling") << "Zircon-A" << 0 << -9 << "08101-100x100"
                                                       << "08101-PS_STD_HFA0_CPL-9";
    // Its first switch has the single value 0: no cut whatever is asked.
    QTest::newRow("Zircon-H cannot cut") << "Zircon-H-90x50" << 1 << -1 << "08106-90x50"
                                         << "08106-PS_STD_HFA0_CPL-1";
    // Two cabinets under 08108 can still be told apart by the dispersion in the box type.
    QTest::newRow("Zircon-N shares the article number of Zircon-K") << "Zircon-N-80x50" << 0 << -2 << "08108-80x50"
                                                                    << "08108-PS_STD_HFA0_CPL-2";
}

void ZirconTest::realCabinetsThroughThePointSourceWriter()
{
    QFETCH(QString, cabinet);
    QFETCH(int, cut);
    QFETCH(int, coupling);
    QFETCH(QString, boxType);
    QFETCH(QString, filter);
    LoudspeakerSeries_Interface* zircon = Series(QStringLiteral("Zircon"));
    TestSupport::CabinetFixture fixture;
    const QSharedPointer<Loudspeaker> placed = fixture.MakeCabinet(zircon->GetLoudspeakerDescriptor(cabinet));
    QCOMPARE(placed->GetName(), cabinet);
    constexpr int kCut = 1;
    constexpr int kCoupling = 3;
    (void)placed->SetSwitch(kCut, cut); // refused where the setup has no such value
    // Unlike the cut, the coupling must be accepted, or the expected filter name could not come
    // about.
    QVERIFY(placed->SetSwitch(kCoupling, coupling));
    // Neither 0 nor -1, the two answers expected in these tests, so a status that was never set
    // fails the check.
    int status = -99;
    const QString text = QString::fromUtf8(EaseTextOf(zircon, placed.data(), &status));
    QCOMPARE(status, 0);
    // The quotes and the line end are part of the search, so a longer value that merely contains
    // the expected one does not match. On failure the whole text is printed.
    QVERIFY2(text.contains(QStringLiteral("\"Box Type\", \"%1\"\n").arg(boxType)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"Internal Filter\", \"%1\"\n").arg(filter)), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("\"Used System\", \"Zircon\", \"Zircon\", \"LA\", 2.00, \"Kelvon\"\n")));
    QVERIFY(text.contains(QStringLiteral("\"Gain\", -6.00\n")));
}

void ZirconTest::writerDiffersFromBerylOnlyInTheSeriesName()
{
    // One fake cabinet goes to both writers, so a difference in the text can only come from the
    // series.
    auto cabinet = QSharedPointer<FakeCabinet>::create(Trevalo::LoudspeakerPointSource, 0.0, Point(), QList<Point>());
    cabinet->partNumber = QStringLiteral("08109");
    cabinet->dispersionHor = 110.0;
    cabinet->dispersionVer = 50.0;
    cabinet->level = -3.25;
    cabinet->switches = {{1, 1}, {2, 1}, {3, -9}};
    int zirconStatus = -99;
    int berylStatus = -99;
    const QList<QByteArray> zircon = EaseTextOf(Series("Zircon"), cabinet.data(), &zirconStatus).split('\n');
    const QList<QByteArray> beryl = EaseTextOf(Series("Beryl"), cabinet.data(), &berylStatus).split('\n');
    QCOMPARE(zirconStatus, 0);
    QCOMPARE(berylStatus, 0);
    // Compared first, so that beryl.at(i) stays in range in the loop.
    QCOMPARE(zircon.size(), beryl.size());
    // Counted from 0, so this is the sixth line.
    constexpr int kUsedSystemLine = 5;
    for (int i = 0; i < zircon.size(); ++i)
    {
        // The series name stands twice in this line and replace() changes both, on a copy. A
        // difference in any other line fails.
        if (i == kUsedSystemLine)
            QCOMPARE(QByteArray(zircon.at(i)).replace("Zircon", "Beryl"), beryl.at(i));
        else
            QCOMPARE(zircon.at(i), beryl.at(i));
    }
    // The list holds whole lines, so the indentation must match exactly.
    QVERIFY(zircon.contains("            \"Box Type\", \"08109-110x50\""));
    // The level of -3.25 plus the -6.00 that a cabinet placed without a level shows in the test
    // above.
    QVERIFY(zircon.contains("            \"Gain\", -9.25"));

    // Not a cabinet: nothing written, and the failure answer.
    QObject foreign;
    // Starts at 0, the success answer, so the -1 must come from the call itself.
    int status = 0;
    QVERIFY(EaseTextOf(Series("Zircon"), &foreign, &status).isEmpty());
    QCOMPARE(status, -1);
}

QTEST_GUILESS_MAIN(ZirconTest)
#include "tst_zircon.moc"
