// The main window: the fields and the texts the pages show.
#include "../support/MainWindowFixture.h"
#include "SourceGroups/UI/PointSourceGroupSettingsWidget.h"

class TestMainWindowFields : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void initTestCase() { ShowWindow(); }

    // Every text the window paints (a diagram's caption, its axis and grid
    // labels, legends, the marks of the dock's list, the cells its
    // delegates draw) lies whole inside its widget, or where the widget
    // scrolls inside what scrolling reaches, and inside the clip it is
    // painted under, on every page with each of Arena's groups selected at
    // the window's least size, and so do the coupling dialog's by day and
    // by night and the Beamcraft dialog's at its least size with each of
    // its diagram displays. The texts are laid out as the widget's screen
    // lays them out, once with fonts made for that screen and once with
    // fonts made for 96 dpi on a screen of another (the test's X server
    // has 100 dpi): a widget on a second screen, whose fonts are made for
    // the primary one, paints what it measured with QFontMetrics(font)
    // otherwise than it measured it. Before the field sweeps: after them
    // the aiming and arrival-time diagrams of a newly opened Arena still
    // drew scales for the values the sweeps had typed (heights of 150 m,
    // delays of 20 s), whose labels reach past the diagrams' edges.
    void paintedTextsShowWhole()
    {
        QVERIFY(OpenArena(QStringLiteral("Painted texts.kvpr")));
        Window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        TestSupport::ResizeShown(Window(), Window()->minimumSize());
        QVERIFY2(Window()->logicalDpiX() != 96, "fonts for 96 dpi need a screen of another resolution");
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = Groups()->GetSourceGroups(true, true, true, true);
        QVERIFY(groups.size() >= 3);
        QStringList cut;
        int painted = 0;
        const auto screenFonts = qScopeGuard([] { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false); });
        for (const bool fontsFor96 : {false, true})
        {
            QCoreApplication::setAttribute(Qt::AA_Use96Dpi, fontsFor96);
            const QString fonts =
                fontsFor96 ? QStringLiteral("fonts for 96 dpi") : QStringLiteral("fonts for the screen");
            for (int page = 0; page < Pages()->count(); ++page)
            {
                Pages()->setCurrentIndex(page);
                for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
                {
                    Groups()->SetSelectedSources({group});
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                    cut << TestSupport::CutTextsUnder(Window(),
                        QStringLiteral("%1, page %2, %3 selected")
                            .arg(fonts, Pages()->currentWidget()->objectName(), group->GetName()),
                        &painted);
                }
            }
            for (const bool dayMode : {true, false})
            {
                kvDialogs::CouplingDialog dialog(0.0, 0.0, QStringLiteral("Main"), dayMode, Window());
                dialog.show();
                QVERIFY(QTest::qWaitForWindowExposed(&dialog));
                cut << TestSupport::CutTextsUnder(&dialog,
                    QStringLiteral("%1, coupling dialog by %2")
                        .arg(fonts, dayMode ? QStringLiteral("day") : QStringLiteral("night")),
                    &painted);
            }
            // The Beamcraft dialog at its least size, with each of its
            // diagram displays.
            const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
            array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
            Beamcraft::BeamcraftDlg dialog(&m_application, array, Window());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.resize(dialog.minimumSize());
            for (const char* display : {"pbDisplayDirectSoundLevelDiagram", "pbDisplayResultDiagrams"})
            {
                auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(display));
                QVERIFY(button);
                button->click();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                cut << TestSupport::CutTextsUnder(&dialog,
                    QStringLiteral("%1, Beamcraft dialog, %2").arg(fonts, QString::fromLatin1(display)), &painted);
            }
        }
        Pages()->setCurrentIndex(V::ViewHome);
        cut.removeDuplicates();
        for (const QString& text : cut)
            qWarning().noquote() << text;
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 texts show cut (above)").arg(cut.size())));
        qInfo("%d texts painted", painted);
        QVERIFY(painted > 0);
    }

    // Each typed field of every page and the dock shows the ends of its
    // range whole (10 000 ms of a delay, a half turn), in the project's
    // measuring systems: its width is fitted to the widest end, not chosen
    // for the usual values.
    void everyFieldShowsTheEndsOfItsRange_data()
    {
        QTest::addColumn<bool>("imperial");
        QTest::newRow("metric") << false;
        QTest::newRow("imperial") << true;
    }

    void everyFieldShowsTheEndsOfItsRange()
    {
        QFETCH(bool, imperial);
        QVERIFY(OpenArena(QStringLiteral("Ends of the ranges.kvpr")));
        TestSupport::ResizeShown(Window(), 1366, 738);
        ProjectSettings* settings =
            m_application.GetProject()->GetProjectServiceProvider()->GetProjectSettings().data();
        const UnitTemperature temperature = settings->GetTemperatureUnit();
        if (imperial)
            settings->SetMeasuringUnits(Units::Imperial, temperature);
        QStringList cut;
        int checked = 0;
        ShowEveryPageAndPanel([&](int page) {
            for (DoubleSpinBox* box : Window()->findChildren<DoubleSpinBox*>())
            {
                QLineEdit* field = box->GetLineEdit();
                if (!box->isVisible() || !field->isVisible())
                    continue;
                const QString shown = field->text();
                for (const double end : box->GetRangeEnds())
                {
                    {
                        const QSignalBlocker blocker(field);
                        field->setText(box->TextOf(end));
                    }
                    ++checked;
                    const QString missing = TestSupport::TextCut(field);
                    if (!missing.isEmpty())
                        cut << QStringLiteral("page %1: %2").arg(page).arg(TestSupport::DescribeWidget(box)) + missing;
                }
                const QSignalBlocker blocker(field);
                field->setText(shown);
            }
        });
        cut.removeDuplicates();
        if (imperial)
            settings->SetMeasuringUnits(Units::Metric, temperature);
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY(checked > 0);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // A value typed past an end of a field's range and left by Tab is
    // taken or told about, in every shown numeric field of every page, of
    // each of the dock's panels and of each venue element's panel: none
    // shows another value than the one typed without a word.
    void everyFieldTellsAValuePastItsRange()
    {
        QVERIFY(OpenArena(QStringLiteral("Values past the ranges.kvpr")));
        TestSupport::ResizeShown(Window(), 1366, 738);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        const TestSupport::MessageBoxesTold boxes;
        QStringList faults;
        QStringList fields;
        int checked = 0;
        const auto sweep = [&](const QString& where) {
            faults << TestSupport::TakenOtherwiseWithoutAWord(
                Window(), [&boxes] { return boxes.Count(); }, where, &checked, &fields);
        };
        ShowEveryPageAndPanel([&](int page) {
            // Folded sections hold fields too.
            UnfoldSections();
            sweep(QStringLiteral("page %1").arg(page));
            // A point-source panel edits the cabinets selected in its table
            // together in its absolute settings (their position, aiming and
            // rotation): every cabinet selected, those too.
            for (PointSourceGroupSettingsWidget* panel : Window()->findChildren<PointSourceGroupSettingsWidget*>())
            {
                auto* absRel = panel->findChild<QPushButton*>(QStringLiteral("pbAbsRel"));
                auto* table = panel->findChild<LoudspeakerTableView*>();
                if (!panel->isVisible() || !absRel || !table || table->model()->rowCount() < 2)
                    continue;
                table->selectAll();
                TestSupport::EndTurn();
                if (!absRel->isEnabled() || !absRel->isChecked())
                    continue;
                absRel->click();
                TestSupport::EndTurn();
                sweep(QStringLiteral("page %1, absolute").arg(page));
                if (!absRel->isChecked())
                    absRel->click();
                TestSupport::EndTurn();
            }
        });
        // The venue page's fields show for the elements selected: each
        // element of Arena in turn.
        Pages()->setCurrentIndex(V::ViewVenue);
        auto* elements = Window()->findChild<QTableView*>(QStringLiteral("tvVenueElements"));
        QVERIFY(elements);
        QTRY_VERIFY(elements->model()->rowCount() > 0);
        for (int row = 0; row < elements->model()->rowCount(); ++row)
        {
            elements->selectRow(row);
            TestSupport::EndTurn();
            faults << TestSupport::TakenOtherwiseWithoutAWord(
                Window(), [&boxes] { return boxes.Count(); }, QStringLiteral("venue element %1").arg(row), &checked,
                &fields);
        }
        faults.removeDuplicates();
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
        for (const QString& fault : faults)
            qWarning().noquote() << fault;
        fields.removeDuplicates();
        qInfo().noquote() << checked << "values typed into the fields\n" + fields.join(QLatin1Char('\n'));
        QVERIFY(checked > 0);
        QVERIFY2(faults.isEmpty(),
            qPrintable(QStringLiteral("%1 of %2 typed values (above)").arg(faults.size()).arg(checked)));
    }

    // The same in every dialog with numeric fields, on each of its tabs:
    // the coupling dialog's Low and Mid took a value past the table back
    // to the one before without a word.
    void everyDialogFieldTellsAValuePastItsRange_data()
    {
        QTest::addColumn<QString>("dialog");
        // The project settings, Tiltmark and amplifier dialogs have no
        // numeric field; the print dialogs are Qt's.
        for (const char* dialog : {"preferences", "coupling"})
            QTest::newRow(dialog) << QString::fromLatin1(dialog);
    }

    void everyDialogFieldTellsAValuePastItsRange()
    {
        QFETCH(QString, dialog);
        QVERIFY(OpenArena(QStringLiteral("Values past the ranges in dialogs.kvpr")));
        std::unique_ptr<QDialog> window;
        if (dialog == QLatin1String("preferences"))
            window.reset(new PreferencesDialog(&m_application, Window()));
        else
            window.reset(new kvDialogs::CouplingDialog(0.0, 0.0, QStringLiteral("Main"), false, Window()));
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const TestSupport::MessageBoxesTold boxes;
        QStringList faults;
        QStringList fields;
        int checked = 0;
        const auto sweep = [&](const QString& where) {
            faults << TestSupport::TakenOtherwiseWithoutAWord(
                window.get(), [&boxes] { return boxes.Count(); }, where, &checked, &fields);
        };
        sweep(dialog);
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        {
            for (int tab = 0; tab < tabs->count(); ++tab)
            {
                tabs->setCurrentIndex(tab);
                QCoreApplication::processEvents();
                sweep(dialog + QStringLiteral(", ") + tabs->tabText(tab).remove(QLatin1Char('&')));
            }
        }
        window->reject();
        window.reset();
        m_application.SetChanged(false);
        faults.removeDuplicates();
        fields.removeDuplicates();
        for (const QString& fault : faults)
            qWarning().noquote() << fault;
        qInfo().noquote() << checked << "values typed into the fields\n" + fields.join(QLatin1Char('\n'));
        QVERIFY(checked > 0);
        QVERIFY2(faults.isEmpty(),
            qPrintable(QStringLiteral("%1 of %2 typed values (above)").arg(faults.size()).arg(checked)));
    }

    // Every page and the dock of a project whose every name, author,
    // comment and snapshot carries characters that turn a text round or
    // hide, markup and a word of 5 000 characters: what each widget shows
    // (its text, its items, its tooltip as they render) holds none of
    // those characters itself, only their marks, and the markup as typed.
    void hiddenCharactersShowAsMarksOnEveryPage()
    {
        QVERIFY(OpenArena(QStringLiteral("Marked.kvpr")));
        Window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        Project_Interface* project = m_application.GetProject();
        const QString acting = QStringLiteral("\u202Egnp.exe\u200B<b>b</b>");
        const QString word(5000, QLatin1Char('w'));
        const auto marked = [&](const QString& name) { return name.left(4) + acting; };
        project->SetName(QStringLiteral("P") + acting + QLatin1Char(' ') + word);
        project->SetAuthor(marked(QStringLiteral("Anna")));
        project->SetComments(marked(QStringLiteral("Note")) + QLatin1Char(' ') + word);
        project->GetViewManager()->SetRiggingComment(marked(QStringLiteral("Rig")));
        project->GetViewManager()->SetVenueComment(marked(QStringLiteral("Venue")));
        for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, true, true))
        {
            group->SetName(marked(group->GetName()));
            for (const QSharedPointer<Loudspeaker>& cabinet : group->GetAllLoudspeakers(false, true))
            {
                if (AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel())
                    channel->SetChannelName(marked(QStringLiteral("Ch")), QString());
            }
        }
        for (RoomObject* element : project->GetVenueManager()->GetRoomObjects(true, false))
            element->SetName(marked(element->GetName()));
        SnapshotsManager* snapshots = project->GetSnapshotsManager();
        Snapshot* snapshot = snapshots->AddSnapshot();
        snapshot->SetName(marked(QStringLiteral("Snap")));
        snapshot->SetComment(marked(QStringLiteral("Said")) + QLatin1Char(' ') + word);
        QCoreApplication::processEvents();

        const auto acts = [](const QString& text) {
            return text.contains(QChar(0x202E)) || text.contains(QChar(0x200B));
        };
        // The markup after the marks shows as typed (or cut), not rendered.
        const auto rendersMarkup = [](const QString& text) {
            const QString before = QStringLiteral("gnp.exe<U+200B>");
            const QString markup = QStringLiteral("<b>b</b>");
            for (int at = text.indexOf(before); at >= 0; at = text.indexOf(before, at + 1))
            {
                const QString rest = text.mid(at + before.size(), markup.size());
                for (int i = 0; i < rest.size() && rest.at(i) != ShownText::Ellipsis(); ++i)
                {
                    if (rest.at(i) != markup.at(i))
                        return true;
                }
            }
            return false;
        };
        QStringList found;
        QStringList cut;
        const auto check = [&](const QString& page, const QObject* widget, const QString& what, const QString& text) {
            if (acts(text) || rendersMarkup(text))
                found << QStringLiteral("%1: %2 (%3) %4: %5")
                             .arg(page, widget->objectName(), QString::fromLatin1(widget->metaObject()->className()),
                                 what, ShownText::Line(text, 60));
        };
        // What every shown widget under root shows: its text, its items
        // and its tooltip.
        const auto sweep = [&](const QString& place, QWidget* root) {
            for (QWidget* widget : root->findChildren<QWidget*>())
            {
                if (!widget->isVisible())
                    continue;
                check(place, widget, QStringLiteral("tooltip"), TestSupport::ShownToolTip(widget->toolTip()));
                if (auto* label = qobject_cast<QLabel*>(widget))
                    check(place, widget, QStringLiteral("text"), TestSupport::LabelShows(label));
                else if (auto* field = qobject_cast<QLineEdit*>(widget))
                    check(place, widget, QStringLiteral("text"), field->text());
                else if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
                    check(place, widget, QStringLiteral("text"), box->toPlainText());
                else if (auto* box = qobject_cast<QTextEdit*>(widget))
                    check(place, widget, QStringLiteral("text"), box->toPlainText());
                else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                    check(place, widget, QStringLiteral("text"), button->text());
                else if (auto* box = qobject_cast<QComboBox*>(widget))
                {
                    for (int i = 0; i < box->count(); ++i)
                        check(place, widget, QStringLiteral("item %1").arg(i), box->itemText(i));
                    // A chooser shows its entry whole or cut with "…",
                    // never cut at its edge.
                    if (!box->isEditable())
                    {
                        auto* own = qobject_cast<ComboBox*>(box);
                        const QString shown = own ? own->ShownCurrentText() : box->currentText();
                        QStyleOptionComboBox option;
                        option.initFrom(box);
                        option.currentText = shown;
                        const int room =
                            box->style()
                                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                                .width()
                            - 2 - (box->itemIcon(box->currentIndex()).isNull() ? 0 : box->iconSize().width() + 4);
                        if (box->fontMetrics().horizontalAdvance(shown) > room)
                            cut << QStringLiteral("%1: %2 shows %3 in %4 px")
                                       .arg(place, box->objectName(), ShownText::Line(shown, 40))
                                       .arg(room);
                    }
                }
                else if (auto* view = qobject_cast<QAbstractItemView*>(widget))
                {
                    const QAbstractItemModel* model = view->model();
                    for (int row = 0; model && row < qMin(model->rowCount(view->rootIndex()), 200); ++row)
                    {
                        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
                        {
                            const QModelIndex index = model->index(row, column, view->rootIndex());
                            check(place, widget, QStringLiteral("cell %1,%2").arg(row).arg(column),
                                index.data(Qt::DisplayRole).toString());
                            check(place, widget, QStringLiteral("cell tooltip %1,%2").arg(row).arg(column),
                                TestSupport::ShownToolTip(index.data(Qt::ToolTipRole).toString()));
                        }
                    }
                }
            }
        };
        // The user may have left sections folded (the rigging plot's
        // comments): their texts are the page's all the same.
        int folded = 0;
        for (int page = 0; page < Pages()->count(); ++page)
        {
            Pages()->setCurrentIndex(page);
            TestSupport::EndTurn();
            for (DockWidget* section : Window()->findChildren<DockWidget*>())
            {
                if (section->isVisible() && !section->IsCollapsed() && section->GetArrowLabel()
                    && section->GetArrowLabel()->isVisible())
                {
                    section->SetCollapsed(true);
                    folded += section->IsCollapsed() ? 1 : 0;
                }
            }
        }
        QVERIFY(folded > 0);
        for (int page = 0; page < Pages()->count(); ++page)
        {
            QVERIFY(ShowPageForTheTextSweep(page));
            sweep(QString::number(page), Window());
        }
        // The dialog that edits the project's name, author and comments.
        {
            Trevalo::ProjectSettingsDialog dialog(&m_application, Window());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            sweep(QStringLiteral("project settings"), &dialog);
        }
        // The other dialogs that show the names of the project's groups,
        // cabinets and channels: the amplifier configuration, the
        // inclinometer assignment, and Beamcraft with the main array's
        // slots named and commented.
        {
            ConfigureAmplifiersDialog dialog(&m_application, Window());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            sweep(QStringLiteral("amplifier configuration"), &dialog);
        }
        {
            // A unit no array holds: the dialog lists the arrays to pick.
            TiltmarkDevice* unit = project->GetDevicesManager()->AddTiltmark();
            QVERIFY(unit);
            unit->AssignToMainArray(nullptr);
            Trevalo::TiltmarkDialog dialog(&m_application, Window());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            sweep(QStringLiteral("inclinometer assignment"), &dialog);
        }
        {
            const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
            array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
            for (Beamcraft::BeamcraftSlotSettings* slot : array->GetBeamcraftSlotSettingsList())
            {
                slot->SetName(marked(QStringLiteral("Slot")));
                slot->SetComment(marked(QStringLiteral("Said")) + QLatin1Char(' ') + word);
            }
            Beamcraft::BeamcraftDlg dialog(&m_application, array, Window());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCoreApplication::processEvents();
            sweep(QStringLiteral("Beamcraft"), &dialog);
        }
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY(NewProject());
    }

    // Rows of the sweep of captions: a word of 5 000 characters and a
    // name of a usual length that passes a short caption, at the window's
    // least size and at 1 366 x 768.
    void longNamesShowCutWithAnEllipsis_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<bool>("dayMode");
        const QString word(5000, QLatin1Char('W'));
        const QString usual = QStringLiteral("Westbalcony delay cluster left upper 42");
        for (const auto& [what, name] :
            {std::make_pair("a word of 5000", word), std::make_pair("40 characters", usual)})
        {
            QTest::addRow("%s, least size", what) << name << QSize() << false;
            QTest::addRow("%s, 1366 x 768", what) << name << QSize(1366, 738) << false;
            // The day look's sheets frame and pad otherwise.
            QTest::addRow("%s, least size, by day", what) << name << QSize() << true;
        }
    }

    // With every name of a project long (the project's, its author's, the
    // groups', the venue elements', the snapshots', the amplifiers' and
    // their channels', Beamcraft's slots'), every caption that shows a
    // line of text (a label without word wrap, a button, a tab, a group
    // box's title) shows it whole or cut with "…", never cut at its edge
    // where it reads as a whole, shorter name: on every page with each of
    // the dock's groups selected, and in the dialogs that show the names.
    void longNamesShowCutWithAnEllipsis()
    {
        QFETCH(QString, name);
        QFETCH(QSize, windowSize);
        QFETCH(bool, dayMode);
        QVERIFY(OpenArena(QStringLiteral("Long names.kvpr")));
        Window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        const QSize before = Window()->size();
        const bool wasDay = m_application.GetPreferences()->IsDayMode();
        const auto restore = qScopeGuard([&] {
            m_application.GetPreferences()->SetDayMode(wasDay);
            Window()->resize(before);
            Pages()->setCurrentIndex(V::ViewHome);
        });
        m_application.GetPreferences()->SetDayMode(dayMode);
        const QSize size = windowSize.isValid() ? windowSize : Window()->minimumSize();
        Window()->resize(size);
        QTRY_COMPARE(Window()->size(), size);
        Project_Interface* project = m_application.GetProject();
        // Each name its own end: a list refuses a name another row has.
        int named = 0;
        const auto longName = [&] { return name + QString::number(++named); };
        project->SetName(longName());
        project->SetAuthor(longName());
        for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, true, true))
        {
            group->SetName(longName());
            for (const QSharedPointer<Loudspeaker>& cabinet : group->GetAllLoudspeakers(false, true))
            {
                if (AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel())
                    channel->SetChannelName(longName(), QString());
            }
        }
        for (Device_Abstract* device : project->GetDevicesManager()->GetDevices())
            device->SetName(longName());
        for (RoomObject* element : project->GetVenueManager()->GetRoomObjects(true, false))
            element->SetName(longName());
        SnapshotsManager* snapshots = project->GetSnapshotsManager();
        snapshots->AddSnapshot()->SetName(longName());
        QCoreApplication::processEvents();
        QStringList cut;
        int checked = 0;
        // What root shows, with each tab of its tab widgets in turn (the
        // Devices page's tables, the Snapshots page's lists, a dialog's
        // tabs).
        const auto sweep = [&](const QString& place, QWidget* root) {
            for (const QString& fault : TestSupport::CaptionsCutUnder(root, &checked))
                cut << place + QStringLiteral(": ") + fault;
            for (QTabWidget* tabs : root->findChildren<QTabWidget*>())
            {
                if (!tabs->isVisible())
                    continue;
                const int shown = tabs->currentIndex();
                for (int tab = 0; tab < tabs->count(); ++tab)
                {
                    tabs->setCurrentIndex(tab);
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                    for (const QString& fault : TestSupport::CaptionsCutUnder(root, &checked))
                        cut << place + QStringLiteral(", tab ") + tabs->tabText(tab) + QStringLiteral(": ") + fault;
                }
                tabs->setCurrentIndex(shown);
            }
        };
        // A dialog as it opens and at its least size.
        const auto sweepDialog = [&](const QString& place, QDialog* dialog) {
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog))
                cut << place + QStringLiteral(" did not show");
            sweep(place, dialog);
            dialog->resize(dialog->minimumSizeHint().expandedTo(dialog->minimumSize()));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            sweep(place + QStringLiteral(" at its least size"), dialog);
        };
        // The Home page's recent projects name their files (a file's name
        // holds at most 255 bytes).
        const QString fileName = name.left(200) + QStringLiteral(".kvpr");
        auto* home = Window()->findChild<HomeView*>();
        QVERIFY(home);
        home->SetRecentFiles({CopyOfExampleProject(m_folder, fileName)});
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = Groups()->GetSourceGroups(true, true, true, true);
        for (int page = 0; page < Pages()->count(); ++page)
        {
            for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
            {
                Groups()->SetSelectedSources({group});
                QVERIFY(ShowPageForTheTextSweep(page));
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                sweep(Pages()->currentWidget()->objectName(), Window());
            }
        }
        Pages()->setCurrentIndex(V::ViewHome);
        {
            Trevalo::ProjectSettingsDialog dialog(&m_application, Window());
            sweepDialog(QStringLiteral("project settings"), &dialog);
        }
        for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
        {
            kvDialogs::CouplingDialog dialog(0.0, 0.0, group->GetName(), dayMode, Window());
            sweepDialog(QStringLiteral("coupling"), &dialog);
        }
        {
            ConfigureAmplifiersDialog dialog(&m_application, Window());
            sweepDialog(QStringLiteral("amplifier configuration"), &dialog);
        }
        {
            TiltmarkDevice* unit = project->GetDevicesManager()->AddTiltmark();
            QVERIFY(unit);
            unit->AssignToMainArray(nullptr);
            Trevalo::TiltmarkDialog dialog(&m_application, Window());
            sweepDialog(QStringLiteral("inclinometer assignment"), &dialog);
        }
        {
            const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
            array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
            for (Beamcraft::BeamcraftSlotSettings* slot : array->GetBeamcraftSlotSettingsList())
                slot->SetName(longName());
            Beamcraft::BeamcraftDlg dialog(&m_application, array, Window());
            sweepDialog(QStringLiteral("Beamcraft"), &dialog);
        }
        // The progress windows name the file read and what is downloaded,
        // as the server names it.
        {
            AppProgressDialog* progress = Window()->GetProgressDialog();
            progress->SetStatusText(QStringLiteral("Reading project '%1'...").arg(fileName));
            progress->SetProgressInformation(0, 100, 10, true, false, false);
            progress->show();
            QVERIFY(QTest::qWaitForWindowExposed(progress));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            sweep(QStringLiteral("progress window"), progress);
            progress->hide();
        }
        {
            WebUpdateNamespace::ProgressDialog progress(
                WebUpdateNamespace::ProgressDialog::ProgressDialogModeCaller, QStringLiteral("Download"), Window());
            progress.setStatusText(QStringLiteral("Downloading %1").arg(fileName));
            sweepDialog(QStringLiteral("download progress"), &progress);
        }
        cut.removeDuplicates();
        for (const QString& fault : cut)
            qWarning().noquote() << fault;
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 captions cut at their edge (above)").arg(cut.size())));
        qInfo("%d captions looked at", checked);
        QVERIFY(checked > 0);
        m_application.SetChanged(false);
    }

    // Every field that edits a name or a comment from outside, on every page
    // and in the dialogs that edit them (the project settings, Beamcraft's
    // slots): a hidden character typed or pasted shows as its mark at once,
    // the cursor stays where the typing goes on, undo takes the typing back
    // without the character showing as itself, and the value each field
    // gives the project holds the characters, not their marks.
    void typedHiddenCharactersShowAsMarksInEveryField()
    {
        QVERIFY(OpenArena(QStringLiteral("TypedMarks.kvpr")));
        Window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        Project_Interface* project = m_application.GetProject();
        SnapshotsManager* snapshots = project->GetSnapshotsManager();
        snapshots->AddSnapshot()->SetName(QStringLiteral("Snap"));
        // Each field its own name: a table refuses a name another row has.
        QString typed;
        QString typedShown;
        const QString pasted = QStringLiteral("Q\u200BZ");
        const QString pastedShown = QStringLiteral("Q<U+200B>Z");
        const auto acts = [](const QString& text) {
            return text.contains(QChar(0x202E)) || text.contains(QChar(0x200B));
        };
        const auto shownOf = [](QWidget* field) {
            if (auto* line = qobject_cast<QLineEdit*>(field))
                return line->text();
            if (auto* box = qobject_cast<QPlainTextEdit*>(field))
                return box->toPlainText();
            return qobject_cast<QTextEdit*>(field)->toPlainText();
        };
        const auto cursorOf = [](QWidget* field) {
            if (auto* line = qobject_cast<QLineEdit*>(field))
                return line->cursorPosition();
            if (auto* box = qobject_cast<QPlainTextEdit*>(field))
                return box->textCursor().position();
            return qobject_cast<QTextEdit*>(field)->textCursor().position();
        };
        const auto takenOf = [](QWidget* field) {
            if (auto* line = qobject_cast<QLineEdit*>(field))
                return ShownField::Taken(line);
            if (auto* box = qobject_cast<QPlainTextEdit*>(field))
                return ShownField::Taken(box);
            return ShownField::Taken(qobject_cast<QTextEdit*>(field));
        };
        // Typing replaces it (a Delete key would reach a page that deletes
        // the selected element).
        const auto selectAll = [](QWidget* field) {
            if (auto* line = qobject_cast<QLineEdit*>(field))
                line->selectAll();
            else if (auto* box = qobject_cast<QPlainTextEdit*>(field))
                box->selectAll();
            else
                qobject_cast<QTextEdit*>(field)->selectAll();
        };
        QStringList faults;
        int fields = 0;
        const auto sweep = [&](const QString& place, QWidget* root) {
            for (QWidget* widget : root->findChildren<QWidget*>())
            {
                if (!widget->isVisible() || !widget->isEnabled())
                    continue;
                auto* line = qobject_cast<QLineEdit*>(widget);
                auto* plain = qobject_cast<QPlainTextEdit*>(widget);
                auto* rich = qobject_cast<QTextEdit*>(widget);
                if (!line && !plain && !rich)
                    continue;
                // Numbers and choices: their boxes take no such character.
                if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget())
                    || qobject_cast<QComboBox*>(widget->parentWidget()))
                    continue;
                if ((line && (line->isReadOnly() || line->validator())) || (plain && plain->isReadOnly())
                    || (rich && rich->isReadOnly()))
                    continue;
                ++fields;
                const QString where = place + QStringLiteral(": ") + widget->objectName() + QStringLiteral(" (")
                    + QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(')');
                // A table's editors take the name as it is (as the tables
                // of venue elements and groups do).
                bool inTable = false;
                for (QWidget* up = widget->parentWidget(); up && !inTable; up = up->parentWidget())
                    inTable = qobject_cast<QAbstractItemView*>(up) != nullptr;
                if (inTable)
                    continue;
                // Every other field takes a number (or a password).
                bool number = false;
                if (line)
                    line->text().section(QLatin1Char(' '), 0, 0).toDouble(&number);
                if (number)
                    continue;
                if (!ShownField::Follows(widget) && !widget->property("shownFieldGiven").isValid())
                {
                    if (!(line && line->echoMode() != QLineEdit::Normal))
                        faults << where + QStringLiteral(" is no name's field, shows ")
                                + ShownText::Line(shownOf(widget), 60);
                    continue;
                }
                typed = QStringLiteral("P\u202Egn\u200Bx%1").arg(fields);
                typedShown = QStringLiteral("P<U+202E>gn<U+200B>x%1").arg(fields);
                // The edit the focus ends in the field before may rebuild
                // the page's fields (a snapshot renamed): then again.
                widget->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                widget->setFocus(Qt::TabFocusReason);
                if (!QTest::qWaitFor([widget] { return widget->hasFocus(); }, 2000))
                {
                    faults << where + QStringLiteral(" takes no focus");
                    continue;
                }
                const QString original = shownOf(widget);
                selectAll(widget);
                TestSupport::TypeKeys(widget, typed);
                if (shownOf(widget) != typedShown)
                {
                    faults << where + QStringLiteral(" shows typed: ") + ShownText::Line(shownOf(widget), 60);
                    continue;
                }
                if (cursorOf(widget) != typedShown.size())
                    faults << where + QStringLiteral(" cursor at %1").arg(cursorOf(widget));
                if (takenOf(widget) != typed)
                    faults << where + QStringLiteral(" takes ") + ShownText::Line(takenOf(widget), 60);
                // The paste key.
                QGuiApplication::clipboard()->setText(pasted);
                QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
                if (shownOf(widget) != typedShown + pastedShown)
                    faults << where + QStringLiteral(" shows pasted: ") + ShownText::Line(shownOf(widget), 60);
                // Undo steps back through the paste and the typing to the
                // text as it was, never to a character showing as itself
                // (nor does the field mark it anew and stay).
                QString before = shownOf(widget);
                const int faultsBefore = faults.size();
                bool back = false;
                for (int step = 0; step < 10 && !back; ++step)
                {
                    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
                    QCoreApplication::processEvents();
                    const QString after = shownOf(widget);
                    if (acts(after) || after == before)
                    {
                        faults << where + QStringLiteral(" after undo %1: ").arg(step + 1) + ShownText::Line(after, 60);
                        break;
                    }
                    back = after == original;
                    before = after;
                }
                if (!back && faults.size() == faultsBefore)
                    faults << where + QStringLiteral(" undo never got back to: ") + ShownText::Line(original, 60);
                // A paste as the context menu, the selection or a drop
                // does it: after the keys.
                selectAll(widget);
                TestSupport::TypeKeys(widget, typed);
                if (line)
                    line->paste();
                else if (plain)
                    plain->paste();
                else
                    rich->paste();
                const QString twice = typedShown + pastedShown;
                if (!QTest::qWaitFor([&] { return shownOf(widget) == twice; }, 2000))
                    faults << where + QStringLiteral(" shows pasted by the menu: ")
                            + ShownText::Line(shownOf(widget), 60);
                else if (cursorOf(widget) != twice.size())
                    faults << where + QStringLiteral(" cursor after the menu's paste at %1").arg(cursorOf(widget));
                selectAll(widget);
                TestSupport::TypeKeys(widget, typed);
            }
        };
        const auto stored = [&](const QString& what, const QString& value) {
            if (!value.startsWith(QStringLiteral("P\u202Egn\u200Bx")) || value.contains(QLatin1String("<U+")))
                faults << what + QStringLiteral(" stored: ") + ShownText::Line(value, 60);
        };
        for (int page = 0; page < Pages()->count(); ++page)
        {
            QVERIFY(ShowPageForTheTextSweep(page));
            sweep(QString::number(page), Window());
            // What the page's fields gave the project, once the focus left.
            Pages()->setFocus();
            QCoreApplication::processEvents();
            if (page == int(V::ViewHome))
                stored(QStringLiteral("Home comments"), project->GetComments());
            if (page == int(V::ViewVenue))
            {
                stored(QStringLiteral("venue comment"), project->GetViewManager()->GetVenueComment());
                stored(QStringLiteral("venue element"),
                    project->GetVenueManager()->GetRoomObjects(true, false).first()->GetName());
            }
            if (page == int(V::ViewSnapshots))
            {
                Snapshot* last = snapshots->GetSnapshots().last();
                stored(QStringLiteral("snapshot name"), last->GetName());
                stored(QStringLiteral("snapshot comment"), last->GetComment());
            }
        }
        {
            Trevalo::ProjectSettingsDialog dialog(&m_application, Window());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
            {
                for (int tab = 0; tab < tabs->count(); ++tab)
                {
                    tabs->setCurrentIndex(tab);
                    sweep(QStringLiteral("project settings ") + tabs->tabText(tab), &dialog);
                }
            }
            // What each field takes is read above (the dialog's OK, with
            // its other checks, is tested with the dialog).
            dialog.reject();
        }
        {
            const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
            array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
            Beamcraft::BeamcraftDlg dialog(&m_application, array, Window());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            sweep(QStringLiteral("Beamcraft"), &dialog);
            dialog.setFocus();
            QCoreApplication::processEvents();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY2(fields >= 8, qPrintable(QString::number(fields)));
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY(NewProject());
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindowFields>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow_fields.moc"
