// The main window: the pages across the window, the dock's panel whole.
#include "../support/MainWindowFixture.h"
#include "Utility/UI/PageScrollArea.h"
#include "Venue/UI/VenueElementTableModel.h"

class TestMainWindowLayout : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private:
    // Where each shown control lies; a row's editors that a list opens in
    // later turns are left out until they are placed.
    QMap<QString, QRect> Places() const
    {
        QMap<QString, QRect> at;
        QHash<QString, int> seen;
        for (QWidget* widget : Window()->findChildren<QWidget*>())
        {
            if (!widget->isVisible() || widget->window() != Window())
                continue;
            QString name = TestSupport::DescribeWidget(widget);
            name += QStringLiteral(" #%1").arg(seen[name]++);
            at.insert(name, QRect(widget->mapTo(Window(), QPoint(0, 0)), widget->size()));
        }
        return at;
    }

    // The controls that lie elsewhere after a relayout than in the first
    // picture of a switch to the page, which is drawn in the switch's turn.
    QStringList MovedByARelayoutAfterASwitchTo(int page)
    {
        Pages()->setCurrentIndex(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QMap<QString, QRect> switched = Places();
        for (QWidget* widget : Window()->findChildren<QWidget*>())
        {
            if (widget->layout())
                widget->layout()->invalidate();
        }
        for (int turn = 0; turn < 3; ++turn)
            TestSupport::EndTurn();
        const QMap<QString, QRect> relaid = Places();
        QStringList moved;
        for (auto it = relaid.cbegin(); it != relaid.cend(); ++it)
        {
            const QRect before = switched.value(it.key());
            if (before != it.value() && !before.isEmpty())
                moved << QStringLiteral("%1: %2,%3 %4x%5 after the switch, %6,%7 %8x%9 after a relayout")
                             .arg(it.key())
                             .arg(before.x())
                             .arg(before.y())
                             .arg(before.width())
                             .arg(before.height())
                             .arg(it.value().x())
                             .arg(it.value().y())
                             .arg(it.value().width())
                             .arg(it.value().height());
        }
        return moved;
    }

    // What the page's own scroll areas (not those of a column inside it)
    // lack across once the hidden page is laid out at the shown page's
    // size, the way the window lays out a hidden page to tell.
    int LacksLaidOutHidden(QWidget* page) const
    {
        page->setGeometry(Pages()->contentsRect());
        QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
        for (int drawing = 0; drawing < 4; ++drawing)
        {
            page->render(&pixel, QPoint(), QRegion(0, 0, 1, 1), QWidget::RenderFlags());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        return Lacks(page);
    }
    static int Lacks(const QWidget* page)
    {
        int lacking = 0;
        for (const PageScrollArea* area : OwnScrollAreas(page))
            lacking = qMax(lacking, area->horizontalScrollBar()->maximum());
        return lacking;
    }
    static QList<PageScrollArea*> OwnScrollAreas(const QWidget* page)
    {
        QList<PageScrollArea*> own;
        for (PageScrollArea* area : page->findChildren<PageScrollArea*>())
        {
            if (area->isVisibleTo(page) && area->width() * 2 > page->width())
                own << area;
        }
        return own;
    }

private slots:
    void initTestCase() { ShowWindow(); }

    // On a laptop's screen a row of the venue's element list read by Tab
    // shows its name beside each of its cells: the name and the cell with
    // the focus lie inside every view that holds them, up to the row's
    // last toggles (Lock, Transp.), by day and by night.
    void venueElementRowShowsItsNameWhileTabbed_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("1 366 x 768 by day") << true;
        QTest::newRow("1 366 x 768 by night") << false;
    }
    void venueElementRowShowsItsNameWhileTabbed()
    {
        QFETCH(bool, dayMode);
        QVERIFY(OpenArena(QStringLiteral("Venue row by Tab.kvpr")));
        const bool wasDay = m_application.GetPreferences()->IsDayMode();
        m_application.GetPreferences()->SetDayMode(dayMode);
        const auto restore = qScopeGuard([&] {
            m_application.GetPreferences()->SetDayMode(wasDay);
            Pages()->setCurrentIndex(V::ViewHome);
        });
        TestSupport::ResizeShown(Window(), QSize(1366, 738));
        QTRY_COMPARE(Window()->size(), QSize(1366, 738));
        Pages()->setCurrentIndex(V::ViewVenue);
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        auto* table = Window()->findChild<QTableView*>(QStringLiteral("tvVenueElements"));
        QVERIFY(table);
        QTRY_VERIFY(table->model()->rowCount() > 0);
        const int row = 0;
        QTRY_VERIFY(table->indexWidget(table->model()->index(row, TrevaloTables::VenueElementType)));
        // Each rectangle (in `in`'s coordinates) against the view of each
        // scroll area that holds it.
        const auto outOfSight = [](const QWidget* in, const QRect& rect, const QString& what) {
            QStringList out;
            for (const QWidget* w = in; w && !w->isWindow(); w = w->parentWidget())
            {
                const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
                if (!area || area->viewport() != w)
                    continue;
                const QRect shown(in->mapTo(w, rect.topLeft()), rect.size());
                if (!w->rect().contains(shown))
                    out << QStringLiteral("%1 at %2..%3 of %4's view 0..%5")
                               .arg(what)
                               .arg(shown.left())
                               .arg(shown.right())
                               .arg(area->objectName().isEmpty() ? QLatin1String(area->metaObject()->className())
                                                                 : area->objectName())
                               .arg(w->width() - 1);
            }
            return out;
        };
        table->indexWidget(table->model()->index(row, TrevaloTables::VenueElementType))->setFocus(Qt::TabFocusReason);
        QStringList faults;
        QList<int> columns;
        for (int press = 0; press < TrevaloTables::VenueElementColumnCount + 2; ++press)
        {
            QCoreApplication::processEvents();
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (!table->viewport()->isAncestorOf(focused))
                break;
            const QModelIndex cell = table->indexAt(focused->mapTo(table->viewport(), focused->rect().center()));
            if (cell.row() != row)
                break;
            columns << cell.column();
            const QString at = QStringLiteral("column %1").arg(cell.column());
            for (const QString& out : outOfSight(table->viewport(), table->visualRect(table->model()->index(row, 0)),
                     at + QStringLiteral(": the name")))
                faults << out;
            for (const QString& out : outOfSight(focused, focused->rect(), at + QStringLiteral(": the cell")))
                faults << out;
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QVERIFY(Window()->grab().save(
            TestSupport::ReviewPicture(QStringLiteral("venue-row-by-tab_%1.png").arg(dayMode ? "day" : "night"))));
        QStringList reached;
        for (const int column : qAsConst(columns))
            reached << QString::number(column);
        QVERIFY2(columns.contains(TrevaloTables::VenueElementTransparency),
            qPrintable(QStringLiteral("Tab reached the columns %1").arg(reached.join(QLatin1Char(',')))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // On a laptop's screen the Sources and Alignment pages draw their first
    // picture after a switch as they lie after a relayout: the page takes
    // the width it lacks from the dock before that picture, not a turn
    // later (by night the page lacked a pixel, and the first picture was
    // drawn one pixel apart). The dock is left wider than its page allows
    // before the switch, as a program opened on a larger screen leaves it.
    void pageAfterASwitchLiesAsAfterARelayout_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("dayMode");
        for (const bool dayMode : {false, true})
        {
            QTest::addRow("Sources by %s", dayMode ? "day" : "night") << int(V::ViewSources) << dayMode;
            QTest::addRow("Alignment by %s", dayMode ? "day" : "night") << int(V::ViewAlignment) << dayMode;
        }
    }
    void pageAfterASwitchLiesAsAfterARelayout()
    {
        QFETCH(int, page);
        QFETCH(bool, dayMode);
        QVERIFY(OpenArena(QStringLiteral("Switch and relayout.kvpr")));
        const bool wasDay = m_application.GetPreferences()->IsDayMode();
        const auto restore = qScopeGuard([&] {
            m_application.GetPreferences()->SetDayMode(wasDay);
            Pages()->setCurrentIndex(V::ViewHome);
        });
        m_application.GetPreferences()->SetDayMode(dayMode);
        const QSize laptop(1366, 738);
        TestSupport::ResizeShown(Window(), laptop);
        QTRY_COMPARE(Window()->size(), laptop);
        Pages()->setCurrentIndex(page);
        TestSupport::EndTurn();
        auto* dock = Window()->findChild<SourceGroupsDockWidget*>();
        QVERIFY(dock);
        QSplitter* splitter = Window()->GetMainSplitter();
        QList<int> sizes = splitter->sizes();
        const int index = splitter->indexOf(dock);
        const int total = std::accumulate(sizes.cbegin(), sizes.cend(), 0);
        constexpr int WideDock = 520;
        sizes[index] = WideDock;
        sizes[index == 0 ? 1 : 0] = total - WideDock;
        splitter->setSizes(sizes);
        Pages()->setCurrentIndex(V::ViewHome);
        TestSupport::EndTurn();
        const QStringList moved = MovedByARelayoutAfterASwitchTo(page);
        QVERIFY2(moved.isEmpty(), qPrintable(moved.mid(0, 8).join(QLatin1Char('\n'))));
    }

    // The same on the Alignment page's first visit after a start (run in a
    // program of its own, which has not shown the page or the dock before):
    // the dock divided its list and its panel by the list's rows a turn
    // after the page's first picture, which was drawn apart from the page
    // after a relayout. (The night row visits the page first; the day row
    // holds a later visit.)
    void alignmentsFirstPictureLiesAsAfterARelayout_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("by night") << false;
        QTest::newRow("by day") << true;
    }
    void alignmentsFirstPictureLiesAsAfterARelayout()
    {
        QFETCH(bool, dayMode);
        QVERIFY(OpenArena(QStringLiteral("First visit and relayout.kvpr")));
        const bool wasDay = m_application.GetPreferences()->IsDayMode();
        const auto restore = qScopeGuard([&] {
            m_application.GetPreferences()->SetDayMode(wasDay);
            Pages()->setCurrentIndex(V::ViewHome);
        });
        m_application.GetPreferences()->SetDayMode(dayMode);
        const QSize laptop(1366, 738);
        TestSupport::ResizeShown(Window(), laptop);
        QTRY_COMPARE(Window()->size(), laptop);
        Pages()->setCurrentIndex(V::ViewHome);
        TestSupport::EndTurn();
        const QStringList moved = MovedByARelayoutAfterASwitchTo(V::ViewAlignment);
        QVERIFY2(moved.isEmpty(), qPrintable(moved.mid(0, 8).join(QLatin1Char('\n'))));
    }

    // On a wide window a first switch to a page whose division of the
    // window the Sources, Alignment and 3D plot pages share lays none of
    // the others out hidden to tell what they lack: they fit with room to
    // spare. (On a laptop's screen they are laid out, and the first
    // pictures' runs hold what that gives.)
    void wideWindowsSwitchesLayOutNoHiddenPage()
    {
        QVERIFY(OpenArena(QStringLiteral("Wide switches.kvpr")));
        const auto restore = qScopeGuard([&] { Pages()->setCurrentIndex(V::ViewHome); });
        const QSize wide(1920, 1050);
        TestSupport::ResizeShown(Window(), wide);
        QTRY_COMPARE(Window()->size(), wide);
        Pages()->setCurrentIndex(V::ViewHome);
        QTRY_VERIFY(!Window()->IsPreparingHiddenDiagrams());
        const int before = Window()->HiddenPageLayouts();
        for (const V::ViewType view : {V::ViewSources, V::ViewAlignment, V::View3dPlot})
        {
            Window()->GetChangeViewAction(view)->trigger();
            QCOMPARE(Pages()->currentIndex(), int(view));
            TestSupport::EndTurn();
        }
        QCOMPARE(Window()->HiddenPageLayouts(), before);
    }

    // On a laptop's screen the pages that share the dock's division take
    // it, at the first show of any of them, as the one that lacks most
    // needs it, the hidden ones laid out at the shown page's size to tell.
    // The 3D plot page is made to lack more across than the Sources and
    // Alignment pages: the Sources page's show gives the division what the
    // 3D plot page lacks, and neither the Alignment page's show nor the 3D
    // plot page's moves it after, which then fits across. Each page taking
    // its own at its show moved the dock at the next one's, and the pages
    // shown before lay over by those pixels from then on.
    void theSharedDivisionIsTakenForThePageThatLacksMost()
    {
        QVERIFY(OpenArena(QStringLiteral("Division for the widest.kvpr")));
        QWidget* plot = Window()->GetPage(V::View3dPlot);
        QVERIFY(plot);
        QList<PageScrollArea*> plotAreas = OwnScrollAreas(plot);
        QVERIFY(!plotAreas.isEmpty() && plotAreas.first()->widget());
        QWidget* widened = plotAreas.first()->widget();
        const int leastBefore = widened->minimumWidth();
        const auto restore = qScopeGuard([&] {
            widened->setMinimumWidth(leastBefore);
            Pages()->setCurrentIndex(V::ViewHome);
        });
        const QSize laptop(1366, 738);
        TestSupport::ResizeShown(Window(), laptop);
        QTRY_COMPARE(Window()->size(), laptop);
        auto* dock = Window()->findChild<SourceGroupsDockWidget*>();
        QVERIFY(dock);
        QSplitter* splitter = Window()->GetMainSplitter();
        // A dock wider than the pages allow, as a larger screen leaves it:
        // set on the Sources page, which the others share it with.
        const auto wideDock = [&](int width) {
            QList<int> sizes = splitter->sizes();
            const int index = splitter->indexOf(dock);
            const int total = std::accumulate(sizes.cbegin(), sizes.cend(), 0);
            sizes[index] = width;
            sizes[index == 0 ? 1 : 0] = total - width;
            splitter->setSizes(sizes);
        };
        Pages()->setCurrentIndex(V::ViewSources);
        TestSupport::EndTurn();
        constexpr int WideDock = 520;
        wideDock(WideDock);
        // Told within this turn, before the page would take what it lacks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(dock->width(), WideDock);
        const int spare = dock->width() - dock->minimumWidth();
        const int others =
            qMax(Lacks(Window()->GetPage(V::ViewSources)), LacksLaidOutHidden(Window()->GetPage(V::ViewAlignment)));
        // What the 3D plot page lacks: half way from what the others lack
        // to what the dock can give, room left for a scroll bar down the
        // page that the one across may bring.
        const int lack = others + (spare - others) / 2;
        QVERIFY2(
            lack > others, qPrintable(QStringLiteral("%1 px to spare, the others lack %2").arg(spare).arg(others)));
        LacksLaidOutHidden(plot);
        widened->setMinimumWidth(plotAreas.first()->viewport()->width() + lack);
        const int plotLacks = LacksLaidOutHidden(plot);
        QVERIFY2(plotLacks > others && plotLacks <= spare,
            qPrintable(QStringLiteral("the 3D plot page lacks %1 px, the others %2, %3 to spare")
                           .arg(plotLacks)
                           .arg(others)
                           .arg(spare)));
        // A division none of the pages was laid out at yet.
        wideDock(WideDock - 1);
        Pages()->setCurrentIndex(V::ViewHome);
        TestSupport::EndTurn();

        Pages()->setCurrentIndex(V::ViewSources);
        for (int turn = 0; turn < 3; ++turn)
            TestSupport::EndTurn();
        const QList<int> division = splitter->sizes();
        for (const V::ViewType view : {V::ViewAlignment, V::View3dPlot, V::ViewSources})
        {
            Pages()->setCurrentIndex(view);
            for (int turn = 0; turn < 3; ++turn)
                TestSupport::EndTurn();
            QVERIFY2(splitter->sizes() == division,
                qPrintable(QStringLiteral("page %1 moved the dock from %2 px to %3 px")
                               .arg(int(view))
                               .arg(division.value(splitter->indexOf(dock)))
                               .arg(dock->width())));
            QCOMPARE(Lacks(Pages()->currentWidget()), 0);
        }
    }

    // The 3D plot page's view buttons (top, end, side, isometric) and its
    // visibility switches lie in view in a window of a laptop's screen
    // without scrolling the page: the diagram gives up height, not the
    // buttons under it.
    void plot3dViewButtonsShowWithoutScrolling_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("1 366 x 768") << QSize(1366, 738);
        QTest::newRow("1 600 x 1 000") << QSize(1600, 970);
        QTest::newRow("1 920 x 1 080") << QSize(1920, 1050);
    }
    void plot3dViewButtonsShowWithoutScrolling()
    {
        QFETCH(QSize, windowSize);
        Pages()->setCurrentIndex(V::ViewHome);
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("Buttons3d/Arena.kvpr"));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        TestSupport::ResizeShown(Window(), windowSize);
        QTRY_COMPARE(Window()->size(), windowSize);
        Pages()->setCurrentIndex(V::View3dPlot);
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        const QWidget* page = Pages()->currentWidget();
        const auto* area = page->findChild<QScrollArea*>(QStringLiteral("scrollArea3dPlot"));
        QVERIFY(area);
        const auto outside = [area, page]() {
            QStringList names;
            for (const char* name : {"rb3dPlotViewTop", "rb3dPlotViewEnd", "rb3dPlotViewSide", "rb3dPlotViewIsometric",
                     "pb3dPlotShowSourceDispersion", "pb3dPlotShowSourceWireframes", "pb3dPlotShowOrientation"})
            {
                const auto* button = page->findChild<QWidget*>(QLatin1String(name));
                const QRect shown =
                    button ? QRect(button->mapTo(area->viewport(), QPoint(0, 0)), button->size()) : QRect();
                if (!button || !button->isVisible() || !area->viewport()->rect().contains(shown))
                    names
                        << QStringLiteral("%1 at %2..%3").arg(QLatin1String(name)).arg(shown.top()).arg(shown.bottom());
            }
            return names.isEmpty() ? QString()
                                   : QStringLiteral("viewport of %1 pixels, contents %2 high: %3")
                                         .arg(area->viewport()->height())
                                         .arg(area->widget()->height())
                                         .arg(names.join(QLatin1String(", ")));
        };
        QTRY_VERIFY2(outside().isEmpty(), qPrintable(outside()));
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        const bool dayMode = m_application.GetPreferences()->IsDayMode();
        for (bool day : {true, false})
        {
            m_application.GetPreferences()->SetDayMode(day);
            QCoreApplication::processEvents();
            QVERIFY(Window()->grab().save(TestSupport::ReviewPicture(QStringLiteral("plot3d_%1x%2_%3.png")
                                                                         .arg(windowSize.width())
                                                                         .arg(windowSize.height())
                                                                         .arg(day ? "day" : "night"))));
        }
        m_application.GetPreferences()->SetDayMode(dayMode);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // On a laptop's screen (1 366 x 768 less the title bar) every page fits
    // across beside the dock as the window divides it (the devices page, its
    // tables scrolling inside it, also at the window's least width), by day
    // and by night, for each kind of group the page shows: the page's own
    // scroll area (not that of a column inside it) scrolls only up and
    // down, every
    // control in it whole across, and it does not fit by squeezing a field
    // below its text or a caption or button below its own width. The dock
    // starts as wide as it goes (a window first shown on that screen gave
    // it 500 px, 1 009 with a group of point sources). On a failure the
    // least widths of the page's parts tell what holds it wide.
    void everyPageFitsAcross_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("leastWidth");
        // The devices page's function group tab, at its first or second
        // tab inside (-1: the cabinets tab).
        QTest::addColumn<int>("functionGroups");
        const char* const pages[] = {
            "Home", "Venue", "Sources", "Alignment", "3D plot", "Rigging plot", "Devices", "Snapshots", "Parts list"};
        for (const bool dayMode : {true, false})
        {
            for (int page = 0; page < int(sizeof(pages) / sizeof(pages[0])); ++page)
                QTest::addRow("%s by %s", pages[page], dayMode ? "day" : "night")
                    << page << dayMode << 0 << false << -1;
        }
        for (const int page : {int(V::ViewSources), int(V::ViewAlignment), int(V::View3dPlot), int(V::ViewRiggingPlot)})
        {
            QTest::addRow("%s, point sources", pages[page])
                << page << true << int(Trevalo::SourceGroupPointSource) << false << -1;
            QTest::addRow("%s, a SUB array", pages[page])
                << page << true << int(Trevalo::SourceGroupSubArray) << false << -1;
        }
        for (const bool dayMode : {true, false})
        {
            QTest::addRow("Devices by %s, at the window's least width", dayMode ? "day" : "night")
                << int(V::ViewDevices) << dayMode << 0 << true << -1;
        }
        QTest::newRow("Devices, sources to function groups") << int(V::ViewDevices) << true << 0 << false << 0;
        QTest::newRow("Devices, function groups to sources") << int(V::ViewDevices) << true << 0 << false << 1;
    }

    void everyPageFitsAcross()
    {
        QFETCH(int, page);
        QFETCH(bool, dayMode);
        QFETCH(int, selected);
        QFETCH(bool, leastWidth);
        QFETCH(int, functionGroups);
        QVERIFY(OpenArena(QStringLiteral("Fits across.kvpr")));
        const QSize before = Window()->size();
        const bool wasDay = m_application.GetPreferences()->IsDayMode();
        ProjectSettings* settings =
            m_application.GetProject()->GetProjectServiceProvider()->GetProjectSettings().data();
        const auto restore = qScopeGuard([&] {
            settings->EnablePanorion(false);
            m_application.GetPreferences()->SetDayMode(wasDay);
            TestSupport::ResizeShown(Window(), before);
            Pages()->setCurrentIndex(V::ViewHome);
        });
        m_application.GetPreferences()->SetDayMode(dayMode);
        const QSize laptop = leastWidth ? QSize(Window()->minimumWidth(), 738) : QSize(1366, 738);
        TestSupport::ResizeShown(Window(), laptop);
        QTRY_COMPARE(Window()->size(), laptop);
        Pages()->setCurrentIndex(page);
        if (functionGroups >= 0)
        {
            settings->EnablePanorion(true);
            auto* tabs = Pages()->currentWidget()->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
            QVERIFY(tabs && tabs->count() == 2);
            tabs->setCurrentIndex(1);
            auto* inside = tabs->currentWidget()->findChild<TabDockWidget*>();
            QVERIFY(inside);
            inside->SetSelectedTab(functionGroups);
        }
        if (selected != 0)
        {
            QSharedPointer<SourceGroup_Abstract> group;
            for (const QSharedPointer<SourceGroup_Abstract>& each : Groups()->GetSourceGroups(false, true, true, true))
                group = group || each->GetType() != selected ? group : each;
            QVERIFY(group);
            Groups()->SetSelectedSources({group});
        }
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        auto* dock = Window()->findChild<SourceGroupsDockWidget*>();
        QVERIFY(dock);
        if (dock->isVisible())
        {
            QSplitter* splitter = Window()->GetMainSplitter();
            QList<int> sizes = splitter->sizes();
            const int index = splitter->indexOf(dock);
            const int total = std::accumulate(sizes.cbegin(), sizes.cend(), 0);
            sizes[index] = dock->maximumWidth();
            sizes[index == 0 ? 1 : 0] = total - sizes[index];
            splitter->setSizes(sizes);
        }
        QCoreApplication::processEvents();
        QWidget* shown = Pages()->currentWidget();
        QList<QScrollArea*> areas;
        for (QScrollArea* area : shown->findChildren<QScrollArea*>())
        {
            bool own = area->isVisible() && area->widget() && area->width() * 2 > shown->width();
            for (QWidget* up = area->parentWidget(); up && up != shown && own; up = up->parentWidget())
                own = !qobject_cast<QScrollArea*>(up);
            if (own)
                areas << area;
        }
        QStringList faults;
        for (QScrollArea* area : areas)
        {
            (void)QTest::qWaitFor([area] { return TestSupport::SidewaysCut(area).isEmpty(); });
            // Nor does it fit by squeezing a field, a caption or a button
            // below its text.
            for (const QWidget* widget : area->widget()->findChildren<QWidget*>())
            {
                if (!widget->isVisibleTo(area->viewport()) || TestSupport::LiesInAControl(widget, area->viewport()))
                    continue;
                const auto* field = qobject_cast<const QLineEdit*>(widget);
                if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
                    field = spin->findChild<QLineEdit*>();
                const auto* label = qobject_cast<const QLabel*>(widget);
                const auto* button = qobject_cast<const QAbstractButton*>(widget);
                const QString text = label ? label->text() : button ? button->text() : QString();
                const int needed = label && !label->wordWrap() && !Qt::mightBeRichText(text)
                    ? label->fontMetrics().horizontalAdvance(text) + 2 * label->margin()
                    : button && !text.isEmpty() ? button->minimumSizeHint().width()
                                                : 0;
                if (field && !TestSupport::TextCut(field).isEmpty())
                    faults << TestSupport::TextCut(field);
                else if (widget->width() < needed)
                    faults << QStringLiteral("%1 \"%2\" %3 px of the %4 it needs")
                                  .arg(widget->objectName(), text)
                                  .arg(widget->width())
                                  .arg(needed);
            }
            const QString cut = TestSupport::SidewaysCut(area);
            if (cut.isEmpty())
                continue;
            // What holds the page wide: its parts' least widths, as deep as
            // they take more than a quarter of the page.
            QStringList widths;
            const int least = area->viewport()->width() / 4;
            std::function<void(const QWidget*, int)> describe = [&](const QWidget* widget, int depth) {
                const int width = qMax(widget->minimumSizeHint().width(), widget->minimumWidth());
                if (width < least || depth > 6)
                    return;
                widths << QStringLiteral("%1%2 %3: %4 px of %5")
                              .arg(QString(depth * 2, QLatin1Char(' ')), widget->metaObject()->className(),
                                  widget->objectName())
                              .arg(width)
                              .arg(widget->width());
                for (const QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                    if (child->isVisibleTo(widget))
                        describe(child, depth + 1);
            };
            describe(area->widget(), 0);
            faults << QStringLiteral("%1 (the dock %2 px): %3\n%4")
                          .arg(area->objectName())
                          .arg(dock->isVisible() ? dock->width() : 0)
                          .arg(cut, widths.join(QLatin1Char('\n')));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // At 1 366 x 768 and 1 366 x 700 (and with the dock dragged to its
    // minimum width) the dock's settings panel shows every field, its label
    // and its unit whole, without a sideways scroll bar and without two of
    // them overlapping, on every page with the panel and for every kind of
    // selection: a panel whose two columns do not fit lays its right column
    // under the left (the remote-control panel narrows its two channels'
    // columns instead), and the fields laid under each other start at one
    // left edge. At 1 920 x 1 080 the main array's columns stay side by
    // side.
    void dockPanelShowsEveryFieldWhole_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<bool>("narrowest");
        QTest::newRow("1 366 x 768") << QSize(1366, 738) << false;
        QTest::newRow("1 366 x 768, the dock at its minimum") << QSize(1366, 738) << true;
        QTest::newRow("1 366 x 700") << QSize(1366, 700) << false;
        QTest::newRow("1 920 x 1 080") << QSize(1920, 1050) << false;
    }
    void dockPanelShowsEveryFieldWhole()
    {
        QFETCH(QSize, windowSize);
        QFETCH(bool, narrowest);
        QVERIFY(OpenArena(QStringLiteral("Narrow dock.kvpr")));
        TestSupport::ResizeShown(Window(), windowSize);
        QTRY_COMPARE(Window()->size(), windowSize);
        auto* dock = Window()->findChild<SourceGroupsDockWidget*>();
        QVERIFY(dock && dock->GetSettingsDock());
        QMap<int, QList<QSharedPointer<SourceGroup_Abstract>>> byKind;
        for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, false, true))
            byKind[group->GetType()] << group;
        auto mains = byKind.value(Trevalo::SourceGroupMainArray);
        const auto points = byKind.value(Trevalo::SourceGroupPointSource);
        const auto subs = byKind.value(Trevalo::SourceGroupSubArray);
        QVERIFY(!mains.isEmpty() && !points.isEmpty() && !subs.isEmpty());
        // Several main arrays get a panel of their own (a project holds
        // one SUB array).
        mains << Groups()->AddSourceGroup(Trevalo::SourceGroupMainArray);
        QVERIFY(!mains.last().isNull());
        const QList<QPair<QString, QList<QSharedPointer<SourceGroup_Abstract>>>> selections{
            {QStringLiteral("main-array"), mains.mid(0, 1)}, {QStringLiteral("point-sources"), points.mid(0, 1)},
            {QStringLiteral("sub-array"), subs.mid(0, 1)}, {QStringLiteral("two-main-arrays"), mains.mid(0, 2)},
            {QStringLiteral("three-kinds"), {mains.first(), points.first(), subs.first()}}};
        const bool dayMode = m_application.GetPreferences()->IsDayMode();
        const auto restore = qScopeGuard([&] {
            m_application.GetPreferences()->SetDayMode(dayMode);
            Pages()->setCurrentIndex(V::ViewHome);
        });
        QStringList faults;
        int checked = 0;
        for (const auto& [kind, selection] : selections)
        {
            Groups()->SetSelectedSources(selection);
            for (int page = V::ViewSources; page <= V::ViewDevices; ++page)
            {
                Pages()->setCurrentIndex(page);
                QVERIFY(QTest::qWaitForWindowExposed(Window()));
                QTRY_VERIFY(dock->isVisible());
                if (narrowest)
                {
                    QSplitter* splitter = Window()->GetMainSplitter();
                    QList<int> sizes = splitter->sizes();
                    const int index = splitter->indexOf(dock);
                    const int total = std::accumulate(sizes.cbegin(), sizes.cend(), 0);
                    sizes[index] = dock->minimumWidth();
                    sizes[index == 0 ? 1 : 0] = total - dock->minimumWidth();
                    splitter->setSizes(sizes);
                    QTRY_COMPARE(dock->width(), dock->minimumWidth());
                }
                if (!dock->GetSettingsDock()->isVisible())
                    continue;
                const QScrollArea* area = dock->GetSettingsDock()->GetScrollArea();
                const QWidget* panel = dock->GetPanelStack()->currentWidget();
                QVERIFY(panel);
                QCoreApplication::processEvents();
                ++checked;
                const QString where =
                    QStringLiteral("%1 on page %2, the dock %3 px").arg(kind).arg(page).arg(dock->width());
                // The panel lays itself out for the dock's width in a turn
                // of its own after a switch.
                if (const auto* rows = panel->findChild<FoldingRows*>(QString(), Qt::FindDirectChildrenOnly))
                {
                    QTRY_COMPARE(rows->IsFolded(), area->viewport()->width() < rows->WidthSideBySide());
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                }
                const bool whole = QTest::qWaitFor([area] { return TestSupport::SidewaysCut(area).isEmpty(); });
                const QString cut = whole ? QString() : TestSupport::SidewaysCut(area);
                if (!cut.isEmpty())
                    faults << QStringLiteral("%1, %2: %3").arg(where, panel->objectName(), cut);
                const QString overlaps = TestSupport::Overlaps(panel);
                if (!overlaps.isEmpty())
                    faults << QStringLiteral("%1, %2: %3").arg(where, panel->objectName(), overlaps);
                // Folded, the fields lie under each other at one left edge.
                if (panel->property("columnsFolded").toBool())
                {
                    // Once the frames the fields lie in have laid out anew.
                    (void)QTest::qWaitFor([panel] { return TestSupport::FieldsOutOfLine(panel).isEmpty(); });
                    const QString ragged = TestSupport::FieldsOutOfLine(panel);
                    if (!ragged.isEmpty())
                        faults << QStringLiteral("%1, %2 folded: %3").arg(where, panel->objectName(), ragged);
                }
                // The main array's Delay beside its vertical aiming where
                // the dock is wide, under it where it is narrow.
                const auto* delay = panel->findChild<QWidget*>(QStringLiteral("lblDelay"));
                const auto* aiming = panel->findChild<QWidget*>(QStringLiteral("lblVerticalAiming"));
                if (delay && aiming && delay->isVisible())
                {
                    const int below = delay->mapTo(panel, QPoint(0, 0)).y() - aiming->mapTo(panel, QPoint(0, 0)).y();
                    const bool wide = windowSize.width() >= 1920;
                    if (wide == (qAbs(below) >= aiming->height() / 2))
                        faults << QStringLiteral("%1: Delay %2 px below Vertical aiming").arg(where).arg(below);
                }
                if (page == V::ViewSources || page == V::ViewRiggingPlot || page == V::ViewDevices)
                {
                    for (bool day : {true, false})
                    {
                        m_application.GetPreferences()->SetDayMode(day);
                        QCoreApplication::processEvents();
                        QVERIFY(
                            dock->grab().save(TestSupport::ReviewPicture(QStringLiteral("dock-%1_page%2_%3x%4%5_%6.png")
                                                                             .arg(kind)
                                                                             .arg(page)
                                                                             .arg(windowSize.width())
                                                                             .arg(windowSize.height())
                                                                             .arg(narrowest ? "-narrowest" : "")
                                                                             .arg(day ? "day" : "night"))));
                    }
                    m_application.GetPreferences()->SetDayMode(dayMode);
                }
            }
        }
        QVERIFY(checked >= selections.size() * 2);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindowLayout>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow_layout.moc"
