// The main window: the day and night looks.
#include "../support/MainWindowFixture.h"
#include "../support/ReviewPictures.h"
#include "Venue/UI/ResizeItem.h"
#include "Venue/UI/RoomObjectGroupItem.h"
#include "Venue/UI/VenueView.h"

#include <QAbstractGraphicsShapeItem>
#include <QGraphicsScene>
#include <QGraphicsView>

class TestMainWindowLooks : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

    // What a view's items draw with: the pen and brush of a shape, the
    // colour of a handle or mark; each under the item's kind and place
    // among the scene's items.
    static QStringList DrawnColours(QGraphicsView& view)
    {
        QStringList colours;
        const QList<QGraphicsItem*> items =
            view.scene() ? view.scene()->items(Qt::AscendingOrder) : QList<QGraphicsItem*>{};
        for (int at = 0; at < items.size(); ++at)
        {
            QGraphicsItem* item = items.at(at);
            if (!item->isVisible())
                continue;
            QString drawn;
            if (const auto* shape = dynamic_cast<QAbstractGraphicsShapeItem*>(item))
                drawn =
                    QStringLiteral("pen %1, brush %2")
                        .arg(shape->pen().color().name(QColor::HexArgb), shape->brush().color().name(QColor::HexArgb));
            if (const auto* handle = dynamic_cast<ResizeItem*>(item))
                drawn += QStringLiteral(" colour %1").arg(handle->GetColor().name(QColor::HexArgb));
            if (!drawn.isEmpty())
                colours << QStringLiteral("%1 item %2 (type %3): %4")
                               .arg(view.objectName())
                               .arg(at)
                               .arg(item->type())
                               .arg(drawn);
        }
        return colours;
    }

private slots:
    void initTestCase() { ShowWindow(); }

    // Every item the Venue page's views draw (a multiselection's frame and
    // its handles, an element's marks) takes the look the window started
    // with, by day and by night (a run of its own starts by day), as it
    // does after a switch there and back: the multiselection took its
    // colour before the user's look was read, and was drawn white on the
    // day look's light ground until Ctrl+B twice.
    void drawnItemsTakeTheLookOfTheStart()
    {
        Preferences* preferences = m_application.GetPreferences();
        const bool day = preferences->IsDayMode();
        QCOMPARE(day, qEnvironmentVariable("TREVALO_TEST_START_LOOK") == QLatin1String("day"));
        QVERIFY(OpenArena(QStringLiteral("Drawn looks.kvpr")));
        Pages()->setCurrentIndex(V::ViewVenue);
        TestSupport::EndTurn();
        auto* venue = Pages()->currentWidget()->findChild<VenueView*>();
        if (!venue)
            venue = qobject_cast<VenueView*>(Pages()->currentWidget());
        QVERIFY(venue);
        QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(selectAll.matches(QKeySequence::SelectAll));
        QCoreApplication::sendEvent(venue, &selectAll);
        const auto groupHandles = [&] {
            QList<ResizeItem*> handles;
            for (QGraphicsView* view : venue->findChildren<QGraphicsView*>())
            {
                for (QGraphicsItem* item : view->scene() ? view->scene()->items() : QList<QGraphicsItem*>{})
                {
                    auto* handle = dynamic_cast<ResizeItem*>(item);
                    if (handle && handle->isVisible() && handle->parentItem()
                        && handle->parentItem()->type() == RoomObjectGroupItem::Type)
                        handles << handle;
                }
            }
            return handles;
        };
        QTRY_VERIFY(!groupHandles().isEmpty());
        TestSupport::EndTurn();
        const QColor look = day ? QColor(Qt::black) : QColor(Qt::white);
        for (ResizeItem* handle : groupHandles())
            QCOMPARE(handle->GetColor(), look);
        const auto drawn = [&] {
            QStringList colours;
            QList<QImage> pictures;
            for (QGraphicsView* view : venue->findChildren<QGraphicsView*>())
            {
                if (!view->isVisible())
                    continue;
                colours << DrawnColours(*view);
                pictures << view->grab().toImage();
            }
            return std::make_pair(colours, pictures);
        };
        const auto [atStart, startPictures] = drawn();
        preferences->SetDayMode(!day);
        TestSupport::EndTurn();
        preferences->SetDayMode(day);
        TestSupport::EndTurn();
        const auto [afterSwitch, switchPictures] = drawn();
        QStringList faults;
        for (const QString& colour : afterSwitch)
        {
            if (!atStart.contains(colour))
                faults << QStringLiteral("after the switch %1").arg(colour);
        }
        for (const QString& colour : atStart)
        {
            if (!afterSwitch.contains(colour))
                faults << QStringLiteral("at start %1").arg(colour);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(startPictures.size(), switchPictures.size());
        for (int view = 0; view < startPictures.size(); ++view)
        {
            (void)startPictures.at(view).save(TestSupport::ReviewPicture(
                QStringLiteral("multiselection-%1-view%2.png").arg(day ? "day" : "night").arg(view)));
            QVERIFY2(startPictures.at(view) == switchPictures.at(view),
                qPrintable(QStringLiteral("view %1 draws otherwise after a switch there and back").arg(view)));
        }
        m_application.SetChanged(false);
    }

    // The Venue page in a window started in a look is drawn as it is
    // after a switch there and back: its ground, its panels' headers and
    // frames alike, by day and by night (a run of its own starts by day).
    void venuePageTakesTheLookOfTheStart()
    {
        Preferences* preferences = m_application.GetPreferences();
        const bool day = preferences->IsDayMode();
        if (qEnvironmentVariableIsSet("TREVALO_TEST_START_LOOK"))
            QCOMPARE(day, qEnvironmentVariable("TREVALO_TEST_START_LOOK") == QLatin1String("day"));
        QVERIFY(OpenArena(QStringLiteral("Venue page looks.kvpr")));
        Pages()->setCurrentIndex(V::ViewVenue);
        TestSupport::EndTurn();
        QWidget* page = Pages()->currentWidget();
        auto* venue = page->findChild<VenueView*>();
        if (!venue)
            venue = qobject_cast<VenueView*>(page);
        QVERIFY(venue);
        QTRY_VERIFY(!venue->ViewsResetPending());
        // Arena's three planes, in both views, the profile's cut by the
        // arrays' aiming, which their pool work gives.
        QVERIFY(VenueViewsHoldTheirPlanes(page, 3));
        QVERIFY(DiagramsHaveTheirResults(Window(), Groups()));
        // The page once its views have drawn what they fill in idle turns.
        const auto settled = [page] {
            QImage before = page->grab().toImage();
            for (int turn = 0; turn < 50; ++turn)
            {
                TestSupport::EndTurn();
                QImage now = page->grab().toImage();
                if (now == before)
                    return now;
                before = std::move(now);
            }
            return QImage();
        };
        const QImage atStart = settled();
        QVERIFY(!atStart.isNull());
        preferences->SetDayMode(!day);
        TestSupport::EndTurn();
        preferences->SetDayMode(day);
        const QImage afterSwitch = settled();
        QVERIFY(!afterSwitch.isNull());
        const QString look = day ? QStringLiteral("day") : QStringLiteral("night");
        (void)atStart.save(TestSupport::ReviewPicture(QStringLiteral("venue-page-%1-start.png").arg(look)));
        (void)afterSwitch.save(TestSupport::ReviewPicture(QStringLiteral("venue-page-%1-switched.png").arg(look)));
        QCOMPARE(atStart.size(), afterSwitch.size());
        int apart = 0;
        for (int y = 0; y < atStart.height(); ++y)
        {
            for (int x = 0; x < atStart.width(); ++x)
                apart += atStart.pixel(x, y) != afterSwitch.pixel(x, y) ? 1 : 0;
        }
        // A text cursor's blink at most.
        QVERIFY2(apart <= 40, qPrintable(QStringLiteral("%1 pixels apart").arg(apart)));
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // A field that shows a value the user cannot type into (the
    // Alignment page's SUB test point, the measurement tabs' results, the
    // pick point holes) is filled otherwise than the typed fields of its
    // page, by day and by night.
    void readOnlyFieldsLookReadOnly_data() { AddLookRows(); }

    void readOnlyFieldsLookReadOnly()
    {
        QFETCH(bool, dayMode);
        QVERIFY(OpenArena(QStringLiteral("Read-only fields.kvpr")));
        m_application.GetPreferences()->SetDayMode(dayMode);
        // The fill of a field: the colour most of its inside takes.
        const auto fill = [](QLineEdit* field) {
            const QImage image = field->grab().toImage();
            QHash<QRgb, int> counts;
            for (int y = 3; y < image.height() - 3; ++y)
            {
                for (int x = 3; x < image.width() - 3; ++x)
                    ++counts[image.pixel(x, y)];
            }
            QRgb most = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                most = it.value() > counts.value(most) ? it.key() : most;
            return QColor(most);
        };
        const auto alike = [](const QColor& a, const QColor& b) {
            return std::max(
                       {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())})
                < 12;
        };
        QStringList faults;
        int readOnlyCount = 0;
        for (int page = 0; page < Pages()->count(); ++page)
        {
            Pages()->setCurrentIndex(page);
            QCoreApplication::processEvents();
            QList<QPair<QLineEdit*, QColor>> typed;
            QList<QPair<QLineEdit*, QColor>> readOnly;
            for (QLineEdit* field : Window()->findChildren<QLineEdit*>())
            {
                if (!field->isVisible() || !field->isEnabled() || field->height() < 10
                    || field->property("customStyle").toString().isEmpty())
                    continue;
                (field->isReadOnly() ? readOnly : typed) << qMakePair(field, fill(field));
            }
            readOnlyCount += readOnly.size();
            for (const auto& shown : qAsConst(readOnly))
            {
                for (const auto& other : qAsConst(typed))
                {
                    if (alike(shown.second, other.second))
                    {
                        faults << QStringLiteral("page %1: %2 (%3) is filled as %4 (%5)")
                                      .arg(page)
                                      .arg(shown.first->objectName(), shown.second.name(), other.first->objectName(),
                                          other.second.name());
                        break;
                    }
                }
            }
        }
        Pages()->setCurrentIndex(V::ViewHome);
        m_application.GetPreferences()->SetDayMode(false);
        QVERIFY(readOnlyCount > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Clicks and keys that arrive while the look switches (queued while
    // the new sheet is being set) are handled after it, each once and in
    // their order: a second Ctrl+B switches back, two toolbar clicks both
    // change the page.
    void inputDuringTheLookSwitchWaitsForIt_data()
    {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("handled");
        QTest::newRow("two toolbar clicks") << QStringList{QStringLiteral("click 1"), QStringLiteral("click 3")}
                                            << QStringList{QStringLiteral("new look, in the switch"),
                                                   QStringLiteral("page 1"), QStringLiteral("page 3")};
        QTest::newRow("Ctrl+B again") << QStringList{QStringLiteral(
            "Ctrl+B")} << QStringList{QStringLiteral("new look, in the switch"), QStringLiteral("old look")};
        QTest::newRow("a click to the devices page, Ctrl+B")
            << QStringList{QStringLiteral("click 6"), QStringLiteral("Ctrl+B")}
            << QStringList{
                   QStringLiteral("new look, in the switch"), QStringLiteral("page 6"), QStringLiteral("old look")};
    }

    void inputDuringTheLookSwitchWaitsForIt()
    {
        QFETCH(QStringList, input);
        QFETCH(QStringList, handled);
        QVERIFY(OpenArena(QStringLiteral("Input during the look switch.kvpr")));
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        for (const char* page : {"actionAmplifiersView", "actionSourcesView"})
        {
            Action(QLatin1String(page))->trigger();
            QCoreApplication::processEvents();
        }
        Preferences* preferences = m_application.GetPreferences();
        const bool oldLook = preferences->IsDayMode();
        bool switching = false;
        QStringList seen;
        auto note = [&](const QString& what) { seen << (switching ? what + QStringLiteral(", in the switch") : what); };
        QObject watcher;
        connect(Pages(), &QStackedWidget::currentChanged, &watcher,
            [&](int page) { note(QStringLiteral("page %1").arg(page)); });
        connect(preferences, &Preferences::DayModeChanged, &watcher,
            [&](bool dayMode) { note(dayMode == oldLook ? QStringLiteral("old look") : QStringLiteral("new look")); });
        const QList<ActionPushButtonTrevalo*> buttons = Window()->GetNavigationButtons();
        auto arrive = [&] {
            for (const QString& event : input)
            {
                if (event.startsWith(QLatin1String("click ")))
                {
                    QWidget* button = buttons.at(event.mid(6).toInt() - 1);
                    const QPoint centre = button->rect().center();
                    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                        QCoreApplication::postEvent(button,
                            new QMouseEvent(type, centre, button->mapToGlobal(centre), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
                }
                else
                {
                    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                        QCoreApplication::postEvent(Window(), new QKeyEvent(type, Qt::Key_B, Qt::ControlModifier));
                }
            }
        };
        bool arrived = false;
        connect(preferences, &Preferences::StyleSheetApplianceNeeded, &watcher, [&] {
            if (!std::exchange(arrived, true))
                arrive();
        });
        switching = true;
        Window()->OnDayNightModeShortCutTriggered();
        switching = false;
        QCoreApplication::processEvents();
        QCOMPARE(seen, handled);
        QVERIFY(!QApplication::overrideCursor());
        preferences->SetDayMode(false);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // After a look switch on Arena's Sources page every page, the hidden
    // ones once shown, is in the new look: its most frequent colour is
    // light by day and dark by night, each of its shown widgets has the
    // colours it takes when the switch happens while the page is shown, and
    // the devices page's separators are those it draws then.
    void everyPageShowsTheNewLook_data() { AddLookRows(); }

    void everyPageShowsTheNewLook()
    {
        QFETCH(bool, dayMode);
        QVERIFY(OpenArena(QStringLiteral("Every page in the new look.kvpr")));
        Preferences* preferences = m_application.GetPreferences();
        preferences->SetDayMode(!dayMode);
        for (int page = 0; page < Pages()->count(); ++page)
        {
            Pages()->setCurrentIndex(page);
            QCoreApplication::processEvents();
        }
        Action(QStringLiteral("actionSourcesView"))->trigger();
        QCoreApplication::processEvents();
        preferences->SetDayMode(dayMode);
        QCoreApplication::processEvents();
        auto separators = [this] {
            QStringList colours;
            for (const QFrame* line : Pages()->widget(V::ViewDevices)->findChildren<QFrame*>())
            {
                if (line->frameShape() == QFrame::HLine && line->isVisible())
                    colours << line->palette().color(line->foregroundRole()).name();
            }
            return colours;
        };
        QStringList faults;
        QList<QHash<QString, QString>> shownAfter;
        for (int page = 0; page < Pages()->count(); ++page)
        {
            Pages()->setCurrentIndex(page);
            QCoreApplication::processEvents();
            // The tables' editors that come after the page's first paint.
            QTRY_VERIFY(TestSupport::ShownTablesHaveTheirEditors(Window()));
            shownAfter << ShownColours(Pages()->currentWidget());
            const QImage image = Pages()->currentWidget()->grab().toImage();
            QHash<QRgb, int> counts;
            for (int y = 0; y < image.height(); y += 2)
            {
                for (int x = 0; x < image.width(); x += 2)
                    ++counts[image.pixel(x, y)];
            }
            QRgb most = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                most = it.value() > counts.value(most) ? it.key() : most;
            if ((qGray(most) > 128) != dayMode)
                faults << QStringLiteral("page %1: %2").arg(page).arg(QColor(most).name());
        }
        Pages()->setCurrentIndex(V::ViewDevices);
        QCoreApplication::processEvents();
        const QStringList shownLater = separators();
        QVERIFY(!shownLater.isEmpty());
        preferences->SetDayMode(!dayMode);
        preferences->SetDayMode(dayMode);
        QCoreApplication::processEvents();
        QCOMPARE(shownLater, separators());
        for (int page = 0; page < Pages()->count(); ++page)
        {
            Pages()->setCurrentIndex(page);
            QCoreApplication::processEvents();
            QTRY_VERIFY(TestSupport::ShownTablesHaveTheirEditors(Window()));
            preferences->SetDayMode(!dayMode);
            preferences->SetDayMode(dayMode);
            QCoreApplication::processEvents();
            const QHash<QString, QString> whileShown = ShownColours(Pages()->currentWidget());
            if (whileShown.size() != shownAfter.at(page).size())
            {
                faults << QStringLiteral("page %1: %2 widgets shown after the switch, %3 while shown")
                              .arg(page)
                              .arg(shownAfter.at(page).size())
                              .arg(whileShown.size());
            }
            for (auto it = whileShown.cbegin(); it != whileShown.cend(); ++it)
            {
                if (shownAfter.at(page).value(it.key()) != it.value())
                {
                    faults << QStringLiteral("page %1, %2: %3 after the switch, %4 while shown")
                                  .arg(page)
                                  .arg(it.key(), shownAfter.at(page).value(it.key()), it.value());
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        preferences->SetDayMode(false);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // A look switch keeps the devices page's tables: shown after the switch,
    // the page looks to the pixel as it does once they are made anew in the
    // new look.
    void devicesPageAfterTheSwitchLooksAsMadeAnew_data() { AddLookRows(); }

    void devicesPageAfterTheSwitchLooksAsMadeAnew()
    {
        QFETCH(bool, dayMode);
        QVERIFY(OpenArena(QStringLiteral("Devices after the switch.kvpr")));
        Preferences* preferences = m_application.GetPreferences();
        preferences->SetDayMode(!dayMode);
        Pages()->setCurrentIndex(V::ViewDevices);
        QCoreApplication::processEvents();
        Action(QStringLiteral("actionSourcesView"))->trigger();
        QCoreApplication::processEvents();
        preferences->SetDayMode(dayMode);
        Pages()->setCurrentIndex(V::ViewDevices);
        QCoreApplication::processEvents();
        auto* stack = Pages()->currentWidget()->findChild<SourceGroupVeloxTableWidget*>();
        QVERIFY(stack);
        const QList<SourceGroupPatchingTableView*> kept = stack->GetTables();
        QVERIFY(!kept.isEmpty());
        const QImage afterTheSwitch = Pages()->currentWidget()->grab().toImage();
        stack->OnApplicationReset();
        QVERIFY(stack->GetTables() != kept);
        // The tables made anew show, laid out at the height of their rows.
        const auto laidOut = [stack] {
            const QList<SourceGroupPatchingTableView*> tables = stack->GetTables();
            return std::all_of(tables.begin(), tables.end(),
                [](const QWidget* table) { return table->isVisible() && table->height() == table->minimumHeight(); });
        };
        QTRY_VERIFY(laidOut());
        QCoreApplication::processEvents();
        const QImage madeAnew = Pages()->currentWidget()->grab().toImage();
        QCOMPARE(afterTheSwitch.size(), madeAnew.size());
        int differing = 0;
        for (int y = 0; y < madeAnew.height(); ++y)
        {
            for (int x = 0; x < madeAnew.width(); ++x)
                differing += afterTheSwitch.pixel(x, y) != madeAnew.pixel(x, y) ? 1 : 0;
        }
        const QString look = dayMode ? QStringLiteral("day") : QStringLiteral("night");
        QVERIFY(
            afterTheSwitch.save(TestSupport::ReviewPicture(QStringLiteral("devices-after-switch_%1.png").arg(look))));
        QVERIFY(madeAnew.save(TestSupport::ReviewPicture(QStringLiteral("devices-made-anew_%1.png").arg(look))));
        QCOMPARE(differing, 0);
        preferences->SetDayMode(false);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // Once a window has drawn its hidden diagrams, none of them on screen,
    // it composes one frame with its compositor's warm-up, which then goes
    // and leaves nothing behind; the screen shows in that frame what it
    // shows without the warm-up, in either look (it draws the window's own
    // pixels beneath it); a later read warms up no more.
    void compositorWarmsUpOnceUnseen_data() { AddLookRows(); }

    void compositorWarmsUpOnceUnseen()
    {
        QFETCH(bool, dayMode);
        m_application.GetPreferences()->SetDayMode(dayMode);
        MainWindow window(&m_application);
        QVERIFY(ShowOwnWindow(window));
        QVERIFY(OpenArena(QStringLiteral("Warm-up.kvpr")));
        QWidget* menus = window.menuBar();
        QImage during;
        bool shownDuring = false;
        CompositorWarmUp::SetFrameHook([&](QWidget* warmed) {
            if (warmed != &window)
                return;
            const auto* warmUp = window.findChild<CompositorWarmUp*>();
            shownDuring = warmUp && warmUp->isVisible() && menus->geometry().contains(warmUp->geometry());
            during = ScreenPicture(menus);
        });
        window.Update();
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsPreparingHiddenDiagrams(), 60000);
        CompositorWarmUp::SetFrameHook({});
        QCOMPARE(window.CompositorWarmUps(), 1);
        QVERIFY(shownDuring);
        QTRY_VERIFY(!window.findChild<CompositorWarmUp*>());
        // Without it, once the window has put its pixel back.
        QTRY_COMPARE(ScreenPicture(menus), during);

        window.Update();
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsPreparingHiddenDiagrams(), 60000);
        QCOMPARE(window.CompositorWarmUps(), 1);
        QVERIFY(!window.findChild<CompositorWarmUp*>());
        // Hidden, not closed: a close would store this window's page sizes
        // in the settings that later runs start from.
        window.hide();
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindowLooks>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow_looks.moc"
