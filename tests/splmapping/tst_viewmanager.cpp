/*
 * Exercises a ViewManager through Qt Test: default values, clamping and tolerance of its setters,
 * zoom geometry, measuring points, copying, and the list of gain reduction frequencies. Simple
 * cases run on a manager built over a fake application; cases that depend on source groups take
 * the manager of a whole project fixture, so that selecting a group reaches it through the
 * project's own connections. Functions ending in _data supply the rows for the function they are
 * named after. Signal order is recorded by lambdas that append words to a list, while QSignalSpy
 * does the counting.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "../support/FakeApplication.h"

#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QtTest>

#include <limits>
#include <memory>

using TestSupport::FakeApplication;
using TestSupport::ProjectFixture;

// An application object that is a QObject, as the program's own is.
class SignallingApplication : public QObject, public FakeApplication
{
    Q_OBJECT

public:
    void SetArrivalTimesTestPoint(const Point& point) override
    {
        // The flag is sampled during the call because it cannot be seen afterwards: the caller is
        // expected to have lifted the block again by the time the test looks.
        blockedWhenHandedOver.append(signalsBlocked());
        FakeApplication::SetArrivalTimesTestPoint(point);
    }
    // Holds one entry per call, so comparing it with a one-element list also proves that the point
    // was handed over exactly once.
    QList<bool> blockedWhenHandedOver;
};

class TestViewManager : public QObject
{
    Q_OBJECT

private:
    // Shared by all test functions, so state left in it by one is still there for the next. It is
    // declared before the manager and therefore destroyed after it, which keeps the pointer given
    // to the manager valid.
    FakeApplication m_application;
    std::unique_ptr<ViewManager> m_manager;

private slots:
    // Qt Test calls this before every data row as well as every plain test, so each row starts
    // from a fresh manager.
    void init() { m_manager = std::make_unique<ViewManager>(&m_application, nullptr); }
    // Destroying the manager also removes the connections made from it, whose lambdas refer to
    // local variables of the test that has just ended.
    void cleanup() { m_manager.reset(); }

    void clearDefaults_data()
    {
        // View types travel as int, which needs no metatype of its own and lets a row carry a
        // number such as 11 that has no view record.
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<double>("topColor");
        QTest::addColumn<int>("dbPerDivision");
        QTest::addColumn<bool>("dispersion");
        QTest::addColumn<int>("scaling");
        QTest::newRow("3D plot: 5 m") << int(Plot3dTab) << 5.0 << 120.0 << 6 << false << 0;
        QTest::newRow("venue: 1 m") << int(Venue) << 1.0 << 120.0 << 6 << false << 0;
        QTest::newRow("general properties") << int(GeneralProperties) << 1.0 << 120.0 << 6 << false << 0;
        QTest::newRow("patch") << int(Patch) << 1.0 << 120.0 << 6 << false << 0;
        // Without a record the getters answer with fixed values instead of failing: resolution 1,
        // top colour -1, 0 dB per division, dispersion shown and scaling 1. Apart from the
        // resolution they differ from the rows above, so a lookup that wrongly found a record
        // would show.
        QTest::newRow("no record: fallbacks") << 11 << 1.0 << -1.0 << 0 << true << 1;
    }
    void clearDefaults()
    {
        QFETCH(int, type);
        QFETCH(double, resolution);
        QFETCH(double, topColor);
        QFETCH(int, dbPerDivision);
        QFETCH(bool, dispersion);
        QFETCH(int, scaling);
        const auto view = ViewPropertiesType(type);
        QCOMPARE(m_manager->GetResolution(view), resolution);
        QCOMPARE(m_manager->GetTopColorSpl(view), topColor);
        QCOMPARE(m_manager->GetDbPerDivision(view), dbPerDivision);
        QCOMPARE(m_manager->ShowSourceDispersion(view), dispersion);
        QCOMPARE(int(m_manager->GetScalingDirection(view)), scaling);
        // Scale 1 and an empty map hold for every row, including the type without a record, so
        // they need no column.
        QCOMPARE(m_manager->GetScaleX(view), 1.0);
        QVERIFY(m_manager->GetSplData(view).isEmpty());
    }

    void resolutionMustBeAPositiveLength_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("resolution");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // NaN and infinity need rows of their own because a check for "zero or less" is false for
        // both and would let them through.
        QTest::newRow("3D plot: NaN") << int(Plot3dTab) << nan;
        QTest::newRow("3D plot: infinity") << int(Plot3dTab) << inf;
        QTest::newRow("3D plot: zero") << int(Plot3dTab) << 0.0;
        QTest::newRow("venue: NaN") << int(Venue) << nan;
        QTest::newRow("venue: negative") << int(Venue) << -1.0;
    }
    void resolutionMustBeAPositiveLength()
    {
        QFETCH(int, type);
        QFETCH(double, resolution);
        const auto view = ViewPropertiesType(type);
        // The project hands the preferences' 3D plot resolution back to the
        // manager, as here.
        Preferences* preferences = m_application.GetPreferences();
        // The relay closes a loop from preferences to manager. NaN is unequal even to itself, so a
        // loop that ends only on equal values would never end on it. The connection is kept in
        // order to be cut below: the preferences belong to the shared application, and a relay
        // left behind would call into the manager of a later row or a destroyed one.
        const QMetaObject::Connection relay = connect(preferences, &Preferences::Resolution3dPlotChanged,
            [this](double value) { m_manager->SetResolution(Plot3dTab, value); });
        // Both values are read rather than written as numbers, so the test asks only that a
        // refused value changes nothing, whatever the preferences hold at that point.
        const double before = m_manager->GetResolution(view);
        const double preferred = preferences->Get3dPlotResolution();
        QSignalSpy changed(m_manager.get(), &ViewManager::ResolutionChanged);
        m_manager->SetResolution(view, resolution);
        disconnect(relay);
        QCOMPARE(m_manager->GetResolution(view), before);
        QCOMPARE(preferences->Get3dPlotResolution(), preferred);
        // A refusal is silent as well: listeners hear nothing when the old value stays.
        QCOMPARE(changed.count(), 0);
    }

    void projectWideDefaults()
    {
        QCOMPARE(m_manager->GetMappingFrequency3dPlot(), 1000.0);
        QCOMPARE(m_manager->GetMappingFrequencyMainArraysHigh(), 4000.0);
        QCOMPARE(m_manager->GetMappingFrequencyMainArraysLow(), 250.0);
        QCOMPARE(m_manager->GetMappingFrequencySubArray(), 50.0);
        QCOMPARE(m_manager->GetMurmoraReferencePoint().name(), QStringLiteral("Murmora"));
        QCOMPARE(m_manager->GetMurmoraReferencePoint().x(), -1000.0);
        QCOMPARE(m_manager->GetSubArrayPolarFrequencies(), QList<int>({0, 1, 2, 3}));
        // Valid indexes run from 0 to 3, so 4 is the first one outside. Reading it gives -1, and
        // writing 7 to it is ignored rather than lengthening the list.
        QCOMPARE(m_manager->GetSubArrayPolarFrequency(4), -1);
        m_manager->SetSubArrayPolarFrequency(4, 7);
        QCOMPARE(m_manager->GetSubArrayPolarFrequencies(), QList<int>({0, 1, 2, 3}));
        QCOMPARE(ViewManager::ViewPropertiesTypeToString(SourcesTabSubArray), QStringLiteral("SourcesTab: SUB array"));
        QCOMPARE(ViewManager::ViewPropertiesTypeToString(ViewPropertiesType(11)), QString());
    }

    // The level is kept between -50 and 24: a request for 30 is stored as 24 and one for -80 as
    // -50.
    void signalLevelIsClampedAndComparedWithinTolerance()
    {
        QSignalSpy changed(m_manager.get(), &ViewManager::SignalLevelChanged);
        m_manager->SetSignalLevel(30.0);
        QCOMPARE(m_manager->GetSignalLevel(), 24.0);
        QCOMPARE(changed.count(), 1);
        // The signal carries the stored level, not the 30 that was asked for.
        QCOMPARE(changed.first().first().toDouble(), 24.0);
        m_manager->SetSignalLevel(24.0005);
        QCOMPARE(changed.count(), 1);
        m_manager->SetSignalLevel(-80.0);
        QCOMPARE(m_manager->GetSignalLevel(), -50.0);
    }

    void mappingFrequencySignalsInOrder()
    {
        QStringList order;
        connect(m_manager.get(), &ViewManager::MappingFrequency3dPlotChanged, this,
            [&](double f) { order << QStringLiteral("3d %1").arg(f); });
        connect(m_manager.get(), &ViewManager::MappingFrequencyChanged, this,
            [&](ViewPropertiesType t) { order << QStringLiteral("view %1").arg(int(t)); });
        connect(
            m_manager.get(), &ViewManager::SimulatedSignalChanged, this, [&] { order << QStringLiteral("signal"); });
        connect(m_manager.get(), &ViewManager::Modified, this, [&] { order << QStringLiteral("modified"); });
        // Qt runs slots in the order they were connected. Attaching the recorders first means that
        // anything the manager hooks on to the same signals here is noted after the signal that
        // set it off.
        m_manager->ConnectSignals();
        // The default is 1000, and a difference of 0.0005 counts as no change, so nothing is
        // announced.
        m_manager->SetMappingFrequency3dPlot(1000.0005);
        QVERIFY(order.isEmpty());
        m_manager->SetMappingFrequency3dPlot(2000.0);
        // The specific signal comes first, then the one naming the view, then the simulated
        // signal, and the modified mark last. The 1 is the integer value of the view type that
        // MappingFrequencyChanged carries.
        QCOMPARE(order, QStringList({"3d 2000", "view 1", "signal", "modified"}));
    }

    void viewDirectionResetsTheCamera()
    {
        // Zoom and translation are moved away from their rest values first; otherwise the reset
        // checked below could not be told from doing nothing.
        m_manager->SetZoomFactor(Plot3dTab, 3.0);
        m_manager->SetTranslation(Plot3dTab, QPointF(1, 2));
        QStringList order;
        connect(m_manager.get(), &ViewManager::RotationChanged, this, [&] { order << QStringLiteral("rotation"); });
        connect(
            m_manager.get(), &ViewManager::ViewDirectionChanged, this, [&] { order << QStringLiteral("direction"); });
        m_manager->SetViewDirection(Plot3dTab, ApplicationExtended_Interface::Iso);
        // Rotation is announced before the direction, so a listener to the second signal comes
        // after those that follow the rotation.
        QCOMPARE(order, QStringList({"rotation", "direction"}));
        const Point rotation = m_manager->GetRotation(Plot3dTab);
        QCOMPARE(rotation.x(), -60.0);
        QCOMPARE(rotation.z(), 45.0);
        // The rest value of the zoom is 0 rather than 1, because the zoom is a length taken off
        // the display rectangle and not a multiplier, as the rows of zoomAndTranslation show.
        QCOMPARE(m_manager->GetZoomFactor(Plot3dTab), 0.0);
        QCOMPARE(m_manager->GetTranslation(Plot3dTab), QPointF());
        // Choosing the current direction again emits neither signal, so the list keeps its two
        // entries.
        m_manager->SetViewDirection(Plot3dTab, ApplicationExtended_Interface::Iso);
        QCOMPARE(order.size(), 2);
    }

    void zoomAndTranslation_data()
    {
        QTest::addColumn<int>("scaling");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("storedZoom");
        QTest::addColumn<QRectF>("rect");
        // The rectangle starts as 10 by 5. Scaling 1 takes the zoom off the height, and 6 would
        // turn it negative, so the zoom is cut to 5 - 0.05 = 4.95. That leaves a height of 0.05
        // and, at the same 2:1 shape, a width of 0.1, centred at (5, 2.5).
        QTest::newRow("fitted to the height, zoom 6 keeps 0.05") << 1 << 6.0 << 4.95 << QRectF(4.95, 2.475, 0.1, 0.05);
        // Height 5 - 1 = 4 and width 4 * 2 = 8; half of each loss goes to either side, which puts
        // the corner at (1, 0.5).
        QTest::newRow("fitted to the height, zoom 1") << 1 << 1.0 << 1.0 << QRectF(1.0, 0.5, 8.0, 4.0);
        // Scaling 0 takes the zoom off the width instead: 10 - 2 = 8, hence a height of 4. Zoom 2
        // here gives the same rectangle as zoom 1 above.
        QTest::newRow("fitted to the width, zoom 2") << 0 << 2.0 << 2.0 << QRectF(1.0, 0.5, 8.0, 4.0);
    }
    void zoomAndTranslation()
    {
        QFETCH(int, scaling);
        QFETCH(double, zoom);
        QFETCH(double, storedZoom);
        QFETCH(QRectF, rect);
        m_manager->SetDisplayRect(Alignment, QRectF(0, 0, 10, 5));
        m_manager->SetScalingDirection(Alignment, Trevalo::ScalingDirection(scaling));
        m_manager->SetZoomFactor(Alignment, zoom);
        // Works on the stored rectangle, scaling direction and zoom, so all three are set
        // beforehand.
        m_manager->ApplyZoom(Alignment);
        QVERIFY(qAbs(m_manager->GetZoomFactor(Alignment) - storedZoom) < 1e-12);
        const QRectF result = m_manager->GetDisplayRect(Alignment);
        // An absolute bound is used because the sizes come from subtractions such as 5 - 4.95,
        // which are not exact in binary.
        QVERIFY2(qAbs(result.x() - rect.x()) < 1e-12 && qAbs(result.y() - rect.y()) < 1e-12
                && qAbs(result.width() - rect.width()) < 1e-12 && qAbs(result.height() - rect.height()) < 1e-12,
            qPrintable(QStringLiteral("%1 %2 %3 %4")
                           .arg(result.x())
                           .arg(result.y())
                           .arg(result.width())
                           .arg(result.height())));

        // ApplyZoom has replaced the stored rectangle, so it is put back before the translation is
        // tried alone.
        m_manager->SetDisplayRect(Alignment, QRectF(0, 0, 10, 5));
        m_manager->SetTranslation(Alignment, QPointF(2, 3));
        m_manager->ApplyTranslation(Alignment);
        // The two axes have opposite signs: x becomes 0 - 2 = -2 while y becomes 0 + 3 = 3. The
        // size is untouched.
        QCOMPARE(m_manager->GetDisplayRect(Alignment), QRectF(-2, 3, 10, 5));
    }

    void measuringPointsAtMostFive()
    {
        QSignalSpy changed(m_manager.get(), &ViewManager::MeasuringPointsChanged);
        QSignalSpy moved(m_manager.get(), &ViewManager::MeasuringPointGeometryChanged);
        QList<MeasuringPoint*> created;
        for (int i = 0; i < ViewManager::MaximumMeasuringPoints; ++i)
            created << m_manager->AddMeasuringPoint(Plot3dTab, nullptr);
        QCOMPARE(created.first()->name(), QStringLiteral("Point 0"));
        QCOMPARE(created.last()->name(), QStringLiteral("Point 4"));
        // The sixth request gets a null pointer, so callers must check the result. It is not
        // announced either, which is why the count below stays at five.
        QVERIFY(!m_manager->AddMeasuringPoint(Plot3dTab, nullptr));
        QCOMPARE(changed.count(), 5);
        // The manager passes on a change made directly on a point it has handed out.
        created.first()->setY(2.0);
        QCOMPARE(moved.count(), 1);
        m_manager->RemoveMeasuringPoint(Plot3dTab, nullptr);
        QCOMPARE(m_manager->GetMeasuringPoints(Plot3dTab).size(), 4);
        // The removed point is still alive, so removal does not delete it, but its changes are no
        // longer passed on: the count stays at one.
        created.last()->setY(2.0);
        QCOMPARE(moved.count(), 1);
        qDeleteAll(created);
    }

    void splDataSignalsOnlyOnAChange()
    {
        QSignalSpy changed(m_manager.get(), &ViewManager::SplDataChanged);
        const QVector<Quad> map{Quad(
            MeasurementData(Point(0, 0, 0), Complex(90, 0)), MeasurementData(), MeasurementData(), MeasurementData())};
        m_manager->SetSplData(Plot3dTab, map);
        m_manager->SetSplData(Plot3dTab, map);
        QCOMPARE(changed.count(), 1);
        QVector<Quad> nearly = map;
        // Both the position and the value of the corner shift by 0.0005, which still counts as the
        // same map.
        nearly[0].setCorner(0, MeasurementData(Point(0.0005, 0, 0), Complex(90.0005, 0)));
        m_manager->SetSplData(Plot3dTab, nearly);
        QCOMPARE(changed.count(), 1);
        // A type without a view record has nowhere to keep a map, so the call is dropped without a
        // signal.
        m_manager->SetSplData(ViewPropertiesType(11), map);
        QCOMPARE(changed.count(), 1);
    }

    void copyCarriesSettingsAndMaps()
    {
        m_manager->SetSignalLevel(6.0);
        m_manager->SetResolution(Venue, 2.5);
        m_manager->SetSplData(Venue, {Quad()});
        ViewManager copy(&m_application, nullptr);
        // QObject cannot be copied, so this relies on an assignment operator of ViewManager's own,
        // and a newly added setting has to be considered there. The three values differ from a
        // fresh manager's, so a setting that was left out would show.
        copy = *m_manager;
        QCOMPARE(copy.GetSignalLevel(), 6.0);
        QCOMPARE(copy.GetResolution(Venue), 2.5);
        QCOMPARE(copy.GetSplData(Venue).size(), 1);
    }

    void gainReductionFollowsTheSelectedSource_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("mainArraysHigh");
        QTest::addColumn<QList<double>>("expected");
        const int sources = ApplicationExtended_Interface::ViewSources;
        QTest::newRow("main array: high and low")
            << sources << int(Trevalo::SourceGroupMainArray) << 4000.0 << QList<double>({4000.0, 250.0});
        // A high frequency of -1 stands for the whole array here, so the low value of 250 is left
        // out of the list.
        QTest::newRow("broadband main array stands alone")
            << sources << int(Trevalo::SourceGroupMainArray) << -1.0 << QList<double>({-1.0});
        QTest::newRow("point-source group")
            << sources << int(Trevalo::SourceGroupPointSource) << 4000.0 << QList<double>({800.0});
        QTest::newRow("SUB array") << sources << int(Trevalo::SourceGroupSubArray) << 4000.0 << QList<double>({63.0});
        // On this page the 3D plot's own 2000 is used although a main array is selected.
        QTest::newRow("3D plot page") << int(ApplicationExtended_Interface::View3dPlot)
                                      << int(Trevalo::SourceGroupMainArray) << 4000.0 << QList<double>({2000.0});
        QTest::newRow("venue page: none") << int(ApplicationExtended_Interface::ViewVenue)
                                          << int(Trevalo::SourceGroupMainArray) << 4000.0 << QList<double>();
    }
    void gainReductionFollowsTheSelectedSource()
    {
        QFETCH(int, view);
        QFETCH(int, type);
        QFETCH(double, mainArraysHigh);
        QFETCH(QList<double>, expected);
        ProjectFixture fixture;
        fixture.application.SetSelectedView(ApplicationExtended_Interface::ViewType(view));
        ViewManager* manager = fixture.project.GetViewManager();
        // Each setter gets a different number, so the resulting list shows which of them it was
        // taken from.
        manager->SetMappingFrequencyMainArraysHigh(mainArraysHigh);
        manager->SetMappingFrequencyMainArraysLow(250.0);
        manager->SetMappingFrequencyPointSources(800.0);
        manager->SetMappingFrequencySubArray(63.0);
        manager->SetMappingFrequency3dPlot(2000.0);
        SourceGroupsManager* groups = fixture.project.GetSourceGroupsManager();
        const QSharedPointer<SourceGroup_Abstract> group = groups->AddSourceGroup(Trevalo::SourceGroupType(type));
        QVERIFY(group);
        // A new group is selected at once; start from no selection.
        groups->SelectSource(nullptr);
        // Only the sources page derives the list from the selection. The 3D plot page already has
        // its frequency with nothing selected, so an empty list cannot be demanded there.
        if (view == ApplicationExtended_Interface::ViewSources)
            QVERIFY(manager->GetGainReductionFrequencies().isEmpty());
        // Created after the selection was cleared, so it records only what selecting the group
        // sets off.
        QSignalSpy simulated(manager, &ViewManager::SimulatedSignalChanged);
        groups->SelectSource(group.data());
        // Expected on every page, including those where the selection has no influence on the
        // list.
        QVERIFY(!simulated.isEmpty());
        QCOMPARE(manager->GetGainReductionFrequencies(), expected);
    }

    void gainReductionFollowsAFrequencyChange()
    {
        ProjectFixture fixture;
        fixture.application.SetSelectedView(ApplicationExtended_Interface::View3dPlot);
        ViewManager* manager = fixture.project.GetViewManager();
        QStringList order;
        connect(manager, &ViewManager::GainReductionFrequenciesChanged, this, [&] { order << QStringLiteral("gain"); });
        connect(manager, &ViewManager::MappingFrequency3dPlotChanged, this, [&] { order << QStringLiteral("3d"); });
        manager->SetMappingFrequency3dPlot(1600.0);
        QCOMPARE(manager->GetGainReductionFrequencies(), QList<double>({1600.0}));
        // The list is renewed before the frequency itself is announced, so a listener to the
        // second signal already reads the new 1600.
        QCOMPARE(order, QStringList({"gain", "3d"}));
        // An unchanged list is not announced again.
        order.clear();
        // The point-source frequency plays no part on the 3D plot page, so the list stays as it
        // is.
        manager->SetMappingFrequencyPointSources(500.0);
        QVERIFY(order.isEmpty());
    }

    void applicationPageAndResetUpdateTheGainReduction()
    {
        SignallingApplication application;
        ViewManager manager(&application, nullptr);
        manager.ConnectSignals();
        manager.SetMappingFrequency3dPlot(1250.0);
        // The application has not been put on the 3D plot page yet, so changing that page's
        // frequency leaves the list empty.
        QVERIFY(manager.GetGainReductionFrequencies().isEmpty());
        application.SetSelectedView(ApplicationExtended_Interface::View3dPlot);
        // The page is stored first and then announced by hand, so the stored page and the signal's
        // argument agree when the manager reacts.
        emit application.GetSignals()->SelectedViewChanged(ApplicationExtended_Interface::View3dPlot);
        QCOMPARE(manager.GetGainReductionFrequencies(), QList<double>({1250.0}));
        application.SetSelectedView(ApplicationExtended_Interface::ViewHome);
        // The test raises only the reset here and no page change, so the manager has to look up
        // the current page again in response to it.
        emit application.GetSignals()->ApplicationReset();
        QVERIFY(manager.GetGainReductionFrequencies().isEmpty());
    }

    void testPointIsHandedOverSilently()
    {
        SignallingApplication application;
        ViewManager manager(&application, nullptr);
        QDomDocument document;
        document.setContent(QStringLiteral("<Project><TestPoint x='3' y='4' z='1.5'/></Project>"));
        QCOMPARE(manager.ReadXml(document.documentElement()).code, Trevalo::ReturnSuccess);
        // Exactly one call, made while the application's signals were blocked, so loading a
        // project does not make the application announce the point as a change.
        QCOMPARE(application.blockedWhenHandedOver, QList<bool>({true}));
        // The block must be gone after reading, or the application would stay mute from then on.
        QVERIFY(!application.signalsBlocked());
        QCOMPARE(application.GetArrivalTimesTestPoint().x(), 3.0);
        QCOMPARE(application.GetArrivalTimesTestPoint().z(), 1.5);
    }

    void alignmentIdsFollowTheSourceGroups()
    {
        ProjectFixture fixture;
        ViewManager* manager = fixture.project.GetViewManager();
        SourceGroupsManager* groups = fixture.project.GetSourceGroupsManager();
        const QSharedPointer<SourceGroup_Abstract> array = groups->AddSourceGroup(Trevalo::SourceGroupMainArray);
        const QSharedPointer<SourceGroup_Abstract> pointSources =
            groups->AddSourceGroup(Trevalo::SourceGroupPointSource);
        groups->SelectSourceForAlignment(pointSources.data());
        const QSharedPointer<Loudspeaker> cabinet =
            pointSources.objectCast<PointSourceGroup>()->GetSelectedLoudspeakerForAlignment();
        QCOMPARE(manager->GetSourceForAlignmentId(), pointSources->GetUniqueId());
        // The group may have no cabinet selected for alignment, in which case the id is 0.
        QCOMPARE(manager->GetLoudspeakerForAlignmentId(), cabinet ? cabinet->GetUniqueId() : quint64(0));

        // An arbitrary non-zero id, set so that the return to 0 below is visible. It also shows
        // that choosing a main array clears the cabinet id left from before.
        manager->SetLoudspeakerForAlignmentId(77);
        groups->SelectSourceForAlignment(array.data());
        QCOMPARE(manager->GetSourceForAlignmentId(), array->GetUniqueId());
        QCOMPARE(manager->GetLoudspeakerForAlignmentId(), quint64(0));

        // Without a source the last id stays; the cabinet id is cleared.
        manager->SetLoudspeakerForAlignmentId(77);
        groups->SelectSourceForAlignment(nullptr);
        QCOMPARE(manager->GetSourceForAlignmentId(), array->GetUniqueId());
        QCOMPARE(manager->GetLoudspeakerForAlignmentId(), quint64(0));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT classes are defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestViewManager)
#include "tst_viewmanager.moc"
