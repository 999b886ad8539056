// The main window after a change of each setting the project settings and
// the preferences offer: every page, as it is after the change and then
// with each source group selected (so that each of the dock's panels
// shows), draws what a start on the file saved in that state draws, pixel
// for pixel but for the Home page's list of recent projects.
//
// A run changes one setting (TREVALO_TEST_SWEEP_SETTING) the user's way in
// a program started on a copy of the example project whose pages have all
// been shown: by the project settings dialog from the window's command,
// Ctrl+B for the look, or the page's own control. It pictures every page
// and panel, saves the project in another folder under the same name and
// starts this program again on it, as a user starts the program on a file;
// that start shows its pages once and then pictures them the same way, so
// that each page has the same past in both, and the run compares. The settings are those the signals of ProjectSettings and
// Preferences carry: a signal that no setting of the sweep emits and that
// is not named as carrying nothing a page shows fails
// everySettingSignalIsSwept, and a setting that no run of CMakeLists.txt
// takes fails every run.
#include "../support/MainWindowFixture.h"
#include "../support/ReviewPictures.h"
#include "Application/UI/RecentProjectsButtonTrevalo.h"

#include <QMetaMethod>
#include <QProcess>

#include <map>

namespace
{
// The argument that starts this program as the start on a saved file: the
// file and the folder its pictures go to follow.
const QString StartPicturesArgument = QStringLiteral("--start-pictures");

struct ShownStep
{
    QString name;
    QImage picture;
    // The Home page's list of recent projects, which the open itself
    // changes.
    QRect recent;
};

// Where a widget lies in its window.
QRect InWindow(const QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return QRect();
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// A step's picture with its places, as files of the folder.
void Store(const ShownStep& step, int index, const QString& folder)
{
    const QString stem = QDir(folder).filePath(QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0')));
    (void)step.picture.save(stem + QStringLiteral(".png"));
    QFile places(stem + QStringLiteral(".txt"));
    if (!places.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const auto rect = [](const QRect& r) {
        return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    places.write(QStringLiteral("%1\n%2\n").arg(step.name, rect(step.recent)).toUtf8());
}

QList<ShownStep> Read(const QString& folder)
{
    QList<ShownStep> steps;
    for (int index = 0;; ++index)
    {
        const QString stem = QDir(folder).filePath(QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0')));
        QFile places(stem + QStringLiteral(".txt"));
        if (!places.open(QIODevice::ReadOnly))
            return steps;
        const QStringList lines = QString::fromUtf8(places.readAll()).split(QLatin1Char('\n'));
        const auto rect = [](const QString& line) {
            const QStringList parts = line.split(QLatin1Char(' '));
            return parts.size() == 4
                ? QRect(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt())
                : QRect();
        };
        ShownStep step;
        step.name = lines.value(0);
        step.recent = rect(lines.value(1));
        step.picture = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        steps << step;
    }
}

// What differs between a step after the change and the step of the start,
// or nothing: every pixel but the recent list's is the same.
QString Difference(const ShownStep& changed, const ShownStep& started, QImage* marked)
{
    if (changed.picture.size() != started.picture.size())
        return QStringLiteral("%1: pictured at %2 x %3 after the change, %4 x %5 in the start")
            .arg(changed.name)
            .arg(changed.picture.width())
            .arg(changed.picture.height())
            .arg(started.picture.width())
            .arg(started.picture.height());
    const QRegion recent = QRegion(changed.recent).united(started.recent);
    *marked = changed.picture;
    int apart = 0;
    for (int y = 0; y < changed.picture.height(); ++y)
    {
        const auto* left = reinterpret_cast<const QRgb*>(changed.picture.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(started.picture.constScanLine(y));
        for (int x = 0; x < changed.picture.width(); ++x)
        {
            if (left[x] == right[x] || recent.contains(QPoint(x, y)))
                continue;
            marked->setPixel(x, y, qRgb(255, 0, 255));
            ++apart;
        }
    }
    if (apart == 0)
        return QString();
    return QStringLiteral("%1: %2 pixels differ from a start on the file saved in that state")
        .arg(changed.name)
        .arg(apart);
}
} // namespace

// Every page and panel of the window, shown and pictured one after the
// other: the same steps in the program after the change and in the start.
class SweepFixture : public MainWindowFixture
{
public:
    using MainWindowFixture::MainWindowFixture;

protected:
    // The window active, as a user's is, so that each run draws its focus
    // the same way.
    bool Activate()
    {
        Window()->raise();
        Window()->activateWindow();
        return QTest::qWaitForWindowActive(Window());
    }

    // The window as it shows now, under the name.
    ShownStep Shown(const QString& name)
    {
        ShownStep step;
        step.name = name;
        // The focus on the window itself, which draws no frame: the
        // change's dialog gave it back to where it was before, which a
        // start has not focused.
        Window()->setFocus(Qt::OtherFocusReason);
        step.picture = Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (auto* home = qobject_cast<HomeView*>(Pages()->currentWidget()))
        {
            const QList<RecentProjectsButtonTrevalo*> recent = home->GetRecentProjectButtons();
            if (!recent.isEmpty())
                step.recent = InWindow(recent.first()->parentWidget());
        }
        return step;
    }

    // Every page from the main window's stack shown once, with the first
    // source group selected, as a user has seen them before a change (the
    // start does the same, so that each page has the same past in both);
    // pictured, when given, gets each page's picture.
    bool ShowEveryPage(QStringList& faults, QList<ShownStep>* pictured = nullptr)
    {
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = Groups()->GetSourceGroups(true, true, false, true);
        if (groups.isEmpty())
        {
            faults << QStringLiteral("the project has no source groups");
            return false;
        }
        if (!pictured)
            Groups()->SetSelectedSources({groups.first()});
        for (int page = 0; page < Pages()->count(); ++page)
        {
            const QString name =
                QStringLiteral("%1, the first shown after the change").arg(Pages()->widget(page)->objectName());
            if (!ShowSettled(page))
                faults << QStringLiteral("%1: did not settle").arg(name);
            else if (pictured)
                *pictured << Shown(name);
        }
        return faults.isEmpty();
    }

    // Every page shown and pictured once more, as nothing but the setting
    // has changed (what a page shows anew at another selection would hide
    // a page that keeps the old setting), then each with each source group
    // selected in turn (so that each of the dock's panels shows); faults
    // gets what did not settle.
    QList<ShownStep> ShowEveryPageAndPanel(QStringList& faults)
    {
        QList<ShownStep> steps;
        if (!ShowEveryPage(faults, &steps))
            return steps;
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = Groups()->GetSourceGroups(true, true, false, true);
        for (int page = 0; page < Pages()->count(); ++page)
        {
            for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
            {
                Groups()->SetSelectedSources({group});
                const QString name =
                    QStringLiteral("%1 with %2 selected").arg(Pages()->widget(page)->objectName(), group->GetName());
                if (!ShowSettled(page))
                    faults << QStringLiteral("%1: did not settle").arg(name);
                else
                    steps << Shown(name);
            }
        }
        return steps;
    }
};

// The start on the saved file: its pictures for the run that started it.
class TestStartPictures : public SweepFixture
{
    Q_OBJECT

public:
    TestStartPictures(Application& application, QString folder)
        : SweepFixture(application), m_pictures(std::move(folder))
    {
    }

private:
    QString m_pictures;

private slots:
    void initTestCase() { ShowWindow(); }

    void pictureEveryPageAndPanel()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!Window()->IsPreparingHiddenDiagrams(), 60000);
        QVERIFY(Activate());
        QStringList faults;
        QVERIFY2(ShowEveryPage(faults), qPrintable(faults.join(QLatin1Char('\n'))));
        const QList<ShownStep> steps = ShowEveryPageAndPanel(faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        for (int index = 0; index < steps.size(); ++index)
            Store(steps.at(index), index, m_pictures);
        m_application.SetChanged(false);
    }
};

class TestMainWindowSweep : public SweepFixture
{
    Q_OBJECT

public:
    using SweepFixture::SweepFixture;

    // A setting of the sweep: its change the user's way (false where the
    // window did not take it), and the signals of ProjectSettings and
    // Preferences the change emits.
    struct Setting
    {
        QString name;
        QStringList emits;
        std::function<bool(TestMainWindowSweep&)> change;
    };

    // The signals that carry nothing a start on a file could show as a
    // change does: the steps of a change, what only the file dialogs, the
    // mouse or the audio playback use, what no control offers and what no
    // run keeps.
    static QStringList NotShown()
    {
        return {QStringLiteral("ProjectSettings::Modified"),
            // The project's password: a start on the file asks for it.
            QStringLiteral("ProjectSettings::PasswordProtectionChanged"),
            QStringLiteral("Preferences::WaitCursorNeeded"), QStringLiteral("Preferences::StyleSheetApplianceNeeded"),
            QStringLiteral("Preferences::PreferencesRead"),
            QStringLiteral("Preferences::RecentProjectSaveDirectoryChanged"),
            QStringLiteral("Preferences::RecentVenueSaveDirectoryChanged"),
            QStringLiteral("Preferences::SelectedAudioOutputDeviceChanged"),
            QStringLiteral("Preferences::AudioPlayBackVolumeChanged"),
            QStringLiteral("Preferences::AudioPlayBackMuteChanged"),
            QStringLiteral("Preferences::ScrollBackToZoomOutChanged"),
            QStringLiteral("Preferences::RightButtonToRotateChanged"),
            // Carried by the preferences dialog, whose switch does not show.
            QStringLiteral("Preferences::ShowSplGradientsChanged"),
            // The dock's display options, which no run keeps: every start
            // shows the configuration editable and the layout section.
            QStringLiteral("Preferences::SourceGroupConfigurationIsEditableChanged"),
            QStringLiteral("Preferences::SourceGroupLayoutSectionIsVisibleChanged")};
    }

    // The defaults new projects take ("...DefaultChanged"), which the open
    // project does not show: it shows its own settings, which the sweep
    // changes.
    static bool IsADefault(const QString& signal) { return signal.endsWith(QLatin1String("DefaultChanged")); }

    // The signals of a class of its own (not of its bases), each with its
    // name "Class::Name".
    static QList<QPair<QString, QMetaMethod>> SignalsOf(const QMetaObject& kind)
    {
        QList<QPair<QString, QMetaMethod>> found;
        for (int at = kind.methodOffset(); at < kind.methodCount(); ++at)
        {
            const QMetaMethod method = kind.method(at);
            if (method.methodType() == QMetaMethod::Signal)
                found << qMakePair(
                    QStringLiteral("%1::%2").arg(QLatin1String(kind.className()), QString::fromLatin1(method.name())),
                    method);
        }
        return found;
    }

    // Runs the project settings dialog from the window's command and
    // clicks the switches of those names in turn, each on its tab
    // (answering the question a switch asks with its default button).
    bool SwitchInProjectSettings(const QStringList& switches)
    {
        bool clicked = true;
        for (int at = 0; at < switches.size() && clicked; ++at)
        {
            const QString name = switches.at(at);
            clicked = InProjectSettings(name, [](QWidget* control) {
                auto* button = qobject_cast<QAbstractButton*>(control);
                if (!button || !button->isEnabled())
                    return false;
                // A question the switch asks, answered as a user's Return does.
                QTimer answering;
                QObject::connect(&answering, &QTimer::timeout, [] {
                    if (auto* box = qobject_cast<kvDialogs::TrevaloMessageBox*>(QApplication::activeModalWidget()))
                        QTest::keyClick(box, Qt::Key_Return);
                });
                answering.start(0);
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            });
        }
        return clicked;
    }

    // Runs the project settings dialog from the window's command, on the
    // tab that holds the control of that name, does with the control what
    // edit does, and confirms the dialog with its OK button.
    bool InProjectSettings(const QString& control, const std::function<bool(QWidget*)>& edit)
    {
        bool edited = false;
        bool reached = false;
        std::function<void()> answer;
        answer = [&] {
            auto* dialog = qobject_cast<Trevalo::ProjectSettingsDialog*>(QApplication::activeModalWidget());
            if (!dialog)
            {
                QTimer::singleShot(0, answer);
                return;
            }
            reached = true;
            auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("projectSettingsTabs"));
            auto* widget = dialog->findChild<QWidget*>(control);
            if (tabs && widget)
            {
                for (int tab = 0; tab < tabs->count(); ++tab)
                {
                    if (tabs->widget(tab)->isAncestorOf(widget))
                        tabs->setCurrentIndex(tab);
                }
                edited = edit(widget);
            }
            auto* ok = dialog->findChild<QAbstractButton*>(
                edited ? QStringLiteral("okButton") : QStringLiteral("cancelButton"));
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                dialog->reject();
        };
        QTimer::singleShot(0, answer);
        Window()->GetActionProjectSettings()->trigger();
        return reached && edited;
    }

    // Clicks the button of that name on the page (none without a name),
    // with the first source group of the kind selected.
    bool ClickOnPage(int page, Trevalo::SourceGroupType kind, const QString& name)
    {
        for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, false, true))
        {
            if (group->GetType() == kind)
            {
                Groups()->SetSelectedSources({group});
                break;
            }
        }
        if (!ShowSettled(page))
            return false;
        if (name.isEmpty())
            return true;
        auto* button = Pages()->currentWidget()->findChild<QAbstractButton*>(name);
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // Picks the item of a combo box that edit chooses among its values.
    static std::function<bool(QWidget*)> Choose(const std::function<int(const QComboBox&)>& pick)
    {
        return [pick](QWidget* widget) {
            auto* box = qobject_cast<QComboBox*>(widget);
            if (!box || !box->isEnabled())
                return false;
            const int item = pick(*box);
            if (item < 0 || item >= box->count() || item == box->currentIndex())
                return false;
            box->setCurrentIndex(item);
            return true;
        };
    }

    static std::function<bool(QWidget*)> Click()
    {
        return [](QWidget* widget) {
            auto* button = qobject_cast<QAbstractButton*>(widget);
            if (!button || !button->isEnabled() || !button->isVisible())
                return false;
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        };
    }

    // An advanced feature's switch, clicked in the project settings.
    static Setting FeatureSwitch(const QString& name, const QString& signal, const QString& control)
    {
        return {
            name, {signal}, [control](TestMainWindowSweep& test) { return test.SwitchInProjectSettings({control}); }};
    }

    static QList<Setting> Settings()
    {
        const QString airChanged = QStringLiteral("ProjectSettings::AirAbsorptionSettingsChanged");
        const QString unitsChanged = QStringLiteral("ProjectSettings::MeasuringUnitsChanged");
        return {
            {QStringLiteral("temperature"), {airChanged},
                [](TestMainWindowSweep& test) {
                    // 15 degrees warmer.
                    return test.InProjectSettings(QStringLiteral("temperatureComboBox"),
                        Choose([](const QComboBox& box) { return box.currentIndex() + 15; }));
                }},
            {QStringLiteral("humidity"), {airChanged},
                [](TestMainWindowSweep& test) {
                    return test.InProjectSettings(QStringLiteral("humidityComboBox"),
                        Choose([](const QComboBox& box) { return box.currentIndex() > 0 ? 0 : box.count() - 1; }));
                }},
            {QStringLiteral("airabsorption"),
                {airChanged, QStringLiteral("ProjectSettings::AirAbsorptionEnabledChanged")},
                [](TestMainWindowSweep& test) {
                    return test.InProjectSettings(QStringLiteral("airAbsorptionSwitch"), Click());
                }},
            {QStringLiteral("units"), {unitsChanged},
                [](TestMainWindowSweep& test) {
                    const bool metric = ProjectSettingsOf(test)->GetMeasuringUnits() == Units::Metric;
                    return test.InProjectSettings(
                        metric ? QStringLiteral("imperialButton") : QStringLiteral("metricButton"), Click());
                }},
            {QStringLiteral("temperatureunit"), {unitsChanged},
                [](TestMainWindowSweep& test) {
                    const bool fahrenheit = ProjectSettingsOf(test)->GetTemperatureUnit() == Fahrenheit;
                    return test.InProjectSettings(
                        fahrenheit ? QStringLiteral("kelvinButton") : QStringLiteral("fahrenheitButton"), Click());
                }},
            {QStringLiteral("amplifiernaming"), {QStringLiteral("ProjectSettings::AmplifierNamingModeChanged")},
                [](TestMainWindowSweep& test) {
                    const int next = (int(ProjectSettingsOf(test)->GetAmplifierNamingMode()) + 1) % 3;
                    return test.InProjectSettings(QStringLiteral("namingButton%1").arg(next), Click());
                }},
            {QStringLiteral("startmode"), {QStringLiteral("ProjectSettings::VeloxStartModeChanged")},
                [](TestMainWindowSweep& test) {
                    const int next = (int(ProjectSettingsOf(test)->GetVeloxProjectStartMode()) + 1) % 3;
                    return test.InProjectSettings(QStringLiteral("startModeButton%1").arg(next), Click());
                }},
            {QStringLiteral("beamcraft"),
                {QStringLiteral("ProjectSettings::BeamcraftAvailableChanged"),
                    QStringLiteral("ProjectSettings::BeamcraftVisibleChanged")},
                [](TestMainWindowSweep& test) {
                    return test.SwitchInProjectSettings({QStringLiteral("beamcraftSwitch")});
                }},
            {QStringLiteral("levelavoidance"), {QStringLiteral("ProjectSettings::LevelAvoidanceEnabledChanged")},
                [](TestMainWindowSweep& test) {
                    // Beamcraft's option: Beamcraft first where it is off.
                    QStringList switches{QStringLiteral("levelAvoidanceSwitch")};
                    if (!ProjectSettingsOf(test)->IsBeamcraftAvailable())
                        switches.prepend(QStringLiteral("beamcraftSwitch"));
                    return test.SwitchInProjectSettings(switches);
                }},
            FeatureSwitch(QStringLiteral("tiltmark"), QStringLiteral("ProjectSettings::TiltmarkAvailableChanged"),
                QStringLiteral("tiltmarkSwitch")),
            FeatureSwitch(QStringLiteral("murmora"), QStringLiteral("ProjectSettings::MurmoraAvailableChanged"),
                QStringLiteral("murmoraSwitch")),
            FeatureSwitch(QStringLiteral("audionetworking"),
                QStringLiteral("ProjectSettings::AudioNetworkingEnabledChanged"),
                QStringLiteral("audioNetworkingSwitch")),
            FeatureSwitch(QStringLiteral("panorion"), QStringLiteral("ProjectSettings::PanorionEnabledChanged"),
                QStringLiteral("panorionSwitch")),
            FeatureSwitch(QStringLiteral("customrigging"),
                QStringLiteral("ProjectSettings::CustomRiggingEnabledChanged"), QStringLiteral("customRiggingSwitch")),
            {QStringLiteral("subarrayresolution"), {QStringLiteral("Preferences::SubArraySplMappingResolutionChanged")},
                [](TestMainWindowSweep& test) {
                    // On the Sources page, the SUB array's map shown.
                    const bool high = test.m_application.GetPreferences()->GetSubArraySplMappingResolution();
                    const bool clicked = test.ClickOnPage(V::ViewSources, Trevalo::SourceGroupSubArray,
                        high ? QStringLiteral("pbSubArraySplMappingResolutionLow")
                             : QStringLiteral("pbSubArraySplMappingResolutionHigh"));
                    test.m_application.GetPreferences()->WriteUserSettings();
                    // The selection the pages were shown with before, as the
                    // start has it.
                    test.Groups()->SetSelectedSources(
                        {test.Groups()->GetSourceGroups(true, true, false, true).first()});
                    return clicked;
                }},
            {QStringLiteral("plotresolution"), {QStringLiteral("Preferences::Resolution3dPlotChanged")},
                [](TestMainWindowSweep& test) {
                    if (!test.ShowSettled(V::View3dPlot))
                        return false;
                    auto* box =
                        test.Pages()->currentWidget()->findChild<QComboBox*>(QStringLiteral("cbx3dPlotResolution"));
                    if (!box || !box->isVisible() || !box->isEnabled() || box->count() < 2)
                        return false;
                    box->setCurrentIndex((box->currentIndex() + 1) % box->count());
                    test.m_application.GetPreferences()->WriteUserSettings();
                    return true;
                }},
            {QStringLiteral("look"), {QStringLiteral("Preferences::DayModeChanged")},
                [](TestMainWindowSweep& test) {
                    Preferences* preferences = test.m_application.GetPreferences();
                    const bool day = preferences->IsDayMode();
                    QTest::keyClick(test.Window(), Qt::Key_B, Qt::ControlModifier);
                    // The look is a preference of the user's, which a start reads.
                    preferences->WriteUserSettings();
                    return preferences->IsDayMode() != day;
                }},
        };
    }

private:
    static QSharedPointer<ProjectSettings> ProjectSettingsOf(const TestMainWindowSweep& test)
    {
        return ProjectSettings::Of(test.m_application.GetProject());
    }

    // A spy on every signal of the two classes, by the signal's name.
    static std::map<QString, std::unique_ptr<QSignalSpy>> SpiesOn(QObject* settings, QObject* preferences)
    {
        std::map<QString, std::unique_ptr<QSignalSpy>> spies;
        for (QObject* object : {settings, preferences})
        {
            for (const auto& signal : SignalsOf(*object->metaObject()))
                spies[signal.first] = std::make_unique<QSignalSpy>(object, signal.second);
        }
        return spies;
    }

private slots:
    void initTestCase()
    {
        ShowWindow();
        // Each setting is taken by a run of the program.
        QStringList runs = qEnvironmentVariable("TREVALO_TEST_SWEEP_RUNS").split(QLatin1Char(','), Qt::SkipEmptyParts);
        QStringList settings;
        for (const Setting& setting : Settings())
            settings << setting.name;
        runs.removeDuplicates();
        runs.sort();
        settings.sort();
        QVERIFY2(runs == settings,
            qPrintable(QStringLiteral("the runs of tests/application/CMakeLists.txt take the settings %1, the sweep "
                                      "changes %2: a run for each")
                           .arg(runs.join(QLatin1Char(' ')), settings.join(QLatin1Char(' ')))));
    }

    // Every signal of ProjectSettings and Preferences is emitted by a
    // setting the sweep changes, or carries nothing a page shows.
    void everySettingSignalIsSwept()
    {
        QStringList swept = NotShown();
        for (const Setting& setting : Settings())
            swept << setting.emits;
        QStringList faults;
        for (const auto& signal :
            SignalsOf(ProjectSettings::staticMetaObject) + SignalsOf(Preferences::staticMetaObject))
        {
            if (!swept.contains(signal.first) && !IsADefault(signal.first))
                faults << signal.first;
        }
        QVERIFY2(faults.isEmpty(),
            qPrintable(QStringLiteral("no setting of the sweep emits %1").arg(faults.join(QStringLiteral(", ")))));
    }

    // After a change of the setting the run names, every page and panel
    // draws what a start on the file saved in that state draws.
    void everyPageFollowsTheChange()
    {
        const QString name = qEnvironmentVariable("TREVALO_TEST_SWEEP_SETTING");
        const QList<Setting> settings = Settings();
        const auto found = std::find_if(
            settings.cbegin(), settings.cend(), [&name](const Setting& setting) { return setting.name == name; });
        if (found == settings.cend())
            QFAIL(
                qPrintable(QStringLiteral("TREVALO_TEST_SWEEP_SETTING names no setting of the sweep: '%1'").arg(name)));
        const Setting& setting = *found;
        QTRY_VERIFY_WITH_TIMEOUT(!Window()->IsPreparingHiddenDiagrams(), 60000);
        QVERIFY(Activate());
        QStringList faults;
        QVERIFY2(ShowEveryPage(faults), qPrintable(faults.join(QLatin1Char('\n'))));

        QSharedPointer<ProjectSettings> projectSettings = ProjectSettingsOf(*this);
        QVERIFY(projectSettings);
        const auto spies = SpiesOn(projectSettings.data(), m_application.GetPreferences());
        QVERIFY2(setting.change(*this),
            qPrintable(QStringLiteral("the window did not take the change of the %1").arg(name)));
        TestSupport::EndTurn();
        for (const QString& signal : setting.emits)
        {
            const auto spy = spies.find(signal);
            QVERIFY2(spy != spies.cend() && !spy->second->isEmpty(),
                qPrintable(QStringLiteral("the change of the %1 did not emit %2").arg(name, signal)));
        }
        QVERIFY(Activate());
        const QList<ShownStep> changed = ShowEveryPageAndPanel(faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(!changed.isEmpty());

        // The project in that state, under its name in another folder; the
        // window lets go of it for the start.
        QTemporaryDir saved;
        QVERIFY(saved.isValid());
        const QString path = saved.filePath(QFileInfo(m_application.GetCurrentFile()).fileName());
        QVERIFY(!m_application.SaveProject(path).IsError());
        m_application.SetChanged(false);
        QVERIFY(!m_application.NewProject().IsError());
        const QString pictures = saved.filePath(QStringLiteral("start pictures"));
        QVERIFY(QDir().mkpath(pictures));
        QProcess start;
        start.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TREVALO_TEST_START_LOOK"),
            m_application.GetPreferences()->IsDayMode() ? QStringLiteral("day") : QStringLiteral("night"));
        start.setProcessEnvironment(environment);
        start.start(QCoreApplication::applicationFilePath(), {StartPicturesArgument, path, pictures});
        QVERIFY(start.waitForStarted());
        // The start's own test ends within its limit.
        QVERIFY(start.waitForFinished(-1));
        QCOMPARE(start.exitStatus(), QProcess::NormalExit);
        QCOMPARE(start.exitCode(), 0);
        const QList<ShownStep> started = Read(pictures);
        QCOMPARE(started.size(), changed.size());

        for (int index = 0; index < changed.size(); ++index)
        {
            QCOMPARE(started.at(index).name, changed.at(index).name);
            QImage marked;
            const QString fault = Difference(changed.at(index), started.at(index), &marked);
            if (fault.isEmpty())
                continue;
            const QString stem = QStringLiteral("%1-%2").arg(name).arg(index, 3, 10, QLatin1Char('0'));
            (void)changed.at(index).picture.save(TestSupport::ReviewPicture(stem + QStringLiteral("-changed.png")));
            (void)started.at(index).picture.save(TestSupport::ReviewPicture(stem + QStringLiteral("-started.png")));
            (void)marked.save(TestSupport::ReviewPicture(stem + QStringLiteral("-differing.png")));
            faults << QStringLiteral("%1 (%2-*.png in %3)").arg(fault, stem, TestSupport::ReviewPictureFolder());
            qWarning("%s", qPrintable(faults.last()));
        }
        QVERIFY2(faults.isEmpty(),
            qPrintable(QStringLiteral("after the change of the %1, %2 of %3 steps differ from the start (each told "
                                      "above); the first:\n%4")
                           .arg(name)
                           .arg(faults.size())
                           .arg(changed.size())
                           .arg(faults.value(0))));
    }
};

int main(int argc, char** argv)
{
    const int at = [&] {
        for (int i = 1; i < argc; ++i)
        {
            if (QString::fromLocal8Bit(argv[i]) == StartPicturesArgument)
                return i;
        }
        return -1;
    }();
    if (at > 0 && at + 2 < argc)
    {
        const QString file = QString::fromLocal8Bit(argv[at + 1]);
        const QString folder = QString::fromLocal8Bit(argv[at + 2]);
        // The test's own options are those before the argument.
        return TestSupport::RunWithApplicationStartedWith<TestStartPictures>(
            TestSupport::SettleStart(at, argv), argv[0], {QFile::encodeName(file)}, TREVALO_PLUGIN_DIR, folder);
    }
    static QTemporaryDir folder;
    const QString start = TestSupport::CopyOfExampleProject(folder, QStringLiteral("Sweep.kvpr"));
    return TestSupport::RunWithApplicationOn<TestMainWindowSweep>(argc, argv, TREVALO_PLUGIN_DIR, start);
}

#include "tst_mainwindow_sweep.moc"
