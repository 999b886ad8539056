// The rigging plot page, its two dock panels and its three printouts, on
// the program's own application object and arrays of the staged series:
// the page's buttons and texts follow the selection, the panels show and
// edit the selected arrays and the point-source group's cabinets, and the
// printouts are read back from PDF. Pictures of the page and the panels go
// to the review folder; the required-space page is a control image.

#include "../application/ApplicationTestMain.h"
#include "../application/ExampleProjectCopies.h"
#include "../support/PrintoutReader.h"
#include "../support/RenderChecker.h"
#include "../support/FakeApplication.h"
#include "../support/CaptionFits.h"
#include "../support/FieldFits.h"
#include "../support/ReviewPictures.h"
#include "../support/WindowSystem.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Application/UI/ApplicationStyle.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/UI/RiggingPlotPrintSupport.h"
#include "Mechanics/UI/RiggingPlotView.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/UI/MainArraySettingsWidget.h"
#include "SourceGroups/UI/RiggingPlotMainArraySettingsWidget.h"
#include "SourceGroups/UI/RiggingPlotPointSourceGroupSettingsWidget.h"
#include "SourceGroups/UI/RiggingPlotPointSourceGroupTableModel.h"
#include "SourceGroups/UI/RiggingPlotPointSourceGroupTableView.h"
#include "SourceGroups/UI/SourcesView.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QComboBox>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using Array = QSharedPointer<MainArrayController>;
using Points = QSharedPointer<PointSourceGroup>;
using Model = RiggingPlotPointSourceGroupTableModel;
using TestSupport::PrintoutReader;

// Searches the whole tree below the parent and gives null when no child has both that name and
// that type. Callers that use the result directly rely on the name being present in the form.
template <class T>
T* Child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// A label that is not found yields "<no name>" with its own name, so a comparison fails with a
// readable text instead of a crash on a null pointer.
QString TextOf(QWidget* parent, const char* name)
{
    auto* label = Child<QLabel>(parent, name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// The mark for differing values sits as a state flag on the box's increment button, not on the box
// itself. A box that is not found reads as unmarked.
bool Marked(QWidget* panel, const char* entry)
{
    auto* box = Child<DoubleSpinBox>(panel, entry);
    return box && box->GetIncrementButton()->GetStateFlags().testFlag(Trevalo::DifferentValues);
}

// On displays with a pixel ratio of 2 or more the page takes its short legend texts even when
// there is room. Expected texts and the names of control images and review pictures therefore
// depend on this.
bool ShortTexts()
{
    return qApp->devicePixelRatio() >= 2.0;
}
} // namespace

// One application object serves all the tests, and init() gives each data row an empty project of
// its own. Tests build their arrays and groups with MakeArray() and MakePoints(), select them
// through Groups(), and then look at widgets, at gathered print data or at a PDF read back. A test
// that creates groups need not remove them.
class TestRiggingPlot : public QObject
{
    Q_OBJECT

public:
    // Keeps a reference only, so the application must outlive the test object.
    explicit TestRiggingPlot(Application& application) : m_application(application) {}

private:
    Application& m_application;
    // Holds the PDFs and the copies of the example project, and is removed together with the test
    // object.
    QTemporaryDir m_folder;

    // This and the two getters below ask the application for its project at each call. A pointer
    // kept from one test would not fit the next, since init() starts a new project and some tests
    // load another.
    SourceGroupsManager* Groups() const { return m_application.GetProject()->GetSourceGroupsManager(); }
    ViewManager* Views() const { return m_application.GetProject()->GetViewManager(); }
    QSharedPointer<ProjectSettings> Settings() const
    {
        return m_application.GetProject()->GetProjectServiceProvider()->GetProjectSettings();
    }

    // A main array of the staged line-array series with that mounting and
    // count of cabinets.
    Array MakeArray(Trevalo::Mounting mounting, int cabinets, const QString& series = QStringLiteral("Jasper"))
    {
        // The series is looked up by its name among the loaded plugins. The group is added before
        // either result is checked, so a failed call can leave a bare array in the project until
        // the next init().
        QObject* plugin = PluginProvider::GetInstance()->GetPlugin(series);
        const Array array =
            qSharedPointerObjectCast<MainArrayController>(Groups()->AddSourceGroup(Trevalo::SourceGroupMainArray));
        if (!plugin || !array)
            return {};
        // The series comes first, so that the mounting and the count are set on an array that
        // already has its cabinet type.
        array->SetLoudspeakerSeries(plugin);
        array->SetMounting(mounting);
        array->SetLoudspeakerCount(cabinets);
        // An array may refuse a mounting or limit a count. Reading both back and returning null
        // makes the caller's QVERIFY fail at once, rather than letting a test run on a different
        // array than its row describes.
        return array->GetMounting() == mounting && array->GetLoudspeakerCount() == cabinets ? array : Array();
    }

    // As with MakeArray(), a count that the group did not take gives null instead of a group of
    // another size. The count is read from the cabinets that exist, not from the number asked for.
    Points MakePoints(int cabinets)
    {
        const Points group =
            qSharedPointerObjectCast<PointSourceGroup>(Groups()->AddSourceGroup(Trevalo::SourceGroupPointSource));
        if (group)
            group->SetLoudspeakerCount(cabinets);
        return group && group->GetLoudspeakers().size() == cabinets ? group : Points();
    }

    // Tests that run with several rows put the row into the name, so one row's printout does not
    // replace another's.
    QString Pdf(const QString& name) const { return m_folder.filePath(name + QStringLiteral(".pdf")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // Without a plugin for main arrays MakeArray() could only give null. Failing here makes Qt
        // Test skip the remaining tests instead of reporting the same cause in each.
        QVERIFY(!PluginProvider::GetInstance()->GetPlugins(Trevalo::SourceGroupMainArray).isEmpty());
    }

    // Runs before each data row. The changed flag is cleared before the new project, so edits of
    // the last test are not pending, and again after it, so that a test starts from an unchanged
    // project.
    void init()
    {
        m_application.SetChanged(false);
        QVERIFY(!m_application.NewProject().IsError());
        // The pictures test switches to night mode, so the mode is set back here for whatever runs
        // next.
        m_application.GetPreferences()->SetDayMode(true);
        m_application.SetChanged(false);
    }

    // ---- the page ----

    void allSourcesShowsWhatTheGroupsShow_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("hidden");
        QTest::addColumn<int>("state");
        // With no group there is nothing hidden, so the button reads as checked rather than
        // unchecked.
        QTest::newRow("no groups: checked") << 0 << 0 << int(Qt::Checked);
        QTest::newRow("two shown, one hidden: partially") << 2 << 1 << int(Qt::PartiallyChecked);
        QTest::newRow("all hidden: unchecked") << 0 << 2 << int(Qt::Unchecked);
    }

    void allSourcesShowsWhatTheGroupsShow()
    {
        QFETCH(int, shown);
        QFETCH(int, hidden);
        QFETCH(int, state);
        // The view exists before the arrays do, so the button has to follow groups as they are
        // added and changed, not just read them once when it is built.
        RiggingPlotView view(&m_application, nullptr);
        view.SetupUi();
        view.Update();
        QList<Array> arrays;
        for (int i = 0; i < shown + hidden; ++i)
        {
            arrays << MakeArray(Trevalo::MountingFlown, 4);
            QVERIFY(arrays.last());
            // The first arrays are the shown ones: with 2 shown and 1 hidden, indices 0 and 1 are
            // shown and index 2 is not.
            arrays.last()->SetShowInCollisionView(i < shown);
        }
        auto* all = Child<TriStateButton>(&view, "pbAllSources");
        QCOMPARE(int(all->GetState()), state);
        // A group shown elsewhere changes the button, never the others.
        if (!arrays.isEmpty())
        {
            const bool first = arrays.first()->IsShownInCollisionView();
            // Flipping one array changes the button's state in code. If that were taken for a
            // click, it would be carried over to the other arrays, which is what the comparison
            // below would catch. Flipping back must bring the first state back as well.
            arrays.first()->SetShowInCollisionView(!first);
            for (int i = 1; i < arrays.size(); ++i)
                QCOMPARE(arrays.at(i)->IsShownInCollisionView(), i < shown);
            arrays.first()->SetShowInCollisionView(first);
            QCOMPARE(int(all->GetState()), state);
        }
        // The user's click shows them all, or hides them all.
        for (const Qt::CheckState click : {Qt::Checked, Qt::Unchecked})
        {
            // Cleared before each click, so the flag found afterwards belongs to that click. It is
            // expected in the row without groups too.
            m_application.SetChanged(false);
            // The signal is emitted directly, which sets the wanted state without depending on the
            // order in which a real click walks through the three states.
            emit all->StateChanged(click);
            for (const Array& array : arrays)
                QCOMPARE(array->IsShownInCollisionView(), click == Qt::Checked);
            QVERIFY(m_application.GetChanged());
        }
    }

    // A point-source group shows the collision view, its only one; the
    // main array selected again shows its array view (its profile, space
    // and pick-point diagrams), unless the user chose the collision view
    // for it.
    void aPointSourceGroupShowsTheCollisionView()
    {
        RiggingPlotView view(&m_application, nullptr);
        view.SetupUi();
        const Array array = MakeArray(Trevalo::MountingFlown, 4);
        const Points points = MakePoints(3);
        QVERIFY(array && points);
        // Page 0 of the stack is the array view and page 1 the collision view.
        auto* pages = Child<QStackedWidget>(&view, "stackedViewsContainer");
        auto* arrayView = Child<QPushButton>(&view, "pbDisplayArrayView");
        Groups()->SetSelectedSources({points});
        QCOMPARE(pages->currentIndex(), 1);
        QVERIFY(!arrayView->isEnabled());
        QVERIFY(Child<QPushButton>(&view, "pbDisplayCollisionView")->isChecked());
        // The user has chosen nothing so far, so the switch to the collision view came from the
        // point-source group alone and must not stick to the array.
        Groups()->SetSelectedSources({array});
        QVERIFY(arrayView->isEnabled());
        QCOMPARE(pages->currentIndex(), 0);
        QVERIFY(arrayView->isChecked());
        auto* collisionView = Child<QPushButton>(&view, "pbDisplayCollisionView");
        // From here on the collision view is the user's own choice. It has to survive a detour
        // over a point-source group and still be there for the array.
        collisionView->click();
        QCOMPARE(pages->currentIndex(), 1);
        Groups()->SetSelectedSources({points});
        Groups()->SetSelectedSources({array});
        QCOMPARE(pages->currentIndex(), 1);
        QVERIFY(collisionView->isChecked());
        // The opposite choice must replace the earlier one: after the same detour the array is
        // back on page 0.
        arrayView->click();
        Groups()->SetSelectedSources({points});
        Groups()->SetSelectedSources({array});
        QCOMPARE(pages->currentIndex(), 0);
    }

    void textsFollowTheSelectedArray_data()
    {
        // A mounting of -1 stands for no selection at all. The captions then stay as the form has
        // them, with their (L).
        QTest::addColumn<int>("mounting");
        QTest::addColumn<bool>("pair");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("space");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("further");
        QTest::addColumn<QString>("series");
        // The line-array series is used wherever a frame is wanted; the last row takes another
        // series, whose short stack stands without one.
        const QString lines = QStringLiteral("Jasper");
        QTest::newRow("nothing selected keeps the captions") << -1 << false << "Profile (L)"
                                                             << "Required space (L)"
                                                             << "Frame details (L)"
                                                             << "" << lines;
        QTest::newRow("one of a pair: (L)") << int(Trevalo::MountingFlown) << true << "Profile (L)"
                                            << "Required space (L)"
                                            << "Details (L)"
                                            << "(including flying frame(s))" << lines;
        QTest::newRow("flown alone") << int(Trevalo::MountingFlown) << false << "Profile"
                                     << "Required space"
                                     << "Details"
                                     << "(including flying frame(s))" << lines;
        QTest::newRow("stacked without frame: no flying hardware")
            << int(Trevalo::MountingStacked) << false << "Profile"
            << "Required space"
            << "No flying hardware needed"
            << "" << QStringLiteral("Granite");
    }

    void textsFollowTheSelectedArray()
    {
        QFETCH(int, mounting);
        QFETCH(bool, pair);
        QFETCH(QString, profile);
        QFETCH(QString, space);
        QFETCH(QString, details);
        QFETCH(QString, further);
        QFETCH(QString, series);
        RiggingPlotView view(&m_application, nullptr);
        view.SetupUi();
        // Brings the view up to date once before anything is selected, so the row without a
        // selection compares a page that has been filled and not merely built.
        view.Update();
        if (mounting >= 0)
        {
            // Two cabinets of the SUB series stand without a frame.
            const int cabinets = series == QLatin1String("Granite") ? 2 : 6;
            const Array array = MakeArray(Trevalo::Mounting(mounting), cabinets, series);
            QVERIFY(array);
            array->SetPair(pair);
            Groups()->SetSelectedSources({array});
            // Two checks on the same text: it ends in metres, and it is not the row of zeros that
            // stands for no array. The exact size depends on the series and is left open.
            QVERIFY(TextOf(&view, "lblRequiredSpace_OverallDimensions").endsWith(QLatin1String(" m")));
            QVERIFY(TextOf(&view, "lblRequiredSpace_OverallDimensions") != QLatin1String("0.00 m | 0.00 m | 0.00 m"));
        }
        else
        {
            Groups()->SetSelectedSources({});
            QCOMPARE(TextOf(&view, "lblRequiredSpace_OverallDimensions"), QStringLiteral("0.00 m | 0.00 m | 0.00 m"));
            QCOMPARE(TextOf(&view, "lblRequiredSpace_Legend_FrameTop"),
                ShortTexts() ? QStringLiteral("Frame") : QStringLiteral("Flying frame"));
            // isVisibleTo() tells whether the label would show if the view did. The view is not on
            // screen here, so isVisible() would be false for any label.
            QVERIFY(!Child<QLabel>(&view, "lblRequiredSpace_Legend_Outriggers")->isVisibleTo(&view));
        }
        QCOMPARE(TextOf(&view, "lblProfileDiagramCaption"), profile);
        QCOMPARE(TextOf(&view, "lblRequiredSpaceDiagramCaption"), space);
        QCOMPARE(TextOf(&view, "lblFrameDetailsDiagramCaption"), details);
        QCOMPARE(TextOf(&view, "lblRequiredSpace_OverallDimensions_FurtherInformation"), further);
    }

    // The overall dimensions follow a switch of the units both ways, on a
    // page not shown since as well.
    void overallDimensionsFollowTheUnits_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("page shown") << true;
        QTest::newRow("page hidden") << false;
    }

    void overallDimensionsFollowTheUnits()
    {
        QFETCH(bool, shown);
        RiggingPlotView view(&m_application, nullptr);
        view.SetupUi();
        view.Update();
        const Array array = MakeArray(Trevalo::MountingFlown, 6);
        QVERIFY(array);
        Groups()->SetSelectedSources({array});
        if (shown)
        {
            // Shown, the page gets the change of units while visible. In the other row it stays
            // hidden throughout and must still be up to date when its text is read.
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
        }
        const QString metric = TextOf(&view, "lblRequiredSpace_OverallDimensions");
        QVERIFY(metric.endsWith(QLatin1String(" m")));
        // A failing QCOMPARE returns from the function, so the metric units are brought back by a
        // guard, which runs on that way out as well.
        const auto restore = qScopeGuard([this] { Settings()->SetMeasuringUnits(Units::Metric, Celsius); });
        Settings()->SetMeasuringUnits(Units::Imperial, Fahrenheit);
        // The expected text is built from the array's size in metres, in the order depth, width,
        // height, with the program's own formatter and two decimals.
        const Size size = array->GetSize();
        const auto feet = [](double metres) {
            return StringHelpers::FormatMeasuringValueWithUnit(metres, Units::Length, Units::Imperial, 2, true);
        };
        QCOMPARE(TextOf(&view, "lblRequiredSpace_OverallDimensions"),
            QStringLiteral("%1 | %2 | %3").arg(feet(size.depth()), feet(size.width()), feet(size.height())));
        Settings()->SetMeasuringUnits(Units::Metric, Celsius);
        // Back in metric the text must be the very same as at the start, which holds when it is
        // formatted from the stored metres and not from the rounded feet.
        QCOMPARE(TextOf(&view, "lblRequiredSpace_OverallDimensions"), metric);
    }

    // Squeezed to its least width, the legend and the dimensions' caption
    // take their short texts rather than showing cut; widened, the long
    // ones again; and a row shown again at the width it had decides anew.
    void legendShowsWholeAtEveryWidth()
    {
        RiggingPlotView view(&m_application, nullptr);
        view.SetupUi();
        const Array array = MakeArray(Trevalo::MountingFlown, 6);
        QVERIFY(array);
        Groups()->SetSelectedSources({array});
        // The four legend labels and the dimensions' caption, the texts that have to give way when
        // the row gets narrow.
        const char* const names[] = {"lblRequiredSpace_Legend_Pickpoints", "lblRequiredSpace_Legend_FrameTop",
            "lblRequiredSpace_Legend_RearmostCabinet", "lblRequiredSpace_Legend_ForemostCabinet",
            "lblRequiredSpace_OverallDimensions_Caption"};
        // Lists the labels whose text is wider than the label itself. Hidden ones are skipped, as
        // their width says nothing about what is seen. An empty result means that no text is cut,
        // and otherwise it names label, text and width for the failure message.
        const auto cut = [&view, &names] {
            QStringList cut;
            for (const char* name : names)
            {
                const QLabel* label = Child<QLabel>(&view, name);
                if (label->isVisible() && label->width() < label->fontMetrics().horizontalAdvance(label->text()))
                    cut << QStringLiteral("%1 \"%2\" %3 px").arg(name, label->text()).arg(label->width());
            }
            return cut.join(QLatin1String(", "));
        };
        view.resize(1600, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Retried, because the texts are chosen and laid out again while events are handled, so
        // the first look after showing may come too early.
        QTRY_COMPARE(cut(), QString());
        QCOMPARE(TextOf(&view, "lblRequiredSpace_Legend_FrameTop"),
            ShortTexts() ? QStringLiteral("Frame") : QStringLiteral("Flying frame"));
        // The least width the layout itself allows, so the row is as tight as a user can make it.
        TestSupport::ResizeShown(&view, view.minimumSizeHint().width(), 900);
        QTRY_COMPARE(cut(), QString());
        QTRY_COMPARE(TextOf(&view, "lblRequiredSpace_Legend_RearmostCabinet"), QStringLiteral("Rrmst cab"));
        QCOMPARE(TextOf(&view, "lblRequiredSpace_OverallDimensions_Caption"),
            QStringLiteral("Overall dimensions (d | w | h):"));
        // Hidden, the view takes a change; shown again at the same width.
        view.hide();
        // Updating the hidden view writes the texts anew. As the width stays the same, no resize
        // follows to shorten them, so showing the view has to trigger the choice.
        view.Update();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(cut(), QString());
        QCOMPARE(TextOf(&view, "lblRequiredSpace_Legend_RearmostCabinet"), QStringLiteral("Rrmst cab"));
        // Back at the full width the long text must return, which shows that the short form is not
        // kept once taken.
        TestSupport::ResizeShown(&view, 1600, 900);
        QTRY_COMPARE(TextOf(&view, "lblRequiredSpace_Legend_RearmostCabinet"),
            ShortTexts() ? QStringLiteral("Rrmst cab") : QStringLiteral("Rearmost cabinet"));
        QTRY_COMPARE(cut(), QString());
    }

    // At every width between its least and a wide one, each legend label
    // and the dimensions' caption show their texts whole, long or short:
    // the long ones are kept only where the row's layout gives them the
    // room they ask for (the row's need, counted without the labels' own
    // room around their texts and the row's other parts, came out 12 px
    // short, and in a row of 343 px "Rearmost cabinet" showed in 78 px).
    void legendShowsWholeAtEachWidthBetween()
    {
        RiggingPlotView view(&m_application, nullptr);
        view.SetupUi();
        const Array array = MakeArray(Trevalo::MountingFlown, 6);
        QVERIFY(array);
        Groups()->SetSelectedSources({array});
        view.resize(1600, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The two rows whose texts are checked: the legend and the overall dimensions.
        const QWidget* legend = Child<QWidget>(&view, "frameRequiredSpaceKey");
        const QWidget* dimensions = Child<QWidget>(&view, "frmArrayOverallDimensions");
        // Taken once before the loop. The hint may change with the texts, and the range should not
        // move while it is walked through.
        const int least = view.minimumSizeHint().width();
        QStringList faults;
        QSet<QString> texts;
        // Steps of 2 px come close to the width at which a text changes its form, where a
        // miscounted need would show as a cut caption.
        for (int width = least; width <= 1600; width += 2)
        {
            TestSupport::ResizeShown(&view, width, 900);
            // The window may take its new size with a delay, so the check waits until the view
            // really has the width that the messages will name.
            QTRY_COMPARE(view.width(), width);
            // The texts a resize chose, laid out.
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // Faults are collected and not reported at once, so one run shows over which range of
            // widths a caption is cut.
            for (const QWidget* row : {legend, dimensions})
            {
                for (const QString& cut : TestSupport::CaptionsCutUnder(row))
                    faults << QStringLiteral("view %1 px, row %2 px: %3").arg(width).arg(row->width()).arg(cut);
            }
            // Gathers the forms met on the way, so that the comparison at the end can tell a sweep
            // over both from one that stayed with a single text.
            texts << TextOf(&view, "lblRequiredSpace_Legend_RearmostCabinet");
        }
        // The message holds the first 12 faults at most, as a cut caption usually repeats over
        // many neighbouring widths.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join(QLatin1Char('\n'))));
        // Both forms were met on the way (where the display takes the long
        // ones at all).
        if (!ShortTexts())
            QCOMPARE(texts, (QSet<QString>{QStringLiteral("Rrmst cab"), QStringLiteral("Rearmost cabinet")}));
    }

    void frameTopTexts_data()
    {
        // The flag for a lower frame changes the text of a flown array: its frame becomes the
        // topmost one. The other mountings have one row each, with the flag on for the stack and
        // the horizontal array and off for the cart.
        QTest::addColumn<int>("mounting");
        QTest::addColumn<bool>("lowest");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortText");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("flown") << int(Trevalo::MountingFlown) << false << "Flying frame"
                               << "Frame"
                               << "Flying frame of the array";
        QTest::newRow("flown over a lower frame") << int(Trevalo::MountingFlown) << true << "Topmost frame"
                                                  << "Tpmst frm"
                                                  << "Topmost frame of the array";
        QTest::newRow("stacked") << int(Trevalo::MountingStacked) << true << "Stacking frame"
                                 << "Stckng frm"
                                 << "Stacking frame of the array";
        QTest::newRow("on a cart") << int(Trevalo::MountingStackedCart) << false << "Cart"
                                   << "Cart"
                                   << "Cart on which the array is stacked";
        QTest::newRow("flown horizontally") << int(Trevalo::MountingFlownHorizontal) << true << "Flying adapter"
                                            << "Adapter"
                                            << "Flying adapter of the array";
    }

    void frameTopTexts()
    {
        QFETCH(int, mounting);
        QFETCH(bool, lowest);
        QFETCH(QString, text);
        QFETCH(QString, shortText);
        QFETCH(QString, tooltip);
        // SetupUi() is not called: the texts depend on the two arguments and the display's pixel
        // ratio, not on the widgets.
        RiggingPlotView view(&m_application, nullptr);
        QCOMPARE(view.GetLegendFrameTopText(lowest, Trevalo::Mounting(mounting)), ShortTexts() ? shortText : text);
        QCOMPARE(view.GetLegendFrameTopTooltip(lowest, Trevalo::Mounting(mounting)), tooltip);
    }

    void loadingAProjectLeavesItUnchanged_data()
    {
        QTest::addColumn<bool>("solid");
        QTest::addColumn<bool>("dispersion");
        QTest::newRow("both on") << true << true;
        QTest::newRow("solid only") << true << false;
    }

    // The buttons show the stored options; showing them is no edit.
    void loadingAProjectLeavesItUnchanged()
    {
        QFETCH(bool, solid);
        QFETCH(bool, dispersion);
        RiggingPlotView view(&m_application, nullptr);
        view.SetupUi();
        // The options are stored after the buttons were built, so a button can show them only by
        // reading them again at the reset.
        Views()->SetShowSolid(ViewPropertiesType::RiggingPlotCollision, solid);
        Views()->SetShowSourceDispersion(ViewPropertiesType::RiggingPlotCollision, dispersion);
        m_application.SetChanged(false);
        // Called by name through the meta-object. invokeMethod() gives false if there is no such
        // slot, so renaming it fails here and not silently.
        QVERIFY(QMetaObject::invokeMethod(&view, "OnApplicationReset"));
        QCOMPARE(Child<QPushButton>(&view, "pbSolid")->isChecked(), solid);
        QCOMPARE(Child<QPushButton>(&view, "pbSourceDispersion")->isChecked(), dispersion);
        // Checking a button in code can emit the same signals as a click. If those were handled as
        // edits, opening a project would already mark it changed.
        QVERIFY(!m_application.GetChanged());
    }

    void collisionViewOptionsAreProjectEdits_data()
    {
        QTest::addColumn<QString>("button");
        // A direction of -1 marks the two options that are switched on and off rather than chosen
        // from the directions.
        QTest::addColumn<int>("direction");
        using A = ApplicationExtended_Interface;
        QTest::newRow("Top, already current") << "pbTop" << int(A::Top);
        QTest::newRow("End") << "pbEnd" << int(A::End);
        QTest::newRow("Side") << "pbSide" << int(A::Side);
        QTest::newRow("Iso") << "pbIsometric" << int(A::Iso);
        QTest::newRow("Solid") << "pbSolid" << -1;
        QTest::newRow("Dispersion") << "pbSourceDispersion" << -1;
    }

    // Every option is stored with the project and marks it changed, a
    // view direction also when it is the current one.
    void collisionViewOptionsAreProjectEdits()
    {
        QFETCH(QString, button);
        QFETCH(int, direction);
        const auto type = ViewPropertiesType::RiggingPlotCollision;
        // Known values to start from: the top view is current, so the row for pbTop picks what is
        // already set, and both switches are off, so one click has to turn them on.
        Views()->SetViewDirection(type, ApplicationExtended_Interface::Top);
        Views()->SetShowSolid(type, false);
        Views()->SetShowSourceDispersion(type, false);
        RiggingPlotView view(&m_application, nullptr);
        view.SetupUi();
        // Brings the buttons in line with the options just stored. Without it a click could toggle
        // from another state than the one in the project.
        QVERIFY(QMetaObject::invokeMethod(&view, "OnApplicationReset"));
        // Storing the options above may have marked the project. Cleared here, the flag can be set
        // only by the click that follows.
        m_application.SetChanged(false);
        auto* pushButton = view.findChild<QPushButton*>(button);
        QVERIFY(pushButton);
        pushButton->click();
        QVERIFY(m_application.GetChanged());
        if (direction >= 0)
            QCOMPARE(int(Views()->GetViewDirection(type)), direction);
        else
            QVERIFY(
                button == QLatin1String("pbSolid") ? Views()->ShowSolid(type) : Views()->ShowSourceDispersion(type));
    }

    // ---- the main-array panel ----

    void differentValuesAreMarked_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<bool>("marked");
        // The panel compares to the millimetre: 2.0 and 2.0005 count as one x, while 2.0 and 2.001
        // are marked as different.
        QTest::newRow("half a millimetre is the same x") << 0.0005 << false;
        QTest::newRow("a millimetre differs") << 0.001 << true;
    }

    void differentValuesAreMarked()
    {
        QFETCH(double, dx);
        QFETCH(bool, marked);
        const Array first = MakeArray(Trevalo::MountingFlown, 4);
        const Array second = MakeArray(Trevalo::MountingFlown, 4);
        QVERIFY(first && second);
        first->SetOrigin(Point(2.0, -3.0, 8.0));
        second->SetOrigin(Point(2.0, -3.0, 8.0));
        // Below the array's own 1 mm threshold the step is taken in two.
        second->SetOrigin(Point(2.0 + dx, -3.0, 8.0));
        // A step as small as 0.5 mm may not be taken. The detour over x 5.0 turns it into a move
        // of almost 3 m, which ends on the same 2.0005.
        if (std::abs(second->GetOrigin().x() - 2.0 - dx) > 1e-9)
        {
            second->SetOrigin(Point(5.0, -3.0, 8.0));
            second->SetOrigin(Point(2.0 + dx, -3.0, 8.0));
        }
        // Makes sure the small difference is really there. If the array had stayed at 2.0, the row
        // for half a millimetre would pass without testing anything.
        QCOMPARE(second->GetOrigin().x(), 2.0 + dx);
        RiggingPlotMainArraySettingsWidget panel(&m_application, nullptr);
        panel.SetMainArrays({first});
        // One array alone has nothing to differ from, so the first selection must leave the field
        // unmarked.
        QVERIFY(!Marked(&panel, "dsbPositionX"));
        panel.SetMainArrays({first, second});
        QCOMPARE(Marked(&panel, "dsbPositionX"), marked);
        QVERIFY(!Marked(&panel, "dsbPositionY"));
        // Pick points and loads belong to one array, so the section is hidden while two are
        // selected.
        QVERIFY(!Child<QWidget>(&panel, "frmPickPointsAndLoad")->isVisibleTo(&panel));
    }

    void aPairShowsItsDistanceFromTheCentre()
    {
        const Array array = MakeArray(Trevalo::MountingFlown, 4);
        QVERIFY(array);
        array->SetPair(true);
        // Of a pair the left hang lies at negative y. The field shows the distance to the centre
        // line, 2.5, and the label the distance between both hangs, 2 * 2.5 = 5.0 m.
        array->SetOrigin(Point(1.0, -2.5, 8.0));
        RiggingPlotMainArraySettingsWidget panel(&m_application, nullptr);
        panel.SetMainArrays({array});
        QCOMPARE(Child<DoubleSpinBox>(&panel, "dsbPositionY")->GetStoredValue(), 2.5);
        QCOMPARE(TextOf(&panel, "lblDistLR"), QStringLiteral("5.0 m"));
        QCOMPARE(TextOf(&panel, "lblPickpointsAndLoadCaption"), QStringLiteral("Pickpoints and load (L)"));
        // Entered absolutely, 4 m puts the left hang at -4 m, the right at +4 m.
        panel.SetRelativeEditing(false);
        // The slot is called as if the field had reported a new value, which leaves typing and
        // rounding out of this test.
        QVERIFY(QMetaObject::invokeMethod(&panel, "on_dsbPositionY_ValueChanged", Q_ARG(double, 4.0)));
        QCOMPARE(array->GetOrigin().y(), -4.0);
        // GetNext() leads to the other hang of the pair, which has to move with the first,
        // mirrored at the centre line.
        QVERIFY(array->GetNext());
        QCOMPARE(array->GetNext()->GetOrigin().y(), 4.0);
        QCOMPARE(Child<DoubleSpinBox>(&panel, "dsbPositionY")->GetStoredValue(), 4.0);
        // The panel is not told of this. It has to notice that the pair was dissolved and take
        // back both the distance and the (L) in the caption.
        array->SetPair(false);
        QCOMPARE(TextOf(&panel, "lblDistLR"), QStringLiteral("--"));
        QCOMPARE(TextOf(&panel, "lblPickpointsAndLoadCaption"), QStringLiteral("Pickpoints and load"));
    }

    void editsMoveEverySelectedArray_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::addColumn<QList<double>>("after");
        // The field shows the first array's x, 1.0. Entering 1.25 is therefore a step of 0.25,
        // which takes the others from 2.0 to 2.25 and from 5.0 to 5.25.
        QTest::newRow("relative: each by the step") << true << QList<double>{1.25, 2.25, 5.25};
        QTest::newRow("absolute: all to the value") << false << QList<double>{1.25, 1.25, 1.25};
    }

    void editsMoveEverySelectedArray()
    {
        QFETCH(bool, relative);
        QFETCH(QList<double>, after);
        QList<Array> arrays;
        for (double x : {1.0, 2.0, 5.0})
        {
            arrays << MakeArray(Trevalo::MountingFlown, 4);
            QVERIFY(arrays.last());
            arrays.last()->SetOrigin(Point(x, -3.0, 8.0));
        }
        RiggingPlotMainArraySettingsWidget panel(&m_application, nullptr);
        // The kind of editing is chosen before the value arrives, as it decides whether 1.25 is
        // read as a step or as a position.
        panel.SetRelativeEditing(relative);
        panel.SetMainArrays(arrays);
        QVERIFY(Marked(&panel, "dsbPositionX"));
        QVERIFY(QMetaObject::invokeMethod(&panel, "on_dsbPositionX_ValueChanged", Q_ARG(double, 1.25)));
        for (int i = 0; i < arrays.size(); ++i)
            QCOMPARE(arrays.at(i)->GetOrigin().x(), after.at(i));
        // After an absolute edit the three arrays agree and the mark must go. After a relative one
        // their distances are kept, and so is the mark.
        QCOMPARE(Marked(&panel, "dsbPositionX"), relative);
    }

    void aFlownArrayHangsAboveTheFloor_data()
    {
        QTest::addColumn<int>("mounting");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("z");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("message");
        const QString height = QStringLiteral("dsbFrameHeightFront");
        // Below the floor a flown array is held at 0 and the user is told. The next row types the
        // same value for a stack, which may stand lower than the floor and takes it without a
        // message.
        QTest::newRow("flown: at 0") << int(Trevalo::MountingFlown) << height << "-0.5" << 0.0 << 0.0
                                     << "-0.50 m lies outside the range this field can take; 0.00 m was taken.";
        QTest::newRow("stacked: in the pit")
            << int(Trevalo::MountingStacked) << height << "-0.5" << -0.5 << 0.0 << QString();
        // The venue's bounds hold the array.
        QTest::newRow("x of 99 999 m is held at the venue's bounds")
            << int(Trevalo::MountingFlown) << QStringLiteral("dsbPositionX") << "99999" << 3.0 << 1770.0
            << "99999.00 m lies outside the venue's bounds; 1770.00 m was taken.";
    }

    // As a user types into the entries, and Enter: the user is told of a
    // value the array limited.
    void aFlownArrayHangsAboveTheFloor()
    {
        QFETCH(int, mounting);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, z);
        QFETCH(double, x);
        QFETCH(QString, message);
        const Array array = MakeArray(Trevalo::Mounting(mounting), 4);
        QVERIFY(array);
        // Starts 3 m up. The row that edits x expects z still at 3, and the rows that edit the
        // height expect x still at 0.
        array->SetOrigin(Point(0.0, 0.0, 3.0));
        // The fake application works on the same project as the real one but records its message
        // boxes in a list, so the texts can be compared and no dialog waits for an answer.
        TestSupport::FakeApplication application;
        application.SetProject(m_application.GetProject());
        RiggingPlotMainArraySettingsWidget panel(&application, nullptr);
        panel.SetRelativeEditing(false);
        panel.SetMainArrays({array});
        QLineEdit* line = Child<DoubleSpinBox>(&panel, qPrintable(field))->GetLineEdit();
        // Cleared before typing, or the keys would be added to the value the field already shows.
        // Return then commits the entry as it does for a user.
        line->clear();
        QTest::keyClicks(line, typed);
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(array->GetOrigin().z(), z);
        QCOMPARE(array->GetOrigin().x(), x);
        // Exactly one message when the value was limited, and none when it was taken as typed.
        QCOMPARE(application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // The frame angle of a stack takes the splays its rigging hardware
    // offers: one typed is chosen, another is refused, and told.
    void typedFrameAngle_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("word");
        QTest::newRow("an offered splay is chosen") << true << false;
        QTest::newRow("a splay not offered is refused, and told") << false << false;
        QTest::newRow("a word is refused, and told") << false << true;
    }
    void typedFrameAngle()
    {
        QFETCH(bool, offered);
        QFETCH(bool, word);
        const Array array = MakeArray(Trevalo::MountingStacked, 4);
        QVERIFY(array);
        const QList<double> splays = array->GetStackedRiggingHardwareSplays();
        // With fewer than two splays the first and the last would be the same, and a refused entry
        // could not be told from an accepted one.
        QVERIFY2(splays.size() >= 2, "the series offers splays for a stack");
        // Starts from the first splay, so that an accepted entry, the last one, is a real change
        // and a refused one has a known value to stay at.
        array->SetStackedRiggingHardwareSplay(splays.first());
        TestSupport::FakeApplication application;
        application.SetProject(m_application.GetProject());
        RiggingPlotMainArraySettingsWidget panel(&application, nullptr);
        panel.SetRelativeEditing(false);
        panel.SetMainArrays({array});
        auto* box = Child<QComboBox>(&panel, "cbxFrameAngle");
        QVERIFY(box && box->lineEdit() && box->isEnabled());
        // A splay that is offered is the last in the list. The one that is not lies 0.3 degrees
        // beyond it.
        const double wanted = offered ? splays.last() : splays.last() + 0.3;
        const QString typed = word ? QStringLiteral("steep") : QString::number(wanted, 'f', 2);
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), typed);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        const double kept = offered ? splays.last() : splays.first();
        QCOMPARE(array->GetStackedRiggingHardwareSplay(), kept);
        // The text in the box must be that of its current item. After a refusal the typed text has
        // to give way to the kept splay.
        QCOMPARE(box->currentText(), box->itemText(box->currentIndex()));
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        // A word and a number get different answers: the word is no value at all, while the number
        // is answered with the splays on offer. The number is quoted as it was typed, with two
        // decimals.
        const QString told = word ? QStringLiteral("\"steep\" is not a value this field can take. Nothing was changed.")
            : offered             ? QString()
                      // Under the caption beside the box.
                      : QStringLiteral("Splay to frame/SUB takes %1; %2 is not offered. Nothing was changed.")
                            .arg(ComboBox::OfferedInWords(*box), typed);
        QCOMPARE(application.m_messageBoxes, told.isEmpty() ? QStringList() : QStringList{told});
    }

    // The section shows the array selected now, never the one before:
    // after a flown array, one without flying hardware (a SUB stack).
    void loadsOfTheArraySelectedNow()
    {
        const Array flown = MakeArray(Trevalo::MountingFlown, 6);
        QVERIFY(flown && flown->GetFlyingFrameCount() > 0);
        const Array stacked = MakeArray(Trevalo::MountingStacked, 2, QStringLiteral("Granite"));
        QVERIFY(stacked);
        // A precondition: if the two SUB cabinets had a frame, the panel would have loads to show
        // for them.
        QCOMPARE(stacked->GetFlyingFrameCount(), 0);
        RiggingPlotMainArraySettingsWidget panel(&m_application, nullptr);
        panel.SetMainArrays({flown});
        // A valid load ends in kg, and one that cannot be carried out reads "invalid". Both prove
        // that the cell was filled for the flown array.
        QVERIFY2(TextOf(&panel, "lblRearLoad").endsWith(QLatin1String(" kg"))
                || TextOf(&panel, "lblRearLoad") == QLatin1String("invalid"),
            qPrintable(TextOf(&panel, "lblRearLoad")));
        QVERIFY(TextOf(&panel, "lblRearPickX").endsWith(QLatin1String(" m")));
        // The same panel is used again on purpose, as a new one would have no earlier loads that
        // could remain.
        panel.SetMainArrays({stacked});
        // Loads, positions, distance and hole number are all checked, since a cell left out of the
        // clearing would go on showing the flown array's value.
        for (const char* cell : {"lblRearLoad", "lblFrontLoad", "lblSingleLoad", "lblRearPickX", "lblFrontPickY",
                 "lblDistX", "lblSinglePickX", "lblRearPickptHole"})
            QVERIFY2(TextOf(&panel, cell) == QLatin1String("--"), cell);
    }

    void loadCells_data()
    {
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("singleLimit");
        QTest::addColumn<bool>("compression");
        QTest::addColumn<double>("frontLoad");
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("front");
        QTest::newRow("500 kg on a 450 kg pick point: overloaded") << 500.0 << 450.0 << false << 260.0 << "--"
                                                                   << "260 kg";
        QTest::newRow("500 kg on a 600 kg pick point") << 500.0 << 600.0 << false << 260.0 << "500 kg"
                                                       << "260 kg";
        // Reaching the limit already counts as overloaded: 500 on 500 is refused, while 500 on 600
        // is shown.
        QTest::newRow("500 kg on a 500 kg pick point: overloaded") << 500.0 << 500.0 << false << 260.0 << "--"
                                                                   << "260 kg";
        QTest::newRow("compression mode: no single pick point") << 500.0 << 600.0 << true << 260.0 << "--"
                                                                << "260 kg";
        // A front load of 0 reads "invalid" and not "0 kg". The single pick point is judged on its
        // own and still shows its 500 kg.
        QTest::newRow("front load 0: invalid") << 500.0 << 600.0 << false << 0.0 << "500 kg"
                                               << "invalid";
    }

    void loadCells()
    {
        QFETCH(double, weight);
        QFETCH(double, singleLimit);
        QFETCH(bool, compression);
        QFETCH(double, frontLoad);
        QFETCH(QString, single);
        QFETCH(QString, front);
        using Panel = RiggingPlotMainArraySettingsWidget;
        // The fourth argument tells whether the single pick point is valid; here it is, so
        // compression mode and the limit decide.
        QCOMPARE(Panel::SingleLoadText(weight, singleLimit, compression, true, Units::Metric), single);
        QCOMPARE(Panel::SinglePickpointOverloaded(weight, singleLimit), weight >= singleLimit);
        // Shows which reason wins when several apply. Compression mode gives "--" even for an
        // invalid pick point, while an invalid one reads "invalid" even where the weight is over
        // the limit, as with 500 on 450.
        QCOMPARE(Panel::SingleLoadText(weight, singleLimit, compression, false, Units::Metric),
            compression ? QStringLiteral("--") : QStringLiteral("invalid"));
        QCOMPARE(Panel::LoadText(frontLoad, Units::Metric), front);
    }

    void flyingAdapterTexts_data()
    {
        QTest::addColumn<bool>("permitted");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("text");
        // The hole is followed by its distance in the smaller unit: 0.45 m reads 45.0 cm, and in
        // imperial units 0.45 / 0.3048 = 1.476, shown as 1.5 ft.
        QTest::newRow("hole 7.5 at 0.45 m") << true << true << int(Units::Metric) << "7.5 (45.0 cm)";
        QTest::newRow("hole 7.5 at 0.45 m, imperial") << true << true << int(Units::Imperial) << "7.5 (1.5 ft)";
        QTest::newRow("no valid pick point") << true << false << int(Units::Metric) << "invalid (invalid)";
        // Not being permitted outweighs a valid pick point, so the text is dashes and not a hole
        // number.
        QTest::newRow("not permitted") << false << true << int(Units::Metric) << "-- (--)";
    }

    void flyingAdapterTexts()
    {
        QFETCH(bool, permitted);
        QFETCH(bool, valid);
        QFETCH(int, units);
        QFETCH(QString, text);
        QCOMPARE(RiggingPlotMainArraySettingsWidget::FlyingAdapterPickpointText(
                     permitted, valid, 7.5, 0.45, Units::MeasuringUnits(units)),
            text);
    }

    // ---- the point-source panel ----

    void aSymmetricGroupLocksItsMirroredHalf_data()
    {
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<int>("editable");
        // The middle cabinet of an odd count has no partner and stays editable: (5 + 1) / 2 = 3
        // rows. With 4 cabinets the first 2 can be edited and the other 2 mirror them.
        QTest::newRow("5 cabinets: rows 1-3") << 5 << 3;
        QTest::newRow("4 cabinets: rows 1-2") << 4 << 2;
    }

    void aSymmetricGroupLocksItsMirroredHalf()
    {
        QFETCH(int, cabinets);
        QFETCH(int, editable);
        const Points group = MakePoints(cabinets);
        QVERIFY(group);
        group->SetSymmetric(true);
        QVERIFY(group->IsSymmetric());
        RiggingPlotPointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroup(group);
        Model* model = panel.GetTableView()->GetModel();
        // Watches the model for as long as it lives, here also while the symmetry is switched off
        // below, and reports a breach of the model rules as a test failure.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->rowCount(), cabinets);
        // Locked rows: neither their cells nor their permanent editors.
        RiggingPlotPointSourceGroupTableView* table = panel.GetTableView();
        for (int row = 0; row < cabinets; ++row)
        {
            QCOMPARE(model->flags(model->index(row, Model::ColumnX)).testFlag(Qt::ItemIsEditable), row < editable);
            for (int column = Model::ColumnX; column < Model::ColumnCount; ++column)
            {
                // The editors stay open in the cells, so the model's flags alone do not keep a
                // user out of a locked row. Each editor has to be disabled itself, which is why
                // both are compared.
                auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(table->itemDelegateForColumn(column));
                QWidget* editor = delegate ? delegate->GetEditorAt(model->index(row, column)) : nullptr;
                QVERIFY2(editor, qPrintable(QStringLiteral("row %1, column %2").arg(row).arg(column)));
                QCOMPARE(editor->isEnabled(), row < editable);
            }
        }
        // Switching the symmetry off must unlock the mirrored rows in the panel that is already
        // open.
        group->SetSymmetric(false);
        for (int row = 0; row < model->rowCount(); ++row)
            QVERIFY(model->flags(model->index(row, Model::ColumnX)).testFlag(Qt::ItemIsEditable));
    }

    // Typed into a cell's editor: the cabinet takes the value and the cell
    // shows what it took; text that is no value leaves the cabinet where it
    // was, the cell shows the kept value and the user is told why (through
    // the message-box seam of a fake application on the same project).
    void typedValuesMoveTheCabinet_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("told");
        // A bare number is read in the current unit: 3 ft are 3 * 0.3048 = 0.9144 m in the
        // cabinet, and the cell shows them in feet again.
        QTest::newRow("3 ft") << int(Units::Imperial) << int(Model::ColumnX) << "3" << 0.9144 << "3.00 ft" << QString();
        // Angles are kept from -180 up to but not including 180: 200 - 360 = -160. The direction
        // is the same and the entry is less than one turn, so no message is due.
        QTest::newRow("200 degrees turn to -160") << int(Units::Metric) << int(Model::ColumnHorizontal) << "200"
                                                  << -160.0 << QString::fromUtf8("-160.0 °") << QString();
        QTest::newRow("180 degrees read -180") << int(Units::Metric) << int(Model::ColumnHorizontal) << "180" << -180.0
                                               << QString::fromUtf8("-180.0 °") << QString();
        QTest::newRow("unreadable text changes nothing")
            << int(Units::Metric) << int(Model::ColumnX) << "abc" << 0.0 << "0.00 m"
            << "\"abc\" is not a value this field can take. Nothing was changed.";
        QTest::newRow("unreadable angle changes nothing")
            << int(Units::Metric) << int(Model::ColumnHorizontal) << "left" << 0.0 << QString::fromUtf8("0.0 °")
            << "\"left\" is not a value this field can take. Nothing was changed.";
        // The venue's bounds hold a cabinet; the user learns what it took.
        const QString outside = QStringLiteral("%1 lies outside the venue's bounds; %2 was taken.");
        QTest::newRow("x of 1 000 000 000 m held at the bounds")
            << int(Units::Metric) << int(Model::ColumnX) << "1000000000" << 1800.0 << "1800.00 m"
            << outside.arg("1000000000.00 m", "1800.00 m");
        // 10 000 ft are 3048 m, beyond the bound of 1800 m. The message and the cell give that
        // bound in the user's unit, 1800 / 0.3048 = 5905.51 ft.
        QTest::newRow("x of 10 000 ft held at the bounds")
            << int(Units::Imperial) << int(Model::ColumnX) << "10000" << 1800.0 << "5905.51 ft"
            << outside.arg("10000.00 ft", "5905.51 ft");
        QTest::newRow("y of 5 000 m held at the bounds")
            << int(Units::Metric) << int(Model::ColumnY) << "5000" << 1800.0 << "1800.00 m"
            << outside.arg("5000.00 m", "1800.00 m");
        QTest::newRow("y of -5 000 m held at the bounds")
            << int(Units::Metric) << int(Model::ColumnY) << "-5000" << -1800.0 << "-1800.00 m"
            << outside.arg("-5000.00 m", "-1800.00 m");
        // Height has bounds of its own, 150 m at the top and -50 m at the bottom, unlike the 1800
        // m to either side for x and y.
        QTest::newRow("z of 5 000 m held under the top") << int(Units::Metric) << int(Model::ColumnZ) << "5000" << 150.0
                                                         << "150.00 m" << outside.arg("5000.00 m", "150.00 m");
        QTest::newRow("z of -999 m held above the floor")
            << int(Units::Metric) << int(Model::ColumnZ) << "-999" << -50.0 << "-50.00 m"
            << outside.arg("-999.00 m", "-50.00 m");
        // An angle of more than one turn is taken modulo 360 and told.
        const QString turned = QString::fromUtf8("%1 is more than one full turn; %2, the same direction, was taken.");
        // The longest texts of the ranges: negative, in feet.
        QTest::newRow("x of -10 000 ft held at the bounds")
            << int(Units::Imperial) << int(Model::ColumnX) << "-10000" << -1800.0 << "-5905.51 ft"
            << outside.arg("-10000.00 ft", "-5905.51 ft");
        QTest::newRow("y of -10 000 ft held at the bounds")
            << int(Units::Imperial) << int(Model::ColumnY) << "-10000" << -1800.0 << "-5905.51 ft"
            << outside.arg("-10000.00 ft", "-5905.51 ft");
        // -999 ft are about -304.5 m, so the lower bound of -50 m applies, which is -164.04 ft.
        QTest::newRow("z of -999 ft held above the floor")
            << int(Units::Imperial) << int(Model::ColumnZ) << "-999" << -50.0 << "-164.04 ft"
            << outside.arg("-999.00 ft", "-164.04 ft");
        QTest::newRow("190 degrees vertical turn to -170") << int(Units::Metric) << int(Model::ColumnVertical) << "190"
                                                           << -170.0 << QString::fromUtf8("-170.0 °") << QString();
        // 999 - 3 * 360 = -81. Here the entry is more than one turn, so the user is told which
        // angle was taken.
        QTest::newRow("999 degrees horizontal taken as -81")
            << int(Units::Metric) << int(Model::ColumnHorizontal) << "999" << -81.0 << QString::fromUtf8("-81.0 °")
            << turned.arg(QString::fromUtf8("999.0 °"), QString::fromUtf8("-81.0 °"));
        QTest::newRow("-999 degrees vertical taken as 81")
            << int(Units::Metric) << int(Model::ColumnVertical) << "-999" << 81.0 << QString::fromUtf8("81.0 °")
            << turned.arg(QString::fromUtf8("-999.0 °"), QString::fromUtf8("81.0 °"));
    }

    void typedValuesMoveTheCabinet()
    {
        QFETCH(int, units);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        // Set before the panel is built, so its cells and editors start out in the row's unit. The
        // temperature unit is passed on as it is.
        Settings()->SetMeasuringUnits(Units::MeasuringUnits(units), Settings()->GetTemperatureUnit());
        const Points group = MakePoints(2);
        QVERIFY(group);
        const QSharedPointer<Loudspeaker> cabinet = group->GetLoudspeakers().first();
        // The cabinet starts at x 0 and, below, with both angles at 0. Rows with unreadable text
        // expect exactly these values to remain.
        cabinet->SetMountingPoint(Point(0.0, cabinet->GetMountingPoint().y(), cabinet->GetMountingPoint().z()));
        cabinet->SetHorizontalAngle(0.0);
        cabinet->SetVerticalAngle(0.0);
        TestSupport::FakeApplication application;
        application.SetProject(m_application.GetProject());
        RiggingPlotPointSourceGroupSettingsWidget panel(&application, nullptr);
        panel.SetPointSourceGroup(group);
        RiggingPlotPointSourceGroupTableView* table = panel.GetTableView();
        Model* model = table->GetModel();
        auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(table->itemDelegateForColumn(column));
        // The editor is the one that stays open in the cell of the first row. It is null if the
        // column has no such delegate, which the check below reports.
        auto* editor = delegate ? qobject_cast<QLineEdit*>(delegate->GetEditorAt(model->index(0, column))) : nullptr;
        QVERIFY(editor);
        editor->setText(typed);
        // Emitted directly, since setText() does not do it and the panel is not on screen, where
        // leaving the field would.
        emit editor->editingFinished();
        const Point at = cabinet->GetMountingPoint();
        // The column decides which value of the cabinet is compared; what is left after x, y, z
        // and the vertical angle is the horizontal angle.
        const double actual = column == Model::ColumnX ? at.x()
            : column == Model::ColumnY                 ? at.y()
            : column == Model::ColumnZ                 ? at.z()
            : column == Model::ColumnVertical          ? cabinet->GetVerticalAngle()
                                                       : cabinet->GetHorizontalAngle();
        QVERIFY2(std::abs(actual - value) < 1e-9, qPrintable(QString::number(actual, 'f', 6)));
        // Model and editor are compared separately: the editor could go on showing the typed text
        // although the model has the value that was taken.
        QCOMPARE(model->data(model->index(0, column), Qt::EditRole).toString(), shown);
        QCOMPARE(editor->text(), shown);
        QCOMPARE(application.m_messageBoxes, told.isEmpty() ? QStringList() : QStringList{told});
        // The cell shows what it took whole, the ends of the range among it.
        panel.show();
        // Shown only for this last check, because whether a text is cut depends on widths that the
        // layout hands out when the panel is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY2(TestSupport::TextCut(editor).isEmpty(), qPrintable(TestSupport::TextCut(editor)));
        Settings()->SetMeasuringUnits(Units::Metric, Settings()->GetTemperatureUnit());
    }

    // Without a group the table offers no editors that would change nothing.
    void noGroupEmptiesTheTable()
    {
        const Points group = MakePoints(3);
        QVERIFY(group);
        RiggingPlotPointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroup(group);
        QCOMPARE(panel.GetTableView()->GetModel()->rowCount(), 3);
        // Null is a valid argument and means no group. The rows go together with their editors,
        // the name is emptied and the lamp for symmetry is disabled.
        panel.SetPointSourceGroup(nullptr);
        QCOMPARE(panel.GetTableView()->GetModel()->rowCount(), 0);
        QVERIFY(Child<QLineEdit>(&panel, "edSystem")->text().isEmpty());
        QVERIFY(!Child<QLabel>(&panel, "lblSymmetricLed")->isEnabled());
    }

    // ---- the printouts ----

    void loadTexts_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("usage");
        QTest::newRow("100 % is within the limit") << 100.0 << "Load OK"
                                                   << "100% of load limit";
        // The state is decided on the exact value and the usage is rounded: 100.4 is over the
        // limit, although the text beside it reads 100%.
        QTest::newRow("100.4 % is over it") << 100.4 << "Load not OK"
                                            << "100% of load limit";
        // Rounding up does not affect the state either: 99.5 reads as 100% and is within the
        // limit.
        QTest::newRow("99.5 % rounds up") << 99.5 << "Load OK"
                                          << "100% of load limit";
    }

    void loadTexts()
    {
        QFETCH(double, percent);
        QFETCH(QString, state);
        QFETCH(QString, usage);
        QCOMPARE(RiggingPlotView::LoadStateText(percent), state);
        QCOMPARE(RiggingPlotView::LoadUsageText(percent), usage);
    }

    void imperialValues_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("weight");
        QTest::newRow("metric") << int(Units::Metric) << "10.00 m"
                                << "500 kg";
        // 10 / 0.3048 = 32.81 ft, and 500 kg * 2.20462 = 1102.3, printed as whole pounds.
        QTest::newRow("imperial") << int(Units::Imperial) << "32.81 ft"
                                  << "1102 lbs";
    }

    void imperialValues()
    {
        QFETCH(int, units);
        QFETCH(QString, height);
        QFETCH(QString, weight);
        // The 2 is the number of decimals for lengths; weights come without decimals.
        const RiggingPrint::Formats formats(Units::MeasuringUnits(units), 2);
        QCOMPARE(formats.Length(10.0), height);
        QCOMPARE(formats.Weight(500.0), weight);
    }

    void printDataOfAPair()
    {
        const Array array = MakeArray(Trevalo::MountingFlown, 4);
        QVERIFY(array);
        array->SetPair(true);
        array->SetOrigin(Point(1.0, -3.5, 8.0));
        RiggingPlotView view(&m_application, nullptr);
        // The view gathers its data without SetupUi(), so the printed values come from the array
        // and not from what the page's labels show.
        const RiggingPlotView::PrintData data = view.GatherPrintData(array);
        // A pair at y -3.5 hangs 3.5 m to either side of the centre line, 7.00 m apart.
        QCOMPARE(data.distanceLeftRight, QStringLiteral("7.00 m"));
        QVERIFY(data.isPair);
        QCOMPARE(data.heightLabel, QStringLiteral("Frame height front (z):"));
        // Null is allowed. A position then reads "n/a", while a dimension reads as zero metres.
        const RiggingPlotView::PrintData none = view.GatherPrintData(nullptr);
        QCOMPARE(none.originX, QStringLiteral("n/a"));
        QCOMPARE(none.depth, QStringLiteral("0.00 m"));
    }

    // A pair's y reads as its distance from the centre line in the panels
    // and in the printouts alike; a single array's y as it is, signed.
    void positionYReadsAlikeInPanelsAndPrintouts_data()
    {
        QTest::addColumn<bool>("pair");
        QTest::addColumn<double>("shown");
        QTest::addColumn<QString>("printed");
        QTest::newRow("a pair") << true << 3.5 << "3.50 m";
        QTest::newRow("a single array") << false << -3.5 << "-3.50 m";
    }

    void positionYReadsAlikeInPanelsAndPrintouts()
    {
        QFETCH(bool, pair);
        QFETCH(double, shown);
        QFETCH(QString, printed);
        const Array array = MakeArray(Trevalo::MountingFlown, 4);
        QVERIFY(array);
        // The pairing comes before the position, so the origin is set on the array in the form in
        // which it will be shown.
        array->SetPair(pair);
        array->SetOrigin(Point(1.0, -3.5, 8.0));
        RiggingPlotMainArraySettingsWidget rigging(&m_application, nullptr);
        rigging.SetMainArrays({array});
        MainArraySettingsWidget sources(&m_application, nullptr);
        sources.SetMainArray(array);
        QCOMPARE(Child<DoubleSpinBox>(&rigging, "dsbPositionY")->GetStoredValue(), shown);
        QCOMPARE(Child<DoubleSpinBox>(&sources, "dsbPositionY")->GetStoredValue(), shown);
        RiggingPlotView view(&m_application, nullptr);
        QCOMPARE(view.GatherPrintData(array).originY, printed);
        SourcesView sourcesView(&m_application, nullptr);
        // The Sources page may print another number of decimals, so the part before the space is
        // read as a number instead of comparing the text.
        const QString alsoPrinted = sourcesView.GatherPrintData(array).positionY;
        QVERIFY2(
            std::abs(alsoPrinted.section(QLatin1Char(' '), 0, 0).toDouble() - shown) < 1e-9, qPrintable(alsoPrinted));
    }

    // The frame angle of a flown array reads alike in every place that
    // shows it (the Sources panel, the rigging plot's panel, both
    // printouts) after each command that changes it.
    void frameAngleReadsAlikeAfterEachCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("typed in the rigging plot's panel") << "typed";
        QTest::newRow("stepped in the Sources panel") << "stepped";
        QTest::newRow("auto splay") << "auto splay";
    }

    void frameAngleReadsAlikeAfterEachCommand()
    {
        QFETCH(QString, command);
        // Works on a copy in the temporary folder, so the example itself stays as it is.
        const QString path = TestSupport::CopyOfExampleProject(m_folder, QStringLiteral("Arena frame angle.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        Array array;
        // Keeps the first array that is flown and has the plain flown mounting. Once one is found,
        // the condition on the empty pointer lets the later ones pass by.
        for (const Array& each : Groups()->GetMainArrays(true))
            array = !array && each->IsFlown() && each->GetMounting() == Trevalo::MountingFlown ? each : array;
        QVERIFY(array);
        // A known angle to start from. It is read back through the rigging hardware, which is the
        // value the panels and printouts are compared with later.
        array->SetVerticalAngle(-3.0);
        QCOMPARE(array->GetRiggingHardwareVerticalAngle(), -3.0);
        // Both panels are opened before the command runs, so they have to follow the array and
        // cannot just read the new angle on being built.
        MainArraySettingsWidget sources(&m_application, nullptr);
        sources.SetMainArray(array);
        RiggingPlotMainArraySettingsWidget rigging(&m_application, nullptr);
        rigging.SetRelativeEditing(false);
        rigging.SetMainArrays({array});
        auto* riggingField = Child<DoubleSpinBox>(&rigging, "dsbFrameAngle");
        auto* sourcesField = Child<DoubleSpinBox>(&sources, "dsbVerticalAiming");
        QVERIFY(riggingField && sourcesField);
        if (command == QLatin1String("typed"))
        {
            QLineEdit* line = riggingField->GetLineEdit();
            // Selected first, so that the typed digits replace the old angle.
            line->selectAll();
            QTest::keyClicks(line, QStringLiteral("2.5"));
            QTest::keyClick(line, Qt::Key_Return);
        }
        else if (command == QLatin1String("stepped"))
        {
            // A click on a disabled button does nothing, which would surface below as an angle
            // that did not change. Checked here, the cause is named.
            QVERIFY(sourcesField->GetIncrementButton()->isEnabled());
            QTest::mouseClick(sourcesField->GetIncrementButton(), Qt::LeftButton);
        }
        else
        {
            QVERIFY(!array->CalculateAutoSplay().IsError());
        }
        const double angle = array->GetRiggingHardwareVerticalAngle();
        // Without a change the comparisons below would hold for panels that never update.
        QVERIFY2(std::abs(angle + 3.0) > 1e-6, "the command changed the angle");
        QCOMPARE(riggingField->GetStoredValue(), angle);
        QCOMPARE(sourcesField->GetStoredValue(), angle);
        RiggingPlotView view(&m_application, nullptr);
        const RiggingPrint::Formats formats(Units::Metric, 2);
        QCOMPARE(view.GatherPrintData(array).frameAngle, formats.Angle(angle));
        SourcesView sourcesView(&m_application, nullptr);
        const QString printed = sourcesView.GatherPrintData(array).angleValue;
        // Reads the number in front of the degree sign. The tolerance of 0.05 allows for a
        // printout rounded to one decimal.
        QVERIFY2(std::abs(printed.section(QChar(0x00B0), 0, 0).toDouble() - angle) < 0.05, qPrintable(printed));
    }

    void printDataOfAStack()
    {
        const Array array = MakeArray(Trevalo::MountingStacked, 4);
        QVERIFY(array);
        RiggingPlotView view(&m_application, nullptr);
        const RiggingPlotView::PrintData data = view.GatherPrintData(array);
        // For a stack the height line speaks of the stage or riser, not of the frame, and the
        // pick-point fields below hold dashes, as nothing hangs.
        QCOMPARE(data.heightLabel, QStringLiteral("Stage/riser height:"));
        for (const QString& text : {data.rearPickpointX, data.frontPickpointHole, data.singlePickpointLoad,
                 data.pickpointDistanceY, data.singlePickpointPosition})
            QCOMPARE(text, QStringLiteral("--"));
    }

    void cabinetLayoutPlan_data()
    {
        QTest::addColumn<QList<int>>("cabinets");
        // Per run: page * 10 + slot.
        QTest::addColumn<QList<int>>("places");
        // The group of 40 does not fit one column of 34, so it starts a page of its own and fills
        // two slots, 10 and 11. That leaves the group of 10 alone on the first page, and the last
        // three share the third.
        QTest::newRow("10, 40, 12, 8, 5: three pages")
            << QList<int>{10, 40, 12, 8, 5} << QList<int>{0, 10, 11, 20, 21, 22};
        QTest::newRow("34 shares its page") << QList<int>{34, 3} << QList<int>{0, 1};
        // 35 is one too many for a slot. It splits into 34 and 1 on the second page, and the group
        // after it starts a new page instead of taking the free slot.
        QTest::newRow("35 takes a page of its own") << QList<int>{3, 35, 3} << QList<int>{0, 10, 11, 20};
        // A page has three slots, so the fourth group goes to slot 0 of the second page, written
        // as 10.
        QTest::newRow("four of up to 34 take two pages") << QList<int>{34, 1, 2, 3} << QList<int>{0, 1, 2, 10};
        // 103 = 3 * 34 + 1: three full slots, and one cabinet on the next page.
        QTest::newRow("103 go on over the next page") << QList<int>{103} << QList<int>{0, 1, 2, 10};
        QTest::newRow("an empty group takes a slot") << QList<int>{0, 0} << QList<int>{0, 1};
    }

    void cabinetLayoutPlan()
    {
        QFETCH(QList<int>, cabinets);
        QFETCH(QList<int>, places);
        QList<int> planned;
        // Packs page and slot into one number, so the whole plan compares as a single list. This
        // works because there are fewer than ten slots to a page.
        for (const RiggingPlotView::CabinetRun& run : RiggingPlotView::PlanCabinetLayout(cabinets))
            planned << run.page * 10 + run.slot;
        QCOMPARE(planned, places);
    }

    void allSourcesPrintOnCountedPages_data()
    {
        QTest::addColumn<int>("arrays");
        QTest::addColumn<QList<int>>("groups");
        QTest::addColumn<int>("pages");
        QTest::newRow("5 arrays: one page") << 5 << QList<int>{} << 1;
        // A page takes five arrays: 6 need two pages, and 11 = 5 + 5 + 1 need three.
        QTest::newRow("6 arrays: two pages") << 6 << QList<int>{} << 2;
        QTest::newRow("11 arrays: three pages") << 11 << QList<int>{} << 3;
        // One page for the arrays and three for the groups, the same plan as the first row of
        // cabinetLayoutPlan_data().
        QTest::newRow("3 arrays and groups of 10, 40, 12, 8, 5: four pages") << 3 << QList<int>{10, 40, 12, 8, 5} << 4;
    }

    void allSourcesPrintOnCountedPages()
    {
        QFETCH(int, arrays);
        QFETCH(QList<int>, groups);
        QFETCH(int, pages);
        for (int i = 0; i < arrays; ++i)
            QVERIFY(MakeArray(Trevalo::MountingFlown, 3));
        for (int cabinets : groups)
            QVERIFY2(MakePoints(cabinets), qPrintable(QString::number(cabinets)));
        RiggingPlotView view(&m_application, nullptr);
        view.SetupUi();
        const QString path = Pdf(QStringLiteral("all-%1").arg(QTest::currentDataTag()));
        PrintoutReader::Print(path, QPageLayout::Landscape, [&](QPrinter* printer) {
            // Counted with the same printer that prints, as the count is asked for a given
            // printer. A failing comparison leaves just this lambda, so nothing would be printed
            // after it.
            QCOMPARE(view.PageCountOfAllSources(printer), pages);
            view.PrintAll(printer);
        });
        PrintoutReader pdf(path);
        QCOMPARE(pdf.Pages(), pages);
        for (int page = 1; page <= pages; ++page)
        {
            // Simplified, because the text read from a PDF can break lines or double spaces
            // between the page numbers and the title.
            const QString text = pdf.PageText(page).simplified();
            // The footer carries both the page and the total, so a wrong total shows on the first
            // page already.
            const QString footer = RiggingPrint::PageNumbers(page, pages) + QStringLiteral(" Rigging plot");
            QVERIFY2(text.contains(footer), qPrintable(text));
        }
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    }

    void pointSourcePrintoutContinues_data()
    {
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<QList<int>>("rows");
        // A page has 34 rows, so 34 cabinets just fit and the 35th opens a second page.
        QTest::newRow("34 cabinets: one page") << 34 << QList<int>{34};
        QTest::newRow("35 cabinets: 34 and 1") << 35 << QList<int>{34, 1};
        QTest::newRow("50 cabinets: 34 and 16") << 50 << QList<int>{34, 16};
    }

    void pointSourcePrintoutContinues()
    {
        QFETCH(int, cabinets);
        QFETCH(QList<int>, rows);
        const Points group = MakePoints(cabinets);
        QVERIFY2(group, qPrintable(QString::number(cabinets)));
        // The footer names the printed group, so it gets a name that can be looked for.
        group->SetName(QStringLiteral("Delays"));
        // PrintPointSource() takes no group as an argument; the one to print is chosen by the
        // selection.
        Groups()->SetSelectedSources({group});
        RiggingPlotView view(&m_application, nullptr);
        view.SetupUi();
        const QString path = Pdf(QStringLiteral("points-%1").arg(cabinets));
        PrintoutReader::Print(path, QPageLayout::Landscape, [&](QPrinter* printer) { view.PrintPointSource(printer); });
        PrintoutReader pdf(path);
        QCOMPARE(pdf.Pages(), rows.size());
        int first = 1;
        for (int page = 1; page <= rows.size(); ++page)
        {
            const QList<PrintoutReader::Word> words = pdf.Words(page, page);
            QStringList texts;
            for (const PrintoutReader::Word& word : words)
                texts << word.text;
            // The numbering runs on over the pages: with 50 cabinets the second page starts at 35
            // and ends at 35 + 16 - 1 = 50.
            const int last = first + rows.at(page - 1) - 1;
            QVERIFY2(texts.contains(QString::number(first)) && texts.contains(QString::number(last)),
                qPrintable(texts.join(QLatin1Char(' '))));
            // The number after the page's last row must be missing, which shows that the page
            // stops there. Past the last cabinet this is not asked, since that number could stand
            // on the page for another reason.
            QVERIFY(!texts.contains(QString::number(last + 1)) || last + 1 > cabinets);
            const QString footer = RiggingPrint::PageNumbers(page, rows.size()) + QStringLiteral(" Delays");
            QVERIFY2(pdf.PageText(page).simplified().contains(footer), qPrintable(pdf.PageText(page)));
            // The picture of the collision view with its heading belongs to the first page; the
            // pages after it go on with the table.
            QCOMPARE(pdf.PageText(page).contains(QLatin1String("Collision detection")), page == 1);
            first = last + 1;
        }
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    }

    void selectedArrayPrintsOnePage()
    {
        const Array array = MakeArray(Trevalo::MountingFlown, 6);
        QVERIFY(array);
        array->SetName(QStringLiteral("Main left"));
        Groups()->SetSelectedSources({array});
        RiggingPlotView view(&m_application, nullptr);
        view.SetupUi();
        const QString path = Pdf(QStringLiteral("selected"));
        PrintoutReader::Print(path, QPageLayout::Landscape, [&](QPrinter* printer) { view.Print(printer); });
        PrintoutReader pdf(path);
        const QList<PrintoutReader::Word> words = pdf.Words();
        QCOMPARE(pdf.Pages(), 1);
        // One label or more from each block of the page, from the title to the footer, so that a
        // block which is not drawn is missed by name.
        const QStringList labels{"Selected rigging plot: Main left", "Array data",
            "Position x:", "Horizontal aiming:", "Pickpoints", "Pickpt. hole:", "Overall dimensions",
            "depth (x):", "Comments", "Warning", "Load", "Rear pick:", "Total weight:", "Profile view",
            "Center of gravity", "Required space", "Rearmost cab.", "Foremost cab.", "Details",
            "01 / 01 Selected rigging plot: Main left"};
        const QStringList missing = PrintoutReader::MissingLabels(words, labels);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | ")) + QLatin1Char('\n') + pdf.Text()));
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    }

    void commentShowsWhereItIsCut_data()
    {
        // The printout: "array" the Rigging plot's of a main array,
        // "points" its point-source page, "sources" the Sources page's
        // point-source printout with the project's comment.
        QTest::addColumn<QString>("printout");
        // Left empty for the printouts of point-source groups, which do not use it.
        QTest::addColumn<QString>("series");
        QTest::addColumn<int>("length");
        // Number of letters in one word put in front of the others, or 0 for none. It has to be
        // wider than the box, which is why the point-source pages get 300 letters and the array's
        // page 150.
        QTest::addColumn<int>("longWord");
        QTest::addColumn<bool>("cut");
        const QString jasper = QStringLiteral("Jasper");
        const QString array = QStringLiteral("array");
        const QString points = QStringLiteral("points");
        const QString sources = QStringLiteral("sources");
        QTest::newRow("selected array, a short comment") << array << jasper << 60 << 0 << false;
        QTest::newRow("selected array, 2 000 characters") << array << jasper << 2000 << 0 << true;
        QTest::newRow("point-source group, a short comment") << points << QString() << 60 << 0 << false;
        QTest::newRow("point-source group, 2 000 characters") << points << QString() << 2000 << 0 << true;
        // Only a word wider than the box breaks inside; the rest of the
        // comment still wraps between words.
        QTest::newRow("selected array, a word longer than the line first") << array << jasper << 1994 << 150 << true;
        QTest::newRow("point-source group, a word longer than the line first")
            << points << QString() << 1994 << 300 << true;
        // A series without flying-adapter pickpoints starts the comment
        // higher: its box is taller than a quarter of the page.
        QTest::newRow("selected array without adapter pickpoints, 1 994 characters")
            << array << QStringLiteral("Garnet") << 1994 << 0 << true;
        QTest::newRow("Sources page, point-source group, a short comment") << sources << QString() << 60 << 0 << false;
        QTest::newRow("Sources page, point-source group, 2 000 characters")
            << sources << QString() << 2000 << 0 << true;
        QTest::newRow("Sources page, point-source group, a word longer than the line first")
            << sources << QString() << 1994 << 300 << true;
    }

    // A comment fills its box on paper, wrapped between words; one longer
    // than the box ends, where the box ends, after a whole word in an
    // ellipsis, so the reader knows there is more. Its words are of letters
    // no other text of the page has.
    void commentShowsWhereItIsCut()
    {
        QFETCH(QString, printout);
        QFETCH(QString, series);
        QFETCH(int, length);
        QFETCH(int, longWord);
        QFETCH(bool, cut);
        // These four letters mark the comment's words, so they can be picked out of the page again
        // by their spelling.
        const QString letters = QStringLiteral("qxzj");
        QStringList comment;
        if (longWord > 0)
            comment << QString(longWord, QLatin1Char('x'));
        // Each word is the number i + 64 written with the four letters as digits, lowest digit
        // first: 64 gives "qqqx" and 65 "xqqx". Starting at 64 makes them four letters or longer,
        // and different numbers give different words, so a word that is lost or moved on paper is
        // noticed.
        for (int i = 0; comment.join(QLatin1Char(' ')).size() < length; ++i)
        {
            QString word;
            for (int n = i + 64; n > 0; n /= 4)
                word += letters.at(n % 4);
            comment << word;
        }
        // Cut to the exact length, which may shorten the last word or leave a space at the end.
        // The list is therefore built again from the cut text, without empty parts.
        const QString text = comment.join(QLatin1Char(' ')).left(length);
        comment = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString path =
            Pdf(QStringLiteral("comment-%1-%2-%3-%4").arg(printout).arg(series).arg(length).arg(longWord));
        if (printout == QLatin1String("sources"))
        {
            // The Sources page prints the project's comment, while the rigging printouts in the
            // other branch print the comment kept with the views.
            m_application.GetProject()->SetComments(text);
            const Points group = MakePoints(4);
            QVERIFY(group);
            Groups()->SetSelectedSources({group});
            SourcesView view(&m_application, nullptr);
            view.SetupUi();
            PrintoutReader::Print(
                path, QPageLayout::Landscape, [&](QPrinter* printer) { view.PrintPointSourceGroup(printer); });
        }
        else
        {
            Views()->SetRiggingComment(text);
            RiggingPlotView view(&m_application, nullptr);
            view.SetupUi();
            if (printout == QLatin1String("points"))
            {
                const Points group = MakePoints(4);
                QVERIFY(group);
                Groups()->SetSelectedSources({group});
                PrintoutReader::Print(
                    path, QPageLayout::Landscape, [&](QPrinter* printer) { view.PrintPointSource(printer); });
            }
            else
            {
                const Array array = MakeArray(Trevalo::MountingFlown, 6, series);
                // Also fails when the row's series is not among the plugins, as MakeArray() then
                // gives null.
                QVERIFY(array);
                Groups()->SetSelectedSources({array});
                PrintoutReader::Print(path, QPageLayout::Landscape, [&](QPrinter* printer) { view.Print(printer); });
            }
        }
        PrintoutReader pdf(path);
        // Nothing else of the page is covered, the hoist warning below the
        // array's comment least of all.
        const QList<PrintoutReader::Word> words = pdf.Words(1, 1);
        // A comment running out of its box would land on other texts, so no two words of the page
        // may overlap.
        const QStringList overlaps = PrintoutReader::OverlappingWords(words);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
        // Matches words made of the four letters alone, with the ellipsis if there is one. Labels
        // such as "x:" do not match because of the colon.
        const QRegularExpression ofTheComment(QStringLiteral("^[qxzj]+(\\.\\.\\.)?$"));
        QList<PrintoutReader::Word> printed;
        for (const PrintoutReader::Word& word : words)
        {
            if (ofTheComment.match(word.text).hasMatch())
                printed << word;
        }
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        QVERIFY(!printed.isEmpty());
        // The ellipsis has to be there when the comment is cut and must be missing when it fits.
        QCOMPARE(printed.last().text.endsWith(QLatin1String("...")), cut);
        // Taken off, so the last printed word can be compared with the comment like the others.
        printed.last().text.remove(QStringLiteral("..."));
        // Each printed piece, in reading order, is a whole word of the
        // comment, or a piece of the one word wider than the box; the line
        // a piece ends ends between words.
        int next = 0;
        QString piece;
        for (const PrintoutReader::Word& word : printed)
        {
            QVERIFY2(next < comment.size(), qPrintable(word.text));
            // Pieces are joined until they make up the word that is due. An ordinary word is
            // complete with its first piece, while the long one is gathered over several lines.
            piece += word.text;
            QVERIFY2(comment.at(next).startsWith(piece), qPrintable(piece + QStringLiteral(" | ") + comment.at(next)));
            // A piece that does not complete its word is allowed for the word of longWord letters
            // alone. Where longWord is 0, no word has that size, so a break inside any word fails.
            if (piece == comment.at(next))
            {
                piece.clear();
                ++next;
            }
            else
                QVERIFY2(comment.at(next).size() == longWord,
                    qPrintable(QStringLiteral("a line ends inside '%1' with '%2'").arg(comment.at(next), piece)));
        }
        // Something left over here means that the text stopped inside a word, before the ellipsis.
        QVERIFY2(piece.isEmpty(), qPrintable(QStringLiteral("the ellipsis follows part of a word: ") + piece));
        // Words remain unprinted exactly when the comment is cut, which ties the ellipsis to text
        // that is really missing.
        QCOMPARE(next < comment.size(), cut);
        if (!cut)
            return;
        // A box that showed a few words and an ellipsis would pass the checks so far, so more than
        // 20 whole words are asked for.
        QVERIFY2(next > 20, qPrintable(QString::number(next)));
        // The box is full: below the comment's last line there is no room
        // for another one before what follows the box (the hoist warning,
        // or the page's footer). The Sources page's box has a height of its
        // own.
        if (printout == QLatin1String("sources"))
            return;
        const PrintoutReader::Word& last = printed.last();
        // What follows the box: the 01 of the page number in the footer on the point-source page,
        // and the warning on the array's page.
        const QString below = printout == QLatin1String("points") ? QStringLiteral("01") : QStringLiteral("Warning");
        // The largest double stands for not found, and is checked for before the distance is used.
        double following = std::numeric_limits<double>::max();
        for (const PrintoutReader::Word& word : words)
        {
            // The same word may occur higher up on the page. Counting those below the comment, and
            // of these the nearest, gives the real neighbour of the box.
            if (word.text == below && word.box.top() > last.box.bottom())
                following = std::min(following, word.box.top());
        }
        QVERIFY2(following < std::numeric_limits<double>::max(), qPrintable(below));
        // With two line heights or more left, another line would have fitted, and the comment
        // would have been cut too early.
        QVERIFY2(following - last.box.bottom() < 2.0 * last.box.height(),
            qPrintable(QStringLiteral("%1 pt free below the comment, lines of %2 pt")
                           .arg(following - last.box.bottom())
                           .arg(last.box.height())));
    }

    void rulesAreOneDevicePixelAtLeast_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("width");
        QTest::newRow("72 dpi") << 72 << 1;
        // The widths agree with dpi / 150 in whole numbers, but at least 1: 149 / 150 would give 0
        // and is raised to 1, while 1200 / 150 gives 8.
        QTest::newRow("149 dpi") << 149 << 1;
        QTest::newRow("300 dpi") << 300 << 2;
        QTest::newRow("1200 dpi") << 1200 << 8;
    }

    void rulesAreOneDevicePixelAtLeast()
    {
        QFETCH(int, dpi);
        QFETCH(int, width);
        QCOMPARE(RiggingPrint::PenUnit(dpi), width);
    }

    // ---- pictures ----

    void picturesOfThePageAndPanels_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }

    void picturesOfThePageAndPanels()
    {
        QFETCH(bool, dayMode);
        m_application.GetPreferences()->SetDayMode(dayMode);
        // The preference and the style sheet are set separately, as the tests run without the main
        // window's own styling.
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(dayMode));
        const QString folder = TestSupport::ReviewPictureFolder(QStringLiteral("rigging"));
        const QString look = dayMode ? QStringLiteral("day") : QStringLiteral("night");
        // Pictures from a display with a pixel ratio of 2 get names of their own and do not
        // replace the others.
        const QString ratio = ShortTexts() ? QStringLiteral("_ratio2") : QString();
        // The example project: its paired main array and its front fills.
        const QString path = TestSupport::CopyOfExampleProject(m_folder, QStringLiteral("Arena-%1.kvpr").arg(look));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QCOMPARE(m_application.GetProject()->GetName(), QStringLiteral("Arena"));
        const QList<Array> arrays = Groups()->GetMainArrays(true);
        const QList<Points> groups = Groups()->GetPointSourceGroups(true);
        // The pictures need one array and one point-source group, and the pair checked below
        // brings the (L) texts into view.
        QVERIFY(!arrays.isEmpty() && !groups.isEmpty());
        const Array array = arrays.first();
        QVERIFY(array->IsPair());
        const Points points = groups.first();
        RiggingPlotView view(&m_application, nullptr);
        view.SetupUi();
        view.Update();
        view.resize(1300, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The selection is cleared first, so that choosing the array is a change even if loading
        // had selected it already.
        Groups()->SetSelectedSources({});
        Groups()->SetSelectedSources({array});
        // Lets pending layout and paint events run, so the picture shows the page as it is after
        // the selection.
        QCoreApplication::processEvents();
        QVERIFY(TextOf(&view, "lblRequiredSpace_OverallDimensions").endsWith(QLatin1String(" m")));
        QVERIFY(view.grab().save(QStringLiteral("%1/page_array_%2%3.png").arg(folder, look, ratio)));
        Groups()->SetSelectedSources({points});
        QCoreApplication::processEvents();
        QVERIFY(Child<QPushButton>(&view, "pbDisplayCollisionView")->isChecked());
        QVERIFY(view.grab().save(QStringLiteral("%1/page_collision_%2%3.png").arg(folder, look, ratio)));

        RiggingPlotMainArraySettingsWidget panel(&m_application, nullptr);
        panel.SetMainArrays({array});
        // The panels are not on screen and so get no size from a window; they take the one they
        // ask for.
        panel.resize(panel.sizeHint());
        QVERIFY(panel.grab().save(QStringLiteral("%1/panel_mainarray_%2%3.png").arg(folder, look, ratio)));
        RiggingPlotPointSourceGroupSettingsWidget pointsPanel(&m_application, nullptr);
        pointsPanel.SetPointSourceGroup(points);
        pointsPanel.resize(pointsPanel.sizeHint());
        QVERIFY(pointsPanel.grab().save(QStringLiteral("%1/panel_pointsources_%2%3.png").arg(folder, look, ratio)));
        // The style sheet belongs to the whole application and would change the text widths that
        // other tests measure.
        qApp->setStyleSheet(QString());
        m_application.SetChanged(false);
    }

    // The required-space page of a fixed array, by day, at a fixed size
    // and font.
    void requiredSpacePageLooksAsBefore()
    {
        // Holds the font for the picture for as long as it is in scope, so it has to be created
        // before the view and stay until the picture is taken.
        TestSupport::ControlImageFont font;
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(true));
        const Array array = MakeArray(Trevalo::MountingFlown, 8);
        QVERIFY(array);
        array->SetPair(true);
        RiggingPlotView view(&m_application, nullptr);
        view.SetupUi();
        // Fixed, because a window that came out a little larger or smaller would move the whole
        // diagram against the control image.
        view.setFixedSize(1200, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // A new group is selected as it is added: the diagrams learn of
        // the selection from its change.
        Groups()->SetSelectedSources({});
        Groups()->SetSelectedSources({array});
        view.Update();
        QCoreApplication::processEvents();
        // The diagram is an OpenGL widget: the page's picture holds it.
        auto* page = Child<QWidget>(&view, "frmTopView");
        const QImage image = view.grab().toImage().copy(QRect(page->mapTo(&view, QPoint(0, 0)), page->size()));
        // Taken back before the comparison, so the style is gone even when the check below fails
        // and returns.
        qApp->setStyleSheet(QString());
        // Displays with a pixel ratio of 2 have a control image of their own, as the picture has
        // more pixels and the legend its short texts.
        const QString mismatch = TestSupport::CheckControlImage(image,
            ShortTexts() ? QStringLiteral("rigging_required_space_ratio2") : QStringLiteral("rigging_required_space"),
            24, 600);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
};

int main(int argc, char** argv)
{
    // The test class needs an Application in its constructor, so the usual Qt Test main macros,
    // which create the object without arguments, cannot be used.
    return TestSupport::RunWithApplication<TestRiggingPlot>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_riggingplot.moc"
