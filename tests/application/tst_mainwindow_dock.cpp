// The main window: the dock, its width and its list of sources.
#include "../support/MainWindowFixture.h"

class TestMainWindowDock : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void initTestCase() { ShowWindow(); }

    // The dock the user dragged wider than the page leaves it keeps its
    // width (the page scrolls sideways) until the window's width changes;
    // then the page gets what it lacks again.
    // The dock's source list is one control whose keys move by rows: with
    // the focus it frames the current row whole, on every page that shows
    // it, and the frame follows the arrows.
    void sourceListFramesItsCurrentRow_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("Home") << int(V::ViewHome);
        QTest::newRow("Sources") << int(V::ViewSources);
        QTest::newRow("Alignment") << int(V::ViewAlignment);
        QTest::newRow("3D plot") << int(V::View3dPlot);
        QTest::newRow("Devices") << int(V::ViewDevices);
    }

    void sourceListFramesItsCurrentRow()
    {
        QFETCH(int, page);
        QVERIFY(OpenArena(QStringLiteral("Current row.kvpr")));
        Pages()->setCurrentIndex(page);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        // The Home page shows a list of its own.
        const auto shownList = [this]() -> SourceGroupsDockTableView* {
            for (SourceGroupsDockTableView* each : Window()->findChildren<SourceGroupsDockTableView*>())
            {
                if (each->isVisible())
                    return each;
            }
            return nullptr;
        };
        QTRY_VERIFY(shownList());
        SourceGroupsDockTableView* list = shownList();
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QTRY_VERIFY(list->currentIndex().isValid());
        const auto rowRect = [list](int row) {
            QRect whole;
            for (int column = 0; column < list->model()->columnCount(); ++column)
            {
                if (!list->isColumnHidden(column))
                    whole |= list->visualRect(list->model()->index(row, column));
            }
            return whole & list->viewport()->rect();
        };
        const auto frame = [list]() -> QWidget* {
            for (QWidget* child : list->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            {
                if (qobject_cast<CurrentCellFrame*>(child) && child->isVisible())
                    return child;
            }
            return nullptr;
        };
        const int first = list->currentIndex().row();
        QTRY_VERIFY(frame());
        QTRY_COMPARE(frame()->geometry(), rowRect(first));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), first + 1);
        QTRY_COMPARE(frame()->geometry(), rowRect(first + 1));
        (void)list->grab().save(TestSupport::ReviewPicture(QStringLiteral("current_row_page%1.png").arg(page)));
        Pages()->setCurrentIndex(V::ViewHome);
    }

    void aDraggedDockKeepsItsWidth()
    {
        QVERIFY(OpenArena(QStringLiteral("Dragged dock.kvpr")));
        const QSize before = Window()->size();
        const auto restore = qScopeGuard([&] {
            TestSupport::ResizeShown(Window(), before);
            Pages()->setCurrentIndex(V::ViewHome);
        });
        TestSupport::ResizeShown(Window(), 1366, 738);
        QTRY_COMPARE(Window()->size(), QSize(1366, 738));
        Pages()->setCurrentIndex(V::ViewAlignment);
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        auto* dock = Window()->findChild<SourceGroupsDockWidget*>();
        auto* area = Pages()->currentWidget()->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        QVERIFY(dock && area);
        QTRY_COMPARE(area->horizontalScrollBar()->maximum(), 0);
        // A drag of the splitter's handle: the sizes it sets, and the
        // signal only a drag sends.
        QSplitter* splitter = Window()->GetMainSplitter();
        const int index = splitter->indexOf(dock);
        QList<int> sizes = splitter->sizes();
        const int wider = qMin(dock->width() + 120, dock->maximumWidth());
        sizes[index == 0 ? 1 : 0] -= wider - sizes[index];
        sizes[index] = wider;
        splitter->setSizes(sizes);
        emit splitter->splitterMoved(splitter->handle(1)->x(), 1);
        // Held for a few turns of the event loop: the page scrolls, the
        // dock keeps what the drag gave it.
        QTRY_VERIFY(area->horizontalScrollBar()->maximum() > 0);
        for (int turn = 0; turn < 5; ++turn)
            TestSupport::EndTurn();
        QCOMPARE(dock->width(), wider);
        TestSupport::ResizeShown(Window(), 1360, 738);
        QTRY_COMPARE(area->horizontalScrollBar()->maximum(), 0);
        QVERIFY(dock->width() < wider);
    }

    // The devices page's rule (its panel's fields before the list's rows)
    // holds on that page alone: each page with the dock keeps its own
    // division, and a page shown after the devices page lists as many rows
    // as it did before the visit there, or, shown for the first time, as it
    // does in a window that never showed the devices page. Each walk in a
    // window of its own, from the home page, with the dock's stored heights
    // removed.
    void dockListKeepsItsRowsAfterTheDevicesPage_data() { AddDockListRows(QSize(1920, 1050)); }
    void dockListKeepsItsRowsAfterTheDevicesPage() { DockListKeepsItsRows(); }
    // The same on a taller screen.
    void dockListKeepsItsRowsAfterTheDevicesPageOnATallScreen_data() { AddDockListRows(QSize(1920, 1170)); }
    void dockListKeepsItsRowsAfterTheDevicesPageOnATallScreen() { DockListKeepsItsRows(); }

private:
    static void AddDockListRows(const QSize& size)
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<int>("page");
        // The page shown first for the first time after the devices page.
        QTest::addColumn<bool>("devicesFirst");
        const std::pair<const char*, V::ViewType> pages[] = {{"sources", V::ViewSources},
            {"alignment", V::ViewAlignment}, {"3D plot", V::View3dPlot}, {"rigging plot", V::ViewRiggingPlot}};
        for (const auto& [name, view] : pages)
        {
            QTest::addRow("%s, devices, %s, %d x %d", name, name, size.width(), size.height() + 30)
                << size << int(view) << false;
            QTest::addRow("devices, %s, %d x %d", name, size.width(), size.height() + 30) << size << int(view) << true;
        }
    }

    void DockListKeepsItsRows()
    {
        QFETCH(QSize, windowSize);
        QFETCH(int, page);
        QFETCH(bool, devicesFirst);
        Pages()->setCurrentIndex(V::ViewHome);
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("Fields/Arena.kvpr"));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        // More rows than the dock holds, so that its division shows.
        while (Groups()->GetMainArrays(true).size() < 40)
            QVERIFY(!Groups()->AddSourceGroup(Trevalo::SourceGroupMainArray).isNull());
        QSharedPointer<SourceGroup_Abstract> main;
        for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, false, true))
        {
            if (!main && group->GetType() == Trevalo::SourceGroupMainArray)
                main = group;
        }
        QVERIFY(main);
        Groups()->SetSelectedSources({main});
        // The rows wholly in view of the list of a window's dock.
        const auto rowsInView = [](const MainWindow& window) {
            const SourceGroupsDockWidget* dock = nullptr;
            for (const SourceGroupsDockWidget* candidate : window.findChildren<SourceGroupsDockWidget*>())
            {
                if (candidate->GetStyleType() == DockWidget::Dock)
                    dock = candidate;
            }
            const QTableView* table = dock ? dock->GetSourceTable() : nullptr;
            int rows = 0;
            for (int row = 0; table && table->isVisible() && row < table->model()->rowCount(); ++row)
            {
                const QRect place =
                    table->visualRect(table->model()->index(row, table->horizontalHeader()->logicalIndexAt(0)));
                if (!table->isRowHidden(row) && place.isValid() && table->viewport()->rect().contains(place))
                    ++rows;
            }
            return rows;
        };
        // Shows the pages in turn and counts the rows on the last one,
        // once the dock has divided itself (from the event loop).
        const auto walk = [this, windowSize, rowsInView](MainWindow& window, const QList<int>& pages) {
            QSettings().remove(QStringLiteral("UI/SourceGroupsDock"));
            window.Initialize();
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            window.resize(windowSize);
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                return -1;
            auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
            stack->setCurrentIndex(V::ViewHome);
            int rows = -1;
            for (int view : pages)
            {
                stack->setCurrentIndex(view);
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
                rows = rowsInView(window);
            }
            m_application.SetChanged(false);
            return rows;
        };
        int alone = 0;
        {
            // Each window starts on the home page.
            m_application.SetSelectedView(V::ViewHome);
            MainWindow window(&m_application);
            alone = walk(window, {page});
            QVERIFY2(alone > 2, qPrintable(QString::number(alone)));
            if (!devicesFirst)
            {
                auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
                stack->setCurrentIndex(V::ViewDevices);
                QCoreApplication::processEvents();
                stack->setCurrentIndex(page);
                QTRY_COMPARE(rowsInView(window), alone);
                window.close();
                return;
            }
            window.close();
        }
        m_application.SetSelectedView(V::ViewHome);
        MainWindow window(&m_application);
        walk(window, {V::ViewDevices, page});
        // The rigging plot's warning and comment take a row's height of a
        // dock that never showed the devices page.
        QTRY_VERIFY2(rowsInView(window) >= alone,
            qPrintable(QStringLiteral("%1 rows of %2").arg(rowsInView(window)).arg(alone)));
        window.close();
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindowDock>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow_dock.moc"
