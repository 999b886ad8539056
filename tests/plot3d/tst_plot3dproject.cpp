// The 3D plot page on the example project inside the program's own
// application object and main window: every edit that makes the live map
// out of date marks it so, and a project only opened and saved stays as it
// was read. The application runs in the non-interactive mode.
#include "../application/ApplicationTestMain.h"
#include "../application/ExampleProjectCopies.h"
#include "Acoustics/UI/C3dPlotView.h"
#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/ApplicationUi.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/ProjectInfo.h"
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/C3dVenueViewWidget.h"
#include "SplMapping/Controller/C3dPlotRenderThread.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <functional>
#include <vector>

using TestSupport::CopyOfExampleProject;

namespace
{
using Edit = std::function<void(Application&, C3dPlotView&)>;

SourceGroupsManager* Groups(Application& application)
{
    return application.GetProject()->GetSourceGroupsManager();
}

QSharedPointer<MainArrayController> FirstMainArray(Application& application)
{
    return Groups(application)->GetMainArrays(true).value(0);
}

QSharedPointer<PointSourceGroup> FirstPointSourceGroup(Application& application)
{
    return Groups(application)->GetPointSourceGroups(true).value(0);
}

QSharedPointer<SubArray> FirstSubArray(Application& application)
{
    return Groups(application)->GetSubArrays(true).value(0);
}

// An allowed splay angle of the cabinet between 1.5 and 6 degrees away
// from its own, or its own when there is none.
double AnotherSplayAngle(const Loudspeaker& cabinet)
{
    const double angle = cabinet.GetSplayAngle(false);
    double other = angle;
    for (const double allowed : cabinet.GetSplayAngles(false))
        if (std::abs(allowed - angle) > 1.5 && std::abs(allowed - angle) < 6)
            other = allowed;
    return other;
}

// No main array has yet to place its cabinets.
bool AllPlaced(Application& application)
{
    for (const QSharedPointer<MainArrayController>& array : Groups(application)->GetMainArrays(true))
        if (array->IsPlacementPending() || array->IsCalculating())
            return false;
    return true;
}

// The picture of the dock's 3D venue view.
QImage VenuePicture(C3dVenueViewWidget& view)
{
    return view.GetMappingView()->GetDiagram()->RenderPixmap(800, 600).toImage();
}

// Selects the item with that data in the page's box, or the next one when
// it is the current item already.
void SelectAnother(C3dPlotView& page, const char* box, const QVariant& data)
{
    auto* combo = page.findChild<QComboBox*>(QLatin1String(box));
    int index = combo->findData(data);
    QVERIFY(index >= 0);
    if (index == combo->currentIndex())
        index = (index + 1) % combo->count();
    combo->setCurrentIndex(index);
}

// Every table of a project file, each row as text, the rows sorted: the
// content, whatever order and row numbers a writer gives it. Left out: the
// row numbers and the references to them (columns named ...Id, which a
// save numbers anew), the times a save stamps on the project and on the
// automatic snapshot it takes, the password digest (it covers the day of
// that stamp, so a save on another day than the file's last writes another
// digest of the same empty password), and the
// remote-control program's slot dates, which every save writes anew, views
// or not. An empty number reads as 0, as the readers take it.
QMap<QString, QStringList> Content(const QString& path)
{
    QMap<QString, QStringList> tables;
    const QString connection = QStringLiteral("content-%1").arg(qHash(path));
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!database.open())
            return tables;
        for (const QString& table : database.tables())
        {
            QSqlQuery query(database);
            if (!query.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table)))
                continue;
            QStringList rows;
            while (query.next())
            {
                QStringList fields;
                const QSqlRecord record = query.record();
                for (int i = 0; i < record.count(); ++i)
                {
                    const QString name = record.fieldName(i);
                    const QString field = table + QLatin1Char('.') + name;
                    if (name.endsWith(QLatin1String("Id"))
                        || field == QLatin1String("ProjectInformation.AuthorDateTime")
                        || field == QLatin1String("ProjectInformation.Password")
                        || field == QLatin1String("Snapshots.CreatedOn")
                        || field == QLatin1String("BeamcraftSlots.CreatedOn"))
                        continue;
                    const QVariant value = query.value(i);
                    fields << name + QLatin1Char('=') + (value.isNull() ? QStringLiteral("0") : value.toString());
                }
                rows << fields.join(QLatin1Char('|'));
            }
            rows.sort();
            tables.insert(table, rows);
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return tables;
}
} // namespace

Q_DECLARE_METATYPE(Edit)

class TestPlot3dProject : public QObject
{
    Q_OBJECT

public:
    explicit TestPlot3dProject(Application& application) : m_application(application) {}

private:
    Application& m_application;
    QTemporaryDir m_folder;
    bool m_editedLoaded = false;

    C3dPlotView* Page() const
    {
        QWidget* window = m_application.GetMainWindow();
        return window ? window->findChild<C3dPlotView*>() : nullptr;
    }
    QAbstractButton* Button(const char* name) const { return Page()->findChild<QAbstractButton*>(QLatin1String(name)); }

    // Opens a copy of Arena of the current row's own and waits until every
    // cabinet is placed.
    void OpenArenaOfThisRow(const QString& kind)
    {
        const QString path = CopyOfExampleProject(
            m_folder, QStringLiteral("%1-%2/Arena.kvpr").arg(kind, QString::number(qHash(QTest::currentDataTag()))));
        const Trevalo::ReturnData loaded = m_application.LoadProject(path, true);
        QVERIFY2(!loaded.IsError(), qPrintable(loaded.message));
        m_editedLoaded = false;
        QTRY_VERIFY_WITH_TIMEOUT(AllPlaced(m_application), 30000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(Page());
    }

    // Opened, its views built (the dock's 3D venue view too), saved: every
    // table holds what it held (the reference point stays unset, the dock's
    // solid drawing is not written), and the project was never marked
    // changed.
    void openingAndSavingLeavesTheProjectAsItWas()
    {
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("untouched/Arena.kvpr"));
        const QMap<QString, QStringList> before = Content(path);
        QVERIFY(!before.isEmpty());
        const Trevalo::ReturnData loaded = m_application.LoadProject(path, true);
        QVERIFY2(!loaded.IsError(), qPrintable(loaded.message));
        C3dVenueViewWidget venueView(&m_application, nullptr);
        venueView.OnVenueReset();
        QCoreApplication::processEvents();
        QVERIFY(!m_application.GetChanged());
        const Trevalo::ReturnData saved = m_application.SaveProject(path);
        QVERIFY2(!saved.IsError(), qPrintable(saved.message));
        QVERIFY(!m_application.GetChanged());
        const QMap<QString, QStringList> after = Content(path);
        QCOMPARE(after.keys(), before.keys());
        for (const QString& table : before.keys())
        {
            const QStringList& rows = before.value(table);
            const QStringList& now = after.value(table);
            for (int i = 0; i < qMax(rows.size(), now.size()); ++i)
                QVERIFY2(rows.value(i) == now.value(i),
                    qPrintable(QStringLiteral("%1:\n  read  %2\n  saved %3").arg(table, rows.value(i), now.value(i))));
        }
        // The new digest still stands for no password.
        m_application.CloseProject();
        const Trevalo::ReturnData reopened = m_application.LoadProject(path, true);
        QVERIFY2(!reopened.IsError(), qPrintable(reopened.message));
        QVERIFY(m_application.GetProject()->GetProjectInfo());
        QVERIFY(!m_application.GetProject()->GetProjectInfo()->passwordActive());
        m_application.CloseProject();
    }

    // With automatic calculation off, each change that the page reacts to
    // leaves the live map marked out of date.
    void everyReactionMarksTheMapOutOfDate_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("the signal level") << Edit([](Application& application, C3dPlotView&) {
            ViewManager* views = application.GetProject()->GetViewManager();
            views->SetSignalLevel(views->GetSignalLevel() - 3);
        });
        QTest::newRow("the broadband weighting") << Edit([](Application& application, C3dPlotView&) {
            ViewManager* views = application.GetProject()->GetViewManager();
            views->SetBroadBandSignalWeighting((views->GetBroadBandSignalWeighting() + 1) % 3);
        });
        QTest::newRow("the frequency") << Edit(
            [](Application&, C3dPlotView& page) { SelectAnother(page, "cbx3dPlotSignalFrequency", 100.0); });
        QTest::newRow("the interference switch") << Edit([](Application&, C3dPlotView& page) {
            page.findChild<QAbstractButton*>(QStringLiteral("pb3dPlotSignalShowInterferences"))->toggle();
        });
        QTest::newRow("the resolution") << Edit(
            [](Application&, C3dPlotView& page) { SelectAnother(page, "cbx3dPlotResolution", 2.0); });
        QTest::newRow("main array: two cabinets fewer") << Edit([](Application& application, C3dPlotView&) {
            const QSharedPointer<MainArrayController> array = FirstMainArray(application);
            QVERIFY(array && array->GetLoudspeakerCount() > 2);
            array->SetLoudspeakerCount(array->GetLoudspeakerCount() - 2);
        });
        QTest::newRow("main array: a splay angle") << Edit([](Application& application, C3dPlotView&) {
            const QSharedPointer<MainArrayController> array = FirstMainArray(application);
            const QSharedPointer<Loudspeaker> cabinet =
                array->GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/false).value(1);
            QVERIFY(cabinet);
            cabinet->SetSplayAngle(cabinet->GetSplayAngle(false) + 1.0);
        });
        QTest::newRow("main array: a cabinet's level") << Edit([](Application& application, C3dPlotView&) {
            const QSharedPointer<Loudspeaker> cabinet =
                FirstMainArray(application)->GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/false).value(0);
            cabinet->SetLevel(cabinet->GetLevel() - 2.0);
        });
        QTest::newRow("main array: muted") << Edit([](Application& application, C3dPlotView&) {
            const QSharedPointer<MainArrayController> array = FirstMainArray(application);
            array->SetMute(!array->GetMute());
        });
        QTest::newRow("point-source group: muted") << Edit([](Application& application, C3dPlotView&) {
            const QSharedPointer<PointSourceGroup> group = FirstPointSourceGroup(application);
            QVERIFY(group);
            group->SetMuteState(group->GetMuteState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        });
        QTest::newRow("point-source group: one cabinet more") << Edit([](Application& application, C3dPlotView&) {
            const QSharedPointer<PointSourceGroup> group = FirstPointSourceGroup(application);
            group->SetLoudspeakerCount(group->GetLoudspeakerCount() + 1);
        });
        QTest::newRow("SUB array: muted") << Edit([](Application& application, C3dPlotView&) {
            const QSharedPointer<SubArray> subArray = FirstSubArray(application);
            QVERIFY(subArray);
            subArray->SetMute(!subArray->GetMute());
        });
        QTest::newRow("SUB array: one cabinet more") << Edit([](Application& application, C3dPlotView&) {
            const QSharedPointer<SubArray> subArray = FirstSubArray(application);
            subArray->SetLoudspeakerCount(subArray->GetLoudspeakerCount() + 1);
        });
        QTest::newRow("the room settings") << Edit(
            [](Application& application, C3dPlotView&) { emit application.GetSignals()->RoomSettingsChanged(); });
        QTest::newRow("point-source group: removed") << Edit([](Application& application, C3dPlotView&) {
            Groups(application)->RemoveSourceGroup(FirstPointSourceGroup(application));
        });
    }

    void everyReactionMarksTheMapOutOfDate()
    {
        QFETCH(Edit, edit);
        // One copy of the example for all rows; each edits it further.
        if (!m_editedLoaded)
        {
            const QString path = CopyOfExampleProject(m_folder, QStringLiteral("edited/Arena.kvpr"));
            const Trevalo::ReturnData loaded = m_application.LoadProject(path, true);
            QVERIFY2(!loaded.IsError(), qPrintable(loaded.message));
            m_editedLoaded = true;
        }
        if (Button("pb3dPlotAutocalculate")->isChecked())
            Button("pb3dPlotAutocalculate")->click();
        QVERIFY(!m_application.GetProject()->GetViewManager()->GetAutocalculate3dPlot());
        Button("pb3dPlotRecalculate")->setText(QStringLiteral("Recalculate"));
        Page()->GetLiveView()->GetRenderThread()->Abort();
        QVERIFY(!Page()->IsRecalcNeeded());
        edit(m_application, *Page());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(Page()->IsRecalcNeeded());
        QCOMPARE(Button("pb3dPlotRecalculate")->text(), QStringLiteral("Recalculate *"));
    }

    // A splay angle changed with automatic calculation on: the array places
    // its cabinets a moment later, and no map of the state before that
    // (the old map) is published in between; every map published after
    // the edit holds the levels of the placed array. So too when the edit
    // comes in the middle of a calculation (the worker held before a
    // pass): the rest of it would read the cabinets edited but not placed.
    void aSplayChangePublishesNoMapOfTheOldState_data()
    {
        QTest::addColumn<bool>("whileComputing");
        QTest::newRow("the map final before the edit") << false;
        QTest::newRow("the edit in the middle of a calculation") << true;
    }

    void aSplayChangePublishesNoMapOfTheOldState()
    {
        QFETCH(bool, whileComputing);
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("splay/Arena.kvpr"));
        const Trevalo::ReturnData loaded = m_application.LoadProject(path, true);
        QVERIFY2(!loaded.IsError(), qPrintable(loaded.message));
        m_editedLoaded = false;
        ViewManager* views = m_application.GetProject()->GetViewManager();
        if (!Button("pb3dPlotAutocalculate")->isChecked())
            Button("pb3dPlotAutocalculate")->click();
        QVERIFY(views->GetAutocalculate3dPlot());
        C3dPlotRenderThread* thread = Page()->GetLiveView()->GetRenderThread();
        QSignalSpy passes(thread, &C3dPlotRenderThread::HighestSplChanged);
        // A pass's final report may come while a later request is still to
        // be computed (a render that met the worker's mutex is carried out
        // from the event loop): only the worker's own state says that the
        // map of the latest request is final and nothing else will follow.
        auto complete = [&] {
            return !thread->IsBusy() && !passes.isEmpty() && passes.last().value(1).toDouble() >= 100.0;
        };
        QVERIFY(QMetaObject::invokeMethod(Page(), "on_pb3dPlotRecalculate_clicked"));
        QTRY_VERIFY_WITH_TIMEOUT(complete(), 120000);

        const QSharedPointer<MainArrayController> array = FirstMainArray(m_application);
        QVERIFY(array);
        const QSharedPointer<Loudspeaker> cabinet =
            array->GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/false).value(2);
        QVERIFY(cabinet);
        const double angle = cabinet->GetSplayAngle(false);
        const double other = AnotherSplayAngle(*cabinet);
        QVERIFY2(other != angle, qPrintable(QString::number(angle)));

        QList<QVector<Quad>> published;
        const QVector<Quad> oldMap = views->GetSplData(ViewPropertiesType::Plot3dTab);
        QVERIFY(!oldMap.isEmpty());
        const QMetaObject::Connection recording = connect(
            views, &ViewManager::SplDataChanged, this,
            [&](ViewPropertiesType type, const QVector<Quad>& map) {
                if (type == ViewPropertiesType::Plot3dTab && !map.isEmpty())
                    published.append(map);
            },
            Qt::QueuedConnection);
        // The map's last report after the array placed its cabinets.
        bool placed = false;
        double progressAfterPlacement = -1.0;
        const QMetaObject::Connection placement = connect(array.data(), &MainArrayController::CalculationChanged, this,
            [&](bool calculating) { placed = placed || !calculating; });
        const QMetaObject::Connection reports =
            connect(thread, &C3dPlotRenderThread::HighestSplChanged, this, [&](double, double progress) {
                if (placed)
                    progressAfterPlacement = progress;
            });
        // Maps published from the edit to the placement's start, counted as
        // the worker publishes them. (Its end asks the live view and the
        // memories for their maps before this test hears of it.)
        std::atomic<bool> placing{true};
        std::atomic<int> beforePlacement{0};
        const QMetaObject::Connection early = connect(
            views, &ViewManager::SplDataChanged, this,
            [&](ViewPropertiesType type, const QVector<Quad>&) {
                if (type == ViewPropertiesType::Plot3dTab && placing.load())
                    ++beforePlacement;
            },
            Qt::DirectConnection);
        const QMetaObject::Connection placementStart =
            connect(array.data(), &MainArrayController::CalculationChanged, this, [&](bool) { placing.store(false); });
        std::atomic<bool> held{false};
        std::atomic<bool> released{false};
        if (whileComputing)
        {
            thread->SetPassHook([&](const std::function<bool()>& interrupted) {
                held.store(true);
                while (!released.load() && !interrupted())
                    QThread::msleep(1);
            });
            QVERIFY(QMetaObject::invokeMethod(Page(), "on_pb3dPlotRecalculate_clicked"));
            QTRY_VERIFY_WITH_TIMEOUT(held.load(), 60000);
        }
        cabinet->SetSplayAngle(other);
        released.store(true);
        thread->SetPassHook(nullptr);
        QVERIFY(std::abs(cabinet->GetSplayAngle(false) - other) < 1e-9);
        QTRY_VERIFY_WITH_TIMEOUT(placed && progressAfterPlacement >= 100.0 && !thread->IsBusy(), 60000);
        disconnect(placement);
        disconnect(reports);
        disconnect(placementStart);
        disconnect(early);
        QCOMPARE(beforePlacement.load(), 0);
        QCoreApplication::processEvents();
        disconnect(recording);
        QVERIFY(!published.isEmpty());
        for (int i = 0; i < published.size(); ++i)
        {
            std::vector<Point> points;
            std::vector<double> stored;
            for (const Quad& quad : published.at(i))
                for (int corner = 0; corner < Quad::CornerCount; ++corner)
                {
                    points.push_back(quad.corner(corner).point());
                    stored.push_back(quad.corner(corner).value().real());
                }
            std::vector<double> levels(points.size());
            m_application.CalculateSplAtPoints(points.data(), int(points.size()), views->GetMappingFrequency3dPlot(),
                views->ShowInterferences(ViewPropertiesType::Plot3dTab), levels.data());
            int off = 0;
            for (size_t k = 0; k < points.size(); ++k)
                off += std::abs(levels[k] - stored[k]) > 0.01 ? 1 : 0;
            QVERIFY2(!(published.at(i) == oldMap), qPrintable(QStringLiteral("map %1 is the old map").arg(i + 1)));
            QVERIFY2(off == 0,
                qPrintable(QStringLiteral("map %1 of %2: %3 of %4 corners hold levels of another state")
                               .arg(i + 1)
                               .arg(published.size())
                               .arg(off)
                               .arg(points.size())));
        }
        Button("pb3dPlotAutocalculate")->click();
        thread->Abort();
    }

    // The dock's 3D venue view keeps the arrays' bodies from picture to
    // picture; after each edit its next picture is the one a new view
    // draws of the edited project, and differs from the one before.
    void venueViewShowsEachEditInItsNextPicture_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("main array: two cabinets fewer") << Edit([](Application& application, C3dPlotView&) {
            const QSharedPointer<MainArrayController> array = FirstMainArray(application);
            QVERIFY(array && array->GetLoudspeakerCount() > 2);
            array->SetLoudspeakerCount(array->GetLoudspeakerCount() - 2);
        });
        QTest::newRow("main array: a splay angle") << Edit([](Application& application, C3dPlotView&) {
            const QSharedPointer<Loudspeaker> cabinet =
                FirstMainArray(application)->GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/false).value(2);
            QVERIFY(cabinet);
            const double other = AnotherSplayAngle(*cabinet);
            QVERIFY2(other != cabinet->GetSplayAngle(false), qPrintable(QString::number(other)));
            cabinet->SetSplayAngle(other);
        });
        QTest::newRow("main array: turned") << Edit([](Application& application, C3dPlotView&) {
            const QSharedPointer<MainArrayController> array = FirstMainArray(application);
            array->SetHorizontalAngle(array->GetHorizontalAngle() + 20.0);
        });
        QTest::newRow("main array: a cabinet selected") << Edit([](Application& application, C3dPlotView&) {
            const QSharedPointer<MainArrayController> array = FirstMainArray(application);
            const QSharedPointer<Loudspeaker> cabinet =
                array->GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/false).value(0);
            QVERIFY(cabinet);
            Groups(application)->SelectSource(array.data());
            cabinet->SetSelected(ApplicationExtended_Interface::ViewDevices,
                !cabinet->IsSelected(ApplicationExtended_Interface::ViewDevices));
        });
        QTest::newRow("the night look") << Edit([](Application& application, C3dPlotView&) {
            application.GetPreferences()->SetDayMode(!application.GetPreferences()->IsDayMode());
        });
    }

    void venueViewShowsEachEditInItsNextPicture()
    {
        QFETCH(Edit, edit);
        OpenArenaOfThisRow(QStringLiteral("venue"));
        if (QTest::currentTestFailed())
            return;
        Preferences* preferences = m_application.GetPreferences();
        const bool day = preferences->IsDayMode();
        C3dVenueViewWidget view(&m_application, nullptr);
        // From the side the arrays show each cabinet.
        view.SetViewDirection(ApplicationExtended_Interface::Side);
        const QImage before = VenuePicture(view);
        QVERIFY(!before.isNull());
        const int builds = view.GetMappingView()->GetDiagram()->RiggingBodyBuilds();
        QCOMPARE(VenuePicture(view), before);
        // The second picture drew the bodies it kept.
        QCOMPARE(view.GetMappingView()->GetDiagram()->RiggingBodyBuilds(), builds);
        edit(m_application, *Page());
        QTRY_VERIFY_WITH_TIMEOUT(AllPlaced(m_application), 30000);
        QCoreApplication::processEvents();
        const QImage after = VenuePicture(view);
        C3dVenueViewWidget fresh(&m_application, nullptr);
        const QImage expected = VenuePicture(fresh);
        preferences->SetDayMode(day);
        QVERIFY(after != before);
        QVERIFY(after == expected);
    }

    // A picture is lit by the lights and material it sets itself: the same
    // whatever the view drew before it (its first picture in a new context,
    // a picture from another side, a printout's unlit one). The lights were
    // placed under the modelview the picture before left, and the bodies
    // took the specular colour of the last plane drawn before.
    void aPictureDoesNotDependOnTheOneBefore_data()
    {
        QTest::addColumn<int>("before");
        QTest::newRow("none, the view's first picture") << -1;
        QTest::newRow("one from the top") << int(ApplicationExtended_Interface::Top);
        QTest::newRow("one from the end") << int(ApplicationExtended_Interface::End);
    }

    void aPictureDoesNotDependOnTheOneBefore()
    {
        QFETCH(int, before);
        OpenArenaOfThisRow(QStringLiteral("lit"));
        if (QTest::currentTestFailed())
            return;
        C3dVenueViewWidget steady(&m_application, nullptr);
        steady.SetViewDirection(ApplicationExtended_Interface::Side);
        (void)VenuePicture(steady);
        const QImage expected = VenuePicture(steady);
        C3dVenueViewWidget view(&m_application, nullptr);
        if (before >= 0)
        {
            view.SetViewDirection(ApplicationExtended_Interface::ViewDirection(before));
            QVERIFY(!VenuePicture(view).isNull());
        }
        view.SetViewDirection(ApplicationExtended_Interface::Side);
        const QImage picture = VenuePicture(view);
        QVERIFY(!picture.isNull());
        QVERIFY(picture == expected);
    }

    // A view that keeps the bodies draws each edge of their outlines once,
    // where one that does not draws the polygons' lines (each edge of a
    // closed body twice, once each way): both give the same picture from
    // every side but for the end pixels of some lines, which depend on the
    // way a line is drawn (some pixels in 480 000 where the bodies leave out
    // half their lines).
    void keptOutlinesDrawThePicturePolygonLinesDraw_data()
    {
        QTest::addColumn<int>("direction");
        QTest::newRow("top") << int(ApplicationExtended_Interface::Top);
        QTest::newRow("side") << int(ApplicationExtended_Interface::Side);
        QTest::newRow("end") << int(ApplicationExtended_Interface::End);
        QTest::newRow("iso") << int(ApplicationExtended_Interface::Iso);
    }

    void keptOutlinesDrawThePicturePolygonLinesDraw()
    {
        QFETCH(int, direction);
        OpenArenaOfThisRow(QStringLiteral("outlines"));
        if (QTest::currentTestFailed())
            return;
        C3dVenueViewWidget kept(&m_application, nullptr);
        C3dVenueViewWidget drawn(&m_application, nullptr);
        drawn.GetMappingView()->GetDiagram()->SetRiggingBodiesKept(false);
        kept.SetViewDirection(ApplicationExtended_Interface::ViewDirection(direction));
        drawn.SetViewDirection(ApplicationExtended_Interface::ViewDirection(direction));
        const QImage expected = VenuePicture(drawn);
        const QImage picture = VenuePicture(kept);
        QVERIFY(!expected.isNull());
        QCOMPARE(kept.GetMappingView()->GetDiagram()->RiggingBodyBuilds(), 1);
        QCOMPARE(drawn.GetMappingView()->GetDiagram()->RiggingBodyBuilds(), 0);
        int differing = 0;
        int background = 0;
        for (int y = 0; y < picture.height(); ++y)
        {
            for (int x = 0; x < picture.width(); ++x)
            {
                differing += picture.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
                background += expected.pixel(x, y) == expected.pixel(0, y) ? 1 : 0;
            }
        }
        // The bodies fill part of the picture: a picture without them would
        // pass as well.
        QVERIFY(background < picture.width() * picture.height() * 99 / 100);
        QVERIFY2(differing <= picture.width() * picture.height() / 10000,
            qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
    }

    void cleanupTestCase()
    {
        Page()->GetLiveView()->GetRenderThread()->Abort();
        m_application.CloseProject();
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithNonInteractiveApplication<TestPlot3dProject>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_plot3dproject.moc"
