// The Beamcraft dialog on the example project "Arena" (its paired main
// array switched to Beamcraft) with the real calculator, on the program's
// own application object: both diagrams against their control images by
// day and by night, and pictures of both pages for review.

#include "../application/ApplicationTestMain.h"
#include "../application/ExampleProjectCopies.h"
#include "../support/ArraysSettled.h"
#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"
#include "Application/Controller/Preferences.h"
#include "Beamcraft/Controller/BeamcraftCalculator.h"
#include "Beamcraft/UI/BeamcraftDlg.h"
#include "Beamcraft/UI/FrequencyResponseDiagramWidget.h"
#include "Beamcraft/UI/FrequencyResponseWidget.h"
#include "Beamcraft/UI/SpatialDiagramWidget.h"
#include "Beamcraft/UI/SpatialWidget.h"
#include "Common/Controller/Project_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"

#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Loads the example project once and then runs the dialog case twice, by day and by night, on the
// same main array. initTestCase leaves that array in m_array with a Beamcraft slot selected. Each
// run builds a new dialog and waits for its calculator to reach Initialized before it reads a
// widget. The meter is checked by pixel colour, the two diagrams by off-screen pictures. Both runs
// share the application, the project and the array, so the second run starts from the state the
// first one left.
class TestBeamcraftArena : public QObject
{
    Q_OBJECT

public:
    explicit TestBeamcraftArena(Application& application) : m_application(application) {}

private:
    Application& m_application;
    // Holds the project copy. It is a field because QTemporaryDir deletes its folder when
    // destroyed, and the loaded project stays in use after initTestCase.
    QTemporaryDir m_folder;
    QSharedPointer<MainArrayController> m_array;

    static QString Mode(bool dayMode) { return dayMode ? QStringLiteral("day") : QStringLiteral("night"); }
    // Used for the review pictures only: QT_SCALE_FACTOR=2 gives
    // "beamcraft-result-day-scale2.png". Control images go by Mode alone, since they are rendered
    // at a fixed size.
    static QString Ratio()
    {
        return qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
            ? QStringLiteral("-scale%1").arg(qgetenv("QT_SCALE_FACTOR").constData())
            : QString();
    }

    // Waits until the calculator rests in Initialized.
    static bool WaitForInitialized(Beamcraft::BeamcraftCalculator* calculator)
    {
        // The spy serves for its wait(), which runs the event loop until a signal comes or 200 ms
        // pass. The state is read again on each turn, so a change that came before the wait costs
        // 200 ms at most. Without signals the limit is 600 * 200 ms = 120 s; each signal uses up a
        // turn too.
        QSignalSpy states(calculator, &Beamcraft::BeamcraftCalculator::StateChanged);
        for (int i = 0; i < 600 && calculator->GetState() != Beamcraft::BeamcraftState::Initialized; ++i)
            states.wait(200);
        // Events still queued behind the last change are handled here and may move the state on,
        // so it is read afresh for the result.
        QCoreApplication::processEvents();
        return calculator->GetState() == Beamcraft::BeamcraftState::Initialized;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Beamcraft::BeamcraftState>();
        // A failure in initTestCase makes QtTest skip the dialog rows, so each precondition is
        // checked here.
        QVERIFY(!TestSupport::FirstExampleProject().isEmpty());
        const QString path = TestSupport::CopyOfExampleProject(m_folder, QStringLiteral("Arena.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        SourceGroupsManager* groups = m_application.GetProject()->GetSourceGroupsManager();
        QVERIFY(!groups->GetMainArrays(true).isEmpty());
        // The arrays placed and aimed, and following the venue read.
        QVERIFY(QTest::qWaitFor([groups] { return TestSupport::ArraysSettled(groups); }));
        m_array = groups->GetMainArrays(true).first();
        QVERIFY(m_array->IsPair());
        m_array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        m_array->GetBeamcraftSlotSettings(1)->SetName(QStringLiteral("Arena"));
        m_array->SetCurrentBeamcraftSlotIndex(1);
        // Without a plane in front of the array the dialog would have no listening planes to show,
        // which dialog() requires.
        QVERIFY(!m_array->GetIntersectingListeningPlanes(true).isEmpty());
    }

    void dialog_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }

    void dialog()
    {
        QFETCH(bool, dayMode);
        const TestSupport::ControlImageFont font;
        // Set before the dialog is built, so that its widgets are created in the wanted mode. The
        // font object is declared earlier still and thus outlives the dialog.
        m_application.GetPreferences()->SetDayMode(dayMode);
        Beamcraft::BeamcraftDlg dialog(&m_application, m_array);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Beamcraft::BeamcraftCalculator* calculator = dialog.GetCalculator();
        QVERIFY(WaitForInitialized(calculator));
        QVERIFY(!calculator->GetListeningPlanes().isEmpty());
        QCoreApplication::processEvents();
        const QString suffix = Mode(dayMode) + Ratio();
        // The Realizer meter shows the state of its segments in the style
        // sheet's colours: the green ones lit, the others dark.
        int lit = 0;
        for (int k = 1; k <= 20; ++k)
        {
            auto* segment = dialog.findChild<QWidget*>(QStringLiteral("lblQhMeter_%1").arg(k));
            QVERIFY(segment);
            const QImage picture = segment->grab().toImage();
            // The centre keeps clear of the segment's border. It is taken from the picture's own
            // size, so it also fits a scaled screen. Lit segments above 13 are counted but not
            // compared.
            const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
            const QColor dark = dayMode ? QColor(240, 240, 240) : QColor(126, 126, 126);
            const QColor green = dayMode ? QColor(40, 128, 40) : QColor(65, 165, 40);
            if (!segment->isEnabled())
                QCOMPARE(centre, dark);
            else if (k <= 13)
                QCOMPARE(centre, green);
            lit += segment->isEnabled() ? 1 : 0;
        }
        // With every segment disabled the loop would pass on the dark colour alone.
        QVERIFY(lit > 0);
        QVERIFY(dialog.grab().save(TestSupport::ReviewPicture(
            QStringLiteral("beamcraft-direct-sound-%1.png").arg(suffix), QStringLiteral("beamcraft"))));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pbDisplayResultDiagrams")), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(dialog.grab().save(TestSupport::ReviewPicture(
            QStringLiteral("beamcraft-result-%1.png").arg(suffix), QStringLiteral("beamcraft"))));

        // The diagrams drawn off screen at a fixed size: one framebuffer
        // pixel per widget pixel whatever the screen's ratio.
        auto* spatial = dialog.findChild<Beamcraft::SpatialDiagramWidget*>();
        QVERIFY(spatial);
        QVERIFY(spatial->GetScale().width() > 1.0);
        QVERIFY(!spatial->GetUnprocessedCurves().isEmpty());
        const QImage spatialPicture = spatial->RenderPixmap(900, 420).toImage();
        auto* response = dialog.findChild<Beamcraft::FrequencyResponseWidget*>(QStringLiteral("unprocessedDiagram"));
        QVERIFY(response);
        const QImage responsePicture = response->GetDiagram()->RenderPixmap(900, 320).toImage();
        QVERIFY(!response->GetDiagram()->GetCurves().isEmpty());
        QVERIFY(response->GetDiagram()->GetCurves().size() <= 60);
        // Mismatches are collected so that a failing first diagram does not hide the second.
        QStringList mismatches;
        // 0.002 * 900 * 420 = 756. The same number goes to the smaller response picture, where it
        // is about 0.26 % of the 288000 pixels.
        const int allowed = int(0.002 * 900 * 420);
        for (const auto& [picture, name] : {std::make_pair(spatialPicture, QStringLiteral("beamcraft-spatial-")),
                 std::make_pair(responsePicture, QStringLiteral("beamcraft-response-"))})
        {
            const QString mismatch = TestSupport::CheckControlImage(picture, name + Mode(dayMode), 24, allowed);
            if (!mismatch.isEmpty())
                mismatches.append(mismatch);
        }
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
    }
};

// The test class takes the application in its constructor, so the standard QtTest main macros,
// which default-construct it, do not fit.
int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestBeamcraftArena>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_beamcraftarena.moc"
