// The main window: the Tab walk of every page.
#include "../support/MainWindowFixture.h"

class TestMainWindowFocus : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private:
    // The walk's rows, in parts that run side by side (each a run of the
    // program of its own): the pages that show the model and the pages after
    // them, by day, by night and on a small screen, and the pages shown with
    // each other kind of group selected.
    enum class Part
    {
        Model,
        Others
    };
    static void AddWalkColumns()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<QSize>("size");
        // The group selected on the page, where not Arena's own choice:
        // a main array flown (the Sources page shows its mechanics, the
        // pick points' holes and their step buttons, hidden for Arena's
        // stacked arrays), a group of point sources, a SUB array.
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("flown");
    }
    static const char* PageName(int page)
    {
        static const char* const pages[] = {
            "Home", "Venue", "Sources", "Alignment", "3D plot", "Rigging plot", "Devices", "Snapshots", "Parts list"};
        return pages[page];
    }
    static QList<int> PagesOf(Part part)
    {
        return part == Part::Model
            ? QList<int>{V::ViewHome, V::ViewVenue, V::ViewSources, V::ViewAlignment, V::View3dPlot}
            : QList<int>{V::ViewRiggingPlot, V::ViewDevices, V::ViewSnapshots, V::ViewPartList};
    }
    static void AddLookRows(Part part, bool dayMode)
    {
        AddWalkColumns();
        for (const int page : PagesOf(part))
            QTest::addRow("%s by %s", PageName(page), dayMode ? "day" : "night")
                << page << dayMode << QSize() << 0 << false;
    }
    // A small screen, where the pages scroll.
    static void AddSmallScreenRows(Part part)
    {
        AddWalkColumns();
        for (const int page : PagesOf(part))
            QTest::addRow("%s at 1366 x 738", PageName(page)) << page << true << QSize(1366, 738) << 0 << false;
        if (part == Part::Model)
            return;
        // Narrower still: the Alignment page's arrival times lie past its
        // right edge, and the walk brings their step buttons into sight.
        QTest::newRow("Alignment at 1200 x 738") << int(V::ViewAlignment) << true << QSize(1200, 738) << 0 << false;
        // At the window's least width the toolbar holds its last buttons in
        // its extension, which the walk reaches after the bar's last shown
        // button.
        QTest::newRow("Home at 1130 x 738") << int(V::ViewHome) << true << QSize(1130, 738) << 0 << false;
    }
    static void AddGroupRows(Trevalo::SourceGroupType kind)
    {
        AddWalkColumns();
        if (kind == Trevalo::SourceGroupMainArray)
        {
            QTest::newRow("Sources, a flown main array")
                << int(V::ViewSources) << true << QSize() << int(Trevalo::SourceGroupMainArray) << true;
            return;
        }
        for (const int page : {int(V::ViewSources), int(V::ViewAlignment), int(V::View3dPlot)})
        {
            if (kind == Trevalo::SourceGroupPointSource)
                QTest::addRow("%s, point sources", PageName(page))
                    << page << true << QSize() << int(Trevalo::SourceGroupPointSource) << false;
            else
                QTest::addRow("%s, a SUB array", PageName(page))
                    << page << true << QSize() << int(Trevalo::SourceGroupSubArray) << false;
        }
    }

private slots:
    void initTestCase() { ShowWindow(); }

    // Tab walks the focus through a page and the toolbar, and each step
    // shows where the focus went, by day and by night: the window's
    // picture changes with every Tab, and the control that took the focus
    // looks otherwise than once the focus has left it (a field by its
    // frame, not only by its text cursor).
    void tabShowsWhereTheFocusIsOnTheModelPagesByDay_data() { AddLookRows(Part::Model, true); }
    void tabShowsWhereTheFocusIsOnTheModelPagesByDay() { WalkThePage(); }
    void tabShowsWhereTheFocusIsOnTheOtherPagesByDay_data() { AddLookRows(Part::Others, true); }
    void tabShowsWhereTheFocusIsOnTheOtherPagesByDay() { WalkThePage(); }
    void tabShowsWhereTheFocusIsOnTheModelPagesByNight_data() { AddLookRows(Part::Model, false); }
    void tabShowsWhereTheFocusIsOnTheModelPagesByNight() { WalkThePage(); }
    void tabShowsWhereTheFocusIsOnTheOtherPagesByNight_data() { AddLookRows(Part::Others, false); }
    void tabShowsWhereTheFocusIsOnTheOtherPagesByNight() { WalkThePage(); }
    void tabShowsWhereTheFocusIsOnTheModelPagesOfASmallScreen_data() { AddSmallScreenRows(Part::Model); }
    void tabShowsWhereTheFocusIsOnTheModelPagesOfASmallScreen() { WalkThePage(); }
    void tabShowsWhereTheFocusIsOnTheOtherPagesOfASmallScreen_data() { AddSmallScreenRows(Part::Others); }
    void tabShowsWhereTheFocusIsOnTheOtherPagesOfASmallScreen() { WalkThePage(); }
    void tabShowsWhereTheFocusIsWithAFlownMainArray_data() { AddGroupRows(Trevalo::SourceGroupMainArray); }
    void tabShowsWhereTheFocusIsWithAFlownMainArray() { WalkThePage(); }
    void tabShowsWhereTheFocusIsWithPointSources_data() { AddGroupRows(Trevalo::SourceGroupPointSource); }
    void tabShowsWhereTheFocusIsWithPointSources() { WalkThePage(); }
    void tabShowsWhereTheFocusIsWithASubArray_data() { AddGroupRows(Trevalo::SourceGroupSubArray); }
    void tabShowsWhereTheFocusIsWithASubArray() { WalkThePage(); }

private:
    // The walk of the row's page from the toolbar's first control, both
    // ways.
    void WalkThePage()
    {
        QFETCH(int, page);
        QFETCH(bool, dayMode);
        QFETCH(QSize, size);
        QFETCH(int, selected);
        QFETCH(bool, flown);
        QVERIFY(OpenArena(QStringLiteral("Focus walk.kvpr")));
        QSharedPointer<SourceGroup_Abstract> group;
        if (selected != 0)
        {
            for (const QSharedPointer<SourceGroup_Abstract>& each : Groups()->GetSourceGroups(false, true, true, true))
                group = group || each->GetType() != selected ? group : each;
            QVERIFY(group);
            if (flown)
                group.objectCast<MainArrayController>()->SetMounting(Trevalo::MountingFlown);
        }
        const QSize before = Window()->size();
        if (size.isValid())
        {
            TestSupport::ResizeShown(Window(), size);
            QTRY_COMPARE(Window()->size(), size);
        }
        m_application.GetPreferences()->SetDayMode(dayMode);
        Pages()->setCurrentIndex(page);
        // Entering a page may select a group: the row's is selected after.
        if (group)
            Groups()->SetSelectedSources({group});
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QCoreApplication::processEvents();
        // The walk starts where a window's first Tab puts the focus: the
        // toolbar's first control.
        QWidget* start = nullptr;
        const QList<QWidget*> stops = TestSupport::TabStops(Window());
        const QToolBar* bar = Window()->findChild<QToolBar*>(QStringLiteral("mainToolBar"));
        for (QWidget* w = Window()->nextInFocusChain(); w && w != Window() && !start; w = w->nextInFocusChain())
            start = bar->isAncestorOf(w) && stops.contains(w) ? w : nullptr;
        QVERIFY(start);
        if (flown)
        {
            // The row is there for the step buttons: the walk must meet them.
            for (const char* name :
                {"pbRearPickpointDec", "pbRearPickpointInc", "pbFrontPickpointDec", "pbFrontPickpointInc"})
            {
                const auto* button = Window()->findChild<QPushButton*>(QLatin1String(name));
                QVERIFY2(button && stops.contains(const_cast<QPushButton*>(button)), name);
            }
        }
        start->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // The shown scroll areas whose controls all lie within their width:
        // the walk brings each into sight without scrolling sideways. Nor
        // does any area scroll sideways for a control wholly in sight across.
        QHash<QScrollArea*, int> sideways;
        QHash<QScrollArea*, int> settled;
        QHash<QScrollArea*, int> across;
        QStringList shifts;
        std::vector<QMetaObject::Connection> watched;
        for (QScrollArea* area : Window()->findChildren<QScrollArea*>())
        {
            if (!area->isVisible() || !area->widget())
                continue;
            // Where each area was across before the press that scrolled it:
            // judged once the press has put the focus where it goes.
            watched.push_back(connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, area,
                [&across, &settled, area](int) { across.insert(area, across.value(area, settled.value(area))); }));
            settled.insert(area, area->horizontalScrollBar()->value());
            const QRect seen(-area->widget()->pos(), area->viewport()->size());
            bool fits = true;
            for (QWidget* stop : stops)
            {
                if (!area->widget()->isAncestorOf(stop))
                    continue;
                const QRect place(stop->mapTo(area->widget(), QPoint(0, 0)), stop->size());
                fits = fits && place.left() >= seen.left() && place.right() <= seen.right();
            }
            if (fits)
                sideways.insert(area, area->horizontalScrollBar()->value());
        }
        const QString look = dayMode ? QStringLiteral("day") : QStringLiteral("night");
        const auto judgeScrolls = [&]() {
            QWidget* focused = QApplication::focusWidget();
            for (auto it = across.cbegin(); it != across.cend(); ++it)
            {
                QScrollArea* area = it.key();
                const int from = it.value();
                const int now = area->horizontalScrollBar()->value();
                settled.insert(area, now);
                if (now == from || !focused || !area->widget()->isAncestorOf(focused))
                    continue;
                const QRect place(focused->mapTo(area->widget(), QPoint(0, 0)), focused->size());
                if (place.left() >= from && place.right() < from + area->viewport()->width())
                    shifts << QStringLiteral("%1 scrolled sideways from %2 to %3 for %4, wholly in sight across")
                                  .arg(area->objectName())
                                  .arg(from)
                                  .arg(now)
                                  .arg(TestSupport::DescribeWidget(focused));
            }
            across.clear();
        };
        QStringList faults = TestSupport::WalkTheFocus(
            Window(), 60,
            [&](int tab, const TestSupport::WindowPicture& shown) {
                judgeScrolls();
                if (tab < 8)
                    (void)shown().save(TestSupport::ReviewPicture(
                        QStringLiteral("focus_page%1_%2_%3.png").arg(page).arg(look).arg(tab)));
            },
            true);
        judgeScrolls();
        // Every control a click acts on on the page, the dock and the
        // toolbar is reached by a key.
        faults << TestSupport::ButtonsKeysCannotReach(Window());
        for (const QMetaObject::Connection& connection : watched)
            disconnect(connection);
        faults << shifts;
        for (auto it = sideways.cbegin(); it != sideways.cend(); ++it)
        {
            if (it.key()->horizontalScrollBar()->value() != it.value())
                faults << QStringLiteral("The walk left %1 scrolled sideways from %2 to %3, though its controls fit")
                              .arg(it.key()->objectName())
                              .arg(it.value())
                              .arg(it.key()->horizontalScrollBar()->value());
        }
        m_application.GetPreferences()->SetDayMode(false);
        TestSupport::ResizeShown(Window(), before);
        // The walk scrolled the page to each control it reached: the next
        // test finds it at its start.
        for (QScrollArea* area : Window()->findChildren<QScrollArea*>())
        {
            area->horizontalScrollBar()->setValue(0);
            area->verticalScrollBar()->setValue(0);
        }
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindowFocus>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow_focus.moc"
