// The 3D plot page's memories as the program uses them: saved from and
// loaded into the application's project, emptied when another project is
// opened. The application object runs in the process of the test in the
// non-interactive mode (the remote-driver database lies beside the test).
#include "../application/ApplicationTestMain.h"
#include "../application/ExampleProjectCopies.h"
#include "../support/ReviewPictures.h"
#include "Acoustics/UI/C3dPlotMemoryWidget.h"
#include "Acoustics/UI/C3dPlotView.h"
#include "Application/Controller/Application.h"
#include "Application/UI/ApplicationUi.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"
#include "SplMapping/Controller/C3dPlotRenderThread.h"

#include <QAbstractButton>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::CopyOfExampleProject;
using Locker = kelvon::FileHandling::ProjectFileLocker;

// Drives the 3D plot page through its own slots and checks how its three memories relate to the
// project's changed flag and file lock. Qt Test runs the slots in the order they are declared, and
// they share one application, one open project and the memories filled so far. The first test
// fills A and B and leaves C empty, the next relies on that empty C, and the last fills C before
// opening a second project. Moving a test can therefore break its neighbours.
class TestPlot3dMemories : public QObject
{
    Q_OBJECT

public:
    explicit TestPlot3dMemories(Application& application) : m_application(application) {}

private:
    Application& m_application;
    // Holds the project copies; the directory is deleted with this object, so it lasts through all
    // the tests.
    QTemporaryDir m_folder;

    // Searches the main window's whole child tree on each call instead of keeping a pointer; gives
    // null when there is no main window.
    C3dPlotView* Page() const
    {
        QWidget* window = m_application.GetMainWindow();
        return window ? window->findChild<C3dPlotView*>() : nullptr;
    }

    // Recalculates (which clears the out-of-date mark) and saves at once:
    // a running calculation may be saved at any time.
    void SaveTo(const char* slot)
    {
        // Slots are invoked by name, so a renamed slot still compiles and shows up only here, when
        // invokeMethod returns false.
        QVERIFY(QMetaObject::invokeMethod(Page(), "on_pb3dPlotRecalculate_clicked"));
        QVERIFY(QMetaObject::invokeMethod(Page(), slot));
        // Stops the calculation started above, which the saved memory does not need to have
        // finished.
        Page()->GetLiveView()->GetRenderThread()->Abort();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(Page());
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("Arena.kvpr"));
        const Trevalo::ReturnData loaded = m_application.LoadProject(path, true);
        QVERIFY2(!loaded.IsError(), qPrintable(loaded.message));
    }

    void loadingAMemoryKeepsTheFileLockedAndMarksTheChange()
    {
        SaveTo("on_actionSaveToA_triggered");
        SaveTo("on_actionSaveToB_triggered");
        QVERIFY(!Page()->GetMemory(0)->IsEmpty());
        // Saving comes before this reset, so a changed flag found further down can only stem from
        // the load.
        m_application.SetChanged(false);
        QCOMPARE(m_application.GetProjectFileLockState(), Locker::LockedByThisApplication);
        QVERIFY(QMetaObject::invokeMethod(Page(), "on_actionLoadFromB_triggered"));
        QCOMPARE(m_application.GetProjectFileLockState(), Locker::LockedByThisApplication);
        QVERIFY(m_application.GetChanged());
        // Loading keeps every memory.
        QVERIFY(!Page()->GetMemory(0)->IsEmpty());
        QVERIFY(!Page()->GetMemory(1)->IsEmpty());
        // Memories are indexed from 0, so A is 0, B is 1 and C, not yet saved to, is 2.
        QVERIFY(Page()->GetMemory(2)->IsEmpty());
    }

    void loadingAnEmptyMemoryChangesNothing()
    {
        m_application.SetChanged(false);
        QVERIFY(QMetaObject::invokeMethod(Page(), "on_actionLoadFromC_triggered"));
        QVERIFY(!m_application.GetChanged());
    }

    // The page's picture of Arena's calculated map, single and quad view,
    // kept for review.
    void pictureOfTheCalculatedMap_data()
    {
        QTest::addColumn<QString>("display");
        // The row's tag ends up in the picture's file name, as in plot3d_live.png, while the value
        // is the object name of the button to click.
        QTest::newRow("live") << QStringLiteral("pb3dPlotDisplayLive");
        QTest::newRow("quad") << QStringLiteral("pb3dPlotDisplayQuad");
    }

    void pictureOfTheCalculatedMap()
    {
        QFETCH(QString, display);
        C3dPlotRenderThread* thread = Page()->GetLiveView()->GetRenderThread();
        // The spy must exist before the recalculation starts, or early signals would be missed.
        QSignalSpy progress(thread, &C3dPlotRenderThread::HighestSplChanged);
        QVERIFY(QMetaObject::invokeMethod(Page(), "on_pb3dPlotRecalculate_clicked"));
        // Keeps the event loop running for up to 120 seconds until the latest signal's second
        // argument reaches 100; the isEmpty check guards last() on an empty list.
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().value(1).toDouble() >= 100, 120000);
        Page()->findChild<QAbstractButton*>(display)->click();
        const QString path = TestSupport::ReviewPicture(QStringLiteral("plot3d_%1.png").arg(QTest::currentDataTag()));
        QVERIFY(Page()->ExportPng(path));
        const QImage image(path);
        // Also catches a picture that could not be read, since a null QImage has size 0 x 0.
        QCOMPARE(image.size(), QSize(3600, 2400));
        // The map's colours are in the picture.
        int coloured = 0;
        // Every fourth pixel in both directions gives 900 x 600 = 540000 samples, of which more
        // than 100 must be vivid. Greys, black and white have saturation 0 and never count.
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
            {
                const QColor colour = image.pixelColor(x, y);
                if (colour.saturation() > 200 && colour.value() > 200)
                    ++coloured;
            }
        QVERIFY2(coloured > 100, qPrintable(QString::number(coloured)));
    }

    void openingAnotherProjectEmptiesTheMemories()
    {
        SaveTo("on_actionSaveToC_triggered");
        QVERIFY(!Page()->GetMemory(2)->IsEmpty());
        // The same example under a different path, so the memories cannot empty merely because the
        // content differs.
        const QString other = CopyOfExampleProject(m_folder, QStringLiteral("other/Arena.kvpr"));
        m_application.SetChanged(false);
        const Trevalo::ReturnData loaded = m_application.LoadProject(other, false);
        QVERIFY2(!loaded.IsError(), qPrintable(loaded.message));
        for (int i = 0; i < 3; ++i)
            QVERIFY(Page()->GetMemory(i)->IsEmpty());
        m_application.CloseProject();
    }
};

// The test's constructor needs the running Application, which QTEST_MAIN could not pass, as it
// default-constructs the test object.
int main(int argc, char** argv)
{
    return TestSupport::RunWithNonInteractiveApplication<TestPlot3dMemories>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_plot3dmemories.moc"
