/*
 * Opens the program's dialogs, lists, tips and pages in the day and the night look, measures the
 * contrast of their texts, walks the keyboard focus through them, and tests the style sheets and
 * the palette directly. A test chooses a look by setting the day mode in the toolkit's preferences
 * and then calling applyStyleSheet; the first without the second leaves the widgets as they were.
 * For the contrast test a builder returns a Look, a shown window with named areas in its
 * coordinates, which are turned into pixels of the grabbed picture and measured. The project
 * fixture is new for each data row, while the sheet and palette belong to the application and last
 * until the next switch.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "../support/EditingKeys.h"
#include "../support/FocusWalk.h"
#include "../support/ReviewPictures.h"
#include "../support/TextContrast.h"
#include "../widgets/WidgetTestSupport.h"
#include "Application/Controller/Application.h"
#include "Application/UI/PreferencesDialog.h"
#include "Application/UI/ApplicationUpdateDialog.h"
#include "Application/UI/PasswordDialog.h"
#include "Application/UI/ProjectSettingsDialog.h"
#include "Application/UI/SystemInfoDialog.h"
#include "Application/UI/WebUpdateStartDialog.h"
#include "Devices/UI/ConfigureAmplifiersDialog.h"
#include "SourceGroups/UI/CouplingDialog.h"
#include "Application/Controller/FileDialogs.h"
#include "Application/UI/PrintPreviewDialog.h"
#include "Application/UI/ProgressDialog.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/UI/TiltmarkDialog.h"
#include "Utility/UI/AppProgressDialog.h"
#include "../venuevault/VenueWindowFixture.h"
#include "VenueVault/VenueVault/UI/VenueDbCentralWidget.h"
#include "VenueVault/VenueVault/UI/VenueDbDialog.h"
#include "Application/UI/MainWindow.h"
#include "Application/UI/TrevaloStyle.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/Printout.h"
#include "Utility/UI/TrevaloMessageBox.h"
#include "Utility/UI/ViewTitle.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QtMath>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableView>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace
{
// WCAG's least contrast of normal text with its background.
constexpr double LeastContrast = 4.5;
// A disabled control is dimmed on purpose, but stays legible.
constexpr double LeastDisabledContrast = 3.0;
// Fewer differing pixels than this and the area holds no text.
constexpr int LeastTextPixels = 12;
// Left out at each edge of a framed field: its frame and padding.
constexpr int FieldInset = 4;

// Where the pictures of the looks are written for a person to look at.
QString ReviewPath(const QString& name)
{
    QString file = name;
    // A run of other characters becomes one hyphen, so a data tag can serve as a file name: "a
    // tool tip by day" gives "a-tool-tip-by-day.png".
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    return TestSupport::ReviewPicture(file + QStringLiteral(".png"), QStringLiteral("readablelooks"));
}

// Walks a window both ways from where its focus is, then each other tab
// of its shown tab widgets from the tab's bar: each tab is a page of the
// window of its own. Each walk's first pictures go to the review folder.
QStringList WalkEveryTab(QWidget* window, const QStringList& readsOtherwise = {})
{
    // Makes the callback that a walk hands its pictures to. The inner lambda copies the label,
    // because it is used after this call has returned. The picture comes as a function, which is
    // called just for the steps numbered below 6, so the later steps are not saved.
    const auto save = [](const QString& what) {
        return [what](int tab, const TestSupport::WindowPicture& shown) {
            if (tab < 6)
                (void)shown().save(ReviewPath(
                    QStringLiteral("focus %1%2 %3").arg(QString::fromLatin1(QTest::currentDataTag()), what).arg(tab)));
        };
    };
    // Looked at first, while the focus is still where the window put it; the walk in the next line
    // moves it.
    QStringList faults = TestSupport::FocusStartsOffTheDefault(window);
    faults << TestSupport::WalkTheFocus(window, 20, save(QString()), /*bothWays=*/true, readsOtherwise);
    faults << TestSupport::ButtonsKeysCannotReach(window);
    QList<QTabWidget*> shownTabs;
    // The shown tab widgets are gathered before a page is switched. Switching changes which
    // widgets are visible, so a test of visibility made during the loop below would depend on the
    // page that happens to be open.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
    {
        if (tabs->isVisible())
            shownTabs << tabs;
    }
    for (QTabWidget* tabs : shownTabs)
    {
        const int shown = tabs->currentIndex();
        for (int index = 0; index < tabs->count(); ++index)
        {
            // The page already open was covered by the walk above. A disabled or hidden tab is
            // passed over, as a user cannot open it either.
            if (index == shown || !tabs->isTabEnabled(index) || !tabs->isTabVisible(index))
                continue;
            tabs->setCurrentIndex(index);
            // Each page's walk starts from the tab bar, so its result does not depend on where the
            // walk before it ended. The events are processed to let the new page be shown and laid
            // out first.
            tabs->tabBar()->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            // The ampersand that marks a tab's shortcut letter is taken out, so that a fault names
            // the tab as it is read on the screen.
            const QString name = tabs->tabText(index).remove(QLatin1Char('&'));
            // The exceptions in readsOtherwise are not handed on here: they hold for the first
            // walk of the window, and the other tabs are judged without them.
            QStringList onTheTab =
                TestSupport::WalkTheFocus(window, 20, save(QStringLiteral(" tab %1").arg(index)), /*bothWays=*/true);
            onTheTab << TestSupport::ButtonsKeysCannotReach(window);
            for (const QString& fault : onTheTab)
                faults << QStringLiteral("On the tab \"%1\": %2").arg(name, fault);
        }
        // Opens the page the tab widget was found with, so that the next one in the list is walked
        // with the window as it was at the start.
        tabs->setCurrentIndex(shown);
    }
    return faults;
}

// The widget's rectangle in the coordinates of the window that holds it.
QRect InWindow(const QWidget* widget, const QRect& rect)
{
    // A widget at (10, 20) in its window turns the rectangle's corner (4, 4) into (14, 24). For a
    // widget that is itself the window the offset is zero.
    return rect.translated(widget->mapTo(widget->window(), QPoint(0, 0)));
}

// The inside of a framed widget, in its window's coordinates. The frame has to stay out, or its
// line would be measured as if it were text: a field of 100 by 22 leaves 92 by 14. Buttons and the
// tool tip are measured with it as well.
QRect FieldArea(const QWidget* field)
{
    return InWindow(field, field->rect().adjusted(FieldInset, FieldInset, -FieldInset, -FieldInset));
}

// The text part of a combo box: its frame, padding and arrow left out.
QRect ComboArea(const QComboBox* box)
{
    // The arrow is taken to be as wide as the box is high. A box of 165 by 22 thus leaves an area
    // 139 wide, 165 less 4 on the left and 22 on the right.
    const int arrow = box->height();
    return InWindow(box, box->rect().adjusted(FieldInset, FieldInset, -arrow, -FieldInset));
}

// The text part of a spin box: its editor without the buttons.
QRect SpinArea(const QAbstractSpinBox* box)
{
    // A spin box keeps its text in a line edit of its own, and that child's rectangle already ends
    // before the buttons. One pixel less at each edge is enough here, as the frame belongs to the
    // spin box.
    const QLineEdit* editor = box->findChild<QLineEdit*>();
    return InWindow(editor, editor->rect().adjusted(1, 1, -1, -1));
}

// An area in the widgets' coordinates as pixels of a rendering, which
// holds more of them than the widget has coordinates at a scale factor.
QRect InPixels(const QRect& area, qreal ratio)
{
    // Rounds inwards, so that just the pixels lying wholly in the area are taken and none of a
    // neighbour's. QRect's right and bottom are the last coordinates inside, hence one is added
    // before scaling and taken off after it. At a ratio of 1.5 the columns 3 to 7 cover 4.5 to 12
    // and become the pixels 5 to 11.
    return QRect(QPoint(qCeil(area.left() * ratio), qCeil(area.top() * ratio)),
        QPoint(qFloor((area.right() + 1) * ratio) - 1, qFloor((area.bottom() + 1) * ratio) - 1));
}

// The inside of a check box's or a radio button's box, where its mark is.
QRect IndicatorArea(const QAbstractButton* button, QStyle::SubElement element)
{
    // The style is asked where it puts the box, with an option filled from the button's present
    // state. The answer is in the button's coordinates; two pixels less at each edge leave the
    // box's frame out, so that the mark is measured and not the outline.
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect box = button->style()->subElementRect(element, &option, button);
    return InWindow(button, box.adjusted(2, 2, -2, -2));
}

// The row of an item view that shows the text, in the window's coordinates.
QRect ItemArea(const QAbstractItemView* view, const QModelIndex& index)
{
    // An item view gives its rows' rectangles in the coordinates of its viewport. They are
    // therefore mapped from the viewport and not from the view, whose frame and header would shift
    // them.
    return InWindow(view->viewport(), view->visualRect(index).adjusted(1, 1, -1, -1));
}

// Looks through the rows directly below the view's root index for one whose first column has
// exactly this text, and gives that row's cell in the wanted column. The index is invalid when
// there is no such row, which the file dialog's builder takes as a sign that the folder is not
// read yet. The view needs a model.
QModelIndex FindRow(const QAbstractItemView* view, const QString& text, int column)
{
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
    {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        if (index.data().toString() == text)
            return index.sibling(row, column);
    }
    return {};
}

// The warnings RecordUndrawn has kept. They stand outside the test class because a Qt message
// handler is a plain function and has no object to store them in. The contrast test empties the
// list before it opens a look.
QStringList& Undrawn()
{
    static QStringList messages;
    return messages;
}

// The handler that was installed before RecordUndrawn. RecordUndrawn passes the messages on to it,
// and the contrast test installs it again afterwards.
QtMessageHandler& PreviousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Keeps the style's warnings of controls it leaves undrawn; every message
// goes on to the test's own handler.
void RecordUndrawn(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("not handled")))
        Undrawn() << message;
    // The slot is null until the test has stored the handler it replaced, so a message that comes
    // before that is not passed on.
    if (PreviousHandler())
        PreviousHandler()(type, context, message);
}

// A page of its own class, as every page is: the sheets draw the
// background of a plain QWidget by themselves, of a derived one only when
// it asks for it.
class PlainPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// What is looked at: a window and the areas of it that hold text.
struct Look
{
    // Deletes what the builder made once the look goes out of scope, also after a builder has
    // given up early. It need not be the window looked at: for the series list it is the panel
    // behind the pop-up, and for the tool tip the widget the tip belongs to.
    std::unique_ptr<QWidget> owner;
    // Not owned through this pointer. It stays null when the pop-up or the tip never came up.
    QWidget* window = nullptr;
    // Each name goes into the message of a failure; each rectangle is in the coordinates of the
    // window above. A builder that gives up leaves the list empty, and the test takes that as a
    // failure.
    QList<QPair<QString, QRect>> areas;
};

// The places the contrast test opens. A value travels through the data table as an int and is cast
// back in the test. A new one needs a row in the table and a case in Open, which otherwise returns
// an empty Look.
enum Place
{
    OpenFileDialog,
    PrintDialog,
    PrintDialogOptions,
    ProjectSettingsFields,
    SeriesDropDownList,
    UpdateIntervalBox,
    ControlsTogglePairs,
    ToolTip,
    LoadHeaders,
    PageHeading,
};
} // namespace

// Every dialog and widget class reads in the day and in the night look:
// its text contrasts with the background it is drawn on.
class TestReadableLooks : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test class. The day mode is set in the preferences of its application,
    // whereas the dialogs are built with the application of m_fixture.
    TestSupport::ToolkitFixture m_toolkit;
    // Made by init and dropped by cleanup, so it is null outside a running test function.
    std::unique_ptr<TestSupport::ProjectFixture> m_fixture;
    // Holds the two project files that the file dialogs list; it is removed with the test object.
    QTemporaryDir m_folder;

    Look Open(Place place);
    Look OpenFileDialogLook();
    Look OpenPrintDialogLook(Place place);
    Look OpenProjectSettingsLook();
    Look OpenSeriesListLook();
    Look OpenPreferencesLook(Place place);
    Look OpenToolTipLook();
    Look OpenLoadHeadersLook();
    Look OpenPageHeadingLook();

private slots:
    void initTestCase()
    {
        // The program's own style under the sheets.
        QApplication::setStyle(new TrevaloStyle);
        QVERIFY(m_folder.isValid());
        // The files stay empty, as the file dialogs need nothing but their names. Two are needed:
        // the focus walk waits until the list has at least two rows, and the contrast test
        // measures the row of Stadium.kvpr.
        for (const char* name : {"Arena.kvpr", "Stadium.kvpr"})
        {
            QFile file(m_folder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    // Qt Test calls init before and cleanup after every data row, so a project changed by one row,
    // such as by added units or a new name, does not reach the next.
    void init() { m_fixture = std::make_unique<TestSupport::ProjectFixture>(); }
    void cleanup()
    {
        // The tip is a window of Qt's own that the Look does not delete. It is hidden here so that
        // it does not stand over what the next row opens.
        QToolTip::hideText();
        m_fixture.reset();
    }

    // Ten places in two looks give twenty rows. The tag, such as "a tool tip by night", also
    // becomes the name of the picture in the review folder.
    void textContrastsWithItsBackground_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<int>("place");
        const QList<QPair<const char*, Place>> places{
            {"the file dialog of File > Open", OpenFileDialog},
            {"the print dialog", PrintDialog},
            {"the print dialog's options", PrintDialogOptions},
            {"the project settings' name and author", ProjectSettingsFields},
            {"the series drop-down list", SeriesDropDownList},
            {"the preferences' update interval", UpdateIntervalBox},
            {"the preferences' toggle pairs", ControlsTogglePairs},
            {"a tool tip", ToolTip},
            {"the load headers of the Sources page", LoadHeaders},
            {"a page's heading in the window's page stack", PageHeading},
        };
        for (const bool dayMode : {false, true})
        {
            for (const auto& place : places)
            {
                QTest::newRow(qPrintable(
                    QStringLiteral("%1 by %2")
                        .arg(QLatin1String(place.first), dayMode ? QStringLiteral("day") : QStringLiteral("night"))))
                    << dayMode << int(place.second);
            }
        }
    }

    void textContrastsWithItsBackground()
    {
        QFETCH(bool, dayMode);
        QFETCH(int, place);
        m_toolkit.m_application.m_preferences.SetDayMode(dayMode);
        ApplicationStyle::applyStyleSheet();
        // A control the style cannot draw is left out of the picture, with
        // a warning.
        Undrawn().clear();
        PreviousHandler() = qInstallMessageHandler(RecordUndrawn);
        Look look = Open(Place(place));
        // A missing window gives a null picture here and is judged further down. A check at this
        // point would return from the test with RecordUndrawn still installed.
        QImage image = look.window ? look.window->grab().toImage() : QImage();
        // The recording covers the opening as well as the grab, since both of them paint. The old
        // handler comes back before the first check, because a failing check leaves the function
        // at once.
        qInstallMessageHandler(PreviousHandler());
        QVERIFY2(Undrawn().isEmpty(), qPrintable(Undrawn().join(QLatin1Char('\n'))));
        QVERIFY(look.window);
        QVERIFY(!look.areas.isEmpty());
        // Saved before the measuring, so that the picture of a look that fails can be looked at
        // too.
        image.save(ReviewPath(QString::fromLatin1(QTest::currentDataTag())));
        for (const auto& area : look.areas)
        {
            const TestSupport::TextContrast contrast =
                TestSupport::MeasureTextContrast(image, InPixels(area.second, image.devicePixelRatio()));
            const QString what = area.first + QStringLiteral(": ") + contrast.Describe();
            // The number of text pixels is checked before the ratio: an area in which no text was
            // drawn says nothing about contrast and must not pass for that reason.
            QVERIFY2(contrast.textPixels >= LeastTextPixels, qPrintable(what));
            QVERIFY2(contrast.ratio >= LeastContrast, qPrintable(what));
        }
    }

    // Tab walks the focus through a dialog, and each step shows where it
    // went, by day and by night (and at scale 2 in the twin run): the
    // picture changes with every Tab, and a control looks otherwise with
    // the focus than without it, apart from a default button's mark.
    void tabShowsWhereTheFocusIsInADialog_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<QString>("dialog");
        for (const bool dayMode : {true, false})
        {
            // 26 dialogs in two looks give 52 rows. The test picks its branch by these names, by
            // the whole name or by its start or end. A new name needs a branch of its own there,
            // since one that fits none falls through to the last else and shows the message box
            // again.
            for (const char* dialog :
                {"preferences", "project settings", "message box", "system information", "password", "web update start",
                    "application update", "configure amplifiers", "coupling", "Tiltmark without units",
                    "Tiltmark with units", "venue database", "progress", "progress with Cancel", "update download",
                    "print preview", "print", "print with its options", "printer properties", "page setup",
                    "print progress", "colour", "open file", "save file", "password input", "about"})
                QTest::addRow("%s by %s", dialog, dayMode ? "day" : "night") << dayMode << QString::fromLatin1(dialog);
        }
    }

    void tabShowsWhereTheFocusIsInADialog()
    {
        QFETCH(bool, dayMode);
        QFETCH(QString, dialog);
        m_toolkit.m_application.m_preferences.SetDayMode(dayMode);
        ApplicationStyle::applyStyleSheet();
        // Steps of Qt's own dialogs that read by columns their layouts make
        // without a widget to hold each (the check reads columns by the
        // widgets holding them), taken as they are: Qt's order reads each
        // column down before the one to its right, as the eye reads them.
        QStringList readsOtherwise;
        if (dialog.endsWith(QLatin1String(" file")))
            // Name and type in a column, the buttons in one box beside both:
            // from the type field (the lower row) to the box's first button.
            readsOtherwise << QStringLiteral("buttonBox/QPushButton#[]");
        else if (dialog == QLatin1String("colour"))
            // The wells and their buttons in the left column, the picker's
            // values on the right; those in two columns, hue, saturation and
            // value, then red, green and blue.
            readsOtherwise << QStringLiteral("QSpinBox#[]");
        // Most branches just fill this pointer, and the end of the function shows the window and
        // walks it. The branches for dialogs that run their own loop, and the one for the print
        // progress, do their walk themselves and return with it still null.
        std::unique_ptr<QWidget> window;
        if (dialog == QLatin1String("preferences"))
            window.reset(new PreferencesDialog(&m_fixture->application, nullptr));
        else if (dialog == QLatin1String("project settings"))
            window.reset(new Trevalo::ProjectSettingsDialog(&m_fixture->application, nullptr));
        else if (dialog == QLatin1String("system information"))
            window.reset(new SystemInfoDialog(&m_fixture->application, nullptr, nullptr));
        else if (dialog == QLatin1String("password"))
            window.reset(new Trevalo::PasswordDialog(QStringLiteral("Trevalo"), nullptr));
        else if (dialog == QLatin1String("web update start"))
            window.reset(new WebUpdateNamespace::WebUpdateStartDialog(nullptr));
        else if (dialog == QLatin1String("application update"))
            window.reset(new WebUpdateNamespace::ApplicationUpdateDialog(nullptr));
        else if (dialog == QLatin1String("configure amplifiers"))
            window.reset(new ConfigureAmplifiersDialog(&m_fixture->application, nullptr));
        else if (dialog == QLatin1String("coupling"))
            window.reset(new kvDialogs::CouplingDialog(0.0, 0.0, QStringLiteral("Coupling"), dayMode, nullptr));
        else if (dialog.startsWith(QLatin1String("Tiltmark")))
        {
            // "Tiltmark without units" does not end in "with units", so the units are added for
            // the other row only. They are added before the dialog is built, which then opens on a
            // project that has them.
            if (dialog.endsWith(QLatin1String("with units")))
            {
                for (int unit = 0; unit < 3; ++unit)
                    QVERIFY(m_fixture->project.GetDevicesManager()->AddTiltmark());
            }
            window.reset(new Trevalo::TiltmarkDialog(&m_fixture->application, nullptr));
        }
        else if (dialog == QLatin1String("venue database"))
        {
            auto* venues = new kelvon::Ui::VenueDatabase::VenueDbDialog(nullptr);
            venues->SetDayMode(dayMode);
            // With venues in its list: the list is one stop both ways, its
            // cells neither walked nor selected (Shift+Tab went round them).
            auto* connector = new FakeConnector;
            VenueWindowFixture::Fill(*connector);
            QVERIFY(venues->ConnectVdb(connector));
            // The signal is sent by hand, as the dialog has not been shown at this point. The wait
            // below lasts until the list's model has the three venues, so that the walk meets a
            // filled list and not an empty one.
            emit venues->GetCentralWidget()->WindowOpened();
            auto* list = venues->findChild<QTableView*>(QStringLiteral("tvVenues"));
            QVERIFY(list);
            QTRY_VERIFY(list->model() && list->model()->rowCount() == 3);
            window.reset(venues);
        }
        else if (dialog.startsWith(QLatin1String("progress with")) || dialog == QLatin1String("progress"))
        {
            auto* progress = new AppProgressDialog(nullptr);
            progress->SetStatusText(QStringLiteral("Reading project ..."));
            // The two rows are opposites: the plain one shows an enabled OK button and cannot be
            // cancelled, the other can be cancelled and shows no OK button. Both stand at 40 of
            // 100.
            progress->SetCancellable(dialog != QLatin1String("progress"));
            progress->SetProgressInformation(0, 100, 40, /*visible=*/true,
                /*okVisible=*/dialog == QLatin1String("progress"),
                /*okEnabled=*/true);
            window.reset(progress);
        }
        else if (dialog == QLatin1String("update download"))
            window.reset(
                new WebUpdateNamespace::ProgressDialog(WebUpdateNamespace::ProgressDialog::ProgressDialogModeCaller,
                    QStringLiteral("Downloading"), QStringLiteral("Cancel"), 0, 100, nullptr));
        else if (dialog == QLatin1String("print preview"))
        {
            auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
            auto* preview = new PrintPreviewDialog(printer.get(), nullptr, Qt::WindowFlags());
            // The dialog works with a bare pointer to the printer, so the printer has to outlive
            // it. The lambda holds a share of it, and destroyed is emitted by QObject's
            // destructor, after the dialog's own destructor has run. The print dialog below is
            // tied to its printer in the same way.
            connect(preview, &QObject::destroyed, [printer]() mutable { printer.reset(); });
            window.reset(preview);
        }
        else if (dialog.startsWith(QLatin1String("print with")) || dialog == QLatin1String("print"))
        {
            auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
            auto* print = new TrevaloPrintDialog(printer.get(), nullptr);
            connect(print, &QObject::destroyed, [printer]() mutable { printer.reset(); });
            window.reset(print);
            if (dialog != QLatin1String("print"))
            {
                // Its Options button shows the options' tabs below.
                print->show();
                QVERIFY(QTest::qWaitForWindowExposed(print));
                QPushButton* options = nullptr;
                for (QPushButton* button : print->findChildren<QPushButton*>())
                {
                    // Found by the start of its text, the shortcut's ampersand included, so that
                    // what follows the word does not matter.
                    if (button->text().startsWith(QLatin1String("&Options")))
                        options = button;
                }
                QVERIFY(options);
                options->click();
                // The walk covers the tabs of shown tab widgets only. Without this wait it could
                // begin before the options are there and leave their tabs out.
                QTRY_VERIFY(print->findChild<QTabWidget*>() && print->findChild<QTabWidget*>()->isVisible());
            }
        }
        else if (dialog == QLatin1String("colour"))
        {
            // As the colour pickers of the venue's elements ask for one.
            auto* colours = new QColorDialog(Qt::red, nullptr);
            colours->setOption(QColorDialog::DontUseNativeDialog);
            window.reset(colours);
        }
        else if (dialog.endsWith(QLatin1String(" file")) || dialog == QLatin1String("password input")
            || dialog == QLatin1String("printer properties") || dialog == QLatin1String("page setup"))
        {
            // These run their own loop: the walk runs in it, once the
            // dialog is ready (a file dialog once it shows its folder).
            const bool files = dialog.endsWith(QLatin1String(" file"));
            // The lambda below writes to these locals through references. That holds because the
            // timer and the calls that block are both inside this branch, so the locals outlive
            // each turn of the timer.
            QStringList faults;
            bool walked = false;
            std::unique_ptr<QPrinter> printer;
            std::unique_ptr<QDialog> print;
            QTimer poll;
            // The calls further down return only when their dialog is closed. The timer keeps
            // firing in the dialog's own event loop, and so the walk can be started from there, 20
            // milliseconds after one look at the next.
            poll.setInterval(20);
            connect(&poll, &QTimer::timeout, &poll, [&]() {
                auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                // For the printer's properties and the page setup a dialog of ours stands behind
                // the one to be walked. It is told apart by its pointer, and the timer goes on
                // waiting for the one opened from it.
                if (!modal || (print && modal == print.get()))
                    return;
                if (files)
                {
                    auto* list = modal->findChild<QListView*>(QStringLiteral("listView"));
                    // The folder is read in the background. With fewer than two rows the project
                    // files are not both listed yet, and a walk would meet a list that still
                    // changes.
                    if (!list || !list->model() || list->model()->rowCount(list->rootIndex()) < 2)
                        return;
                }
                // The walk begins at the widget with the focus, so it waits until that widget is
                // one of this dialog's.
                if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != modal)
                    return;
                // Stopped before the walk, because the walk lets events be processed: a timer
                // still running would start a second walk inside the first.
                poll.stop();
                walked = true;
                faults = WalkEveryTab(modal, readsOtherwise);
                // Ends the dialog's own loop, so that the call that opened it returns and the test
                // goes on.
                modal->reject();
            });
            poll.start();
            const QString filter = QStringLiteral("Trevalo projects (*.kvpr)");
            if (dialog.startsWith(QLatin1String("open")))
                (void)FileDialogs::OpenFileName(nullptr, QStringLiteral("Open project"), m_folder.path(), filter);
            else if (files)
                (void)FileDialogs::SaveFileName(
                    nullptr, QStringLiteral("Save project"), m_folder.filePath(QStringLiteral("Arena.kvpr")), filter);
            else if (dialog == QLatin1String("password input"))
            {
                // A protected project's password, asked with no main window.
                QString password;
                // False is the right answer here: the timer's lambda rejects the dialog after its
                // walk, as a user's Cancel does.
                QVERIFY(!Application::AskPassword(&password));
            }
            else if (dialog == QLatin1String("printer properties"))
            {
                // The print dialog's Properties button opens the printer's.
                printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                print = std::make_unique<TrevaloPrintDialog>(printer.get(), nullptr);
                print->show();
                QVERIFY(QTest::qWaitForWindowExposed(print.get()));
                auto* properties = print->findChild<QPushButton*>(QStringLiteral("properties"));
                QVERIFY(properties);
                QVERIFY(properties->isEnabled());
                // Returns after the dialog it opened has been walked and rejected by the timer's
                // lambda. The button is checked to be enabled first, since a click on a disabled
                // one does nothing.
                properties->click();
            }
            else
            {
                // The preview's Page setup button opens Qt's page setup.
                printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                print = std::make_unique<PrintPreviewDialog>(printer.get(), nullptr, Qt::WindowFlags());
                print->show();
                QVERIFY(QTest::qWaitForWindowExposed(print.get()));
                QAction* setup = nullptr;
                for (QAction* action : print->findChildren<QAction*>())
                {
                    if (action->text() == QLatin1String("Page setup"))
                        setup = action;
                }
                QVERIFY(setup);
                // Like the click above, this comes back once the page setup has been walked and
                // closed.
                setup->trigger();
            }
            poll.stop();
            // Without this check a dialog that never came up, or never got the focus, would pass:
            // its list of faults would be empty because nobody had looked.
            QVERIFY(walked);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            return;
        }
        else if (dialog == QLatin1String("print progress"))
        {
            // A printout's progress, as the parts list's of many pages shows
            // it: window-modal over the page printed.
            QWidget page;
            page.resize(600, 400);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            // Declared after the page it stands over, so it is destroyed before the page is.
            // Twelve pages are announced and the first is begun; Next has to return true for the
            // printing to go on.
            Printout::PageProgress progress(&page, QStringLiteral("Printing the parts list..."), 12);
            QVERIFY(progress.Next(1));
            QProgressDialog* shown = nullptr;
            // The dialog is looked for again at each try, as it may be created or shown only after
            // a delay. The assignment inside the condition keeps the one found for the lines
            // below.
            QTRY_VERIFY((shown = page.findChild<QProgressDialog*>()) && shown->isVisible());
            shown->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(shown));
            QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == shown);
            const QStringList faults = WalkEveryTab(shown);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            // The window pointer was never filled in this branch, so the shared end of the
            // function must not be reached.
            return;
        }
        else if (dialog == QLatin1String("about"))
            // As Help > About shows it: its web address and its licences are
            // links.
            window.reset(new kvDialogs::TrevaloMessageBox(QStringLiteral("Trevalo"), MainWindow::AboutText(dayMode),
                QStringLiteral("Trevalo - About"),
                kvDialogs::TrevaloMessageBox::Icons(kvDialogs::TrevaloMessageBox::Logo)
                    | kvDialogs::TrevaloMessageBox::RichText,
                kvDialogs::TrevaloMessageBox::Ok, nullptr));
        else
            window.reset(new kvDialogs::TrevaloMessageBox(QStringLiteral("Trevalo"),
                QStringLiteral("Save the changes?"), QStringLiteral("Exit"), kvDialogs::TrevaloMessageBox::Question,
                kvDialogs::TrevaloMessageBox::StandardButtons(kvDialogs::TrevaloMessageBox::Save)
                    | kvDialogs::TrevaloMessageBox::Discard | kvDialogs::TrevaloMessageBox::Cancel,
                nullptr));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Keyboard focus exists in the active window only, so the walk has to wait until the
        // window is exposed and then active. With the steps in another order the first Tab could
        // go nowhere.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const QStringList faults = WalkEveryTab(window.get(), readsOtherwise);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // In the dialogs with text fields a text editor with the focus takes
    // its editing keys, as on the pages: no key of a text changes a
    // table's selection, asks a question, closes the dialog or moves the
    // focus. (The Tiltmark and amplifier dialogs' tables and fields hold
    // no text: drop-down lists and switches.)
    void aDialogsTextEditorTakesItsEditingKeys_data()
    {
        QTest::addColumn<QString>("dialog");
        for (const char* dialog : {"preferences", "project settings", "coupling", "password"})
            QTest::newRow(dialog) << QString::fromLatin1(dialog);
    }

    void aDialogsTextEditorTakesItsEditingKeys()
    {
        QFETCH(QString, dialog);
        std::unique_ptr<QWidget> window;
        if (dialog == QLatin1String("preferences"))
            window.reset(new PreferencesDialog(&m_fixture->application, nullptr));
        else if (dialog == QLatin1String("project settings"))
            window.reset(new Trevalo::ProjectSettingsDialog(&m_fixture->application, nullptr));
        else if (dialog == QLatin1String("coupling"))
            window.reset(new kvDialogs::CouplingDialog(0.0, 0.0, QStringLiteral("Coupling"), true, nullptr));
        else
            window.reset(new Trevalo::PasswordDialog(QStringLiteral("Trevalo"), nullptr));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QStringList swept;
        QStringList faults;
        // Each tab of a tabbed dialog in turn.
        QTabWidget* tabs = nullptr;
        // Takes the first tab widget that is visible. Visibility can be asked only after the
        // window has been shown, which is why the search stands here and not where the dialog is
        // made.
        for (QTabWidget* each : window->findChildren<QTabWidget*>())
        {
            if (!tabs && each->isVisible())
                tabs = each;
        }
        // A dialog without tabs gets a single round. In a tabbed one the disabled tabs are passed
        // over, and the events are processed after a switch so that the page's fields are shown
        // before keys are sent to them.
        for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab)
        {
            if (tabs)
            {
                if (!tabs->isTabEnabled(tab))
                    continue;
                tabs->setCurrentIndex(tab);
                QCoreApplication::processEvents();
            }
            int cells = 0;
            // The first function describes what no editing key may change: how many message boxes
            // have been asked for, and whether the dialog is still shown. With nothing asked it
            // gives "asked 0" and "shown 1"; a question would raise the first number and a closed
            // dialog turn the second into 0. The faults and the list of swept editors grow from
            // tab to tab.
            faults << TestSupport::EditingKeysFaults(
                window.get(),
                [this, &window]() {
                    return QStringList{QStringLiteral("asked %1").arg(m_fixture->application.m_messageBoxTitles.size()),
                        QStringLiteral("shown %1").arg(window->isVisible())};
                },
                []() {}, &swept, &cells);
        }
        qInfo("%s", qPrintable(swept.join(QLatin1Char('\n'))));
        // Hidden before it goes, as a dialog the program closes is: one
        // destroyed while shown hands its field's last edit to a dialog
        // half gone.
        window->hide();
        // With no editor found there would be no faults either, and the test would pass without
        // having pressed a key.
        QVERIFY2(!swept.isEmpty(), "no text editor in the dialog");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A table that has the focus frames its current cell, in a colour
    // that stands out from the cell (3 : 1, as a control's outline), and
    // the frame moves with the current cell.
    void currentCellIsDrawn_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<bool>("selected");
        for (const bool dayMode : {true, false})
        {
            QTest::addRow("by %s", dayMode ? "day" : "night") << dayMode << false;
            QTest::addRow("in the selected row, by %s", dayMode ? "day" : "night") << dayMode << true;
        }
    }

    void currentCellIsDrawn()
    {
        QFETCH(bool, dayMode);
        QFETCH(bool, selected);
        m_toolkit.m_application.m_preferences.SetDayMode(dayMode);
        ApplicationStyle::applyStyleSheet();
        QStandardItemModel model(3, 3);
        // The nine cells are numbered row by row, so that (1, 1) shows 4. The model takes
        // ownership of the items, and being declared before the table it outlives it.
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 3; ++column)
                model.setItem(row, column, new QStandardItem(QStringLiteral("%1").arg(row * 3 + column)));
        }
        QTableView table;
        table.setProperty("customStyle", QStringLiteral("tableViewKelvonDefault"));
        table.setSelectionBehavior(QAbstractItemView::SelectRows);
        table.setModel(&model);
        table.resize(320, 160);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&table));
        table.setFocus();
        QTRY_VERIFY(table.hasFocus());
        // Moves the current cell. In the selected rows of the data the whole table row is selected
        // with it; in the others the selection is emptied, so that the frame is the only mark the
        // current cell has. The events are processed so that the change is painted before a grab.
        const auto current = [&](int row, int column) {
            const QModelIndex index = model.index(row, column);
            table.selectionModel()->setCurrentIndex(index,
                selected ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                         : QItemSelectionModel::Clear);
            QCoreApplication::processEvents();
        };
        // A picture of one cell, cut from the viewport. The fixed pixel format makes two pictures
        // comparable with each other pixel by pixel.
        const auto cell = [&](int row, int column) {
            const QRect rect = table.visualRect(model.index(row, column));
            return table.viewport()->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
        };
        current(0, 0);
        const QImage currentCell = cell(0, 0);
        // The same cell is grabbed once as the current one and once after the current cell has
        // moved on; the frame should be the difference between the two.
        current(1, 1);
        const QImage sameCellLater = cell(0, 0);
        (void)currentCell.scaled(currentCell.size() * 4)
            .save(ReviewPath(QStringLiteral("current cell ") + QString::fromLatin1(QTest::currentDataTag())));
        // With a selected row the two pictures differ by the highlight already, so the comparison
        // would prove nothing there. For those rows the contrast of the frame, measured at the
        // end, decides.
        QVERIFY(currentCell != sameCellLater || selected);
        // Grabbed while (1, 1) is still the current cell; the next line moves on, and the second
        // picture of it has to be without the frame.
        const QImage moved = cell(1, 1);
        current(2, 2);
        QVERIFY(moved != cell(1, 1) || selected);
        // The frame's colour against the cell's own fill.
        const QColor fill(currentCell.pixel(currentCell.width() / 2, 2 * int(currentCell.devicePixelRatio()) + 1));
        // Starts at 1, the ratio of two equal colours. The fill is sampled in the middle column a
        // little below the top edge, in pixel row 3 at scale 1 and 5 at scale 2, and each pixel of
        // the top row is held against it. The frame runs along that row, so one of its pixels has
        // to reach 3 : 1.
        double best = 1.0;
        for (int x = 0; x < currentCell.width(); ++x)
            best = std::max(best, TestSupport::ContrastRatio(QColor(currentCell.pixel(x, 0)), fill));
        QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1 on %2").arg(best).arg(fill.name())));
    }

    void chosenToggleStandsOut_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<bool>("lastProjectChosen");
        for (const bool dayMode : {false, true})
        {
            const char* look = dayMode ? "day" : "night";
            QTest::addRow("last project chosen, by %s", look) << dayMode << true;
            QTest::addRow("example data chosen, by %s", look) << dayMode << false;
        }
    }

    // The Project tab's two toggles stand one above the other: the chosen
    // one looks chosen, in the colours the Controls tab's pairs show it
    // with, and reads as any button.
    void chosenToggleStandsOut()
    {
        QFETCH(bool, dayMode);
        QFETCH(bool, lastProjectChosen);
        m_toolkit.m_application.m_preferences.SetDayMode(dayMode);
        ApplicationStyle::applyStyleSheet();
        PreferencesDialog dialog(&m_fixture->application, nullptr);
        // The two settings are given opposite values, so that exactly one of the two toggles is to
        // look chosen.
        dialog.SetLoadLastProjectOnProgramStart(lastProjectChosen);
        dialog.SetStartNewProjectWithExampleData(!lastProjectChosen);
        // The Controls tab's pair in the same state: the look to match.
        dialog.SetScrollBackToZoomOut(!lastProjectChosen);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A button that is not found gives a null picture, which the check below reports instead
        // of a crash here.
        const auto picture = [&dialog](const char* name) {
            auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
            return button ? button->grab().toImage() : QImage();
        };
        const QImage last = picture("pbLoadLastProjAtStartEnable");
        const QImage example = picture("pbNewProjectWithExampleDataEnable");
        // The pair's setting is the reverse of lastProjectChosen. With the last project chosen,
        // scrolling back does not zoom out and "In" is the chosen button; otherwise "Out" is. The
        // expressions below pick the names to match.
        const QImage pairChosen =
            picture(lastProjectChosen ? "pbMouseWheelScrollDirectionIn" : "pbMouseWheelScrollDirectionOut");
        const QImage pairOther =
            picture(lastProjectChosen ? "pbMouseWheelScrollDirectionOut" : "pbMouseWheelScrollDirectionIn");
        QVERIFY(!last.isNull() && !example.isNull() && !pairChosen.isNull() && !pairOther.isNull());
        (void)dialog.grab().save(ReviewPath(QString::fromLatin1(QTest::currentDataTag())));
        const QImage& chosen = lastProjectChosen ? last : example;
        const QImage& other = lastProjectChosen ? example : last;
        // The colour most of a button is filled with, and the one of its
        // lowest row but one (the chosen one's underline).
        const auto fill = [](const QImage& image, int fromRow, int toRow) {
            // Counts the colours in the second quarter of the width, the columns 25 to 49 of a
            // button 100 wide, and takes the most frequent one. A few pixels of text or of
            // smoothed edges therefore do not change the result. The row toRow itself is not
            // included.
            QHash<QRgb, int> counts;
            for (int y = fromRow; y < toRow; ++y)
            {
                for (int x = image.width() / 4; x < image.width() / 2; ++x)
                    ++counts[image.pixel(x, y)];
            }
            QRgb most = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            {
                // The starting value has a count of 0 as long as it is not among the pixels, so
                // the first colour met replaces it.
                if (it.value() > counts.value(most))
                    most = it.key();
            }
            return QColor(most);
        };
        // The body is read near the top, above the middle where the text stands: for a button 24
        // high in the rows 2 to 5. The underline below is read in the rows 21 and 22 of it, with
        // the last row left out.
        const auto body = [&](const QImage& image) { return fill(image, 2, image.height() / 4); };
        const auto underline = [&](const QImage& image) { return fill(image, image.height() - 3, image.height() - 1); };
        QCOMPARE(body(chosen), body(pairChosen));
        QCOMPARE(underline(chosen), underline(pairChosen));
        QCOMPARE(body(other), body(pairOther));
        // The chosen toggle may differ from the other by its fill or by its underline; one of the
        // two is enough.
        QVERIFY(body(chosen) != body(other) || underline(chosen) != underline(other));
    }

    // The two colours of each role a text is drawn with in the palette of
    // both looks, as the widgets without a style class of their own get it.
    void paletteTextRolesContrast_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("background");
        QTest::addColumn<double>("least");
        // Names the two roles that are drawn together. The roles go into the table as ints and are
        // cast back in the test.
        struct Pair
        {
            const char* name;
            QPalette::ColorRole text;
            QPalette::ColorRole background;
        };
        // The order matters: the first four pairs are used a second time for the disabled rows
        // below. A pair inserted among them would push another out of that test.
        const QList<Pair> pairs{
            {"text on base", QPalette::Text, QPalette::Base},
            {"text on alternate base", QPalette::Text, QPalette::AlternateBase},
            {"window text on window", QPalette::WindowText, QPalette::Window},
            {"button text on button", QPalette::ButtonText, QPalette::Button},
            {"highlighted text on highlight", QPalette::HighlightedText, QPalette::Highlight},
            {"tool tip text on tool tip base", QPalette::ToolTipText, QPalette::ToolTipBase},
            {"placeholder on base", QPalette::PlaceholderText, QPalette::Base},
            {"link on base", QPalette::Link, QPalette::Base},
        };
        for (const bool dayMode : {false, true})
        {
            const QString look = dayMode ? QStringLiteral("day") : QStringLiteral("night");
            for (const Pair& pair : pairs)
            {
                QTest::newRow(qPrintable(QStringLiteral("%1 by %2").arg(QLatin1String(pair.name), look)))
                    << dayMode << int(QPalette::Active) << int(pair.text) << int(pair.background) << LeastContrast;
            }
            // Four pairs are measured for disabled widgets too, against the lower limit of 3 : 1.
            // With the eight active rows this makes twelve for a look and 24 in all.
            for (const Pair& pair : pairs.mid(0, 4))
            {
                QTest::newRow(qPrintable(QStringLiteral("disabled %1 by %2").arg(QLatin1String(pair.name), look)))
                    << dayMode << int(QPalette::Disabled) << int(pair.text) << int(pair.background)
                    << LeastDisabledContrast;
            }
        }
    }

    void paletteTextRolesContrast()
    {
        QFETCH(bool, dayMode);
        QFETCH(int, group);
        QFETCH(int, text);
        QFETCH(int, background);
        QFETCH(double, least);
        // The palette is asked for directly and not taken from the application, so this test does
        // not switch the look.
        const QPalette palette = ApplicationStyle::Palette(dayMode);
        // An active row measures the inactive group as well, so that a window in the background
        // reads too. For a disabled row both entries of the list are the disabled group.
        for (const QPalette::ColorGroup colorGroup :
            {QPalette::ColorGroup(group), group == QPalette::Active ? QPalette::Inactive : QPalette::Disabled})
        {
            const QColor foreground = palette.color(colorGroup, QPalette::ColorRole(text));
            const QColor back = palette.color(colorGroup, QPalette::ColorRole(background));
            const double ratio = TestSupport::ContrastRatio(foreground, back);
            QVERIFY2(ratio >= least,
                qPrintable(QStringLiteral("%1 on %2: %3 : 1").arg(foreground.name(), back.name()).arg(ratio)));
        }
    }

    // Every rule of a sheet that gives a widget a background gives its text
    // a colour too, one that reads on it: a rule that left the colour to
    // another (the sheet's rule for every widget) would draw that one on
    // whatever background it sets. The same for the selection and the
    // alternate rows of a rule, and for a disabled rule's colour on the
    // background of its widget. Sub-controls without text (handles,
    // arrows, grooves) and the classes that draw none (lines, separators,
    // lamps) are left out.
    void sheetRulesGiveTextAColourThatReads_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("night") << false;
        QTest::newRow("day") << true;
    }

    void sheetRulesGiveTextAColourThatReads()
    {
        QFETCH(bool, dayMode);
        const QString sheet = ApplicationStyle::StyleSheet(dayMode);
        // Splits the sheet into selector and body: "QLabel { color: white; }" gives "QLabel " and
        // " color: white; ". The selector is whatever stands between the closing brace before it
        // and its own opening brace.
        const QRegularExpression rulePattern(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
        // Searched for anywhere in the selector. A rule that lists one of these parts among others
        // is therefore passed over as a whole.
        const QRegularExpression noText(QStringLiteral(
            "::(handle|chunk|indicator|drop-down|down-arrow|up-arrow|left-arrow|right-arrow|add-line|sub-line|add-page|"
            "sub-page|groove|menu-indicator|pane|corner|scroller|tear|up-button|down-button)|lineKelvon|Separator|"
            "labelKelvonLed"));
        // Gives the value of one property of a rule, or an empty text if the rule does not set it.
        // The look-behind keeps "color" from being found inside "background-color" or
        // "selection-color". The name may be a pattern itself, but then its groups must not
        // capture, since the value is read from the first captured group.
        auto property = [](const QString& body, const char* name) {
            const QRegularExpression pattern(QStringLiteral("(?<![-\\w])%1\\s*:\\s*([^;]+)").arg(QLatin1String(name)));
            return pattern.match(body).captured(1).trimmed();
        };
        // Reads rgb(r, g, b) from the value, or a value that begins with white or black. Other
        // notations, such as rgba or a number sign with hexadecimal digits, give an invalid
        // colour, which the checks below treat as if the property were not set.
        auto colour = [](const QString& value) -> QColor {
            const QRegularExpression rgb(QStringLiteral("rgb\\((\\d+),\\s*(\\d+),\\s*(\\d+)\\)"));
            const QRegularExpressionMatch match = rgb.match(value);
            if (match.hasMatch())
                return QColor(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
            if (value.startsWith(QLatin1String("white")))
                return QColor(Qt::white);
            if (value.startsWith(QLatin1String("black")))
                return QColor(Qt::black);
            return {};
        };
        // What a selection's text is measured with when the rule names no selection-color.
        const QColor highlightedText = ApplicationStyle::Palette(dayMode).color(QPalette::HighlightedText);

        QStringList faults;
        // The background of each single selector, needed for the disabled rules further down. The
        // first one found for a selector is kept.
        QHash<QString, QColor> backgroundOf;
        struct Rule
        {
            QString selector, body;
        };
        QList<Rule> rules;
        QRegularExpressionMatchIterator it = rulePattern.globalMatch(sheet);
        // All rules are collected before one is judged, so that a disabled rule finds its widget's
        // background even if that stands later in the sheet. A selector list is split at its
        // commas, and each part gets the background of the rule.
        while (it.hasNext())
        {
            const QRegularExpressionMatch match = it.next();
            rules.append({match.captured(1).simplified(), match.captured(2)});
            const QColor background = colour(property(rules.last().body, "background(?:-color)?"));
            for (const QString& part : rules.last().selector.split(QLatin1Char(',')))
            {
                if (background.isValid() && !backgroundOf.contains(part.trimmed()))
                    backgroundOf.insert(part.trimmed(), background);
            }
        }
        // Guards the reading itself: if the pattern no longer fitted the sheet, there would be few
        // rules or none, and hence no faults.
        QVERIFY(rules.size() > 100);
        // Notes a fault if the ratio is below 3 for a selector with ":disabled" in it, and below
        // 4.5 for another. The faults are gathered rather than checked one by one, so a single run
        // names them together.
        auto check = [&faults](const Rule& rule, const char* what, const QColor& text, const QColor& background) {
            const double least =
                rule.selector.contains(QLatin1String(":disabled")) ? LeastDisabledContrast : LeastContrast;
            const double ratio = TestSupport::ContrastRatio(text, background);
            if (ratio < least)
            {
                faults << QStringLiteral("%1: %2 %3 on %4, %5 : 1")
                              .arg(rule.selector, QLatin1String(what), text.name(), background.name())
                              .arg(ratio, 0, 'f', 2);
            }
        };
        for (const Rule& rule : rules)
        {
            if (noText.match(rule.selector).hasMatch())
                continue;
            const QColor text = colour(property(rule.body, "color"));
            const QColor background = colour(property(rule.body, "background(?:-color)?"));
            // Reported even though nothing can be measured: without a text colour of its own the
            // rule's contrast depends on some other rule.
            if (background.isValid() && !text.isValid())
                faults << rule.selector + QStringLiteral(": a background without a text colour");
            if (background.isValid() && text.isValid())
                check(rule, "text", text, background);
            const QColor alternate = colour(property(rule.body, "alternate-background-color"));
            if (alternate.isValid() && text.isValid())
                check(rule, "text", text, alternate);
            const QColor selection = colour(property(rule.body, "selection-background-color"));
            if (selection.isValid())
            {
                // A rule may change the selection's background alone; its text is then the
                // palette's highlighted text of the same look.
                const QColor selectedText = colour(property(rule.body, "selection-color"));
                check(rule, "selected text", selectedText.isValid() ? selectedText : highlightedText, selection);
            }
            // A disabled rule that sets the text alone is drawn on the background of the enabled
            // widget. "QLineEdit:disabled", for example, is looked up as "QLineEdit". If no
            // background was noted for that name, nothing is measured.
            if (rule.selector.contains(QLatin1String(":disabled")) && !background.isValid() && text.isValid())
            {
                for (const QString& part : rule.selector.split(QLatin1Char(',')))
                {
                    const QString enabled = part.trimmed().remove(QStringLiteral(":disabled"));
                    if (backgroundOf.contains(enabled))
                        check(rule, "disabled text", text, backgroundOf.value(enabled));
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A switch of the look restyles a widget deep in a window as few times
    // as a shallow one (Qt's restyle of a changed application sheet does it
    // once per ancestor), and the widget then looks as one made afresh.
    void switchingTheLookRestylesEachWidgetOnce()
    {
        // Starts by day, so that the first round of the loop below, by night, is a real switch.
        m_toolkit.m_application.m_preferences.SetDayMode(true);
        ApplicationStyle::applyStyleSheet();
        QWidget window;
        QWidget* parent = &window;
        auto* layout = new QVBoxLayout(parent);
        constexpr int Depth = 12;
        // Each frame lies in the one before it, and the label in the innermost. With twelve frames
        // and the window above it, one restyle per ancestor would show clearly as a dozen or more.
        for (int i = 0; i < Depth; ++i)
        {
            auto* frame = new QFrame(parent);
            layout->addWidget(frame);
            layout = new QVBoxLayout(frame);
            parent = frame;
        }
        auto* deepest = new QLabel(QStringLiteral("Deep"), parent);
        deepest->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
        layout->addWidget(deepest);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Counts the style changes each object receives. Installed on the application, the filter
        // sees the events of its widgets without being installed on each; it returns false, so the
        // events still reach them.
        struct StyleChanges : QObject
        {
            QHash<QObject*, int> count;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::StyleChange)
                    ++count[watched];
                return false;
            }
        } changes;
        for (const bool dayMode : {false, true})
        {
            changes.count.clear();
            // Installed for the switch alone, so that the polishing of the fresh label below is
            // not counted.
            qApp->installEventFilter(&changes);
            m_toolkit.m_application.m_preferences.SetDayMode(dayMode);
            ApplicationStyle::applyStyleSheet();
            qApp->removeEventFilter(&changes);
            QVERIFY2(changes.count.value(deepest) <= 2,
                qPrintable(QStringLiteral("%1 restyles").arg(changes.count.value(deepest))));
            // Built after the switch and never shown; ensurePolished gives it the sheet's look
            // right away, and its text colour is then what the old label has to have.
            QLabel fresh(QStringLiteral("Fresh"));
            fresh.setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
            fresh.ensurePolished();
            QCOMPARE(
                deepest->palette().color(deepest->foregroundRole()), fresh.palette().color(fresh.foregroundRole()));
        }
    }

    // The day and night sheets differ only in colours and pictures, so a
    // widget hidden in a look switch, which takes the new sheet only when it
    // is shown, has the size of the new look meanwhile.
    void theLooksDifferOnlyInColoursAndPictures()
    {
        const QRegularExpression colourOrPicture(QStringLiteral(
            "rgba?\\([^)]*\\)|#[0-9a-fA-F]{3,8}\\b|url\\([^)]*\\)|\\b(transparent|white|black|red|green|blue|yellow|"
            "gray|grey|darkgray|lightgray)\\b"));
        // The lines of a sheet with each colour and picture replaced by X, so that "color: rgb(1,
        // 2, 3);" and "color: white;" both become "color: X;". Blank lines are dropped and the
        // rest is sorted, so the order of the rules in the sheets does not count.
        auto rules = [&](bool dayMode) {
            QStringList lines;
            for (const QString& line : ApplicationStyle::StyleSheet(dayMode).split(QLatin1Char('\n')))
            {
                const QString rule = QString(line).replace(colourOrPicture, QStringLiteral("X")).trimmed();
                if (!rule.isEmpty())
                    lines << rule;
            }
            lines.sort();
            return lines;
        };
        const QStringList day = rules(true);
        const QStringList night = rules(false);
        QVERIFY(!day.isEmpty());
        QStringList faults;
        // The two loops name the lines that stand in one sheet only, which makes a readable
        // message. A line that occurs more often in one sheet than in the other passes them and is
        // caught by the last comparison.
        for (const QString& rule : day)
        {
            if (!night.contains(rule))
                faults << QStringLiteral("by day only: ") + rule;
        }
        for (const QString& rule : night)
        {
            if (!day.contains(rule))
                faults << QStringLiteral("by night only: ") + rule;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(day, night);
    }

    // A widget that is hidden while the look switches (on a page not shown,
    // in a hidden frame, in a window shown before and closed since) looks as
    // one made afresh once it is shown.
    void aWidgetHiddenInTheSwitchTakesTheNewLookWhenShown_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("in a hidden frame") << QStringLiteral("frame");
        QTest::newRow("on a page not shown") << QStringLiteral("page");
        QTest::newRow("in a window closed since") << QStringLiteral("window");
    }

    void aWidgetHiddenInTheSwitchTakesTheNewLookWhenShown()
    {
        QFETCH(QString, where);
        m_toolkit.m_application.m_preferences.SetDayMode(true);
        ApplicationStyle::applyStyleSheet();
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* shownLabel = new QLabel(QStringLiteral("Shown"), &window);
        layout->addWidget(shownLabel);
        auto* frame = new QFrame(&window);
        layout->addWidget(frame);
        auto* stack = new QStackedWidget(&window);
        layout->addWidget(stack);
        stack->addWidget(new QLabel(QStringLiteral("First page"), stack));
        auto* page = new QFrame(stack);
        stack->addWidget(page);
        // A window of its own, next to the first. It is shown and hidden again in each row, but
        // has the label in the "window" row only.
        QFrame other;
        QWidget* parent = where == QLatin1String("frame") ? frame
            : where == QLatin1String("window")            ? static_cast<QWidget*>(&other)
                                                          : page;
        auto* label = new QLabel(QStringLiteral("Hidden"), parent);
        (new QVBoxLayout(parent))->addWidget(label);
        for (QLabel* each : {shownLabel, label})
            each->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
        // Every widget is shown, and so polished, in the first look.
        window.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The page is opened once and left again, so that its label has been shown in the first
        // look. A label never shown would take the present sheet at its first showing and prove
        // nothing about the switch.
        stack->setCurrentWidget(page);
        QCoreApplication::processEvents();
        stack->setCurrentIndex(0);
        frame->setVisible(where != QLatin1String("frame"));
        other.hide();
        QVERIFY(!label->isVisible());
        // Three switches while the label stays hidden, ending by night. The label has to come up
        // in the last look and not in one it missed on the way.
        for (const bool dayMode : {false, true, false})
        {
            m_toolkit.m_application.m_preferences.SetDayMode(dayMode);
            ApplicationStyle::applyStyleSheet();
        }
        // Brings the label back the way it was hidden; a switch of the look does not follow, so
        // showing it has to be enough.
        if (where == QLatin1String("frame"))
            frame->show();
        else if (where == QLatin1String("window"))
            other.show();
        else
            stack->setCurrentWidget(page);
        QCoreApplication::processEvents();
        QVERIFY(label->isVisible());
        QLabel fresh(QStringLiteral("Fresh"));
        fresh.setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
        fresh.ensurePolished();
        // The label that stayed visible is compared too, since both have to end up like one made
        // afresh.
        for (const QLabel* shown : {shownLabel, label})
        {
            QCOMPARE(shown->palette().color(shown->foregroundRole()), fresh.palette().color(fresh.foregroundRole()));
            QCOMPARE(shown->palette().color(shown->backgroundRole()), fresh.palette().color(fresh.backgroundRole()));
        }
        // The sheet belongs to the application and outlasts this test, so the day look it began
        // with is set again.
        m_toolkit.m_application.m_preferences.SetDayMode(true);
        ApplicationStyle::applyStyleSheet();
    }

    // The hidden parts of a shown window take the new look in the idle
    // turns after a switch, before they are shown, and one deleted before
    // its turn is passed over.
    void aHiddenPartOfAShownWindowTakesTheNewLookWhileHidden_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("in a hidden frame") << QStringLiteral("frame");
        QTest::newRow("on a page not shown") << QStringLiteral("page");
    }

    void aHiddenPartOfAShownWindowTakesTheNewLookWhileHidden()
    {
        QFETCH(QString, where);
        m_toolkit.m_application.m_preferences.SetDayMode(true);
        ApplicationStyle::applyStyleSheet();
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* frame = new QFrame(&window);
        layout->addWidget(frame);
        auto* stack = new QStackedWidget(&window);
        layout->addWidget(stack);
        stack->addWidget(new QLabel(QStringLiteral("First page"), stack));
        auto* page = new QFrame(stack);
        stack->addWidget(page);
        QWidget* parent = where == QLatin1String("frame") ? static_cast<QWidget*>(frame) : page;
        auto* pageLayout = new QVBoxLayout(parent);
        // Guarded pointers, because the last label is deleted in the middle of the test.
        QList<QPointer<QLabel>> labels;
        for (int i = 0; i < 40; ++i)
        {
            auto* label = new QLabel(QStringLiteral("Hidden %1").arg(i), parent);
            label->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
            pageLayout->addWidget(label);
            labels << label;
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        stack->setCurrentWidget(page);
        QCoreApplication::processEvents();
        stack->setCurrentIndex(0);
        frame->setVisible(where != QLatin1String("frame"));
        QVERIFY(!labels.first()->isVisible());
        // Remembered before the switch, to make sure below that the two looks can be told apart by
        // this colour.
        const QColor dayText = labels.first()->palette().color(labels.first()->foregroundRole());
        m_toolkit.m_application.m_preferences.SetDayMode(false);
        ApplicationStyle::applyStyleSheet();
        // Deleted straight after the switch, before the event loop has run, so while its restyle
        // may still be waiting. It is also taken off the list, and the loop below does not come
        // upon it.
        delete labels.takeLast().data();
        QLabel fresh(QStringLiteral("Fresh"));
        fresh.setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
        fresh.ensurePolished();
        const QColor nightText = fresh.palette().color(fresh.foregroundRole());
        // If both looks had the same text colour, the wait below would succeed without a restyle.
        QVERIFY(nightText != dayText);
        for (const QPointer<QLabel>& label : qAsConst(labels))
        {
            // The wait runs the event loop, which gives the idle turns their chance. Afterwards
            // the label must still be hidden: it is to have the new colour without having been
            // shown.
            QTRY_COMPARE(label->palette().color(label->foregroundRole()), nightText);
            QVERIFY(!label->isVisible());
        }
        m_toolkit.m_application.m_preferences.SetDayMode(true);
        ApplicationStyle::applyStyleSheet();
    }

    void aDisabledBoxIsDrawnDisabled_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<QString>("customStyle");
        // Three kinds of box in two looks give six rows. The box without a style class is tagged
        // "plain", and the test then leaves its customStyle property unset.
        for (const bool dayMode : {false, true})
            for (const char* style : {"", "comboBoxKelvonDefault", "comboBoxKelvonTableView"})
                QTest::newRow(qPrintable(QStringLiteral("%1 by %2")
                                             .arg(*style ? QLatin1String(style) : QLatin1String("plain"),
                                                 QLatin1String(dayMode ? "day" : "night"))))
                    << dayMode << QString::fromLatin1(style);
    }

    // A box that does nothing, empty as the 3D plot's weighting at a single
    // frequency, is drawn otherwise than a box that takes input: its
    // ground, not only a text it may not have.
    void aDisabledBoxIsDrawnDisabled()
    {
        QFETCH(bool, dayMode);
        QFETCH(QString, customStyle);
        m_toolkit.m_application.m_preferences.SetDayMode(dayMode);
        ApplicationStyle::applyStyleSheet();
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        ComboBox* boxes[2] = {new ComboBox(&window), new ComboBox(&window)};
        for (ComboBox* box : boxes)
        {
            if (!customStyle.isEmpty())
                box->setProperty("customStyle", customStyle);
            // A fixed size, so that the pixel compared below lies at the same spot in both boxes.
            box->setFixedSize(165, 22);
            layout->addWidget(box);
        }
        boxes[0]->addItems({QStringLiteral("dB linear"), QStringLiteral("dB(A)")});
        boxes[1]->setEnabled(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage enabled = boxes[0]->grab().toImage();
        const QImage disabled = boxes[1]->grab().toImage();
        enabled.save(ReviewPath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(" enabled")));
        disabled.save(ReviewPath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(" disabled")));
        // The ground between the text and the arrow.
        const qreal ratio = enabled.devicePixelRatio();
        // In a box of 165 by 22 this is half way down and 45 pixels from the right edge. Scaled by
        // the pixel ratio, the point (120, 11) becomes (240, 22) at a scale of 2.
        const QPoint pixel(qRound(120 * ratio), qRound(11 * ratio));
        QVERIFY2(enabled.pixelColor(pixel) != disabled.pixelColor(pixel),
            qPrintable(QStringLiteral("both %1").arg(enabled.pixelColor(pixel).name())));
    }

    // A switch of the look gives the application the palette of the new
    // look, so a dialog opened afterwards reads in it.
    void switchingTheLookSwitchesThePalette()
    {
        // Night, day and night again, so that the switch is tested in both directions.
        for (const bool dayMode : {false, true, false})
        {
            m_toolkit.m_application.m_preferences.SetDayMode(dayMode);
            ApplicationStyle::applyStyleSheet();
            QCOMPARE(QApplication::palette().color(QPalette::Base),
                ApplicationStyle::Palette(dayMode).color(QPalette::Base));
            QCOMPARE(QApplication::palette().color(QPalette::Text),
                ApplicationStyle::Palette(dayMode).color(QPalette::Text));
        }
    }
};

// Passes the place on to its builder. The builders have one agreement with the test: if something
// is missing or does not appear in time they return early, with no window or with no areas, and
// the test fails on that instead of measuring. The empty Look at the end is for a value without a
// case.
Look TestReadableLooks::Open(Place place)
{
    switch (place)
    {
    case OpenFileDialog:
        return OpenFileDialogLook();
    case PrintDialog:
    case PrintDialogOptions:
        return OpenPrintDialogLook(place);
    case ProjectSettingsFields:
        return OpenProjectSettingsLook();
    case SeriesDropDownList:
        return OpenSeriesListLook();
    case UpdateIntervalBox:
    case ControlsTogglePairs:
        return OpenPreferencesLook(place);
    case ToolTip:
        return OpenToolTipLook();
    case LoadHeaders:
        return OpenLoadHeadersLook();
    case PageHeading:
        return OpenPageHeadingLook();
    }
    return {};
}

Look TestReadableLooks::OpenFileDialogLook()
{
    // The dialog Qt draws itself, as it shows where no desktop's own is.
    auto* dialog = new QFileDialog(
        nullptr, QStringLiteral("Open project"), m_folder.path(), QStringLiteral("Trevalo projects (*.kvpr)"));
    Look look;
    // The Look owns the dialog from here on, so that an early return deletes it as well.
    look.owner.reset(dialog);
    look.window = dialog;
    // Set before the parts are looked up: the model, the list and the fields searched for below
    // belong to Qt's own dialog and not to a desktop's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->resize(800, 500);
    auto* files = dialog->findChild<QFileSystemModel*>();
    if (!files)
        return look;
    // Made before the dialog is shown, so that a folder read very quickly is not missed.
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return look;
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list)
        return look;
    // If the file is listed already, there is no waiting, as the signal may have come and gone.
    // Otherwise the builder waits for the folder to be read and gives up if the signal does not
    // come in time.
    if (!FindRow(list, QStringLiteral("Stadium.kvpr"), 0).isValid() && !loaded.wait())
        return look;
    QCoreApplication::processEvents();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* caption = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (!name || !caption || !types)
        return look;
    name->setText(QStringLiteral("Arena.kvpr"));
    // The type column: text alone, without the file's icon.
    look.areas << qMakePair(
        QStringLiteral("a file's row"), ItemArea(list, FindRow(list, QStringLiteral("Stadium.kvpr"), 2)))
               << qMakePair(QStringLiteral("the file name"), FieldArea(name))
               << qMakePair(QStringLiteral("the caption of the file name"), InWindow(caption, caption->rect()))
               << qMakePair(QStringLiteral("the file types"), ComboArea(types));
    return look;
}

Look TestReadableLooks::OpenPrintDialogLook(Place place)
{
    auto* printer = new QPrinter(QPrinter::HighResolution);
    auto* dialog = new QPrintDialog(printer);
    Look look;
    look.owner.reset(dialog);
    // The print dialog keeps a bare pointer to its printer. The printer is deleted on destroyed,
    // which comes after the dialog's own destructor has run, and so it is there for as long as the
    // dialog may use it.
    connect(dialog, &QObject::destroyed, [printer]() { delete printer; });
    look.window = dialog;
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return look;
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* output = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    QLabel* caption = nullptr;
    // The caption has no object name to search for here, so it is found by its text. Hidden labels
    // are passed over, because they are not in the picture.
    for (QLabel* label : dialog->findChildren<QLabel*>())
    {
        if (label->isVisible() && label->text().contains(QLatin1String("Name")))
            caption = label;
    }
    if (!printers || !output || !caption)
        return look;
    if (place == PrintDialogOptions)
    {
        QPushButton* more = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
        {
            if (button->text().contains(QLatin1String("Options")))
                more = button;
        }
        auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
        auto* collate = dialog->findChild<QCheckBox*>(QStringLiteral("collate"));
        if (!more || !copies || !collate)
            return look;
        // The options are folded away until the button is clicked. The check box is ticked because
        // the mark in it is what is measured, and it has to be visible for that after the click.
        more->click();
        copies->setValue(2);
        collate->setChecked(true);
        QCoreApplication::processEvents();
        if (!collate->isVisible())
            return look;
        look.areas << qMakePair(QStringLiteral("the copies"), SpinArea(copies))
                   << qMakePair(QStringLiteral("the mark of a chosen check box"),
                          IndicatorArea(collate, QStyle::SE_CheckBoxIndicator));
        return look;
    }
    // The field needs a text of its own, or the area would have too few text pixels to be judged.
    output->setText(QStringLiteral("Arena.pdf"));
    look.areas << qMakePair(QStringLiteral("the printer"), ComboArea(printers))
               << qMakePair(QStringLiteral("the printer's caption"), InWindow(caption, caption->rect()))
               << qMakePair(QStringLiteral("the output file"), FieldArea(output));
    return look;
}

Look TestReadableLooks::OpenProjectSettingsLook()
{
    // Name and author are set before the dialog is built on the project, so that both fields have
    // something to show.
    m_fixture->project.SetName(QStringLiteral("Arena"));
    m_fixture->project.SetAuthor(QStringLiteral("A. Author"));
    auto* dialog = new Trevalo::ProjectSettingsDialog(&m_fixture->application, nullptr);
    Look look;
    look.owner.reset(dialog);
    look.window = dialog;
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return look;
    look.areas << qMakePair(QStringLiteral("the project name"), FieldArea(dialog->GetNameField()))
               << qMakePair(QStringLiteral("the author"), FieldArea(dialog->GetAuthorField()));
    return look;
}

Look TestReadableLooks::OpenSeriesListLook()
{
    // The settings panels' series box, on the panels' background.
    auto* panel = new QWidget;
    Look look;
    look.owner.reset(panel);
    panel->setProperty("customStyle", QStringLiteral("widgetKelvonDefault"));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(panel);
    auto* series = new ComboBox(panel);
    series->addItems({QStringLiteral("Jasper"), QStringLiteral("Garnet"), QStringLiteral("Opal")});
    layout->addWidget(series);
    panel->resize(240, 60);
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel))
        return look;
    // The panel has to be on the screen before its list can open. The list comes up as a window of
    // its own, so that window is grabbed and not the panel, and the areas of its entries are in
    // its coordinates.
    series->showPopup();
    QAbstractItemView* list = series->view();
    if (!QTest::qWaitForWindowExposed(list->window()))
        return look;
    // The panel stays the owner, as the combo box in it owns the list.
    look.window = list->window();
    // A row other than the current one, which shows the highlight.
    look.areas << qMakePair(QStringLiteral("an entry of the list"), ItemArea(list, list->model()->index(1, 0)))
               << qMakePair(QStringLiteral("the chosen entry"), ItemArea(list, list->model()->index(0, 0)));
    return look;
}

Look TestReadableLooks::OpenPreferencesLook(Place place)
{
    auto* dialog = new PreferencesDialog(&m_fixture->application, nullptr);
    Look look;
    look.owner.reset(dialog);
    look.window = dialog;
    // Chooses the update every so many days, which is the choice whose radio button and number of
    // days are measured.
    dialog->SetWebUpdateMode(WebUpdateNamespace::WebUpdateModeEveryNDays);
    // Each pair of toggles has one chosen button and one that is not, so the four buttons measured
    // below show both states.
    dialog->SetScrollBackToZoomOut(true);
    dialog->SetRightButtonToRotate(false);
    auto* tabs = dialog->GetTabWidget();
    // The tab is opened before the dialog is shown, because just the open page is drawn and can be
    // grabbed.
    tabs->setCurrentWidget(dialog->findChild<QWidget*>(
        place == UpdateIntervalBox ? QStringLiteral("tabWebSearch") : QStringLiteral("tabControls")));
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return look;
    if (place == UpdateIntervalBox)
    {
        auto* days = dialog->findChild<QSpinBox*>(QStringLiteral("spnbxDaysBetweenWebSearch"));
        auto* every = dialog->findChild<QRadioButton*>(QStringLiteral("rbtnDays"));
        if (days && every)
        {
            look.areas << qMakePair(QStringLiteral("the days between searches"), SpinArea(days))
                       << qMakePair(QStringLiteral("the mark of the chosen radio button"),
                              IndicatorArea(every, QStyle::SE_RadioButtonIndicator));
        }
        return look;
    }
    for (const char* name : {"pbMouseWheelScrollDirectionIn", "pbMouseWheelScrollDirectionOut", "pbRotationControlLeft",
             "pbRotationControlRight"})
    {
        // The name of an area tells the button's text and its state, for example a text followed
        // by "(chosen)". A button that is missing returns an empty Look, and the dialog is deleted
        // on the way out.
        auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
        if (!button)
            return {};
        look.areas << qMakePair(QStringLiteral("%1 (%2)").arg(button->text(),
                                    button->isChecked() ? QStringLiteral("chosen") : QStringLiteral("not chosen")),
            FieldArea(button));
    }
    return look;
}

Look TestReadableLooks::OpenToolTipLook()
{
    auto* owner = new QWidget;
    Look look;
    look.owner.reset(owner);
    owner->resize(200, 100);
    owner->show();
    if (!QTest::qWaitForWindowExposed(owner))
        return look;
    // The tip's place is given in screen coordinates, hence the mapping from the widget's own.
    QToolTip::showText(owner->mapToGlobal(QPoint(20, 20)), QStringLiteral("Load not computable"), owner);
    // Qt draws the tip in a top-level widget of a private class that cannot be named in a cast, so
    // it is looked for by the class's name. Hidden ones are passed over.
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            look.window = widget;
    }
    if (look.window)
        look.areas << qMakePair(QStringLiteral("the tip"), FieldArea(look.window));
    return look;
}

Look TestReadableLooks::OpenLoadHeadersLook()
{
    // The Sources page's tension and compression headers in each of their
    // colours, with their captions' style classes.
    auto* page = new QWidget;
    Look look;
    look.owner.reset(page);
    look.window = page;
    page->setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    page->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(page);
    QList<QLabel*> captions;
    // The colour is the end of the header's style class: "Green" gives
    // "frameKelvonLoadHeaderGreen". With two labels on each header, eight areas are measured.
    for (const char* colour : {"Green", "Orange", "Red", "Default"})
    {
        auto* header = new QFrame(page);
        header->setProperty("customStyle", QStringLiteral("frameKelvonLoadHeader") + QLatin1String(colour));
        auto* row = new QHBoxLayout(header);
        auto* caption = new QLabel(QStringLiteral("Load OK"), header);
        caption->setProperty("customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
        // The object name carries the header's colour to the loop below, where the area is named,
        // for example, "Load OK on the Green header".
        caption->setObjectName(QLatin1String(colour));
        auto* limits = new QLabel(QStringLiteral("within BGV-C1 limits"), header);
        limits->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
        limits->setObjectName(QLatin1String(colour));
        row->addWidget(caption);
        row->addWidget(limits);
        layout->addWidget(header);
        captions << caption << limits;
    }
    page->resize(320, 200);
    page->show();
    if (!QTest::qWaitForWindowExposed(page))
        return look;
    // The rectangles are taken only now, as the layouts give the labels their places when the page
    // is shown.
    for (const QLabel* caption : captions)
    {
        look.areas << qMakePair(QStringLiteral("%1 on the %2 header").arg(caption->text(), caption->objectName()),
            InWindow(caption, caption->rect()));
    }
    return look;
}

Look TestReadableLooks::OpenPageHeadingLook()
{
    // A page as the pages without content of their own yet set it up, in
    // the main window's page stack.
    auto* stack = new QStackedWidget;
    Look look;
    look.owner.reset(stack);
    look.window = stack;
    stack->setProperty("customStyle", QStringLiteral("stackedWidgetKelvonDefault"));
    // A derived class and not a plain QWidget, since the two get their background from the sheets
    // in different ways and a real page is of the first kind.
    auto* page = new PlainPage(stack);
    QVBoxLayout* layout = ViewTitle::SetUpPage(
        page, QStringLiteral("Amplifiers"), QStringLiteral("The amplifiers and audio-network devices of the project."));
    // Takes up the free height, so that the heading keeps to the top of the page.
    layout->addStretch(1);
    stack->addWidget(page);
    stack->resize(480, 200);
    stack->show();
    if (!QTest::qWaitForWindowExposed(stack))
        return look;
    // Each label on the page is measured, named by its own text, so a label added to the heading
    // is covered without a change here.
    for (const QLabel* label : page->findChildren<QLabel*>())
        look.areas << qMakePair(label->text(), InWindow(label, label->rect()));
    return look;
}

// The moc include after it is needed because PlainPage and TestReadableLooks declare Q_OBJECT in a
// source file and not in a header.
QTEST_MAIN(TestReadableLooks)
#include "tst_readablelooks.moc"
