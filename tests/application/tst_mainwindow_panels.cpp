// The main window: the Devices page's panel in the dock.
#include "../support/MainWindowFixture.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/PointSourceGroupSettingsWidget.h"
#include "Utility/UI/DockWidget.h"

class TestMainWindowPanels : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void initTestCase() { ShowWindow(); }

    // In a window of a laptop's screen (1 366 x 768 less the title bar, and
    // a little less) and of a large one, the devices page's panel of the
    // main array shows the fields a crew works with (the start ID, the
    // input mode and source, "Configure amps") without scrolling: the wheel
    // that scrolls the panel turns the combo box under the pointer. The
    // fields come first, when the page shows at a new height of the window:
    // before the rows of a long list (which scrolls; a first start gives
    // the list all its rows) and before a 3D venue view the user left tall.
    void devicesPanelShowsItsFieldsWithoutScrolling_data() { AddDevicesPanelRows(/*manyArrays=*/false); }
    void devicesPanelShowsItsFieldsWithoutScrolling() { DevicesPanelShowsItsFields(); }
    // The same with 40 main arrays in the list.
    void devicesPanelShowsItsFieldsWithManyArrays_data() { AddDevicesPanelRows(/*manyArrays=*/true); }
    void devicesPanelShowsItsFieldsWithManyArrays() { DevicesPanelShowsItsFields(); }

    // A layout value typed in a group's panel is kept, marked pending
    // ("Apply layout *"), through a switch to another page and back, until
    // "Apply layout" takes it: never dropped in silence.
    void aTypedLayoutValueStaysPendingAcrossAPageSwitch_data()
    {
        QTest::addColumn<bool>("subArray");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("point-source group, At z") << false << "ledAtZ"
                                                  << "2.5"
                                                  << "2.50 m";
        QTest::newRow("SUB array, depth") << true << "ledDistanceX"
                                          << "7.5"
                                          << "7.50 m";
    }

    void aTypedLayoutValueStaysPendingAcrossAPageSwitch()
    {
        QFETCH(bool, subArray);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QVERIFY(OpenArena(QStringLiteral("A pending layout.kvpr")));
        const QSharedPointer<SourceGroup_Abstract> group = subArray
            ? QSharedPointer<SourceGroup_Abstract>(Groups()->GetSubArrays(true).first())
            : QSharedPointer<SourceGroup_Abstract>(Groups()->GetPointSourceGroups(true).first());
        Action(QStringLiteral("actionSourcesView"))->trigger();
        Groups()->SetSelectedSources({group});
        TestSupport::EndTurn();
        const QString applyName = subArray ? QStringLiteral("pbApplyCabinetLayout") : QStringLiteral("pbApplyLayout");
        const auto shownOne = [this](const QString& name) -> QWidget* {
            for (QWidget* widget : Window()->findChildren<QWidget*>(name))
            {
                if (widget->isVisible())
                    return widget;
            }
            return nullptr;
        };
        auto* line = qobject_cast<QLineEdit*>(shownOne(field));
        QVERIFY(line);
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, typed);
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(line->text(), shown);
        auto* apply = qobject_cast<QAbstractButton*>(shownOne(applyName));
        QVERIFY(apply);
        QCOMPARE(apply->text(), QStringLiteral("Apply layout *"));
        // By the toolbar's buttons, as a user switches.
        const auto show = [this](const char* action) {
            for (ActionPushButtonTrevalo* button : Window()->GetNavigationButtons())
            {
                if (button->GetAction()->objectName() == QLatin1String(action))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            TestSupport::EndTurn();
        };
        show("action3dPlotView");
        QCOMPARE(Pages()->currentIndex(), int(V::View3dPlot));
        show("actionSourcesView");
        QCOMPARE(Pages()->currentIndex(), int(V::ViewSources));
        // Another group looked at meanwhile leaves the pending value too.
        Groups()->SetSelectedSources({Groups()->GetMainArrays(true).first()});
        TestSupport::EndTurn();
        Groups()->SetSelectedSources({group});
        TestSupport::EndTurn();
        line = qobject_cast<QLineEdit*>(shownOne(field));
        apply = qobject_cast<QAbstractButton*>(shownOne(applyName));
        QVERIFY(line && apply);
        QCOMPARE(line->text(), shown);
        QCOMPARE(apply->text(), QStringLiteral("Apply layout *"));
        apply->click();
        QCOMPARE(apply->text(), QStringLiteral("Apply layout"));
        QCOMPARE(line->text(), shown);
        const double wanted = typed.toDouble();
        for (const QSharedPointer<Loudspeaker>& cabinet : group->GetAllLoudspeakers(false, false))
        {
            const Point at = cabinet->GetMountingPoint();
            QVERIFY2(std::abs((subArray ? at.x() : at.z()) - wanted) < 1e-6,
                qPrintable(QStringLiteral("%1 %2 %3").arg(at.x()).arg(at.y()).arg(at.z())));
        }
        m_application.SetChanged(false);
    }

    // A new project's first point-source group, added on the Sources page
    // after a plane on the Venue page, shows its settings panel at once, as
    // it shows after a switch to another page and back: laid out for the
    // dock's width and given the room for its fields.
    void aNewProjectsFirstPointSourceGroupShowsItsPanel()
    {
        QVERIFY(NewProject());
        TestSupport::ResizeShown(Window(), 1400, 850);
        const auto show = [this](const char* action) {
            for (ActionPushButtonTrevalo* button : Window()->GetNavigationButtons())
            {
                if (button->GetAction()->objectName() == QLatin1String(action))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            TestSupport::EndTurn();
        };
        show("actionVenueView");
        QCOMPARE(Pages()->currentIndex(), int(V::ViewVenue));
        QAction* addPlane = Pages()->currentWidget()->findChild<QAction*>(QStringLiteral("actionAddTrapezoidalPlane"));
        QVERIFY(addPlane);
        addPlane->trigger();
        TestSupport::EndTurn();
        show("actionSourcesView");
        QCOMPARE(Pages()->currentIndex(), int(V::ViewSources));
        Action(QStringLiteral("actionAddPointSources"))->trigger();
        TestSupport::EndTurn();
        QCOMPARE(Groups()->GetPointSourceGroups(true).size(), 1);
        // The section of the dock that shows the group's panel, as drawn.
        const auto panel = [this]() -> QImage {
            for (auto* shown : Window()->findChildren<PointSourceGroupSettingsWidget*>())
            {
                if (!shown->isVisible() || shown->visibleRegion().isEmpty())
                    continue;
                QWidget* section = shown->parentWidget();
                while (section && !qobject_cast<DockWidget*>(section))
                    section = section->parentWidget();
                return section ? section->grab().toImage() : QImage();
            }
            return {};
        };
        const QImage atOnce = panel();
        (void)atOnce.save(TestSupport::ReviewPicture(QStringLiteral("first-point-sources-panel.png")));
        QVERIFY2(!atOnce.isNull(), "no panel for the group just added");
        show("actionVenueView");
        show("actionSourcesView");
        const QImage afterSwitch = panel();
        (void)afterSwitch.save(TestSupport::ReviewPicture(QStringLiteral("first-point-sources-panel-switched.png")));
        QCOMPARE(atOnce.size(), afterSwitch.size());
        int apart = 0;
        for (int y = 0; y < atOnce.height(); ++y)
        {
            for (int x = 0; x < atOnce.width(); ++x)
                apart += atOnce.pixel(x, y) != afterSwitch.pixel(x, y) ? 1 : 0;
        }
        // A text cursor or a focus frame at most.
        QVERIFY2(apart <= 200, qPrintable(QStringLiteral("%1 pixels apart").arg(apart)));
        m_application.SetChanged(false);
    }

private:
    static void AddDevicesPanelRows(bool manyArrays)
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<int>("mainArrays");
        // The section left tall on the page at another height: "list" with
        // every row in view, "venue view" three fifths of the dock.
        QTest::addColumn<QString>("tallSection");
        // The group selected (on the home page) is the last main array, low
        // in a long list, rather than the first.
        QTest::addColumn<bool>("lastSelected");
        const QString none;
        const QString list = QStringLiteral("list");
        const QString venue = QStringLiteral("venue view");
        if (!manyArrays)
        {
            QTest::newRow("1 366 x 768") << QSize(1366, 738) << 0 << none << false;
            QTest::newRow("1 920 x 1 080") << QSize(1920, 1050) << 0 << none << false;
            QTest::newRow("1 366 x 700") << QSize(1366, 700) << 0 << none << false;
            QTest::newRow("1 366 x 700, the list left long") << QSize(1366, 700) << 0 << list << false;
            QTest::newRow("1 920 x 1 080, the venue view left tall") << QSize(1920, 1050) << 0 << venue << false;
            QTest::newRow("1 366 x 768, the venue view left tall") << QSize(1366, 738) << 0 << venue << false;
            return;
        }
        QTest::newRow("1 920 x 1 080, 40 main arrays") << QSize(1920, 1050) << 40 << list << false;
        QTest::newRow("1 366 x 768, 40 main arrays") << QSize(1366, 738) << 40 << list << false;
        QTest::newRow("1 920 x 1 080, 40 main arrays, the last selected") << QSize(1920, 1050) << 40 << list << true;
        QTest::newRow("1 366 x 768, 40 main arrays, the last selected") << QSize(1366, 738) << 40 << list << true;
        QTest::newRow("1 366 x 768, 40 main arrays, the last selected, the list short")
            << QSize(1366, 738) << 40 << none << true;
    }

    void DevicesPanelShowsItsFields()
    {
        QFETCH(QSize, windowSize);
        QFETCH(int, mainArrays);
        QFETCH(QString, tallSection);
        QFETCH(bool, lastSelected);
        Pages()->setCurrentIndex(V::ViewHome);
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("Fields/Arena.kvpr"));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        // A long list: main arrays (without cabinets, quick to show) up to
        // the count, each a row.
        while (Groups()->GetMainArrays(true).size() < mainArrays)
            QVERIFY(!Groups()->AddSourceGroup(Trevalo::SourceGroupMainArray).isNull());
        QSharedPointer<SourceGroup_Abstract> main;
        for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, false, true))
        {
            if ((!main || lastSelected) && group->GetType() == Trevalo::SourceGroupMainArray)
                main = group;
        }
        QVERIFY(main);
        const auto* dock = Window()->findChild<SourceGroupsDockWidget*>();
        QVERIFY(dock && dock->GetSettingsDock());
        if (!tallSection.isEmpty())
        {
            // The section dragged open and tall at another height; the
            // division stays the page's when it is left.
            const QSize other(windowSize.width(), windowSize.height() - 100);
            TestSupport::ResizeShown(Window(), other);
            QTRY_COMPARE(Window()->size(), other);
            Groups()->SetSelectedSources({main});
            Pages()->setCurrentIndex(V::ViewDevices);
            QSplitter* splitter = dock->GetSplitter();
            int tall = tallSection == QLatin1String("list") ? splitter->indexOf(dock->GetTabDock()) : -1;
            for (int i = 0; tall < 0 && i < splitter->count(); ++i)
            {
                if (splitter->widget(i)->findChild<C3dVenueViewWidget*>())
                    tall = i;
            }
            QVERIFY(tall >= 0);
            QTRY_VERIFY(splitter->height() > 0 && splitter->sizes().at(tall) > 0);
            QCoreApplication::processEvents();
            if (auto* section = qobject_cast<DockWidget*>(splitter->widget(tall)))
                section->SetCollapsed(false);
            QList<int> sizes = splitter->sizes();
            const int total = std::accumulate(sizes.cbegin(), sizes.cend(), 0);
            const int height = tall == splitter->indexOf(dock->GetTabDock())
                ? qMin(dock->ListHeightForRows(), total - 3 * 40)
                : total * 3 / 5;
            for (int i = 0; i < sizes.size(); ++i)
            {
                if (i != tall && sizes.at(i) > 0)
                    sizes[i] = qMax(40, (total - height) / 3);
            }
            sizes[tall] = height;
            splitter->setSizes(sizes);
            QCoreApplication::processEvents();
            QVERIFY2(splitter->sizes().at(tall) >= height - 80,
                qPrintable(
                    QStringLiteral("the %1 is %2 pixels high").arg(tallSection).arg(splitter->sizes().at(tall))));
            Pages()->setCurrentIndex(V::ViewHome);
        }
        TestSupport::ResizeShown(Window(), windowSize);
        QTRY_COMPARE(Window()->size(), windowSize);
        Groups()->SetSelectedSources({main});
        Pages()->setCurrentIndex(V::ViewDevices);
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        const QScrollArea* area = dock->GetSettingsDock()->GetScrollArea();
        // What of the fields lies outside the panel's scroll area.
        const auto hidden = [area]() {
            QStringList outside;
            for (const char* name : {"ledStartIDL", "cbxInputTypeL", "cbxInputSourceL", "pbConfigureDevices"})
            {
                const QWidget* field = nullptr;
                for (const QWidget* candidate : area->widget()->findChildren<QWidget*>(QLatin1String(name)))
                {
                    if (candidate->isVisible())
                        field = candidate;
                }
                const QRect shown =
                    field ? QRect(field->mapTo(area->viewport(), QPoint(0, 0)), field->size()) : QRect();
                if (!field || !area->viewport()->rect().contains(shown))
                    outside
                        << QStringLiteral("%1 at %2..%3").arg(QLatin1String(name)).arg(shown.top()).arg(shown.bottom());
            }
            return outside.isEmpty() ? QString()
                                     : QStringLiteral("%1 of %2 pixels: %3")
                                           .arg(QLatin1String("viewport"))
                                           .arg(area->isVisible() ? area->viewport()->height() : 0)
                                           .arg(outside.join(QLatin1String(", ")));
        };
        QTRY_VERIFY2(hidden().isEmpty(), qPrintable(hidden()));
        QVERIFY(area->verticalScrollBar()->value() == 0);
        // The list, shorter now, shows the selected group's row: the panel
        // below is that group's.
        const SourceGroupsDockTableView* sources = dock->GetSourceTable();
        QVERIFY(sources);
        const int row = sources->GetSourceGroupsModel()->GetRowOfUniqueId(main->GetUniqueId());
        QVERIFY(row >= 0);
        const auto rowShown = [sources, row] {
            const int top = sources->rowViewportPosition(row);
            return top >= 0 && top + sources->rowHeight(row) <= sources->viewport()->height();
        };
        QTRY_VERIFY2(rowShown(),
            qPrintable(QStringLiteral("row %1 at %2 of a list of %3 pixels")
                           .arg(row)
                           .arg(sources->rowViewportPosition(row))
                           .arg(sources->viewport()->height())));
        // Every page at this size by day and by night, to be looked at.
        const bool dayMode = m_application.GetPreferences()->IsDayMode();
        for (bool day : {true, false})
        {
            m_application.GetPreferences()->SetDayMode(day);
            for (int view = 0; view < 9; ++view)
            {
                Pages()->setCurrentIndex(view);
                QCoreApplication::processEvents();
                QVERIFY(Window()->grab().save(TestSupport::ReviewPicture(QStringLiteral("size%1x%2_page%3_%4.png")
                                                                             .arg(windowSize.width())
                                                                             .arg(windowSize.height())
                                                                             .arg(view)
                                                                             .arg(day ? "day" : "night"))));
            }
        }
        m_application.GetPreferences()->SetDayMode(dayMode);
        Pages()->setCurrentIndex(V::ViewHome);
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindowPanels>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow_panels.moc"
