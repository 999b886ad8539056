#include "WidgetTestSupport.h"

#include "Application/UI/ApplicationMessageBox.h"
#include "Application/UI/MainWindow.h"
#include "Application/UI/ProgressDialog.h"
#include "../support/TypedKeys.h"
#include "../support/ReviewPictures.h"
#include "Utility/UI/AppProgressDialog.h"
#include "Utility/UI/Dialog.h"
#include "Utility/UI/DialogTitleBar.h"
#include "Utility/UI/DockWidget.h"
#include "Utility/UI/FrozenColumnTableWidget.h"
#include "Utility/UI/LinkButtonEditor.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/FocusReturn.h"
#include "Utility/UI/TrevaloMessageBox.h"
#include "Utility/UI/ShownTexts.h"
#include "Utility/UI/UiUtilities.h"
#include "Application/Controller/FileDialogs.h"
#include "kvCore/ShownText.h"

#include "../support/ReviewPictures.h"
#include "../support/ShownAsTyped.h"

#include <QComboBox>
#include <QCompleter>
#include <QMessageBox>
#include <QStyledItemDelegate>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFile>
#include <QFrame>
#include <QToolTip>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QtTest>

#include <memory>

using kvDialogs::TrevaloMessageBox;

namespace
{
// Counts what a derived dialog sees of the ends of the dialog.
class CountingDialog : public kvDialogs::Dialog
{
public:
    using kvDialogs::Dialog::Dialog;
    void accept() override
    {
        ++m_accepts;
        kvDialogs::Dialog::accept();
    }
    void reject() override
    {
        ++m_rejects;
        kvDialogs::Dialog::reject();
    }
    int m_accepts = 0;
    int m_rejects = 0;
};

// Clicks the button with the caption in the modal box that the next
// event-loop turn shows.
void ClickInNextModalBox(const QString& caption)
{
    QTimer::singleShot(0, [caption]() {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        QAbstractButton* button = TestSupport::FindButton(modal, caption);
        QVERIFY2(button, qPrintable(caption));
        button->click();
    });
}
} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<QAbstractButton*>(); }
    void shownTextsReadWhatAWindowShows();
    void longToolTipWrapsWithinTheScreen_data();
    void longToolTipWrapsWithinTheScreen();
    void fileDialogListsHiddenCharactersAsMarks_data();
    void fileDialogListsHiddenCharactersAsMarks();
    void dialogEndsOncePerClick_data();
    void dialogEndsOncePerClick();
    void dialogTitleAndContent();
    void dialogFixedSizeFlagOnlyStored();
    void dialogContentTakesTheHeightTheBarsLeave();

    void messageBoxStandardButtons_data();
    void messageBoxStandardButtons();
    void messageBoxButtonOrderAndCaptions();
    void messageBoxCustomButtons();
    void messageBoxEscapeAndCloseGiveCancel_data();
    void messageBoxEscapeAndCloseGiveCancel();
    void messageBoxTitleIconAndDefault();
    void messageBoxHelpLinks_data();
    void messageBoxHelpLinks();
    void messageBoxWideCaption();
    void messageBoxTextFormat_data();
    void messageBoxTextFormat();
    void namesShowTheirHiddenCharacters_data();
    void namesShowTheirHiddenCharacters();
    void messageBoxOfAHugeTextFitsTheScreen_data();
    void messageBoxOfAHugeTextFitsTheScreen();

    void entryCustomButtons_data();
    void entryCustomButtons();
    void entryBatchModeShowsNothing();

    void progressClosesAtMaximum_data();
    void progressClosesAtMaximum();
    void progressIgnoresOutOfRangeAndStatusWaits();
    void mainWindowProgressPath();
    void progressCancelStopsTheOperation();
    void progressTellsTheKeysItDidNotTake();
    void progressWindowGivesTheKeyboardBack_data();
    void progressWindowGivesTheKeyboardBack();

private:
    TestSupport::ToolkitFixture m_fixture;
};

void TestDialogs::dialogEndsOncePerClick_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("accepts");
    QTest::addColumn<int>("rejects");
    QTest::addColumn<bool>("closed");
    QTest::newRow("accept role accepts once") << int(QDialogButtonBox::AcceptRole) << 1 << 0 << true;
    QTest::newRow("yes role accepts once") << int(QDialogButtonBox::YesRole) << 1 << 0 << true;
    QTest::newRow("reject role rejects once") << int(QDialogButtonBox::RejectRole) << 0 << 1 << true;
    QTest::newRow("no role rejects once") << int(QDialogButtonBox::NoRole) << 0 << 1 << true;
    // close() of a dialog rejects it, once.
    QTest::newRow("destructive role closes") << int(QDialogButtonBox::DestructiveRole) << 0 << 1 << true;
    QTest::newRow("reset role closes") << int(QDialogButtonBox::ResetRole) << 0 << 1 << true;
    QTest::newRow("apply role keeps it open") << int(QDialogButtonBox::ApplyRole) << 0 << 0 << false;
}

void TestDialogs::dialogEndsOncePerClick()
{
    QFETCH(int, role);
    QFETCH(int, accepts);
    QFETCH(int, rejects);
    QFETCH(bool, closed);
    CountingDialog dialog(nullptr);
    auto* button = new QPushButton(QStringLiteral("Go"));
    dialog.addButton(button, static_cast<QDialogButtonBox::ButtonRole>(role));
    QCOMPARE(button->property("customStyle").toString(), QStringLiteral("buttonKelvonDefault"));
    QCOMPARE(dialog.buttonRole(button), static_cast<QDialogButtonBox::ButtonRole>(role));
    QSignalSpy clicked(&dialog, &kvDialogs::Dialog::clicked);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(dialog.m_accepts, accepts);
    QCOMPARE(dialog.m_rejects, rejects);
    QCOMPARE(dialog.isVisible(), !closed);
}

void TestDialogs::dialogTitleAndContent()
{
    kvDialogs::Dialog dialog(nullptr);
    dialog.setDialogTitle(QString());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(dialog.titleBar()->dialogTitle(), QStringLiteral("Dialog"));
    QVERIFY(dialog.titleBar()->isHidden());
    QCOMPARE(dialog.buttonRole(new QPushButton(&dialog)), QDialogButtonBox::InvalidRole);

    auto* layout = new QVBoxLayout();
    layout->addWidget(new QLabel(QStringLiteral("content")));
    dialog.setContentLayoutNoFrame(layout);
    QWidget* content = layout->parentWidget();
    QVERIFY(content);
    QCOMPARE(layout->contentsMargins(), QMargins(4, 4, 4, 4));
    const QList<QFrame*> frames = content->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
    bool contentFrameHidden = false;
    for (QFrame* frame : frames)
        contentFrameHidden |= frame->isHidden() && !qobject_cast<QLabel*>(frame);
    QVERIFY(contentFrameHidden);

    // A title may name a file or a group: text, never markup.
    const QString named = QStringLiteral("Rename <b>SPOOFED</b>");
    dialog.setDialogTitle(named);
    QCOMPARE(dialog.titleBar()->dialogTitle(), named);
    for (const QLabel* label : dialog.titleBar()->findChildren<QLabel*>())
        QVERIFY(label->text() != named || label->textFormat() == Qt::PlainText);
}

void TestDialogs::dialogFixedSizeFlagOnlyStored()
{
    kvDialogs::Dialog dialog(400, 230, true, false, false, false, /*fixedSize=*/true, nullptr);
    const Qt::WindowFlags flags = dialog.windowFlags();
    QCOMPARE(dialog.minimumSize(), QSize(400, 230));
    QCOMPARE(dialog.maximumSize(), QSize(400, 230));
    dialog.setFixedDialogSize(false);
    QVERIFY(!dialog.fixedDialogSize());
    QCOMPARE(dialog.maximumSize(), QSize(400, 230));
    QCOMPARE(dialog.windowFlags(), flags);

    kvDialogs::Dialog resizable(980, 480, true, false, false, false, /*fixedSize=*/false, nullptr);
    QCOMPARE(resizable.minimumSize(), QSize(980, 480));
    QVERIFY(resizable.maximumWidth() > 980);
}

// The button bar is 44 pixels high (a child's default height of 30 plus
// 14), the title bar 32; the content gets the rest of the dialog.
void TestDialogs::dialogContentTakesTheHeightTheBarsLeave()
{
    kvDialogs::Dialog dialog(500, 600, true, true, false, false, /*fixedSize=*/true, nullptr);
    auto* layout = new QVBoxLayout();
    auto* text = new QLabel(QStringLiteral("content"));
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(text);
    dialog.setContentLayout(layout);
    dialog.addButton(new QPushButton(QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.titleBar()->height(), 32);
    QDialogButtonBox* box = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(box && box->parentWidget());
    QCOMPARE(box->parentWidget()->height(), 44);
    QVERIFY(text->height() > 600 - 44 - 32 - 40);
}

void TestDialogs::messageBoxStandardButtons_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << int(TrevaloMessageBox::Ok | TrevaloMessageBox::Cancel) << "OK" << int(TrevaloMessageBox::Ok);
    QTest::newRow("Cancel") << int(TrevaloMessageBox::Ok | TrevaloMessageBox::Cancel) << "Cancel"
                            << int(TrevaloMessageBox::Cancel);
    QTest::newRow("Yes") << int(TrevaloMessageBox::Yes | TrevaloMessageBox::No) << "Yes" << int(TrevaloMessageBox::Yes);
    QTest::newRow("No") << int(TrevaloMessageBox::Yes | TrevaloMessageBox::No) << "No" << int(TrevaloMessageBox::No);
    QTest::newRow("Discard") << int(TrevaloMessageBox::Save | TrevaloMessageBox::Discard) << "Discard"
                             << int(TrevaloMessageBox::Discard);
    QTest::newRow("Quit carries the application name")
        << int(TrevaloMessageBox::Quit) << "Quit Trevalo" << int(TrevaloMessageBox::Quit);
    QTest::newRow("Overwrite, an id of its own") << int(TrevaloMessageBox::Overwrite | TrevaloMessageBox::SaveAs)
                                                 << "Overwrite" << int(TrevaloMessageBox::Overwrite);
    QTest::newRow("Save as, an id of its own") << int(TrevaloMessageBox::Overwrite | TrevaloMessageBox::SaveAs)
                                               << "Save as..." << int(TrevaloMessageBox::SaveAs);
}

void TestDialogs::messageBoxStandardButtons()
{
    QFETCH(int, buttons);
    QFETCH(QString, caption);
    QFETCH(int, result);
    TrevaloMessageBox box(QStringLiteral("Trevalo"), QStringLiteral("Text"), QStringLiteral("Title"),
        TrevaloMessageBox::Question, TrevaloMessageBox::StandardButtons(buttons), nullptr);
    QSignalSpy clicked(&box, &TrevaloMessageBox::clicked);
    box.show();
    QAbstractButton* button = TestSupport::FindButton(&box, caption);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(box.result(), result);
    QCOMPARE(int(box.GetSelectedButton()), result);
    QCOMPARE(box.GetClickedButton(), button);
    QVERIFY(!box.isVisible());
}

void TestDialogs::messageBoxButtonOrderAndCaptions()
{
    TrevaloMessageBox box(QStringLiteral("Trevalo"), QString(), QString(), TrevaloMessageBox::NoIcon,
        TrevaloMessageBox::Ok | TrevaloMessageBox::Cancel, nullptr);
    const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 2);
    // Created OK first, Cancel second; the box lays them out by role.
    QCOMPARE(buttons.at(0)->text(), QStringLiteral("OK"));
    QCOMPARE(buttons.at(1)->text(), QStringLiteral("Cancel"));
    QCOMPARE(box.FindStandardButton(buttons.at(1)), TrevaloMessageBox::Cancel);
    QCOMPARE(box.FindStandardButton(nullptr), TrevaloMessageBox::NoButton);
    QCOMPARE(buttons.at(0)->minimumHeight(), 26);
    QCOMPARE(buttons.at(0)->minimumWidth(), 80);
}

void TestDialogs::messageBoxCustomButtons()
{
    TrevaloMessageBox box(QStringLiteral("Trevalo"), nullptr);
    auto* zero = new QPushButton(QStringLiteral("Registered with 0"));
    auto* outside = new QPushButton(QStringLiteral("Outside the table"));
    QCOMPARE(box.AddButton(nullptr, QDialogButtonBox::AcceptRole, TrevaloMessageBox::NoButton), nullptr);
    box.AddButton(zero, QDialogButtonBox::AcceptRole, TrevaloMessageBox::NoButton);
    box.AddButton(outside, QDialogButtonBox::ActionRole, static_cast<TrevaloMessageBox::StandardButton>(0x3));
    QSignalSpy clicked(&box, &TrevaloMessageBox::clicked);

    box.show();
    QTest::mouseClick(outside, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY2(box.isVisible(), "an id outside the table leaves the box open");

    box.setResult(-1);
    QTest::mouseClick(zero, Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), 0);
    QCOMPARE(box.GetClickedButton(), zero);
}

void TestDialogs::messageBoxEscapeAndCloseGiveCancel_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape with only OK shown") << true;
    QTest::newRow("the window's close button") << false;
}

void TestDialogs::messageBoxEscapeAndCloseGiveCancel()
{
    QFETCH(bool, escape);
    TrevaloMessageBox box(QStringLiteral("Trevalo"), QStringLiteral("Text"), QString(), TrevaloMessageBox::Information,
        TrevaloMessageBox::Ok, nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    if (escape)
        QTest::keyClick(&box, Qt::Key_Escape);
    else
        box.close();
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(TrevaloMessageBox::Cancel));
    QCOMPARE(box.GetSelectedButton(), TrevaloMessageBox::Cancel);
    QCOMPARE(box.GetClickedButton(), nullptr);
}

void TestDialogs::messageBoxTitleIconAndDefault()
{
    TrevaloMessageBox box(QStringLiteral("Trevalo"), QStringLiteral("Text"), QString(), TrevaloMessageBox::NoIcon,
        TrevaloMessageBox::Yes | TrevaloMessageBox::No, nullptr);
    QCOMPARE(box.GetMessageTitle(), QStringLiteral("Message"));
    QCOMPARE(box.GetMessageText(), QStringLiteral("Text"));

    QList<QLabel*> labels = box.findChildren<QLabel*>();
    QLabel* iconLabel = nullptr;
    for (QLabel* label : labels)
    {
        if (label->text().isEmpty())
            iconLabel = label;
    }
    QVERIFY(iconLabel);
    QVERIFY(iconLabel->pixmap(Qt::ReturnByValue).isNull());

    // Several flags: the first of Logo, Critical, Information, Question,
    // Warning is shown.
    box.SetIcon(TrevaloMessageBox::Warning | TrevaloMessageBox::Critical);
    QVERIFY(!iconLabel->pixmap(Qt::ReturnByValue).isNull());
    const QImage shown = iconLabel->pixmap(Qt::ReturnByValue).toImage();
    const QImage critical = QIcon(QStringLiteral(":/Resources/kelvonStatusCritical.svg")).pixmap(32, 32).toImage();
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), critical.convertToFormat(QImage::Format_ARGB32));

    QPushButton* no = qobject_cast<QPushButton*>(TestSupport::FindButton(&box, QStringLiteral("No")));
    QPushButton* yes = qobject_cast<QPushButton*>(TestSupport::FindButton(&box, QStringLiteral("Yes")));
    box.SetDefaultButton(TrevaloMessageBox::Ok);
    QVERIFY(!no->isDefault() && !yes->isDefault());
    box.SetDefaultButton(TrevaloMessageBox::No);
    QVERIFY(no->isDefault());
}

void TestDialogs::messageBoxHelpLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("help scheme") << "qtHelp://com.kelvon.trevalo/doc/index.html";
    QTest::newRow("help scheme in capitals") << "QTHELP://com.kelvon.trevalo/doc/index.html";
    QTest::newRow("absolute path") << "/doc/page.html";
}

void TestDialogs::messageBoxHelpLinks()
{
    QFETCH(QString, link);
    TrevaloMessageBox box(QStringLiteral("Trevalo"), nullptr);
    QSignalSpy help(&box, &TrevaloMessageBox::helpRequested);
    box.OnContentLinkActivated(link);
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.first().first().toString(), link);
}

void TestDialogs::messageBoxWideCaption()
{
    TrevaloMessageBox box(QStringLiteral("Trevalo"), nullptr);
    auto* narrow = new QPushButton(QStringLiteral("Go"));
    auto* wide = new QPushButton(QStringLiteral("A caption far wider than sixty-one pixels"));
    box.AddButton(narrow, QDialogButtonBox::AcceptRole, TrevaloMessageBox::NoButton);
    box.AddButton(wide, QDialogButtonBox::AcceptRole, TrevaloMessageBox::NoButton);
    QCOMPARE(wide->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(wide->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QVERIFY(narrow->sizePolicy().horizontalPolicy() != QSizePolicy::MinimumExpanding);
}

// Names and reasons from outside reach the box inside its text: markup in
// them is text. Only a caller that built the HTML itself has it rendered.
void TestDialogs::messageBoxTextFormat_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("format");
    QTest::newRow("a tag from outside")
        << int(TrevaloMessageBox::Warning)
        << QStringLiteral("Failed to import the venue file '<b>SPOOFED</b><img src=\"/dev/zero\">'.")
        << int(Qt::PlainText);
    QTest::newRow("no icon") << int(TrevaloMessageBox::NoIcon) << QStringLiteral("<b>SPOOFED</b>")
                             << int(Qt::PlainText);
    QTest::newRow("the caller's own HTML")
        << int(TrevaloMessageBox::Question | TrevaloMessageBox::RichText)
        << QStringLiteral("Do you want to <b>save the changes</b>?") << int(Qt::RichText);
}

void TestDialogs::messageBoxTextFormat()
{
    QFETCH(int, icon);
    QFETCH(QString, text);
    QFETCH(int, format);
    TrevaloMessageBox box(
        QStringLiteral("Trevalo"), text, QString(), TrevaloMessageBox::Icons(icon), TrevaloMessageBox::Ok, nullptr);
    QCOMPARE(box.GetMessageText(), text);
    QLabel* shown = nullptr;
    for (QLabel* label : box.findChildren<QLabel*>())
    {
        if (label->text() == text)
            shown = label;
    }
    QVERIFY(shown);
    QCOMPARE(int(shown->textFormat()), format);
}

namespace
{
// The places of the toolkit that show a name, a title or a message from
// outside, and what each shows of the text.
const QStringList ShowingPlaces = {QStringLiteral("message box"), QStringLiteral("dialog title"),
    QStringLiteral("dock title"), QStringLiteral("menu section"), QStringLiteral("link caption"),
    QStringLiteral("table caption"), QStringLiteral("progress status"), QStringLiteral("tooltip")};

QString ShownIn(const QString& place, const QString& text)
{
    if (place == QLatin1String("message box"))
    {
        TrevaloMessageBox box(
            QStringLiteral("Trevalo"), text, QString(), TrevaloMessageBox::Warning, TrevaloMessageBox::Ok, nullptr);
        return box.GetMessageText();
    }
    if (place == QLatin1String("dialog title"))
    {
        kvDialogs::Dialog dialog(nullptr);
        dialog.setDialogTitle(text);
        return dialog.titleBar()->dialogTitle();
    }
    if (place == QLatin1String("dock title"))
    {
        DockWidget dock(nullptr, nullptr, DockWidget::DockThin, false, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
        dock.SetTitle(text);
        for (const QLabel* label : dock.findChildren<QLabel*>())
        {
            if (!label->text().isEmpty())
                return label->text();
        }
        return QString();
    }
    if (place == QLatin1String("menu section"))
    {
        Menu menu;
        menu.addSection(text);
        return qobject_cast<QLabel*>(static_cast<QWidgetAction*>(menu.actions().first())->defaultWidget())->text();
    }
    if (place == QLatin1String("link caption"))
    {
        LinkButtonEditor link(QIcon(), QIcon(), false, nullptr);
        link.SetText(text);
        return link.GetText();
    }
    if (place == QLatin1String("table caption"))
    {
        FrozenColumnTableWidget table(nullptr);
        table.SetColumnCount(5);
        table.SetHorizontalHeaderLabels(
            {QStringLiteral("First"), text, QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")});
        for (const QLabel* label : table.GetContentHeader()->findChildren<QLabel*>())
        {
            if (!label->text().isEmpty())
                return label->text();
        }
        return QString();
    }
    if (place == QLatin1String("progress status"))
    {
        AppProgressDialog dialog(nullptr);
        dialog.SetStatusText(text);
        dialog.SetProgressInformation(0, 100, 40, true, false, false);
        for (const QLabel* label : dialog.findChildren<QLabel*>())
        {
            if (label->wordWrap())
                return label->text();
        }
        return QString();
    }
    return TestSupport::ShownToolTip(UiUtilities::PlainToolTip(text));
}
} // namespace

// A name from a venue server or a project file that would read backwards or
// hide a part shows each such character as its code, in every place, and a
// name of any length keeps to its bound with "…".
void TestDialogs::namesShowTheirHiddenCharacters_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const struct
    {
        const char* name;
        uint codePoint;
    } characters[] = {{"right-to-left override", 0x202E}, {"left-to-right embedding", 0x202A},
        {"left-to-right isolate", 0x2066}, {"pop directional isolate", 0x2069}, {"zero-width space", 0x200B},
        {"zero-width joiner", 0x200D}, {"byte-order mark", 0xFEFF}};
    for (const QString& place : ShowingPlaces)
    {
        for (const auto& character : characters)
        {
            const QString hidden = QString(QChar(character.codePoint));
            QTest::newRow(qPrintable(place + QStringLiteral(", ") + QLatin1String(character.name)))
                << place << QStringLiteral("Hall ") + hidden + QStringLiteral(" evil 1")
                << QStringLiteral("Hall <U+%1> evil 1")
                       .arg(QString::number(character.codePoint, 16).toUpper().rightJustified(4, QLatin1Char('0')));
        }
        QTest::newRow(qPrintable(place + QStringLiteral(", 60 000 characters")))
            << place << QString(60000, QLatin1Char('9')) << QString();
    }
}

void TestDialogs::namesShowTheirHiddenCharacters()
{
    QFETCH(QString, place);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    const QString seen = ShownIn(place, text);
    if (!shown.isEmpty())
    {
        QCOMPARE(seen, shown);
        return;
    }
    // Cut at its end, or in its middle where it is one word in a box.
    QVERIFY2(seen.size() < 4000, qPrintable(QString::number(seen.size())));
    QVERIFY(seen.startsWith(QStringLiteral("999")));
    QVERIFY(seen.contains(QChar(0x2026)));
}

// A failure that quotes 60 000 characters of an update index (one word, or
// many) keeps the box within the screen and its button in sight.
void TestDialogs::messageBoxOfAHugeTextFitsTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    // What of the message stays in sight.
    QTest::addColumn<QString>("kept");
    QTest::newRow("one word of 60 000 characters")
        << QStringLiteral("Check for updates failed: the version '%1' cannot be read.")
               .arg(QString(60000, QLatin1Char('9')))
        << true << QStringLiteral("9' cannot be read.");
    QTest::newRow("60 000 characters in words")
        << QStringLiteral("Check for updates failed: ") + QStringLiteral("version ").repeated(7500) << true
        << QStringLiteral("Check for updates failed: version");
    QTest::newRow("a thousand lines") << QStringLiteral("line\n").repeated(1000) << true
                                      << QStringLiteral("line\nline");
    QTest::newRow("a message of the program stays whole")
        << QStringLiteral("Failed to import the venue file '/home/anna/Venues/Arena.kvjx2'.") << false
        << QStringLiteral("Failed to import the venue file '/home/anna/Venues/Arena.kvjx2'.");
}

void TestDialogs::messageBoxOfAHugeTextFitsTheScreen()
{
    QFETCH(QString, text);
    QFETCH(bool, cut);
    QFETCH(QString, kept);
    TrevaloMessageBox box(QStringLiteral("Trevalo"), text, QStringLiteral("Error"), TrevaloMessageBox::Warning,
        TrevaloMessageBox::Ok, nullptr);
    QCOMPARE(box.IsTextCut(), cut);
    if (!cut)
        QCOMPARE(box.GetMessageText(), text);
    QVERIFY2(box.GetMessageText().contains(kept), qPrintable(box.GetMessageText().left(300)));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(box.frameGeometry().width() <= screen.width() && box.frameGeometry().height() <= screen.height(),
        qPrintable(QStringLiteral("%1 x %2").arg(box.frameGeometry().width()).arg(box.frameGeometry().height())));
    QAbstractButton* ok = TestSupport::FindButton(&box, QStringLiteral("OK"));
    QVERIFY(ok && ok->isVisible());
    const QRect button(ok->mapTo(&box, QPoint(0, 0)), ok->size());
    QVERIFY(box.rect().contains(button));
    box.grab().save(TestSupport::ReviewPicture(
        QStringLiteral("messagebox-%1.png")
            .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))),
        QStringLiteral("dialogs")));
}

void TestDialogs::entryCustomButtons_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("roleCount");
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("index");
    const QStringList two = {QStringLiteral("Keep mine"), QStringLiteral("Take theirs")};
    QTest::newRow("second custom button") << two << 2 << "Take theirs" << 0x10000000 << 1;
    QTest::newRow("first custom button") << two << 2 << "Keep mine" << 0x10000000 << 0;
    QTest::newRow("standard button leaves the index") << two << 2 << "Cancel" << 0x400000 << -7;
    QTest::newRow("two texts but one role add no custom button") << two << 1 << "Cancel" << 0x400000 << -7;
}

void TestDialogs::entryCustomButtons()
{
    QFETCH(QStringList, texts);
    QFETCH(int, roleCount);
    QFETCH(QString, click);
    QFETCH(int, result);
    QFETCH(int, index);
    QList<QDialogButtonBox::ButtonRole> roles;
    for (int i = 0; i < roleCount; ++i)
        roles.append(QDialogButtonBox::AcceptRole);
    int clickedIndex = -7;
    bool customShown = false;
    QTimer::singleShot(0, [&]() {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        customShown = TestSupport::FindButton(modal, texts.first()) != nullptr;
    });
    ClickInNextModalBox(click);
    const int answer = ApplicationMessageBox::messageBox(TrevaloMessageBox::Question, nullptr,
        QStringLiteral("Trevalo - Warning"), QStringLiteral("Which one?"), TrevaloMessageBox::Cancel,
        TrevaloMessageBox::Cancel, &texts, &roles, &clickedIndex);
    QCOMPARE(answer, result);
    QCOMPARE(clickedIndex, index);
    QCOMPARE(customShown, roleCount == texts.size());
}

void TestDialogs::entryBatchModeShowsNothing()
{
    m_fixture.m_application.SetBatchMode(true);
    const int answer =
        ApplicationMessageBox::messageBox(TrevaloMessageBox::Warning, nullptr, QStringLiteral("Trevalo - Warning"),
            QStringLiteral("Overwrite?"), TrevaloMessageBox::Yes | TrevaloMessageBox::No, TrevaloMessageBox::No);
    m_fixture.m_application.SetBatchMode(false);
    QCOMPARE(answer, int(TrevaloMessageBox::No));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestDialogs::progressClosesAtMaximum_data()
{
    QTest::addColumn<bool>("okVisible");
    QTest::newRow("without the Ok button it closes itself") << false;
    QTest::newRow("with the Ok button it stays open") << true;
}

void TestDialogs::progressClosesAtMaximum()
{
    QFETCH(bool, okVisible);
    AppProgressDialog dialog(nullptr);
    QCOMPARE(dialog.size(), QSize(440, 150));
    dialog.SetProgressInformation(0, 100, 10, true, okVisible, true);
    QVERIFY(dialog.isVisible());
    dialog.SetProgressInformation(0, 100, 100, true, okVisible, true);
    QCOMPARE(dialog.isVisible(), okVisible);
    QCOMPARE(dialog.findChild<QProgressBar*>()->value(), 100);
    if (!okVisible)
        return;
    QAbstractButton* ok = TestSupport::FindButton(&dialog, QStringLiteral("Ok"));
    QVERIFY(ok && ok->isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

void TestDialogs::progressIgnoresOutOfRangeAndStatusWaits()
{
    AppProgressDialog dialog(nullptr);
    auto* bar = dialog.findChild<QProgressBar*>();
    QLabel* status = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>())
    {
        if (label->wordWrap())
            status = label;
    }
    QVERIFY(status);
    dialog.SetStatusText(QStringLiteral("Reading project"));
    QCOMPARE(status->text(), QString());
    dialog.SetProgressInformation(0, 100, 40, true, false, false);
    QCOMPARE(status->text(), QStringLiteral("Reading project"));
    QCOMPARE(bar->value(), 40);
    dialog.SetProgressInformation(20, 60, 70, true, false, false);
    QCOMPARE(bar->value(), 40);
    dialog.SetProgressInformation(20, 60, 10, true, false, false);
    QCOMPARE(bar->value(), 40);
    QVERIFY(dialog.isVisible());
    dialog.SetProgressInformation(0, 100, 50, false, false, false);
    QVERIFY(!dialog.isVisible());
    // The status names files as they are named: text, never markup.
    QCOMPARE(status->textFormat(), Qt::PlainText);
}

void TestDialogs::mainWindowProgressPath()
{
    MainWindow window;
    AppProgressDialog* progress = window.GetProgressDialog();
    QVERIFY(progress);
    QCOMPARE(progress->parentWidget(), &window);
    window.UpdateProgressMessage(QStringLiteral("Writing project file ..."));
    window.ShowProgress(30, true, 0, 100, false, false);
    QVERIFY(progress->isVisible());
    QVERIFY(progress->isModal());
    QCOMPARE(progress->findChild<QProgressBar*>()->value(), 30);
    bool statusShown = false;
    for (QLabel* label : progress->findChildren<QLabel*>())
        statusShown |= label->text() == QStringLiteral("Writing project file ...");
    QVERIFY(statusShown);
    window.ShowProgress(100, true, 0, 100, false, false);
    QVERIFY(!progress->isVisible());
}

void TestDialogs::progressCancelStopsTheOperation()
{
    MainWindow window;
    AppProgressDialog* progress = window.GetProgressDialog();
    window.ShowProgress(10, true, 0, 100, false, false);
    QAbstractButton* cancel = TestSupport::FindButton(progress, QStringLiteral("Cancel"));
    QVERIFY(cancel);
    // Only an operation that can stop offers it.
    QVERIFY(!cancel->isVisible());
    window.SetProgressCancellable(true);
    window.ShowProgress(20, true, 0, 100, false, false);
    QVERIFY(cancel->isVisible() && cancel->isEnabled());
    QVERIFY(!window.IsProgressCancelled());
    // For a person to look at, by day and at other scale factors.
    progress->grab().save(TestSupport::ReviewPicture(QStringLiteral("progress-cancel.png")));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(window.IsProgressCancelled());
    // The window stays until the operation ends where it next asks.
    QVERIFY(progress->isVisible());
    QVERIFY(!cancel->isEnabled());
    // A new operation starts uncancelled; Escape cancels too while it runs.
    window.SetProgressCancellable(true);
    QVERIFY(!window.IsProgressCancelled());
    QTest::keyClick(progress, Qt::Key_Escape);
    QVERIFY(window.IsProgressCancelled());
    QVERIFY(progress->isVisible());
    window.SetProgressCancellable(false);
    QVERIFY(!window.IsProgressCancelled());
    window.ShowProgress(100, true, 0, 100, false, false);
    QVERIFY(!progress->isVisible());
    QVERIFY(!cancel->isVisible());
}

// The window holds the keyboard while the operation runs: a key meant for
// the window behind it (Ctrl+Z during a step's parts) is named as not
// taken, where it went nowhere without a word; Escape where the operation
// cannot stop is told so too. A modifier alone is no key, and the refusal
// goes with the operation.
void TestDialogs::progressTellsTheKeysItDidNotTake()
{
    MainWindow window;
    AppProgressDialog* progress = window.GetProgressDialog();
    QLabel* status = nullptr;
    for (QLabel* label : progress->findChildren<QLabel*>())
    {
        if (label->wordWrap())
            status = label;
    }
    QVERIFY(status);
    window.SetProgressCancellable(false);
    window.UpdateProgressMessage(QStringLiteral("Delete plane..."));
    window.ShowProgress(10, true, 0, 100, false, false);
    QCOMPARE(status->text(), QStringLiteral("Delete plane..."));
    QTest::keyClick(progress, Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(status->text(), QStringLiteral("Delete plane..."));
    const QString undo = QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText);
    QTest::keyClick(progress, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY2(status->text().startsWith(QStringLiteral("Delete plane...\n") + undo + QStringLiteral(" was not taken")),
        qPrintable(status->text()));
    QTest::keyClick(progress, Qt::Key_Escape);
    QVERIFY(progress->isVisible());
    QVERIFY(!window.IsProgressCancelled());
    QVERIFY2(status->text().contains(QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText)),
        qPrintable(status->text()));
    // The next part's update keeps the refusal in sight.
    window.ShowProgress(50, true, 0, 100, false, false);
    QVERIFY(status->text().contains(QStringLiteral("not taken")));
    window.ShowProgress(100, true, 0, 100, false, false);
    QVERIFY(!progress->isVisible());
    window.UpdateProgressMessage(QStringLiteral("Paste..."));
    window.ShowProgress(10, true, 0, 100, false, false);
    QCOMPARE(status->text(), QStringLiteral("Paste..."));
    window.ShowProgress(100, true, 0, 100, false, false);
}

void TestDialogs::progressWindowGivesTheKeyboardBack_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("clicked");
    for (const bool clicked : {false, true})
    {
        // A click on the main window while the progress shows gives the
        // display's focus to the blocked window, which Qt does not make
        // its active one: the keyboard must come back all the same.
        const char* when = clicked ? ", the window clicked meanwhile" : "";
        QTest::addRow("the main window's progress%s", when) << QStringLiteral("main") << clicked;
        QTest::addRow("the update download's progress%s", when) << QStringLiteral("download") << clicked;
        QTest::addRow("the parts list's print progress%s", when) << QStringLiteral("print") << clicked;
        // Every other dialog of the window's application.
        QTest::addRow("a message box%s", when) << QStringLiteral("box") << clicked;
    }
}

// The tests' displays have no window manager, as the one where the keys
// after an import of thousands of planes went nowhere: a modal window that
// took the focus and closed left it with no window until a click.
void TestDialogs::progressWindowGivesTheKeyboardBack()
{
    QFETCH(QString, kind);
    MainWindow window;
    window.resize(800, 600);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    std::unique_ptr<QDialog> owned;
    QDialog* progress = nullptr;
    if (kind == QLatin1String("main"))
    {
        window.ShowProgress(10, true, 0, 100, false, false);
        progress = window.GetProgressDialog();
    }
    else if (kind == QLatin1String("download"))
    {
        owned = std::make_unique<WebUpdateNamespace::ProgressDialog>(
            WebUpdateNamespace::ProgressDialog::ProgressDialogModeSelf, QStringLiteral("Download"), &window);
        progress = owned.get();
    }
    else if (kind == QLatin1String("box"))
    {
        auto* box = new TrevaloMessageBox(QStringLiteral("Trevalo"), QStringLiteral("Text"), QStringLiteral("Title"),
            TrevaloMessageBox::NoIcon, TrevaloMessageBox::Ok, &window);
        owned.reset(box);
        box->setModal(true);
        box->show();
    }
    else
    {
        // As the parts list's print makes it.
        auto* dialog = new QProgressDialog(QStringLiteral("Printing"), QStringLiteral("Cancel"), 0, 10, &window);
        owned.reset(dialog);
        dialog->setWindowModality(Qt::WindowModal);
        FocusReturn::Install(dialog);
        dialog->setMinimumDuration(0);
        dialog->show();
    }
    QVERIFY(progress || owned);
    if (!progress)
        progress = owned.get();
    QTRY_VERIFY(progress->isActiveWindow());
    QFETCH(bool, clicked);
    if (clicked)
    {
        // What a click on the window does without a window manager to
        // refuse it: the display's focus goes to the window (Qt itself
        // asks for none for a blocked window).
        QProcess focus;
        focus.start(
            QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QString::number(quint64(window.winId()))});
        QVERIFY2(focus.waitForFinished(30000) && focus.exitCode() == 0, "xdotool windowfocus failed");
        // The display's report of the focus taken reaches the program while
        // the progress shows (Qt keeps the progress the active window).
        QCoreApplication::processEvents();
    }
    if (kind == QLatin1String("main"))
        window.ShowProgress(100, true, 0, 100, false, false);
    else
        progress->hide();
    QVERIFY(!progress->isVisible());
    QTRY_VERIFY(window.isActiveWindow());
    QVERIFY(QApplication::activeWindow() == &window);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"

// The file dialog shows a name that would read backwards with its marks
// wherever it shows it: the list, the "Look in" box (a folder so named),
// the sidebar (such a folder put there), the name field after a
// completion, and the name field after an accept refused (No to
// overwriting the file). The file chosen, by a click in the list, by its
// name as listed typed into the name field, by the completion (by keys
// alone in a save: that file, with its own type, and no other), or after
// the refusal, is the file as it is named.
void TestDialogs::fileDialogListsHiddenCharactersAsMarks_data()
{
    QTest::addColumn<QString>("place");
    for (const char* place : {"chosen in the list", "its listed name typed", "look in", "sidebar", "completed",
             "overwrite refused", "typed by keys in an open", "typed by keys for a new file",
             "its marks typed by hand for a new file", "completed by keys in a save"})
        QTest::newRow(place) << QString::fromLatin1(place);
}

void TestDialogs::fileDialogListsHiddenCharactersAsMarks()
{
    QFETCH(QString, place);
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QString folderName = QStringLiteral("Dir\u202Egnp\u200B");
    const QString folderListed = QStringLiteral("Dir<U+202E>gnp<U+200B>");
    const QString folder = place == QLatin1String("look in") || place == QLatin1String("sidebar")
        ? temporary.filePath(folderName)
        : temporary.path();
    QVERIFY(QDir().mkpath(folder));
    const QString name = QStringLiteral("Mix\u202Etxt.exe\u200B.kvpr");
    const QString listed = QStringLiteral("Mix<U+202E>txt.exe<U+200B>.kvpr");
    // A save under a name no file has yet, typed key by key: with the
    // characters themselves, or with their marks as the field shows them
    // (typed by hand, they stand for the characters as well: the field
    // shows both alike, and the file is listed by those marks after).
    const bool newFile = place.endsWith(QLatin1String("for a new file"));
    const bool typedByKeys = place.startsWith(QLatin1String("typed by keys")) || newFile;
    if (!newFile)
    {
        QFile file(QDir(folder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A save of a project by keys alone: the start of the name typed, the
    // first suggestion taken by Down and Return. Beside the project lies a
    // file of its name and another type, which the save's filter leaves
    // out of the suggestions.
    const bool completedByKeys = place == QLatin1String("completed by keys in a save");
    QString filter;
    if (completedByKeys)
    {
        filter = QStringLiteral("Trevalo project (*.kvpr)");
        QFile other(QDir(folder).filePath(QStringLiteral("Mix\u202Etxt.exe\u200B.csv")));
        QVERIFY(other.open(QIODevice::WriteOnly));
    }
    bool completing = false;
    const bool saving = place == QLatin1String("overwrite refused") || newFile || completedByKeys;
    QStringList shown;
    QStringList elsewhere; // what the place the row is about shows
    int polls = 0;
    bool refused = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, &poll, [&]() {
        // The overwrite question: No once, then Yes.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        {
            if (!refused)
            {
                elsewhere << box->text();
                refused = true;
                box->button(QMessageBox::No)->click();
            }
            else
                box->button(QMessageBox::Yes)->click();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* list = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
        auto* field = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!list || !field || !list->model())
            return;
        if (refused)
        {
            // Back from the refusal: the field shows the name as listed.
            poll.stop();
            elsewhere << field->text();
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            poll.start();
            return;
        }
        // The completion's keys are sent; the poll waits for the question.
        if (completing)
            return;
        QModelIndex found;
        shown.clear();
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
        {
            const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
            shown << index.data().toString();
            if (index.data(QFileSystemModel::FileNameRole).toString() == name)
                found = index;
        }
        if (typedByKeys)
        {
            poll.stop();
            field->setFocus();
            field->selectAll();
            // A key a turn, as a user types: the field marks in between.
            for (const QChar c : place.startsWith(QLatin1String("its marks")) ? listed : name)
            {
                TestSupport::TypeKeys(field, QString(c));
                QCoreApplication::processEvents();
            }
            // The field marks what came in a later turn.
            QTest::qWaitFor([field] { return !field->text().contains(QChar(0x202E)); }, 2000);
            elsewhere << field->text();
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return;
        }
        // A list that never shows the file ends the dialog unanswered.
        if (!found.isValid() && ++polls < 500)
            return;
        poll.stop();
        if (!found.isValid())
        {
            dialog->reject();
            return;
        }
        if (place == QLatin1String("look in"))
        {
            auto* box = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"));
            elsewhere << box->currentText();
        }
        else if (place == QLatin1String("sidebar"))
        {
            dialog->setSidebarUrls({QUrl::fromLocalFile(folder)});
            auto* sidebar = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
            auto* delegate = qobject_cast<QStyledItemDelegate*>(sidebar->itemDelegate());
            QVERIFY(delegate);
            for (int row = 0; row < sidebar->model()->rowCount(); ++row)
                elsewhere << delegate->displayText(sidebar->model()->index(row, 0).data(), QLocale());
        }
        if (completedByKeys)
        {
            poll.stop();
            completing = true;
            QCompleter* completer = field->completer();
            QVERIFY(completer);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("Mi"));
            QAbstractItemView* popup = completer->popup();
            QTRY_VERIFY(popup->isVisible() && popup->model()->rowCount() > 0);
            QTest::keyClick(popup, Qt::Key_Down);
            QVERIFY(popup->currentIndex().isValid());
            elsewhere << popup->currentIndex().data().toString();
            // Return takes the suggestion and saves (a Return the
            // suggestion kept from the dialog is pressed again); the
            // question whether to replace the file comes inside it.
            poll.start();
            QTest::keyClick(popup, Qt::Key_Return);
            if (!refused)
                QTest::keyClick(field, Qt::Key_Return);
            if (!refused)
            {
                dialog->reject();
                QFAIL("Return after the completion did not save");
            }
            return;
        }
        // A click on the file in a save dialog puts its name as listed into
        // the field.
        if (place == QLatin1String("its listed name typed") || saving)
            field->setText(listed);
        else if (place == QLatin1String("completed"))
        {
            // Qt's completer puts the name into the field as it is.
            QCompleter* completer = field->completer();
            QVERIFY(completer);
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("Mi"));
            QAbstractItemView* popup = completer->popup();
            QTRY_VERIFY(popup->isVisible() && popup->model()->rowCount() > 0);
            for (int row = 0; row < popup->model()->rowCount(); ++row)
                elsewhere << popup->model()->index(row, 0).data().toString();
            // Chosen with a click (Return would also accept the dialog).
            const QRect first = popup->visualRect(popup->model()->index(0, 0));
            QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, first.center());
            QTRY_VERIFY(!popup->isVisible());
            // The field takes what it shows in a later turn.
            QTest::qWaitFor([field] { return !field->text().contains(QChar(0x202E)); }, 2000);
            elsewhere << field->text();
        }
        else
            list->selectionModel()->select(found, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // As the dialog's Open button does.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        if (saving)
            poll.start();
    });
    poll.start();
    const QString chosen = saving ? FileDialogs::SaveFileName(nullptr, QStringLiteral("Save"), folder, filter)
                                  : FileDialogs::OpenFileName(nullptr, QStringLiteral("Open"), folder, QString());
    poll.stop();
    if (!newFile)
        QVERIFY2(shown.contains(listed), qPrintable(shown.join(QLatin1String(" | "))));
    QVERIFY(!shown.contains(name));
    for (const QString& text : elsewhere)
    {
        QVERIFY2(!text.contains(QChar(0x202E)) && !text.contains(QChar(0x200B)), qPrintable(text));
        QVERIFY2(text.contains(listed) || text.contains(folderListed), qPrintable(text));
        QVERIFY2(!text.contains(name), qPrintable(text));
    }
    if (place != QLatin1String("chosen in the list") && place != QLatin1String("its listed name typed"))
        QVERIFY2(!elsewhere.isEmpty(), qPrintable(place));
    QCOMPARE(chosen, QDir(folder).filePath(name));
}

// The read-back of what a window shows (for the walk from outside): a
// label's markup as it renders, a tooltip as it renders, a box's entries,
// the tabs a dialog does not show yet, but nothing hidden by itself.
void TestDialogs::shownTextsReadWhatAWindowShows()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Title"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* rich = new QLabel(QStringLiteral("<b>bold</b> &amp; more"), &dialog);
    rich->setObjectName(QStringLiteral("rich"));
    rich->setToolTip(QStringLiteral("<i>tip</i>"));
    auto* plain = new QLabel(QStringLiteral("<b>typed</b>"), &dialog);
    plain->setObjectName(QStringLiteral("plain"));
    plain->setTextFormat(Qt::PlainText);
    auto* box = new QComboBox(&dialog);
    box->setObjectName(QStringLiteral("box"));
    box->addItems({QStringLiteral("first"), QStringLiteral("second")});
    auto* tabs = new QTabWidget(&dialog);
    auto* later = new QLabel(QStringLiteral("on the second tab"));
    later->setObjectName(QStringLiteral("later"));
    tabs->addTab(new QWidget, QStringLiteral("One"));
    tabs->addTab(later, QStringLiteral("Two"));
    auto* hidden = new QLabel(QStringLiteral("never shown"), &dialog);
    hidden->setObjectName(QStringLiteral("hidden"));
    for (QWidget* widget : std::initializer_list<QWidget*>{rich, plain, box, tabs, hidden})
        layout->addWidget(widget);
    hidden->hide();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QStringList read;
    for (const ShownTexts::Entry& entry : ShownTexts::Read(&dialog, false))
        read << entry.widget.section(QLatin1Char('('), 0, 0) + QLatin1Char(' ') + entry.part + QLatin1Char(' ')
                + entry.text;
    for (const QString& expected : {QStringLiteral("QDialog title Title"), QStringLiteral("rich text bold & more"),
             QStringLiteral("rich tooltip tip"), QStringLiteral("plain text <b>typed</b>"),
             QStringLiteral("box item 1 second"), QStringLiteral("later text on the second tab")})
        QVERIFY2(
            read.contains(expected), qPrintable(expected + QLatin1String(" in: ") + read.join(QLatin1String(" | "))));
    QVERIFY2(
        !read.join(QLatin1Char('|')).contains(QLatin1String("never shown")), qPrintable(read.join(QLatin1Char('|'))));
    // Only what shows now: the second tab is not read.
    QStringList shown;
    for (const ShownTexts::Entry& entry : ShownTexts::Read(&dialog, true))
        shown << entry.text;
    QVERIFY(!shown.contains(QStringLiteral("on the second tab")));
    QVERIFY(shown.contains(QStringLiteral("bold & more")));
}

// A tooltip of a long name from outside wraps within the screen and shows
// the whole name.
void TestDialogs::longToolTipWrapsWithinTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one word of 611 characters") << QString(611, QLatin1Char('w'));
    QTest::newRow("words of 40 characters")
        << (QString(40, QLatin1Char('w')) + QLatin1Char(' ')).repeated(14).trimmed();
    QTest::newRow("a short name") << QStringLiteral("Main <U+202E>");
}

void TestDialogs::longToolTipWrapsWithinTheScreen()
{
    QFETCH(QString, text);
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const QString tip = UiUtilities::PlainToolTip(text);
    QToolTip::showText(owner.mapToGlobal(QPoint(10, 10)), tip, &owner);
    QLabel* label = nullptr;
    QTRY_VERIFY((label = qobject_cast<QLabel*>([]() -> QWidget* {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (widget->inherits("QTipLabel") && widget->isVisible())
                return widget;
        }
        return nullptr;
    }())));
    const QRect screen = owner.screen()->availableGeometry();
    QVERIFY2(label->width() <= screen.width() / 2, qPrintable(QString::number(label->width())));
    QString seen = TestSupport::ShownToolTip(tip);
    if (text.size() > 60)
        seen.remove(QLatin1Char('\n'));
    // A name of one line: cut to the notes' length, as every tooltip is.
    QCOMPARE(seen, ShownText::Note(text));
    QToolTip::hideText();
}
