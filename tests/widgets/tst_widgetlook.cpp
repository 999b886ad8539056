/*
 * Renders toolkit widgets under the day and the night style sheet and checks the pictures, either
 * against stored control images or at single pixels with known colours. ApplyMode() switches the
 * look for the whole application and Render() shows a widget and grabs it. Because the look is
 * shared, a test that switches to night goes back to day before its verdict, as a failing QtTest
 * macro leaves the function at once. Two checks do without control images: one compares the class
 * names in both sheets, the other follows the focus through a message box.
 */
#include "WidgetTestSupport.h"
#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"

#include "Common/Controller/WidgetTypes.h"
#include "Utility/UI/AppProgressDialog.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DigitalDelegate.h"
#include "Utility/UI/DockWidget.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/DragAndDropList/DragAndDropContainer.h"
#include "Utility/UI/DragAndDropList/DragAndDropItem.h"
#include "Utility/UI/FlowGridWidget.h"
#include "Utility/UI/FrozenColumnTableWidget.h"
#include "Utility/UI/LineEdit.h"
#include "Utility/UI/LineEditDelegate.h"
#include "Utility/UI/MuteButtonDelegate.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TabDockWidget.h"
#include "Utility/UI/TableView.h"
#include "Utility/UI/TrevaloMessageBox.h"
#include "Utility/UI/TriStateButton.h"

#include <functional>

#include <QAction>
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QScopeGuard>
#include <QtTest>

namespace
{
// Renders are also written here for a person to look at.
QString RenderPath(const QString& name)
{
    return TestSupport::ReviewPicture(name + QStringLiteral(".png"), QStringLiteral("widgetlook"));
}

// Shows the widget and returns what it paints, in device pixels, which may be more than the
// widget's size on a scaled screen. The picture is also saved, before any comparison, so it exists
// when a check fails.
QImage Render(QWidget& widget, const QString& name)
{
    widget.show();
    // A null image stands for a window that did not appear in time; gallery() reports it by name
    // instead of comparing it.
    if (!QTest::qWaitForWindowExposed(&widget))
        return {};
    // Lets pending layout and style events run, so the grab does not catch a half arranged widget.
    QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.save(RenderPath(name));
    return image;
}

// The share of pixels whose channels differ by more than the tolerance.
double DifferingShare(const QImage& image, const QImage& control, int tolerance)
{
    // Pictures of different size have no matching pixels and count as wholly different.
    if (image.size() != control.size())
        return 1.0;
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor a = image.pixelColor(x, y);
            const QColor b = control.pixelColor(x, y);
            // One channel beyond the tolerance is enough. The comparison is strict, so a tolerance
            // of 0 counts every change, however small.
            if (std::abs(a.red() - b.red()) > tolerance || std::abs(a.green() - b.green()) > tolerance
                || std::abs(a.blue() - b.blue()) > tolerance)
                ++differing;
        }
    }
    return double(differing) / (image.width() * image.height());
}
} // namespace

// Renders every widget kind of the toolkit in the day and the night look,
// in one font, and compares them with control images within a tolerance.
class TestWidgetLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gallery_data();
    void gallery();
    void styleSheetFixedPoints_data();
    void styleSheetFixedPoints();
    void cabinetTableFields_data();
    void cabinetTableFields();
    void muteButtonLooks_data();
    void muteButtonLooks();
    void differentValuesCorner_data();
    void differentValuesCorner();
    void bothSheetsDefineTheSameClasses();
    void aFocusedDefaultButtonStaysMarked_data();
    void aFocusedDefaultButtonStaysMarked();

private:
    void ApplyMode(bool dayMode);

    // Shared by all tests of the class, so the preference set by one is still there for the next.
    TestSupport::ToolkitFixture m_fixture;
};

void TestWidgetLook::initTestCase()
{
    // The platform's own style would make the pictures depend on the machine; Fusion looks much
    // the same everywhere. It is set once, before the first widget is rendered.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void TestWidgetLook::ApplyMode(bool dayMode)
{
    // The preference comes first, because applyStyleSheet() is not told the mode.
    m_fixture.m_application.m_preferences.SetDayMode(dayMode);
    ApplicationStyle::applyStyleSheet();
}

void TestWidgetLook::gallery_data()
{
    QTest::addColumn<bool>("dayMode");
    QTest::newRow("day") << true;
    QTest::newRow("night") << false;
}

void TestWidgetLook::gallery()
{
    QFETCH(bool, dayMode);
    // Made before the first widget and kept until the function ends, so that it covers all renders
    // below.
    const TestSupport::ControlImageFont font;
    ApplyMode(dayMode);
    const QString mode = dayMode ? QStringLiteral("day") : QStringLiteral("night");
    ApplicationExtended_Interface* app = &m_fixture.m_application;
    // A glyph or two may differ between font versions; a wrong colour, a
    // missing frame or control differs in far more pixels.
    QStringList mismatches;
    // Collects failures instead of stopping at the first, so one run names all the pictures that
    // differ in this look.
    const auto check = [&mismatches](const QImage& image, const QString& name) {
        if (image.isNull())
        {
            mismatches.append(name + QStringLiteral(" was not shown"));
            return;
        }
        // A channel may be off by 24, and one pixel in 500 may be off by more. For the 260 x 260
        // controls at a ratio of 1 that is 67600 / 500 = 135 pixels.
        const QString mismatch = TestSupport::CheckControlImage(image, name, 24, image.width() * image.height() / 500);
        if (!mismatch.isEmpty())
            mismatches.append(mismatch);
    };

    {
        // Each group of widgets has a block of its own, so its window is gone before the next one
        // is shown.
        kvDialogs::TrevaloMessageBox box(QStringLiteral("Trevalo"),
            QStringLiteral("The project has been changed.\nDo you want to save it?"),
            QStringLiteral("Trevalo - Warning"), kvDialogs::TrevaloMessageBox::Warning,
            kvDialogs::TrevaloMessageBox::Yes | kvDialogs::TrevaloMessageBox::No | kvDialogs::TrevaloMessageBox::Cancel,
            nullptr);
        box.SetDefaultButton(kvDialogs::TrevaloMessageBox::Yes);
        check(Render(box, mode + QStringLiteral("_messagebox")), mode + QStringLiteral("_messagebox"));
    }
    {
        // For a person to look at: a failure that quotes a huge version and
        // a name that would read backwards, fitted to the screen.
        kvDialogs::TrevaloMessageBox box(QStringLiteral("Trevalo"),
            QStringLiteral(
                "Check for updates failed: the version '%1' cannot be read.\n\nVenue: Hall \u202Eevil\u202C 1")
                .arg(QString(60000, QLatin1Char('9'))),
            QStringLiteral("Trevalo - Warning"), kvDialogs::TrevaloMessageBox::Warning,
            kvDialogs::TrevaloMessageBox::Ok, nullptr);
        // Just being shown is checked here. The text holds 60000 digits and a right-to-left
        // override around "evil", and the picture is saved for the eye without a control image.
        QVERIFY(!Render(box, mode + QStringLiteral("_messagebox_outside_text")).isNull());
    }
    {
        AppProgressDialog progress(nullptr);
        progress.SetStatusText(QStringLiteral("Reading project file ..."));
        progress.SetProgressInformation(0, 100, 45, false, true, false);
        check(Render(progress, mode + QStringLiteral("_progress")), mode + QStringLiteral("_progress"));
    }
    {
        // A read that can stop offers Cancel while it runs.
        AppProgressDialog progress(nullptr);
        progress.SetStatusText(QStringLiteral("Reading venue 'Arena.kvjxv'..."));
        progress.SetCancellable(true);
        progress.SetProgressInformation(0, 100, 30, false, false, false);
        check(Render(progress, mode + QStringLiteral("_progresscancel")), mode + QStringLiteral("_progresscancel"));
    }
    {
        QWidget controls;
        // The style sheets select on this property. It is set before the widget is first shown, as
        // a later change would not take effect until the widget is polished again.
        controls.setProperty("customStyle", QStringLiteral("widgetKelvonDefault"));
        controls.setAttribute(Qt::WA_StyledBackground);
        auto* layout = new QVBoxLayout(&controls);
        auto* combo = new ComboBox;
        combo->addItems({QStringLiteral("Flown"), QStringLiteral("Stacked")});
        combo->AddStateFlag(Trevalo::DifferentValues);
        layout->addWidget(combo);
        auto* single = new ComboBox;
        // A box with one entry is a look of its own: the sheets have separate classes for single
        // element boxes, listed in bothSheetsDefineTheSameClasses().
        single->addItem(QStringLiteral("Only entry"));
        layout->addWidget(single);
        auto* edit = new LineEdit;
        edit->setText(QStringLiteral("Main L"));
        edit->AddStateFlag(Trevalo::DifferentValues);
        layout->addWidget(edit);
        auto* spin = new DoubleSpinBox(nullptr, QStringLiteral("lineEditKelvonSpinbox"));
        spin->SetValue(12.5);
        layout->addWidget(spin);
        auto* button = new PushButtonTrevalo;
        button->setText(QStringLiteral("Calculate"));
        layout->addWidget(button);
        auto* row = new QHBoxLayout;
        // The three states side by side in one picture, so a mix-up between them shows.
        for (Qt::CheckState state : {Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked})
        {
            auto* tri = new TriStateButton;
            tri->setText(QStringLiteral("On"));
            tri->setFixedSize(60, 24);
            tri->SetState(state);
            row->addWidget(tri);
        }
        layout->addLayout(row);
        // Pictures are compared pixel by pixel, so the windows in this test are given fixed sizes
        // where their content would otherwise decide. A changed size needs a new control image.
        controls.resize(260, 260);
        check(Render(controls, mode + QStringLiteral("_controls")), mode + QStringLiteral("_controls"));
    }
    {
        DockWidget dock(app, nullptr, DockWidget::Dock, true, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff);
        dock.SetTitle(QStringLiteral("Venue"));
        QAction add(QIcon(QStringLiteral(":/Resources/kelvonStatusInformation.svg")), QStringLiteral("Add"));
        dock.AddAction(&add, true);
        auto* content = new QLabel(QStringLiteral("Panel content"));
        content->setMinimumHeight(80);
        dock.SetContent(content);
        dock.resize(280, 140);
        check(Render(dock, mode + QStringLiteral("_dock")), mode + QStringLiteral("_dock"));
    }
    {
        TabDockWidget dock(nullptr, DockWidget::Dock, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded);
        dock.SetTitle(QStringLiteral("Source groups"));
        dock.SetTitleSecondTab(QStringLiteral("Cabinets"));
        dock.SetContentWithTabNumber(new QLabel(QStringLiteral("Groups")), 0);
        dock.SetContentWithTabNumber(new QLabel(QStringLiteral("Cabinets")), 1);
        // Tabs count from 0. The first is selected explicitly, so the picture does not hang on
        // which tab was filled last.
        dock.SetSelectedTab(0);
        dock.resize(280, 120);
        check(Render(dock, mode + QStringLiteral("_tabdock")), mode + QStringLiteral("_tabdock"));
    }
    {
        // Declared before the view, so the model is destroyed after it; setModel() does not take
        // ownership.
        QStandardItemModel model(3, 3);
        TableView view(true);
        view.setModel(&model);
        for (int r = 0; r < 3; ++r)
        {
            model.setData(model.index(r, 0), QStringLiteral("Group %1").arg(r + 1), Qt::EditRole);
            model.setData(model.index(r, 1), 1.5 * (r + 1), Qt::EditRole);
            model.setData(model.index(r, 2), r == 0 ? 1 : 2, TrevaloTables::MuteKindRole);
            model.setData(model.index(r, 2), true, TrevaloTables::MutePairRole);
        }
        // The view does not own its delegates through these calls; being passed as their parent is
        // what deletes them.
        view.setItemDelegateForColumn(0, new LineEditDelegate(app, &view));
        view.setItemDelegateForColumn(1, new DigitalDelegate(app, &view, true, 70));
        view.setItemDelegateForColumn(2, new MuteButtonDelegate(app, &view));
        view.horizontalHeader()->resizeSection(1, 140);
        // Editors stay open in all nine cells so that the picture shows the delegates' widgets and
        // not just painted cells. This must follow the delegates' setup, since an editor comes
        // from the delegate in place when it is opened.
        for (int r = 0; r < 3; ++r)
        {
            for (int c = 0; c < 3; ++c)
                view.openPersistentEditor(model.index(r, c));
        }
        view.resize(420, 140);
        check(Render(view, mode + QStringLiteral("_table")), mode + QStringLiteral("_table"));
    }
    {
        FrozenColumnTableWidget table;
        table.SetColumnCount(3);
        for (int r = 0; r < 4; ++r)
        {
            table.InsertRow(r);
            table.SetContentItem(r, 0, new QTableWidgetItem(QStringLiteral("Part %1").arg(r + 1)));
            table.SetContentItem(r, 1, new QTableWidgetItem(QString::number(r + 2)));
            table.SetContentItem(r, 2, new QTableWidgetItem(QString::number(r)));
            // The last column is filled through a call of its own, with the sum of the two number
            // columns: (r + 2) + r, so 2 in the first row and 8 in the fourth.
            table.SetLastColumnItem(r, 0, new QTableWidgetItem(QString::number(2 * r + 2)));
        }
        table.AddStretch();
        // Five labels for three content columns: the empty one belongs to the stretch added above
        // and "Total" to the last column.
        table.SetHorizontalHeaderLabels({QStringLiteral("Part"), QStringLiteral("Main L\nGarnet"),
            QStringLiteral("SUB\nJade"), QString(), QStringLiteral("Total")});
        table.resize(480, 200);
        check(Render(table, mode + QStringLiteral("_frozentable")), mode + QStringLiteral("_frozentable"));
    }
    {
        DragAndDropContainer list;
        for (const char* text : {"Slot 1", "Slot 2", "Slot 3"})
        {
            auto* item = new DragAndDropItem(0, &list);
            item->setText(QString::fromLatin1(text));
            // Inserting at the current size appends, so the items keep the order of the texts.
            list.InsertItem(list.GetItems().size(), item);
        }
        // The drop marks normally belong to a drag in progress; setting their classes by hand puts
        // two of them in a still picture.
        DragAndDropContainer::SetClass(list.GetItems().at(0), QStringLiteral("visualizeDragAndDropInsertAbove"));
        DragAndDropContainer::SetClass(list.GetItems().at(2), QStringLiteral("visualizeDragAndDropInsertAsWas"));
        list.resize(160, 110);
        check(Render(list, mode + QStringLiteral("_draganddrop")), mode + QStringLiteral("_draganddrop"));
    }
    {
        FlowGridWidget grid;
        // Five items at least 100 wide need 500, more than the 400 the grid gets, so the picture
        // must show them wrapped into rows.
        for (int i = 0; i < 5; ++i)
        {
            auto* item = new PushButtonTrevalo;
            item->setText(QStringLiteral("View %1").arg(i + 1));
            item->setMinimumSize(100, 60);
            grid.AddItem(item);
        }
        grid.resize(400, 180);
        check(Render(grid, mode + QStringLiteral("_flowgrid")), mode + QStringLiteral("_flowgrid"));
    }
    // Before the verdict, as QVERIFY2 returns on failure and would leave the night look to the
    // tests that follow.
    ApplyMode(true);
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
}

// One colour per class and look, taken as exact values. Unlike the gallery these rows need no
// control image, so a changed colour in a sheet fails here with both values printed.
void TestWidgetLook::styleSheetFixedPoints_data()
{
    QTest::addColumn<bool>("dayMode");
    QTest::addColumn<QString>("styleClass");
    QTest::addColumn<QColor>("background");
    QTest::newRow("view by day") << true << "widgetKelvonView" << QColor(250, 250, 250);
    QTest::newRow("view by night") << false << "widgetKelvonView" << QColor(27, 27, 27);
    QTest::newRow("default by day") << true << "widgetKelvonDefault" << QColor(230, 230, 230);
    QTest::newRow("default by night") << false << "widgetKelvonDefault" << QColor(83, 83, 83);
    QTest::newRow("selected by day") << true << "widgetKelvonSelected" << QColor(255, 217, 115);
    QTest::newRow("selected by night") << false << "widgetKelvonSelected" << QColor(115, 140, 155);
}

void TestWidgetLook::styleSheetFixedPoints()
{
    QFETCH(bool, dayMode);
    QFETCH(QString, styleClass);
    QFETCH(QColor, background);
    ApplyMode(dayMode);
    QWidget widget;
    // Makes the plain widget paint the background its class has in the sheet.
    widget.setAttribute(Qt::WA_StyledBackground);
    widget.setProperty("customStyle", styleClass);
    widget.resize(40, 40);
    const QImage image = Render(widget, QStringLiteral("fixedpoint_") + QTest::currentDataTag());
    ApplyMode(true);
    // The centre of an empty 40 x 40 widget, away from any frame, so the colour must match without
    // tolerance.
    QCOMPARE(image.pixelColor(20, 20), background);
}

// A cabinet table's fields, in its cells or inside a cell's editor, take
// the cabinet table's frame; a field of another table keeps its own.
void TestWidgetLook::cabinetTableFields_data()
{
    QTest::addColumn<bool>("dayMode");
    QTest::addColumn<QString>("tableClass");
    QTest::addColumn<bool>("insideAnEditor");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<QColor>("background");
    const QString cabinets = QStringLiteral("tableViewKelvonCabinets");
    const QString patching = QStringLiteral("tableViewKelvonPatching");
    QTest::newRow("a cell's field by day")
        << true << cabinets << false << QColor(200, 200, 200) << QColor(255, 255, 255);
    QTest::newRow("a cell's field by night") << false << cabinets << false << QColor(83, 83, 83) << QColor(55, 55, 55);
    QTest::newRow("a field inside an editor by day")
        << true << cabinets << true << QColor(200, 200, 200) << QColor(255, 255, 255);
    QTest::newRow("a field inside an editor by night")
        << false << cabinets << true << QColor(83, 83, 83) << QColor(55, 55, 55);
    QTest::newRow("another table's field by day")
        << true << patching << false << QColor(170, 170, 170) << QColor(255, 255, 255);
    QTest::newRow("another table's field by night")
        << false << patching << false << QColor(20, 20, 20) << QColor(45, 45, 45);
}

void TestWidgetLook::cabinetTableFields()
{
    QFETCH(bool, dayMode);
    QFETCH(QString, tableClass);
    QFETCH(bool, insideAnEditor);
    QFETCH(QColor, border);
    QFETCH(QColor, background);
    ApplyMode(dayMode);
    // Built without the default style, so the class set on the next line is the one that decides.
    TableView table(/*defaultStyle=*/false, nullptr);
    table.setProperty("customStyle", tableClass);
    table.resize(200, 80);
    // A table's cell widgets and editors are children of its viewport, not of the table itself,
    // and the sheet's rules have to reach the field there.
    QWidget* parent = table.viewport();
    if (insideAnEditor)
    {
        // Puts one more widget between viewport and field, as a composite editor does. A rule that
        // matched direct children alone would miss this field.
        parent = new QWidget(table.viewport());
        parent->setGeometry(0, 0, 160, 60);
    }
    auto* field = new LineEdit(parent);
    field->setProperty("customStyle", QStringLiteral("lineEditKelvonTableView"));
    field->setGeometry(10, 10, 120, 30);
    const QImage image = Render(table, QStringLiteral("cabinetfield_") + QTest::currentDataTag());
    ApplyMode(true);
    const qreal ratio = image.devicePixelRatio();
    // The left edge at half the field's height of 30, where just the frame is painted. The point
    // is mapped to the table and then multiplied by the ratio, because the image counts device
    // pixels: at a ratio of 2, a point at (10, 25) is read at (20, 50).
    const QPoint edge = field->mapTo(&table, QPoint(0, 15)) * ratio;
    // Three pixels below the top, inside the frame; the field is empty, so no text can cover the
    // background.
    const QPoint inside = field->mapTo(&table, QPoint(60, 3)) * ratio;
    QCOMPARE(image.pixelColor(edge), border);
    QCOMPARE(image.pixelColor(inside), background);
}

// The row's tag is also the name of its control image, so renaming a row means renaming the
// picture.
void TestWidgetLook::muteButtonLooks_data()
{
    QTest::addColumn<bool>("dayMode");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("hovered");
    for (bool day : {true, false})
    {
        const QString mode = day ? QStringLiteral("day") : QStringLiteral("night");
        QTest::newRow(qPrintable(mode + QStringLiteral("_mute_checked"))) << day << int(Qt::Checked) << false;
        QTest::newRow(qPrintable(mode + QStringLiteral("_mute_unchecked"))) << day << int(Qt::Unchecked) << false;
        QTest::newRow(qPrintable(mode + QStringLiteral("_mute_mixed"))) << day << int(Qt::PartiallyChecked) << false;
        QTest::newRow(qPrintable(mode + QStringLiteral("_mute_mixed_hovered")))
            << day << int(Qt::PartiallyChecked) << true;
    }
}

void TestWidgetLook::muteButtonLooks()
{
    QFETCH(bool, dayMode);
    QFETCH(int, state);
    QFETCH(bool, hovered);
    ApplyMode(dayMode);
    TriStateButton button;
    button.SetButtonStyle(TriStateButton::MuteRed);
    // The button is told the look directly as well, so its pictures match the sheet applied above.
    button.SetDayMode(dayMode);
    button.setFixedSize(48, 24);
    button.SetState(static_cast<Qt::CheckState>(state));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    if (hovered)
    {
        // Hovering is simulated, as the real pointer may be anywhere. The button is already on
        // screen by then, and showing it again in Render() changes nothing.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&button, &enter);
    }
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QImage image = Render(button, name);
    ApplyMode(true);
    // Antialiasing of the pictures may differ a little between renderers.
    constexpr int channelTolerance = 24;
    // One pixel in 50 may be off, ten times the gallery's share: at 48 x 24 and a ratio of 1 that
    // is 1152 / 50 = 23 pixels, where one in 500 would allow just 2.
    const QString mismatch =
        TestSupport::CheckControlImage(image, name, channelTolerance, image.width() * image.height() / 50);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestWidgetLook::differentValuesCorner_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("dayMode");
    QTest::newRow("button") << "button" << true;
    QTest::newRow("field") << "field" << true;
    QTest::newRow("box") << "box" << true;
    // The picture of the look the field was last told of, read when
    // first painted.
    QTest::newRow("field told of the night look") << "field" << false;
    QTest::newRow("box told of the night look") << "box" << false;
}

void TestWidgetLook::differentValuesCorner()
{
    QFETCH(QString, kind);
    QFETCH(bool, dayMode);
    // The sheet stays on day even in the rows told of the night look, so the dayMode column
    // decides the corner picture and nothing else.
    ApplyMode(true);
    PushButtonTrevalo button;
    LineEdit field;
    ComboBox box;
    QWidget* widget = &button;
    // The flag is set through a function so that the same widget can be rendered before and after,
    // whichever of the three kinds the row asks for.
    std::function<void()> flag = [&button] { button.AddStateFlag(Trevalo::DifferentValues); };
    if (kind == QLatin1String("field"))
    {
        widget = &field;
        // Told before the first render, so the look is known when the picture is first needed.
        field.UpdateIcons(dayMode);
        flag = [&field] { field.AddStateFlag(Trevalo::DifferentValues); };
    }
    else if (kind == QLatin1String("box"))
    {
        widget = &box;
        box.UpdateIcons(dayMode);
        flag = [&box] { box.AddStateFlag(Trevalo::DifferentValues); };
    }
    // With a width of 60 the corner picture of 14 pixels starts at x 46, which is where the checks
    // below cut the images.
    widget->setFixedSize(60, 24);
    const QImage plain = Render(*widget, QStringLiteral("differentvalues_off_") + QTest::currentDataTag());
    flag();
    const QImage flagged = Render(*widget, QStringLiteral("differentvalues_on_") + QTest::currentDataTag());
    const QImage picture = PushButtonTrevalo::DifferentValuesPicture(dayMode).toImage();
    // The picture sits in the top right corner, and only there.
    QVERIFY(DifferingShare(plain.copy(0, 0, 46, 24), flagged.copy(0, 0, 46, 24), 0) == 0.0);
    // More than a fifth of the corner must change: of 14 x 14 = 196 pixels, at least 40.
    QVERIFY(DifferingShare(plain.copy(46, 0, 14, 14), flagged.copy(46, 0, 14, 14), 24) > 0.2);
    // Pixel 12 of the picture lies at 46 + 12 = 58 in the widget. An exact match there shows that
    // the picture of the right look was drawn, not just any.
    QCOMPARE(flagged.pixelColor(46 + 12, 1).rgb(), picture.pixelColor(12, 1).rgb());
}

void TestWidgetLook::bothSheetsDefineTheSameClasses()
{
    // Captures the class name from selectors such as [customStyle="widgetKelvonView"]. Names
    // consist of letters alone; one with a digit or a dash would not be matched and so would
    // escape the comparison.
    const QRegularExpression selector(QStringLiteral("\\[customStyle=\"([A-Za-z]+)\"\\]"));
    // Reads a sheet's text without applying it, so the look on screen stays as it is. A set is
    // used because a class may appear in many rules.
    auto classes = [&](bool dayMode) {
        QSet<QString> found;
        QRegularExpressionMatchIterator it = selector.globalMatch(ApplicationStyle::StyleSheet(dayMode));
        while (it.hasNext())
            found.insert(it.next().captured(1));
        return found;
    };
    const QSet<QString> day = classes(true);
    const QSet<QString> night = classes(false);
    // A class defined for one look alone would leave its widgets unstyled in the other.
    QCOMPARE(day, night);
    // The classes the toolkit's widgets set.
    const QStringList used = {"dialogKelvonDefault", "frameKelvonDialogContent", "frameKelvonButtonBox",
        "buttonKelvonDefault", "labelKelvonDefault", "widgetKelvonDialogFraming", "widgetKelvonDefault",
        "progressBarKelvonDefault", "comboBoxKelvonDefault", "comboBoxKelvonSingleElementDefault",
        "comboBoxKelvonTableView", "comboBoxKelvonSingleElementTableView", "labelKelvonMenuSection", "radioKelvonLeft",
        "radioKelvonLeftNoMid", "radioKelvonRight", "radioKelvonMidHorizontal", "buttonKelvonSpinboxDec",
        "buttonKelvonSpinboxInc", "buttonKelvonSpinboxDecNoLineEdit", "buttonKelvonPairDec", "buttonKelvonPairInc",
        "triStateButtonKelvonDefault", "triStateButtonKelvonDefaultLeft", "triStateButtonKelvonDefaultRight",
        "triStateButtonKelvonDefaultRed", "triStateButtonKelvonDefaultRedLeft", "triStateButtonKelvonDefaultRedRight",
        "triStateButtonKelvonNoBalloonRed", "triStateButtonKelvonNoBalloonRedLeft",
        "triStateButtonKelvonNoBalloonRedRight", "triStateButtonKelvonGrey", "triStateButtonKelvonGreyLeft",
        "triStateButtonKelvonGreyRight", "buttonKelvonYellow", "buttonKelvonRed", "frameKelvonWidget",
        "frameKelvonViewContentWithBorder", "lineKelvonGrey", "lineKelvonDark", "widgetKelvonViewSectionHeaderDark",
        "widgetKelvonViewSectionHeaderBright", "labelKelvonTitle", "labelKelvonSectionCaptionDark",
        "buttonKelvonSectionSwitchTitle", "buttonKelvonSectionSwitchDock", "buttonKelvonSectionSwitchDockThin",
        "widgetKelvonView", "widgetKelvonViewAlpha", "widgetKelvonViewBeta", "stackedWidgetKelvonViewContent",
        "stackedWidgetKelvonDefault", "frameKelvonToolbarSeparatorBright", "frameKelvonToolbarSeparatorDark",
        "toolBarButtonKelvonDark", "frameKelvonTableColumnHeader", "lineKelvonDefault", "lineKelvonTableSeparator",
        "scrollAreaKelvonDefault", "tableViewKelvonFrozen", "tableViewKelvonDefault", "labelKelvonRowCaptionDark",
        "lineEditKelvonDefault", "lineEditKelvonTableView", "buttonKelvonFlat", "buttonKelvonDefaultNoText",
        "widgetKelvonSelected"};
    // Searching the day set is enough, as the comparison above has ended the test unless both sets
    // are equal.
    for (const QString& styleClass : used)
        QVERIFY2(day.contains(styleClass), qPrintable(styleClass));
}

// The test defined below this line runs too, since QtTest finds the slots through the class
// declaration and not by their place in the text.
QTEST_MAIN(TestWidgetLook)
#include "tst_widgetlook.moc"

void TestWidgetLook::aFocusedDefaultButtonStaysMarked_data()
{
    QTest::addColumn<bool>("dayMode");
    QTest::addColumn<QColor>("mark");
    QTest::newRow("day") << true << QColor(230, 120, 0);
    QTest::newRow("night") << false << QColor(255, 170, 60);
}

// A question shows which answer Return gives: its default button, which
// takes the focus when the box opens, keeps the default's frame (the
// focus's frame had replaced it: Auto splay's question showed no default)
// and shows the focus by its ground.
void TestWidgetLook::aFocusedDefaultButtonStaysMarked()
{
    QFETCH(bool, dayMode);
    QFETCH(QColor, mark);
    ApplyMode(dayMode);
    // A guard rather than a call at the end, because several checks below can leave the function
    // early. The box is declared after it and so is destroyed before the day look returns.
    const auto restore = qScopeGuard([this] { ApplyMode(true); });
    kvDialogs::TrevaloMessageBox box(QStringLiteral("Trevalo"), QStringLiteral("This will overwrite all splay angles."),
        QStringLiteral("Auto splay"), kvDialogs::TrevaloMessageBox::Question,
        kvDialogs::TrevaloMessageBox::Ok | kvDialogs::TrevaloMessageBox::Cancel, nullptr);
    box.SetDefaultButton(kvDialogs::TrevaloMessageBox::Cancel);
    box.show();
    // A widget gets the focus only in an active window, so the box must be active before the focus
    // can be checked.
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
    // The box has two buttons; the conditional picks the variable to assign, so the default one
    // lands in cancel and the other in ok.
    for (QPushButton* button : box.findChildren<QPushButton*>())
        (button->isDefault() ? cancel : ok) = button;
    QVERIFY(cancel && ok);
    // Samples the leftmost column at half height, where the button's frame is and its text is not.
    const auto border = [](QPushButton* button) {
        const QImage picture = button->grab().toImage();
        return picture.pixelColor(0, picture.height() / 2);
    };
    // The focus can arrive a little after the window becomes active, so this waits for it instead
    // of checking once.
    QTRY_VERIFY(cancel->hasFocus());
    QCOMPARE(border(cancel), mark);
    QVERIFY(border(ok) != mark);
    // Kept from the time Cancel has the focus, for the comparison after the focus has moved to Ok.
    const QImage focused = cancel->grab().toImage();
    // Return presses the button the focus is on: the mark goes with it.
    ok->setFocus();
    QTRY_VERIFY(ok->hasFocus());
    QCOMPARE(border(ok), mark);
    QVERIFY(border(cancel) != mark);
    QVERIFY2(focused != cancel->grab().toImage(), "the focus on the default button shows");
}
