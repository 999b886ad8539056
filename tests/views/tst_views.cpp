/*
 * Drives the program's pages and the source-groups dock as real widgets on a test project and
 * checks titles, pictures, printouts, selection, renaming and remembered sizes. Page factories and
 * print functions travel through the QtTest tables as std::function values, so one test body
 * serves several page classes. Around each row, init builds a new project fixture and starts
 * collecting Qt's warnings, and cleanup ends both. Widgets are given a pointer to the fixture's
 * application, so a test has to destroy them before it returns. The temporary folder and the
 * settings in it last for the whole run.
 */
#include "../support/ReviewPictures.h"
#include "../projectfile/ProjectFileFixture.h"
#include "../widgets/WidgetTestSupport.h"
#include "Acoustics/UI/AlignView.h"
#include "Application/Controller/ViewManager.h"
#include "Application/UI/ApplicationStyle.h"
#include "Acoustics/UI/C3dPlotView.h"
#include "Devices/UI/DevicesView.h"
#include "Export/UI/PartListView.h"
#include "Mechanics/UI/RiggingPlotView.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/UI/SnapshotView.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/UI/SourceGroupsDockTableView.h"
#include "SourceGroups/UI/SourceGroupsDockWidget.h"
#include "SourceGroups/UI/SourcesView.h"
#include "Utility/UI/TabDockWidget.h"
#include "Utility/UI/ViewTitle.h"
#include "Venue/Controller/VenueGeometryQueries.h"
#include "Venue/UI/VenueView.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
using PageFactory = std::function<QWidget*(ApplicationExtended_Interface*)>;
using ViewPrintout = std::function<void(QWidget*, QPrinter*)>;

// Makes a factory for pages that need SetupUi after construction. The page has no parent, so
// whoever calls the factory owns it; the tests put it into a unique_ptr at once.
template <class View>
PageFactory Page()
{
    return [](ApplicationExtended_Interface* application) -> QWidget* {
        auto* view = new View(application, nullptr);
        view->SetupUi();
        return view;
    };
}

// Turns a print method of one page class into a function on QWidget, so that methods of different
// classes fit one column. The cast back to View is unchecked: a row has to pair PrintOf with a
// factory or widget of the same class.
template <class View>
ViewPrintout PrintOf(void (View::*print)(QPrinter*))
{
    return [print](QWidget* page, QPrinter* printer) { (static_cast<View*>(page)->*print)(printer); };
}

// Counts the different pixel values as a cheap sign that something was painted. Each pixel is read
// as one QRgb, so the image must have a 32-bit format.
int DistinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
    {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            colours.insert(line[x]);
    }
    return colours.size();
}

// Warnings Qt gives while the test builds widgets (a bad connection among
// them).
QStringList g_warnings;
// Qt takes a plain function as its message handler, with no place for a context object, which is
// why the list it fills is global. Debug and info messages are dropped while it is installed.
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_warnings << message;
}
} // namespace

// Both function types become column types through these declarations, which must stand at global
// scope, outside the unnamed namespace, and before the first addColumn that uses them.
Q_DECLARE_METATYPE(PageFactory)
Q_DECLARE_METATYPE(ViewPrintout)

class TestViews : public QObject
{
    Q_OBJECT

private:
    // Declared before the project fixture, so it is constructed earlier and destroyed later.
    TestSupport::ToolkitFixture m_toolkit;
    // Holds a project just between init and cleanup, so no group, selection or comment passes from
    // one row to the next.
    std::unique_ptr<TestSupport::ProjectFixture> m_fixture;
    // Lives as long as the test object and is deleted with it. Since rows share it, files written
    // here need names that do not collide.
    QTemporaryDir m_folder;

    // Points into m_fixture, so it is valid from init until cleanup and must not be kept longer.
    ApplicationExtended_Interface* Application() { return &m_fixture->application; }
    SourceGroupsManager* Groups() { return m_fixture->project.GetSourceGroupsManager(); }

    // Goes through the project's manager, as a group has to be listed there before the pages and
    // the dock can show it. A null group is handed back as it is, without a name being set.
    QSharedPointer<SourceGroup_Abstract> AddGroup(Trevalo::SourceGroupType type, const QString& name)
    {
        QSharedPointer<SourceGroup_Abstract> group = Groups()->AddSourceGroup(type);
        if (group)
            group->SetName(name);
        return group;
    }

private slots:
    // Runs once, before the first init. The names, the INI format and the path together send a
    // default-constructed QSettings to the temporary folder, so the tests neither read nor
    // overwrite the settings of the user who runs them. The default format has to be INI because
    // the path is redirected for that format alone.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TrevaloTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_views"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.filePath(QStringLiteral("settings")));
    }

    // Runs before every data row, not just once per test. The handler is installed last, so
    // messages given while the fixture is built do not count, and the list is emptied because it
    // is global and would still hold those of the row before.
    void init()
    {
        m_fixture = std::make_unique<TestSupport::ProjectFixture>();
        g_warnings.clear();
        qInstallMessageHandler(CollectWarnings);
    }

    // Takes the handler away before the project is torn down, so messages from the teardown are
    // not collected. A null handler puts Qt's default one back.
    void cleanup()
    {
        qInstallMessageHandler(nullptr);
        m_fixture.reset();
    }

    // Each row pairs a factory with the title its page must show. The snapshot page gets a factory
    // of its own because its constructor already builds the page, so there is no SetupUi step as
    // in Page.
    void everyPageShowsItsTitle_data()
    {
        QTest::addColumn<PageFactory>("factory");
        QTest::addColumn<QString>("title");
        QTest::newRow("venue") << Page<VenueView>() << QStringLiteral("Venue");
        QTest::newRow("alignment") << Page<AlignView>() << QStringLiteral("Alignment");
        QTest::newRow("3D plot") << Page<C3dPlotView>() << QStringLiteral("3D plot");
        QTest::newRow("rigging plot") << Page<RiggingPlotView>() << QStringLiteral("Rigging plot");
        QTest::newRow("devices") << Page<DevicesView>() << QStringLiteral("Amplifiers");
        QTest::newRow("snapshots, built by its constructor") << PageFactory(
            [](ApplicationExtended_Interface* application) -> QWidget* {
                return new SnapshotView(application, nullptr);
            }) << QStringLiteral("Snapshots");
        QTest::newRow("parts list") << Page<PartListView>() << QStringLiteral("Parts list");
    }

    void everyPageShowsItsTitle()
    {
        QFETCH(PageFactory, factory);
        QFETCH(QString, title);
        // The unique_ptr destroys the page at the end of the test, before cleanup deletes the
        // application it points to.
        std::unique_ptr<QWidget> page(factory(Application()));
        const QList<ViewTitle*> titles = page->findChildren<ViewTitle*>();
        // A failed QCOMPARE leaves the test at once, so first() below is never called on an empty
        // list.
        QCOMPARE(titles.size(), 1);
        QCOMPARE(titles.first()->GetTitle(), title);
        QVERIFY(!titles.first()->GetDescription().isEmpty());
        page->resize(800, 500);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // A blank page would be one or two colours.
        QVERIFY2(DistinctColours(page->grab().toImage()) > 8, qPrintable(title));
        // Comes last so that it covers warnings from construction, layout and painting alike, and
        // prints them when it fails.
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    }

    void everyPageShowsItsTitleByDayAndNight_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }

    // Under the program's own style sheets; the pictures stay in the build
    // folder to be looked at.
    void everyPageShowsItsTitleByDayAndNight()
    {
        QFETCH(bool, dayMode);
        // Set before the pages are built, so that they are laid out and painted under it from the
        // start.
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(dayMode));
        const QString folder = TestSupport::ReviewPictureFolder(QStringLiteral("pages"));
        AddGroup(Trevalo::SourceGroupPointSource, QStringLiteral("Front fill"));
        const QList<std::pair<QString, PageFactory>> pages{{QStringLiteral("venue"), Page<VenueView>()},
            {QStringLiteral("sources"), Page<SourcesView>()}, {QStringLiteral("alignment"), Page<AlignView>()},
            {QStringLiteral("3dplot"), Page<C3dPlotView>()}, {QStringLiteral("rigging"), Page<RiggingPlotView>()},
            {QStringLiteral("devices"), Page<DevicesView>()}, {QStringLiteral("partlist"), Page<PartListView>()}};
        // Starts as a null image, which differs from any painted one, so the first page passes the
        // comparison. Later pages are compared with their direct predecessor, which catches a page
        // that paints the same picture as the one before.
        QImage previous;
        for (const auto& page : pages)
        {
            std::unique_ptr<QWidget> widget(page.second(Application()));
            widget->resize(800, 500);
            const QImage picture = widget->grab().toImage();
            // Saved ahead of the two checks, so the picture of a page that fails them can still be
            // looked at. The name joins page and mode, for example venue_day.png, which keeps the
            // two rows from overwriting each other.
            QVERIFY(
                picture.save(QStringLiteral("%1/%2_%3.png")
                                 .arg(folder, page.first, dayMode ? QStringLiteral("day") : QStringLiteral("night"))));
            QVERIFY2(DistinctColours(picture) > 8, qPrintable(page.first));
            QVERIFY2(picture != previous, qPrintable(page.first));
            previous = picture;
        }
        SourceGroupsDockWidget dock(Application(), nullptr, DockWidget::Dock);
        dock.resize(400, 500);
        QVERIFY(dock.grab().save(
            QStringLiteral("%1/dock_%2.png").arg(folder, dayMode ? QStringLiteral("day") : QStringLiteral("night"))));
        // The style sheet belongs to the application and not to a widget, so it would otherwise go
        // on to the tests that follow.
        qApp->setStyleSheet(QString());
    }

    // Gives the first of the two sizes and whether the page should take the list. The second size
    // depends on the real width of the splitter, so the test works it out.
    void venueSplitterTakesOnlyUsableSizes_data()
    {
        // The first size; the second fills the splitter. -1: an empty list.
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("taken");
        // The left area is at least as wide as its element table.
        QTest::newRow("remembered sizes are taken") << 760 << true;
        QTest::newRow("an empty list changes nothing") << -1 << false;
        QTest::newRow("a first entry of 0 changes nothing") << 0 << false;
    }

    void venueSplitterTakesOnlyUsableSizes()
    {
        QFETCH(int, first);
        QFETCH(bool, taken);
        VenueView view(Application(), nullptr);
        // The call must be harmless this early, and the sizes given here are not checked later.
        view.Activate({150, 450}); // before SetupUi there is no splitter
        view.SetupUi();
        view.resize(1800, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Sets a known start and reads it back, since a splitter may adjust what it is given to
        // its width and the minimum sizes of its areas. The window is shown first, as sizes mean
        // little before the layout has run.
        view.GetSplitter()->setSizes({900, 900});
        const QList<int> before = view.GetSplitter()->sizes();
        // The new sizes add up to what the splitter already holds, so it has no reason to rescale
        // them and they can be compared exactly. With a total of 1790, say, a first size of 760
        // gives 760 and 1030, while 0 gives 0 and 1790, which must be ignored.
        const int total = before.at(0) + before.at(1);
        const QList<int> sizes = first < 0 ? QList<int>{} : QList<int>{first, total - first};
        view.Activate(sizes);
        QCOMPARE(view.GetSplitter()->sizes(), taken ? sizes : before);
    }

    // The landscape column tells how the printer should stand afterwards, starting from portrait:
    // the point-source group turns it, the other printouts leave it alone. The written column
    // tells whether a file should appear at all.
    void printoutsWriteOnePdf_data()
    {
        QTest::addColumn<PageFactory>("factory");
        QTest::addColumn<ViewPrintout>("print");
        QTest::addColumn<bool>("landscape");
        // The selected main array's rigging plot prints nothing without one.
        QTest::addColumn<bool>("written");
        QTest::newRow("point-source group in landscape")
            << Page<SourcesView>() << PrintOf(&SourcesView::PrintPointSourceGroup) << true << true;
        QTest::newRow("SUB array keeps the printer's orientation")
            << Page<SourcesView>() << PrintOf(&SourcesView::PrintSubArrayDesign) << false << true;
        QTest::newRow("alignment") << Page<AlignView>() << PrintOf(&AlignView::Print) << false << true;
        QTest::newRow("3D plot") << Page<C3dPlotView>() << PrintOf(&C3dPlotView::Print) << false << true;
        QTest::newRow("rigging plot of the selection")
            << Page<RiggingPlotView>() << PrintOf(&RiggingPlotView::Print) << false << false;
        QTest::newRow("rigging plot of all sources")
            << Page<RiggingPlotView>() << PrintOf(&RiggingPlotView::PrintAll) << false << true;
        QTest::newRow("rigging plot of a point-source group")
            << Page<RiggingPlotView>() << PrintOf(&RiggingPlotView::PrintPointSource) << false << true;
        QTest::newRow("amplifier configurations")
            << Page<DevicesView>() << PrintOf(&DevicesView::Print) << false << true;
        QTest::newRow("detailed part list") << Page<PartListView>() << PrintOf(&PartListView::Print) << false << true;
        QTest::newRow("summarized part list")
            << Page<PartListView>() << PrintOf(&PartListView::PrintTotal) << false << true;
    }

    void printoutsWriteOnePdf()
    {
        QFETCH(PageFactory, factory);
        QFETCH(ViewPrintout, print);
        QFETCH(bool, landscape);
        QFETCH(bool, written);
        std::unique_ptr<QWidget> page(factory(Application()));
        // Named after the row, since the folder outlives it: a file left by another printout would
        // spoil the check that nothing was written.
        const QString path = m_folder.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // Fixes the starting point, so that landscape after printing can only come from the
        // printout itself.
        printer.setPageOrientation(QPageLayout::Portrait);
        print(page.get(), &printer);
        QCOMPARE(printer.pageLayout().orientation() == QPageLayout::Landscape, landscape);
        // A printout with nothing to show must not even start on the printer, as that would create
        // the file.
        if (!written)
        {
            QVERIFY(!QFile::exists(path));
            return;
        }
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file begins with these five bytes, so an empty or broken-off file fails here. The
        // contents of the pages are not checked.
        QVERIFY(pdf.read(5).startsWith("%PDF-"));
    }

    void mainArrayPrintoutsPrintOnlyForAMainArray_data()
    {
        QTest::addColumn<ViewPrintout>("print");
        QTest::newRow("setup") << PrintOf(&SourcesView::PrintMainArraySetup);
        QTest::newRow("acoustic data") << PrintOf(&SourcesView::PrintMainArrayAcoustic);
    }

    // Selects a SUB array and asks for the printouts of a main array, which must then do nothing.
    // Both rows can use the same file name because neither may create the file.
    void mainArrayPrintoutsPrintOnlyForAMainArray()
    {
        QFETCH(ViewPrintout, print);
        AddGroup(Trevalo::SourceGroupSubArray, QStringLiteral("SUB"));
        Groups()->SetSelectedSources(Groups()->GetSourceGroups(true, true, false, true));
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        const QString path = m_folder.filePath(QStringLiteral("setup.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // A printout that backs out has to leave the printer untouched, so the orientation set
        // here must still be there at the end.
        printer.setPageOrientation(QPageLayout::Landscape);
        print(&view, &printer);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    }

    // The page is neither activated nor rebuilt between the two checks, so it has to follow a
    // change of the project's selection by itself. An empty selection shows a fixed text in place
    // of a name.
    void sourcesPageFollowsTheSelection()
    {
        const QSharedPointer<SourceGroup_Abstract> group =
            AddGroup(Trevalo::SourceGroupSubArray, QStringLiteral("Sub L"));
        Groups()->SetSelectedSources({});
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        QCOMPARE(view.GetShownSourceGroupName(), QStringLiteral("No source group selected"));
        Groups()->SetSelectedSources({group});
        QCOMPARE(view.GetShownSourceGroupName(), QStringLiteral("Sub L"));
    }

    // The view is exported without ever being shown, and its 320 by 200 pixels must not shape the
    // picture. A path in a folder that does not exist has to give false; the folder is not created
    // on the way.
    void pictureOfThe3dPlotIsWritten()
    {
        C3dPlotView view(Application(), nullptr);
        view.SetupUi();
        view.resize(320, 200);
        const QString path = m_folder.filePath(QStringLiteral("plot.png"));
        QVERIFY(view.ExportPng(path));
        // The page's picture has its own size, whatever the page's.
        QCOMPARE(QImage(path).size(), QSize(3600, 2400));
        QVERIFY(!view.ExportPng(m_folder.filePath(QStringLiteral("no such folder/plot.png"))));
    }

    // A picture written over an older one takes its place only once whole:
    // a viewer that was reading the older picture reads it to its end, and
    // never the start of one with the end of the other.
    void pictureOfThe3dPlotReplacesAnOlderOneWhole()
    {
        C3dPlotView view(Application(), nullptr);
        view.SetupUi();
        const QString path = m_folder.filePath(QStringLiteral("replaced.png"));
        // One flat colour makes the old picture easy to tell from the plot, and its size differs
        // from the exported one as well.
        QImage older(640, 480, QImage::Format_RGB32);
        older.fill(QColor(200, 30, 30));
        QVERIFY(older.save(path, "PNG"));
        QFile viewer(path);
        // Unbuffered, so the second half really comes from the file after the export. A buffered
        // file might already hold it in memory, and the test would pass even if the file had been
        // overwritten in place.
        QVERIFY(viewer.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        QByteArray read = viewer.read(viewer.size() / 2);
        QVERIFY(view.ExportPng(path));
        // The open file must still lead to the old contents: both halves together have to decode
        // to the red picture, while opening the path anew gives the new one.
        read += viewer.readAll();
        QCOMPARE(QImage::fromData(read, "PNG"), older);
        QCOMPARE(QImage(path).size(), QSize(3600, 2400));
    }

    // The name column is what the group should be called afterwards. The last row expects Sub R,
    // the name the group starts with in the test, because blanks alone count as no name.
    void dockListsTheGroupsAndRenamesInPlace_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("a new name is taken") << QStringLiteral("Front fill") << QStringLiteral("Front fill");
        QTest::newRow("blanks around it are dropped") << QStringLiteral("  Delay ") << QStringLiteral("Delay");
        QTest::newRow("an empty name keeps the old one") << QStringLiteral("   ") << QStringLiteral("Sub R");
    }

    // Follows one rename from the editor in the table to the project and back into the dock's
    // list. The renamed group is the second of two, which shows that row and group are matched
    // rather than the first one taken.
    void dockListsTheGroupsAndRenamesInPlace()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        AddGroup(Trevalo::SourceGroupPointSource, QStringLiteral("Sub L"));
        const QSharedPointer<SourceGroup_Abstract> renamed =
            AddGroup(Trevalo::SourceGroupPointSource, QStringLiteral("Sub R"));
        // Clears the selection first, as the rename call on the next lines must find nothing to
        // act on.
        Groups()->SetSelectedSources({});
        SourceGroupsDockWidget dock(Application(), nullptr, DockWidget::Dock);
        QCOMPARE(dock.GetSourceGroupNames(), (QStringList{QStringLiteral("Sub L"), QStringLiteral("Sub R")}));
        dock.RenameSelectedSourceGroup(); // nothing selected: no editor
        QAbstractItemView* table = dock.GetSourceTable();
        // The name's editor, once open, is the widget of the name cell.
        QVERIFY(!table->indexWidget(table->model()->index(1, 2)));
        Groups()->SetSelectedSources({renamed});
        // The selection was made in the project, so this shows it arriving in the table, where the
        // second group is row 1.
        QVERIFY(dock.GetSourceTable()->selectionModel()->isRowSelected(1, QModelIndex()));
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        // The editor has to get the keyboard, so the dock is shown and activated before the rename
        // begins.
        dock.activateWindow();
        dock.RenameSelectedSourceGroup();
        auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(1, 2)));
        QVERIFY(editor);
        editor->setText(typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor's text through a queued call.
        QCoreApplication::processEvents();
        // Checked in the project and in the list, since an editor could change the text on screen
        // without renaming the group.
        QCOMPARE(renamed->GetName(), name);
        QCOMPARE(dock.GetSourceGroupNames().at(1), name);
    }

    // The opposite way to the rename test: a row is selected in the table, with nothing selected
    // before, and the project has to report the group of that row.
    void dockSelectionReachesTheProject()
    {
        AddGroup(Trevalo::SourceGroupPointSource, QStringLiteral("Sub L"));
        const QSharedPointer<SourceGroup_Abstract> second =
            AddGroup(Trevalo::SourceGroupPointSource, QStringLiteral("Sub R"));
        Groups()->SetSelectedSources({});
        SourceGroupsDockWidget dock(Application(), nullptr, DockWidget::View);
        QAbstractItemView* table = dock.GetSourceTable();
        table->selectionModel()->select(
            table->model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCOMPARE(Groups()->GetSelectedSources(), (QList<QSharedPointer<SourceGroup_Abstract>>{second}));
    }

    // Shift with the arrow keys grows and shrinks the range from the
    // clicked row as a user walks it, though each step goes through the
    // project and comes back as the list's selection.
    void keysGrowAndShrinkTheListsRange_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        const int down = Qt::Key_Down;
        const int up = Qt::Key_Up;
        const int shift = int(Qt::ShiftModifier);
        QTest::newRow("three steps down") << QList<int>{shift | down, shift | down, shift | down} << 0 << 3;
        QTest::newRow("down then back one")
            << QList<int>{shift | down, shift | down, shift | down, shift | up} << 0 << 2;
        QTest::newRow("a move, then a range") << QList<int>{down, shift | down, shift | down} << 1 << 3;
        QTest::newRow("a move back, a range up") << QList<int>{down, down, down, shift | up, shift | up} << 1 << 3;
    }

    void keysGrowAndShrinkTheListsRange()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, first);
        QFETCH(int, last);
        QList<QSharedPointer<SourceGroup_Abstract>> groups;
        for (int i = 0; i < 5; ++i)
            groups << AddGroup(Trevalo::SourceGroupPointSource, QStringLiteral("Fill %1").arg(i));
        Groups()->SetSelectedSources({});
        SourceGroupsDockWidget dock(Application(), nullptr, DockWidget::View);
        dock.resize(600, 400);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        QAbstractItemView* table = dock.GetSourceTable();
        const QRect firstRow = table->visualRect(table->model()->index(0, 2));
        // The click makes row 0 both the selection and the fixed end for the keys that follow.
        // Mouse events of an item view go to its viewport, key events to the view itself.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, firstRow.center());
        QCOMPARE(Groups()->GetSelectedSources(), groups.mid(0, 1));
        // The mask splits the packed value again: the bits inside it are the modifier, the rest is
        // the key.
        for (const int key : keys)
            QTest::keyClick(table, Qt::Key(key & ~int(Qt::KeyboardModifierMask)),
                Qt::KeyboardModifiers(key & int(Qt::KeyboardModifierMask)));
        // Converts the inclusive range into a start and a count: 1 and 3 give mid(1, 3), the
        // groups of rows 1, 2 and 3. The order is that of the list, even when the range was walked
        // upwards.
        QCOMPARE(Groups()->GetSelectedSources(), groups.mid(first, last - first + 1));
        // Looks at every row of the table too, so that a selection which is right in the project
        // but wrong on screen is found.
        for (int row = 0; row < 5; ++row)
            QCOMPARE(table->selectionModel()->isRowSelected(row, QModelIndex()), row >= first && row <= last);
    }

    // Sources, alignment and 3D plot form one set with common sizes, while the rigging plot and
    // the devices each keep their own. A row names the page that stores, the pages that must then
    // know the sizes and some that must not.
    void dockRemembersSizesPerPage_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<QList<int>>("sharing");
        QTest::addColumn<QList<int>>("untouched");
        const QList<int> threePages{ApplicationExtended_Interface::ViewSources,
            ApplicationExtended_Interface::ViewAlignment, ApplicationExtended_Interface::View3dPlot};
        QTest::newRow("sources share with alignment and 3D plot")
            << int(ApplicationExtended_Interface::ViewSources) << threePages
            << QList<int>{ApplicationExtended_Interface::ViewRiggingPlot, ApplicationExtended_Interface::ViewDevices};
        QTest::newRow("3D plot shares with sources and alignment")
            << int(ApplicationExtended_Interface::View3dPlot) << threePages
            << QList<int>{ApplicationExtended_Interface::ViewDevices};
        QTest::newRow("rigging plot keeps its own")
            << int(ApplicationExtended_Interface::ViewRiggingPlot)
            << QList<int>{ApplicationExtended_Interface::ViewRiggingPlot} << threePages;
        QTest::newRow("devices keep their own")
            << int(ApplicationExtended_Interface::ViewDevices) << QList<int>{ApplicationExtended_Interface::ViewDevices}
            << QList<int>{ApplicationExtended_Interface::ViewRiggingPlot, ApplicationExtended_Interface::ViewSources};
    }

    void dockRemembersSizesPerPage()
    {
        QFETCH(int, left);
        QFETCH(QList<int>, sharing);
        QFETCH(QList<int>, untouched);
        SourceGroupsDockWidget dock(Application(), nullptr, DockWidget::Dock);
        // Storing takes its page from the application's selected view, so the view has to be
        // chosen first.
        m_fixture->application.SetSelectedView(static_cast<ApplicationExtended_Interface::ViewType>(left));
        dock.StoreSplitterSizesOfSelectedView();
        const QList<int> stored = dock.GetSplitter()->sizes();
        for (int view : sharing)
            QCOMPARE(dock.GetRememberedSizes(static_cast<ApplicationExtended_Interface::ViewType>(view)), stored);
        // The dock is new in each row, so a page that was never stored must still give an empty
        // list.
        for (int view : untouched)
            QVERIFY(dock.GetRememberedSizes(static_cast<ApplicationExtended_Interface::ViewType>(view)).isEmpty());
    }

    void dockShowsTheCommentsOnTheRiggingPlotOnly()
    {
        SourceGroupsDockWidget dock(Application(), nullptr, DockWidget::Dock);
        dock.resize(400, 900);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        auto* comments = dock.findChild<QWidget*>(QStringLiteral("riggingComment"));
        QVERIFY(comments);
        // The comments' section: a section too low for its content folds it
        // away, but the section itself stays.
        QWidget* section = comments;
        // Climbs from the text editor through its parents to the nearest DockWidget. The loop ends
        // with null if there is none, which the check after it reports.
        while (section && !qobject_cast<DockWidget*>(section))
            section = section->parentWidget();
        QVERIFY(section);
        // The order matters: the venue page is tried while the section is visible, so that leaving
        // it alone can be told from hiding it. The sources page then really hides it.
        dock.UpdateToViewStyle(ApplicationExtended_Interface::ViewRiggingPlot);
        QVERIFY(section->isVisible());
        dock.UpdateToViewStyle(ApplicationExtended_Interface::ViewVenue); // the venue page changes nothing
        QVERIFY(section->isVisible());
        dock.UpdateToViewStyle(ApplicationExtended_Interface::ViewSources);
        QVERIFY(!section->isVisible());
    }

    // Tests both directions of the link: a comment set in the view manager appears in the editor,
    // and text put into the editor reaches the manager. An edit must also leave the application
    // marked as changed, or it could go unsaved.
    void dockCommentIsTheRiggingComment()
    {
        SourceGroupsDockWidget dock(Application(), nullptr, DockWidget::Dock);
        auto* comments = dock.findChild<QTextEdit*>(QStringLiteral("riggingComment"));
        QVERIFY(comments);
        m_fixture->project.GetViewManager()->SetRiggingComment(QStringLiteral("Hoists of 1 t"));
        QCOMPARE(comments->toPlainText(), QStringLiteral("Hoists of 1 t"));
        comments->setPlainText(QStringLiteral("Hoists of 2 t"));
        QCOMPARE(m_fixture->project.GetViewManager()->GetRiggingComment(), QStringLiteral("Hoists of 2 t"));
        QVERIFY(m_fixture->application.m_changed);
    }

    // In this look the splitter holds a single section, and the comment editor is not merely
    // hidden but never created.
    void dockViewLookHasTheListAlone()
    {
        SourceGroupsDockWidget dock(Application(), nullptr, DockWidget::View);
        QCOMPARE(dock.GetSplitter()->count(), 1);
        QVERIFY(!dock.findChild<QTextEdit*>(QStringLiteral("riggingComment")));
    }

    // Checks the icon before, during and after the warning, so that an icon which is set but never
    // removed is found too.
    void dockWarningIconOnTheDevicesTab()
    {
        SourceGroupsDockWidget dock(Application(), nullptr, DockWidget::Dock);
        QVERIFY(dock.GetTabDock()->GetTabButton(1)->icon().isNull());
        dock.SetAudioNetworkingWarningState(true);
        QVERIFY(!dock.GetTabDock()->GetTabButton(1)->icon().isNull());
        dock.SetAudioNetworkingWarningState(false);
        QVERIFY(dock.GetTabDock()->GetTabButton(1)->icon().isNull());
    }

    // Sizes are written just for a dock of the Dock look that has been on screen; one never shown
    // has no real sizes worth keeping.
    void dockKeepsItsListHeightBetweenRuns_data()
    {
        QTest::addColumn<int>("styleType");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("written");
        QTest::newRow("a shown dock writes its sizes") << int(DockWidget::Dock) << true << true;
        QTest::newRow("a dock never shown writes nothing") << int(DockWidget::Dock) << false << false;
        QTest::newRow("the home page's dock writes nothing") << int(DockWidget::View) << true << false;
    }

    void dockKeepsItsListHeightBetweenRuns()
    {
        QFETCH(int, styleType);
        QFETCH(bool, shown);
        QFETCH(bool, written);
        // The settings file is shared by the run, and docks of earlier tests or rows may have
        // written to it. Without this, the rows that expect nothing written could find old values.
        QSettings().remove(QStringLiteral("UI"));
        QList<int> sizes;
        {
            // The inner block ends the dock's life before the settings are read, so whatever it
            // writes on its way out is included.
            SourceGroupsDockWidget dock(Application(), nullptr, static_cast<DockWidget::StyleType>(styleType));
            dock.UpdateToViewStyle(ApplicationExtended_Interface::ViewRiggingPlot);
            dock.resize(400, 600);
            if (shown)
            {
                dock.show();
                QVERIFY(QTest::qWaitForWindowExposed(&dock));
                dock.UpdateToViewStyle(ApplicationExtended_Interface::ViewRiggingPlot);
                // The Dock look has five sections, the list first and the comments last; the View
                // look has one and is left as it is. The rigging plot page was chosen above
                // because the comments are visible there.
                if (dock.GetSplitter()->count() == 5)
                    dock.GetSplitter()->setSizes({350, 0, 0, 0, 200});
            }
            // Read back after the last change, as the splitter may not have taken 350 and 200
            // exactly. These are the values the settings must hold.
            sizes = dock.GetSplitter()->sizes();
        }
        // Section 0 is stored as SourceGroups and section 4 as RiggingComment, and either both
        // keys are there or neither.
        QSettings settings;
        settings.beginGroup(QStringLiteral("UI/SourceGroupsDock"));
        QCOMPARE(settings.contains(QStringLiteral("SourceGroups")), written);
        QCOMPARE(settings.contains(QStringLiteral("RiggingComment")), written);
        if (!written)
            return;
        QCOMPARE(settings.value(QStringLiteral("SourceGroups")).toInt(), sizes.at(0));
        QCOMPARE(settings.value(QStringLiteral("RiggingComment")).toInt(), sizes.at(4));
        // The next dock starts from the list's height as it was.
        SourceGroupsDockWidget next(Application(), nullptr, DockWidget::Dock);
        QCOMPARE(next.GetSizesFromUserSettings().at(0), sizes.at(0));
    }

    // Without an application the dock builds no splitter, so each of these calls has to cope with
    // missing parts. Reaching the end without a crash is the main result.
    void dockWithoutApplicationStaysEmpty()
    {
        SourceGroupsDockWidget dock(nullptr, nullptr, DockWidget::Dock);
        QVERIFY(!dock.GetSplitter());
        dock.RenameSelectedSourceGroup();
        dock.StoreSplitterSizesOfSelectedView();
        dock.SetAudioNetworkingWarningState(true);
        QVERIFY(dock.GetSourceGroupNames().isEmpty());
    }

    // The page keeps the list it had when it was built: a snapshot added behind its back shows up
    // only after Activate. The expected names are read from the manager, so the test does not
    // depend on how many snapshots a new project holds.
    void snapshotPageListsTheSnapshotsWhenEntered()
    {
        SnapshotsManager* snapshots = m_fixture->project.GetSnapshotsManager();
        SnapshotView view(Application(), nullptr);
        const QStringList before = view.GetSnapshotNames();
        Snapshot* added = snapshots->AddSnapshot();
        QVERIFY(added);
        QCOMPARE(view.GetSnapshotNames(), before);
        view.Activate();
        QStringList expected;
        for (const Snapshot* snapshot : snapshots->GetSnapshots())
            expected << snapshot->GetName();
        QCOMPARE(view.GetSnapshotNames(), expected);
        QVERIFY(expected.contains(added->GetName()));
    }

    // The alignment page moves the arrival-times test point through the
    // application's interface, so it does on any application that answers
    // it (here the fake): a typed coordinate onto the plane under it, a
    // click from the top onto the highest plane, one in the profile from
    // the click's height.
    void alignmentMovesTheTestPointThroughTheInterface_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("side");
        QTest::addColumn<QPointF>("to");
        QTest::newRow("typed x") << "x" << false << QPointF(2.5, 0.0);
        QTest::newRow("typed y") << "y" << false << QPointF(0.0, 1.5);
        QTest::newRow("click from the top") << "click" << false << QPointF(3.0, -1.0);
        QTest::newRow("click in the profile") << "click" << true << QPointF(3.0, 2.0);
    }

    void alignmentMovesTheTestPointThroughTheInterface()
    {
        QFETCH(QString, how);
        QFETCH(bool, side);
        QFETCH(QPointF, to);
        std::unique_ptr<QWidget> page(Page<AlignView>()(Application()));
        auto* view = static_cast<AlignView*>(page.get());
        Project_Interface* project = Application()->GetProject();
        // The view direction decides how the page reads a click, so it is set before the point is
        // moved.
        project->GetViewManager()->SetViewDirection(ViewPropertiesType::Alignment,
            side ? ApplicationExtended_Interface::Side : ApplicationExtended_Interface::Top);
        const Point start = Application()->GetArrivalTimesTestPoint();
        VenueGeometryQueries::Hit hit;
        Point asked;
        if (how == QLatin1String("x") || how == QLatin1String("y"))
        {
            const bool isX = how == QLatin1String("x");
            // A typed value replaces one coordinate and the others stay at the start: typed x asks
            // for 2.5 with the old y and z.
            asked = isX ? Point(to.x(), start.y(), start.z()) : Point(start.x(), to.y(), start.z());
            hit = VenueGeometryQueries::TestPointAt(project, asked.x(), asked.y(), asked.z());
            if (isX)
                view->on_dsbAlign_ArrivalTimesTestpointX_ValueChanged(to.x());
            else
                view->on_dsbAlign_ArrivalTimesTestpointY_ValueChanged(to.y());
        }
        else
        {
            // The profile keeps y and takes the click's height, so (3, 2) asks for x 3 and z 2.
            // From the top the height is 1000, far above, so that the search downwards meets the
            // highest plane first.
            asked = side ? Point(to.x(), start.y(), to.y()) : Point(to.x(), to.y(), 1000.0);
            hit = side ? VenueGeometryQueries::NearestIntersection(project, asked, true, true)
                       : VenueGeometryQueries::TestPointAt(project, asked.x(), asked.y(), asked.z());
            view->OnTopviewMousePressed(to);
        }
        // Where no plane is hit the point goes to height 0. The result is then clipped to the
        // bounds like the one the page stores.
        const Point expected =
            Application()->ClipPointToBounds(hit.found ? hit.point : Point(asked.x(), asked.y(), 0.0), 0.0);
        const Point stored = Application()->GetArrivalTimesTestPoint();
        // Guards against a test that proves nothing: if the page did not move the point at all, a
        // start that happens to match the expected place would pass the next check.
        QVERIFY2(std::abs(stored.x() - start.x()) + std::abs(stored.y() - start.y()) > 0.5,
            qPrintable(QStringLiteral("%1 %2").arg(stored.x()).arg(stored.y())));
        QVERIFY2(std::abs(stored.x() - expected.x()) < 1e-9 && std::abs(stored.y() - expected.y()) < 1e-9
                && std::abs(stored.z() - expected.z()) < 1e-9,
            qPrintable(QStringLiteral("%1 %2 %3").arg(stored.x()).arg(stored.y()).arg(stored.z())));
    }
};

// The pages are widgets, so this main creates a QApplication, unlike one for tests without a GUI.
QTEST_MAIN(TestViews)
#include "tst_views.moc"
