// The alignment page on the program's own application object with the
// example project "Arena" (a paired main array, a SUB array and front
// fills): its form, the delays of all sources stepped together, mute
// all, and the delay sheet printed to PDF and read back.

#include "../support/FieldFits.h"
#include "../application/ApplicationTestMain.h"
#include "../application/ExampleProjectCopies.h"
#include "../support/PrintoutReader.h"
#include "../support/RenderChecker.h"
#include "../support/ShownAsTyped.h"
#include "Acoustics/UI/AlignView.h"
#include "Acoustics/UI/ArrivalTimesViewDiagramWidget.h"
#include "Acoustics/UI/SubArrayPhaseResponseDiagramWidget.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"
#include "Application/Controller/Preferences.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/TrevaloMessageBox.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include "../support/ReviewPictures.h"

#include <QHash>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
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

    // Types text into the field as a user does (its text replaced, then
    // Enter); the texts of the message boxes that showed meanwhile, each
    // closed as it came.
    static QStringList TypeInto(QLineEdit* field, const QString& text)
    {
        QStringList messages;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&messages]() {
            if (auto* box = qobject_cast<kvDialogs::TrevaloMessageBox*>(QApplication::activeModalWidget()))
            {
                messages << box->GetMessageText();
                box->close();
            }
        });
        closer.start(10);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        closer.stop();
        return messages;
    }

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

    // A shown window's new size reaches its layout once the window system
    // confirms it, later on a busy machine: until then its children keep
    // the layout of the size before.
    void WaitForLayout()
    {
        QTRY_COMPARE_WITH_TIMEOUT(m_view->layout()->geometry(), m_view->rect(), 10000);
        QCoreApplication::processEvents();
    }

    template <typename Widget>
    Widget* Child(const char* name) const
    {
        auto* widget = m_view->findChild<Widget*>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    static QList<QObject*> ItemObjects(const QComboBox* list)
    {
        QList<QObject*> objects;
        for (int i = 0; i < list->count(); ++i)
            objects.append(list->itemData(i).value<QObject*>());
        return objects;
    }

    static QString StyleSheet(const QColor& color)
    {
        return QStringLiteral("color: rgb(%1, %2, %3);").arg(color.red()).arg(color.green()).arg(color.blue());
    }

    // A copy of the project's SUB array beside it, listed on the page as
    // the manager lists an added group.
    QSharedPointer<SubArray> AddSecondSubArray()
    {
        const QSharedPointer<SubArray> first = Groups()->GetSubArrays(true).first();
        QSharedPointer<SubArray> second(
            new SubArray(&m_application, m_application.GetProject()->GetProjectServiceProvider()),
            &QObject::deleteLater);
        *second = *first;
        second->GenerateNewUniqueIds();
        second->Initialize();
        Groups()->AddSourceGroup(second);
        m_view->OnSourceGroupAdded(second);
        return second;
    }

    // A place of the venue over no listening plane; z is -1 for none.
    // A point 50 m beyond the venue's planes in x, at height 0.
    Point PointOffPlanes() const
    {
        VenueManager* venue = m_application.GetProject()->GetVenueManager();
        double farthest = 0.0;
        for (const QSharedPointer<ListeningPlane>& plane : venue->GetPlanes())
        {
            for (const bool raised : {false, true})
            {
                for (const Point& corner : plane->GetPoints(raised))
                    farthest = std::max(farthest, corner.x());
            }
        }
        constexpr double beyond = 50.0;
        return Point(farthest + beyond, 0.0, 0.0);
    }

    struct Printout
    {
        QString file;
        QString text;
        int pages = -1;
        QString error;
    };

    // The page printed to a PDF file and read back in its physical layout,
    // so that a line of the text is a row of the sheet.
    Printout PrintToPdf(const QString& name)
    {
        Printout printout;
        printout.file = m_folder.filePath(name);
        TestSupport::PrintoutReader::Print(
            printout.file, QPageLayout::Landscape, [this](QPrinter* printer) { m_view->Print(printer); });
        TestSupport::PrintoutReader pdf(printout.file);
        printout.text = pdf.Text(0, 0, TestSupport::PrintoutReader::Layout::Physical);
        printout.pages = pdf.Pages();
        printout.error = pdf.Error();
        return printout;
    }

    static QString LineWith(const QString& text, const QString& part)
    {
        for (const QString& line : text.split(QLatin1Char('\n')))
        {
            if (line.contains(part))
                return line;
        }
        return QString();
    }

    static QString LineMatching(const QString& text, const QRegularExpression& pattern)
    {
        for (const QString& line : text.split(QLatin1Char('\n')))
        {
            if (line.contains(pattern))
                return line;
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!TestSupport::FirstExampleProject().isEmpty());
        m_application.SetChanged(false);
        // Set up before the project arrives, as the main window does: the
        // page fills its lists when the application reports the reset.
        m_view = new AlignView(&m_application, nullptr);
        m_view->SetupUi();
        const QString path = TestSupport::CopyOfExampleProject(m_folder, QStringLiteral("Arena.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QVERIFY(!Groups()->GetMainArrays(true).isEmpty());
        QVERIFY(!Groups()->GetPointSourceGroups(true).isEmpty());
        QVERIFY(!Groups()->GetSubArrays(true).isEmpty());
        m_view->resize(1250, 767);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
    }

    void cleanupTestCase() { delete m_view; }

    // The alignment's offset is the shorter test-point distance over the
    // speed of sound: a temperature set in the project settings gives the
    // offset an open of the project in that air gives, both ways.
    void alignmentOffsetFollowsTheTemperature()
    {
        const QSharedPointer<SourceGroup_Abstract> source = Groups()->GetSelectedSourceForAlignment();
        const QSharedPointer<SubArray> sub = Groups()->GetSelectedSubArrayForAlignment();
        QVERIFY(source && sub);
        ProjectSettings& settings = *m_application.GetProject()->GetProjectServiceProvider()->GetProjectSettings();
        const double kelvin = settings.GetTemperature();
        const auto restore = qScopeGuard([&settings, kelvin] { settings.SetTemperature(kelvin); });
        const auto offset = [&] {
            const double distance = std::min(source->property("minimumDistanceTestPoint").toDouble(),
                                        sub->GetMinimumDistancePhaseResponseTestPoint())
                + 1.6;
            return -distance / settings.GetSpeedOfSound();
        };
        const double before = source->property("deltaT").toDouble();
        for (const double air : {kelvin + 25.0, kelvin - 25.0})
        {
            settings.SetTemperature(air);
            // The alignment works in whole milliseconds.
            QVERIFY2(std::abs(source->property("deltaT").toDouble() - offset()) < 0.001,
                qPrintable(QStringLiteral("%1 s at %2 K, %3 s asked")
                               .arg(source->property("deltaT").toDouble())
                               .arg(air)
                               .arg(offset())));
            QVERIFY(source->property("deltaT").toDouble() != before);
        }
    }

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
        // An array of its own, of the first staged series that offers
        // Beamcraft, whatever the example holds.
        QObject* series = nullptr;
        for (QObject* plugin : PluginProvider::GetInstance()->GetPlugins(Trevalo::SourceGroupMainArray))
        {
            const auto* candidate = qobject_cast<LoudspeakerSeries_Interface*>(plugin);
            if (!series && candidate && candidate->SupportsBeamcraft() && candidate->CanAssembleMainArrays())
                series = plugin;
        }
        QVERIFY2(series, "no staged series offers Beamcraft");
        auto array = QSharedPointer<MainArrayController>::create(
            &m_application, m_application.GetProject()->GetProjectServiceProvider(), true);
        array->SetLoudspeakerSeries(series);
        array->SetLoudspeakerCount(std::max(array->GetMinLoudspeakerCountForEnablingQH(), 4));
        array->SetBeamcraftEnabled(true, false);
        QVERIFY(array->IsBeamcraftEnabled());
        array->SetDelay(delay);
        QCOMPARE(AlignView::CanDelayAllEarlier({array}, {}, AlignView::FineDelayStep), accepted);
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

    // The lists carry the groups of the project after its reset: the
    // source list the main arrays and the point-source groups with
    // directivity data, the SUB-array list the SUB arrays; the current
    // items carry the manager's choices.
    void listsAfterReset()
    {
        // The directivity data of the cabinets arrives after the project;
        // then the point-source group joins the list.
        const QSharedPointer<PointSourceGroup> group = Groups()->GetPointSourceGroups(true).first();
        QTRY_VERIFY(group->ContainsLoudspeakersWithBalloonData());
        QTRY_VERIFY(Child<ComboBox>("cbxAlign_SelectedSourceForAlignment")
                        ->findData(QVariant::fromValue<QObject*>(group.data()))
            >= 0);
        auto* sources = Child<ComboBox>("cbxAlign_SelectedSourceForAlignment");
        auto* subArrays = Child<ComboBox>("cbxAlign_SelectedSubArrayForAlignment");
        QList<QObject*> expected;
        for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(false, false, false, true))
        {
            if (group->GetType() != Trevalo::SourceGroupPointSource || group->ContainsLoudspeakersWithBalloonData())
                expected.append(group.data());
        }
        QCOMPARE(ItemObjects(sources), expected);
        QCOMPARE(sources->currentData().value<QObject*>(),
            static_cast<QObject*>(Groups()->GetSelectedSourceForAlignment().data()));
        expected.clear();
        for (const QSharedPointer<SubArray>& subArray : Groups()->GetSubArrays(false))
            expected.append(subArray.data());
        QCOMPARE(ItemObjects(subArrays), expected);
        QVERIFY(Groups()->GetSelectedSubArrayForAlignment());
        QCOMPARE(subArrays->currentData().value<QObject*>(),
            static_cast<QObject*>(Groups()->GetSelectedSubArrayForAlignment().data()));
        // One SUB array: no chooser; a held SUB array with cabinets shows
        // its delay row and its section.
        QVERIFY(!Child<QFrame>("frmSelectedSubArrayForAlignment")->isVisibleTo(m_view));
        QVERIFY(Child<QFrame>("frmRelativeDelays")->isVisibleTo(m_view));
        QVERIFY(Child<QFrame>("frmRow1")->isVisibleTo(m_view));
        const QString name = Groups()->GetSelectedSubArrayForAlignment()->GetName();
        QCOMPARE(Child<QLabel>("lblSubArrayAlignmentCaption")->text(), QStringLiteral("Alignment %1").arg(name));
        QCOMPARE(Child<QLabel>("lblAlign_DelaySubArrayCaption")->text(), QStringLiteral("Delay %1 (rel.):").arg(name));
    }

    // A group's name is shown as the user or the project file named it:
    // no caption takes it for markup.
    void namesAreShownAsTyped()
    {
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        const QSharedPointer<SubArray> sub = Groups()->GetSelectedSubArrayForAlignment();
        QVERIFY(sub);
        auto* sources = Child<ComboBox>("cbxAlign_SelectedSourceForAlignment");
        sources->setCurrentIndex(sources->findData(QVariant::fromValue<QObject*>(array.data())));
        const QString arrayName = array->GetName();
        const QString subName = sub->GetName();
        // Within the names' length bound, so that nothing is elided.
        array->SetName(QStringLiteral("<b>SPOOFED</b>"));
        sub->SetName(QStringLiteral("<u>SPOOFED</u>"));
        QStringList asMarkup;
        const QStringList shown = TestSupport::LabelsShowing(m_view, QStringLiteral("SPOOFED"), &asMarkup);
        // The two delay captions share a row with their fields: they cut
        // the name shorter and show it whole in their tooltips.
        QStringList tips;
        for (const char* name : {"lblAlign_DelaySubArrayCaption", "lblAlign_DlyAllArraysToSubArray"})
            tips << TestSupport::ShownToolTip(Child<QLabel>(name)->toolTip());
        array->SetName(arrayName);
        sub->SetName(subName);
        QCOMPARE(asMarkup, QStringList());
        QCOMPARE(shown.join(QLatin1Char(' ')),
            QStringLiteral("lblAlign_HorizontalAiming lblAlign_PhaseResponseMainArray lblPhaseResponseDiagramCaption "
                           "lblPhaseResponseView lblSubArrayAlignmentCaption"));
        for (const QString& tip : tips)
            QVERIFY2(tip.contains(QLatin1String("<u>SPOOFED</u>")), qPrintable(tip));
    }

    // The SUB array's delay row names it whole where the row has the room
    // (the page beside the dock at 1 920 px), so that two SUB arrays'
    // delays tell whose they are: both captions were cut to "S…" once the
    // name passed "SUB". Where the row is short (the page at 1 600 px with
    // a name of 5 000 characters) the name is cut to the room, the whole
    // caption in the tooltip, and the caption ends inside the page.
    void delayCaptionsNameTheirSubArrayWholeWhereThereIsRoom_data()
    {
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("whole");
        constexpr int dockWidth = 515;
        QTest::newRow("1 920 px") << 1920 - dockWidth << "SUB array left"
                                  << "SUB array right" << true;
        QTest::newRow("1 600 px, names of 5 000 characters")
            << 1600 - dockWidth << QStringLiteral("L") + QString(5000, QLatin1Char('w'))
            << QStringLiteral("R") + QString(5000, QLatin1Char('w')) << false;
    }
    void delayCaptionsNameTheirSubArrayWholeWhereThereIsRoom()
    {
        QFETCH(int, pageWidth);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, whole);
        const QSharedPointer<SubArray> one = Groups()->GetSubArrays(true).first();
        const QString name = one->GetName();
        const QSharedPointer<SubArray> other = AddSecondSubArray();
        const QSize before = m_view->size();
        const auto restore = qScopeGuard([&] {
            Groups()->SelectSubArrayForAlignment(one);
            m_view->OnSelectedSubArrayForAlignmentChanged(one);
            Groups()->RemoveSourceGroup(other);
            one->SetName(name);
            m_view->resize(before);
        });
        one->SetName(first);
        other->SetName(second);
        m_view->resize(pageWidth, before.height());
        WaitForLayout();
        auto* viewport = Child<QScrollArea>("scrollArea")->viewport();
        QStringList faults;
        for (const QSharedPointer<SubArray>& sub : {one, other})
        {
            Groups()->SelectSubArrayForAlignment(sub);
            m_view->OnSelectedSubArrayForAlignmentChanged(sub);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            const QString subName = sub->GetName();
            for (const auto& [label, caption] :
                {std::make_pair("lblAlign_DelaySubArrayCaption", QStringLiteral("Delay %1 (rel.):")),
                    std::make_pair("lblAlign_DlyAllArraysToSubArray", QStringLiteral("All sources to %1 (rel.):"))})
            {
                auto* shown = Child<QLabel>(label);
                const QString wholeCaption = caption.arg(subName);
                const QString where = QStringLiteral("%1 of %2").arg(QLatin1String(label), subName.left(20));
                if (whole && (shown->text() != wholeCaption || !shown->toolTip().isEmpty()))
                    faults << QStringLiteral("%1 shows \"%2\"").arg(where, shown->text());
                if (!whole
                    && (shown->text() == wholeCaption
                        || !TestSupport::ShownToolTip(shown->toolTip()).contains(wholeCaption)))
                    faults << QStringLiteral("%1 shows \"%2\" without the whole in its tooltip")
                                  .arg(where, shown->text().left(40));
                // The name tells the two apart, cut or whole.
                if (!shown->text().contains(subName.left(4)))
                    faults << QStringLiteral("%1 shows \"%2\", not its name").arg(where, shown->text().left(40));
                if (shown->fontMetrics().horizontalAdvance(shown->text()) > shown->contentsRect().width())
                    faults << QStringLiteral("%1 is cut by its room").arg(where);
                const QRect place(shown->mapTo(viewport, QPoint(0, 0)), shown->size());
                if (place.right() > viewport->rect().right())
                    faults
                        << QStringLiteral("%1 ends at %2 of %3").arg(where).arg(place.right()).arg(viewport->width());
            }
            if (whole)
                QVERIFY(m_view->grab().save(TestSupport::ReviewPicture(
                    QStringLiteral("alignview-delay-captions-%1.png").arg(sub == one ? 1 : 2))));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The captions name the source for alignment: a pair carries " (L)"
    // in the diagram captions, the legend shows the name alone; a
    // point-source group is named by its alignment cabinet, whose list
    // numbers every cabinet by its place in the group.
    void sourceForAlignment()
    {
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        QVERIFY(array->IsPair());
        const QSharedPointer<PointSourceGroup> group = Groups()->GetPointSourceGroups(true).first();
        auto* sources = Child<ComboBox>("cbxAlign_SelectedSourceForAlignment");
        auto* cabinets = Child<ComboBox>("cbxAlign_SelectedSinglePointSource");

        sources->setCurrentIndex(sources->findData(QVariant::fromValue<QObject*>(group.data())));
        QCOMPARE(Groups()->GetSelectedSourceForAlignment(), group.objectCast<SourceGroup_Abstract>());
        QVERIFY(cabinets->isVisibleTo(m_view));
        const QList<QSharedPointer<Loudspeaker>> all = group->GetLoudspeakers();
        QCOMPARE(cabinets->count(), all.size());
        for (int i = 0; i < all.size(); ++i)
        {
            QCOMPARE(cabinets->itemText(i), QStringLiteral("%1: %2").arg(i + 1).arg(all[i]->GetName()));
            QCOMPARE(cabinets->itemData(i).value<QObject*>(), static_cast<QObject*>(all[i].data()));
        }
        // The group's first cabinet with directivity data is its own
        // choice before the manager hears of the group.
        QCOMPARE(group->GetSelectedLoudspeakerForAlignment(), all.first());
        QVERIFY(all.size() >= 3);
        cabinets->setCurrentIndex(2);
        QCOMPARE(group->GetSelectedLoudspeakerForAlignment(), all[2]);
        QCOMPARE(Child<QLabel>("lblPhaseResponseDiagramCaption")->text(),
            QStringLiteral("Phase response against %1").arg(all[2]->GetName()));
        QCOMPARE(Child<QLabel>("lblAlign_PhaseResponseMainArray")->text(), all[2]->GetName());

        sources->setCurrentIndex(sources->findData(QVariant::fromValue<QObject*>(array.data())));
        QCOMPARE(Groups()->GetSelectedSourceForAlignment(), array.objectCast<SourceGroup_Abstract>());
        QVERIFY(!cabinets->isVisibleTo(m_view));
        QCOMPARE(Child<QLabel>("lblPhaseResponseDiagramCaption")->text(),
            QStringLiteral("Phase response against %1 (L)").arg(array->GetName()));
        QCOMPARE(Child<QLabel>("lblAlign_HorizontalAiming")->text(),
            QStringLiteral("%1 (L): Profile at 0%2 aiming").arg(array->GetName(), QChar(0x00B0)));
        QCOMPARE(Child<QLabel>("lblAlign_PhaseResponseMainArray")->text(), array->GetName());
        QCOMPARE(Child<QFrame>("frmAlign_ColorPhaseResponseSourceGroupForAlignment")->styleSheet(),
            StyleSheet(array->GetColor()));
    }

    // Groups of equal names: each list makes current the item that
    // carries the chosen group, not the first one of that name; the SUB
    // legend takes the colour of the SUB array held.
    void equalNamesSelectTheirOwnItem()
    {
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        const QSharedPointer<PointSourceGroup> group = Groups()->GetPointSourceGroups(true).first();
        const QString groupName = group->GetName();
        group->SetName(array->GetName());
        Groups()->SelectSourceForAlignment(group.data());
        auto* sources = Child<ComboBox>("cbxAlign_SelectedSourceForAlignment");
        QCOMPARE(sources->currentData().value<QObject*>(), static_cast<QObject*>(group.data()));
        Groups()->SelectSourceForAlignment(array.data());
        QCOMPARE(sources->currentData().value<QObject*>(), static_cast<QObject*>(array.data()));
        group->SetName(groupName);

        const QSharedPointer<SubArray> first = Groups()->GetSubArrays(false).first();
        const QSharedPointer<SubArray> second = AddSecondSubArray();
        QVERIFY(second);
        second->SetName(first->GetName());
        second->SetColor(QColor(10, 200, 30));
        first->SetColor(QColor(200, 10, 30));
        auto* subArrays = Child<ComboBox>("cbxAlign_SelectedSubArrayForAlignment");
        QCOMPARE(subArrays->count(), 2);
        QVERIFY(Child<QFrame>("frmSelectedSubArrayForAlignment")->isVisibleTo(m_view));
        Groups()->SelectSubArrayForAlignment(second);
        QCOMPARE(subArrays->currentData().value<QObject*>(), static_cast<QObject*>(second.data()));
        QCOMPARE(Child<QFrame>("frmAlign_ColorPhaseResponseSubArray")->styleSheet(), StyleSheet(second->GetColor()));
        Groups()->SelectSubArrayForAlignment(first);
        QCOMPARE(subArrays->currentData().value<QObject*>(), static_cast<QObject*>(first.data()));
        QCOMPARE(Child<QFrame>("frmAlign_ColorPhaseResponseSubArray")->styleSheet(), StyleSheet(first->GetColor()));

        // Held without cabinets: the delay row stays, the section goes.
        second->SetLoudspeakerCount(0);
        m_view->OnSelectedSubArrayForAlignmentChanged(second);
        QVERIFY(Child<QFrame>("frmRelativeDelays")->isVisibleTo(m_view));
        QVERIFY(!Child<QFrame>("frmRow1")->isVisibleTo(m_view));
        second->SetLoudspeakerCount(2);
        QVERIFY(Child<QFrame>("frmRow1")->isVisibleTo(m_view));
        m_view->OnSelectedSubArrayForAlignmentChanged(nullptr);
        QVERIFY(!Child<QFrame>("frmRelativeDelays")->isVisibleTo(m_view));
        QCOMPARE(Child<QLineEdit>("edAlign_SubDelay")->text(), QStringLiteral("0.0 ms"));
        Groups()->SelectSubArrayForAlignment(first);
        m_view->OnSelectedSubArrayForAlignmentChanged(first);
        Groups()->RemoveSourceGroup(second);
        QCOMPARE(subArrays->count(), 1);
        QVERIFY(!Child<QFrame>("frmSelectedSubArrayForAlignment")->isVisibleTo(m_view));
    }

    // A new order of the groups rebuilds the lists in that order, and the
    // item of the source for alignment stays current; a point-source
    // group without cabinets leaves the list and comes back at its place.
    void listsFollowTheGroups()
    {
        auto* sources = Child<ComboBox>("cbxAlign_SelectedSourceForAlignment");
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        const QSharedPointer<PointSourceGroup> group = Groups()->GetPointSourceGroups(true).first();
        Groups()->SelectSourceForAlignment(array.data());
        const QList<QSharedPointer<SourceGroup_Abstract>> order = Groups()->GetSourceGroups(true, true, true, true);
        const int from = order.indexOf(group.objectCast<SourceGroup_Abstract>());
        const int to = order.indexOf(array.objectCast<SourceGroup_Abstract>());
        QVERIFY(from > to && to >= 0);
        Groups()->MoveSourceGroup(from, to);
        QCOMPARE(ItemObjects(sources), (QList<QObject*>{group.data(), array.data()}));
        QCOMPARE(sources->currentData().value<QObject*>(), static_cast<QObject*>(array.data()));
        Groups()->MoveSourceGroup(to, from);
        QCOMPARE(ItemObjects(sources), (QList<QObject*>{array.data(), group.data()}));

        const int count = group->GetLoudspeakers().size();
        group->SetLoudspeakerCount(0);
        QCOMPARE(ItemObjects(sources), QList<QObject*>{array.data()});
        group->SetLoudspeakerCount(count);
        QTRY_COMPARE(ItemObjects(sources), (QList<QObject*>{array.data(), group.data()}));
        QCOMPARE(sources->currentData().value<QObject*>(), static_cast<QObject*>(array.data()));
    }

    // The phase-response test point relative to the source's origin in
    // x; an unset coordinate (-1000) shows "--" whatever the origin.
    void phaseResponseTestPointFields_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<double>("z");
        QTest::addColumn<QString>("expectedX");
        QTest::addColumn<QString>("expectedZ");
        QTest::newRow("15 m ahead of the origin") << 15.0 << true << 1.5 << "15.0 m"
                                                  << "1.5 m";
        QTest::newRow("x unset") << -1000.0 << false << 1.5 << "--"
                                 << "1.5 m";
        QTest::newRow("z unset") << 7.0 << true << -1000.0 << "7.0 m"
                                 << "--";
    }

    void phaseResponseTestPointFields()
    {
        QFETCH(double, x);
        QFETCH(bool, relative);
        QFETCH(double, z);
        QFETCH(QString, expectedX);
        QFETCH(QString, expectedZ);
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        Groups()->SelectSourceForAlignment(array.data());
        const Point origin = array->GetOrigin();
        array->SetOrigin(Point(5.0, 3.0, origin.z()));
        m_view->OnPhaseResponseTestPointChanged(Point(relative ? 5.0 + x : x, 2.0, z));
        const QString shownX = Child<QLineEdit>("edAlign_SubArrayTestpointX")->text();
        const QString shownY = Child<QLineEdit>("edAlign_SubArrayTestpointY")->text();
        const QString shownZ = Child<QLineEdit>("edAlign_SubArrayTestpointZ")->text();
        array->SetOrigin(origin);
        QCOMPARE(shownX, expectedX);
        QCOMPARE(shownY, QStringLiteral("2.0 m"));
        QCOMPARE(shownZ, expectedZ);
    }

    // The SUB test point's x is measured from the source for alignment:
    // chosen anew in the list, it reads from the new source at once.
    void subTestPointIsMeasuredFromTheSourceChosen()
    {
        const QSharedPointer<PointSourceGroup> group = Groups()->GetPointSourceGroups(true).first();
        QTRY_VERIFY(group->ContainsLoudspeakersWithBalloonData());
        auto* sources = Child<ComboBox>("cbxAlign_SelectedSourceForAlignment");
        QTRY_VERIFY(sources->findData(QVariant::fromValue<QObject*>(group.data())) >= 0);
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        // The two sources stand 10 m apart in x.
        const Point origin = array->GetOrigin();
        array->SetOrigin(Point(origin.x() + 10.0, origin.y(), origin.z()));
        const auto back = qScopeGuard([&array, origin] { array->SetOrigin(origin); });
        const QSharedPointer<SubArray> subArray = Groups()->GetSelectedSubArrayForAlignment();
        QVERIFY(subArray);
        const auto shownX = [this] { return Child<QLineEdit>("edAlign_SubArrayTestpointX")->text(); };
        const auto expected = [&subArray](double reference) {
            const double x = subArray->GetPhaseResponseTestPoint().x();
            return x == AlignView::NoTestPoint
                ? QStringLiteral("--")
                : StringHelpers::FormatMeasuringValueWithUnit(x - reference, Units::Length, Units::Metric, -1, true);
        };
        sources->setCurrentIndex(sources->findData(QVariant::fromValue<QObject*>(array.data())));
        QCOMPARE(Groups()->GetSelectedSourceForAlignment().data(), static_cast<SourceGroup_Abstract*>(array.data()));
        QCOMPARE(shownX(), expected(array->GetOrigin().x()));
        sources->setCurrentIndex(sources->findData(QVariant::fromValue<QObject*>(group.data())));
        QCOMPARE(Groups()->GetSelectedSourceForAlignment().data(), static_cast<SourceGroup_Abstract*>(group.data()));
        const QSharedPointer<Loudspeaker> cabinet = group->GetSelectedLoudspeakerForAlignment();
        QVERIFY(cabinet);
        QVERIFY(std::abs(cabinet->GetMountingPoint().x() - array->GetOrigin().x()) > 0.5);
        QCOMPARE(shownX(), expected(cabinet->GetMountingPoint().x()));
        sources->setCurrentIndex(sources->findData(QVariant::fromValue<QObject*>(array.data())));
        QCOMPARE(shownX(), expected(array->GetOrigin().x()));
    }

    // A typed relative delay of the SUB array: a comma reads as a decimal
    // point; a delay the array limits (below 0, beyond its longest) is
    // taken as limited and told, text without a number keeps the delay and
    // is told; the field shows the array's delay again.
    void subArrayDelayTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("told");
        const QString limited = QStringLiteral("%1 lies outside the range this field can take; %2 was taken.");
        QTest::newRow("comma") << "3,5" << 0.0035 << "3.5 ms" << QString();
        QTest::newRow("with its unit") << "2.5 ms" << 0.0025 << "2.5 ms" << QString();
        QTest::newRow("negative") << "-2" << 0.0 << "0.0 ms" << limited.arg("-2.0 ms", "0.0 ms");
        QTest::newRow("beyond the longest delay")
            << "99999" << SubArray::MaximumRelativeDelay << "10000.0 ms" << limited.arg("99999.0 ms", "10000.0 ms");
        QTest::newRow("no number") << "abc" << 0.001 << "1.0 ms"
                                   << QStringLiteral(
                                          "\"abc\" is not a value this field can take. Nothing was changed.");
    }

    void subArrayDelayTyped()
    {
        QFETCH(QString, typed);
        QFETCH(double, expected);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        const QSharedPointer<SubArray> subArray = Groups()->GetSelectedSubArrayForAlignment();
        QVERIFY(subArray);
        subArray->SetRelativeDelay(0.001);
        auto* field = Child<QLineEdit>("edAlign_SubDelay");
        QCOMPARE(field->text(), QStringLiteral("1.0 ms"));
        const QStringList messages = TypeInto(field, typed);
        QVERIFY2(std::abs(subArray->GetRelativeDelay() - expected) < 1e-9,
            qPrintable(QString::number(subArray->GetRelativeDelay())));
        QCOMPARE(field->text(), shown);
        QCOMPARE(messages, told.isEmpty() ? QStringList() : QStringList{told});
        // The longest delay among them, whole.
        QTRY_VERIFY2(TestSupport::TextCut(field).isEmpty(), qPrintable(TestSupport::TextCut(field)));
    }

    // The step buttons of the relative delay: 0.1 ms, 1 ms with Ctrl,
    // never below 0.
    void subArrayDelayStep_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<bool>("later");
        QTest::addColumn<bool>("coarse");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.05 ms earlier ends at 0") << 0.00005 << false << false << 0.0;
        QTest::newRow("0.1 ms later") << 0.001 << true << false << 0.0011;
        QTest::newRow("1 ms later with Ctrl") << 0.001 << true << true << 0.002;
        QTest::newRow("1 ms earlier with Ctrl") << 0.003 << false << true << 0.002;
    }

    void subArrayDelayStep()
    {
        QFETCH(double, start);
        QFETCH(bool, later);
        QFETCH(bool, coarse);
        QFETCH(double, expected);
        const QSharedPointer<SubArray> subArray = Groups()->GetSelectedSubArrayForAlignment();
        subArray->SetRelativeDelay(start);
        QTest::mouseClick(Child<QPushButton>(later ? "pbAlign_IncSubDelay" : "pbAlign_DecSubDelay"), Qt::LeftButton,
            coarse ? Qt::ControlModifier : Qt::NoModifier);
        QVERIFY2(std::abs(subArray->GetRelativeDelay() - expected) < 1e-9,
            qPrintable(QString::number(subArray->GetRelativeDelay())));
    }

    // A typed x or y moves the arrival-times test point onto the nearest
    // listening plane (listener height added), or to height 0 off every
    // plane; a change below 1e-5 m does nothing.
    void arrivalTestPointTyped_data()
    {
        QTest::addColumn<bool>("isX");
        QTest::addColumn<double>("shift");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<bool>("limited");
        QTest::newRow("x 1 m further") << true << 1.0 << true << false;
        QTest::newRow("y 1 m aside") << false << -1.0 << true << false;
        QTest::newRow("x within 1e-5 m") << true << 5e-6 << false << false;
        QTest::newRow("x far beyond the venue, told") << true << 5000.0 << true << true;
        QTest::newRow("y far beyond the venue, told") << false << -5000.0 << true << true;
    }

    void arrivalTestPointTyped()
    {
        QFETCH(bool, isX);
        QFETCH(double, shift);
        QFETCH(bool, moves);
        QFETCH(bool, limited);
        m_application.SetArrivalTimesTestPoint(Point(20.0, 2.0, 1.2));
        const Point before = m_application.GetArrivalTimesTestPoint();
        auto* box = Child<DoubleSpinBox>(isX ? "dsbAlign_ArrivalTimesTestpointX" : "dsbAlign_ArrivalTimesTestpointY");
        QCOMPARE(box->GetStoredValue(), isX ? before.x() : before.y());
        QSignalSpy changes(&m_application, &Application::ArrivalTimesTestpointChanged);
        const double value = (isX ? before.x() : before.y()) + shift;
        const QStringList messages = TypeInto(box->GetLineEdit(), QString::number(value, 'f', 6));
        const Point after = m_application.GetArrivalTimesTestPoint();
        if (!moves)
        {
            QCOMPARE(changes.count(), 0);
            return;
        }
        // The application keeps the point within the venue's bounds; the
        // field shows where it went.
        QCOMPARE(box->GetStoredValue(), isX ? after.x() : after.y());
        const double taken = isX ? after.x() : after.y();
        if (limited)
        {
            QVERIFY(std::abs(taken) < std::abs(value));
            QCOMPARE(messages,
                QStringList{QStringLiteral("%1 lies outside the venue's bounds; %2 was taken.")
                                .arg(box->TextOf(value), box->TextOf(taken))});
            return;
        }
        QCOMPARE(messages, QStringList());
        const Point asked = isX ? Point(value, before.y(), before.z()) : Point(before.x(), value, before.z());
        const VenueGeometryQueries::Hit hit = m_application.GetNearestIntersection(asked, true);
        QCOMPARE(isX ? after.x() : after.y(), value);
        QCOMPARE(after.z(), hit.found ? hit.point.z() : 0.0);
        QCOMPARE(Child<QLineEdit>("edAlign_ArrivalTimesTestpointZ")->text(),
            StringHelpers::FormatMeasuringValueWithUnit(after.z(), Units::Length, Units::Metric, 2, true));
    }

    // A point typed onto a flat listening plane lands on it, its listener
    // height added, as a click there does: also from the floor (height 0,
    // where a point off every plane lies), and on along the plane.
    void arrivalTestPointTypedOntoAFlatPlane()
    {
        VenueManager* venue = m_application.GetProject()->GetVenueManager();
        const Point off = PointOffPlanes();
        auto* flat = new TrapezoidalPlane(&m_application, m_application.GetProject()->GetProjectServiceProvider());
        flat->SetName(QStringLiteral("Flat floor"));
        flat->SetPoints({Point(off.x() + 1.0, 10.0, 0.0), Point(off.x() + 41.0, 10.0, 0.0),
            Point(off.x() + 41.0, -10.0, 0.0), Point(off.x() + 1.0, -10.0, 0.0)});
        flat->SetListenerHeight(1.2);
        venue->AddRoomObject(flat);
        const auto removed = qScopeGuard([flat] { delete flat; });
        m_application.SetArrivalTimesTestPoint(Point(off.x() + 60.0, 0.0, 0.0));
        QCOMPARE(Child<QLineEdit>("edAlign_CurrentPlane")->text(), QStringLiteral("--"));
        auto* x = Child<DoubleSpinBox>("dsbAlign_ArrivalTimesTestpointX");
        auto* y = Child<DoubleSpinBox>("dsbAlign_ArrivalTimesTestpointY");
        QCOMPARE(TypeInto(x->GetLineEdit(), QString::number(off.x() + 20.0, 'f', 2)), QStringList());
        QCOMPARE(TypeInto(y->GetLineEdit(), QStringLiteral("0")), QStringList());
        Point point = m_application.GetArrivalTimesTestPoint();
        QCOMPARE(point.x(), off.x() + 20.0);
        QVERIFY2(std::abs(point.z() - 1.2) < 1e-9, qPrintable(QString::number(point.z())));
        QCOMPARE(Child<QLineEdit>("edAlign_CurrentPlane")->text(), QStringLiteral("Flat floor"));
        QCOMPARE(Child<QLineEdit>("edAlign_ArrivalTimesTestpointZ")->text(), QStringLiteral("1.20 m"));
        // A click at the same place finds the same point.
        m_application.SetArrivalTimesTestPoint(Point(off.x() + 60.0, 0.0, 0.0));
        m_view->OnTopviewMousePressed(QPointF(off.x() + 20.0, 0.0));
        const Point clicked = m_application.GetArrivalTimesTestPoint();
        QVERIFY((clicked - point).Length() < 1e-9);
        // Typed on along the plane, the point stays on it.
        QCOMPARE(TypeInto(y->GetLineEdit(), QStringLiteral("5")), QStringList());
        point = m_application.GetArrivalTimesTestPoint();
        QCOMPARE(point.y(), 5.0);
        QVERIFY2(std::abs(point.z() - 1.2) < 1e-9, qPrintable(QString::number(point.z())));
        m_application.SetArrivalTimesTestPoint(Point(20.0, 2.0, 1.2));
    }

    // Off every listening plane the plane field shows "--" in grey, a
    // lighter grey by day than by night.
    void noPlaneUnderTestPoint_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<QColor>("color");
        QTest::newRow("day") << true << QColor(166, 166, 166);
        QTest::newRow("night") << false << QColor(125, 125, 125);
    }

    void noPlaneUnderTestPoint()
    {
        QFETCH(bool, dayMode);
        QFETCH(QColor, color);
        VenueManager* venue = m_application.GetProject()->GetVenueManager();
        const Point off = PointOffPlanes();
        QVERIFY(!m_application.GetNearestIntersection(off, true).found);
        m_application.GetPreferences()->SetDayMode(dayMode);
        m_view->on_dsbAlign_ArrivalTimesTestpointX_ValueChanged(off.x());
        m_view->on_dsbAlign_ArrivalTimesTestpointY_ValueChanged(off.y());
        QVERIFY(!venue->GetListeningPlaneContainingPoint(m_application.GetArrivalTimesTestPoint()));
        QCOMPARE(m_application.GetArrivalTimesTestPoint().z(), 0.0);
        QCOMPARE(Child<QLineEdit>("edAlign_CurrentPlane")->text(), QStringLiteral("--"));
        QCOMPARE(Child<QFrame>("frmCurrentPlaneColor")->styleSheet(), StyleSheet(color));
        m_application.GetPreferences()->SetDayMode(true);
        m_application.SetArrivalTimesTestPoint(Point(20.0, 2.0, 1.2));
        const QSharedPointer<ListeningPlane> plane =
            venue->GetListeningPlaneContainingPoint(m_application.GetArrivalTimesTestPoint());
        if (plane)
            QCOMPARE(Child<QLineEdit>("edAlign_CurrentPlane")->text(), plane->GetName());
    }

    // A step over many venue elements names each element it brings back
    // (the undo of a large delete): the plane under the test point is
    // looked for once, in a pass after the step's turn, not once for each
    // element nor in the step's turn (each search walks every plane), and
    // the field then shows the plane the step brought under it.
    void aStepOverManyElementsLooksForTheTestPointsPlaneOnce()
    {
        VenueManager* venue = m_application.GetProject()->GetVenueManager();
        const Point point(20.0, 2.0, 1.2);
        m_application.SetArrivalTimesTestPoint(point);
        QVERIFY(venue->GetListeningPlaneContainingPoint(point));
        const Point off = PointOffPlanes();
        constexpr int Added = 40;
        QList<TrapezoidalPlane*> added;
        const auto removed = qScopeGuard([&] {
            const VenueManager::ChangeScope scope(venue);
            qDeleteAll(added);
        });
        const auto add = [&](double x, double y, double z, const QString& name) {
            auto* plane = new TrapezoidalPlane(&m_application, m_application.GetProject()->GetProjectServiceProvider());
            plane->SetPoints({Point(x - 1.0, y + 1.0, z), Point(x + 1.0, y + 1.0, z), Point(x + 1.0, y - 1.0, z),
                Point(x - 1.0, y - 1.0, z)});
            venue->AddRoomObject(plane);
            plane->SetName(name);
            added << plane;
        };
        // The searches of a step of one element and of one of many: none
        // in the step's turn, one once the field shows the new plane.
        auto* field = Child<QLineEdit>("edAlign_CurrentPlane");
        const auto searches = [&](int count, const QString& name) {
            const qint64 before = VenueManager::Counts().pointSearches;
            {
                const VenueManager::ChangeScope scope(venue);
                for (int i = 0; i < count; ++i)
                    add(off.x() + 3.0 * added.size(), off.y(), 0.0, QStringLiteral("Added %1").arg(added.size()));
                // Above the test point's plane, nearer the point.
                add(point.x(), point.y(), 1.1 + 0.001 * added.size(), name);
            }
            if (VenueManager::Counts().pointSearches != before)
                return qint64(-1);
            if (!QTest::qWaitFor([&] { return field->text() == name; }))
                return qint64(-2);
            return VenueManager::Counts().pointSearches - before;
        };
        const qint64 ofOne = searches(0, QStringLiteral("Riser"));
        QVERIFY2(ofOne >= 1, qPrintable(QString::number(ofOne)));
        QCOMPARE(searches(Added, QStringLiteral("Stage riser")), ofOne);
    }

    // A click in the plan view: from the top the point drops onto the
    // highest plane below, in the profile it keeps its y and the click's
    // second coordinate is the height the search starts from.
    void planViewClick_data()
    {
        QTest::addColumn<bool>("side");
        QTest::addColumn<QPointF>("click");
        QTest::newRow("top view") << false << QPointF(18.0, -3.0);
        QTest::newRow("profile view") << true << QPointF(22.0, 6.0);
    }

    void planViewClick()
    {
        QFETCH(bool, side);
        QFETCH(QPointF, click);
        ViewManager* views = m_application.GetProject()->GetViewManager();
        views->SetViewDirection(ViewPropertiesType::Alignment,
            side ? ApplicationExtended_Interface::Side : ApplicationExtended_Interface::Top);
        m_application.SetArrivalTimesTestPoint(Point(20.0, 2.5, 1.2));
        const double y = m_application.GetArrivalTimesTestPoint().y();
        m_view->OnTopviewMousePressed(click);
        const Point candidate = side ? Point(click.x(), y, click.y()) : Point(click.x(), click.y(), 1000.0);
        const VenueGeometryQueries::Hit hit = m_application.GetNearestIntersection(candidate, true, true);
        const Point expected = hit.found ? hit.point : Point(candidate.x(), candidate.y(), 0.0);
        const Point stored = m_application.GetArrivalTimesTestPoint();
        QVERIFY2(std::abs(stored.x() - expected.x()) < 1e-6 && std::abs(stored.y() - expected.y()) < 1e-6
                && std::abs(stored.z() - expected.z()) < 1e-6,
            qPrintable(QStringLiteral("%1 %2 %3").arg(stored.x()).arg(stored.y()).arg(stored.z())));
        views->SetViewDirection(ViewPropertiesType::Alignment, ApplicationExtended_Interface::Top);
    }

    // A click in the aiming view asks the main array for the test point
    // at the click, shifted by the array's origin in x and y, and hands
    // its zero-degree form to the SUB array.
    void aimingViewClick()
    {
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        Groups()->SelectSourceForAlignment(array.data());
        const QSharedPointer<SubArray> subArray = Groups()->GetSelectedSubArrayForAlignment();
        QVERIFY(subArray);
        const Point origin = array->GetOrigin();
        m_view->OnAimingViewMousePressed(QPointF(12.0, 1.5));
        const Point clicked = array->GetPhaseResponseTestPointAtZeroDegree();
        QCOMPARE(subArray->GetPhaseResponseTestPoint(), clicked);
        m_view->OnAimingViewMousePressed(QPointF(30.0, 0.5));
        array->SetPhaseResponseTestPoint(Point(origin.x() + 12.0, origin.y(), 1.5));
        QCOMPARE(array->GetPhaseResponseTestPointAtZeroDegree(), clicked);
        // The step buttons move it along the aiming sections; the SUB
        // array follows.
        QTest::mouseClick(Child<QPushButton>("pbAlign_SubArrayTestpointXInc"), Qt::LeftButton);
        QVERIFY(array->GetPhaseResponseTestPointAtZeroDegree() != clicked);
        QCOMPARE(subArray->GetPhaseResponseTestPoint(), array->GetPhaseResponseTestPointAtZeroDegree());
        QTest::mouseClick(Child<QPushButton>("pbAlign_SubArrayTestpointXDec"), Qt::LeftButton);
        QCOMPARE(subArray->GetPhaseResponseTestPoint(), clicked);
    }

    // By night the delay table is dark like the page around it.
    void delayTableByNight()
    {
        m_application.GetPreferences()->SetDayMode(false);
        QCoreApplication::processEvents();
        auto* table = Child<QTableView>("tvAlign_SourceGroups");
        const QImage picture = table->viewport()->grab().toImage();
        const QColor corner = picture.pixelColor(picture.width() - 2, picture.height() - 2);
        m_application.GetPreferences()->SetDayMode(true);
        QVERIFY2(corner.lightness() < 100, qPrintable(corner.name()));
    }

    // The sheet labels the positions of a SUB array from the last to the
    // first: left of the centre, the centre of an odd count, right of it.
    void subArrayPositionLabels_data()
    {
        QTest::addColumn<int>("positions");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("5 positions") << 5 << QStringList{"L2", "L1", "Ctr.", "R1", "R2"};
        QTest::newRow("4 positions, no centre") << 4 << QStringList{"L2", "L1", "R1", "R2"};
        QTest::newRow("1 position") << 1 << QStringList{"Ctr."};
        QTest::newRow("none") << 0 << QStringList{};
    }

    void subArrayPositionLabels()
    {
        QFETCH(int, positions);
        QFETCH(QStringList, labels);
        QCOMPARE(AlignView::SubArrayPositionLabels(positions), labels);
    }

    // At 1600 x 1000 the dock takes about 515 pixels at its default width
    // and the menu and tool bars about 90: the page fits into the rest
    // without a horizontal scroll bar, every named control inside it; also
    // where every group's name is one word of 5 000 characters (its
    // captions are cut, the whole in their tooltips).
    void fitsBesideTheDock_data()
    {
        QTest::addColumn<bool>("longNames");
        QTest::newRow("Arena's names") << false;
        QTest::newRow("names of 5 000 characters") << true;
    }

    void fitsBesideTheDock()
    {
        QFETCH(bool, longNames);
        QHash<SourceGroup_Abstract*, QString> names;
        if (longNames)
        {
            for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, true, true))
            {
                names.insert(group.data(), group->GetName());
                group->SetName(group->GetName().left(1) + QString(5000, QLatin1Char('w')));
            }
        }
        const auto restore = qScopeGuard([&names]() {
            for (auto it = names.begin(); it != names.end(); ++it)
                it.key()->SetName(it.value());
        });
        constexpr int screenWidth = 1600;
        constexpr int screenHeight = 1000;
        constexpr int dockWidth = 515;
        constexpr int barsHeight = 90;
        const QSize before = m_view->size();
        m_view->resize(screenWidth - dockWidth, screenHeight - barsHeight);
        WaitForLayout();
        auto* scrollArea = Child<QScrollArea>("scrollArea");
        if (longNames)
            m_view->grab().save(TestSupport::ReviewPicture(QStringLiteral("alignview-long-names.png")));
        QVERIFY2(!scrollArea->horizontalScrollBar()->isVisible(),
            qPrintable(QString::number(Child<QWidget>("scrollAreaWidgetContents")->minimumSizeHint().width())));
        const QRect visible = scrollArea->viewport()->rect();
        for (QWidget* control : m_view->findChildren<QWidget*>())
        {
            const QString name = control->objectName();
            const bool named = name.startsWith(QLatin1String("pb")) || name.startsWith(QLatin1String("cbx"))
                || name.startsWith(QLatin1String("ed")) || name.startsWith(QLatin1String("dsb"))
                || name.startsWith(QLatin1String("lbl"));
            if (!named || !control->isVisibleTo(m_view))
                continue;
            const QRect place(control->mapTo(scrollArea->viewport(), QPoint(0, 0)), control->size());
            QVERIFY2(place.right() <= visible.right(),
                qPrintable(QStringLiteral("%1 ends at %2 of %3").arg(name).arg(place.right()).arg(visible.right())));
            QVERIFY2(place.bottom() <= visible.bottom(),
                qPrintable(QStringLiteral("%1 ends at %2 of %3").arg(name).arg(place.bottom()).arg(visible.bottom())));
            // A frame smaller than what it holds cuts its controls off.
            QVERIFY2(control->visibleRegion().boundingRect().size() == control->size(),
                qPrintable(QStringLiteral("%1 shows %2 of %3")
                               .arg(name)
                               .arg(control->visibleRegion().boundingRect().height())
                               .arg(control->height())));
        }
        m_view->resize(before);
        WaitForLayout();
    }

    // The page by day and by night in top and profile view, once both
    // diagrams hold their results, against the control images.
    void pagePictures_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }

    void pagePictures()
    {
        QFETCH(bool, dayMode);
        // The page shows what the tests before left: fix what it shows.
        SetMainArrayDelays(0.002);
        SetPointSourceDelays(0.001);
        Groups()->SelectSourceForAlignment(Groups()->GetMainArrays(true).first().data());
        m_application.SetArrivalTimesTestPoint(Point(25.0, 4.0, 1.2));
        m_application.GetPreferences()->SetDayMode(dayMode);
        auto* arrival = m_view->findChild<ArrivalTimesViewDiagramWidget*>();
        auto* phase = m_view->findChild<SubArrayPhaseResponseDiagramWidget*>();
        QVERIFY(arrival && phase);
        QSignalSpy arrivalResults(arrival, &ArrivalTimesViewDiagramWidget::NewData);
        QSignalSpy phaseResults(phase, &SubArrayPhaseResponseDiagramWidget::NewData);
        arrival->UpdateData();
        phase->UpdateData();
        QVERIFY(arrivalResults.count() > 0 || arrivalResults.wait(60000));
        QVERIFY(phaseResults.count() > 0 || phaseResults.wait(60000));
        while (arrival->IsCalculating())
            QVERIFY(arrivalResults.wait(60000));
        while (phase->IsCalculating())
            QVERIFY(phaseResults.wait(60000));
        // The results are signalled from the calculations' threads and
        // taken by the diagrams in this one's next turn.
        QCoreApplication::processEvents();
        // Antialiased text and lines may differ a little between renderers.
        constexpr int channelTolerance = 24;
        for (const char* view : {"pbTestPointProfileView", "pbTestPointTopView"})
        {
            QTest::mouseClick(Child<QPushButton>(view), Qt::LeftButton);
            // The layouts' pass that the event loop makes before it paints
            // the switched view: the picture is its first frame.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QImage picture = m_view->grab().toImage();
            const QString name = QStringLiteral("alignview-%1-%2")
                                     .arg(QLatin1String(view).mid(11))
                                     .arg(dayMode ? QStringLiteral("day") : QStringLiteral("night"));
            const QString mismatch =
                TestSupport::CheckRendering(picture, QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/control"),
                    QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"), name, channelTolerance,
                    picture.width() * picture.height() / 100);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        }
        m_application.GetPreferences()->SetDayMode(true);
    }

    // With every delay at its 10 000 ms most, the time scale's last label
    // has five digits ("10390ms"); centred on the diagram's right edge, it
    // still shows whole inside the diagram's frame.
    void arrivalTimeLabelsShowWholeAtTheLongestDelay()
    {
        SetMainArrayDelays(10.0);
        SetPointSourceDelays(10.0);
        Groups()->SelectSourceForAlignment(Groups()->GetMainArrays(true).first().data());
        m_application.SetArrivalTimesTestPoint(Point(25.0, 4.0, 1.2));
        auto* arrival = m_view->findChild<ArrivalTimesViewDiagramWidget*>();
        QVERIFY(arrival);
        QSignalSpy results(arrival, &ArrivalTimesViewDiagramWidget::NewData);
        arrival->UpdateData();
        QVERIFY(results.count() > 0 || results.wait(60000));
        while (arrival->IsCalculating())
            QVERIFY(results.wait(60000));
        QCoreApplication::processEvents();
        const QRectF scale = arrival->GetScale();
        const QString last = QStringLiteral("%1ms").arg(scale.x() + scale.width(), 0, 'f', 0);
        QVERIFY2(last.size() >= 7, qPrintable(last));
        QWidget* host = arrival->parentWidget();
        const int right = arrival->geometry().right() + 1 + host->fontMetrics().horizontalAdvance(last) / 2;
        QVERIFY2(right < host->width(),
            qPrintable(QStringLiteral("%1 reaches to %2 of %3 pixels").arg(last).arg(right).arg(host->width())));
        SetMainArrayDelays(0.002);
        SetPointSourceDelays(0.001);
    }

    // The sheet lists every main array, point-source cabinet and SUB-array
    // position with its delay under the page header; its footer's total is
    // the page count of the PDF.
    void printDelaySheet()
    {
        SetPointSourceDelays(0.01);
        SetMainArrayDelays(0.0025);
        m_application.GetProject()->SetName(QStringLiteral("Arena test"));
        const Printout printout = PrintToPdf(QStringLiteral("delays.pdf"));
        QVERIFY2(printout.error.isEmpty(), qPrintable(printout.error));
        const QString& text = printout.text;
        for (const char* caption : {"Alignment", "Arrays", "(delay times)", "Point sources", "SUB array",
                 "Project: ", "Arena test", "Date: ", "Author: ", "2.5 ms", "10.0 ms", "L1", "R1"})
            QVERIFY2(
                text.contains(QLatin1String(caption)), qPrintable(QLatin1String(caption) + QLatin1Char('\n') + text));
        for (const QSharedPointer<MainArrayController>& array : Groups()->GetMainArrays(true))
            QVERIFY(text.contains(array->GetName()));
        QCOMPARE(printout.pages, 1);
        QVERIFY2(text.contains(QStringLiteral("01 / 01 Alignment")), qPrintable(text));
        // Kept beside the page pictures to look at.
        const QString kept = QStringLiteral(TREVALO_TEST_BINARY_DIR "/pictures/alignview/delay-sheet.pdf");
        QFile::remove(kept);
        QVERIFY(QDir().mkpath(QFileInfo(kept).path()) && QFile::copy(printout.file, kept));
    }

    // Seven main arrays share a row of the sheet; the eighth starts the
    // next one.
    void printMainArraysInRowsOfSeven()
    {
        while (Groups()->GetMainArrays(true).size() < 8)
            QVERIFY(Groups()->AddSourceGroup(Trevalo::SourceGroupMainArray));
        const QList<QSharedPointer<MainArrayController>> arrays = Groups()->GetMainArrays(true);
        for (int i = 0; i < arrays.size(); ++i)
            arrays[i]->SetName(QStringLiteral("MA%1").arg(i + 1));
        const Printout printout = PrintToPdf(QStringLiteral("rows.pdf"));
        QVERIFY2(printout.error.isEmpty(), qPrintable(printout.error));
        const QString first = LineWith(printout.text, QStringLiteral("MA1 "));
        for (int i = 2; i <= 7; ++i)
            QVERIFY2(first.contains(QStringLiteral("MA%1 ").arg(i)), qPrintable(first));
        const QString second = LineWith(printout.text, QStringLiteral("MA8 "));
        QVERIFY2(!second.isEmpty() && !second.contains(QStringLiteral("MA7 ")), qPrintable(printout.text));
    }

    // Ten cabinets of a point-source group share a row, the eleventh
    // starts the next; twelve SUB positions print eleven and one.
    void printRowsOfCabinetsAndPositions()
    {
        const QSharedPointer<PointSourceGroup> group = Groups()->GetPointSourceGroups(true).first();
        group->SetLoudspeakerCount(11);
        QCOMPARE(group->GetLoudspeakers().size(), 11);
        const QSharedPointer<SubArray> subArray = Groups()->GetSubArrays(true).first();
        subArray->SetLoudspeakerCount(12);
        QCOMPARE(subArray->GetLowermostLoudspeakers().size(), 12);
        const Printout printout = PrintToPdf(QStringLiteral("positions.pdf"));
        QVERIFY2(printout.error.isEmpty(), qPrintable(printout.error));
        const QString tenth =
            LineMatching(printout.text, QRegularExpression(QStringLiteral("(^|\\s)10 +\\d+\\.\\d ms")));
        QVERIFY2(tenth.contains(QRegularExpression(QStringLiteral("(^|\\s)1 +\\d+\\.\\d ms"))), qPrintable(tenth));
        const QString eleventh =
            LineMatching(printout.text, QRegularExpression(QStringLiteral("(^|\\s)11 +\\d+\\.\\d ms")));
        QVERIFY2(!eleventh.isEmpty() && eleventh != tenth, qPrintable(printout.text));
        const QString left = LineWith(printout.text, QStringLiteral("L6"));
        QVERIFY2(left.contains(QStringLiteral("R5")) && !left.contains(QStringLiteral("R6")), qPrintable(left));
        QVERIFY(!LineWith(printout.text, QStringLiteral("R6")).isEmpty());
    }

    // A project name wider than a quarter of the page is cut with an
    // ellipsis.
    void printElidesLongProjectName()
    {
        const QString name = QStringLiteral("Arena ") + QString(QStringLiteral("very long name ")).repeated(12);
        m_application.GetProject()->SetName(name);
        const Printout printout = PrintToPdf(QStringLiteral("name.pdf"));
        QVERIFY2(printout.error.isEmpty(), qPrintable(printout.error));
        QVERIFY(printout.text.contains(QStringLiteral("Arena very long")));
        QVERIFY(!printout.text.contains(name.trimmed()));
        QVERIFY(printout.text.contains(QChar(0x2026)) || printout.text.contains(QStringLiteral("...")));
    }

    // A sheet of many pages: each footer counts the pages printed.
    void printFooterCountsPagesPrinted()
    {
        while (Groups()->GetPointSourceGroups(true).size() < 30)
            QVERIFY(Groups()->AddSourceGroup(Trevalo::SourceGroupPointSource));
        const Printout printout = PrintToPdf(QStringLiteral("pages.pdf"));
        QVERIFY2(printout.error.isEmpty(), qPrintable(printout.error));
        QVERIFY2(printout.pages >= 2, qPrintable(QString::number(printout.pages)));
        QCOMPARE(m_view->GetTotalPageCount(), printout.pages);
        for (int page = 1; page <= printout.pages; ++page)
        {
            TestSupport::PrintoutReader pdf(printout.file);
            const QString text = pdf.PageText(page, TestSupport::PrintoutReader::Layout::Physical);
            QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
            QVERIFY2(text.contains(QStringLiteral("%1 / %2 Alignment")
                                       .arg(page, 2, 10, QLatin1Char('0'))
                                       .arg(printout.pages, 2, 10, QLatin1Char('0'))),
                qPrintable(text));
        }
    }

    // With more rows than the table shows, its scroll bar takes room and
    // the "Delay" caption widens to stay above its column.
    void delayCaptionWidthWithScrollBar()
    {
        QVERIFY(Groups()->GetPointSourceGroups(true).size() >= 20);
        auto* table = Child<QTableView>("tvAlign_SourceGroups");
        QTRY_VERIFY(table->verticalScrollBar()->isVisible());
        QCOMPARE(Child<QLabel>("lblDelayTableCaptionDelay")->width(), 111);
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestAlignView>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_alignview.moc"
