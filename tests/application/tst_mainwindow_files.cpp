// The main window: files, titles, the window's place and size, and the ways out of the program.
#include "../support/MainWindowFixture.h"

class TestMainWindowFiles : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void initTestCase() { ShowWindow(); }

    void title()
    {
        QVERIFY(NewProject());
        const QString name = m_application.AppDisplayName(false);
        QCOMPARE(ShownTitle(Window()), QStringLiteral("Untitled - %1").arg(name));
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("Show.kvpr"));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QCOMPARE(ShownTitle(Window()), QStringLiteral("Show.kvpr - %1").arg(name));
        QCOMPARE(Window()->windowFilePath(), QFileInfo(path).absoluteFilePath());
        m_application.SetForcedSaveAs(true);
        Window()->UpdateTitle();
        QCOMPARE(Window()->windowFilePath(), QString());
        m_application.SetForcedSaveAs(false);
        m_application.SetChanged(true);
        QVERIFY(Window()->isWindowModified());
        m_application.SetChanged(false);
        QVERIFY(!Window()->isWindowModified());
    }

    // A file name that would read backwards in the title shows what it
    // holds.
    void titleShowsAFileNameAsItIs()
    {
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("Arena \u202Erpvk.exe.kvpr"));
        QVERIFY(NewProject());
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QCOMPARE(ShownTitle(Window()),
            QStringLiteral("Arena <U+202E>rpvk.exe.kvpr - %1").arg(m_application.AppDisplayName(false)));
        QVERIFY(NewProject());
    }

    // A project file that another program holds opens read-only after the
    // question, and the title says so unless a save-as is pending.
    void titleOfAFileHeldElsewhere_data()
    {
        QTest::addColumn<bool>("forcedSaveAs");
        QTest::addColumn<QString>("mark");
        QTest::newRow("used by another program") << false << " [USED BY OTHER APPLICATION]";
        QTest::newRow("a forced save-as pending") << true << "";
    }

    void titleOfAFileHeldElsewhere()
    {
        QFETCH(bool, forcedSaveAs);
        QFETCH(QString, mark);
        using Locker = kelvon::FileHandling::ProjectFileLocker;
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("Held.kvpr"));
        Locker other;
        other.SetFilePath(path);
        QCOMPARE(other.Lock(), Locker::FileLockErrors(Locker::NoError));
        QVERIFY(NewProject());
        QStringList seen;
        AnswerNextBox(QStringLiteral("Open"), &seen);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QCOMPARE(seen, QStringList{QStringLiteral("Opening file as read-only")});
        QCOMPARE(m_application.GetProjectFileLockState(), Locker::LockedByOtherApplication);
        m_application.SetForcedSaveAs(forcedSaveAs);
        Window()->UpdateTitle();
        const QString name = m_application.AppDisplayName(false);
        QCOMPARE(ShownTitle(Window()), QStringLiteral("Held.kvpr - %1%2").arg(name, mark));
        m_application.SetForcedSaveAs(false);
        QVERIFY(NewProject());
        QCOMPARE(ShownTitle(Window()), QStringLiteral("Untitled - %1").arg(name));
    }

    // The read-only question names the file and the holder the lock file
    // gives as they are: markup in them shows as typed, a character that
    // would turn the text round shows as its code.
    void heldFileQuestionShowsNamesAsTyped_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("shownHolder");
        QTest::newRow("a holder with markup")
            << QStringLiteral("Held.kvpr") << QStringLiteral("<b>SPOOFED</b>\n<img src=\"/dev/zero\">host\n&#47;1\n")
            << QStringLiteral("<b>SPOOFED</b> on <img src=\"/dev/zero\">host (process &#47;1)");
        QTest::newRow("a file name with markup")
            << QStringLiteral("<i>Held</i>.kvpr") << QStringLiteral("anna\nhost\n1\n")
            << QStringLiteral("anna on host (process 1)");
        QTest::newRow("a holder that reads backwards")
            << QStringLiteral("Held.kvpr") << QStringLiteral("anna \u202Eevil\nhost\n1\n")
            << QStringLiteral("anna <U+202E>evil on host (process 1)");
    }

    void heldFileQuestionShowsNamesAsTyped()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, holder);
        QFETCH(QString, shownHolder);
        using Locker = kelvon::FileHandling::ProjectFileLocker;
        const QString path = CopyOfExampleProject(m_folder, fileName);
        Locker other;
        other.SetFilePath(path);
        QCOMPARE(other.Lock(), Locker::FileLockErrors(Locker::NoError));
        // Whoever holds the lock wrote its file.
        QFile lockFile(Locker::LockFilePath(path));
        QVERIFY2(lockFile.exists(), qPrintable(lockFile.fileName()));
        QVERIFY(lockFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lockFile.write(holder.toUtf8());
        lockFile.close();
        QVERIFY(NewProject());
        QStringList seen;
        QStringList shown;
        AnswerNextBox(QStringLiteral("Open"), &seen, &shown);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QCOMPARE(seen, QStringList{QStringLiteral("Opening file as read-only")});
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(
                     QStringLiteral("The project file %1 is currently open in %2.").arg(path, shownHolder)),
            qPrintable(shown.first()));
        QVERIFY(NewProject());
    }

    // Leaving Sources remembers one division for the three source pages.
    void splitterMemory()
    {
        Pages()->setCurrentIndex(V::ViewSources);
        Window()->GetMainSplitter()->setSizes({300, Window()->width() - 300});
        const QList<int> sizes = Window()->GetMainSplitter()->sizes();
        const QList<int> rigging = Window()->GetRememberedSplitterSizes(V::ViewRiggingPlot);
        Pages()->setCurrentIndex(V::ViewHome);
        QCOMPARE(Window()->GetRememberedSplitterSizes(V::ViewSources), sizes);
        QCOMPARE(Window()->GetRememberedSplitterSizes(V::ViewAlignment), sizes);
        QCOMPARE(Window()->GetRememberedSplitterSizes(V::View3dPlot), sizes);
        QCOMPARE(Window()->GetRememberedSplitterSizes(V::ViewRiggingPlot), rigging);
        Pages()->setCurrentIndex(V::ViewAlignment);
        QCOMPARE(Window()->GetMainSplitter()->sizes(), sizes);
        // Home stores nothing.
        Pages()->setCurrentIndex(V::ViewHome);
        Pages()->setCurrentIndex(V::ViewVenue);
        QCOMPARE(Window()->GetRememberedSplitterSizes(V::ViewHome), QList<int>());
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // The settings of a first run, and of an older one that kept only size
    // and position.
    void geometrySettings()
    {
        QSettings settings;
        settings.remove(QStringLiteral("MainWindow"));
        {
            MainWindow window(&m_application);
            window.Initialize();
            const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
            QCOMPARE(window.size(), available);
            QCOMPARE(window.pos(), QPoint(0, 0));
            for (V::ViewType view :
                {V::ViewVenue, V::ViewSources, V::ViewAlignment, V::View3dPlot, V::ViewRiggingPlot, V::ViewDevices})
                QCOMPARE(window.GetRememberedSplitterSizes(view), (QList<int>{0, 0}));
            window.setAttribute(Qt::WA_DeleteOnClose, false);
        }
        settings.setValue(QStringLiteral("MainWindow/size"), QSize(1200, 700));
        settings.setValue(QStringLiteral("MainWindow/pos"), QPoint(10, 20));
        {
            MainWindow window(&m_application);
            window.Initialize();
            QCOMPARE(window.size(), QSize(1200, 700));
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            m_application.SetChanged(false);
            window.show();
            QVERIFY(window.close());
        }
        QVERIFY(settings.contains(QStringLiteral("MainWindow/geometry")));
        QCOMPARE(settings.value(QStringLiteral("MainWindow/size")).toSize(), QSize(1200, 700));
        QCOMPARE(settings.value(QStringLiteral("MainWindow/Views/hSplitterSourcesLeft")).toInt(), 0);
        settings.remove(QStringLiteral("MainWindow"));
        // The closed window closed the project.
        QVERIFY(NewProject());
    }

    // A stored geometry the screen cannot hold (one stored at a smaller
    // scale factor, or on a larger screen) opens the window inside the
    // screen's available area.
    void storedGeometryIsFittedToTheScreen_data()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::addColumn<bool>("asGeometry");
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QSize>("size");
        QTest::newRow("a geometry twice the screen")
            << true << QRect(available.topLeft(), available.size() * 2) << available.size();
        QTest::newRow("a geometry past the right edge")
            << true << QRect(available.right() - 300, available.top() + 40, 1200, 700) << QSize(1200, 700);
        QTest::newRow("an old size twice the screen")
            << false << QRect(available.topLeft(), available.size() * 2) << available.size();
    }
    void storedGeometryIsFittedToTheScreen()
    {
        QFETCH(bool, asGeometry);
        QFETCH(QRect, stored);
        QFETCH(QSize, size);
        QSettings settings;
        settings.remove(QStringLiteral("MainWindow"));
        if (asGeometry)
        {
            QWidget scratch;
            scratch.setGeometry(stored);
            settings.setValue(QStringLiteral("MainWindow/geometry"), scratch.saveGeometry());
        }
        else
        {
            settings.setValue(QStringLiteral("MainWindow/size"), stored.size());
            settings.setValue(QStringLiteral("MainWindow/pos"), stored.topLeft());
        }
        QRect shown;
        {
            MainWindow window(&m_application);
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            window.Initialize();
            shown = window.geometry();
        }
        settings.remove(QStringLiteral("MainWindow"));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(available.contains(shown),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        QCOMPARE(shown.size(), size);
    }

    // The fitting itself, also where the fixed minimum size does not fit:
    // 1920 x 1080 pixels at twice the scale leave 960 x 540.
    void fittingIntoAScreen_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("fitted");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("1920 x 1080 at twice the scale")
            << QRect(0, 0, 1920, 1080) << QRect(0, 0, 960, 540) << QRect(0, 0, 960, 540) << QSize(960, 540);
        QTest::newRow("fits as it is") << QRect(100, 50, 1200, 700) << QRect(0, 0, 1920, 1200)
                                       << QRect(100, 50, 1200, 700) << QSize(1130, 564);
        QTest::newRow("past the right and bottom edges")
            << QRect(1500, 900, 1200, 700) << QRect(0, 0, 1920, 1200) << QRect(720, 500, 1200, 700) << QSize(1130, 564);
        QTest::newRow("a screen left of the primary") << QRect(-2000, 0, 1200, 700) << QRect(-1920, 0, 1920, 1080)
                                                      << QRect(-1920, 0, 1200, 700) << QSize(1130, 564);
        QTest::newRow("below a panel at the top")
            << QRect(0, 0, 1920, 1200) << QRect(0, 30, 1920, 1170) << QRect(0, 30, 1920, 1170) << QSize(1130, 564);
    }
    void fittingIntoAScreen()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, available);
        QFETCH(QRect, fitted);
        QFETCH(QSize, minimum);
        QCOMPARE(MainWindow::FittedIntoScreen(window, available), fitted);
        QCOMPARE(MainWindow::MinimumSizeOnScreen(available), minimum);
    }

    // Building the pages reports 45 to 90 on the splash screen, in order.
    void splashProgress()
    {
        RecordingSplash splash;
        {
            MainWindow window(&m_application);
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            window.InitializeWith(&splash);
        }
        QCOMPARE(splash.values, (QList<int>{45, 50, 55, 60, 65, 70, 80, 85, 90}));
        QCOMPARE(splash.messages.first(), QStringLiteral("Loading sources..."));
        QCOMPARE(splash.messages.last(), QStringLiteral("Loading parts list..."));
    }

    // Looking at the example project changes nothing: every page by the
    // keys and by the toolbar's actions, by day and by night. An edit
    // still marks it changed.
    void lookingAtTheExampleChangesNothing()
    {
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("Looked at.kvpr"));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QVERIFY(!m_application.GetChanged());
        const bool dayMode = m_application.GetPreferences()->IsDayMode();
        for (int round = 0; round < 2; ++round)
        {
            for (int page = 0; page < Pages()->count(); ++page)
            {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
                QApplication::sendEvent(Window(), &press);
                QCoreApplication::processEvents();
            }
            for (QAction* view : Window()->GetChangeViewActions())
            {
                view->trigger();
                QCoreApplication::processEvents();
            }
            Action(QStringLiteral("actionHomeView"))->trigger();
            m_application.GetPreferences()->SetDayMode(!m_application.GetPreferences()->IsDayMode());
        }
        QCOMPARE(m_application.GetPreferences()->IsDayMode(), dayMode);
        QVERIFY(!m_application.GetChanged());
        QVERIFY(!Window()->isWindowModified());
        Action(QStringLiteral("actionDuplicateSource"))->trigger();
        QVERIFY(m_application.GetChanged());
        QVERIFY(NewProject());
    }

    // File > New opens the project settings for the new project's name;
    // leaving them with Escape leaves a project nobody changed, whichever
    // page was open (each page follows the reset) and although a group of
    // the project before, still held elsewhere, finishes a recalculation
    // afterwards; so closing asks nothing.
    void newProjectLeftAtItsSettingsIsUnchanged_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("pendingGroup");
        for (const char* page : {"actionHomeView", "actionVenueView", "actionSourcesView", "action3dPlotView",
                 "actionRiggingPlotView", "actionAmplifiersView", "actionPartsListView"})
            QTest::newRow(page) << QString::fromLatin1(page) << false;
        QTest::newRow("a SUB array of the project before still recalculating")
            << QStringLiteral("actionSourcesView") << true;
    }
    void newProjectLeftAtItsSettingsIsUnchanged()
    {
        QFETCH(QString, page);
        QFETCH(bool, pendingGroup);
        QSharedPointer<SubArray> held;
        if (pendingGroup)
        {
            Prepare(V::ViewSources, {Trevalo::SourceGroupSubArray}, 1);
            QCOMPARE(Groups()->GetSubArrays(true).size(), 1);
            held = Groups()->GetSubArrays(true).first();
            held->Calculate(SubArray::RecalculationDelayMs);
        }
        Action(page)->trigger();
        m_application.SetChanged(false);
        QStringList dialogs;
        EscapeNextDialog("Trevalo::ProjectSettingsDialog", &dialogs);
        Action(QStringLiteral("actionNew"))->trigger();
        QCOMPARE(dialogs, QStringList{QStringLiteral("Trevalo::ProjectSettingsDialog")});
        QVERIFY(Groups()->GetSourceGroups(true, true, false, true).isEmpty());
        // What the pages and groups do after the reset, on timers, included.
        QTest::qWait(2 * SubArray::RecalculationDelayMs + 200);
        const bool changed = m_application.GetChanged();
        const bool marked = Window()->isWindowModified();
        m_application.SetChanged(false);
        Action(QStringLiteral("actionHomeView"))->trigger();
        QVERIFY(!changed);
        QVERIFY(!marked);
    }

    // Cancel in the save's progress window: the file stays as it was, the
    // project stays changed, and at the quit the program stays. A cancel
    // the user asked for is no failure: no box names it.
    void cancelledSaveKeepsTheFileAndTheChange_data()
    {
        QTest::addColumn<bool>("atQuit");
        QTest::newRow("Save") << false;
        QTest::newRow("the quit's save") << true;
    }

    void cancelledSaveKeepsTheFileAndTheChange()
    {
        QFETCH(bool, atQuit);
        QVERIFY(OpenArena(QStringLiteral("A cancelled save.kvpr")));
        const QString file = m_application.GetCurrentFile();
        const auto digest = [&file] {
            QFile read(file);
            return read.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(read.readAll(), QCryptographicHash::Sha256)
                                                  : QByteArray();
        };
        const QByteArray before = digest();
        QVERIFY(!before.isEmpty());
        m_application.SetChanged(true);
        QStringList seen;
        // Cancel as soon as the progress window offers it; every message
        // box that shows after it is recorded and closed.
        bool cancelled = false;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<kvDialogs::TrevaloMessageBox*>(QApplication::activeModalWidget()))
            {
                if (cancelled)
                {
                    seen.append(box->windowTitle());
                    box->close();
                }
                return;
            }
            for (QAbstractButton* button : Window()->GetProgressDialog()->findChildren<QAbstractButton*>())
            {
                if (!cancelled && button->isVisible() && button->isEnabled()
                    && button->text().remove(QLatin1Char('&')) == QLatin1String("Cancel"))
                {
                    button->click();
                    cancelled = true;
                    return;
                }
            }
        });
        watch.start();
        QStringList asked;
        if (atQuit)
        {
            AnswerNextBox(QStringLiteral("Yes"), &asked);
            QVERIFY(!Window()->close());
        }
        else
        {
            Action(QStringLiteral("actionSave"))->trigger();
        }
        // The save has ended: a box it showed was shown meanwhile.
        watch.stop();
        QVERIFY(cancelled);
        QCOMPARE(asked.size(), atQuit ? 1 : 0);
        QCOMPARE(seen, QStringList());
        QVERIFY(Window()->isVisible());
        QVERIFY(m_application.GetChanged());
        QVERIFY(Window()->isWindowModified());
        QCOMPARE(digest(), before);
        QVERIFY(QDir(QFileInfo(file).absolutePath())
                    .entryList({QStringLiteral("*.part*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
        m_application.SetChanged(false);
    }

    // Cancelling the question about unsaved changes keeps the window, the
    // project and the stored settings.
    void closeWithUnsavedChangesAndCancel()
    {
        QVERIFY(NewProject());
        QSettings settings;
        settings.setValue(QStringLiteral("MainWindow/Views/hSplitterSourcesLeft"), 123);
        const QString name = m_application.GetProject()->GetName();
        m_application.SetChanged(true);
        QStringList seen;
        AnswerNextBox(QStringLiteral("Cancel"), &seen);
        QVERIFY(!Window()->close());
        QCOMPARE(seen, QStringList{QStringLiteral("Exit")});
        QVERIFY(Window()->isVisible());
        QVERIFY(m_application.GetChanged());
        QCOMPARE(m_application.GetProject()->GetName(), name);
        QCOMPARE(settings.value(QStringLiteral("MainWindow/Views/hSplitterSourcesLeft")).toInt(), 123);
        settings.remove(QStringLiteral("MainWindow"));
        m_application.SetChanged(false);
    }

    // Minimizing disables the Window menu's Minimize and Zoom; restoring
    // enables them again.
    void minimizeAndRestore()
    {
        QAction* minimize = Window()->findChild<QAction*>(QStringLiteral("actionMinimize"));
        QAction* zoom = Window()->findChild<QAction*>(QStringLiteral("actionZoom"));
        QVERIFY(minimize && zoom);
        QCOMPARE(minimize->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
        Window()->setWindowState(Qt::WindowMinimized);
        QVERIFY(!minimize->isEnabled());
        QVERIFY(!zoom->isEnabled());
        Window()->setWindowState(Qt::WindowNoState);
        QVERIFY(minimize->isEnabled());
        QVERIFY(zoom->isEnabled());
        Window()->showNormal();
    }

    // The hint of an empty project shows on the home page.
    void emptyProjectHint()
    {
        QTextEdit* comments = Window()->GetHomeView()->findChild<QTextEdit*>();
        QVERIFY(comments);
        m_application.SetHintMsgEmptyProjToBeShown(true);
        QCOMPARE(comments->toPlainText(), HomeView::EmptyProjectHint());
        m_application.SetHintMsgEmptyProjToBeShown(false);
        QCOMPARE(comments->toPlainText(), m_application.GetProject()->GetComments());
    }

    // A comment typed and quit at once is asked about: each box that holds
    // a text of the project counts it as it is typed (the title's mark
    // shows at once), and Ctrl+Q with the focus still in the box asks; a
    // field that takes its value when it is left takes it before the
    // question.
    void aTypedCommentIsAskedAboutAtQuit_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("asTyped");
        QTest::newRow("the Home page's comments") << int(V::ViewHome) << QString() << true;
        QTest::newRow("the venue's comments") << int(V::ViewVenue) << QStringLiteral("teVenueComments") << true;
        QTest::newRow("a snapshot's comment")
            << int(V::ViewSnapshots) << QStringLiteral("edSnapshotView_Comment") << true;
        QTest::newRow("a venue element's name")
            << int(V::ViewVenue) << QStringLiteral("edtTrapezoidalPlaneName") << false;
    }

    void aTypedCommentIsAskedAboutAtQuit()
    {
        QFETCH(int, page);
        QFETCH(QString, box);
        QFETCH(bool, asTyped);
        QVERIFY(OpenArena(QStringLiteral("A comment typed at quit.kvpr")));
        if (page == V::ViewSnapshots)
            m_application.GetProject()->GetSnapshotsManager()->AddSnapshot()->SetName(QStringLiteral("Soundcheck"));
        Pages()->setCurrentIndex(page);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        // An element's fields show for the element selected.
        if (box == QLatin1String("edtTrapezoidalPlaneName"))
        {
            auto* elements = Window()->findChild<QTableView*>(QStringLiteral("tvVenueElements"));
            QVERIFY(elements);
            QTRY_VERIFY(elements->model()->rowCount() > 0);
            elements->selectRow(0);
        }
        TestSupport::EndTurn();
        const auto shownBox = [&]() -> QWidget* {
            if (box.isEmpty())
                return Window()->GetHomeView()->findChild<QTextEdit*>();
            for (QWidget* each : Window()->findChildren<QWidget*>(box))
            {
                if (each->isVisible())
                    return each;
            }
            return nullptr;
        };
        QTRY_VERIFY(shownBox());
        QWidget* text = shownBox();
        if (page == V::ViewSnapshots)
        {
            // The snapshot's fields open for the one snapshot selected.
            auto* list = Pages()->currentWidget()->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
            QVERIFY(list);
            const QList<QTableWidgetItem*> found = list->findItems(QStringLiteral("Soundcheck"), Qt::MatchExactly);
            QVERIFY(!found.isEmpty());
            // (A row selected again by selectRow toggles while the
            // keyboard's modifiers of an earlier row are still recorded.)
            list->setCurrentItem(found.first(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        QTRY_VERIFY2(text->isEnabled() && text->isVisible(),
            qPrintable(QStringLiteral("%1 %2").arg(text->isEnabled()).arg(text->isVisible())));
        auto* multiLine = qobject_cast<QTextEdit*>(text);
        QWidget* clicked = multiLine ? multiLine->viewport() : text;
        QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, clicked->rect().center());
        QTRY_VERIFY(text->hasFocus());
        m_application.SetChanged(false);
        QTest::keyClick(text, Qt::Key_End, multiLine ? Qt::ControlModifier : Qt::NoModifier);
        QTest::keyClicks(text, QStringLiteral(" typed"));
        if (asTyped)
        {
            QVERIFY(m_application.GetChanged());
            QVERIFY(Window()->isWindowModified());
        }
        QStringList seen;
        AnswerNextBox(QStringLiteral("Cancel"), &seen);
        QTest::keyClick(text, Qt::Key_Q, Qt::ControlModifier);
        QTRY_COMPARE(seen, QStringList{QStringLiteral("Exit")});
        QVERIFY(Window()->isVisible());
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // A new snapshot made by "+ Snapshot" and not stored yet is an edit of
    // the project: the title shows it, Ctrl+Q asks, and a save stores it
    // under its typed name and comment; a name the list holds asks before
    // it replaces that snapshot (No by default) and, declined, stops the
    // save with the new entry kept.
    void aNewSnapshotCountsAsAnEdit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("comment");
        QTest::newRow("as it is made") << QString() << QString();
        QTest::newRow("a name and comment typed") << QStringLiteral("Soundcheck") << QStringLiteral("after lunch");
    }

    void aNewSnapshotCountsAsAnEdit()
    {
        QFETCH(QString, name);
        QFETCH(QString, comment);
        QVERIFY(OpenArena(QStringLiteral("A new snapshot.kvpr")));
        Snapshot* systemSetting = m_application.GetProject()->GetSnapshotsManager()->AddSnapshot();
        systemSetting->SetSnapshotType(Snapshot::SnapshotTypeSystemSettings);
        systemSetting->SetName(QStringLiteral("Rack power"));
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
        Pages()->setCurrentIndex(V::ViewSnapshots);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QWidget* page = Pages()->currentWidget();
        auto* add = page->findChild<QAbstractButton*>(QStringLiteral("pbSnapshotView_Add"));
        auto* nameField = page->findChild<QLineEdit*>(QStringLiteral("edSnapshotView_Name"));
        auto* commentBox = page->findChild<QTextEdit*>(QStringLiteral("edSnapshotView_Comment"));
        QVERIFY(add && nameField && commentBox);
        const int before = m_application.GetProject()->GetSnapshotsManager()->GetSnapshots().size();
        m_application.SetChanged(false);
        add->setFocus(Qt::TabFocusReason);
        QTest::keyClick(add, Qt::Key_Space);
        QTRY_VERIFY(nameField->isEnabled());
        QVERIFY(m_application.GetChanged());
        QVERIFY(Window()->isWindowModified());
        QWidget* last = add;
        if (!name.isEmpty())
        {
            nameField->setFocus(Qt::TabFocusReason);
            QTest::keyClick(nameField, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(nameField, name);
            commentBox->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(commentBox, comment);
            last = commentBox;
        }
        // Ctrl+Q with the focus where the user left it asks.
        QStringList seen;
        AnswerNextBox(QStringLiteral("Cancel"), &seen);
        QTest::keyClick(last, Qt::Key_Q, Qt::ControlModifier);
        QTRY_COMPARE(seen, QStringList{QStringLiteral("Exit")});
        QVERIFY(Window()->isVisible());
        // The pending entry outlives a visit to another page.
        Pages()->setCurrentIndex(V::ViewHome);
        Pages()->setCurrentIndex(V::ViewSnapshots);
        auto* view = qobject_cast<SnapshotView*>(Pages()->currentWidget());
        if (!view)
            view = Pages()->currentWidget()->findChild<SnapshotView*>();
        QVERIFY(view);
        QVERIFY(view->IsNewSnapshotPending());
        QCOMPARE(nameField->text(), name.isEmpty() ? QStringLiteral("My snapshot") : name);
        // And a look at the system settings' list, a row there selected
        // and unselected.
        auto* lists = Pages()->currentWidget()->findChild<QTabWidget*>(QStringLiteral("twSnapshotView_Snapshot"));
        auto* systemSettings = Pages()->currentWidget()->findChild<QTableWidget*>(QStringLiteral("tableWidget_1"));
        QVERIFY(lists && systemSettings);
        lists->setCurrentIndex(1);
        QTRY_VERIFY(systemSettings->isVisible() && systemSettings->rowCount() == 1);
        const QPoint row = systemSettings->visualItemRect(systemSettings->item(0, 0)).center();
        QTest::mouseClick(systemSettings->viewport(), Qt::LeftButton, {}, row);
        QTRY_COMPARE(systemSettings->selectedItems().size(), 1);
        QTest::mouseClick(systemSettings->viewport(), Qt::LeftButton, Qt::ControlModifier, row);
        QTRY_COMPARE(systemSettings->selectedItems().size(), 0);
        lists->setCurrentIndex(0);
        QVERIFY(view->IsNewSnapshotPending());
        QCOMPARE(nameField->text(), name.isEmpty() ? QStringLiteral("My snapshot") : name);
        QCOMPARE(commentBox->toPlainText(), comment);
        // A save stores it as Store would.
        QVERIFY(!m_application.SaveProject(QString()).IsError());
        QVERIFY(!view->IsNewSnapshotPending());
        const QList<Snapshot*> snapshots = m_application.GetProject()->GetSnapshotsManager()->GetSnapshots();
        QCOMPARE(snapshots.size(), before + 1);
        QCOMPARE(snapshots.last()->GetName(), name.isEmpty() ? QStringLiteral("My snapshot") : name);
        QCOMPARE(snapshots.last()->GetComment(), comment);
        QVERIFY(!m_application.GetChanged());
        // Another new one under the same name: the replacement is asked,
        // Return declines it and the save stops with the entry kept.
        QTest::keyClick(add, Qt::Key_Space);
        QTRY_VERIFY(view->IsNewSnapshotPending());
        ShownField::Show(nameField, snapshots.last()->GetName());
        QStringList replaced;
        PressReturnOnNextBox(&replaced);
        const Trevalo::ReturnData stopped = m_application.SaveProject(QString());
        QCOMPARE(replaced, QStringList{QStringLiteral("Replace snapshot")});
        QCOMPARE(stopped.code, int(Trevalo::ReturnCancelled));
        QVERIFY(view->IsNewSnapshotPending());
        QCOMPARE(m_application.GetProject()->GetSnapshotsManager()->GetSnapshots().size(), before + 1);
        QVERIFY(m_application.GetChanged());
        // The saved copy leaves the recent projects as they were.
        const QString saved = m_application.GetCurrentFile();
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY(NewProject());
        QVERIFY(QFile::remove(saved));
        m_application.CleanUpRecentFilesList(true);
        QVERIFY(!m_application.GetRecentFiles().contains(saved));
    }

    // A new snapshot dropped unstored (a click on another row, or its row
    // unselected by Ctrl+click) takes its edit with it: where the project
    // was unchanged when "+ Snapshot" made it and nothing else was edited
    // since, the project is unchanged again (no "*", no save question);
    // after any other edit, before or meanwhile, it stays changed. Its
    // typed name and comment and a look at another page or list are no
    // edit of the project.
    void aDroppedNewSnapshotTakesItsEditAlong_data()
    {
        QTest::addColumn<bool>("editBefore");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("byCtrlClick");
        QTest::addColumn<bool>("unchanged");
        QTest::newRow("a click on another row") << false << QString() << false << true;
        QTest::newRow("unselected by Ctrl+click") << false << QString() << true << true;
        QTest::newRow("a name and comment typed") << false << "typed" << false << true;
        QTest::newRow("after a look at another page and list") << false << "looked" << false << true;
        QTest::newRow("an edit before") << true << QString() << false << false;
        QTest::newRow("an edit meanwhile") << false << "edited" << false << false;
        QTest::newRow("an edit meanwhile, unselected by Ctrl+click") << false << "edited" << true << false;
    }

    void aDroppedNewSnapshotTakesItsEditAlong()
    {
        QFETCH(bool, editBefore);
        QFETCH(QString, meanwhile);
        QFETCH(bool, byCtrlClick);
        QFETCH(bool, unchanged);
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY(OpenArena(QStringLiteral("A new snapshot dropped.kvpr")));
        SnapshotsManager* snapshots = m_application.GetProject()->GetSnapshotsManager();
        snapshots->AddSnapshot()->SetName(QStringLiteral("Soundcheck"));
        m_application.SetChanged(false);
        const SnapshotsPage page = ShowSnapshotsPage();
        QVERIFY(page.IsWhole());
        SnapshotView* view = page.view;
        QAbstractButton* add = page.add;
        QLineEdit* nameField = page.name;
        QTextEdit* commentBox = page.comment;
        QTableWidget* list = page.snapshots;
        QTabWidget* lists = page.lists;
        QAction* edit = Action(QStringLiteral("actionAirAbsorptionEnable"));
        QVERIFY(edit);
        if (editBefore)
        {
            edit->trigger();
            QVERIFY(m_application.GetChanged());
        }
        const int before = snapshots->GetSnapshots().size();
        add->setFocus(Qt::TabFocusReason);
        QTest::keyClick(add, Qt::Key_Space);
        QTRY_VERIFY(view->IsNewSnapshotPending());
        QVERIFY(Window()->isWindowModified());
        if (meanwhile == QLatin1String("typed"))
        {
            nameField->setFocus(Qt::TabFocusReason);
            QTest::keyClick(nameField, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(nameField, QStringLiteral("Line check"));
            commentBox->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(commentBox, QStringLiteral("after lunch"));
        }
        else if (meanwhile == QLatin1String("looked"))
        {
            Pages()->setCurrentIndex(V::ViewHome);
            Pages()->setCurrentIndex(V::ViewSnapshots);
            lists->setCurrentIndex(1);
            lists->setCurrentIndex(0);
        }
        else if (meanwhile == QLatin1String("edited"))
            edit->trigger();
        QVERIFY(view->IsNewSnapshotPending());
        const int pendingRow = list->rowCount() - 1;
        const int otherRow = view->GetSnapshotNames().indexOf(QStringLiteral("Soundcheck"));
        QVERIFY(otherRow >= 0 && otherRow < pendingRow);
        if (byCtrlClick)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                list->visualItemRect(list->item(pendingRow, 0)).center());
        else
            QTest::mouseClick(
                list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(otherRow, 0)).center());
        QTRY_VERIFY(!view->IsNewSnapshotPending());
        QCOMPARE(snapshots->GetSnapshots().size(), before);
        QCOMPARE(m_application.GetChanged(), !unchanged);
        QCOMPARE(Window()->isWindowModified(), !unchanged);
        // The way out asks where the project stays changed, and only there.
        if (unchanged)
            QCOMPARE(
                m_application.askUserSaveChanges(QStringLiteral("Exit")), int(ApplicationExtended_Interface::ButtonNo));
        else
        {
            QStringList seen;
            AnswerNextBox(QStringLiteral("Cancel"), &seen);
            QCOMPARE(m_application.askUserSaveChanges(QStringLiteral("Exit")),
                int(ApplicationExtended_Interface::ButtonCancel));
            QCOMPARE(seen, QStringList{QStringLiteral("Exit")});
        }
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // An open clears and reads the project's settings and groups while its
    // progress window gives the window turns; a polar diagram painted in
    // such a turn with its data dirty would start its calculation on the
    // thread pool, which reads the settings being written. From the reset
    // that begins the read until the open is over, each turn makes the
    // diagrams dirty and paints them, and none starts one (the reset
    // hides them with their groups); once the open is over, they calculate
    // for the project opened.
    void noPolarCalculationStartsWhileAnOpenReplacesTheProject_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::newRow("a project file") << "Arena.kvpr";
        QTest::newRow("a venue file") << "venue";
    }

    void noPolarCalculationStartsWhileAnOpenReplacesTheProject()
    {
        QFETCH(QString, opened);
        QVERIFY(OpenArena(QStringLiteral("polar.kvpr")));
        Pages()->setCurrentIndex(V::ViewSources);
        // The first group whose page shows a polar diagram (a SUB array's).
        QList<PolarDiagramWidget*> shown;
        for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, false, true))
        {
            Groups()->SetSelectedSources({group});
            QCoreApplication::processEvents();
            for (PolarDiagramWidget* diagram : Window()->findChildren<PolarDiagramWidget*>())
                if (diagram->isVisible())
                    shown << diagram;
            if (!shown.isEmpty())
                break;
        }
        QVERIFY(!shown.isEmpty());
        (void)Window()->grab();
        QVERIFY(DiagramsHaveTheirResults(Window(), Groups()));
        QString path;
        if (opened == QLatin1String("venue"))
        {
            // A venue file of a few planes.
            path = m_folder.filePath(QStringLiteral("polar.kvjxv"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray planes;
            for (int i = 0; i < 5; ++i)
                planes += "<RoomObject Shape=\"1\" Name=\"Tier " + QByteArray::number(i) + "\" PlaneType=\"1\"/>";
            file.write("<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><Comments/>" + planes
                + "</Venue></Trevalo>\n");
        }
        else
        {
            path = CopyOfExampleProject(m_folder, opened);
        }
        // From the reset on, each pass of the event processing finds the
        // diagrams dirty, as a clear of their group leaves them, and
        // paints them.
        bool replacing = false;
        int visiblePasses = 0;
        int passes = 0;
        qint64 startsAtTheReset = 0;
        QObject context;
        std::function<void()> pass;
        pass = [&] {
            if (!replacing)
                return;
            for (PolarDiagramWidget* diagram : qAsConst(shown))
            {
                visiblePasses += diagram->isVisible() ? 1 : 0;
                ++passes;
                diagram->Invalidate();
                diagram->repaint();
            }
            QMetaObject::invokeMethod(&context, pass, Qt::QueuedConnection);
        };
        const QMetaObject::Connection watch = connect(&m_application, &Application::AboutToReset, this, [&] {
            if (replacing)
                return;
            replacing = true;
            startsAtTheReset = PolarDiagramWidget::TasksStarted();
            QMetaObject::invokeMethod(&context, pass, Qt::QueuedConnection);
        });
        const auto unwatch = qScopeGuard([watch] { disconnect(watch); });
        m_application.SetChanged(false);
        const Trevalo::ReturnData result = m_application.LoadProject(path, false);
        replacing = false;
        QVERIFY2(!result.IsError(), qPrintable(result.message));
        QVERIFY(startsAtTheReset > 0);
        // The progress window's event processing ran, and found the
        // diagrams hidden with the groups the reset cleared: nothing of a
        // calculation reads the settings while they are written.
        QVERIFY(passes > 0);
        QCOMPARE(visiblePasses, 0);
        QCOMPARE(PolarDiagramWidget::TasksStarted() - startsAtTheReset, qint64(0));
        TestSupport::EndTurn();
        (void)Window()->grab();
        QVERIFY(DiagramsHaveTheirResults(Window(), Groups()));
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY(NewProject());
    }

    // An installed update ends the program as File > Exit does: through the
    // main window's close path, whose save question may keep the program
    // (then nothing is installed), and which closes the project and writes
    // the window's settings before the installer starts and the event loop
    // ends. Changes given up at the update's own question are not asked
    // about again. The last test: it ends the program's event loop.
    void installedUpdateEndsThroughTheCloseQuestion()
    {
        QVERIFY(NewProject());
        QTemporaryDir folder;
        const QString executable =
            QDir(UpdateInstaller::StageFolder()).relativeFilePath(QCoreApplication::applicationFilePath());
        const QString newStage = folder.filePath(QStringLiteral("stage/Trevalo"));
        QVERIFY(QDir().mkpath(QFileInfo(newStage + QLatin1Char('/') + executable).absolutePath()));
        QFile program(newStage + QLatin1Char('/') + executable);
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        QVERIFY(program.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // An installer that only records that it ran, a moment after it
        // starts, as a real one waits for the program to end.
        const QString record = folder.filePath(QStringLiteral("installer-ran"));
        const QString helper = folder.filePath(QStringLiteral("fake-installer.sh"));
        QFile script(helper);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nsleep 0.3\necho \"$1\" > \"" + QFile::encodeName(record) + "\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        UpdateInstaller::SetHelperPath(helper);
        const auto noHelper = qScopeGuard([]() { UpdateInstaller::SetHelperPath(QString()); });
        QSettings settings;
        settings.setValue(QStringLiteral("AppUpdate/DoUpdate"), int(AppUpdateManager::UpdateModeDownloaded));
        settings.setValue(QStringLiteral("AppUpdate/NewStage"), newStage);
        settings.remove(QStringLiteral("MainWindow"));
        settings.sync();
        AppUpdateManager* manager = m_application.GetWebUpdate()->GetAppUpdateManager();
        manager->SetReadOnlyCheck([](const QString&) { return false; });
        manager->loadSettings();
        m_application.SetChanged(true);

        QStringList seen;
        AnswerNextBox(QStringLiteral("Cancel"), &seen);
        QCOMPARE(manager->startAppUpdate(false), 1);
        QCOMPARE(seen, QStringList{QStringLiteral("Exit")});
        QVERIFY(Window()->isVisible());
        QVERIFY(m_application.GetChanged());
        QCOMPARE(AppUpdateManager::appUpdateMode(), int(AppUpdateManager::UpdateModeDownloaded));
        QVERIFY(!QSettings().contains(QStringLiteral("MainWindow/geometry")));

        // Any question now would be a second one: it is recorded and
        // answered No.
        seen.clear();
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, [&seen]() {
            auto* box = qobject_cast<kvDialogs::TrevaloMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.append(box->windowTitle());
            box->close();
        });
        watcher.start(50);
        manager->setUnsavedChangesGivenUp(true);
        QCOMPARE(manager->startAppUpdate(false), 0);
        watcher.stop();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(QLatin1Char(','))));
        QVERIFY(!Window()->isVisible());
        // The window has left the display when the close returns, before
        // its widgets and the project are released (a large project's
        // release is long work).
        QVERIFY(!Window()->testAttribute(Qt::WA_WState_Created));
        QVERIFY(!Window()->windowHandle() || !Window()->windowHandle()->handle());
        QVERIFY(!m_application.GetChanged());
        QVERIFY(QSettings().contains(QStringLiteral("MainWindow/geometry")));
        QCOMPARE(AppUpdateManager::appUpdateMode(), int(AppUpdateManager::UpdateModeNothingPending));
        // The event loop is told to end: the program's exec() returns. It
        // runs before any other wait: the quit is posted, and events taken
        // outside a running loop (a wait's) would drop it.
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, []() { QCoreApplication::exit(1); });
        stuck.start(60000);
        QCOMPARE(QCoreApplication::exec(), 0);
        stuck.stop();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
        // The next run starts from the window's defaults again.
        QSettings().remove(QStringLiteral("MainWindow"));
        QSettings().remove(QStringLiteral("AppUpdate"));
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindowFiles>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow_files.moc"
