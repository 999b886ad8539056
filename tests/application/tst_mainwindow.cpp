#include "ApplicationTestMain.h"
#include "ExampleProjectCopies.h"
#include "../support/ArraysSettled.h"
#include "../support/CaptionFits.h"
#include "../support/DiagramResults.h"
#include "../support/FieldFits.h"
#include "../support/EditingKeys.h"
#include "../support/FocusWalk.h"
#include "../support/NextTurns.h"
#include "../support/PaintedTexts.h"
#include "../support/PanelFit.h"
#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"
#include "../support/ShownAsTyped.h"
#include "../support/TypedKeys.h"
#include "../support/TableEditors.h"
#include "../support/TypedPastTheEnds.h"
#include "../support/WindowSystem.h"

#include "Application/Controller/AppUpdateManager.h"
#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/WebUpdate.h"
#include "Application/UI/ApplicationUi.h"
#include "Application/UI/HomeView.h"
#include "Application/UI/MainWindow.h"
#include "Application/UI/MainWindowServices.h"
#include "Application/UI/PreferencesDialog.h"
#include "Application/UI/ProgressDialog.h"
#include "Application/UI/ProjectSettingsDialog.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Beamcraft/UI/BeamcraftDlg.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Devices/UI/ConfigureAmplifiersDialog.h"
#include "Devices/UI/LoudspeakerPatchingColumn.h"
#include "Devices/UI/SourceGroupPatchingTableModel.h"
#include "Devices/UI/SourceGroupPatchingTableView.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Devices/UI/SourceGroupVeloxTableWidget.h"
#include "Devices/UI/TiltmarkDialog.h"
#include "SourceGroups/UI/CouplingDialog.h"
#include "Acoustics/UI/ArrivalTimesViewDiagramWidget.h"
#include "Acoustics/UI/C3dPlotMappingViewDiagramWidget.h"
#include "Acoustics/UI/C3dPlotMappingViewWidget.h"
#include "SplMapping/Controller/C3dPlotRenderThread.h"
#include "Acoustics/UI/C3dVenueViewWidget.h"
#include "Acoustics/UI/SubArrayPhaseResponseDiagramWidget.h"
#include "SourceGroups/UI/LevelOverDistanceViewDiagramWidget.h"
#include "SourceGroups/UI/PolarDiagramWidget.h"
#include "SourceGroups/UI/SubArrayTopViewDiagramWidget.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Common/Controller/SplashScreen_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Controller/ExampleProjectProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/MainArrayGeometry.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/UI/SnapshotView.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/CurrentCellFrame.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/ShownField.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/CouplingDialog.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "SourceGroups/UI/MainArraySettingsWidget.h"
#include "SourceGroups/UI/SourceGroupsDockTableView.h"
#include "SourceGroups/UI/SourceGroupsDockWidget.h"
#include "SourceGroups/UI/SourceGroupsTableView.h"
#include "Utility/UI/AppProgressDialog.h"
#include "Utility/UI/ActionPushButtonTrevalo.h"
#include "Utility/UI/DockWidget.h"
#include "Utility/UI/FoldingRows.h"
#include "Utility/UI/StackedWidget.h"
#include "Utility/UI/TabDockWidget.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/CompositorWarmUp.h"
#include "Utility/UI/OpenGLWidget.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"
#include "Utility/UI/TrevaloMessageBox.h"
#include "Utility/UI/UiUtilities.h"
#include "Venue/UI/VenueView.h"
#include "Venue/UI/RoomSettingsWidget.h"
#include "Application/Controller/ViewManager.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "kvCore/ShownText.h"
#include "platform/ProjectFileLocker.h"
#include "platform/UpdateInstaller.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QStyleOptionComboBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QScopeGuard>
#include <QHeaderView>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QCryptographicHash>
#include <QTimer>
#include <QWindow>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <numeric>
#include <memory>
#include <vector>

using TestSupport::CopyOfExampleProject;
using V = ApplicationExtended_Interface;
using kelvon::Platform::UpdateInstaller;
using WebUpdateNamespace::AppUpdateManager;

namespace
{
// The title as the title bar shows it without unsaved changes.
QString ShownTitle(const QWidget* window)
{
    return QString(window->windowTitle()).remove(QStringLiteral("[*]"));
}

// The persistent editor of a patch table's cell, null where it has none.
QWidget* EditorOf(const QAbstractItemView* table, const QModelIndex& index)
{
    auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(table->itemDelegateForColumn(index.column()));
    return delegate ? delegate->GetEditorAt(index) : nullptr;
}

QImage Picture(const QIcon& icon, QIcon::Mode mode)
{
    return icon.pixmap(QSize(16, 16), mode).toImage();
}

QImage Picture(const QString& file)
{
    return QIcon(file).pixmap(QSize(16, 16)).toImage();
}

// A widget as the screen shows it: the X server's picture, the window's
// backing store as it was last put there, where a part the window left out
// of its last paint shows what was there before.
QImage ScreenPicture(QWidget* widget)
{
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    QScreen* screen = window->windowHandle() ? window->windowHandle()->screen() : QGuiApplication::primaryScreen();
    return screen->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A widget as the window draws it now, drawn by the window so that the
// widget's own background is its parents'.
QImage DrawnPicture(QWidget* widget)
{
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->grab(QRect(at, widget->size())).toImage().convertToFormat(QImage::Format_RGB32);
}

// The share of the pixels that differ between two pictures of a widget (by
// more than a font version's shade); marked, when given, takes the first
// with the differing pixels in magenta.
double ShareDiffering(const QImage& a, const QImage& b, QImage* marked = nullptr)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    if (marked)
        *marked = a;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
    {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
        {
            const int d = std::max({std::abs(qRed(left[x]) - qRed(right[x])),
                std::abs(qGreen(left[x]) - qGreen(right[x])), std::abs(qBlue(left[x]) - qBlue(right[x]))});
            if (d > 24)
            {
                ++differing;
                if (marked)
                    marked->setPixel(x, y, qRgb(255, 0, 255));
            }
        }
    }
    return double(differing) / double(qint64(a.width()) * a.height());
}

// The colours of every shown widget of a page, by its place in the page:
// a widget's palette and background are what the look gives it.
QHash<QString, QString> ShownColours(const QWidget* page)
{
    QHash<QString, QString> colours;
    for (const QWidget* widget : page->findChildren<QWidget*>())
    {
        if (!widget->isVisible())
            continue;
        QString place;
        for (const QObject* object = widget; object != page; object = object->parent())
        {
            place.prepend(QStringLiteral("/%1:%2#%3")
                              .arg(QLatin1String(object->metaObject()->className()), object->objectName())
                              .arg(object->parent()->children().indexOf(const_cast<QObject*>(object))));
        }
        QStringList roles;
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Window, QPalette::Text, QPalette::Base,
                 QPalette::ButtonText, QPalette::Button, QPalette::Highlight})
            roles << widget->palette().color(role).name(QColor::HexArgb);
        roles << (widget->autoFillBackground() ? QStringLiteral("filled") : QStringLiteral("clear"));
        colours.insert(place, roles.join(QLatin1Char(' ')));
    }
    return colours;
}

// Keeps the window it watches from putting anything on the screen: its
// widgets paint when asked (a picture grabbed, a diagram's result), but
// the screen keeps what it showed, as for a page that is not repainted
// after being shown.
class ScreenFreeze : public QObject
{
public:
    explicit ScreenFreeze(QWidget* window) : m_window(window) { window->installEventFilter(this); }
    ~ScreenFreeze() override
    {
        m_window->removeEventFilter(this);
        // The requests it swallowed are owed.
        m_window->repaint();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return watched == m_window && event->type() == QEvent::UpdateRequest;
    }

private:
    QWidget* m_window;
};

// Counts the requests to close the window it watches and refuses them.
class CloseCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        ++closes;
        event->ignore();
        return true;
    }
    int closes = 0;
};

// Keeps the progress values the window reports while it builds.
class RecordingSplash : public SplashScreen_Interface
{
public:
    void ShowMessage(const QString& message, int progress) override
    {
        messages << message;
        values << progress;
    }
    void SetLogo(const QPixmap&) override {}
    void SetProgressBarVisible(bool) override {}
    void SetScreen(const QScreen*) override {}
    QStringList messages;
    QList<int> values;
};

// The application's own answers, but the commands' dialogs are only
// recorded (by class name) and cancelled.
class CancellingServices : public ApplicationMainWindowServices
{
public:
    using ApplicationMainWindowServices::ApplicationMainWindowServices;
    int RunDialog(QDialog* dialog) override
    {
        dialogs << QString::fromLatin1(dialog->metaObject()->className());
        return QDialog::Rejected;
    }
    QStringList dialogs;
};

// Presses the button with this text on the next message box, once it
// shows; a box without that button is closed. Other modal dialogs (the
// progress of a project being read) are left alone.
// shown, when given, gets what the box's text label shows.
void AnswerNextBox(const QString& text, QStringList* seen, QStringList* shown = nullptr)
{
    QTimer::singleShot(0, [text, seen, shown]() {
        auto* box = qobject_cast<kvDialogs::TrevaloMessageBox*>(QApplication::activeModalWidget());
        if (!box)
        {
            AnswerNextBox(text, seen, shown);
            return;
        }
        seen->append(box->windowTitle());
        for (const QLabel* label : box->findChildren<QLabel*>())
        {
            if (shown && label->wordWrap())
                shown->append(TestSupport::LabelShows(label));
        }
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        {
            if (button->text().remove(QLatin1Char('&')) == text)
            {
                button->click();
                return;
            }
        }
        box->close();
    });
}
// Presses Return on the next message box, once it shows: its default
// button answers.
void PressReturnOnNextBox(QStringList* seen)
{
    QTimer::singleShot(0, [seen]() {
        auto* box = qobject_cast<kvDialogs::TrevaloMessageBox*>(QApplication::activeModalWidget());
        if (!box)
        {
            PressReturnOnNextBox(seen);
            return;
        }
        seen->append(box->windowTitle());
        QTest::keyClick(box, Qt::Key_Return);
    });
}
// Presses Escape on the next modal dialog of the class, once it shows;
// other modal windows are left alone.
void EscapeNextDialog(const char* className, QStringList* seen)
{
    QTimer::singleShot(0, [className, seen]() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->inherits(className))
        {
            EscapeNextDialog(className, seen);
            return;
        }
        seen->append(QString::fromLatin1(dialog->metaObject()->className()));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}
// Waits until the main arrays have settled and each diagram on show that
// computes on the thread pool shows the result of its state as it is now.
bool DiagramsHaveTheirResults(QWidget* window, SourceGroupsManager* groups)
{
    using namespace TestSupport;
    return WaitForSettledArrays(groups, [window] {
        return ShownDiagramsAreCurrent<LevelOverDistanceViewDiagramWidget>(window)
            && ShownDiagramsAreCurrent<PolarDiagramWidget>(window)
            && ShownDiagramsAreCurrent<SubArrayTopViewDiagramWidget>(window)
            && ShownDiagramsAreCurrent<ArrivalTimesViewDiagramWidget>(window)
            && ShownDiagramsAreCurrent<SubArrayPhaseResponseDiagramWidget>(window);
    });
}
// Whether each diagram shown at a size has drawn a picture on screen since
// it had drawn the count in `picturesBefore` (same order).
bool EveryShownDiagramDrewAnew(const QList<OpenGLWidget*>& diagrams, const QList<int>& picturesBefore)
{
    for (int i = 0; i < diagrams.size(); ++i)
    {
        const OpenGLWidget* diagram = diagrams.at(i);
        if (diagram->isVisible() && !diagram->size().isEmpty() && diagram->ScreenPictures() == picturesBefore.at(i))
            return false;
    }
    return true;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

    // The share of a page's pixels that the screen may show otherwise than
    // the page draws itself: glyphs that an OpenGL diagram draws anew for
    // a picture differ in their edges (0.6 % of the 3D plot page). Any two
    // pages differ in more than 10 %.
    static constexpr double MaxShownOtherwise = 0.02;

public:
    explicit TestMainWindow(Application& application) : m_application(application) {}

private:
    Application& m_application;
    QTemporaryDir m_folder;

    MainWindow* Window() const { return qobject_cast<MainWindow*>(m_application.GetMainWindow()); }
    QStackedWidget* Pages() const { return Window()->findChild<QStackedWidget*>(QStringLiteral("stackedWidget")); }
    QAction* Action(const QString& name) const { return Window()->findChild<QAction*>(name); }
    // Unsaved changes of the test before are dropped, so no box asks.
    bool NewProject()
    {
        m_application.SetChanged(false);
        return !m_application.NewProject().IsError();
    }
    SourceGroupsManager* Groups() const { return m_application.GetProject()->GetSourceGroupsManager(); }
    // A copy of the example project Arena of a name of its own (a project
    // keeps what was looked at in it), in a window of 1400 x 850.
    bool OpenArena(const QString& name)
    {
        const QString path = CopyOfExampleProject(m_folder, name);
        m_application.SetChanged(false);
        const bool loaded = !m_application.LoadProject(path, false).IsError();
        TestSupport::ResizeShown(Window(), 1400, 850);
        return loaded;
    }

    // The Snapshots page shown in the active window, with its controls.
    struct SnapshotsPage
    {
        SnapshotView* view = nullptr;
        QAbstractButton* add = nullptr;
        QAbstractButton* store = nullptr;
        QLineEdit* name = nullptr;
        QTextEdit* comment = nullptr;
        QTableWidget* snapshots = nullptr;
        QTabWidget* lists = nullptr;
        bool active = false;
        bool IsWhole() const { return view && add && store && name && comment && snapshots && lists && active; }
    };
    SnapshotsPage ShowSnapshotsPage()
    {
        Pages()->setCurrentIndex(V::ViewSnapshots);
        Window()->activateWindow();
        SnapshotsPage shown;
        shown.active = QTest::qWaitForWindowActive(Window());
        QWidget* page = Pages()->currentWidget();
        shown.view = qobject_cast<SnapshotView*>(page);
        if (!shown.view)
            shown.view = page->findChild<SnapshotView*>();
        shown.add = page->findChild<QAbstractButton*>(QStringLiteral("pbSnapshotView_Add"));
        shown.store = page->findChild<QAbstractButton*>(QStringLiteral("pbSnapshotView_Store"));
        shown.name = page->findChild<QLineEdit*>(QStringLiteral("edSnapshotView_Name"));
        shown.comment = page->findChild<QTextEdit*>(QStringLiteral("edSnapshotView_Comment"));
        shown.snapshots = page->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        shown.lists = page->findChild<QTabWidget*>(QStringLiteral("twSnapshotView_Snapshot"));
        return shown;
    }

    // Shows a page as the sweeps of shown texts read it: on the Snapshots
    // page its lists' last snapshots current, on the Venue page the first
    // element in its panel; then its turns end. False where the Venue page
    // has no element panel.
    bool ShowPageForTheTextSweep(int page)
    {
        Pages()->setCurrentIndex(page);
        if (page == int(V::ViewSnapshots))
        {
            for (QTableWidget* list : Pages()->currentWidget()->findChildren<QTableWidget*>())
            {
                if (list->isVisible() && list->rowCount() > 0)
                    list->setCurrentCell(list->rowCount() - 1, 0);
            }
        }
        if (page == int(V::ViewVenue))
        {
            // The element panel shows the name of the one selected.
            auto* panel = Pages()->currentWidget()->findChild<RoomSettingsWidget*>();
            if (!panel)
                return false;
            panel->SetSelectedRoomObjects(
                {m_application.GetProject()->GetVenueManager()->GetRoomObjects(true, false).first()});
        }
        TestSupport::EndTurn();
        QCoreApplication::processEvents();
        return true;
    }

    // Shows every page, and on each page with the dock each kind of group
    // selected, so that each of the dock's panels shows; calls shown with
    // the page each time.
    void ShowEveryPageAndPanel(const std::function<void(int page)>& shown)
    {
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = Groups()->GetSourceGroups(true, true, false, true);
        for (int step = 0; step < Pages()->count() * (groups.size() + 1); ++step)
        {
            const int page = step / (groups.size() + 1);
            const int group = step % (groups.size() + 1) - 1;
            if (group >= 0)
                Groups()->SetSelectedSources({groups.at(group)});
            Pages()->setCurrentIndex(page);
            TestSupport::EndTurn();
            shown(page);
        }
    }

    // The rows of a test of a look switch: the look it switches to.
    static void AddLookRows()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("to day") << true;
        QTest::newRow("to night") << false;
    }

    // A new project with the given groups, the first `selected` of them
    // selected, on the given page.
    void Prepare(int view, const QList<Trevalo::SourceGroupType>& kinds, int selected)
    {
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY(NewProject());
        QList<QSharedPointer<SourceGroup_Abstract>> added;
        for (Trevalo::SourceGroupType kind : kinds)
            added << Groups()->AddSourceGroup(kind);
        Pages()->setCurrentIndex(view);
        // Entering a page may select a group; the case decides.
        Groups()->SetSelectedSources(added.mid(0, selected));
        Window()->UpdateActions();
    }

    // What is wrong with what the screen shows of the current page, or
    // nothing: once the window has put on the screen every repaint it has
    // asked for, the screen shows the page as it draws itself now. With
    // before, the screen before a switch to the page: a screen that missed
    // the switch must fail, so the page must differ from it by more than
    // the check lets through.
    QString ScreenFault(const QString& when, const QImage& before = QImage())
    {
        QCoreApplication::sendPostedEvents(Window(), QEvent::UpdateRequest);
        QWidget* page = Pages()->currentWidget();
        const QImage shown = ScreenPicture(page);
        const QImage drawn = DrawnPicture(page);
        const double otherwise = ShareDiffering(drawn, shown);
        const double fromBefore = before.isNull()
            ? 1.0
            : ShareDiffering(drawn, before.copy(QRect(page->mapTo(Pages(), QPoint(0, 0)), page->size())));
        if (otherwise <= MaxShownOtherwise && fromBefore > 2 * MaxShownOtherwise)
            return QString();
        QString name = QStringLiteral("page%1 %2.png").arg(Pages()->currentIndex()).arg(when);
        name.replace(QLatin1Char(' '), QLatin1Char('-'));
        QImage marked;
        (void)ShareDiffering(drawn, shown, &marked);
        (void)marked.save(TestSupport::ReviewPicture(QStringLiteral("drawn-") + name));
        (void)shown.save(TestSupport::ReviewPicture(name));
        if (otherwise > MaxShownOtherwise)
            return QStringLiteral("page %1 %2: %3 % of its pixels show something else (%4)")
                .arg(Pages()->currentIndex())
                .arg(when)
                .arg(otherwise * 100, 0, 'f', 1)
                .arg(name);
        return QStringLiteral("page %1 %2 differs from the page before in %3 % of its pixels only: a screen that "
                              "missed the switch would pass (%4)")
            .arg(Pages()->currentIndex())
            .arg(when)
            .arg(fromBefore * 100, 0, 'f', 2)
            .arg(name);
    }

    // Shows the page through the toolbar (Home through its action: it has
    // no button) and says what is wrong with what the screen shows, or
    // nothing: at the switch, once the window has handled what the switch
    // set off (the new page, its layout, its paint), and again once the
    // diagrams that compute when shown have their results. Neither waits
    // for the screen to come right: a page that comes only later was not
    // shown by the switch.
    QString SwitchFault(int page, const QString& after)
    {
        static const char* const actions[] = {"actionHomeView", "actionVenueView", "actionSourcesView",
            "actionAlignmentView", "action3dPlotView", "actionRiggingPlotView", "actionAmplifiersView",
            "actionSnapshotsView", "actionPartsListView"};
        ActionPushButtonTrevalo* button = nullptr;
        for (ActionPushButtonTrevalo* each : Window()->GetNavigationButtons())
            button = each->GetAction()->objectName() == QLatin1String(actions[page]) ? each : button;
        const QImage before = Pages()->currentIndex() != page ? ScreenPicture(Pages()) : QImage();
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            Action(QLatin1String(actions[page]))->trigger();
        if (Pages()->currentIndex() != page)
            return QStringLiteral("%1 after %2: page %3 shown").arg(page).arg(after).arg(Pages()->currentIndex());
        QCoreApplication::processEvents();
        // Its picture also paints the page, which starts the diagrams.
        const QString atTheSwitch = ScreenFault(QStringLiteral("after %1").arg(after), before);
        if (!atTheSwitch.isEmpty())
            return atTheSwitch;
        if (!DiagramsHaveTheirResults(Window(), Groups()))
            return QStringLiteral("page %1 after %2: the diagrams did not get their results").arg(page).arg(after);
        return ScreenFault(QStringLiteral("after %1, with its diagrams' results").arg(after));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(Window());
        Window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
    }

    // The window as it stands after the start-up.
    void frameAfterStartUp()
    {
        MainWindow* window = Window();
        QCOMPARE(window->objectName(), QStringLiteral("mainWindowClass"));
        QCOMPARE(window->minimumSize(), QSize(1130, 564));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(Pages()->count(), 9);
        const QStringList names = {QStringLiteral("HomeView"), QStringLiteral("VenueTab"), QStringLiteral("SourcesTab"),
            QStringLiteral("AlignTab"), QStringLiteral("3DPlotView"), QStringLiteral("RiggingPlotTab"),
            QStringLiteral("AmplifiersTab"), QStringLiteral("SnapshotTab"), QStringLiteral("PartsListTab")};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(Pages()->widget(i)->objectName(), names.at(i));
        QCOMPARE(window->GetMainSplitter()->widget(1), Pages());
        QCOMPARE(window->findChildren<QAction*>(QRegularExpression(QStringLiteral("^action"))).size() >= 93, true);
    }

    // Every action of the window, once, by its object name.
    void ninetyThreeActions()
    {
        const QStringList names = {QStringLiteral("actionHomeView"), QStringLiteral("actionImportSourceAsNew"),
            QStringLiteral("actionPrintNotSupported"), QStringLiteral("actionSimulatedSignal"),
            QStringLiteral("actionExampleProjects"), QStringLiteral("actionWriteDantePreset")};
        for (const QString& name : names)
            QCOMPARE(Window()->findChildren<QAction*>(name).size(), 1);
        int own = 0;
        for (QAction* action : Window()->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
            own += action->objectName().startsWith(QLatin1String("action")) ? 1 : 0;
        QCOMPARE(own, 93);
    }

    void pageWalk_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        QTest::newRow("Ctrl+Tab on the parts list gives Home")
            << 8 << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 0;
        QTest::newRow("Ctrl+Tab walks on") << 3 << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 4;
        QTest::newRow("Ctrl+Shift+Tab on Home gives the parts list")
            << 0 << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << 8;
        // A key that no action of the window takes with Ctrl (Ctrl+Q would
        // quit, and the rows after it would use a window that is gone).
        QTest::newRow("another key with Ctrl does nothing") << 5 << int(Qt::Key_J) << int(Qt::ControlModifier) << 5;
        QTest::newRow("Tab alone does not change the page") << 2 << int(Qt::Key_Tab) << int(Qt::NoModifier) << 2;
    }

    void pageWalk()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        Pages()->setCurrentIndex(from);
        const QKeySequence pressed(key | modifiers);
        if (from == to)
        {
            for (const QAction* action : Window()->findChildren<QAction*>())
                QVERIFY2(!action->shortcuts().contains(pressed), qPrintable(action->objectName()));
        }
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(Window(), &press);
        QCOMPARE(Pages()->currentIndex(), to);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // The toolbar's, the menus' and the keys' way to each page tell the
    // application and show the dock only where it belongs.
    void pageChangeTellsTheApplication_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("dock");
        QTest::newRow("venue") << "actionVenueView" << 1 << false;
        QTest::newRow("sources") << "actionSourcesView" << 2 << true;
        QTest::newRow("alignment") << "actionAlignmentView" << 3 << true;
        QTest::newRow("3D plot") << "action3dPlotView" << 4 << true;
        QTest::newRow("rigging plot") << "actionRiggingPlotView" << 5 << true;
        QTest::newRow("devices") << "actionAmplifiersView" << 6 << true;
        QTest::newRow("snapshots") << "actionSnapshotsView" << 7 << false;
        QTest::newRow("parts list") << "actionPartsListView" << 8 << false;
        QTest::newRow("home") << "actionHomeView" << 0 << false;
    }

    void pageChangeTellsTheApplication()
    {
        QFETCH(QString, action);
        QFETCH(int, page);
        QFETCH(bool, dock);
        Action(action)->trigger();
        QCOMPARE(Pages()->currentIndex(), page);
        QCOMPARE(int(m_application.GetSelectedView()), page);
        QCOMPARE(reinterpret_cast<QWidget*>(Window()->GetSourceGroupsDockWidget())->isVisible(), dock);
        // The page shown and the stack take updates again after the switch.
        QVERIFY(Pages()->updatesEnabled());
        QVERIFY(Pages()->currentWidget()->updatesEnabled());
        const QList<ActionPushButtonTrevalo*> buttons = Window()->GetNavigationButtons();
        QCOMPARE(buttons.size(), 8);
        for (int i = 0; i < buttons.size(); ++i)
        {
            QCOMPARE(buttons.at(i)->isChecked(), i + 1 == page);
            QCOMPARE(buttons.at(i)->isEnabled(), i + 1 != page);
        }
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // While a project is read the page switches, nothing else.
    void pageChangeWhileReadingOnlySwitches_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("reading an XML project") << int(V::OperatingStateReadingXml);
        QTest::newRow("reading a project file") << int(V::OperatingStateReadingProjectFile);
    }

    void pageChangeWhileReadingOnlySwitches()
    {
        QFETCH(int, state);
        Pages()->setCurrentIndex(V::ViewHome);
        auto* dock = reinterpret_cast<QWidget*>(Window()->GetSourceGroupsDockWidget());
        QVERIFY(!dock->isVisible());
        const V::OperatingState before = m_application.SetOperatingState(V::OperatingState(state));
        Pages()->setCurrentIndex(V::ViewSources);
        m_application.SetOperatingState(before);
        QCOMPARE(Pages()->currentIndex(), int(V::ViewSources));
        QCOMPARE(m_application.GetSelectedView(), V::ViewHome);
        QVERIFY(!dock->isVisible());
        QVERIFY(Window()->GetNavigationButtons().at(1)->isEnabled());
        Pages()->setCurrentIndex(V::ViewHome);
    }

    void title()
    {
        QVERIFY(NewProject());
        const QString name = m_application.appDisplayName(false);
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
            QStringLiteral("Arena <U+202E>rpvk.exe.kvpr - %1").arg(m_application.appDisplayName(false)));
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
        const QString name = m_application.appDisplayName(false);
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

    // The toolbar's main and help menus show every section caption, the
    // first one too.
    void toolbarMenusShowEverySection()
    {
        QStringList shown;
        for (Menu* menu : Window()->findChildren<Menu*>(QString(), Qt::FindDirectChildrenOnly))
        {
            menu->popup(Window()->mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            for (QAction* action : menu->actions())
            {
                auto* section = qobject_cast<QWidgetAction*>(action);
                QWidget* caption = section ? section->defaultWidget() : nullptr;
                // Whether the menu shows the caption, not whether the menu is
                // still open: under load a window of the test before can take
                // the popup down again before it is read.
                if (caption && caption->property("customStyle") == QStringLiteral("labelKelvonMenuSection")
                    && caption->isVisibleTo(menu))
                    shown << qobject_cast<QLabel*>(caption)->text();
            }
            menu->hide();
        }
        shown.sort();
        QCOMPARE(shown, (QStringList{QStringLiteral("Help"), QStringLiteral("Project"), QStringLiteral("Trevalo")}));
    }

    // Off macOS, where the system adds Quit, the File menu ends with Exit,
    // which closes the window as the window manager's close does.
    void fileMenuEndsWithExit()
    {
        QMenu* file = Window()->menuBar()->actions().first()->menu();
        QVERIFY(file);
        QAction* exit = file->actions().last();
        QCOMPARE(exit, Action(QStringLiteral("actionExit")));
        QCOMPARE(exit->text(), QStringLiteral("E&xit"));
        QVERIFY(file->actions().at(file->actions().size() - 2)->isSeparator());
        QVERIFY(NewProject());
        m_application.SetChanged(true);
        QStringList seen;
        AnswerNextBox(QStringLiteral("Cancel"), &seen);
        exit->trigger();
        QCOMPARE(seen, QStringList{QStringLiteral("Exit")});
        QVERIFY(Window()->isVisible());
        m_application.SetChanged(false);
    }

    // The menu bar's own entries.
    void menuBarEntries()
    {
        QMenuBar* bar = Window()->menuBar();
        QStringList titles;
        for (QAction* menu : bar->actions())
            titles << menu->text();
        QCOMPARE(titles,
            (QStringList{QStringLiteral("&File"), QStringLiteral("&View"), QStringLiteral("&Sources"),
                QStringLiteral("&Window"), QStringLiteral("&Help")}));
        // Without example projects there is no example menu.
        QVERIFY(ExampleProjectProvider::GetExampleProjectsList().isEmpty());
        for (QAction* entry : bar->actions().first()->menu()->actions())
            QVERIFY(UiUtilities::WithoutMnemonic(entry->text()) != QStringLiteral("Open example project"));
        QAction* fullScreen = Window()->findChild<QAction*>(QStringLiteral("actionFullScreen"));
        QVERIFY(fullScreen);
        QCOMPARE(fullScreen->text(), QStringLiteral("Enter &Full Screen"));
        QMetaObject::invokeMethod(Window(), "OnMacViewMenuOnAboutToShow");
        QCOMPARE(fullScreen->text(), QStringLiteral("Enter &Full Screen"));
        QAction* venueDatabase = Window()->findChild<QAction*>(QStringLiteral("actionVenueDbDialog"));
        QVERIFY(venueDatabase);
        QMetaObject::invokeMethod(Window(), "OnMacWindowMenuOnAboutToShow");
        QVERIFY(!venueDatabase->isVisible());
        QCOMPARE(Window()->findChild<QAction*>(QStringLiteral("actionMainWindow"))->text(),
            QStringLiteral("&1 ") + ShownTitle(Window()));
        // Next view on the parts list is Home, previous view on Home the
        // parts list.
        Pages()->setCurrentIndex(V::ViewPartList);
        Window()->OnActionMacNextViewTriggered(false);
        QCOMPARE(Pages()->currentIndex(), int(V::ViewHome));
        Window()->OnActionMacPreviousViewTriggered(false);
        QCOMPARE(Pages()->currentIndex(), int(V::ViewPartList));
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // Every entry of every menu of the window (the menu bar's and its
    // submenus, the toolbar's, the dock's and the pages') and every title of
    // the menu bar has a mnemonic, and no two entries of one menu share
    // theirs, so that Alt and a letter reach each of them.
    void everyMenuEntryHasAMnemonicOfItsOwn()
    {
        QList<QWidget*> menus{Window()->menuBar()};
        for (QMenu* menu : Window()->findChildren<QMenu*>())
            menus << menu;
        QStringList faults;
        for (QWidget* menu : qAsConst(menus))
        {
            const auto* popup = qobject_cast<QMenu*>(menu);
            const QString name = popup ? UiUtilities::WithoutMnemonic(popup->title()) + QStringLiteral(" (")
                    + popup->objectName() + QStringLiteral(" of ")
                    + QLatin1String(popup->parent()->metaObject()->className()) + QStringLiteral(")")
                                       : QStringLiteral("the menu bar");
            QHash<QString, QString> taken;
            for (QAction* action : menu->actions())
            {
                if (action->isSeparator() || action->text().isEmpty())
                    continue;
                const QString key = QKeySequence::mnemonic(action->text()).toString();
                const QString where = name + QStringLiteral(": ") + action->text();
                if (key.isEmpty())
                    faults << where + QStringLiteral(" has no mnemonic");
                else if (taken.contains(key))
                    faults << where + QStringLiteral(" has the mnemonic of ") + taken.value(key);
                else
                    taken.insert(key, action->text());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The menu bar by keys: Alt and a title's letter opens that menu, F10
    // the first one, and a letter in the open menu chooses its entry.
    void keysOpenTheMenus_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("entryKey");
        QTest::addColumn<int>("page");
        QTest::newRow("Alt+F opens File") << int(Qt::Key_F) << int(Qt::AltModifier) << 0 << 0 << -1;
        QTest::newRow("Alt+V opens View, V chooses the venue page")
            << int(Qt::Key_V) << int(Qt::AltModifier) << 1 << int(Qt::Key_V) << int(V::ViewVenue);
        QTest::newRow("Alt+V opens View, P chooses the parts list")
            << int(Qt::Key_V) << int(Qt::AltModifier) << 1 << int(Qt::Key_P) << int(V::ViewPartList);
        QTest::newRow("Alt+S opens Sources") << int(Qt::Key_S) << int(Qt::AltModifier) << 2 << 0 << -1;
        QTest::newRow("Alt+W opens Window") << int(Qt::Key_W) << int(Qt::AltModifier) << 3 << 0 << -1;
        QTest::newRow("Alt+H opens Help") << int(Qt::Key_H) << int(Qt::AltModifier) << 4 << 0 << -1;
        QTest::newRow("F10 opens File") << int(Qt::Key_F10) << int(Qt::NoModifier) << 0 << 0 << -1;
    }

    void keysOpenTheMenus()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, menu);
        QFETCH(int, entryKey);
        QFETCH(int, page);
        Pages()->setCurrentIndex(V::ViewHome);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QMenu* opened = Window()->menuBar()->actions().at(menu)->menu();
        QVERIFY(opened);
        QTest::keyClick(Window()->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(opened->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        if (entryKey)
        {
            QTest::keyClick(opened, Qt::Key(entryKey));
            QTRY_VERIFY(!opened->isVisible());
            QTRY_COMPARE(Pages()->currentIndex(), page);
        }
        else
        {
            QTest::keyClick(opened, Qt::Key_Escape);
            QTRY_VERIFY(!opened->isVisible());
        }
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // Alt pressed and let go alone selects the menu bar's first title, and
    // Down then opens its menu.
    void altAloneSelectsTheMenuBar()
    {
        Pages()->setCurrentIndex(V::ViewHome);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QMenuBar* bar = Window()->menuBar();
        QTest::keyClick(Window()->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
        QTRY_COMPARE(bar->activeAction(), bar->actions().first());
        QTest::keyClick(bar, Qt::Key_Down);
        QMenu* file = bar->actions().first()->menu();
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(!bar->activeAction());
    }

    // The Window menu names the window as its title bar does: Qt's
    // placeholder for unsaved changes is resolved, never shown raw.
    void windowMenuNamesTheWindowAsItsTitleBar_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("entry");
        QTest::newRow("untitled, unchanged") << false << false << "&1 Untitled - %1";
        QTest::newRow("untitled, changed") << false << true << "&1 Untitled* - %1";
        QTest::newRow("a file, unchanged") << true << false << "&1 Menu.kvpr - %1";
        QTest::newRow("a file, changed") << true << true << "&1 Menu.kvpr* - %1";
    }
    void windowMenuNamesTheWindowAsItsTitleBar()
    {
        QFETCH(bool, saved);
        QFETCH(bool, changed);
        QFETCH(QString, entry);
        QVERIFY(NewProject());
        if (saved)
            QVERIFY(!m_application.LoadProject(CopyOfExampleProject(m_folder, QStringLiteral("Menu.kvpr")), false)
                         .IsError());
        m_application.SetChanged(changed);
        QMetaObject::invokeMethod(Window(), "OnMacWindowMenuOnAboutToShow");
        const QString text = Window()->findChild<QAction*>(QStringLiteral("actionMainWindow"))->text();
        m_application.SetChanged(false);
        QVERIFY(NewProject());
        QCOMPARE(text, entry.arg(m_application.appDisplayName(false)));
    }

    void viewActionGetters()
    {
        QCOMPARE(Window()->GetChangeViewAction(V::ViewType(9)), nullptr);
        QCOMPARE(Window()->GetChangeViewAction(V::ViewHome), Action(QStringLiteral("actionHomeView")));
        QCOMPARE(Window()->GetChangeViewAction(V::ViewPartList), Action(QStringLiteral("actionPartsListView")));
        const QList<QAction*> views = Window()->GetChangeViewActions();
        QCOMPARE(views.size(), 8);
        QVERIFY(!views.contains(Action(QStringLiteral("actionHomeView"))));
        QCOMPARE(views.first(), Action(QStringLiteral("actionVenueView")));
        QCOMPARE(Window()->GetActionPasteIntoSelectedSource(), Action(QStringLiteral("actionPasteSource")));
        QCOMPARE(Window()->GetActionExportPartsListDetailedCsv(),
            Action(QStringLiteral("actionExportPartsListDetailedToCsv")));
    }

    void shortcuts_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("new") << "actionNew" << QKeySequence(QStringLiteral("Ctrl+N"));
        QTest::newRow("open") << "actionOpen" << QKeySequence(QStringLiteral("Ctrl+O"));
        QTest::newRow("save") << "actionSave" << QKeySequence(QStringLiteral("Ctrl+S"));
        QTest::newRow("save as") << "actionSaveAs" << QKeySequence(QStringLiteral("Ctrl+Shift+S"));
        QTest::newRow("new instance") << "actionNewInstance" << QKeySequence(QStringLiteral("Ctrl+Shift+N"));
        QTest::newRow("home") << "actionHomeView" << QKeySequence(QStringLiteral("Ctrl+Shift+H"));
        QTest::newRow("copy") << "actionCopySource" << QKeySequence(QStringLiteral("Ctrl+C"));
        QTest::newRow("paste") << "actionPasteSource" << QKeySequence(QStringLiteral("Ctrl+V"));
        QTest::newRow("paste as new") << "actionPasteNewSource" << QKeySequence(QStringLiteral("Ctrl+Shift+V"));
        QTest::newRow("duplicate") << "actionDuplicateSource" << QKeySequence(QStringLiteral("Ctrl+D"));
        QTest::newRow("trace") << "actionTraceCurrentSource" << QKeySequence(QStringLiteral("Ctrl+T"));
        QTest::newRow("help") << "actionHelp" << QKeySequence(QKeySequence::HelpContents);
        QTest::newRow("exit") << "actionExit" << QKeySequence(QStringLiteral("Ctrl+Q"));
        QTest::newRow("preferences") << "actionPreferences" << QKeySequence(QStringLiteral("Ctrl+,"));
        QTest::newRow("parts list has none") << "actionPartsListView" << QKeySequence();
        QTest::newRow("main print has none") << "actionPrint" << QKeySequence();
    }

    void shortcuts()
    {
        QFETCH(QString, action);
        QFETCH(QKeySequence, shortcut);
        QCOMPARE(Action(action)->shortcut(), shortcut);
    }

    void composedToolTips()
    {
        const QString name = m_application.appDisplayName(true);
        const QString save = QKeySequence(QStringLiteral("Ctrl+S")).toString(QKeySequence::NativeText);
        QCOMPARE(Action(QStringLiteral("actionSave"))->toolTip(),
            QStringLiteral("Save the active %1 project (%2)").arg(name, save));
        QCOMPARE(Action(QStringLiteral("actionOpen"))->toolTip(),
            QStringLiteral("Open a %1 project (%2)")
                .arg(name, QKeySequence(QStringLiteral("Ctrl+O")).toString(QKeySequence::NativeText)));
        QCOMPARE(Action(QStringLiteral("actionHomeView"))->toolTip(),
            QStringLiteral("Return to Home view (%1)")
                .arg(QKeySequence(QStringLiteral("Ctrl+Shift+H")).toString(QKeySequence::NativeText)));
        QCOMPARE(Action(QStringLiteral("actionVenueView"))->toolTip(), QStringLiteral("Enter room data"));
    }

    // A hidden action's shortcut does not fire.
    void hiddenTraceIgnoresItsKey()
    {
        QAction* trace = Action(QStringLiteral("actionTraceCurrentSource"));
        QVERIFY(!trace->isVisible());
        QSignalSpy triggered(trace, &QAction::triggered);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QTest::keyClick(Window()->windowHandle(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 0);
        // The same way, a shown action's key does fire.
        Pages()->setCurrentIndex(V::ViewAlignment);
        QTest::keyClick(Window()->windowHandle(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Pages()->currentIndex(), int(V::ViewHome));
    }

    // Ctrl+Q is Exit: it asks the window to close, as the menu entry does
    // (the close itself is held back here, so the window stays).
    void exitKey()
    {
        CloseCounter counter;
        Window()->installEventFilter(&counter);
        QSignalSpy triggered(Action(QStringLiteral("actionExit")), &QAction::triggered);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QTest::keyClick(Window()->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
        Window()->removeEventFilter(&counter);
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(counter.closes, 1);
        QVERIFY(Window()->isVisible());
    }

    // Ctrl+B twice brings every picture back; the disabled copy action
    // shows the greyed file of the mode.
    void dayAndNightIcons()
    {
        Preferences* preferences = m_application.GetPreferences();
        preferences->SetDayMode(false);
        QAction* copy = Action(QStringLiteral("actionCopySource"));
        QCOMPARE(
            Picture(copy->icon(), QIcon::Disabled), Picture(QStringLiteral(":/Resources/kelvonNavCopyDisabled.svg")));
        const QImage nightHome = Picture(Action(QStringLiteral("actionHomeView"))->icon(), QIcon::Normal);
        QCOMPARE(nightHome, Picture(QStringLiteral(":/Resources/kelvonToolbarHome.svg")));
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QTest::keyClick(Window()->windowHandle(), Qt::Key_B, Qt::ControlModifier);
        QVERIFY(preferences->IsDayMode());
        QCOMPARE(Picture(copy->icon(), QIcon::Disabled),
            Picture(QStringLiteral(":/Resources/kelvonNavCopyDisabled_day.svg")));
        QVERIFY(Picture(Action(QStringLiteral("actionHomeView"))->icon(), QIcon::Normal) != nightHome);
        QTest::keyClick(Window()->windowHandle(), Qt::Key_B, Qt::ControlModifier);
        QVERIFY(!preferences->IsDayMode());
        QCOMPARE(Picture(Action(QStringLiteral("actionHomeView"))->icon(), QIcon::Normal), nightHome);
        // Disabled while switched on, the air-absorption switch is greyed.
        QAction* air = Action(QStringLiteral("actionAirAbsorptionEnable"));
        QCOMPARE(air->icon().pixmap(QSize(16, 16), QIcon::Disabled, QIcon::On).toImage(),
            Picture(QStringLiteral(":/Resources/kelvonToolbarAirAbsorptionDisabled.svg")));
        QCOMPARE(Window()->GetDayNightModeShortCutString(),
            QKeySequence(QStringLiteral("Ctrl+B")).toString(QKeySequence::NativeText));
    }

    // Five recent-file entries show the existing files of the list.
    void recentProjectsMenu()
    {
        const QList<QAction*> entries = Window()->GetRecentProjectActions();
        QCOMPARE(entries.size(), m_application.GetMaxRecentFiles());
        QCOMPARE(entries.size(), 5);
        QStringList files;
        for (const char* name : {"one.kvpr", "two.kvpr", "three.kvpr", "R&D.kvpr"})
        {
            QFile file(m_folder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            files << file.fileName();
        }
        Window()->UpdateRecentProjectsMacMenu(files);
        int shown = 0;
        for (QAction* entry : entries)
            shown += entry->isVisible() ? 1 : 0;
        QCOMPARE(shown, 4);
        // Numbered for Alt and the digit; a name's own "&" shows as it is.
        QCOMPARE(entries.at(1)->text(), QStringLiteral("&2 two.kvpr"));
        QCOMPARE(entries.at(3)->text(), QStringLiteral("&4 R&&D.kvpr"));
        QCOMPARE(entries.at(1)->data().toString(), QFileInfo(files.at(1)).absoluteFilePath());
        QVERIFY(QFile::remove(files.at(1)));
        Window()->UpdateRecentProjectsMacMenu(files);
        QVERIFY(!entries.at(1)->isVisible());
        QVERIFY(entries.at(2)->isVisible());
        QCOMPARE(Window()->GetRecentProjectActions(), entries);
    }

    // The settings button shows temperature and humidity; the switch the
    // project's air absorption.
    void airAbsorptionButtons()
    {
        QVERIFY(NewProject());
        ProjectSettings* settings =
            m_application.GetProject()->GetProjectServiceProvider()->GetProjectSettings().data();
        settings->SetHumidity(60);
        const QString shown = Window()->GetAirAbsorptionSettingsButton()->text();
        QVERIFY2(shown.endsWith(QStringLiteral("| 60 %")) && shown.at(0).isDigit(), qPrintable(shown));
        QVERIFY(!Window()->GetAirAbsorptionSettingsButton()->text().contains(QLatin1Char('.')));
        const bool before = settings->GetAirAbsorption();
        Action(QStringLiteral("actionAirAbsorptionEnable"))->trigger();
        QCOMPARE(settings->GetAirAbsorption(), !before);
        QCOMPARE(Window()->GetAirAbsorptionEnableButton()->isChecked(), !before);
        settings->SetAirAbsorption(before);
        QCOMPARE(Window()->GetAirAbsorptionEnableButton()->isChecked(), before);
        QCOMPARE(Action(QStringLiteral("actionAirAbsorptionSettings"))->text(), QString::fromUtf8("20\u00b0 | 60%"));
    }

    void enabling_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QList<Trevalo::SourceGroupType>>("groups");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        using K = QList<Trevalo::SourceGroupType>;
        const K none;
        const K oneArray = {Trevalo::SourceGroupMainArray};
        const K oneSub = {Trevalo::SourceGroupSubArray};
        const K onePoint = {Trevalo::SourceGroupPointSource};
        K fortyArrays;
        for (int i = 0; i < 40; ++i)
            fortyArrays << Trevalo::SourceGroupMainArray;
        QTest::newRow("40 main arrays disable adding one") << 2 << fortyArrays << 0 << ""
                                                           << "actionAddArray" << true << false;
        QTest::newRow("40 main arrays still import point sources as new") << 2 << fortyArrays << 0 << ""
                                                                          << "actionImportSourceAsNew" << true << true;
        QTest::newRow("one main array allows another") << 2 << oneArray << 0 << ""
                                                       << "actionAddArray" << true << true;
        QTest::newRow("one SUB array disables adding one") << 2 << oneSub << 0 << ""
                                                           << "actionAddSubArray" << true << false;
        QTest::newRow("no SUB array allows one") << 2 << none << 0 << ""
                                                 << "actionAddSubArray" << true << true;
        QTest::newRow("a copied SUB array cannot be pasted as a second") << 2 << oneSub << 0 << "Trevalo/SubArray"
                                                                         << "actionPasteNewSource" << true << false;
        QTest::newRow("a copied main array pastes into the selected one") << 3 << oneArray << 1 << "Trevalo/MainArray"
                                                                          << "actionPasteSource" << true << true;
        QTest::newRow("a copied main array does not paste into a point source")
            << 3 << onePoint << 1 << "Trevalo/MainArray"
            << "actionPasteSource" << true << false;
        QTest::newRow("nothing on the clipboard pastes nothing") << 2 << oneArray << 1 << ""
                                                                 << "actionPasteNewSource" << true << false;
        QTest::newRow("split hidden for a point source") << 2 << onePoint << 1 << ""
                                                         << "actionSplitArray" << false << false;
        QTest::newRow("split for one paired array") << 2 << oneArray << 1 << ""
                                                    << "actionSplitArray" << true << true;
        QTest::newRow("split shown but disabled for two arrays")
            << 2 << K{Trevalo::SourceGroupMainArray, Trevalo::SourceGroupMainArray} << 2 << ""
            << "actionSplitArray" << true << false;
        QTest::newRow("rename for one source") << 4 << onePoint << 1 << ""
                                               << "actionRenameSource" << true << true;
        QTest::newRow("rename needs a selection") << 4 << onePoint << 0 << ""
                                                  << "actionRenameSource" << true << false;
        QTest::newRow("devices: delete only additional amplifiers") << 6 << oneArray << 1 << ""
                                                                    << "actionDeleteSources" << true << false;
        QTest::newRow("devices: add additional amplifiers") << 6 << none << 0 << ""
                                                            << "actionAddAdditionalAmplifierGroup" << true << true;
        QTest::newRow("devices: no device to delete") << 6 << none << 0 << ""
                                                      << "actionDeleteAudioNetworkDevice" << true << false;
        QTest::newRow("sources: no additional amplifiers") << 2 << none << 0 << ""
                                                           << "actionAddAdditionalAmplifierGroup" << false << false;
        QTest::newRow("venue hides the source actions") << 1 << oneArray << 1 << ""
                                                        << "actionCopySource" << false << true;
        QTest::newRow("EASE for one point source") << 2 << onePoint << 1 << ""
                                                   << "actionExportEase" << true << true;
        QTest::newRow("no EASE for the SUB array") << 2 << oneSub << 1 << ""
                                                   << "actionExportEase" << true << false;
        QTest::newRow("print disabled on Home") << 0 << oneArray << 1 << ""
                                                << "actionPrint" << true << false;
        QTest::newRow("print disabled on Venue") << 1 << oneArray << 1 << ""
                                                 << "actionPrint" << true << false;
        QTest::newRow("print disabled on Snapshots") << 7 << oneArray << 1 << ""
                                                     << "actionPrint" << true << false;
        QTest::newRow("print enabled on Sources") << 2 << oneArray << 1 << ""
                                                  << "actionPrint" << true << true;
        QTest::newRow("print disabled in an empty project") << 3 << none << 0 << ""
                                                            << "actionPrint" << true << false;
        QTest::newRow("empty project hides the alignment print") << 3 << none << 0 << ""
                                                                 << "actionPrintAlignment" << false << true;
        QTest::newRow("venue shows the unsupported print disabled") << 1 << none << 0 << ""
                                                                    << "actionPrintNotSupported" << true << false;
        QTest::newRow("the 3D plot CSV needs its switch") << 4 << oneArray << 1 << ""
                                                          << "actionExportCsv3dPlotData" << false << true;
        QTest::newRow("the 3D plot PNG on its page") << 4 << oneArray << 1 << ""
                                                     << "actionExportPng3dPlot" << true << true;
    }

    void enabling()
    {
        QFETCH(int, view);
        QFETCH(QList<Trevalo::SourceGroupType>, groups);
        QFETCH(int, selected);
        QFETCH(QString, clipboard);
        QFETCH(QString, action);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        auto* data = new QMimeData;
        if (!clipboard.isEmpty())
            data->setData(clipboard, QByteArray("x"));
        QGuiApplication::clipboard()->setMimeData(data);
        Prepare(view, groups, selected);
        QCOMPARE(Action(action)->isVisible(), visible);
        if (visible)
            QCOMPARE(Action(action)->isEnabled(), enabled);
        QGuiApplication::clipboard()->clear();
    }

    // Auto splay follows the selected main array on the source pages, and
    // a deleted array leaves nothing behind.
    void autoSplayFollowsTheTrackedArray()
    {
        Prepare(V::ViewSources, {Trevalo::SourceGroupMainArray}, 1);
        QAction* autoSplay = Action(QStringLiteral("actionAutoSplay"));
        QVERIFY(autoSplay->isVisible());
        Pages()->setCurrentIndex(V::ViewDevices);
        QVERIFY(!autoSplay->isVisible());
        QVERIFY(!autoSplay->isEnabled());
        Pages()->setCurrentIndex(V::ViewSources);
        QVERIFY(autoSplay->isVisible());
        Groups()->RemoveSourceGroup(Groups()->GetSelectedSource());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Window()->UpdateActions();
        QVERIFY(!autoSplay->isVisible());
        Pages()->setCurrentIndex(V::ViewHome);
    }

    void printMenusFollowThePage_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("enabled");
        for (int view = 0; view < 9; ++view)
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(view)))
                << view << (view != 0 && view != 1 && view != 7);
    }

    void printMenusFollowThePage()
    {
        QFETCH(int, view);
        QFETCH(bool, enabled);
        Pages()->setCurrentIndex(view);
        QCOMPARE(Window()->GetPrintMenu()->isEnabled(), enabled);
        QCOMPARE(Window()->GetPrintPreviewMenu()->isEnabled(), enabled);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // Exactly one visible action carries Ctrl+P, the one that prints the page.
    void printKeyOwner_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QList<Trevalo::SourceGroupType>>("groups");
        QTest::addColumn<QString>("owner");
        using K = QList<Trevalo::SourceGroupType>;
        const K array = {Trevalo::SourceGroupMainArray};
        const K point = {Trevalo::SourceGroupPointSource};
        const K sub = {Trevalo::SourceGroupSubArray};
        QTest::newRow("home: none") << 0 << array << "";
        QTest::newRow("venue: not supported") << 1 << array << "actionPrintNotSupported";
        QTest::newRow("sources, main array: setup data") << 2 << array << "actionPrintMainArrayDesign";
        QTest::newRow("sources, point source") << 2 << point << "actionPrintPointSource";
        QTest::newRow("sources, SUB array") << 2 << sub << "actionPrintSubArrayDesign";
        QTest::newRow("alignment") << 3 << array << "actionPrintAlignment";
        QTest::newRow("3D plot") << 4 << array << "actionPrint3dPlot";
        QTest::newRow("rigging plot, main array") << 5 << array << "actionPrintRiggingPlot";
        QTest::newRow("rigging plot, point source") << 5 << point << "actionPrintRiggingPlotPointSource";
        QTest::newRow("devices") << 6 << array << "actionPrintAmplifiersSetup";
        QTest::newRow("snapshots: hidden, so none") << 7 << array << "";
        QTest::newRow("parts list") << 8 << array << "actionPrintPartsList";
    }

    void printKeyOwner()
    {
        QFETCH(int, view);
        QFETCH(QList<Trevalo::SourceGroupType>, groups);
        QFETCH(QString, owner);
        Prepare(view, groups, groups.size());
        QStringList carriers;
        for (QAction* action : Window()->findChildren<QAction*>())
        {
            if (action->isVisible() && action->shortcut() == QKeySequence(QStringLiteral("Ctrl+P")))
                carriers << action->objectName();
        }
        QCOMPARE(carriers, owner.isEmpty() ? QStringList() : QStringList{owner});
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // Ctrl+P runs the printout its owner on the page stands for; where the
    // owner is hidden or disabled the key does nothing. It follows the
    // page's own print entries, not the general Print, which an empty
    // project disables.
    void printKeyPrintsThePage_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QList<Trevalo::SourceGroupType>>("groups");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("printout");
        using K = QList<Trevalo::SourceGroupType>;
        const K array = {Trevalo::SourceGroupMainArray};
        const K point = {Trevalo::SourceGroupPointSource};
        QTest::newRow("home: nothing") << 0 << array << 1 << "";
        QTest::newRow("venue: the disabled placeholder, nothing") << 1 << array << 1 << "";
        QTest::newRow("sources, main array: setup data") << 2 << array << 1 << "actionPrintMainArrayDesign";
        QTest::newRow("sources, nothing selected: no owner") << 2 << array << 0 << "";
        QTest::newRow("alignment, empty project: hidden, nothing") << 3 << K() << 0 << "";
        QTest::newRow("3D plot, empty project: the page's printout") << 4 << K() << 0 << "actionPrint3dPlot";
        QTest::newRow("rigging plot, nothing selected: hidden, nothing") << 5 << array << 0 << "";
        QTest::newRow("rigging plot, point source") << 5 << point << 1 << "actionPrintRiggingPlotPointSource";
        QTest::newRow("devices") << 6 << array << 1 << "actionPrintAmplifiersSetup";
        QTest::newRow("snapshots: the disabled placeholder, nothing") << 7 << array << 1 << "";
        QTest::newRow("parts list") << 8 << array << 1 << "actionPrintPartsList";
    }

    void printKeyPrintsThePage()
    {
        QFETCH(int, view);
        QFETCH(QList<Trevalo::SourceGroupType>, groups);
        QFETCH(int, selected);
        QFETCH(QString, printout);
        Prepare(view, groups, selected);
        CancellingServices services(&m_application, nullptr);
        Window()->SetCommandServices(&services);
        QStringList seen;
        {
            QObject recorder;
            for (QAction* action : Window()->findChildren<QAction*>(QRegularExpression(QStringLiteral("^actionPrint"))))
                connect(action, &QAction::triggered, &recorder, [&seen, action]() { seen << action->objectName(); });
            // Without a window manager a closed box hands the focus back to
            // nobody; the key's shortcut needs the window active.
            QApplication::setActiveWindow(Window());
            QVERIFY(QTest::qWaitForWindowActive(Window()));
            QTest::keyClick(Window(), Qt::Key_P, Qt::ControlModifier);
        }
        Window()->SetCommandServices(nullptr);
        QCOMPARE(seen, printout.isEmpty() ? QStringList() : QStringList{printout});
        QCOMPARE(services.dialogs, printout.isEmpty() ? QStringList() : QStringList{QStringLiteral("QPrintDialog")});
        Pages()->setCurrentIndex(V::ViewHome);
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
    // project stays changed, a box says so, and at the quit the program
    // stays.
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
        QStringList shown;
        // Cancel as soon as the progress window offers it, then OK on the
        // box that follows.
        bool cancelled = false;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, [&] {
            for (QAbstractButton* button : Window()->GetProgressDialog()->findChildren<QAbstractButton*>())
            {
                if (button->isVisible() && button->isEnabled()
                    && button->text().remove(QLatin1Char('&')) == QLatin1String("Cancel"))
                {
                    watch.stop();
                    button->click();
                    cancelled = true;
                    AnswerNextBox(QStringLiteral("OK"), &seen, &shown);
                    return;
                }
            }
        });
        watch.start();
        if (atQuit)
        {
            AnswerNextBox(QStringLiteral("Yes"), &seen);
            QVERIFY(!Window()->close());
        }
        else
        {
            Action(QStringLiteral("actionSave"))->trigger();
        }
        QTRY_VERIFY(cancelled);
        QTRY_COMPARE(seen.size(), atQuit ? 2 : 1);
        QCOMPARE(seen.last(), atQuit ? QStringLiteral("Error") : QStringLiteral("Save project"));
        QVERIFY2(shown.join(QLatin1Char(' ')).contains(QStringLiteral("The save was cancelled")),
            qPrintable(shown.join(QLatin1Char(' '))));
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

    // The toolbar's navigation part looks as its control picture does, by
    // day and by night, within a small tolerance for font rendering.
    void toolbarLooksAsItsControlImage_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("night") << false;
        QTest::newRow("day") << true;
    }

    void toolbarLooksAsItsControlImage()
    {
        QFETCH(bool, dayMode);
        QVERIFY(NewProject());
        // Through the other mode, so the mode's style sheet is applied anew
        // whatever ran before.
        m_application.GetPreferences()->SetDayMode(!dayMode);
        m_application.GetPreferences()->SetDayMode(dayMode);
        Pages()->setCurrentIndex(V::ViewSources);
        Window()->showNormal();
        Window()->setFocus();
        TestSupport::ResizeShown(Window(), 1400, 850);
        QCoreApplication::processEvents();
        QToolBar* bar = Window()->findChild<QToolBar*>(QStringLiteral("mainToolBar"));
        QVERIFY(bar);
        // The bar as laid out with the look's spacing, not one pass behind.
        bar->layout()->activate();
        QCOMPARE(bar->layout()->spacing(), 9);
        // Home, menus, navigation: nothing there depends on the user or the
        // version.
        const QRect part(0, 0, qMin(bar->width(), 770), bar->height());
        const QImage image = bar->grab(part).toImage();
        // Antialiased icon edges may differ a little between renderers; a
        // missing or wrongly coloured button differs in hundreds of pixels.
        const QString mismatch = TestSupport::CheckRendering(image, QStringLiteral(TREVALO_CONTROL_IMAGES),
            QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"),
            QStringLiteral("toolbar_%1").arg(dayMode ? QStringLiteral("day") : QStringLiteral("night")), 24,
            image.width() * image.height() / 500);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        Pages()->setCurrentIndex(V::ViewHome);
        m_application.GetPreferences()->SetDayMode(false);
    }

    // A long project name or author is cut in the toolbar, the whole text
    // in its tooltip as it was typed: the project block, the version and
    // the logo keep their place in a window of a 1 366-pixel screen, none
    // of them in the toolbar's "»" menu. A name of two lines shows its
    // first, cut.
    void toolbarCutsALongNameOrAuthor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("author");
        QTest::addColumn<bool>("nameCut");
        QTest::addColumn<bool>("authorCut");
        const QString longText = QStringLiteral(
            "<b>Stadium</b> open air, main stage and delay towers, festival weekend 2027 & more, second revision");
        QTest::newRow("short name and author show whole")
            << QStringLiteral("Arena") << QStringLiteral("<i>Crew</i>") << false << false;
        QTest::newRow("a long name") << longText << QStringLiteral("Crew") << true << false;
        QTest::newRow("a long author") << QStringLiteral("Arena") << longText << false << true;
        QTest::newRow("both long") << longText << longText + longText << true << true;
        QTest::newRow("a name of two lines")
            << QStringLiteral("Arena\nsecond line") << QStringLiteral("Crew") << true << false;
    }
    void toolbarCutsALongNameOrAuthor()
    {
        QFETCH(QString, name);
        QFETCH(QString, author);
        QFETCH(bool, nameCut);
        QFETCH(bool, authorCut);
        QVERIFY(NewProject());
        TestSupport::ResizeShown(Window(), 1366, 738);
        QTRY_COMPARE(Window()->size(), QSize(1366, 738));
        m_application.GetProject()->SetName(name);
        m_application.GetProject()->SetAuthor(author);
        m_application.SetChanged(false);
        QToolBar* bar = Window()->findChild<QToolBar*>(QStringLiteral("mainToolBar"));
        QVERIFY(bar);
        // Every widget of the toolbar in the toolbar itself: the extension
        // button shows only for what does not fit.
        const auto outside = [bar]() {
            QStringList names;
            const QList<QAction*> actions = bar->actions();
            for (int i = 0; i < actions.size(); ++i)
            {
                const QWidget* widget = bar->widgetForAction(actions.at(i));
                if (widget && !widget->isVisible())
                    names << QStringLiteral("%1 (%2)").arg(i).arg(widget->objectName());
            }
            const auto* extension = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
            if (extension && extension->isVisible())
                names << QStringLiteral("the extension button");
            return names.join(QLatin1String(", "));
        };
        QTRY_VERIFY2(outside().isEmpty(), qPrintable(outside()));
        for (const auto& [objectName, whole, cut] : {std::make_tuple("lblToolBarProjectName", name, nameCut),
                 std::make_tuple("lblToolBarAuthor", author, authorCut)})
        {
            const auto* label = bar->findChild<QLabel*>(QLatin1String(objectName));
            QVERIFY(label);
            QVERIFY(label->isVisible());
            QVERIFY(TestSupport::ShownAsTyped(label));
            // Once the toolbar has laid out the new text.
            QTRY_VERIFY(label->width() >= label->sizeHint().width());
            if (!cut)
            {
                QCOMPARE(label->text(), whole);
                QVERIFY(label->toolTip().isEmpty());
                continue;
            }
            QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
            QVERIFY(whole.startsWith(label->text().chopped(1)));
            QVERIFY(!label->text().contains(QLatin1Char('\n')));
            QCOMPARE(TestSupport::ShownToolTip(label->toolTip()), whole);
        }
        QVERIFY(bar->grab().save(TestSupport::ReviewPicture(
            QStringLiteral("toolbar_%1.png")
                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))))));
        QVERIFY(NewProject());
    }

    // The devices page shows the cabinets of the selection on its first
    // show after a project was opened, not only after a click: the pair
    // of the main array, each table as high as its rows, each row drawn.
    // A selection made on another page leaves the devices page's tables to
    // be built later (in idle turns, a table a turn and a few rows' editors
    // a turn, and at the latest when the page is shown): right after it,
    // none of them has an editor. Made on the shown page, it builds the
    // rows in sight at once and the others in idle turns.
    void devicesPageShowsItsRowsOnTheFirstShow_data()
    {
        QTest::addColumn<bool>("select");
        QTest::addColumn<int>("page");
        QTest::newRow("as read") << false << int(V::ViewHome);
        QTest::newRow("every group selected on the Home page") << true << int(V::ViewHome);
        QTest::newRow("every group selected on the Devices page") << true << int(V::ViewDevices);
    }

    static int RowsWithEditors(const QAbstractItemView* table)
    {
        int rows = 0;
        for (int row = 0; row < table->model()->rowCount(); ++row)
        {
            for (int column = 0; column < table->model()->columnCount(); ++column)
            {
                if (EditorOf(table, table->model()->index(row, column)))
                {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    }

    void devicesPageShowsItsRowsOnTheFirstShow()
    {
        QFETCH(bool, select);
        QFETCH(int, page);
        Pages()->setCurrentIndex(V::ViewHome);
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("Devices/Arena.kvpr"));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        TestSupport::ResizeShown(Window(), 1400, 850);
        auto* stack = Pages()->widget(V::ViewDevices)->findChild<SourceGroupVeloxTableWidget*>();
        QVERIFY(stack);
        QStringList expected{QStringLiteral("Main"), QStringLiteral("Main")};
        int cabinets = 0;
        if (select)
        {
            Pages()->setCurrentIndex(page);
            QTRY_VERIFY(!stack->IsRebuildPending());
            const QList<QSharedPointer<SourceGroup_Abstract>> all = Groups()->GetSourceGroups(true, true, false, true);
            QVERIFY(all.size() > 1);
            for (const QSharedPointer<SourceGroup_Abstract>& group : all)
            {
                cabinets += group->GetAllLoudspeakers(false, false).size();
                const auto array = group.objectCast<MainArrayController>();
                if (array && array->GetNext())
                    cabinets += array->GetNext()->GetAllLoudspeakers(false, false).size();
            }
            Groups()->SetSelectedSources(all);
            int withEditors = 0;
            for (const SourceGroupPatchingTableView* table : stack->GetTables())
                withEditors += RowsWithEditors(table);
            if (page == V::ViewDevices)
            {
                // The rows in sight have their editors, not all of them.
                QVERIFY(withEditors > 0);
                QVERIFY2(withEditors < cabinets, qPrintable(QStringLiteral("%1 of %2").arg(withEditors).arg(cabinets)));
                QVERIFY(stack->IsRebuildPending());
                QTRY_VERIFY(!stack->IsRebuildPending());
            }
            else
            {
                QCOMPARE(withEditors, 0);
                QVERIFY(stack->IsRebuildPending());
                // An idle turn builds one table, not both of the pair (the
                // turns before it delete the tables of the selection
                // before), with the editors of a few of its rows.
                while (stack->GetTables().isEmpty() && stack->IsRebuildPending())
                    QCoreApplication::processEvents();
                QCOMPARE(stack->GetTables().size(), 1);
                QVERIFY(stack->IsRebuildPending());
                const SourceGroupPatchingTableView* first = stack->GetTables().first();
                // The tables of the selection before are gone by then: a
                // turn that built a table deleted none.
                const QList<SourceGroupPatchingTableView*> held =
                    stack->Form().sourcesTable->findChildren<SourceGroupPatchingTableView*>(
                        QString(), Qt::FindDirectChildrenOnly);
                QCOMPARE(held, QList<SourceGroupPatchingTableView*>{stack->GetTables().first()});
                QVERIFY(first->model()->rowCount() > SourceGroupVeloxTableWidget::EditorRowsPerTurn);
                QCOMPARE(RowsWithEditors(first), SourceGroupVeloxTableWidget::EditorRowsPerTurn);
                QCoreApplication::processEvents();
                QVERIFY(RowsWithEditors(first) <= 2 * SourceGroupVeloxTableWidget::EditorRowsPerTurn);
            }
            expected.clear();
            for (const QSharedPointer<SourceGroup_Abstract>& group : all)
            {
                const auto array = group.objectCast<MainArrayController>();
                expected << group->GetName();
                if (array && array->GetNext())
                    expected << array->GetNext()->GetName();
            }
            expected.sort();
        }
        Pages()->setCurrentIndex(V::ViewDevices);
        if (select && page != V::ViewDevices)
        {
            // Shown right after the selection, the page builds the rows in
            // sight before its first paint and leaves the others to idle
            // turns.
            int withEditors = 0;
            for (const SourceGroupPatchingTableView* table : stack->GetTables())
                withEditors += RowsWithEditors(table);
            QVERIFY2(withEditors < cabinets, qPrintable(QStringLiteral("%1 of %2").arg(withEditors).arg(cabinets)));
            QVERIFY(stack->IsRebuildPending());
            const QWidget* viewport = stack->Form().scrollArea->viewport();
            int inSight = 0;
            for (const SourceGroupPatchingTableView* table : stack->GetTables())
            {
                for (int row = 0; row < table->model()->rowCount(); ++row)
                {
                    const QRect place = table->visualRect(table->model()->index(row, 1));
                    const QPoint top = table->viewport()->mapTo(viewport, place.topLeft());
                    if (top.y() >= viewport->height() || top.y() + place.height() <= 0)
                        continue;
                    ++inSight;
                    QVERIFY2(row < table->RowsWithEditors(),
                        qPrintable(QStringLiteral("%1, row %2").arg(table->objectName()).arg(row)));
                }
            }
            QVERIFY(inSight > 0);
        }
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        QTRY_VERIFY(!stack->IsRebuildPending());
        // Tables built in a shown stack show from the event loop.
        QCoreApplication::processEvents();
        QStringList shown;
        for (SourceGroupPatchingTableView* table : stack->GetTables())
        {
            shown << table->GetSourceGroup()->GetName();
            const int rows = table->model()->rowCount();
            const int cabinets = table->GetSourceGroup()->GetAllLoudspeakers(false, false).size();
            QVERIFY2(rows > 0 && rows == cabinets, qPrintable(QStringLiteral("%1 of %2 rows").arg(rows).arg(cabinets)));
            QVERIFY(table->isVisible());
            QCOMPARE(table->height(), rows * table->rowHeight(0) + 2 * table->frameWidth());
            for (int row = 0; row < rows; ++row)
                QVERIFY(table->viewport()->rect().contains(table->visualRect(table->model()->index(row, 1))));
            // The channel and remote ID the user reads are the patch's:
            // a crew writes them down from this first view.
            for (int row = 0; row < rows; ++row)
            {
                const AmplifierOutputChannel* channel = table->GetModel()->GetAmplifierChannel(row);
                const QModelIndex chIndex = table->model()->index(row, TrevaloTables::PatchingColumnOutputChannel);
                const QModelIndex idIndex = table->model()->index(row, TrevaloTables::PatchingColumnRemId);
                const auto* box = qobject_cast<QComboBox*>(EditorOf(table, chIndex));
                const auto* id = qobject_cast<QLineEdit*>(EditorOf(table, idIndex));
                const QString where = QStringLiteral("row %1 of %2").arg(row).arg(shown.size());
                if (table->GetModel()->GetAllLoudspeakers().value(row)->IsLinked())
                {
                    // A linked cabinet shows its source's channel, no editors.
                    QVERIFY2(!box && !id, qPrintable(where));
                    continue;
                }
                QVERIFY2(channel && box && id, qPrintable(where));
                QCOMPARE(box->currentText(), chIndex.data(Qt::EditRole).toString());
                QCOMPARE(box->currentText(), channel->GetChannelDescription());
                QCOMPARE(id->text(), idIndex.data(Qt::EditRole).toString());
                QCOMPARE(id->text(), channel->GetRemoteIdString());
            }
        }
        if (select)
            shown.sort();
        QCOMPARE(shown, expected);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // A selection made on the Home page, where the dock is hidden, gives
    // the dock's cabinet table its rows but leaves their editors to the
    // dock's show; shown, every row has them, with their lists.
    void hiddenDockOpensItsCabinetEditorsWhenShown()
    {
        Pages()->setCurrentIndex(V::ViewHome);
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("Devices/Arena.kvpr"));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        QList<QSharedPointer<MainArrayController>> arrays;
        for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, false, true))
        {
            if (const auto array = group.objectCast<MainArrayController>())
                arrays << array;
        }
        QVERIFY(!arrays.isEmpty());
        // Another selection first, so that the array's comes anew.
        Groups()->SetSelectedSources({Groups()->GetSourceGroups(true, true, false, true).last()});
        Groups()->SetSelectedSources({arrays.first()});
        LoudspeakerTableView* table = nullptr;
        for (auto* panel : Window()->findChildren<MainArraySettingsWidget*>())
        {
            auto* candidate = panel->findChild<LoudspeakerTableView*>();
            if (candidate && candidate->GetSourceGroup() == arrays.first())
                table = candidate;
        }
        QVERIFY(table);
        const int cabinets = table->model()->rowCount();
        QVERIFY(cabinets > 1);
        QVERIFY(!table->isVisible());
        QCOMPARE(RowsWithEditors(table), 0);
        Pages()->setCurrentIndex(V::ViewSources);
        QTRY_VERIFY(table->isVisible());
        QCOMPARE(table->model()->rowCount(), cabinets);
        // In the turn after the page's first paint.
        QTRY_COMPARE(RowsWithEditors(table), cabinets);
        for (int row = 0; row < cabinets; ++row)
        {
            const auto* type = qobject_cast<QComboBox*>(
                EditorOf(table, table->model()->index(row, int(TrevaloTables::LoudspeakerColumn::Type))));
            QVERIFY2(type && type->count() > 0, qPrintable(QStringLiteral("row %1").arg(row)));
        }
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // Every page of Arena by day and by night, below the toolbar (whose
    // version and user its own test leaves out), against its control
    // image once the page's diagrams have their results.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("night") << false;
        QTest::newRow("day") << true;
    }

    void screenshots()
    {
        QFETCH(bool, dayMode);
        const TestSupport::ControlImageFont font;
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("Arena.kvpr"));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        // The venue page's views take the project's elements in the turn
        // after the read's.
        TestSupport::EndTurn();
        const auto* venuePage = Window()->findChild<VenueView*>();
        QVERIFY(venuePage);
        QTRY_VERIFY(!venuePage->ViewsResetPending());
        // Temperature and humidity, also for a project that names no unit.
        const QString air = Window()->GetAirAbsorptionSettingsButton()->text();
        QVERIFY2(air.at(0).isDigit() && air.contains(QChar(0x00B0)), qPrintable(air));
        m_application.GetPreferences()->SetDayMode(dayMode);
        TestSupport::ResizeShown(Window(), 1400, 850);
        const QString look = dayMode ? QStringLiteral("day") : QStringLiteral("night");
        QStringList mismatches;
        for (int view = 0; view < 9; ++view)
        {
            Pages()->setCurrentIndex(view);
            QCoreApplication::processEvents();
            // A first picture paints the page, which starts the diagrams
            // that compute when shown.
            (void)Window()->grab();
            QVERIFY2(DiagramsHaveTheirResults(Window(), Groups()), qPrintable(QString::number(view)));
            // The page's look without the focus its switch puts on its first
            // control (the focus walks check how the focus is drawn).
            if (QWidget* focus = QApplication::focusWidget())
                focus->clearFocus();
            const QToolBar* bar = Window()->findChild<QToolBar*>(QStringLiteral("mainToolBar"));
            const int top = bar->geometry().bottom() + 1;
            const QImage image = Window()->grab(QRect(0, top, Window()->width(), Window()->height() - top)).toImage();
            QVERIFY(image.save(TestSupport::ReviewPicture(QStringLiteral("page%1_%2.png").arg(view).arg(look))));
            // A glyph or two may differ between font versions; a missing
            // diagram, curve or panel differs in more pixels, even a short
            // curve in a small diagram.
            const QString mismatch = TestSupport::CheckRendering(image, QStringLiteral(TREVALO_CONTROL_IMAGES),
                QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"),
                QStringLiteral("page%1_%2").arg(view).arg(look), 24, 150);
            if (!mismatch.isEmpty())
                mismatches.append(mismatch);
        }
        Pages()->setCurrentIndex(V::ViewHome);
        m_application.GetPreferences()->SetDayMode(false);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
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
        ShowEveryPageAndPanel([&](int page) {
            faults << TestSupport::TakenOtherwiseWithoutAWord(
                Window(), [&boxes] { return boxes.Count(); }, QStringLiteral("page %1").arg(page), &checked, &fields);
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

    // A page switch, by a click on the toolbar or by the page walk's keys,
    // puts the focus on the page shown: the keys typed next change nothing
    // on the page left (the Home page's comment took them before).
    void aPageSwitchMovesTheKeys_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("how");
        const char* const pages[] = {
            "Home", "Venue", "Sources", "Alignment", "3D plot", "Rigging plot", "Devices", "Snapshots", "Parts list"};
        for (int page = 1; page < int(sizeof(pages) / sizeof(pages[0])); ++page)
            QTest::addRow("a click to %s", pages[page]) << page << QStringLiteral("click");
        QTest::newRow("Ctrl+Tab to Venue") << int(V::ViewVenue) << QStringLiteral("Ctrl+Tab");
        QTest::newRow("Ctrl+Shift+Tab to Parts list") << int(V::ViewPartList) << QStringLiteral("Ctrl+Shift+Tab");
    }

    void aPageSwitchMovesTheKeys()
    {
        QFETCH(int, page);
        QFETCH(QString, how);
        QVERIFY(OpenArena(QStringLiteral("Keys after a page switch.kvpr")));
        Pages()->setCurrentIndex(V::ViewHome);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        auto* comments = Window()->GetHomeView()->findChild<QTextEdit*>();
        QVERIFY(comments);
        comments->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(comments->hasFocus());
        const QString comment = comments->toPlainText();
        if (how == QLatin1String("click"))
            QTest::mouseClick(Window()->GetNavigationButtons().at(page - 1), Qt::LeftButton);
        else
        {
            const bool back = how.contains(QLatin1String("Shift"));
            QTest::keyClick(comments, back ? Qt::Key_Backtab : Qt::Key_Tab,
                back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        }
        QCoreApplication::processEvents();
        QCOMPARE(Pages()->currentIndex(), page);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus && Pages()->currentWidget()->isAncestorOf(focus),
            qPrintable(focus ? TestSupport::DescribeWidget(focus) : QStringLiteral("no focus")));
        QTest::keyClicks(focus, QStringLiteral("7"));
        QCOMPARE(comments->toPlainText(), comment);
        QCOMPARE(m_application.GetProject()->GetComments(), comment);
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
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

    // The keys that walk a snapshot list make a row current without
    // selecting it; a visit to another page and back keeps it unselected.
    void aRowTheKeysReachedStaysUnselected()
    {
        QVERIFY(OpenArena(QStringLiteral("Snapshot list walked.kvpr")));
        m_application.GetProject()->GetSnapshotsManager()->AddSnapshot()->SetName(QStringLiteral("Soundcheck"));
        Pages()->setCurrentIndex(V::ViewSnapshots);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        auto* list = Pages()->currentWidget()->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        QVERIFY(list);
        QTRY_VERIFY(list->rowCount() > 0);
        list->clearSelection();
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QVERIFY(list->currentIndex().isValid());
        QVERIFY(list->selectedItems().isEmpty());
        QTest::keyClick(list, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY(Pages()->currentIndex() != V::ViewSnapshots);
        Pages()->setCurrentIndex(V::ViewSnapshots);
        QCOMPARE(list->selectedItems().size(), 0);
        list->setFocus(Qt::TabFocusReason);
        QCOMPARE(list->selectedItems().size(), 0);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // A snapshot named anew on the page (its Name field left by Tab, by a
    // click in Comment or by Return; Store of a snapshot under a new name;
    // a new snapshot stored under a typed one) keeps its row selected and
    // its fields and buttons as they were while the name is taken: the
    // focus goes where the key or the click sends it, and what is typed
    // next lands there. A name the list holds asks first; replaced, the
    // same.
    void aRenameLetsTheFocusGoOn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("systemSetting");
        QTest::addColumn<QString>("asked");
        const QString other = QStringLiteral("Soundcheck 2");
        const QString held = QStringLiteral("Line check");
        const QString replace = QStringLiteral("Replace snapshot");
        QTest::newRow("Tab to Comment") << other << "Tab" << false << QString();
        QTest::newRow("a click in Comment") << other << "click" << false << QString();
        QTest::newRow("Return") << other << "Return" << false << QString();
        QTest::newRow("Tab, a name the list holds replaced") << held << "Tab" << false << replace;
        QTest::newRow("a click, a name the list holds replaced") << held << "click" << false << replace;
        QTest::newRow("Store by keys") << other << "Store" << false << replace;
        QTest::newRow("a new snapshot stored by keys") << other << "new" << false << QString();
        QTest::newRow("a system setting, Tab") << other << "Tab" << true << QString();
        QTest::newRow("a system setting, a click, a name the list holds replaced")
            << held << "click" << true << QStringLiteral("Replace system setting");
    }

    void aRenameLetsTheFocusGoOn()
    {
        QFETCH(QString, name);
        QFETCH(QString, how);
        QFETCH(bool, systemSetting);
        QFETCH(QString, asked);
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY(OpenArena(QStringLiteral("Snapshot renamed.kvpr")));
        SnapshotsManager* snapshots = m_application.GetProject()->GetSnapshotsManager();
        const Snapshot::SnapshotType kind =
            systemSetting ? Snapshot::SnapshotTypeSystemSettings : Snapshot::SnapshotTypeRegular;
        Snapshot* held = snapshots->AddSnapshot();
        held->SetSnapshotType(kind);
        held->SetName(QStringLiteral("Line check"));
        Snapshot* renamed = snapshots->AddSnapshot();
        renamed->SetSnapshotType(kind);
        renamed->SetName(QStringLiteral("Soundcheck"));
        const SnapshotsPage page = ShowSnapshotsPage();
        QVERIFY(page.IsWhole());
        SnapshotView* view = page.view;
        QLineEdit* nameField = page.name;
        QTextEdit* commentBox = page.comment;
        QAbstractButton* add = page.add;
        QAbstractButton* store = page.store;
        QTabWidget* lists = page.lists;
        lists->setCurrentIndex(systemSetting ? 1 : 0);
        if (how == QLatin1String("new"))
        {
            add->setFocus(Qt::TabFocusReason);
            QTest::keyClick(add, Qt::Key_Space);
            QTRY_VERIFY(view->IsNewSnapshotPending());
        }
        else
            QVERIFY(view->SelectItem(QStringLiteral("Soundcheck")));
        QTRY_VERIFY(nameField->isEnabled());
        // The way Tab takes from the Name field to the Comment box while
        // nothing was typed.
        QList<QWidget*> way;
        nameField->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(nameField->hasFocus());
        while (QApplication::focusWidget() != commentBox && way.size() < 5)
        {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            way << QApplication::focusWidget();
        }
        QCOMPARE(way.last(), commentBox);
        nameField->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(nameField->hasFocus());
        QTest::keyClick(nameField, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(nameField, name);
        QStringList seen;
        if (!asked.isEmpty())
            AnswerNextBox(QStringLiteral("Yes"), &seen);
        QWidget* sent = commentBox;
        if (how == QLatin1String("click"))
            QTest::mouseClick(commentBox->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        else if (how == QLatin1String("Tab"))
            for (QWidget* reached : way)
            {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTRY_COMPARE(
                    TestSupport::DescribeWidget(QApplication::focusWidget()), TestSupport::DescribeWidget(reached));
            }
        else if (how == QLatin1String("Return"))
        {
            QTest::keyClick(nameField, Qt::Key_Return);
            sent = nameField;
        }
        else
        {
            store->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(store->hasFocus());
            QTest::keyClick(store, Qt::Key_Space);
            sent = store;
        }
        QTRY_COMPARE(seen, asked.isEmpty() ? QStringList() : QStringList{asked});
        QTRY_COMPARE(TestSupport::DescribeWidget(QApplication::focusWidget()), TestSupport::DescribeWidget(sent));
        QVERIFY(!view->IsNewSnapshotPending());
        QCOMPARE(view->SelectedSnapshots(), QStringList{name});
        QCOMPARE(nameField->text(), name);
        const Snapshot* named = view->GetCurrentSnapshot();
        QVERIFY(named);
        QCOMPARE(named->GetName(), name);
        if (how != QLatin1String("new"))
            QCOMPARE(named, renamed);
        // What is typed next lands where the focus went.
        if (sent == commentBox)
        {
            QTest::keyClicks(commentBox, QStringLiteral("after lunch"));
            QCOMPARE(named->GetComment(), QStringLiteral("after lunch"));
        }
        lists->setCurrentIndex(0);
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // A text editor with the focus takes its editing keys: on every page,
    // each shown field, spin box, editable combo, text box and editable
    // table cell, sent the keys that move, select, copy, paste and undo
    // in its text (at its ends, so the text stays), keeps the focus and
    // leaves every selection of the window, the project and the page as
    // they were, and no question opens.
    void aTextEditorTakesItsEditingKeys_data()
    {
        QTest::addColumn<int>("page");
        for (int page = V::ViewHome; page <= V::ViewPartList; ++page)
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(page))) << page;
    }

    void aTextEditorTakesItsEditingKeys()
    {
        QFETCH(int, page);
        QVERIFY(OpenArena(QStringLiteral("Editing keys.kvpr")));
        Pages()->setCurrentIndex(page);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        if (auto* elements = Window()->findChild<QTableView*>(QStringLiteral("tvVenueElements")))
        {
            if (elements->isVisible() && elements->model()->rowCount() > 0)
                elements->selectRow(0);
        }
        TestSupport::EndTurn();
        QStringList swept;
        int cells = 0;
        const QStringList faults = TestSupport::EditingKeysFaults(
            Window(),
            [this]() {
                return QStringList{QStringLiteral("page %1").arg(Pages()->currentIndex()),
                    QStringLiteral("changed %1").arg(m_application.GetChanged())};
            },
            [this]() { m_application.SetChanged(false); }, &swept, &cells);
        QVERIFY2(cells > 0 || page != V::ViewVenue, "the venue's element table has no text cell");
        qInfo("%s", qPrintable(swept.join(QLatin1Char('\n'))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // Tab walks the focus through a page and the toolbar, and each step
    // shows where the focus went, by day and by night: the window's
    // picture changes with every Tab, and the control that took the focus
    // looks otherwise than once the focus has left it (a field by its
    // frame, not only by its text cursor).
    void tabShowsWhereTheFocusIs_data()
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
        const char* const pages[] = {
            "Home", "Venue", "Sources", "Alignment", "3D plot", "Rigging plot", "Devices", "Snapshots", "Parts list"};
        for (const bool dayMode : {true, false})
        {
            for (int page = 0; page < int(sizeof(pages) / sizeof(pages[0])); ++page)
                QTest::addRow("%s by %s", pages[page], dayMode ? "day" : "night")
                    << page << dayMode << QSize() << 0 << false;
        }
        // A small screen, where the pages scroll.
        for (int page = 0; page < int(sizeof(pages) / sizeof(pages[0])); ++page)
            QTest::addRow("%s at 1366 x 738", pages[page]) << page << true << QSize(1366, 738) << 0 << false;
        // Narrower still: the Alignment page's arrival times lie past its
        // right edge, and the walk brings their step buttons into sight.
        QTest::newRow("Alignment at 1200 x 738") << int(V::ViewAlignment) << true << QSize(1200, 738) << 0 << false;
        // At the window's least width the toolbar holds its last buttons in
        // its extension, which the walk reaches after the bar's last shown
        // button.
        QTest::newRow("Home at 1130 x 738") << int(V::ViewHome) << true << QSize(1130, 738) << 0 << false;
        QTest::newRow("Sources, a flown main array")
            << int(V::ViewSources) << true << QSize() << int(Trevalo::SourceGroupMainArray) << true;
        for (const int page : {int(V::ViewSources), int(V::ViewAlignment), int(V::View3dPlot)})
        {
            QTest::addRow("%s, point sources", pages[page])
                << page << true << QSize() << int(Trevalo::SourceGroupPointSource) << false;
            QTest::addRow("%s, a SUB array", pages[page])
                << page << true << QSize() << int(Trevalo::SourceGroupSubArray) << false;
        }
    }

    void tabShowsWhereTheFocusIs()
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
            [&](int tab, const QImage& shown) {
                judgeScrolls();
                if (tab < 8)
                    (void)shown.save(TestSupport::ReviewPicture(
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

    // Every fold header of every page and of the dock folds by Space and
    // back by Return, as by a click, once Tab has given it the focus: the
    // part below it hides (or shows, where it was folded) and comes back.
    void foldHeadersFoldByKeys()
    {
        QVERIFY(OpenArena(QStringLiteral("Fold headers.kvpr")));
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        const auto shownCount = [this]() {
            QSet<const QWidget*> shown;
            for (const QWidget* w : Window()->findChildren<QWidget*>())
            {
                if (w->isVisible())
                    shown.insert(w);
            }
            return shown;
        };
        QStringList faults;
        QSet<const QWidget*> folded;
        for (int page = 0; page < Pages()->count(); ++page)
        {
            Pages()->setCurrentIndex(page);
            QCoreApplication::processEvents();
            for (QWidget* header : Window()->findChildren<QWidget*>())
            {
                if (!header->isVisible() || !header->property("foldHeader").toBool() || folded.contains(header))
                    continue;
                folded.insert(header);
                const QString name = TestSupport::DescribeWidget(header);
                if (!(header->focusPolicy() & Qt::TabFocus))
                    faults << QStringLiteral("%1 takes no focus from Tab").arg(name);
                header->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                const QSet<const QWidget*> before = shownCount();
                QTest::keyClick(header, Qt::Key_Space);
                QCoreApplication::processEvents();
                const QSet<const QWidget*> afterSpace = shownCount();
                QTest::keyClick(header, Qt::Key_Return);
                QCoreApplication::processEvents();
                if (afterSpace == before)
                    faults << QStringLiteral("Space on %1 folded nothing").arg(name);
                else if (shownCount() != before)
                    faults << QStringLiteral("Return on %1 did not fold back what Space folded").arg(name);
            }
        }
        Pages()->setCurrentIndex(V::ViewHome);
        // The Venue page's two, the dock's settings, the Sources page's
        // three of a main array, the Devices dock's two.
        QVERIFY2(folded.size() >= 6, qPrintable(QString::number(folded.size())));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every pair of step buttons of the window (the pages' and the dock's,
    // named ...Dec... and ...Inc...) sits and walks as the signal level's:
    // the field, then −, then +, the − to the left in its row and first in
    // the walk by Tab.
    void stepButtonsReadMinusThenPlus()
    {
        QVERIFY(OpenArena(QStringLiteral("Step buttons.kvpr")));
        // The place of each of the window's controls in its focus chain.
        QHash<const QWidget*, int> walked;
        int place = 0;
        for (QWidget* w = Window()->nextInFocusChain(); w && w != Window(); w = w->nextInFocusChain())
            walked.insert(w, place++);
        // The box layout under `layout` holding both, if any.
        std::function<QBoxLayout*(QLayout*, QWidget*, QWidget*)> holding = [&](QLayout* layout, QWidget* a,
                                                                               QWidget* b) -> QBoxLayout* {
            if (!layout)
                return nullptr;
            auto* box = qobject_cast<QBoxLayout*>(layout);
            if (box && box->indexOf(a) >= 0 && box->indexOf(b) >= 0)
                return box;
            for (int i = 0; i < layout->count(); ++i)
            {
                if (QBoxLayout* found = holding(layout->itemAt(i)->layout(), a, b))
                    return found;
            }
            return nullptr;
        };
        QStringList faults;
        int pairs = 0;
        for (QAbstractButton* minus : Window()->findChildren<QAbstractButton*>())
        {
            const QString name = minus->objectName();
            if (!name.contains(QLatin1String("Dec")) || !minus->parentWidget())
                continue;
            QString plusName = name;
            plusName.replace(plusName.indexOf(QLatin1String("Dec")), 3, QStringLiteral("Inc"));
            QAbstractButton* plus = nullptr;
            for (QAbstractButton* sibling :
                minus->parentWidget()->findChildren<QAbstractButton*>(plusName, Qt::FindDirectChildrenOnly))
                plus = sibling;
            if (!plus)
                continue;
            ++pairs;
            const QBoxLayout* row = holding(minus->parentWidget()->layout(), minus, plus);
            const bool across =
                row && (row->direction() == QBoxLayout::LeftToRight || row->direction() == QBoxLayout::RightToLeft);
            if (across && row->indexOf(minus) > row->indexOf(plus))
                faults << QStringLiteral("%1 sits right of %2").arg(name, plusName);
            if (walked.value(minus, -1) > walked.value(plus, -1))
                faults << QStringLiteral("Tab walks %1 before %2").arg(plusName, name);
        }
        QVERIFY2(pairs >= 20, qPrintable(QString::number(pairs)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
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

    // What the screen shows after a page switch through the toolbar is the
    // new page as it draws itself, whichever page was shown before: after a
    // venue element was added on the Venue page and the 3D plot page
    // follows, and after every switch from each page to each other one.
    void everySwitchShowsTheNewPage()
    {
        QVERIFY(OpenArena(QStringLiteral("Every switch.kvpr")));
        QCOMPARE(Pages()->count(), 9);
        QStringList faults;
        const auto show = [&](int page, const QString& after) {
            const QString fault = SwitchFault(page, after);
            if (!fault.isEmpty())
                faults << fault;
        };
        show(V::ViewVenue, QStringLiteral("start"));
        auto* quadrangular =
            Pages()->widget(V::ViewVenue)->findChild<QAbstractButton*>(QStringLiteral("btnAddTrapezoidalPlane"));
        QVERIFY(quadrangular);
        QTest::mouseClick(quadrangular, Qt::LeftButton);
        QCoreApplication::processEvents();
        show(V::View3dPlot, QStringLiteral("a venue element added"));
        for (int from = 0; from < Pages()->count(); ++from)
        {
            for (int to = 0; to < Pages()->count(); ++to)
            {
                if (to == from)
                    continue;
                show(from, QString::number(Pages()->currentIndex()));
                show(to, QString::number(from));
            }
        }
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The check of a switch fails where the screen shows the page before
    // it a moment longer (here a second, as a page that came only with its
    // diagrams' results would), whichever pages they are.
    void aSwitchTheScreenShowsLateIsCaught_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Each page after the one before it in the toolbar.
        const char* const pages[] = {
            "home", "venue", "sources", "alignment", "3D plot", "rigging plot", "devices", "snapshots", "parts list"};
        const int count = int(sizeof(pages) / sizeof(pages[0]));
        for (int to = 0; to < count; ++to)
        {
            const int from = (to + count - 1) % count;
            QTest::addRow("%s after %s", pages[to], pages[from]) << from << to;
        }
    }

    void aSwitchTheScreenShowsLateIsCaught()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QVERIFY(OpenArena(QStringLiteral("Every switch.kvpr")));
        const QString shownFirst = SwitchFault(from, QStringLiteral("start"));
        QVERIFY2(shownFirst.isEmpty(), qPrintable(shownFirst));
        auto freeze = std::make_unique<ScreenFreeze>(Window());
        QTimer::singleShot(1000, this, [&freeze] { freeze.reset(); });
        const QString late = SwitchFault(to, QString::number(from));
        QVERIFY2(late.contains(QLatin1String("show something else")), qPrintable(late));
        // Once the window repaints, the screen shows the page.
        QTRY_VERIFY(!freeze);
        const QString shownLate = ScreenFault(QStringLiteral("repainted"));
        QVERIFY2(shownLate.isEmpty(), qPrintable(shownLate));
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // After a project is read, the hidden OpenGL diagrams of the Rigging
    // plot page and of the dock draw once, one a turn of the event loop, so
    // that each has made its context before its page is first shown, and
    // the dock's venue views keep the bodies of the project read: the
    // switch to the devices page draws them without building them again.
    // The test makes its own start: the devices page shows the dock's venue
    // views (their section open), and the read happens on another page, so
    // that only the drawing while hidden builds the bodies of the project
    // read and makes the contexts that no diagram had before.
    void hiddenDiagramsDrawBeforeTheirPageIsShown()
    {
        auto* dock = reinterpret_cast<QWidget*>(Window()->GetSourceGroupsDockWidget());
        const QList<C3dVenueViewWidget*> venues = dock->findChildren<C3dVenueViewWidget*>();
        QVERIFY(!venues.isEmpty());
        const auto anyVenueShown = [&] {
            return std::any_of(venues.begin(), venues.end(), [](QWidget* venue) { return venue->isVisible(); });
        };
        Action(QStringLiteral("actionAmplifiersView"))->trigger();
        for (C3dVenueViewWidget* venue : venues)
        {
            for (QWidget* parent = venue->parentWidget(); parent; parent = parent->parentWidget())
            {
                if (auto* section = qobject_cast<DockWidget*>(parent))
                    section->SetCollapsed(false);
            }
        }
        QTRY_VERIFY(anyVenueShown());
        Action(QStringLiteral("actionSourcesView"))->trigger();
        QTRY_VERIFY(!anyVenueShown());
        const QList<OpenGLWidget*> diagrams = Pages()->widget(V::ViewRiggingPlot)->findChildren<OpenGLWidget*>();
        QVERIFY(diagrams.size() >= 3);
        QList<OpenGLWidget*> withoutContext;
        for (OpenGLWidget* diagram : diagrams)
        {
            if (!diagram->context())
                withoutContext << diagram;
        }
        QList<int> buildsBefore;
        for (C3dVenueViewWidget* venue : venues)
            buildsBefore << venue->GetMappingView()->GetDiagram()->RiggingBodyBuilds();

        QVERIFY(OpenArena(QStringLiteral("Hidden.kvpr")));
        auto ready = [&] {
            for (OpenGLWidget* diagram : withoutContext)
            {
                if (!diagram->isVisible() && !diagram->size().isEmpty() && !diagram->context())
                    return false;
            }
            for (int i = 0; i < venues.size(); ++i)
            {
                const C3dPlotMappingViewDiagramWidget* diagram = venues.at(i)->GetMappingView()->GetDiagram();
                if (!diagram->context() || diagram->RiggingBodyBuilds() == buildsBefore.at(i))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        // Cabinets placed after the project was read change the bodies;
        // the diagrams draw again once the window is updated.
        auto placed = [&] {
            for (const QSharedPointer<MainArrayController>& array : Groups()->GetMainArrays(true))
            {
                if (array->IsPlacementPending() || array->IsCalculating())
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(placed(), 60000);
        Window()->Update();
        QTRY_VERIFY_WITH_TIMEOUT(!Window()->IsPreparingHiddenDiagrams(), 60000);
        QList<int> builds;
        std::vector<std::unique_ptr<QSignalSpy>> pictures;
        for (C3dVenueViewWidget* venue : venues)
        {
            C3dPlotMappingViewDiagramWidget* diagram = venue->GetMappingView()->GetDiagram();
            builds << diagram->RiggingBodyBuilds();
            pictures.push_back(std::make_unique<QSignalSpy>(diagram, &QOpenGLWidget::frameSwapped));
        }
        Action(QStringLiteral("actionAmplifiersView"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(anyVenueShown(), 60000);
        for (int i = 0; i < venues.size(); ++i)
        {
            if (!venues.at(i)->isVisible())
                continue;
            // The switch's picture of the venue view.
            QTRY_VERIFY_WITH_TIMEOUT(pictures.at(size_t(i))->count() > 0, 60000);
            QCOMPARE(venues.at(i)->GetMappingView()->GetDiagram()->RiggingBodyBuilds(), builds.at(i));
        }
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // A window of the test's own beside the shared one, at the size the
    // pictures take; hidden at the end rather than closed, so that it
    // stores no page sizes in the settings later runs start from.
    static bool ShowOwnWindow(MainWindow& window)
    {
        window.Initialize();
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.resize(1400, 850);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // The pages whose first switch drew their OpenGL diagrams for the first
    // time (a context, the software rasteriser's programs) draw them while
    // hidden after a read too, so that no switch makes a context: in a
    // window of its own, no such page shown yet, every diagram of the page
    // has its context once the window has prepared them.
    void hiddenPagesDiagramsMakeTheirContexts_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("Sources") << int(V::ViewSources);
        QTest::newRow("Alignment") << int(V::ViewAlignment);
        QTest::newRow("3D plot") << int(V::View3dPlot);
        QTest::newRow("Rigging plot") << int(V::ViewRiggingPlot);
    }

    void hiddenPagesDiagramsMakeTheirContexts()
    {
        QFETCH(int, page);
        QVERIFY(OpenArena(QStringLiteral("HiddenPages.kvpr")));
        MainWindow window(&m_application);
        QVERIFY(ShowOwnWindow(window));
        const QWidget* shown = window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->widget(page);
        const QList<OpenGLWidget*> diagrams = shown->findChildren<OpenGLWidget*>();
        QVERIFY(!diagrams.isEmpty());
        window.Update();
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsPreparingHiddenDiagrams(), 60000);
        QVERIFY(!shown->isVisible());
        QStringList withoutContext;
        for (const OpenGLWidget* diagram : diagrams)
        {
            if (!diagram->context())
                withoutContext << QString::fromLatin1(diagram->metaObject()->className());
        }
        QVERIFY2(withoutContext.isEmpty(), qPrintable(withoutContext.join(QLatin1Char(' '))));
        // Laid out before: the page at the size its show gives it, and
        // every diagram the page's show shows given its size, where the
        // first visit gave it.
        auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        QCOMPARE(shown->size(), stack->contentsRect().size());
        QStringList notLaidOut;
        for (const OpenGLWidget* diagram : diagrams)
        {
            if (diagram->isVisibleTo(shown) && diagram->testAttribute(Qt::WA_PendingResizeEvent))
                notLaidOut << QString::fromLatin1(diagram->metaObject()->className());
        }
        QVERIFY2(notLaidOut.isEmpty(), qPrintable(notLaidOut.join(QLatin1Char(' '))));
        // Hidden, not closed: a close would store this window's page sizes
        // in the settings that later runs start from.
        window.hide();
    }

    // Every diagram's context is made once the window has prepared its
    // hidden diagrams; a venue imported on the Venue page and the 3D plot
    // page's first visit after it make none and destroy none (what is left
    // of that visit is the rasteriser's work for its first picture, inside
    // the context it has), and draw no picture offscreen.
    void venueImportAndThe3dPlotVisitMakeNoContext()
    {
        MainWindow window(&m_application);
        QVERIFY(ShowOwnWindow(window));
        QVERIFY(OpenArena(QStringLiteral("Import then 3D plot.kvpr")));
        const QString venueFile = m_folder.filePath(QStringLiteral("Import then 3D plot.kvjxv"));
        QVERIFY(m_application.ExportVenue(venueFile));
        window.Update();
        Window()->Update();
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsPreparingHiddenDiagrams() && !Window()->IsPreparingHiddenDiagrams(), 60000);
        auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        auto* venueAction = window.findChild<QAction*>(QStringLiteral("actionVenueView"));
        auto* plotAction = window.findChild<QAction*>(QStringLiteral("action3dPlotView"));
        QVERIFY(stack && venueAction && plotAction);
        venueAction->trigger();
        QTRY_VERIFY(stack->widget(V::ViewVenue)->isVisible());
        const auto* venuePage = qobject_cast<const VenueView*>(stack->widget(V::ViewVenue));
        QVERIFY(venuePage);
        QWidget* plot = stack->widget(V::View3dPlot);
        const QList<OpenGLWidget*> diagrams = plot->findChildren<OpenGLWidget*>();
        QVERIFY(!diagrams.isEmpty());
        QStringList withoutContext;
        int withContext = 0;
        for (const OpenGLWidget* diagram : diagrams)
        {
            if (diagram->context())
                ++withContext;
            else if (diagram->isVisibleTo(plot))
                withoutContext << QString::fromLatin1(diagram->metaObject()->className());
        }
        QVERIFY2(withoutContext.isEmpty(), qPrintable(withoutContext.join(QLatin1Char(' '))));

        // The contexts made so far were counted.
        const int madeBefore = OpenGLWidget::ContextsMade();
        QVERIFY(madeBefore >= withContext);
        const int destroyedBefore = OpenGLWidget::ContextsDestroyed();
        const int offscreenBefore = OpenGLWidget::OffscreenPictures();
        QList<int> picturesBefore;
        for (const OpenGLWidget* diagram : diagrams)
            picturesBefore << diagram->ScreenPictures();
        QVERIFY(m_application.ImportVenue(venueFile, /*rememberFolder=*/false).IsSuccess());
        TestSupport::EndTurn();
        QTRY_VERIFY(!venuePage->ViewsResetPending());
        plotAction->trigger();
        QVERIFY(plot->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(EveryShownDiagramDrewAnew(diagrams, picturesBefore), 60000);
        QCOMPARE(OpenGLWidget::ContextsMade() - madeBefore, 0);
        QCOMPARE(OpenGLWidget::ContextsDestroyed() - destroyedBefore, 0);
        QCOMPARE(OpenGLWidget::OffscreenPictures() - offscreenBefore, 0);
        m_application.SetChanged(false);
        // Hidden, not closed: a close would store this window's page sizes
        // in the settings that later runs start from.
        window.hide();
    }

    // The first visit of the Sources and the Alignment page, from the venue
    // page as a user goes, leaves the pictures of the page's OpenGL
    // diagrams to the paint after the switch and the source lists' editors
    // to the turn after that paint: the switch's own turn (the action's
    // trigger) draws no diagram, however the page lays itself out as it is
    // shown (each resize drew a whole picture of its own), and opens no
    // editor of a source list; the turns after it draw each diagram of the
    // page, open the editors of the lists' rows in view and give every row
    // of the dock's cabinet table its editors.
    void firstVisitLeavesPicturesAndEditorsToLaterTurns_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("action");
        QTest::newRow("Sources") << int(V::ViewSources) << QStringLiteral("actionSourcesView");
        QTest::newRow("Alignment") << int(V::ViewAlignment) << QStringLiteral("actionAlignmentView");
    }

    void firstVisitLeavesPicturesAndEditorsToLaterTurns()
    {
        QFETCH(int, page);
        QFETCH(QString, action);
        MainWindow window(&m_application);
        QVERIFY(ShowOwnWindow(window));
        // Read with the window on screen, as the program reads the project
        // it starts with.
        QVERIFY(OpenArena(QStringLiteral("FirstVisit.kvpr")));
        window.Update();
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsPreparingHiddenDiagrams(), 60000);
        auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        auto* trigger = window.findChild<QAction*>(action);
        auto* venue = window.findChild<QAction*>(QStringLiteral("actionVenueView"));
        QVERIFY(stack && trigger && venue);
        venue->trigger();
        QTRY_VERIFY(stack->widget(V::ViewVenue)->isVisible());
        const QWidget* shown = stack->widget(page);
        QVERIFY(!shown->isVisible());
        const QList<OpenGLWidget*> diagrams = shown->findChildren<OpenGLWidget*>();
        QVERIFY(!diagrams.isEmpty());
        QList<int> picturesBefore;
        for (const OpenGLWidget* diagram : diagrams)
            picturesBefore << diagram->ScreenPictures();
        // Rows with editors in every source list and cabinet table of the
        // window, shown or not: those the switch opened.
        QList<const TableView*> tables;
        for (const SourceGroupsTableView* table : window.findChildren<SourceGroupsTableView*>())
            tables << table;
        for (const LoudspeakerTableView* table : window.findChildren<LoudspeakerTableView*>())
            tables << table;
        auto editors = [&] {
            int count = 0;
            for (const TableView* table : tables)
                count += RowsWithEditors(table);
            return count;
        };
        const int editorsBefore = editors();

        trigger->trigger();
        QVERIFY(shown->isVisible());
        QStringList drawnInTheSwitch;
        for (int i = 0; i < diagrams.size(); ++i)
        {
            if (diagrams.at(i)->ScreenPictures() != picturesBefore.at(i))
                drawnInTheSwitch << QString::fromLatin1(diagrams.at(i)->metaObject()->className());
        }
        QVERIFY2(drawnInTheSwitch.isEmpty(), qPrintable(drawnInTheSwitch.join(QLatin1Char(' '))));
        QCOMPARE(editors(), editorsBefore);
        QTRY_VERIFY_WITH_TIMEOUT(EveryShownDiagramDrewAnew(diagrams, picturesBefore), 60000);
        QList<const SourceGroupsTableView*> lists;
        for (const SourceGroupsTableView* list : window.findChildren<SourceGroupsTableView*>())
        {
            if (list->isVisible() && list->model()->rowCount() > 0)
                lists << list;
        }
        QVERIFY(!lists.isEmpty());
        for (const SourceGroupsTableView* list : lists)
            QTRY_VERIFY(RowsWithEditors(list) > 0);
        for (const LoudspeakerTableView* cabinets : window.findChildren<LoudspeakerTableView*>())
        {
            if (cabinets->isVisible())
                QTRY_COMPARE(RowsWithEditors(cabinets), cabinets->model()->rowCount());
        }
        // Hidden, not closed: a close would store this window's page sizes
        // in the settings that later runs start from.
        window.hide();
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

    // Late, after the pictures: the map it runs and stops leaves the shared
    // application in a state that moves the dock's sections and the venue
    // view's zoom in the pictures of the tests after it.
    // Ctrl+Q while the 3D map runs: the page's live view stops its worker,
    // which reports a highest level of 0 as it stops, while the window is
    // destroyed. That report reaches nobody: the page that would show it
    // has lost its form by then.
    void closingDuringAMapReportsNothingToThePage()
    {
        QVERIFY(OpenArena(QStringLiteral("Closing.kvpr")));
        int heard = 0;
        {
            MainWindow window(&m_application);
            window.Initialize();
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->setCurrentIndex(V::View3dPlot);
            auto* live = window.findChild<C3dPlotMappingViewWidget*>(QStringLiteral("liveView3dPlot"));
            QVERIFY(live);
            auto* recalculate = window.findChild<QAbstractButton*>(QStringLiteral("pb3dPlotRecalculate"));
            QVERIFY(recalculate);
            recalculate->click();
            QVERIFY(live->GetRenderThread()->isRunning());
            m_application.SetChanged(false);
            QVERIFY(window.close());
            // Heard from here on: what the view reports while the window is
            // destroyed.
            connect(live, &C3dPlotMappingViewWidget::HighestSplChanged, &m_application, [&heard] { ++heard; });
        }
        QCOMPARE(heard, 0);
        QVERIFY(NewProject());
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

    // At the window's least width the toolbar's last blocks move into its
    // extension: Tab reaches it after the bar's last button, Space opens
    // it and shows them, Space again folds it, and Tab goes on from it.
    void toolbarExtensionOpensByKeys()
    {
        QVERIFY(OpenArena(QStringLiteral("Toolbar extension.kvpr")));
        const QSize before = Window()->size();
        TestSupport::ResizeShown(Window(), Window()->minimumSize());
        QTRY_COMPARE(Window()->size(), Window()->minimumSize());
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        auto* bar = Window()->findChild<QToolBar*>(QStringLiteral("mainToolBar"));
        QWidget* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        QTRY_VERIFY(extension->isVisible());
        Window()->GetAirAbsorptionSettingsButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), extension);
        // What the bar has no room for: the widgets of its hidden items.
        QList<QWidget*> folded;
        for (QAction* item : bar->actions())
        {
            QWidget* widget = bar->widgetForAction(item);
            if (widget && !widget->isVisible())
                folded << widget;
        }
        QVERIFY(!folded.isEmpty());
        const auto allShown = [&folded]() {
            return std::all_of(folded.cbegin(), folded.cend(), [](QWidget* w) { return w->isVisible(); });
        };
        QTest::keyClick(extension, Qt::Key_Space);
        QTRY_VERIFY(allShown());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(std::none_of(folded.cbegin(), folded.cend(), [](QWidget* w) { return w->isVisible(); }));
        QCOMPARE(QApplication::focusWidget(), extension);
        QTest::keyClick(extension, Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() != extension);
        QVERIFY2(!bar->isAncestorOf(QApplication::focusWidget()),
            qPrintable(TestSupport::DescribeWidget(QApplication::focusWidget())));
        TestSupport::ResizeShown(Window(), before);
    }

    // The toolbar's blocks keep their places whatever look was taken and
    // left meanwhile: a change of look lays the bar out anew.
    void toolbarKeepsItsPlacesAcrossLooks()
    {
        QVERIFY(OpenArena(QStringLiteral("Toolbar places.kvpr")));
        auto* bar = Window()->findChild<QToolBar*>(QStringLiteral("mainToolBar"));
        const auto places = [bar]() {
            QStringList each;
            for (QAction* item : bar->actions())
            {
                if (const QWidget* widget = bar->widgetForAction(item))
                    each << QStringLiteral("%1,%2").arg(widget->x()).arg(widget->width());
            }
            return each;
        };
        const bool day = m_application.GetPreferences()->IsDayMode();
        QTRY_VERIFY(bar->isVisible());
        const QStringList before = places();
        for (const bool look : {!day, day})
        {
            m_application.GetPreferences()->SetDayMode(look);
            QTRY_COMPARE(places(), before);
        }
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

    // In a window of a laptop's screen (1 366 x 768 less the title bar, and
    // a little less) and of a large one, the devices page's panel of the
    // main array shows the fields a crew works with (the start ID, the
    // input mode and source, "Configure amps") without scrolling: the wheel
    // that scrolls the panel turns the combo box under the pointer. The
    // fields come first, when the page shows at a new height of the window:
    // before the rows of a long list (which scrolls; a first start gives
    // the list all its rows) and before a 3D venue view the user left tall.
    void devicesPanelShowsItsFieldsWithoutScrolling_data()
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
        QTest::newRow("1 366 x 768") << QSize(1366, 738) << 0 << none << false;
        QTest::newRow("1 920 x 1 080") << QSize(1920, 1050) << 0 << none << false;
        QTest::newRow("1 366 x 700") << QSize(1366, 700) << 0 << none << false;
        QTest::newRow("1 366 x 700, the list left long") << QSize(1366, 700) << 0 << list << false;
        QTest::newRow("1 920 x 1 080, 40 main arrays") << QSize(1920, 1050) << 40 << list << false;
        QTest::newRow("1 366 x 768, 40 main arrays") << QSize(1366, 738) << 40 << list << false;
        QTest::newRow("1 920 x 1 080, 40 main arrays, the last selected") << QSize(1920, 1050) << 40 << list << true;
        QTest::newRow("1 366 x 768, 40 main arrays, the last selected") << QSize(1366, 738) << 40 << list << true;
        QTest::newRow("1 366 x 768, 40 main arrays, the last selected, the list short")
            << QSize(1366, 738) << 40 << none << true;
        QTest::newRow("1 920 x 1 080, the venue view left tall") << QSize(1920, 1050) << 0 << venue << false;
        QTest::newRow("1 366 x 768, the venue view left tall") << QSize(1366, 738) << 0 << venue << false;
    }
    void devicesPanelShowsItsFieldsWithoutScrolling()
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

    // The devices page's rule (its panel's fields before the list's rows)
    // holds on that page alone: each page with the dock keeps its own
    // division, and a page shown after the devices page lists as many rows
    // as it did before the visit there, or, shown for the first time, as it
    // does in a window that never showed the devices page. Each walk in a
    // window of its own, from the home page, with the dock's stored heights
    // removed.
    void dockListKeepsItsRowsAfterTheDevicesPage_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<int>("page");
        // The page shown first for the first time after the devices page.
        QTest::addColumn<bool>("devicesFirst");
        const std::pair<const char*, V::ViewType> pages[] = {{"sources", V::ViewSources},
            {"alignment", V::ViewAlignment}, {"3D plot", V::View3dPlot}, {"rigging plot", V::ViewRiggingPlot}};
        for (const QSize& size : {QSize(1920, 1050), QSize(1920, 1170)})
        {
            for (const auto& [name, view] : pages)
            {
                QTest::addRow("%s, devices, %s, %d x %d", name, name, size.width(), size.height() + 30)
                    << size << int(view) << false;
                QTest::addRow("devices, %s, %d x %d", name, size.width(), size.height() + 30)
                    << size << int(view) << true;
            }
        }
    }
    void dockListKeepsItsRowsAfterTheDevicesPage()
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

    // On every page each submenu a menu shows enabled opens by its letter
    // (Alt+F, I opens Import on the Venue page) and shows an entry; one
    // whose entries the page hides shows disabled, keeps its place, and
    // its letter opens nothing and leaves the menu open to go on in.
    void submenusOpenByTheirLettersOnEveryPage_data()
    {
        QTest::addColumn<int>("page");
        for (const V::ViewType page : {V::ViewHome, V::ViewVenue, V::ViewSources, V::ViewAlignment, V::View3dPlot,
                 V::ViewRiggingPlot, V::ViewDevices, V::ViewSnapshots, V::ViewPartList})
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(int(page)))) << int(page);
    }
    void submenusOpenByTheirLettersOnEveryPage()
    {
        QFETCH(int, page);
        const auto letter = [](const QString& text) {
            const int at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            return at < 0 ? QChar() : text.at(at + 1).toUpper();
        };
        const auto showsAnEntry = [](QMenu* menu) {
            for (QAction* action : menu->actions())
                if (action->isVisible() && !action->isSeparator())
                    return true;
            return false;
        };
        Pages()->setCurrentIndex(page);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QStringList faults;
        int opened = 0;
        for (QAction* title : Window()->menuBar()->actions())
        {
            QMenu* menu = title->menu();
            if (!menu || !title->isVisible() || letter(title->text()).isNull())
                continue;
            const int entries = menu->actions().size();
            QList<QAction*> enabledBefore;
            for (QAction* entry : menu->actions())
            {
                if (entry->menu() && entry->isEnabled())
                    enabledBefore << entry;
            }
            QTest::keyClick(Window()->windowHandle(), Qt::Key(letter(title->text()).unicode()), Qt::AltModifier);
            QTRY_VERIFY(menu->isVisible());
            QCOMPARE(menu->actions().size(), entries);
            for (QAction* entry : menu->actions())
            {
                QMenu* submenu = entry->menu();
                if (!submenu || !entry->isVisible())
                    continue;
                const QString where = UiUtilities::WithoutMnemonic(title->text()) + QStringLiteral(" > ")
                    + UiUtilities::WithoutMnemonic(entry->text());
                QTest::keyClick(menu, Qt::Key(letter(entry->text()).unicode()));
                if (!entry->isEnabled())
                {
                    if (showsAnEntry(submenu))
                        faults << where + QStringLiteral(" shows disabled with entries");
                    QCoreApplication::processEvents();
                    if (submenu->isVisible())
                        faults << where + QStringLiteral(" opened disabled");
                    if (!menu->isVisible())
                        faults << where + QStringLiteral(": its letter closed the menu");
                    if (!menu->isVisible())
                        QTest::keyClick(
                            Window()->windowHandle(), Qt::Key(letter(title->text()).unicode()), Qt::AltModifier);
                    QTRY_VERIFY(menu->isVisible());
                    continue;
                }
                if (!showsAnEntry(submenu))
                    faults << where + QStringLiteral(" shows no entry");
                if (!QTest::qWaitFor([submenu] { return submenu->isVisible(); }, 2000))
                {
                    faults << where + QStringLiteral(" did not open by its letter");
                    continue;
                }
                ++opened;
                QTest::keyClick(submenu, Qt::Key_Escape);
                QTRY_VERIFY(!submenu->isVisible());
            }
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
            // Closed, the menu leaves no submenu disabled for being empty:
            // the shortcuts of the entries another page shows there act.
            for (QAction* entry : enabledBefore)
            {
                if (!entry->isEnabled())
                    faults << UiUtilities::WithoutMnemonic(title->text()) + QStringLiteral(" > ")
                            + UiUtilities::WithoutMnemonic(entry->text()) + QStringLiteral(" stays disabled");
            }
        }
        QTest::keyClick(Window()->menuBar(), Qt::Key_Escape);
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(opened > 0);
    }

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
    // otherwise than it measured it.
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

    // A disabled entry looks disabled in every menu the window holds (the
    // menu bar's with their submenus, the toolbar's, the dock's and the
    // sections' "more" menus, the lists' context menus) and in Qt's own
    // context menu of a field, by day and by night, on every page: its
    // text is drawn in a colour no enabled entry's text has. Each menu is
    // opened as a user opens it, so that the submenus a page leaves empty
    // are disabled as they show.
    void disabledMenuEntriesLookDisabledOnEveryPage()
    {
        QVERIFY(OpenArena(QStringLiteral("Disabled menu entries.kvpr")));
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        // The colour an entry's text is drawn in: the grey of its place
        // farthest from the background, the commonest colour (the glyphs'
        // stems; their smoothed edges lie between; coloured icons are left
        // out).
        const auto textColour = [](const QImage& image, const QRect& place) {
            QHash<QRgb, int> counts;
            const QRect inside = place & image.rect();
            for (int y = inside.top(); y <= inside.bottom(); ++y)
            {
                for (int x = inside.left(); x <= inside.right(); ++x)
                    ++counts[image.pixel(x, y)];
            }
            QRgb background = 0;
            int most = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            {
                if (it.value() > most)
                    std::tie(background, most) = std::make_pair(it.key(), it.value());
            }
            QRgb text = background;
            int mostText = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            {
                const QRgb c = it.key();
                const bool grey = qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
                const int distance = std::abs(qGray(c) - qGray(background));
                if (grey && distance > 40 && distance > mostText)
                    std::tie(text, mostText) = std::make_pair(c, distance);
            }
            return QColor(text);
        };
        const bool dayMode = m_application.GetPreferences()->IsDayMode();
        QStringList faults;
        for (const bool day : {true, false})
        {
            m_application.GetPreferences()->SetDayMode(day);
            const QString look = day ? QStringLiteral("day") : QStringLiteral("night");
            QCoreApplication::processEvents();
            QHash<QRgb, QString> enabledColours;
            QList<std::pair<QString, QRgb>> disabled;
            int pictures = 0;
            for (int page = 0; page < Pages()->count(); ++page)
            {
                Pages()->setCurrentIndex(page);
                TestSupport::EndTurn();
                QList<QMenu*> menus = Window()->findChildren<QMenu*>();
                QScopedPointer<QMenu> fieldMenu;
                for (QLineEdit* field : Pages()->currentWidget()->findChildren<QLineEdit*>())
                {
                    if (field->isVisible() && !fieldMenu)
                    {
                        fieldMenu.reset(field->createStandardContextMenu());
                        menus << fieldMenu.data();
                    }
                }
                for (QMenu* menu : menus)
                {
                    QString where = UiUtilities::WithoutMnemonic(menu->title());
                    if (where.isEmpty())
                        where = menu == fieldMenu.data() ? QStringLiteral("a field's context menu")
                                                         : TestSupport::DescribeWidget(menu->parentWidget());
                    menu->popup(Window()->mapToGlobal(QPoint(40, 40)));
                    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
                    {
                        faults << QStringLiteral("%1, page %2: %3 did not open").arg(look).arg(page).arg(where);
                        continue;
                    }
                    const QImage image = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
                    bool holdsDisabled = false;
                    for (QAction* action : menu->actions())
                    {
                        if (!action->isVisible() || action->isSeparator() || action->text().isEmpty()
                            || action == menu->activeAction())
                            continue;
                        // The text only, right of an icon (a disabled
                        // icon is drawn in the same greys as its text).
                        QRect place = menu->actionGeometry(action);
                        if (!action->icon().isNull())
                            place.setLeft(
                                place.left() + menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu) + 8);
                        const QRgb colour = textColour(image, place).rgb();
                        const QString entry = QStringLiteral("%1, page %2: %3 > %4")
                                                  .arg(look)
                                                  .arg(page)
                                                  .arg(where, UiUtilities::WithoutMnemonic(action->text()));
                        // A submenu whose entry is disabled is disabled
                        // itself, and so are its entries.
                        if (action->isEnabled() && menu->isEnabled())
                        {
                            if (!enabledColours.contains(colour))
                                enabledColours.insert(colour, entry);
                        }
                        else
                        {
                            disabled.append({entry, colour});
                            holdsDisabled = true;
                        }
                    }
                    // The Home page's menus with disabled entries, to be
                    // looked at.
                    if (holdsDisabled && page == V::ViewHome)
                        QVERIFY(image.save(TestSupport::ReviewPicture(
                            QStringLiteral("menu_disabled_entries_%1_%2.png").arg(look).arg(++pictures))));
                    menu->hide();
                    QTRY_VERIFY(!menu->isVisible());
                }
            }
            // The Home page's File menu alone disables Import, Print and
            // Print preview.
            QVERIFY2(disabled.size() >= 3, qPrintable(QString::number(disabled.size())));
            for (const auto& [entry, colour] : disabled)
            {
                if (enabledColours.contains(colour))
                    faults << entry
                            + QStringLiteral(" is drawn in the colour %1 of %2")
                                  .arg(QColor(colour).name(), enabledColours.value(colour));
            }
        }
        m_application.GetPreferences()->SetDayMode(dayMode);
        Pages()->setCurrentIndex(V::ViewHome);
        m_application.SetChanged(false);
        for (const QString& fault : faults)
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(),
            qPrintable(QStringLiteral("%1 disabled entries drawn as enabled ones (above)").arg(faults.size())));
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
        // An installer that only records that it ran.
        const QString record = folder.filePath(QStringLiteral("installer-ran"));
        const QString helper = folder.filePath(QStringLiteral("fake-installer.sh"));
        QFile script(helper);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$1\" > \"" + QFile::encodeName(record) + "\"\n");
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
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
        // The event loop is told to end: the program's exec() returns.
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, []() { QCoreApplication::exit(1); });
        stuck.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        // The next run starts from the window's defaults again.
        QSettings().remove(QStringLiteral("MainWindow"));
        QSettings().remove(QStringLiteral("AppUpdate"));
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindow>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow.moc"
