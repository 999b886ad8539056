/*
 * Builds a PartListView on a small project and checks what it shows, prints and does with keys. On
 * screen, Page sets the view up and fills it, and Texts() turns its label tables into strings that
 * can be compared. On paper, Print() or PrintWithoutMargins() writes a PDF that a PrintoutReader
 * reads back as text, words with their places, and a page count. Looks are checked on pictures of
 * the widgets, as a whole or along the edge of one cell. The project is filled before Page is
 * built, or Update(), the update slot or a new show must follow. Style, style sheet and palette
 * belong to the whole application, so tests that set a sheet also clear it.
 */
#include "PartListFixture.h"

#include "../support/PrintoutReader.h"
#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"
#include "../support/WindowSystem.h"

#include "Application/Controller/ApplicationInstance.h"
#include "Application/UI/ApplicationStyle.h"
#include "Application/UI/TrevaloStyle.h"
#include "Export/UI/PartListView.h"
#include "Utility/UI/FrozenColumnTableWidget.h"

#include <QAction>
#include <QFontInfo>
#include <QHeaderView>
#include <QMenu>
#include <QLabel>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QWidgetAction>
#include <QtTest>

#include <algorithm>

using TestSupport::PartListProject;
using TestSupport::PartSeries;
using TestSupport::PrintoutReader;

namespace
{
// The texts of a table's labels, row by row, cells joined by "|".
QStringList Texts(QTableWidget* table)
{
    // The cells are label widgets and not table items, so the text is read through cellWidget().
    // "~" marks a cell without a label and keeps it apart from a label with empty text, as in "A
    // frame|AR1|||~|--".
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
    {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
        {
            const auto* label = qobject_cast<QLabel*>(table->cellWidget(r, c));
            cells << (label ? label->text() : QStringLiteral("~"));
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// A frozen-column table as one: first column, content columns, last.
QStringList Texts(FrozenColumnTableWidget* table)
{
    const QStringList first = Texts(table->GetFirstTable());
    const QStringList content = Texts(table->GetContentTable());
    const QStringList last = Texts(table->GetLastTable());
    // The first table sets the number of rows. value(r) yields an empty string where another table
    // is shorter, so tables out of step show up as odd text and not as a crash.
    QStringList rows;
    for (int r = 0; r < first.size(); ++r)
        rows << first.value(r) + QLatin1Char('|') + content.value(r) + QLatin1Char('|') + last.value(r);
    return rows;
}

QString Print(PartListView& view, bool summary, const QString& name, QPageLayout::Orientation orientation)
{
    // The name doubles as the file name, so it has to differ between tests and data rows that are
    // to keep their PDFs side by side.
    const QString path = TestSupport::ReviewPicture(name + QStringLiteral(".pdf"), QStringLiteral("partlist"));
    // Without this a print that writes nothing would leave the PDF of an earlier run, and the test
    // would read that one.
    QFile::remove(path);
    PrintoutReader::Print(path, orientation, [&](QPrinter* printer) {
        if (summary)
            view.PrintTotal(printer);
        else
            view.Print(printer);
    });
    return path;
}

// The footers' page totals ("03 / 07 Parts list": 7), one per page.
QList<int> FooterTotals(const QString& text, const QString& title)
{
    QList<int> totals;
    // The title is escaped because it goes into the pattern as plain text. Two or three digits are
    // accepted on both sides, so totals past page 99 are found too.
    const QRegularExpression footer(QStringLiteral("(\\d{2,3}) / (\\d{2,3}) ") + QRegularExpression::escape(title));
    auto match = footer.globalMatch(text);
    // The second group is the total. Tests compare the list with one entry per page, each being
    // the page count: three pages must give 3, 3, 3, so a missing footer fails as well as a wrong
    // one.
    while (match.hasNext())
        totals << match.next().captured(2).toInt();
    return totals;
}

// A series of many parts, for tables longer than a page.
PartSeries* LongSeries(PartListProject& project, const QString& name, int priority, int cabinets, int rigging)
{
    PartSeries* series = project.AddSeries(name, priority);
    // Numbers come from the first two letters, a kind letter and the index padded to three digits:
    // "Longline" gives LoC000, LoC001 and so on, with LoR000 for rigging. An index of 1000 or more
    // simply grows to four digits. Two series whose names start alike would share numbers.
    for (int i = 0; i < cabinets; ++i)
        series->AddCabinetPart(QStringLiteral("%1C%2").arg(name.left(2)).arg(i, 3, 10, QLatin1Char('0')),
            QStringLiteral("%1 cabinet %2").arg(name).arg(i));
    for (int i = 0; i < rigging; ++i)
        series->AddRiggingPart(QStringLiteral("%1R%2").arg(name.left(2)).arg(i, 3, 10, QLatin1Char('0')),
            QStringLiteral("%1 rigging %2").arg(name).arg(i));
    return series;
}

// The day or the night look, as the application sets it.
void SetLook(PartListProject& project, bool day)
{
    // The look has three parts that must agree: the preference in the project's application, and
    // the palette and style sheet of the whole process. The last two outlive the project, so the
    // caller has to clear the sheet when done.
    project.fixture.application.GetPreferences()->SetDayMode(day);
    qApp->setPalette(ApplicationStyle::Palette(day));
    qApp->setStyleSheet(ApplicationStyle::StyleSheet(day));
}

// One series in every kind of group, with a note and a hint: every kind of
// cell the four tables show.
void FillForTheLooks(PartListProject& project)
{
    PartSeries* a = project.AddSeries(QStringLiteral("Aseries"), 1);
    a->AddCabinetPart(QStringLiteral("A10"), QStringLiteral("A top"));
    a->AddCabinetPart(QStringLiteral("A20"), QStringLiteral("A sub"));
    a->AddRiggingPart(QStringLiteral("AR1"), QStringLiteral("A frame"));
    a->note = QStringLiteral("Note of the series");
    // The entry "Hint" among the part names is the text that the group tables show as a note in
    // their last row, below the amplifiers.
    project.fixture.application.m_partNames.insert(QStringLiteral("Hint"), QStringLiteral("Note on the amplifiers"));
    // The last argument makes the array a pair, which gives the summary and the arrays tab a
    // doubled column to draw.
    auto main = project.AddMainArray(QStringLiteral("Main"), a, true);
    project.AddCabinet(main.data(), a, QStringLiteral("A10"));
    auto subs = project.Add<SubArray>(QStringLiteral("Subs"), a);
    project.AddCabinet(subs.data(), a, QStringLiteral("A20"));
    auto fill = project.Add<PointSourceGroup>(QStringLiteral("Fill"), a);
    project.AddCabinet(fill.data(), a, QStringLiteral("A10"));
    auto delay = project.Add<AdditionalAmplifierGroup>(QStringLiteral("Delay"), a);
    project.AddCabinet(delay.data(), a, QStringLiteral("A20"));
}

// The share of the cell's outer ring of pixels (its edge, one device pixel
// wide) in the colour given, in a picture of the table.
double ShareOfEdgeIn(QTableWidget* table, const QModelIndex& index, const QImage& picture, const QColor& colour)
{
    // The picture is in device pixels and the cell in logical ones; the ratio leads from one to
    // the other when the screen is scaled.
    const qreal ratio = picture.devicePixelRatio();
    // visualRect() counts from the viewport, but the picture is of the whole table, so the cell is
    // moved by the viewport's offset first.
    const QRect cell = table->visualRect(index).translated(table->viewport()->mapTo(table, QPoint(0, 0)));
    // QRect's right and bottom name the last pixel inside. Adding 1 before scaling and taking 1
    // off afterwards keeps the edge within the cell: logical 10 to 19 at ratio 2 becomes 20 to 39
    // and not 20 to 38.
    const QRect edge(QPoint(qRound(cell.left() * ratio), qRound(cell.top() * ratio)),
        QPoint(qRound((cell.right() + 1) * ratio) - 1, qRound((cell.bottom() + 1) * ratio) - 1));
    int inColour = 0;
    int all = 0;
    // A pixel counts as being in the colour when none of its three channels is off by 40 or more,
    // so blended pixels of a thin line still pass. For (0, 90, 180), the pixel (20, 100, 170)
    // differs by at most 20 and counts.
    const auto count = [&](int x, int y) {
        const QColor shown = picture.pixelColor(x, y);
        ++all;
        inColour += std::max({std::abs(shown.red() - colour.red()), std::abs(shown.green() - colour.green()),
                        std::abs(shown.blue() - colour.blue())})
                < 40
            ? 1
            : 0;
    };
    // The two rows take the corners, and the columns below leave them out, so no corner is counted
    // twice. A cell of 10 by 6 pixels gives 20 + 8 = 28.
    for (int x = edge.left(); x <= edge.right(); ++x)
    {
        count(x, edge.top());
        count(x, edge.bottom());
    }
    for (int y = edge.top() + 1; y < edge.bottom(); ++y)
    {
        count(edge.left(), y);
        count(edge.right(), y);
    }
    // A cell that is not shown has an empty rectangle and no pixels; its share is 0 and not a
    // division by zero.
    return all > 0 ? double(inColour) / all : 0.0;
}

// A filled view and short ways to its widgets. The view keeps a pointer to the project's
// application, so the project must be declared before the page and outlive it.
struct Page
{
    explicit Page(PartListProject& project) : view(&project.fixture.application, nullptr)
    {
        // SetupUi() makes the widgets that the size and Update() work on, so it comes first. The
        // view is not shown here; tests that need a window show it themselves.
        view.SetupUi();
        view.resize(1400, 700);
        view.Update();
    }
    QTabWidget* tabs() { return view.findChild<QTabWidget*>(QStringLiteral("tabWidget")); }
    QTableWidget* overview() { return view.findChild<QTableWidget*>(QStringLiteral("twOverview")); }
    // Looks the table up by its object name on every call. A name that is not in the form gives
    // null, which formHoldsFourTabs checks for all three group tables.
    FrozenColumnTableWidget* table(const char* name) { return view.findChild<FrozenColumnTableWidget*>(name); }
    PartListView view;
};
} // namespace

// Qt Test runs initTestCase once, before the other slots, and then the tests in the order of
// declaration. Each slot ending in _data supplies the rows of its test.
class TestPartListView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formHoldsFourTabs();
    void menuButtonHugsTheTabRow_data();
    void menuButtonHugsTheTabRow();
    void partCountOfAPlugin_data();
    void partCountOfAPlugin();
    void emptyProjectShowsTheDevicesOnly();
    void groupTabsHaveAColumnPerGroup();
    void summaryHeaderFollowsTheColumnsOnceShown();
    void hiddenPageRebuildsOnceWhenShown();
    void mixedSubArrayIsBookedByItsCabinets();
    void rebuildingGivesTheSameTables();
    void elideText_data();
    void elideText();
    void ctrlTabIsTheWindowsPageWalk();
    void printFontIsMetricCompatible();
    void detailedPageCounts_data();
    void detailedPageCounts();
    void longTablesBreakWithoutLosingRows_data();
    void longTablesBreakWithoutLosingRows();
    void slicesOfTenGroups();
    void footerStandsLowOnThePage_data();
    void footerStandsLowOnThePage();
    void footerNumbersGrowToThreeDigits_data();
    void footerNumbersGrowToThreeDigits();
    void arraySlices_data();
    void arraySlices();
    void summaryOfSubArraysOnly();
    void summaryRunsALongSeriesOnInColumns();
    void summaryBands_data();
    void summaryBands();
    void failedJobReportsAndStops();
    void failedPageReportsAndStops();
    void cancelStopsBetweenPages();
    void tabsRenderByDayAndNight_data();
    void tabsRenderByDayAndNight();
    void keysShowTheCurrentCell_data();
    void keysShowTheCurrentCell();
};

void TestPartListView::initTestCase()
{
    // The style's resources are set up once for the whole run, before any page or style sheet is
    // used.
    ApplicationStyle::InitResources();
}

void TestPartListView::formHoldsFourTabs()
{
    PartListProject project;
    Page page(project);
    QCOMPARE(page.tabs()->count(), 4);
    QCOMPARE(page.tabs()->currentIndex(), 0);
    QStringList titles;
    for (int i = 0; i < 4; ++i)
        titles << page.tabs()->tabText(i);
    // The order matters beyond the titles: other tests pick the tabs by index, 0 for the summary
    // and 1 to 3 for the three group tables.
    QCOMPARE(titles, (QStringList{"Summary", "Arrays", "Point source groups", "Additional amplifier groups"}));
    QVERIFY(page.table("arraysTable"));
    QVERIFY(page.table("pointSourceGroupsTable"));
    QVERIFY(page.table("additionalAmplifierGroupsTable"));
    // Without a main window the menu holds its three captions alone.
    auto* menu = page.view.findChild<QMenu*>(QStringLiteral("menuPartListOptions"));
    QVERIFY(menu);
    QStringList sections;
    // A caption is a widget action whose text sits in a label, and not in the action. Any other
    // action contributes its own text, so an additional menu entry would lengthen the list and
    // fail the comparison.
    for (QAction* action : menu->actions())
    {
        auto* section = qobject_cast<QWidgetAction*>(action);
        auto* label = section ? qobject_cast<QLabel*>(section->defaultWidget()) : nullptr;
        sections << (label ? label->text() : action->text());
    }
    QCOMPARE(sections, (QStringList{"Export as CSV", "Print", "Print preview"}));
}

void TestPartListView::menuButtonHugsTheTabRow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wide") << QSize(1400, 700);
    QTest::newRow("narrow") << QSize(700, 500);
}

void TestPartListView::menuButtonHugsTheTabRow()
{
    QFETCH(QSize, size);
    PartListProject project;
    Page page(project);
    page.view.show();
    // The resize comes after the show, so the button has to follow a change of size on a visible
    // page and not just its first layout.
    TestSupport::ResizeShown(&page.view, size);
    QVERIFY(QTest::qWaitForWindowExposed(&page.view));
    auto* button = page.view.findChild<QWidget*>(QStringLiteral("pbPartListOptions"));
    QVERIFY(button);
    // The button is a 21 pixel square flush with the right end of the tab row. With tabs 700 wide
    // it starts at 679, and the separator checked below stands at 674.
    QCOMPARE(button->geometry(), QRect(page.tabs()->width() - 21, 0, 21, 21));
    QFrame* separator = nullptr;
    // Only direct children of the tab widget are searched, so vertical lines inside the tabs' own
    // pages cannot be taken for the separator.
    for (auto* frame : page.tabs()->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
    {
        if (frame->frameShape() == QFrame::VLine)
            separator = frame;
    }
    QVERIFY(separator);
    QCOMPARE(separator->geometry(), QRect(button->x() - 5, 0, 1, 27));
}

void TestPartListView::partCountOfAPlugin_data()
{
    // An index into the list of objects that the test builds, as the series does not exist yet
    // when the rows are made: 0 is null, 1 a plain QObject, 2 the series.
    QTest::addColumn<int>("object");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("count");
    QTest::newRow("null") << 0 << "Hint" << 0;
    QTest::newRow("no series") << 1 << "Hint" << 0;
    // The name "Hint" counts as one even when no group uses the series. The next row shows that
    // the match is case-sensitive: "hint" is looked up like any article number and is not found.
    QTest::newRow("Hint, empty project") << 2 << "Hint" << 1;
    QTest::newRow("hint is an ordinary part") << 2 << "hint" << 0;
    QTest::newRow("cabinet of the group") << 2 << "A10" << 2;
    QTest::newRow("unused channels never counted") << 2 << "A20" << 0;
}

void TestPartListView::partCountOfAPlugin()
{
    QFETCH(int, object);
    QFETCH(QString, number);
    QFETCH(int, count);
    PartListProject project;
    PartSeries* series = project.AddSeries(QStringLiteral("Aseries"), 1);
    series->AddCabinetPart(QStringLiteral("A10"), QStringLiteral("A sub"));
    series->AddCabinetPart(QStringLiteral("A20"), QStringLiteral("A top"));
    // The rows for "Hint" keep a project without groups, so their count cannot come from a
    // cabinet. The others get two A10 in a group, and one A20 that only the unused channels hold.
    if (number != QLatin1String("Hint"))
    {
        auto group = project.Add<PointSourceGroup>(QStringLiteral("Fill"), series);
        project.AddCabinet(group.data(), series, QStringLiteral("A10"));
        project.AddCabinet(group.data(), series, QStringLiteral("A10"));
        project.AddCabinet(project.manager()->GetUnusedChannelsGroup().data(), series, QStringLiteral("A20"));
    }
    Page page(project);
    QObject other;
    // Null and a foreign object must both give 0, so GetPartCount has to cope with any QObject
    // pointer and not just with series.
    QObject* objects[] = {nullptr, &other, series};
    QCOMPARE(page.view.GetPartCount(objects[object], number), count);
}

void TestPartListView::emptyProjectShowsTheDevicesOnly()
{
    PartListProject project;
    Page page(project);
    // With no series in use the summary holds the devices' block alone, a name and a total in each
    // row, and "--" stands for a count of zero. The device kinds are listed although the project
    // has none of them.
    QCOMPARE(Texts(page.overview()),
        (QStringList{"Wren|--", "Linnet|--", "Finch|--", "Osprey|--", "Heron|--", "Curlew|--", "Plover|--",
            "Bridgeon|--", "Matrixon|--"}));
    QStringList header;
    // A header cell is a widget inside the header frame with its label inside that, hence the step
    // to the label's grandparent. Labels elsewhere in the view are passed over.
    for (auto* label : page.view.findChildren<QLabel*>())
    {
        if (label->parent() && label->parent()->parent() == page.view.findChild<QFrame*>("frmOverviewHeader"))
            header << label->text();
    }
    QCOMPARE(header, (QStringList{"Devices", "Total"}));
    // Without groups these tables stay wholly empty; they do not list the devices as the summary
    // does.
    for (const char* name : {"arraysTable", "pointSourceGroupsTable", "additionalAmplifierGroupsTable"})
        QCOMPARE(page.table(name)->RowCount(), 0);
}

// One project serves all four tabs. A10 counts 1 x 2 in the paired array, and 1 each in the SUB
// array, the point-source group and the amplifier group: 3 on the arrays tab and 5 in the summary.
void TestPartListView::groupTabsHaveAColumnPerGroup()
{
    PartListProject project;
    PartSeries* a = project.AddSeries(QStringLiteral("Aseries"), 1);
    a->AddCabinetPart(QStringLiteral("A10"), QStringLiteral("A top"));
    a->AddRiggingPart(QStringLiteral("AR1"), QStringLiteral("A frame"));
    a->note = QStringLiteral("A note on the series");
    project.fixture.application.m_partNames.insert(QStringLiteral("Hint"), QStringLiteral("Amplifier note"));
    auto main = project.AddMainArray(QStringLiteral("Main"), a, true);
    // The series counts one top for the array's side; the pair doubles it.
    a->rigging.insert(qMakePair(static_cast<const QObject*>(main.data()), QStringLiteral("A10")), 1);
    auto subs = project.Add<SubArray>(QStringLiteral("Subs"), a);
    project.AddCabinet(subs.data(), a, QStringLiteral("A10"));
    auto fill = project.Add<PointSourceGroup>(QStringLiteral("Fill"), a);
    project.AddCabinet(fill.data(), a, QStringLiteral("A10"));
    auto delay = project.Add<AdditionalAmplifierGroup>(QStringLiteral("Delay"), a);
    project.AddCabinet(delay.data(), a, QStringLiteral("A10"));
    Page page(project);

    // The captions are read from the built table, not from the widgets. Each joins the group's
    // kind and number with its name on a second line, and numbering starts at 1 for each kind.
    const PartListTables::GroupTable arrays =
        PartListTables::BuildGroupTable(&project.fixture.application, PartListTables::GroupKind::Arrays);
    QCOMPARE(arrays.captions, (QStringList{"Array 1 (pair)\nMain", "SUB array 1 \nSubs"}));
    QCOMPARE(
        PartListTables::BuildGroupTable(&project.fixture.application, PartListTables::GroupKind::PointSources).captions,
        QStringList{"PSG 1\nFill"});
    QCOMPARE(
        PartListTables::BuildGroupTable(&project.fixture.application, PartListTables::GroupKind::AdditionalAmplifiers)
            .captions,
        QStringList{"AAG 1\nDelay"});

    // A row reads: name, article number, one cell per group, a gap without a label, total. The
    // rows run from the series' heading through its cabinets, rigging and note to the amplifiers,
    // and end with the hint.
    const QStringList rows = Texts(page.table("arraysTable"));
    QCOMPARE(rows.value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("Aseries"));
    QCOMPARE(rows.value(1), QStringLiteral("A top|A10|2|1|~|3"));
    QCOMPARE(rows.value(2).section(QLatin1Char('|'), 0, 0), QStringLiteral("Rigging parts"));
    // A count of zero is left blank in a group's column, but the total shows it as "--". The frame
    // is listed although no group uses it.
    QCOMPARE(rows.value(3), QStringLiteral("A frame|AR1|||~|--"));
    QVERIFY2(rows.value(4).contains(QLatin1String("A note on the series")), qPrintable(rows.value(4)));
    QVERIFY2(rows.value(5).startsWith(QLatin1String("Amplifiers|~|Chs|Chs|")), qPrintable(rows.value(5)));
    QVERIFY2(rows.value(6).startsWith(QLatin1String("Wren|Z2400.000|||~|--")), qPrintable(rows.value(6)));
    QVERIFY2(rows.last().contains(QLatin1String("Amplifier note")), qPrintable(rows.last()));
    // The summary sets the blocks side by side, so its first row joins the first part of the
    // series with the first device.
    QCOMPARE(Texts(page.overview()).value(0), QStringLiteral("A top|5|Wren|--"));
}

// On another page of a window on screen the page leaves a change until it
// is shown; that rebuild serves the Activate of the page's switch. A later
// switch keeps the tables of an unchanged project and rebuilds those of an
// edited one.
void TestPartListView::hiddenPageRebuildsOnceWhenShown()
{
    PartListProject project;
    // The window is declared before the page, so the page goes first at the end. The other way
    // round, the window would delete its child view, which is a member of the page and not made
    // with new.
    QWidget window;
    Page page(project);
    page.view.setParent(&window);
    // Hides the page explicitly, so that showing the window does not show it as well: this is the
    // state of a page behind another one.
    page.view.hide();
    window.resize(1400, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The texts while the project is still empty, to tell later whether the hidden page was left
    // alone.
    const QStringList empty = Texts(page.overview());
    PartSeries* series = project.AddSeries(QStringLiteral("Aseries"), 1);
    series->AddCabinetPart(QStringLiteral("A10"), QStringLiteral("A top"));
    auto fill = project.Add<PointSourceGroup>(QStringLiteral("A fill"), series);
    project.AddCabinet(fill.data(), series, QStringLiteral("A10"));
    // The slot is called by name through the meta-object; the call returns false if no such slot
    // can be invoked, so a renamed slot fails here.
    QVERIFY(QMetaObject::invokeMethod(&page.view, "OnUpdateNeeded"));
    // The change has arrived but the page is hidden, so its tables still show the old state. The
    // rebuild happens in the show that follows.
    QCOMPARE(Texts(page.overview()), empty);
    page.view.show();
    const QStringList filled = Texts(page.overview());
    QVERIFY2(filled.value(0).startsWith(QLatin1String("A top|")), qPrintable(filled.join(QLatin1Char('\n'))));
    // A label of the rebuilt table is a new one, without the mark.
    const auto marked = [&page]() {
        // The mark is a property on the label of the first cell. Since a rebuild puts new labels
        // in the cells, a mark that is still there proves that the table was kept, which equal
        // texts alone could not show.
        const QWidget* label = page.overview()->cellWidget(0, 0);
        return label && label->property("marked").toBool();
    };
    QVERIFY(page.overview()->cellWidget(0, 0));
    page.overview()->cellWidget(0, 0)->setProperty("marked", true);
    // The show has just rebuilt the tables, so the Activate that follows it must not do so a
    // second time.
    page.view.Activate();
    QVERIFY(marked());
    // A kept table starts as a rebuilt one: no current cell for the keys.
    page.overview()->setCurrentCell(0, 1);
    // A switch away and back with the project unchanged: the same labels stay, the texts are
    // equal, and only the current cell is dropped.
    page.view.hide();
    page.view.show();
    page.view.Activate();
    QVERIFY(marked());
    QCOMPARE(Texts(page.overview()), filled);
    QVERIFY(!page.overview()->currentIndex().isValid());
    // An edit between two shows, as on another page with no update sent.
    const auto fillColumn = [&page]() { return Texts(page.table("pointSourceGroupsTable")); };
    const QStringList oneCabinet = fillColumn();
    page.view.hide();
    // The project is edited without a call to the update slot. The page has to find out by itself,
    // on its way back, that its tables are out of date.
    project.AddCabinet(fill.data(), series, QStringLiteral("A10"));
    page.view.show();
    page.view.Activate();
    QVERIFY(!marked());
    QVERIFY(Texts(page.overview()) != filled);
    QVERIFY(fillColumn() != oneCabinet);
    // Two cabinets now, so the total in the first row goes from 1 to 2.
    QVERIFY2(Texts(page.overview()).value(0).startsWith(QLatin1String("A top|2")),
        qPrintable(Texts(page.overview()).join(QLatin1Char('\n'))));
    const QStringList twoCabinets = Texts(page.overview());
    // An explicit Update() on tables that are already current must end in the same texts.
    page.view.Update();
    QCOMPARE(Texts(page.overview()), twoCabinets);
    // On screen, a change rebuilds at once.
    project.AddCabinet(fill.data(), series, QStringLiteral("A10"));
    // Here the page is visible, so the same slot that did nothing for the hidden page has to
    // rebuild before it returns.
    QVERIFY(QMetaObject::invokeMethod(&page.view, "OnUpdateNeeded"));
    QVERIFY(Texts(page.overview()) != twoCabinets);
}

// The page is filled again while hidden (the project changes on another
// page of the window); once shown at its size the summary's header cells
// stand over their columns, and nothing holds the table wider than the
// page.
void TestPartListView::summaryHeaderFollowsTheColumnsOnceShown()
{
    // The window's look: its fonts come with the style sheet, once shown.
    qApp->setStyleSheet(ApplicationStyle::StyleSheet(true));
    // Runs on every way out, including the early return of a failed check, so the sheet does not
    // reach the tests that follow.
    const auto plain = qScopeGuard([]() { qApp->setStyleSheet(QString()); });
    PartListProject project;
    // Shown once with the devices alone, as the window's page of a new
    // project; then the project changes while another page is shown.
    Page page(project);
    page.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.view));
    page.view.hide();
    for (const QString& name : {QStringLiteral("Aseries"), QStringLiteral("Bseries")})
    {
        PartSeries* series = project.AddSeries(name, name == QLatin1String("Aseries") ? 1 : 2);
        // Long names make the new columns differ clearly in width from those of the devices alone,
        // so header cells left at their old widths would be noticed.
        series->AddCabinetPart(name.left(1) + QStringLiteral("10"), name + QStringLiteral(" top with a long name"));
        series->AddRiggingPart(name.left(1) + QStringLiteral("R1"), name + QStringLiteral(" frame"));
        auto fill = project.Add<PointSourceGroup>(name + QStringLiteral(" fill"), series);
        project.AddCabinet(fill.data(), series, name.left(1) + QStringLiteral("10"));
    }
    page.view.Update();
    QVERIFY(!page.view.isVisible());
    page.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.view));
    // Lets pending layout and resize events run, so that the widths read below are the final ones.
    QCoreApplication::processEvents();
    QTableWidget* table = page.overview();
    auto* header = page.view.findChild<QFrame*>(QStringLiteral("frmOverviewHeader"));
    QVERIFY(header);
    QList<QLabel*> cells;
    // The first label of each cell that shows, left to right.
    for (QLabel* label : header->findChildren<QLabel*>())
    {
        // Keeps one label per cell: its grandparent is the header frame, and it is the first label
        // in its cell. Hidden cells, such as those left from an earlier fill, drop out.
        if (label->isVisible() && label->parent()->parent() == header && label->parent()->findChild<QLabel*>() == label)
            cells << label;
    }
    // findChildren() follows the order of the object tree and not the place on screen, so the
    // cells are sorted by their left edge before they are matched with columns.
    std::sort(cells.begin(), cells.end(), [](const QLabel* a, const QLabel* b) {
        return a->mapToGlobal(QPoint(0, 0)).x() < b->mapToGlobal(QPoint(0, 0)).x();
    });
    QCOMPARE(cells.size(), table->columnCount());
    // Three blocks, Aseries, Bseries and the devices, with two columns each: name and total.
    QCOMPARE(table->columnCount(), 6);
    for (int column = 0; column < table->columnCount(); ++column)
    {
        QVERIFY2(table->columnWidth(column) > 0, qPrintable(QString::number(column)));
        // A stretched column takes what width is left over, so the fixed difference between column
        // and cell is not checked for it.
        if (table->horizontalHeader()->sectionResizeMode(column) == QHeaderView::Stretch)
            continue;
        // The header cell is narrower than its column by a fixed amount, 7 pixels for the first
        // and 3 for the others: a column of 100 pixels has a cell of 93 or 97.
        QCOMPARE(cells.at(column)->width(), table->columnWidth(column) - (column == 0 ? 7 : 3));
        // Each cell starts where its column starts, its separator before it.
        const int columnLeft =
            table->viewport()->mapTo(&page.view, QPoint(table->columnViewportPosition(column), 0)).x();
        const int cellLeft = cells.at(column)->mapTo(&page.view, QPoint(0, 0)).x();
        QVERIFY2(qAbs(cellLeft - columnLeft) <= 7,
            qPrintable(QStringLiteral("column %1 at %2, its cell at %3").arg(column).arg(columnLeft).arg(cellLeft)));
    }
    auto* area = page.view.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    QVERIFY(area);
    // An empty scroll range means that the content is no wider than the area; a table stuck at an
    // old, larger width would open it.
    QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
    // Narrower and wider again: the stretched column follows, the range
    // stays empty.
    TestSupport::ResizeShown(&page.view, 1000, 700);
    QCoreApplication::processEvents();
    TestSupport::ResizeShown(&page.view, 1400, 700);
    QCoreApplication::processEvents();
    QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
}

void TestPartListView::mixedSubArrayIsBookedByItsCabinets()
{
    PartListProject project;
    PartSeries* a = project.AddSeries(QStringLiteral("Aseries"), 1);
    PartSeries* b = project.AddSeries(QStringLiteral("Bseries"), 2);
    PartSeries* mixed = project.AddSeries(QStringLiteral("Mixed SUB array"), 3);
    a->AddCabinetPart(QStringLiteral("A10"), QStringLiteral("A sub"));
    b->AddCabinetPart(QStringLiteral("B10"), QStringLiteral("B sub"));
    // The mixed series knows A10 too. Booking the SUB array to it would add a fourth block to the
    // summary, which the list of captions rules out.
    mixed->AddCabinetPart(QStringLiteral("A10"), QStringLiteral("A sub"));
    auto subs = project.Add<SubArray>(QStringLiteral("Subs"), mixed);
    project.AddCabinet(subs.data(), a, QStringLiteral("A10"));
    project.AddCabinet(subs.data(), b, QStringLiteral("B10"));
    project.AddCabinet(subs.data(), b, QStringLiteral("B10"));
    Page page(project);
    QStringList blocks;
    // Reads the blocks from the built summary. The series come in the order of priority, the
    // devices last.
    for (const PartListTables::SummaryBlock& block : PartListTables::BuildSummary(&project.fixture.application))
        blocks << block.caption;
    QCOMPARE(blocks, (QStringList{"Aseries", "Bseries", "Devices"}));
    QCOMPARE(Texts(page.overview()).value(0), QStringLiteral("A sub|1|B sub|2|Wren|--"));
    const QStringList rows = Texts(page.table("arraysTable"));
    // There is a single group, so each row has one count, the gap and the total. The two series
    // keep rows of their own: one A10 and two B10 from the same SUB array.
    QVERIFY2(rows.contains(QStringLiteral("A sub|A10|1|~|1")), qPrintable(rows.join('\n')));
    QVERIFY2(rows.contains(QStringLiteral("B sub|B10|2|~|2")), qPrintable(rows.join('\n')));
}

// A repeated Update() must replace the content and not add to it, neither in the tables nor among
// the header's labels.
void TestPartListView::rebuildingGivesTheSameTables()
{
    PartListProject project;
    PartSeries* a = project.AddSeries(QStringLiteral("Aseries"), 1);
    a->AddCabinetPart(QStringLiteral("A10"), QStringLiteral("A top"));
    auto fill = project.Add<PointSourceGroup>(QStringLiteral("Fill"), a);
    project.AddCabinet(fill.data(), a, QStringLiteral("A10"));
    Page page(project);
    auto snapshot = [&]() {
        // Widgets given to deleteLater() live until their deferred delete is handled. Handling it
        // first keeps old header labels out of the count below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList all = Texts(page.overview()) + Texts(page.table("pointSourceGroupsTable"));
        // The number of header labels is part of the snapshot, because cells left over from an
        // earlier fill would not show in the tables' texts.
        all << QString::number(page.view.findChild<QFrame*>("frmOverviewHeader")->findChildren<QLabel*>().size());
        return all;
    };
    const QStringList first = snapshot();
    page.view.Update();
    page.view.Update();
    QCOMPARE(snapshot(), first);
}

void TestPartListView::elideText_data()
{
    QTest::addColumn<QString>("text");
    // Pixels added to the text's own width to get the width allowed, so the rows do not depend on
    // the font's measures.
    QTest::addColumn<int>("extra");
    QTest::addColumn<QString>("elided");
    QTest::newRow("narrower stays") << "Grille" << 1 << "Grille";
    // An empty expectation stands for "shortened somehow", since the letters that fit depend on
    // the font. The row itself sets the limit: a text exactly as wide as the space is already cut,
    // and one pixel more keeps it whole.
    QTest::newRow("exactly as wide is shortened") << "Grille" << 0 << "";
    QTest::newRow("nothing fits") << "Grille" << -1000 << "...";
}

void TestPartListView::elideText()
{
    QFETCH(QString, text);
    QFETCH(int, extra);
    QFETCH(QString, elided);
    const QFont font(QStringLiteral("Arial"), 8);
    const int width = QFontMetrics(font).horizontalAdvance(text) + extra;
    // The row with -1000 would give a negative width, so it is raised to 1 pixel; nothing fits
    // there and only the dots remain.
    const QString result = PartListView::elideText(text, font, std::max(1, width));
    if (elided.isEmpty())
    {
        QVERIFY2(result.endsWith(QLatin1String("...")) && result != text, qPrintable(result));
        // The dots count too: the shortened text as a whole must fit the width.
        QVERIFY(QFontMetrics(font).horizontalAdvance(result) <= width);
    }
    else
    {
        QCOMPARE(result, elided);
    }
}

void TestPartListView::ctrlTabIsTheWindowsPageWalk()
{
    PartListProject project;
    Page page(project);
    page.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.view));
    QTabWidget* tabs = page.tabs();
    // The key goes to the tab widget, which would move to tab 1 by itself. The index stays 0, as
    // the view's filter takes the key first.
    QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The filter is called through QObject, where eventFilter() is public whatever access the view
    // gives it. False lets the plain Tab go on to the tab widget; true, as for Ctrl+Tab below,
    // ends the event there.
    QVERIFY(!static_cast<QObject&>(page.view).eventFilter(tabs, &plain));
    QKeyEvent walk(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(static_cast<QObject&>(page.view).eventFilter(tabs, &walk));
    // A tab widget without the page's filter switches tabs on Ctrl+Tab.
    QTabWidget plainTabs;
    plainTabs.addTab(new QWidget, QStringLiteral("a"));
    plainTabs.addTab(new QWidget, QStringLiteral("b"));
    plainTabs.show();
    QTest::keyClick(&plainTabs, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(plainTabs.currentIndex(), 1);
}

// QFontInfo names the font really used for a request. Where Arial resolves to another family than
// the one expected here, the page counts and positions in the print tests may shift, and this test
// points to the cause.
void TestPartListView::printFontIsMetricCompatible()
{
    // Page breaks depend on the widths and heights of the print font.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"), 8)).family(), QStringLiteral("Liberation Sans"));
}

void TestPartListView::detailedPageCounts_data()
{
    QTest::addColumn<int>("bridges");
    QTest::addColumn<int>("pages");
    // An empty project still prints one page; a single network device already brings a second.
    QTest::newRow("empty project") << 0 << 1;
    QTest::newRow("one network device") << 1 << 2;
}

void TestPartListView::detailedPageCounts()
{
    QFETCH(int, bridges);
    QFETCH(int, pages);
    PartListProject project;
    project.AddNetworkDevices(QStringLiteral("Bridgeon"), bridges);
    Page page(project);
    PrintoutReader pdf(Print(page.view, false, QTest::currentDataTag(), QPageLayout::Landscape));
    // 0, 0 reads the whole document, and the physical layout keeps the cells of a row on one line,
    // which the row patterns below rely on.
    const QString text = pdf.Text(0, 0, PrintoutReader::Layout::Physical);
    // Asked after the reading, so a failure to read the PDF is reported in its own words before
    // any count is compared.
    QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    QCOMPARE(pdf.Pages(), pages);
    QCOMPARE(FooterTotals(text, QStringLiteral("Parts list")), QVector<int>(pages, pages).toList());
    QVERIFY2(text.contains(QLatin1String("01 / ")), qPrintable(text));
    if (bridges > 0)
    {
        // A row is name, number, total. The device present shows 1, and another kind is printed
        // all the same with "--".
        QVERIFY2(
            QRegularExpression(QStringLiteral("Bridgeon\\s+\\S+\\s+1\\b")).match(text).hasMatch(), qPrintable(text));
        QVERIFY2(QRegularExpression(QStringLiteral("Matrixon\\s+\\S+\\s+--")).match(text).hasMatch(), qPrintable(text));
    }
}

void TestPartListView::longTablesBreakWithoutLosingRows_data()
{
    // Which kind of group holds the cabinet: 0 a main array, 1 point sources, 2 additional
    // amplifiers. It decides which detailed table runs over the page.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("summary");
    QTest::addColumn<int>("orientation");
    QTest::newRow("arrays, landscape") << 0 << false << int(QPageLayout::Landscape);
    QTest::newRow("point-source groups, portrait") << 1 << false << int(QPageLayout::Portrait);
    QTest::newRow("additional amplifier groups") << 2 << false << int(QPageLayout::Landscape);
    QTest::newRow("summary, portrait") << 1 << true << int(QPageLayout::Portrait);
    QTest::newRow("summary, landscape") << 0 << true << int(QPageLayout::Landscape);
}

void TestPartListView::longTablesBreakWithoutLosingRows()
{
    QFETCH(int, kind);
    QFETCH(bool, summary);
    QFETCH(int, orientation);
    PartListProject project;
    // 95 parts in all. Only the first cabinet gets into a group, but a series in use prints all
    // its parts, the others with no count, and that is what makes the table long.
    PartSeries* series = LongSeries(project, QStringLiteral("Longline"), 1, 70, 25);
    QSharedPointer<SourceGroup_Abstract> group;
    if (kind == 0)
        group = project.AddMainArray(QStringLiteral("Main"), series, false);
    else if (kind == 1)
        group = project.Add<PointSourceGroup>(QStringLiteral("Fill"), series);
    else
        group = project.Add<AdditionalAmplifierGroup>(QStringLiteral("Delay"), series);
    project.AddCabinet(group.data(), series, series->cabinetNumbers.first());
    Page page(project);
    const QString title = summary ? QStringLiteral("Parts list - Total") : QStringLiteral("Parts list");
    PrintoutReader pdf(
        Print(page.view, summary, QTest::currentDataTag(), static_cast<QPageLayout::Orientation>(orientation)));
    const QString text = pdf.Text();
    const int pages = pdf.Pages();
    QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    // A guard for the test itself: on a single page there would be no break to check.
    QVERIFY2(pages > 1, "the fixture fills more than one page");
    QCOMPARE(FooterTotals(text, title), QVector<int>(pages, pages).toList());
    if (!summary)
    {
        // Article numbers are printed on the detailed pages only.
        for (const QString& number : series->cabinetNumbers + series->riggingNumbers)
            QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(number))), 1);
    }
    // A line break or a space must follow the index, otherwise "cabinet 1" would also be found in
    // "cabinet 10". The two counts together must be 1.
    for (int i = 0; i < 70; ++i)
        QCOMPARE(text.count(QStringLiteral("Longline cabinet %1\n").arg(i))
                + text.count(QStringLiteral("Longline cabinet %1 ").arg(i)),
            1);
    // No word below the page-fill limit but the footer.
    for (const PrintoutReader::Word& word : pdf.Words())
    {
        // A4 in points, turned with the orientation.
        const QSizeF paper = orientation == int(QPageLayout::Landscape) ? QSizeF(842, 595) : QSizeF(595, 842);
        // Rows end above 0.91 of the height and the footer starts below 0.93. On a landscape page
        // of 595 points a word that starts at 545 lies between 541 and 553 and fails, while one at
        // 560 passes as footer.
        if (word.box.top() > 0.91 * paper.height())
            QVERIFY2(word.box.top() > 0.93 * paper.height(), qPrintable(word.text));
    }
}

void TestPartListView::slicesOfTenGroups()
{
    PartListProject project;
    PartSeries* series = project.AddSeries(QStringLiteral("Aseries"), 1);
    series->AddCabinetPart(QStringLiteral("A10"), QStringLiteral("A point"));
    // One group more than fits a slice of ten, so the table needs a second one that holds a single
    // column.
    for (int i = 0; i < 11; ++i)
    {
        auto group = project.Add<PointSourceGroup>(QStringLiteral("Fill %1").arg(i + 1), series);
        project.AddCabinet(group.data(), series, QStringLiteral("A10"));
    }
    Page page(project);
    PrintoutReader pdf(Print(page.view, false, QStringLiteral("eleven point-source groups"), QPageLayout::Landscape));
    const int pages = pdf.Pages();
    QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    QCOMPARE(pages, 3);
    // The two slices of the table stand on pages 2 and 3 of the printout.
    const QString first = pdf.Text(2, 2);
    const QString second = pdf.Text(3, 3);
    QVERIFY2(first.contains(QLatin1String("(PSG's 01 - 10)")), qPrintable(first));
    QVERIFY2(second.contains(QLatin1String("(PSG's 11 - 11)")), qPrintable(second));
    // The total covers all groups, so it is printed once, on the last slice.
    QVERIFY2(!first.contains(QLatin1String("Total")), qPrintable(first));
    QVERIFY2(second.contains(QLatin1String("Total")), qPrintable(second));
    // The last slice shows group 11 with its one cabinet and then the total over both slices, 11,
    // and not the 1 of the column visible there.
    QVERIFY2(QRegularExpression(QStringLiteral("A10\\s+1\\s+11"))
                 .match(pdf.Text(3, 3, PrintoutReader::Layout::Physical))
                 .hasMatch(),
        qPrintable(pdf.Text(3, 3, PrintoutReader::Layout::Physical)));
}

namespace
{
// Prints on paper without margins, so that the page's parts of W are parts
// of the paper; returns the paper's size in points.
QSizeF PrintWithoutMargins(PartListView& view, bool summary, const QString& path, QPageLayout::Orientation orientation)
{
    QSizeF size;
    QFile::remove(path);
    PrintoutReader::Print(path, orientation, [&](QPrinter* printer) {
        // The margins have to go before the page rectangle is read and before the view paints;
        // only then do page and paper have the same size, and a word's place divided by the
        // paper's size can be compared with the layout's fractions.
        printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        size = printer->pageRect(QPrinter::Point).size();
        if (summary)
            view.PrintTotal(printer);
        else
            view.Print(printer);
    });
    return size;
}

// The centre of the first word with that text on the page (x; -1 if none).
double CentreOf(const QList<PrintoutReader::Word>& words, int page, const QString& text)
{
    // The text must equal a whole word, so "M1" does not find "M11". Pages count from 1, and -1 is
    // told from a real place by a check for greater than 0.
    for (const PrintoutReader::Word& word : words)
    {
        if (word.page == page && word.text == text)
            return word.box.center().x();
    }
    return -1.0;
}

} // namespace

void TestPartListView::footerStandsLowOnThePage_data()
{
    QTest::addColumn<bool>("summary");
    QTest::addColumn<int>("orientation");
    // The top of the footer's box, as a part of the page height.
    QTest::addColumn<double>("top");
    QTest::newRow("detailed, landscape") << false << int(QPageLayout::Landscape) << 0.95;
    QTest::newRow("detailed, portrait") << false << int(QPageLayout::Portrait) << 0.97;
    QTest::newRow("summary, landscape") << true << int(QPageLayout::Landscape) << 0.95;
    QTest::newRow("summary, portrait") << true << int(QPageLayout::Portrait) << 0.97;
}

void TestPartListView::footerStandsLowOnThePage()
{
    QFETCH(bool, summary);
    QFETCH(int, orientation);
    QFETCH(double, top);
    PartListProject project;
    Page page(project);
    const QString path = TestSupport::ReviewPicture(
        QStringLiteral("footer %1.pdf").arg(QTest::currentDataTag()), QStringLiteral("partlist"));
    // The page's size is needed to turn a word's place into a part of the height, so the print
    // without margins is used here.
    const QSizeF paper =
        PrintWithoutMargins(page.view, summary, path, static_cast<QPageLayout::Orientation>(orientation));
    PrintoutReader pdf(path);
    const QString text = pdf.Text();
    const QList<PrintoutReader::Word> words = pdf.Words();
    QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    const QString title = summary ? QStringLiteral("Parts list - Total") : QStringLiteral("Parts list");
    // An empty project fits one page in both printouts, so the footer reads "01 / 01" followed by
    // the title.
    QVERIFY2(text.contains(QStringLiteral("01 / 01 ") + title), qPrintable(text));
    // Centred in a box 0.04 of the reference height high.
    const double box = 0.04 * (orientation == int(QPageLayout::Portrait) ? 0.5 : 1.0);
    double centre = -1.0;
    for (const PrintoutReader::Word& word : words)
    {
        // The slash between the two page numbers stands for the footer's line. If it is not found,
        // the centre stays at -1 and the check below fails.
        if (word.text == QLatin1String("/"))
            centre = word.box.center().y() / paper.height();
    }
    QVERIFY2(std::abs(centre - (top + box / 2.0)) < 0.006, qPrintable(QString::number(centre)));
}

void TestPartListView::footerNumbersGrowToThreeDigits_data()
{
    QTest::addColumn<bool>("summary");
    // Parts enough for a little more than a hundred pages.
    QTest::addColumn<int>("parts");
    QTest::newRow("detailed") << false << 4300;
    QTest::newRow("summary") << true << 4300;
}

// Past page 99 the page numbers take three digits: "100 / 1NN", the total
// too from the first page on, and no number is cut to two.
void TestPartListView::footerNumbersGrowToThreeDigits()
{
    QFETCH(bool, summary);
    QFETCH(int, parts);
    PartListProject project;
    // Cabinets alone, thousands of them, to fill the pages; one of them goes into a group so that
    // the series counts as in use and is printed.
    PartSeries* series = LongSeries(project, QStringLiteral("Longline"), 1, parts, 0);
    const QSharedPointer<SourceGroup_Abstract> group =
        project.Add<AdditionalAmplifierGroup>(QStringLiteral("Delay"), series);
    project.AddCabinet(group.data(), series, series->cabinetNumbers.first());
    Page page(project);
    const QString title = summary ? QStringLiteral("Parts list - Total") : QStringLiteral("Parts list");
    PrintoutReader pdf(Print(
        page.view, summary, QStringLiteral("three digits %1").arg(QTest::currentDataTag()), QPageLayout::Portrait));
    const int pages = pdf.Pages();
    QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    // Confirms that the fixture reaches three digits and stays within them; otherwise the checks
    // of pages 99 and 100 would have no meaning.
    QVERIFY2(pages >= 100 && pages <= 999, qPrintable(QString::number(pages)));
    const QString total = QString::number(pages);
    // Both sides of each change of width: one digit with its leading zero, the last number of two
    // digits, the first of three, and the last page.
    for (const int number : {1, 9, 99, 100, pages})
    {
        const QString text = pdf.PageText(number, PrintoutReader::Layout::Physical);
        // The page number is padded to at least two digits and the total is not cut: with 107
        // pages, page 9 reads "09 / 107" and page 100 reads "100 / 107".
        const QString expected = QStringLiteral("%1 / %2 %3").arg(number, 2, 10, QLatin1Char('0')).arg(total, title);
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" on page ") + QString::number(number)));
    }
    QCOMPARE(FooterTotals(pdf.Text(), title), QVector<int>(pages, pages).toList());
}

void TestPartListView::arraySlices_data()
{
    QTest::addColumn<int>("mainArrays");
    // One entry per expected page. An empty one means that the page is not searched for a range,
    // as a single slice needs none.
    QTest::addColumn<QStringList>("captions");
    // The project also holds a SUB array, yet ten main arrays stay on one page: SUB arrays do not
    // count towards the ten of a slice.
    QTest::newRow("ten: one slice") << 10 << QStringList{QString()};
    QTest::newRow("eleven") << 11 << QStringList{"(Arrays 01 - 10)", "(Arrays 11 - 11)"};
    QTest::newRow("twelve") << 12 << QStringList{"(Arrays 01 - 10)", "(Arrays 11 - 12)"};
    QTest::newRow("twenty-three") << 23 << QStringList{"(Arrays 01 - 10)", "(Arrays 11 - 20)", "(Arrays 21 - 23)"};
}

void TestPartListView::arraySlices()
{
    QFETCH(int, mainArrays);
    QFETCH(QStringList, captions);
    PartListProject project;
    PartSeries* series = project.AddSeries(QStringLiteral("Aseries"), 1);
    series->AddCabinetPart(QStringLiteral("A10"), QStringLiteral("A top"));
    for (int i = 0; i < mainArrays; ++i)
    {
        auto array = project.AddMainArray(QStringLiteral("M%1").arg(i + 1), series, false);
        // The series counts a main array's cabinets.
        series->rigging.insert(qMakePair(static_cast<const QObject*>(array.data()), QStringLiteral("A10")), 1);
    }
    auto subs = project.Add<SubArray>(QStringLiteral("Subs"), series);
    project.AddCabinet(subs.data(), series, QStringLiteral("A10"));
    Page page(project);
    const QString path = TestSupport::ReviewPicture(
        QStringLiteral("slices %1.pdf").arg(QTest::currentDataTag()), QStringLiteral("partlist"));
    // The width serves to turn the words' places into parts of W. The project has no other groups,
    // so the slices are the only pages.
    const double width = PrintWithoutMargins(page.view, false, path, QPageLayout::Landscape).width();
    PrintoutReader pdf(path);
    const int pages = pdf.Pages();
    const QList<PrintoutReader::Word> words = pdf.Words();
    QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    QCOMPARE(pages, captions.size());
    for (int p = 1; p <= pages; ++p)
    {
        const QString text = pdf.Text(p, p);
        const bool last = p == pages;
        if (!captions.at(p - 1).isEmpty())
            QVERIFY2(text.contains(captions.at(p - 1)), qPrintable(text));
        // The SUB arrays, "Amps" and the totals on the last slice alone.
        QCOMPARE(text.contains(QLatin1String("Amps")), last);
        QCOMPARE(text.contains(QLatin1String("Subs")), last);
        QCOMPARE(text.contains(QLatin1String("Total")), last);
        // The first array of each slice must be on its page: M1 on page 1, M11 on page 2, M21 on
        // page 3.
        QCOMPARE(CentreOf(words, p, QStringLiteral("M%1").arg(10 * (p - 1) + 1)) > 0, true);
    }
    // The last slice's arrays from 0.21 W in columns of 0.065 W, the SUB
    // array right after them.
    const int onLast = mainArrays - 10 * (pages - 1);
    const double first = CentreOf(words, pages, QStringLiteral("M%1").arg(10 * (pages - 1) + 1));
    // The centre of the first column, half a column width past its left edge: 0.21 + 0.0325 =
    // 0.2425 of the width.
    QVERIFY2(std::abs(first / width - (0.21 + 0.0325)) < 0.005, qPrintable(QString::number(first / width)));
    // The SUB array takes the column after the last main array, without a gap for unused places.
    // With three arrays there its centre is at 0.21 + 0.195 + 0.0325 = 0.4375 of the width.
    const double sub = CentreOf(words, pages, QStringLiteral("Subs"));
    QVERIFY2(
        std::abs(sub / width - (0.21 + onLast * 0.065 + 0.0325)) < 0.005, qPrintable(QString::number(sub / width)));
    // The total counts every array and the SUB array.
    QVERIFY2(QRegularExpression(QStringLiteral("A10(\\s+1)+\\s+%1\\b").arg(mainArrays + 1))
                 .match(pdf.Text(pages, pages, PrintoutReader::Layout::Physical))
                 .hasMatch(),
        qPrintable(pdf.Text(pages, pages, PrintoutReader::Layout::Physical)));
}

void TestPartListView::summaryRunsALongSeriesOnInColumns()
{
    PartListProject project;
    PartSeries* series = project.AddSeries(QStringLiteral("Obsidian"), 1);
    // The part names are single words, as the reader hands out words and the lookup below compares
    // whole ones.
    for (int i = 0; i < 25; ++i)
        series->AddCabinetPart(
            QStringLiteral("O%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Cab%1").arg(i + 1));
    series->AddRiggingPart(QStringLiteral("OR1"), QStringLiteral("Frame"));
    auto group = project.Add<PointSourceGroup>(QStringLiteral("Fill"), series);
    project.AddCabinet(group.data(), series, QStringLiteral("O00"));
    Page page(project);
    const QString path =
        TestSupport::ReviewPicture(QStringLiteral("Obsidian in columns.pdf"), QStringLiteral("partlist"));
    const double width = PrintWithoutMargins(page.view, true, path, QPageLayout::Landscape).width();
    PrintoutReader pdf(path);
    const QList<PrintoutReader::Word> words = pdf.Words();
    QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    // Turns the left edge of each match into a column number. Columns are 0.25 W wide and text
    // starts 0.032 W in, and adding 0.5 before the cut rounds to the nearest: an edge at 0.282 W
    // gives 1.0 + 0.5, cut to 1.
    auto columnOf = [&](const QString& text) {
        QList<int> columns;
        for (const PrintoutReader::Word& word : words)
        {
            if (word.text == text)
                columns << int((word.box.left() / width - 0.032) / 0.25 + 0.5);
        }
        return columns;
    };
    // 11, 11 and 3 rows, each column under the series' heading.
    QCOMPARE(columnOf(QStringLiteral("Obsidian")), (QList<int>{0, 1, 2}));
    QCOMPARE(columnOf(QStringLiteral("Cab11")), QList<int>{0});
    QCOMPARE(columnOf(QStringLiteral("Cab12")), QList<int>{1});
    QCOMPARE(columnOf(QStringLiteral("Cab22")), QList<int>{1});
    QCOMPARE(columnOf(QStringLiteral("Cab23")), QList<int>{2});
    QCOMPARE(columnOf(QStringLiteral("Frame")), QList<int>{2});
    // The devices take the next free column of the same band, the fourth.
    QCOMPARE(columnOf(QStringLiteral("Device")), QList<int>{3});
}

// A project with no other group than a SUB array must still get its series into the printed
// summary, with both cabinets counted, and the devices' table with its own heading.
void TestPartListView::summaryOfSubArraysOnly()
{
    PartListProject project;
    PartSeries* series = project.AddSeries(QStringLiteral("Subline"), 1);
    series->AddCabinetPart(QStringLiteral("S10"), QStringLiteral("Sub cabinet"));
    auto subs = project.Add<SubArray>(QStringLiteral("Subs"), series);
    project.AddCabinet(subs.data(), series, QStringLiteral("S10"));
    project.AddCabinet(subs.data(), series, QStringLiteral("S10"));
    Page page(project);
    PrintoutReader pdf(Print(page.view, true, QStringLiteral("SUB arrays only"), QPageLayout::Portrait));
    const QString text = pdf.Text(0, 0, PrintoutReader::Layout::Physical);
    QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    QVERIFY2(QRegularExpression(QStringLiteral("Sub cabinet\\s+2")).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(QRegularExpression(QStringLiteral("Device\\s+Total")).match(text).hasMatch(), qPrintable(text));
}

void TestPartListView::summaryBands_data()
{
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("devicesColumn");
    // A band holds four blocks. The fifth series opens the second band in column 0, which leaves
    // column 1 for the devices; with four series the first band is full and the devices start the
    // second in column 0.
    QTest::newRow("five series: devices beside the fifth") << 5 << 1;
    QTest::newRow("four series: devices open a band") << 4 << 0;
}

void TestPartListView::summaryBands()
{
    QFETCH(int, series);
    QFETCH(int, devicesColumn);
    PartListProject project;
    for (int s = 0; s < series; ++s)
    {
        // Priorities rise with the index, so Series0 is the first block of the first band, the one
        // whose top is compared below.
        PartSeries* one = project.AddSeries(QStringLiteral("Series%1").arg(s), s + 1);
        one->AddCabinetPart(QStringLiteral("P%1").arg(s), QStringLiteral("Part %1").arg(s));
        auto group = project.Add<PointSourceGroup>(QStringLiteral("G%1").arg(s), one);
        project.AddCabinet(group.data(), one, QStringLiteral("P%1").arg(s));
    }
    Page page(project);
    PrintoutReader pdf(Print(page.view, true, QTest::currentDataTag(), QPageLayout::Portrait));
    const QList<PrintoutReader::Word> words = pdf.Words();
    QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    double devicesLeft = -1.0;
    double seriesTop = -1.0;
    double devicesTop = -1.0;
    for (const PrintoutReader::Word& word : words)
    {
        if (word.text == QLatin1String("Device"))
        {
            devicesLeft = word.box.left();
            devicesTop = word.box.top();
        }
        if (word.text == QLatin1String("Series0"))
            seriesTop = word.box.top();
    }
    // A quarter of the portrait width of 595 points, 148.75. The text of column 1 starts at about
    // 19 + 149 = 168 points, and rounding to the nearest column takes up small shifts.
    const double column = 0.25 * 595.0;
    QVERIFY(devicesLeft > 0);
    QCOMPARE(int((devicesLeft - 0.032 * 595.0) / column + 0.5), devicesColumn);
    // Places on the page grow downwards, so a larger top means further down: the devices must be
    // below the first series in both rows of data.
    QVERIFY2(devicesTop > seriesTop, "the devices stand in the second band");
}

void TestPartListView::failedJobReportsAndStops()
{
    PartListProject project;
    Page page(project);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QTemporaryDir folder;
    // The folder "missing" does not exist, so the printer cannot open its file and the job fails
    // at its start.
    printer.setOutputFileName(folder.filePath(QStringLiteral("missing/parts.pdf")));
    page.view.Print(&printer);
    // Exactly one message for the whole job, and no file left behind.
    QCOMPARE(project.fixture.application.m_messageBoxTitles, QStringList{"Print parts list"});
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("missing/parts.pdf"))));
}

namespace
{
// A printer that refuses every page after the first.
class FirstPageOnlyPrinter : public QPrinter
{
public:
    FirstPageOnlyPrinter() : QPrinter(QPrinter::HighResolution) {}
    // The first page of a job needs no call to newPage(), so it is printed; each further page asks
    // here, is refused, and nothing is passed on to QPrinter.
    bool newPage() override { return false; }
};
} // namespace

void TestPartListView::failedPageReportsAndStops()
{
    PartListProject project;
    PartSeries* series = LongSeries(project, QStringLiteral("Longline"), 1, 70, 0);
    auto group = project.Add<PointSourceGroup>(QStringLiteral("Fill"), series);
    project.AddCabinet(group.data(), series, series->cabinetNumbers.first());
    Page page(project);
    QTemporaryDir folder;
    FirstPageOnlyPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("parts.pdf")));
    // More than two pages are due, so several are left at the first refusal. A view that went on
    // would ask, and report, more than once.
    QVERIFY(page.view.CountPages(&printer) > 2);
    page.view.Print(&printer);
    QCOMPARE(project.fixture.application.m_messageBoxTitles, QStringList{"Print parts list"});
    // The page finished before the refusal is kept: the file is a readable PDF with that one page.
    PrintoutReader pdf(printer.outputFileName());
    const int pages = pdf.Pages();
    QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    QCOMPARE(pages, 1);
}

void TestPartListView::cancelStopsBetweenPages()
{
    PartListProject project;
    // Long enough for three pages or more, which the progress dialog needs; this is checked after
    // the print.
    PartSeries* series = LongSeries(project, QStringLiteral("Longline"), 1, 200, 0);
    auto group = project.Add<PointSourceGroup>(QStringLiteral("Fill"), series);
    project.AddCabinet(group.data(), series, series->cabinetNumbers.first());
    Page page(project);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cancelled.pdf"));
    int full = 0;
    PrintoutReader::Print(path, QPageLayout::Landscape, [&](QPrinter* printer) {
        full = page.view.CountPages(printer);
        // The timer cannot fire before Print() lets events run, so it reaches the dialog while the
        // job is under way. The dialog is looked up as a child of the view, and if there is none
        // nothing is cancelled and the page count fails.
        QTimer::singleShot(0, &page.view, [&]() {
            if (auto* progress = page.view.findChild<QProgressDialog*>())
                progress->cancel();
        });
        page.view.Print(printer);
    });
    PrintoutReader pdf(path);
    const int pages = pdf.Pages();
    QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    QVERIFY2(full >= 3, "enough pages for the progress dialog");
    // The page in progress is finished and the next one is not started.
    QCOMPARE(pages, 1);
    // Cancelling is the user's wish and not a failure, so no message box appears.
    QVERIFY(project.fixture.application.m_messageBoxTitles.isEmpty());
}

void TestPartListView::tabsRenderByDayAndNight_data()
{
    QTest::addColumn<bool>("day");
    QTest::addColumn<int>("tab");
    for (const bool day : {true, false})
    {
        for (int tab = 0; tab < 4; ++tab)
            QTest::newRow(qPrintable(QStringLiteral("%1 tab %2").arg(day ? "day" : "night").arg(tab))) << day << tab;
    }
}

void TestPartListView::tabsRenderByDayAndNight()
{
    QFETCH(bool, day);
    QFETCH(int, tab);
    TestSupport::ControlImageFont font;
    PartListProject project;
    // The look is set before the page is built, so that widgets which take colours while they are
    // filled get the right ones.
    SetLook(project, day);
    FillForTheLooks(project);
    Page page(project);
    page.view.resize(1000, 560);
    page.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.view));
    page.tabs()->setCurrentIndex(tab);
    // Labels replaced earlier are really deleted before the picture is taken, so none of them can
    // show in it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The layouts' pass that the event loop makes before it paints the
    // page: the picture is the page's first frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage image = page.view.grab().toImage();
    // The name picks the control picture, for instance "partlist_day_tab0". A run with a scale
    // factor gives a picture of another size, so it uses names of its own with "_ratio2".
    const QString name = QStringLiteral("partlist_%1_tab%2%3")
                             .arg(day ? "day" : "night")
                             .arg(tab)
                             .arg(qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? "_ratio2" : "");
    // Saved before the comparison, so the picture can be looked at when the check fails.
    image.save(TestSupport::ReviewPicture(name + QStringLiteral(".png"), QStringLiteral("partlist")));
    const QString mismatch = TestSupport::CheckControlImage(image, name, 24, 400);
    // Cleared before the check, because a failed QVERIFY2 returns at once and would leave the
    // sheet to the next tests.
    qApp->setStyleSheet(QString());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// A table of the page that the keys reach shows its current cell by a
// frame of the look's focus colour, above the labels that fill its cells:
// at the first cell when the focus comes by Tab, then wherever the arrow
// keys move it; once the focus leaves, the frame goes. The table is one
// kept on a switch to the page (no current cell until the keys come).
void TestPartListView::keysShowTheCurrentCell_data()
{
    QTest::addColumn<bool>("day");
    QTest::addColumn<int>("tab");
    // Of a group table: 0 its first column, 1 its content, 2 its last.
    QTest::addColumn<int>("part");
    QTest::addColumn<QList<int>>("keys");
    // How the table takes the focus: by Tab, or given by its page as it
    // opens.
    QTest::addColumn<int>("reason");
    // Right in the middle changes the column, so this path leaves the first column; it is used for
    // tables of more than one column. The two other keys stay in one column.
    const QList<int> downRightDown{Qt::Key_Down, Qt::Key_Right, Qt::Key_Down};
    const QList<int> downDown{Qt::Key_Down, Qt::Key_Down};
    for (const bool day : {true, false})
    {
        const char* look = day ? "day" : "night";
        // Right reaches a total, a label of a background of its own.
        const int tab = Qt::TabFocusReason;
        // The summary is a single table, so its part is -1 and is not looked at.
        QTest::addRow("summary by %s", look) << day << 0 << -1 << downRightDown << tab;
        QTest::addRow("summary given the focus by its page by %s", look)
            << day << 0 << -1 << downDown << int(Qt::OtherFocusReason);
        QTest::addRow("arrays' first column by %s", look) << day << 1 << 0 << downDown << tab;
        QTest::addRow("arrays' groups by %s", look) << day << 1 << 1 << downRightDown << tab;
        QTest::addRow("arrays' totals by %s", look) << day << 1 << 2 << downDown << tab;
        QTest::addRow("point-source groups by %s", look) << day << 2 << 1 << downRightDown << tab;
        QTest::addRow("additional amplifier groups by %s", look) << day << 3 << 1 << downDown << tab;
    }
}

void TestPartListView::keysShowTheCurrentCell()
{
    QFETCH(bool, day);
    QFETCH(int, tab);
    QFETCH(int, part);
    QFETCH(QList<int>, keys);
    QFETCH(int, reason);
    PartListProject project;
    // The application's style, which draws the frame of a cell that no
    // label covers, in the
    // application's look, which that style follows.
    const QString plainStyle = qApp->style()->objectName();
    ApplicationExtended_Interface* const instance = ApplicationInstance::Get();
    QApplication::setStyle(new TrevaloStyle);
    // The style looks to the application instance for day or night, so the instance must be this
    // project's before the page is drawn.
    ApplicationInstance::Set(&project.fixture.application);
    SetLook(project, day);
    // Puts back sheet, style and instance even after a failed check. It is declared after the
    // project and before the page, so it runs when the page is gone and before the project's
    // application is, and the instance never points to a destroyed one.
    const auto plain = qScopeGuard([&plainStyle, instance] {
        qApp->setStyleSheet(QString());
        QApplication::setStyle(QStyleFactory::create(plainStyle));
        ApplicationInstance::Set(instance);
    });
    FillForTheLooks(project);
    Page page(project);
    page.view.resize(1000, 560);
    page.view.show();
    page.view.activateWindow();
    // A widget has the keyboard focus only in the active window, so being exposed is not enough
    // here as it is in the other tests.
    QVERIFY(QTest::qWaitForWindowActive(&page.view));
    page.tabs()->setCurrentIndex(tab);
    page.view.Activate();
    // In the order of the tabs. Tab 0 is the summary, hence the index tab - 1.
    const char* const groupTables[] = {"arraysTable", "pointSourceGroupsTable", "additionalAmplifierGroupsTable"};
    QTableWidget* table = page.overview();
    if (tab > 0)
    {
        FrozenColumnTableWidget* group = page.table(groupTables[tab - 1]);
        table = part == 0 ? group->GetFirstTable() : part == 1 ? group->GetContentTable() : group->GetLastTable();
    }
    // The sheets' focus colour of each look.
    const QColor focusColour = day ? QColor(0, 90, 180) : QColor(235, 245, 255);
    // Takes a new picture on each call, so the retried checks below see the table as it is at that
    // moment.
    const auto framed = [&](const QModelIndex& index) {
        return ShareOfEdgeIn(table, index, table->grab().toImage(), focusColour);
    };
    const QString name = QStringLiteral("current cell %1 %2%3 %4")
                             .arg(tab)
                             .arg(part)
                             .arg(qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? " ratio2" : "")
                             .arg(day ? "day" : "night");
    if (reason == Qt::OtherFocusReason)
    {
        // As the page opens it gives the summary the focus.
        QVERIFY(table->hasFocus());
    }
    else
    {
        // The keys come from the tabs, to a table without a current cell.
        page.tabs()->tabBar()->setFocus(Qt::TabFocusReason);
        table->selectionModel()->clearCurrentIndex();
        QVERIFY(!table->currentIndex().isValid());
        table->setFocus(Qt::FocusReason(reason));
    }
    QVERIFY(table->hasFocus());
    // Retried, since the first cell may become current only after further events. It must be the
    // top left one, whichever way the focus came.
    QTRY_COMPARE(table->currentIndex(), table->model()->index(0, 0));
    QModelIndex before = table->currentIndex();
    // Nearly the whole ring must be in the focus colour; the rest allows for single pixels that
    // are blended or painted over.
    QTRY_VERIFY2(framed(before) > 0.9, "the first cell framed");
    for (int step = 0; step < keys.size(); ++step)
    {
        QTest::keyClick(table, Qt::Key(keys.at(step)));
        const QModelIndex current = table->currentIndex();
        // A key that leaves the cell where it was would let the frame check pass without having
        // tested anything.
        QVERIFY2(current.isValid() && current != before, qPrintable(QStringLiteral("key %1 moved").arg(step)));
        // Both halves are needed: the new cell is framed, and the old one has lost its frame, so
        // no trail stays behind. The old cell only has to fall below half.
        QTRY_VERIFY2(framed(current) > 0.9 && framed(before) < 0.5,
            qPrintable(QStringLiteral("key %1: the frame at %2,%3 (%4), not at %5,%6 (%7)")
                           .arg(step)
                           .arg(current.row())
                           .arg(current.column())
                           .arg(framed(current))
                           .arg(before.row())
                           .arg(before.column())
                           .arg(framed(before))));
        (void)table->grab().save(TestSupport::ReviewPicture(
            QStringLiteral("%1 key %2.png").arg(name).arg(step), QStringLiteral("partlist")));
        // The next step compares with this cell, and after the last step it is the one whose frame
        // must vanish.
        before = current;
    }
    // Moving the focus to the tab bar must take the frame away, as it tells where the keys go and
    // not just which cell was last used.
    page.tabs()->tabBar()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY2(framed(before) < 0.5, "no frame without the focus");
}

// Creates a QApplication, which widgets, styles and printing need. The moc include below belongs
// to the Q_OBJECT class declared in this source file.
QTEST_MAIN(TestPartListView)
#include "tst_partlistview.moc"
