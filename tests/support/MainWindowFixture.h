#pragma once

// The main window on the program's own application object, shared by the
// main window's test programs (each a topic of its own, run side by side):
// the helpers that picture, answer and count, and the fixture class with
// the steps the tests share.

#include "../application/ApplicationTestMain.h"
#include "../application/ExampleProjectCopies.h"
#include "Acoustics/UI/ArrivalTimesViewDiagramWidget.h"
#include "Acoustics/UI/SubArrayPhaseResponseDiagramWidget.h"
#include "Application/Controller/AppUpdateManager.h"
#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Application/Controller/WebUpdate.h"
#include "Application/UI/ApplicationUi.h"
#include "Application/UI/HomeView.h"
#include "Application/UI/MainWindow.h"
#include "Application/UI/MainWindowServices.h"
#include "Application/UI/PreferencesDialog.h"
#include "Application/UI/ProgressDialog.h"
#include "Application/UI/ProjectSettingsDialog.h"
#include "ArraysSettled.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Beamcraft/UI/BeamcraftDlg.h"
#include "CaptionFits.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Common/Controller/SplashScreen_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Devices/UI/ConfigureAmplifiersDialog.h"
#include "Devices/UI/LoudspeakerPatchingColumn.h"
#include "Devices/UI/SourceGroupPatchingTableModel.h"
#include "Devices/UI/SourceGroupPatchingTableView.h"
#include "Devices/UI/SourceGroupVeloxTableWidget.h"
#include "Devices/UI/TiltmarkDialog.h"
#include "DiagramResults.h"
#include "EditingKeys.h"
#include "FieldFits.h"
#include "FocusWalk.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "NextTurns.h"
#include "PaintedTexts.h"
#include "PanelFit.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Controller/ExampleProjectProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "RenderChecker.h"
#include "ReviewPictures.h"
#include "SharedViews/UI/C3dPlotMappingViewDiagramWidget.h"
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"
#include "SharedViews/UI/SourceGroupsTableView.h"
#include "ShownAsTyped.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/UI/SnapshotView.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/C3dVenueViewWidget.h"
#include "SourceGroups/UI/CouplingDialog.h"
#include "SourceGroups/UI/CouplingDialog.h"
#include "SourceGroups/UI/LevelOverDistanceViewDiagramWidget.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "SourceGroups/UI/MainArraySettingsWidget.h"
#include "SourceGroups/UI/PolarDiagramWidget.h"
#include "SourceGroups/UI/SourceGroupsDockTableView.h"
#include "SourceGroups/UI/SourceGroupsDockWidget.h"
#include "SourceGroups/UI/SubArrayTopViewDiagramWidget.h"
#include "SplMapping/Controller/C3dPlotRenderThread.h"
#include "TableEditors.h"
#include "TypedKeys.h"
#include "TypedPastTheEnds.h"
#include "Utility/UI/ActionPushButtonTrevalo.h"
#include "Utility/UI/AppProgressDialog.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/CompositorWarmUp.h"
#include "Utility/UI/CurrentCellFrame.h"
#include "Utility/UI/DockWidget.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/FoldingRows.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/OpenGLWidget.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"
#include "Utility/UI/ShownField.h"
#include "Utility/UI/StackedWidget.h"
#include "Utility/UI/TabDockWidget.h"
#include "Utility/UI/TrevaloMessageBox.h"
#include "Utility/UI/UiUtilities.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/UI/RoomSettingsWidget.h"
#include "Venue/UI/TrapezoidalPlaneItem.h"
#include "Venue/UI/TrapezoidalPlaneProfileItem.h"
#include "Venue/UI/VenueView.h"
#include "WindowSystem.h"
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
#include <QGraphicsScene>
#include <QGraphicsView>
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

namespace MainWindowTesting
{
// The title as the title bar shows it without unsaved changes.
inline QString ShownTitle(const QWidget* window)
{
    return QString(window->windowTitle()).remove(QStringLiteral("[*]"));
}

// The persistent editor of a patch table's cell, null where it has none.
inline QWidget* EditorOf(const QAbstractItemView* table, const QModelIndex& index)
{
    auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(table->itemDelegateForColumn(index.column()));
    return delegate ? delegate->GetEditorAt(index) : nullptr;
}

inline QImage Picture(const QIcon& icon, QIcon::Mode mode)
{
    return icon.pixmap(QSize(16, 16), mode).toImage();
}

inline QImage Picture(const QString& file)
{
    return QIcon(file).pixmap(QSize(16, 16)).toImage();
}

// A widget as the screen shows it: the X server's picture, the window's
// backing store as it was last put there, where a part the window left out
// of its last paint shows what was there before.
inline QImage ScreenPicture(QWidget* widget)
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
inline QImage DrawnPicture(QWidget* widget)
{
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->grab(QRect(at, widget->size())).toImage().convertToFormat(QImage::Format_RGB32);
}

// The share of the pixels that differ between two pictures of a widget (by
// more than a font version's shade); marked, when given, takes the first
// with the differing pixels in magenta.
inline double ShareDiffering(const QImage& a, const QImage& b, QImage* marked = nullptr)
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
inline QHash<QString, QString> ShownColours(const QWidget* page)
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
inline void AnswerNextBox(const QString& text, QStringList* seen, QStringList* shown = nullptr)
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
inline void PressReturnOnNextBox(QStringList* seen)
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
inline void EscapeNextDialog(const char* className, QStringList* seen)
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
// Waits until the Venue page's top and profile views hold at least that
// many of the venue's quadrangular planes, which they take in idle turns
// after the page's reset and show.
inline bool VenueViewsHoldTheirPlanes(const QWidget* page, int planes)
{
    const auto held = [page, planes] {
        const auto* top = page->findChild<QGraphicsView*>(QStringLiteral("gvRoom"));
        const auto* profile = page->findChild<QGraphicsView*>(QStringLiteral("gvRoomProfile"));
        if (!top || !profile || !top->scene() || !profile->scene())
            return false;
        int inTop = 0;
        for (QGraphicsItem* item : top->scene()->items())
            inTop += dynamic_cast<TrapezoidalPlaneItem*>(item) != nullptr ? 1 : 0;
        int inProfile = 0;
        for (QGraphicsItem* item : profile->scene()->items())
            inProfile += dynamic_cast<TrapezoidalPlaneProfileItem*>(item) != nullptr ? 1 : 0;
        return inTop >= planes && inProfile >= planes;
    };
    return QTest::qWaitFor(held, 20000);
}

// Waits until the main arrays have settled and each diagram on show that
// computes on the thread pool shows the result of its state as it is now.
inline bool DiagramsHaveTheirResults(QWidget* window, SourceGroupsManager* groups)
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
inline bool EveryShownDiagramDrewAnew(const QList<OpenGLWidget*>& diagrams, const QList<int>& picturesBefore)
{
    for (int i = 0; i < diagrams.size(); ++i)
    {
        const OpenGLWidget* diagram = diagrams.at(i);
        if (diagram->isVisible() && !diagram->size().isEmpty() && diagram->ScreenPictures() == picturesBefore.at(i))
            return false;
    }
    return true;
}

} // namespace MainWindowTesting

using namespace MainWindowTesting;

class MainWindowFixture : public QObject
{
    // The share of a page's pixels that the screen may show otherwise than
    // the page draws itself: glyphs that an OpenGL diagram draws anew for
    // a picture differ in their edges (0.6 % of the 3D plot page). Any two
    // pages differ in more than 10 %.
    static constexpr double MaxShownOtherwise = 0.02;

public:
    explicit MainWindowFixture(Application& application) : m_application(application) {}

protected:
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
    // A group of the kind, of the series named (the kind's first where none
    // is) and of count cabinets; null where one could not be made.
    QSharedPointer<SourceGroup_Abstract> AddGroup(Trevalo::SourceGroupType kind, const QString& series, int count)
    {
        const QSharedPointer<SourceGroup_Abstract> group = Groups()->AddSourceGroup(kind);
        PluginProvider* plugins = PluginProvider::GetInstance();
        QObject* plugin = series.isEmpty() ? plugins->GetPlugins(kind).value(0) : plugins->GetPlugin(series);
        if (!group || !plugin)
            return QSharedPointer<SourceGroup_Abstract>();
        group->SetLoudspeakerSeries(plugin);
        group->SetLoudspeakerCount(count);
        return group;
    }
    // A plane and a cuboid of their first shapes in the project's venue.
    bool AddAPlaneAndACuboid()
    {
        VenueManager* venue = m_application.GetProject()->GetVenueManager();
        for (const auto type : {kelvon::Venue::Trapezoidal, kelvon::Venue::Cuboid})
        {
            RoomObject* element = venue->CreateRoomObject(type);
            if (!element)
                return false;
            venue->AddRoomObject(element);
        }
        return true;
    }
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

    // Opens every folded section (a panel of the page or of the dock) the
    // window shows: a sweep of what the page shows counts what they hold.
    void UnfoldSections()
    {
        for (DockWidget* section : Window()->findChildren<DockWidget*>())
        {
            if (section->isVisible() && section->IsCollapsed())
                section->SetCollapsed(false);
        }
        QCoreApplication::processEvents();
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
        // A folded section's texts are still the page's.
        UnfoldSections();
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

    // Waits until what the last step set off has settled: the diagrams
    // have their results, the venue's views their items (and their planes
    // the cuts of the aiming they draw), and no turn holds more work for
    // the window's layouts.
    bool Settle()
    {
        const auto venueViewsReset = [this] {
            const QList<VenueView*> venues = Window()->findChildren<VenueView*>();
            return std::none_of(
                venues.cbegin(), venues.cend(), [](const VenueView* venue) { return venue->ViewsResetPending(); });
        };
        if (!DiagramsHaveTheirResults(Window(), Groups())
            || !QTest::qWaitFor(venueViewsReset, TestSupport::DiagramResultTimeoutMs))
            return false;
        for (int turn = 0; turn < 3; ++turn)
            TestSupport::EndTurn();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return true;
    }

    // The page shown the user's way, by its action, once what its show set
    // off has settled.
    bool ShowSettled(int page)
    {
        QAction* action = Window()->GetChangeViewAction(V::ViewType(page));
        if (!action)
            return false;
        action->trigger();
        TestSupport::EndTurn();
        return Pages()->currentIndex() == page && Settle();
    }

    // The window shown, before each program's first test.
    void ShowWindow()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(Window());
        Window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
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
};
