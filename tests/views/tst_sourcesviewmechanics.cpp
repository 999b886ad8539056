// The Sources page on arrays of the staged series, on the program's own
// application object: the acoustic diagrams a series' splay range and the
// mounting choose, the tipping header of a stacked array, the pick-point
// step buttons of real flying frames and control images of the load
// headers.

#include "../support/ReviewPictures.h"
#include "../application/ApplicationTestMain.h"
#include "../support/RenderChecker.h"
#include "../support/TypedPastTheEnds.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/ApplicationStyle.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Data/RiggingHardwareDescriptor.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/UI/SourcesView.h"
#include "Utility/UI/UiUtilities.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
using Array = QSharedPointer<MainArrayController>;

// The style class is read from the dynamic property customStyle, so a test can compare the class
// the page chose without rendering anything. A null widget yields an empty string, which turns a
// missing widget into a failed comparison instead of a crash.
QString StyleOf(const QWidget* widget)
{
    return widget ? widget->property("customStyle").toString() : QString();
}
} // namespace

// Each test follows one path: MakeArray adds a source group to the current project and sets it up,
// a SourcesView is built on the shared application, and selecting the array in the
// SourceGroupsManager makes the page show it. The widgets are then found by object name and
// checked. SetupUi must run before findChild, as the page's widgets are looked up in the tree it
// builds.
class TestSourcesViewMechanics : public QObject
{
    Q_OBJECT

public:
    explicit TestSourcesViewMechanics(Application& application) : m_application(application) {}

private:
    // The one application object serves every test, so preferences and project changes outlive a
    // test function; init puts them back to a known state.
    Application& m_application;
    QTemporaryDir m_folder;

    // The manager is asked for on every call and not kept, because init starts a new project
    // before each test and a stored pointer would belong to the former one.
    SourceGroupsManager* Groups() const { return m_application.GetProject()->GetSourceGroupsManager(); }

    // A main array of a staged series with that mounting and count of
    // cabinets; null when the series is not staged or does not offer the
    // mounting.
    Array MakeArray(const QString& series, Trevalo::Mounting mounting, int cabinets)
    {
        // GetPlugin finds a series by name, and a null result means it is not staged. Callers can
        // therefore name a fixed series and check just the returned array.
        QObject* plugin = PluginProvider::GetInstance()->GetPlugin(series);
        return plugin ? MakeArray(plugin, mounting, cabinets) : Array();
    }

    // Builds the array in the order series, mounting, count, and then reads the result back, since
    // a setter may leave another value than the one asked for. Callers that loop over series treat
    // null as "not applicable" and go on; callers with a fixed series treat it as a failure.
    Array MakeArray(QObject* plugin, Trevalo::Mounting mounting, int cabinets)
    {
        const Array array =
            qSharedPointerObjectCast<MainArrayController>(Groups()->AddSourceGroup(Trevalo::SourceGroupMainArray));
        if (!array)
            return {};
        array->SetLoudspeakerSeries(plugin);
        array->SetMounting(mounting);
        array->SetLoudspeakerCount(cabinets);
        // The mounting must match exactly, but the count need only be above zero. A test that asks
        // for 4 cabinets may thus get an array with another count and must not rely on the number.
        if (array->GetMounting() != mounting || array->GetLoudspeakerCount() == 0)
            return {};
        return array;
    }

    // Every staged series that builds main arrays.
    static QList<QObject*> MainArraySeries()
    {
        return PluginProvider::GetInstance()->GetPlugins(Trevalo::SourceGroupMainArray);
    }

private slots:
    // When initTestCase fails, Qt Test runs none of the test functions. Without a staged series
    // the loops below would have nothing to visit, and the two-hole test would merely skip.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(!MainArraySeries().isEmpty());
    }

    void init()
    {
        // The changed mark left by the previous test is cleared before the new project is
        // requested. Day mode is set again because loadHeaderControlImages leaves night mode on
        // after its night rows.
        m_application.SetChanged(false);
        QVERIFY(!m_application.NewProject().IsError());
        m_application.GetPreferences()->SetDayMode(true);
    }

    void acousticDiagramsOfTheWideSplayRange_data()
    {
        // The mounting travels as an int, so the enum needs no metatype declaration; the test
        // casts it back.
        QTest::addColumn<int>("mounting");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("flown horizontal: horizontal diagrams") << int(Trevalo::MountingFlownHorizontal) << true;
        QTest::newRow("stacked horizontal: horizontal diagrams") << int(Trevalo::MountingStackedHorizontal) << true;
        QTest::newRow("flown: vertical diagrams") << int(Trevalo::MountingFlown) << false;
        QTest::newRow("stacked: vertical diagrams") << int(Trevalo::MountingStacked) << false;
    }

    void acousticDiagramsOfTheWideSplayRange()
    {
        QFETCH(int, mounting);
        QFETCH(bool, horizontal);
        const Array array = MakeArray(QStringLiteral("Garnet"), Trevalo::Mounting(mounting), 4);
        QVERIFY(array);
        // This is a precondition of the test: the expected diagrams hold for this splay range, so
        // a series whose range changed fails here and not at the diagrams.
        QCOMPARE(array->GetSplayAngleRange(), int(Trevalo::SplayAngleRange2));
        SourcesView view(&m_application, nullptr);
        view.SetupUi();
        Groups()->SetSelectedSources({array});
        auto* horizontalDiagrams = view.findChild<QWidget*>(QStringLiteral("frmAcousticsHorizontalArrayDiagrams"));
        auto* verticalDiagrams = view.findChild<QWidget*>(QStringLiteral("frmAcousticsVerticalArrayDiagrams"));
        QVERIFY(horizontalDiagrams && verticalDiagrams);
        // The view is never shown, so isVisible would be false for both frames. isHidden reports
        // just whether the frame itself was hidden. Exactly one of the two must be hidden: a flown
        // array expects the vertical frame open and the horizontal one hidden.
        QCOMPARE(!horizontalDiagrams->isHidden(), horizontal);
        QCOMPARE(!verticalDiagrams->isHidden(), !horizontal);
    }

    // The horizontal array's polar frequencies, like every box of numbered
    // entries on the page, take a number typed past their entries only
    // with a word: the page of an arc array shown whole, every numbered
    // field typed into past its ends.
    void horizontalArrayFieldsTellAValuePastTheirRange()
    {
        const Array array = MakeArray(QStringLiteral("Garnet"), Trevalo::MountingFlownHorizontal, 4);
        QVERIFY(array);
        SourcesView view(&m_application, nullptr);
        view.SetupUi();
        Groups()->SetSelectedSources({array});
        view.resize(1400, 1000);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Counts the message boxes during the sweep; the lambda below hands the running count to
        // the helper, which needs it to tell whether a field spoke up.
        const TestSupport::MessageBoxesTold boxes;
        QStringList fields;
        int checked = 0;
        const QStringList faults = TestSupport::TakenOtherwiseWithoutAWord(
            &view, [&boxes] { return boxes.Count(); }, QStringLiteral("arc array"), &checked, &fields);
        // An empty fault list would also result if the sweep had passed over the two frequency
        // boxes, so their names are looked for among the fields it visited. The closing bracket in
        // the search text ends the name, so a longer name with the same beginning does not match.
        const QString swept = fields.join(QLatin1Char('\n'));
        for (const char* box : {"cbxHorizontalArrayPolarPatternFrequency1", "cbxHorizontalArrayPolarPatternFrequency2"})
            QVERIFY2(swept.contains(QStringLiteral("#%1[").arg(QLatin1String(box))), qPrintable(swept));
        // The sweep types into the project's fields. The mark is cleared before the verdict,
        // because a failing QVERIFY2 returns at once.
        m_application.SetChanged(false);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void stackedArrayTippingHeader()
    {
        // A stable stack, then the same series tilted and piled until it
        // tips over.
        bool sawStable = false;
        // Series that cannot be stacked, or that stay stable through the whole search, are passed
        // over. The test ends at the first one that tips, and fails if none does.
        for (QObject* plugin : MainArraySeries())
        {
            const Array array = MakeArray(plugin, Trevalo::MountingStacked, 2);
            if (!array)
                continue;
            SourcesView view(&m_application, nullptr);
            view.SetupUi();
            Groups()->SetSelectedSources({array});
            auto* header = view.findChild<QFrame*>(QStringLiteral("frmTensionLoadHeader"));
            auto* status = view.findChild<QLabel*>(QStringLiteral("lblTensionLoadOk"));
            QVERIFY(header && status);
            QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblTension"))->text(), QStringLiteral("Safety:"));
            if (array->IsStable())
            {
                QCOMPARE(status->text(), QStringLiteral("Stable setup"));
                QCOMPARE(StyleOf(header), QStringLiteral("frameKelvonLoadHeaderGreen"));
                sawStable = true;
            }
            // Searches for a setup that tips: each count from 2 to 24 is tried at five tilts. The
            // inner break keeps the first unstable tilt in place, and the outer condition then
            // ends the search with the array still in that state.
            for (int cabinets = 2; cabinets <= 24 && array->IsStable(); ++cabinets)
            {
                array->SetLoudspeakerCount(cabinets);
                for (double tilt : {0.0, 10.0, 20.0, -10.0, -20.0})
                {
                    array->SetVerticalAngle(tilt);
                    if (!array->IsStable())
                        break;
                }
            }
            if (array->IsStable())
                continue;
            // Clearing the selection and selecting the array again makes the page take up the
            // changed array. The header and status pointers stay valid, as the view is the same.
            Groups()->SetSelectedSources({});
            Groups()->SetSelectedSources({array});
            QCOMPARE(status->text(), QStringLiteral("WARNING! Secure against tipping over"));
            QCOMPARE(StyleOf(header), QStringLiteral("frameKelvonLoadHeaderRed"));
            QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblTensionBgvLimits"))->text(), QString());
            // The green header must have been seen as well, on this series or an earlier one;
            // otherwise just half of the rule was tested.
            QVERIFY(sawStable);
            return;
        }
        QFAIL("no staged series tips over when stacked");
    }

    // The step buttons move the frame's holes only where there is a
    // choice: a frame of two pick points disables all four.
    void pickpointStepButtonsFollowTheFrame()
    {
        // The two counters record which side of the rule the staged frames reached. withTwo also
        // takes in frames with fewer than two pick points.
        int withTwo = 0;
        int withMore = 0;
        for (QObject* plugin : MainArraySeries())
            for (Trevalo::Mounting mounting :
                {Trevalo::MountingFlown, Trevalo::MountingFlownHorizontal, Trevalo::MountingFlownInstall})
            {
                const Array array = MakeArray(plugin, mounting, 4);
                if (!array || !array->GetFlyingFrame())
                    continue;
                SourcesView view(&m_application, nullptr);
                view.SetupUi();
                Groups()->SetSelectedSources({array});
                const int pickpoints = array->GetFlyingFrame()->GetPickPoints().size();
                // With 2 pick points the front and rear holes have nowhere else to go, so all four
                // buttons are disabled; with 3 they are enabled.
                const bool enabled = pickpoints > 2;
                (enabled ? withMore : withTwo) += 1;
                for (const char* name :
                    {"pbFrontPickpointInc", "pbFrontPickpointDec", "pbRearPickpointInc", "pbRearPickpointDec"})
                    QVERIFY2(view.findChild<QPushButton*>(name)->isEnabled() == enabled,
                        qPrintable(QStringLiteral("%1 with %2 pick points of %3")
                                       .arg(QLatin1String(name))
                                       .arg(pickpoints)
                                       .arg(array->GetLoudspeakerSeriesName())));
            }
        // Every staged frame has three or more holes today; the rule above
        // covers a frame of two the day a series brings one.
        QVERIFY(withMore > 0);
        qInfo("%d staged frames with more than two pick points, %d with two or fewer", withMore, withTwo);
    }

    // The descriptor file of a staged rigging part, by its name: the
    // plug-ins register their files as resources.
    static QString RiggingFileNamed(const QString& name)
    {
        // Walks the resource tree and returns the path of the first JSON file whose top-level name
        // equals the given one. A file that cannot be opened or parsed gives no name and is passed
        // over; an empty result means no match.
        QDirIterator files(
            QStringLiteral(":/Resources"), {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
        {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly)
                && QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("name")).toString() == name)
                return file.fileName();
        }
        return QString();
    }

    // The same frame once with the holes of its file and once with its
    // pick-point lists cut to two holes each.
    void pickpointStepButtonsOfATwoHoleFrame_data()
    {
        // Zero stands for "leave the file's lists as they are". That row sends the unchanged
        // descriptor through the same copy and reload, so a difference in the other row comes from
        // the cut alone.
        QTest::addColumn<int>("holes");
        QTest::newRow("the staged frame's holes") << 0;
        QTest::newRow("two holes disable the steps") << 2;
    }

    // Uses the first flown frame with at least three pick points, writes its descriptor to a
    // temporary file, cut or not, and loads the frame from that copy.
    void pickpointStepButtonsOfATwoHoleFrame()
    {
        QFETCH(int, holes);
        for (QObject* plugin : MainArraySeries())
        {
            const Array array = MakeArray(plugin, Trevalo::MountingFlown, 4);
            RiggingHardware* frame = array ? array->GetFlyingFrame() : nullptr;
            // Kept so that the frame can be given its own descriptor back at the end.
            QObject* staged = frame ? frame->GetDescriptor() : nullptr;
            auto* stagedDescriptor = qobject_cast<RiggingHardwareDescriptor_Interface*>(staged);
            if (!stagedDescriptor || frame->GetPickPoints().size() < 3)
                continue;
            const QString path = RiggingFileNamed(stagedDescriptor->GetName());
            QVERIFY2(!path.isEmpty(), qPrintable(stagedDescriptor->GetName()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
            if (holes > 0)
            {
                // Qt's JSON types are values: toObject and toArray return copies. Each shortened
                // list must be written back into lists, and lists back into json, or the cut would
                // be lost. With holes at 2, a list of five entries loses its last three, while a
                // list of two or fewer stays as it is.
                QJsonObject lists = json.value(QStringLiteral("pickPoints")).toObject();
                for (auto it = lists.begin(); it != lists.end(); ++it)
                {
                    QJsonArray list = it.value().toArray();
                    while (list.size() > holes)
                        list.removeLast();
                    it.value() = list;
                }
                json.insert(QStringLiteral("pickPoints"), lists);
            }
            QTemporaryDir folder;
            const QString copy = folder.filePath(QStringLiteral("frame.json"));
            QFile out(copy);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(QJsonDocument(json).toJson());
            // Closing flushes the text to disk before the descriptor reads the file by its path.
            out.close();
            RiggingHardwareDescriptor descriptor(copy);
            frame->SetDescriptor(&descriptor, frame->GetRiggingObjectType());
            const int pickpoints = frame->GetPickPoints().size();
            // Confirms that the frame took over the new descriptor, before the buttons are judged
            // by the count it reports.
            QVERIFY(holes == 0 ? pickpoints > 2 : pickpoints == holes);
            SourcesView view(&m_application, nullptr);
            view.SetupUi();
            Groups()->SetSelectedSources({array});
            for (const char* name :
                {"pbFrontPickpointInc", "pbFrontPickpointDec", "pbRearPickpointInc", "pbRearPickpointDec"})
                QVERIFY2(view.findChild<QPushButton*>(name)->isEnabled() == (pickpoints > 2), name);
            // The descriptor is a local object, so the frame gets the staged one back before the
            // return destroys it. The selection is cleared first, so the page no longer shows the
            // array during the swap.
            Groups()->SetSelectedSources({});
            frame->SetDescriptor(staged, frame->GetRiggingObjectType());
            return;
        }
        QSKIP("no staged flown frame has three or more holes");
    }

    void loadHeaderControlImages_data()
    {
        // The name column serves twice: as the file name of the saved picture and as the name
        // under which the control image is looked up.
        QTest::addColumn<bool>("day");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("name");
        QTest::newRow("green by day") << true << "frameKelvonLoadHeaderGreen"
                                      << "load-header-green-day";
        QTest::newRow("orange by day") << true << "frameKelvonLoadHeaderOrange"
                                       << "load-header-orange-day";
        QTest::newRow("red at night") << false << "frameKelvonLoadHeaderRed"
                                      << "load-header-red-night";
        QTest::newRow("neutral at night") << false << "frameKelvonLoadHeaderDefault"
                                          << "load-header-default-night";
    }

    // The load header of a flown array of a staged series, in the style
    // classes the page gives it.
    void loadHeaderControlImages()
    {
        QFETCH(bool, day);
        QFETCH(QString, style);
        QFETCH(QString, name);
        const Array array = MakeArray(QStringLiteral("Garnet"), Trevalo::MountingFlown, 4);
        QVERIFY(array);
        m_application.GetPreferences()->SetDayMode(day);
        const QString previousSheet = qApp->styleSheet();
        // The style classes take their look from the application's style sheet, so the sheet for
        // day or night is set before the view is built. The previous one is put back once the
        // picture is taken.
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(day));
        SourcesView view(&m_application, nullptr);
        view.SetupUi();
        Groups()->SetSelectedSources({array});
        auto* header = view.findChild<QFrame*>(QStringLiteral("frmTensionLoadHeader"));
        QVERIFY(header);
        // Fixed texts, so that the picture does not follow the series'
        // mechanics.
        view.findChild<QLabel*>(QStringLiteral("lblTensionLoadOk"))->setText(QStringLiteral("Load OK"));
        view.findChild<QLabel*>(QStringLiteral("lblTensionLoadLimit"))->setText(QStringLiteral("80% of load limit"));
        view.findChild<QLabel*>(QStringLiteral("lblTensionBgvLimits"))->setText(QString());
        // Selecting the array lets the page choose a style class for the header itself, so the
        // row's class is set afterwards and replaces it.
        UiUtilities::SetCustomStyleSheet(header, style);
        auto* pages = view.findChild<QStackedWidget*>(QStringLiteral("stackedWidgetSourcesContent"));
        QCOMPARE(pages->currentIndex(), 0);
        // A fixed window size keeps the header's size, and with it the picture, comparable between
        // runs.
        view.resize(1400, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The page lays itself out over later passes (the array's
        // calculations reach its panels after the show): the header is
        // taken once its width holds over a pass.
        int width = -1;
        // Each try compares the width before and after one pass with the width the last try
        // stored. Starting from -1, a header steady at 900 fails the first try, which stores 900,
        // and passes the second. Two passes in a row must therefore agree.
        QTRY_VERIFY([&] {
            const int before = header->width();
            // Delivers the waiting layout requests of all widgets at once; processEvents then
            // handles the remaining events, which may ask for another layout.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            const bool held = header->width() == before && before == width;
            width = header->width();
            return held;
        }());
        const QImage image = header->grab().toImage();
        qApp->setStyleSheet(previousSheet);
        // Saved before the comparison, so the picture is also there to look at when the check
        // fails.
        image.save(TestSupport::ReviewPicture(name + QStringLiteral(".png"), QStringLiteral("sourcesview")));
        // Antialiased text may differ a little between font renderers.
        constexpr int ChannelTolerance = 24;
        // Two percent of the pixels may differ by more than the tolerance: a header of 1000 by 40
        // has 40000 pixels, so 800 may.
        const int allowedPixels = image.width() * image.height() / 50;
        const QString mismatch =
            TestSupport::CheckRendering(image, QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/control"),
                QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"), name, ChannelTolerance, allowedPixels);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
};

// The test class needs a running Application for its constructor, so the helper takes the place of
// Qt's usual test main macro and is told where the plug-ins lie.
int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestSourcesViewMechanics>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_sourcesviewmechanics.moc"
