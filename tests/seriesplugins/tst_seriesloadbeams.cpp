#include "../loudspeaker/CabinetTestSupport.h"
#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Controller/MainArrayController.h"

#include <QtTest>

#include <cmath>

using namespace TestSupport;

// The load beams of the triangle flying frames, through the host's own
// flown arrays: the beam's pick-point row, balance and outline follow the
// beam's position on the frame.
class SeriesLoadBeamTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void beamPositionMovesPickPointsAndBalance_data();
    void beamPositionMovesPickPointsAndBalance();

private:
    PluginProvider m_provider;
};

void SeriesLoadBeamTest::initTestCase()
{
    RegisterSourceGroupMetaTypes();
    m_provider.SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    QVERIFY(m_provider.LoadPlugins().IsSuccess());
}

void SeriesLoadBeamTest::cleanupTestCase()
{
    m_provider.Clear();
}

void SeriesLoadBeamTest::beamPositionMovesPickPointsAndBalance_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<double>("forward"); // m the beam moves forward at "front"
    QTest::addColumn<double>("beamHeight"); // m
    QTest::addColumn<double>("beamLength"); // m
    QTest::addColumn<int>("holes");
    QTest::addColumn<double>("frameHeight"); // m
    QTest::newRow("Basalt") << "Basalt" << 0.4 << 0.11 << 1.335 << 33 << 0.11;
    QTest::newRow("Granite (Basalt's frame)") << "Granite" << 0.4 << 0.11 << 1.335 << 33 << 0.11;
    QTest::newRow("Cobalt") << "Cobalt" << 0.3 << 0.1 << 1.0 << 15 << 0.08;
    QTest::newRow("Cobaltine") << "Cobaltine" << 0.3 << 0.1 << 1.0 << 15 << 0.08;
}

void SeriesLoadBeamTest::beamPositionMovesPickPointsAndBalance()
{
    QFETCH(QString, series);
    QFETCH(double, forward);
    QFETCH(double, beamHeight);
    QFETCH(double, beamLength);
    QFETCH(int, holes);
    QFETCH(double, frameHeight);
    CabinetFixture fixture;
    auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
    array->SetLoudspeakerSeries(m_provider.GetPlugin(series));
    array->SetLoudspeakerCount(4);
    array->SetMounting(Trevalo::MountingFlown);
    RiggingHardware* frame = array->GetFlyingFrame();
    QVERIFY(frame);
    QCOMPARE(frame->GetLoadBeamType(), QStringLiteral("long"));
    QCOMPARE(frame->GetLoadBeamPosition(), QStringLiteral("standard"));

    const QList<Point> standardHoles = frame->GetPickPoints();
    const Point standardGravity = frame->GetLocalCenterOfGravity();
    QCOMPARE(standardHoles.size(), holes);
    // The holes lie on the beam's top face, the part's origin; the bare
    // frame hangs below the beam.
    for (const Point& hole : standardHoles)
        QCOMPARE(hole.z() + 1.0, 1.0);
    QVERIFY(standardGravity.z() < 0.0);
    const Size size = frame->GetSize();
    QVERIFY2(std::abs(size.depth() - beamLength) < 1e-9, qPrintable(QString::number(size.depth())));
    QCOMPARE(frame->GetSideView().size(), 13);
    QCOMPARE(frame->GetTopView().size(), 17);
    QCOMPARE(frame->Get3dView().size(), 180);
    const QList<Point> standardSide = frame->GetSideView();

    frame->SetLoadBeamPosition(QStringLiteral("front"));
    const QList<Point> frontHoles = frame->GetPickPoints();
    QCOMPARE(frontHoles.size(), holes);
    for (int i = 0; i < holes; ++i)
        QVERIFY2(std::abs(frontHoles.at(i).x() - standardHoles.at(i).x() - forward) < 1e-9,
            qPrintable(
                QString("hole %1: %2 against %3").arg(i).arg(frontHoles.at(i).x()).arg(standardHoles.at(i).x())));
    // Moving the beam forwards moves the whole part's balance forwards, by
    // the beam's share of the weight, and leaves its height.
    const Point frontGravity = frame->GetLocalCenterOfGravity();
    QVERIFY(frontGravity.x() > standardGravity.x() + 0.05 && frontGravity.x() < standardGravity.x() + forward);
    QCOMPARE(frontGravity.z(), standardGravity.z());
    // The side outline draws the beam where it now sits: its front end
    // reaches ahead of the frame by the forward move.
    double standardFront = -1e9, frontFront = -1e9;
    for (const Point& p : standardSide)
        standardFront = std::max(standardFront, p.x());
    for (const Point& p : frame->GetSideView())
        frontFront = std::max(frontFront, p.x());
    QVERIFY2(std::abs(frontFront - standardFront - forward) < 1e-6,
        qPrintable(QString("%1 against %2").arg(frontFront).arg(standardFront)));
    // The part stands as high as the frame with the beam on it.
    QVERIFY2(std::abs(size.height() - frameHeight - beamHeight) < 1e-9, qPrintable(QString::number(size.height())));
}

QTEST_MAIN(SeriesLoadBeamTest)
#include "tst_seriesloadbeams.moc"
