// The alignment page on the program's own application object with the
// example project "Arena" (a paired main array, a SUB array and front
// fills): its form, the delays of all sources stepped together, mute
// all, and the delay sheet printed to PDF and read back.

#include "../application/ApplicationTestMain.h"
#include "../application/ExampleProjectCopies.h"
#include "Acoustics/UI/AlignView.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

class TestAlignView : public QObject
{
    Q_OBJECT

public:
    explicit TestAlignView(Application& application) : m_application(application) {}

private:
    Application& m_application;
    QTemporaryDir m_folder;
    AlignView* m_view = nullptr;

    SourceGroupsManager* Groups() const { return m_application.GetProject()->GetSourceGroupsManager(); }

    // Every cabinet of the point-source groups well above the floor, so
    // that the main arrays alone decide a step.
    void SetPointSourceDelays(double seconds)
    {
        for (const QSharedPointer<PointSourceGroup>& group : Groups()->GetPointSourceGroups(true))
        {
            for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
                cabinet->SetDelay(seconds);
        }
    }

    void SetMainArrayDelays(double seconds)
    {
        for (const QSharedPointer<MainArrayController>& array : Groups()->GetMainArrays(true))
        {
            array->SetBeamcraftEnabled(false, false);
            array->SetDelay(seconds);
        }
    }

    QString Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            return QString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!TestSupport::FirstExampleProject().isEmpty());
        m_application.SetChanged(false);
        const QString path = TestSupport::CopyOfExampleProject(m_folder, QStringLiteral("Arena.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QVERIFY(!Groups()->GetMainArrays(true).isEmpty());
        QVERIFY(!Groups()->GetPointSourceGroups(true).isEmpty());
        m_view = new AlignView(&m_application, nullptr);
        m_view->SetupUi();
        m_view->resize(1250, 767);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
    }

    void cleanupTestCase() { delete m_view; }

    // After set-up the top view is the checked one of the two switches,
    // and the hint names the key a user of this platform presses.
    void formAfterSetup()
    {
        auto* top = m_view->findChild<QPushButton*>(QStringLiteral("pbTestPointTopView"));
        auto* profile = m_view->findChild<QPushButton*>(QStringLiteral("pbTestPointProfileView"));
        QVERIFY(top && profile);
        QVERIFY(top->isChecked());
        QVERIFY(!profile->isChecked());
        auto* hint = m_view->findChild<QLabel*>(QStringLiteral("lblAlign_CoarseIncrementsHintLabel"));
        QVERIFY(hint);
        QCOMPARE(hint->text(), QStringLiteral("(use CTRL key for coarse increments)"));
        QTest::mouseClick(profile, Qt::LeftButton);
        QVERIFY(profile->isChecked());
        QVERIFY(!top->isChecked());
        QCOMPARE(m_application.GetProject()->GetViewManager()->GetViewDirection(ViewPropertiesType::Alignment),
            ApplicationExtended_Interface::Side);
        QTest::mouseClick(top, Qt::LeftButton);
        QCOMPARE(m_application.GetProject()->GetViewManager()->GetViewDirection(ViewPropertiesType::Alignment),
            ApplicationExtended_Interface::Top);
        QVERIFY(m_view->findChild<PushButtonTrevalo*>(QStringLiteral("pbAlignMoreMenu"))->menu());
    }

    // One click moves every main array by 0.1 ms, 1 ms with Ctrl, unless
    // one source would fall below its smallest delay: then none moves.
    void delayAllEarlier_data()
    {
        QTest::addColumn<double>("mainArrayDelay");
        QTest::addColumn<double>("cabinetDelay");
        QTest::addColumn<bool>("coarse");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.35 ms refused, 0.25 ms is below 0.3 ms") << 0.00035 << 0.01 << false << 0.00035;
        QTest::newRow("0.4 ms reaches the 0.3 ms floor") << 0.0004 << 0.01 << false << 0.0003;
        QTest::newRow("5 ms with Ctrl steps 1 ms") << 0.005 << 0.01 << true << 0.004;
        QTest::newRow("1.2 ms with Ctrl refused") << 0.0012 << 0.01 << true << 0.0012;
        QTest::newRow("a cabinet at 0.35 ms refuses for all") << 0.005 << 0.00035 << false << 0.005;
    }

    void delayAllEarlier()
    {
        QFETCH(double, mainArrayDelay);
        QFETCH(double, cabinetDelay);
        QFETCH(bool, coarse);
        QFETCH(double, expected);
        SetPointSourceDelays(cabinetDelay);
        SetMainArrayDelays(mainArrayDelay);
        auto* earlier = m_view->findChild<QPushButton*>(QStringLiteral("pbAlign_DelayDecAll"));
        QVERIFY(earlier);
        QTest::mouseClick(earlier, Qt::LeftButton, coarse ? Qt::ControlModifier : Qt::NoModifier);
        for (const QSharedPointer<MainArrayController>& array : Groups()->GetMainArrays(true))
            QVERIFY2(std::abs(array->GetDelay() - expected) < 1e-6, qPrintable(QString::number(array->GetDelay())));
    }

    // With Beamcraft the smallest delay of a main array is 6.2 ms.
    void delayAllEarlierBeamcraftFloor_data()
    {
        QTest::addColumn<double>("delay");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("6.25 ms refused") << 0.00625 << false;
        QTest::newRow("6.3 ms accepted") << 0.0063 << true;
    }

    void delayAllEarlierBeamcraftFloor()
    {
        QFETCH(double, delay);
        QFETCH(bool, accepted);
        SetPointSourceDelays(0.01);
        SetMainArrayDelays(delay);
        QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        array->SetBeamcraftEnabled(true, false);
        if (!array->IsBeamcraftEnabled())
            QSKIP("the array's cabinets offer no Beamcraft");
        array->SetDelay(delay);
        QCOMPARE(AlignView::CanDelayAllEarlier({array}, {}, AlignView::FineDelayStep), accepted);
        array->SetBeamcraftEnabled(false, false);
    }

    void delayAllLater_data()
    {
        QTest::addColumn<bool>("coarse");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.1 ms") << false << 0.0011;
        QTest::newRow("1 ms with Ctrl") << true << 0.002;
    }

    void delayAllLater()
    {
        QFETCH(bool, coarse);
        QFETCH(double, expected);
        SetPointSourceDelays(0.01);
        SetMainArrayDelays(0.001);
        QTest::mouseClick(m_view->findChild<QPushButton*>(QStringLiteral("pbAlign_DelayIncAll")), Qt::LeftButton,
            coarse ? Qt::ControlModifier : Qt::NoModifier);
        for (const QSharedPointer<MainArrayController>& array : Groups()->GetMainArrays(true))
            QVERIFY(std::abs(array->GetDelay() - expected) < 1e-6);
        const double cabinetExpected = coarse ? 0.011 : 0.0101;
        for (const QSharedPointer<PointSourceGroup>& group : Groups()->GetPointSourceGroups(true))
        {
            for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
                QVERIFY2(std::abs(cabinet->GetDelay() - cabinetExpected) < 1e-6,
                    qPrintable(QString::number(cabinet->GetDelay())));
        }
    }

    // The button hands its state to the manager, and the manager's state
    // comes back to the button.
    void muteAll()
    {
        auto* button = m_view->findChild<TriStateButton*>(QStringLiteral("pbMuteAll"));
        QVERIFY(button);
        button->SetState(Qt::Checked);
        QCOMPARE(Groups()->GetMuteAllState(), Qt::Checked);
        for (const QSharedPointer<MainArrayController>& array : Groups()->GetMainArrays(true))
            QVERIFY(array->GetMute());
        Groups()->SetMuteAllState(Qt::Unchecked);
        QCOMPARE(button->GetState(), Qt::Unchecked);
        for (const QSharedPointer<MainArrayController>& array : Groups()->GetMainArrays(true))
            QVERIFY(!array->GetMute());
    }

    // The delay caption stays above its column without a scroll bar.
    void delayCaptionWidth()
    {
        auto* caption = m_view->findChild<QLabel*>(QStringLiteral("lblDelayTableCaptionDelay"));
        QVERIFY(caption);
        QCOMPARE(caption->width(), 97);
    }

    // The sheet names every main array with its delay; its footer total
    // is the page count of the PDF.
    void printDelaySheet()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (pdftotext.isEmpty() || pdfinfo.isEmpty())
            QSKIP("pdftotext and pdfinfo are needed to read the printout");
        SetPointSourceDelays(0.01);
        SetMainArrayDelays(0.0025);
        const QString file = m_folder.filePath(QStringLiteral("delays.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        m_view->Print(&printer);
        const QString text = Run(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Delay sheet")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Main arrays")));
        QVERIFY(text.contains(QStringLiteral("Point sources")));
        QVERIFY(text.contains(QStringLiteral("2.5 ms")));
        for (const QSharedPointer<MainArrayController>& array : Groups()->GetMainArrays(true))
            QVERIFY(text.contains(array->GetName()));
        const QString info = Run(pdfinfo, {file});
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        QVERIFY(pages.hasMatch());
        const int pageCount = pages.captured(1).toInt();
        QVERIFY(pageCount >= 1);
        QVERIFY2(text.contains(QStringLiteral("01 / %1").arg(pageCount, 2, 10, QLatin1Char('0'))), qPrintable(text));
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestAlignView>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_alignview.moc"
