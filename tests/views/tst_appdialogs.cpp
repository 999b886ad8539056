#include "../projectfile/ProjectFileFixture.h"
#include "../widgets/WidgetTestSupport.h"
#include "Application/Controller/ApplicationDevelopmentStatusController.h"
#include "Application/UI/PasswordDialog.h"
#include "Application/UI/PreferencesDialog.h"
#include "Application/UI/PrintPreviewDialog.h"
#include "Application/UI/ProjectSettingsDialog.h"
#include "Application/UI/SystemInfoDialog.h"
#include "VenueVault/VenueVault/UI/VenueDbDialog.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

class TestAppDialogs : public QObject
{
    Q_OBJECT

private:
    TestSupport::ToolkitFixture m_toolkit;
    std::unique_ptr<TestSupport::ProjectFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<TestSupport::ProjectFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void passwordQuestionAsTheBoxShowsIt()
    {
        Trevalo::PasswordDialog dialog(QStringLiteral("Any Name"), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Password protection"));
        QCOMPARE(dialog.GetMessageText(),
            QStringLiteral("Your project file is protected. \n\nPlease enter your password to unlock:"));
        QCOMPARE(dialog.GetEntryField()->echoMode(), QLineEdit::Password);
        QVERIFY(dialog.GetEntryField()->text().isEmpty());
        QVERIFY(TestSupport::FindButton(&dialog, QStringLiteral("OK")));
        QVERIFY(TestSupport::FindButton(&dialog, QStringLiteral("Cancel")));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.focusWidget(), dialog.GetEntryField());
    }

    void passwordEndsWithTheButton_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK with an empty field") << QString() << QStringLiteral("OK") << 0x400;
        QTest::newRow("blanks around are part of it") << QStringLiteral(" s3cret ") << QStringLiteral("OK") << 0x400;
        QTest::newRow("Cancel") << QStringLiteral("x") << QStringLiteral("Cancel") << 0x400000;
        QTest::newRow("Escape gives Cancel") << QStringLiteral("x") << QString() << 0x400000;
    }

    void passwordEndsWithTheButton()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(int, result);
        Trevalo::PasswordDialog dialog(QStringLiteral("Trevalo"), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.GetEntryField(), typed);
        if (button.isEmpty())
            QTest::keyClick(dialog.GetEntryField(), Qt::Key_Escape);
        else
            TestSupport::FindButton(&dialog, button)->click();
        QCOMPARE(dialog.result(), result);
        QCOMPARE(dialog.password(), typed);
    }

    void preferencesCarryTheirValues_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::newRow("all on") << true;
        QTest::newRow("all off") << false;
    }

    void preferencesCarryTheirValues()
    {
        QFETCH(bool, flag);
        PreferencesDialog dialog(&m_fixture->application, nullptr);
        dialog.SetDayMode(flag);
        dialog.SetSplGradients(flag);
        dialog.SetLoadLastProjectOnProgramStart(flag);
        dialog.SetStartNewProjectWithExampleData(flag);
        dialog.SetSpinComboBoxesByWheel(flag);
        dialog.SetScrollBackToZoomOut(flag);
        dialog.SetRightButtonToRotate(flag);
        dialog.SetCsvSeparator(flag ? Trevalo::CsvSeparatorSemicolon : Trevalo::CsvSeparatorComma);
        dialog.SetWebUpdateDaysBetweenSearch(flag ? 7 : 90);
        QCOMPARE(dialog.IsDayMode(), flag);
        QCOMPARE(dialog.GetSplGradients(), flag);
        QCOMPARE(dialog.IsLoadLastProjectOnProgramStart(), flag);
        QCOMPARE(dialog.IsStartNewProjectWithExampleData(), flag);
        QCOMPARE(dialog.SpinComboBoxesByWheel(), flag);
        QCOMPARE(dialog.ScrollBackToZoomOut(), flag);
        QCOMPARE(dialog.RightButtonToRotate(), flag);
        QCOMPARE(dialog.GetCsvSeparator(), flag ? Trevalo::CsvSeparatorSemicolon : Trevalo::CsvSeparatorComma);
        QCOMPARE(dialog.GetWebUpdateDaysBetweenSearch(), flag ? 7 : 90);
    }

    void preferencesUpdateMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("read");
        QTest::addColumn<bool>("daysEnabled");
        QTest::newRow("not yet chosen shows never") << -1 << 0 << false;
        QTest::newRow("never") << 0 << 0 << false;
        QTest::newRow("at program start") << 1 << 1 << false;
        QTest::newRow("every N days") << 2 << 2 << true;
        QTest::newRow("an unknown mode shows never") << 7 << 0 << false;
    }

    void preferencesUpdateMode()
    {
        QFETCH(int, mode);
        QFETCH(int, read);
        QFETCH(bool, daysEnabled);
        PreferencesDialog dialog(&m_fixture->application, nullptr);
        dialog.SetWebUpdateMode(static_cast<WebUpdateNamespace::WebUpdateMode>(mode));
        QCOMPARE(int(dialog.GetWebUpdateMode()), read);
        QCOMPARE(dialog.findChild<QWidget*>(QStringLiteral("spnbxDaysBetweenWebSearch"))->isEnabled(), daysEnabled);
    }

    void preferencesAntialiasing_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("read");
        QTest::addColumn<QString>("caption");
        QTest::newRow("not a multiple of 4 is ignored") << 6 << 0 << QStringLiteral("Antialiasing:");
        QTest::newRow("0 is off") << 0 << 0 << QStringLiteral("Antialiasing: off");
        QTest::newRow("8 samples") << 8 << 8 << QStringLiteral("Antialiasing: 8x");
        QTest::newRow("beyond the slider is ignored") << 20 << 0 << QStringLiteral("Antialiasing:");
    }

    void preferencesAntialiasing()
    {
        QFETCH(int, samples);
        QFETCH(int, read);
        QFETCH(QString, caption);
        PreferencesDialog dialog(&m_fixture->application, nullptr);
        dialog.SetMSAAValue(samples);
        QCOMPARE(dialog.GetMSAAValue(), read);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblMSAAQuality"))->text(), caption);
        dialog.findChild<QSlider*>(QStringLiteral("sliderMSAA"))->setValue(3);
        QCOMPARE(dialog.GetMSAAValue(), 12);
        QCOMPARE(
            dialog.findChild<QLabel*>(QStringLiteral("lblMSAAQuality"))->text(), QStringLiteral("Antialiasing: 12x"));
    }

    void preferencesIgnoreValuesOutsideTheirRange()
    {
        PreferencesDialog dialog(&m_fixture->application, nullptr);
        QCOMPARE(dialog.GetTabWidget()->count(), 5);
        dialog.SetCurrentIndex(3);
        dialog.SetCurrentIndex(5);
        dialog.SetCurrentIndex(-1);
        QCOMPARE(dialog.GetTabWidget()->currentIndex(), 3);
        dialog.SetCsvSeparator(Trevalo::CsvSeparatorComma);
        dialog.SetCsvSeparator(static_cast<Trevalo::CsvSeparator>(2));
        QCOMPARE(dialog.GetCsvSeparator(), Trevalo::CsvSeparatorComma);
    }

    void preferencesUpdateScheduleOnlyInReleases()
    {
        PreferencesDialog dialog(&m_fixture->application, nullptr);
        const bool release = ApplicationDevelopmentStatusController::GetInstance().GetApplicationDevelopmentStatus()
            == ApplicationDevelopmentStatusController::Release;
        auto* radios = dialog.findChild<QWidget*>(QStringLiteral("frmCheckForUpdateRadios"));
        QCOMPARE(radios->isEnabled(), release);
        QCOMPARE(radios->toolTip().isEmpty(), release);
    }

    void projectSettingsOpenOnAPage_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("shown");
        QTest::newRow("General") << 0 << 0;
        QTest::newRow("Velox project") << 3 << 3;
        QTest::newRow("Air absorption") << 5 << 5;
        QTest::newRow("past the last page is ignored") << 6 << 0;
        QTest::newRow("below the first page is ignored") << -1 << 0;
    }

    void projectSettingsOpenOnAPage()
    {
        QFETCH(int, index);
        QFETCH(int, shown);
        Trevalo::ProjectSettingsDialog dialog(&m_fixture->application, nullptr);
        dialog.setCurrentIndex(static_cast<Trevalo::ProjectSettingsTabIndex>(index));
        QCOMPARE(dialog.currentIndex(), shown);
        const QTabWidget* tabs = dialog.findChild<QTabWidget*>();
        const QStringList expected{QStringLiteral("General"), QStringLiteral("Advanced features"),
            QStringLiteral("Units"), QStringLiteral("Velox project"), QStringLiteral("Protection"),
            QStringLiteral("Air absorption")};
        QCOMPARE(tabs->count(), expected.size());
        for (int i = 0; i < tabs->count(); ++i)
            QCOMPARE(tabs->tabText(i), expected.at(i));
    }

    void projectSettingsChangeTheProjectOnlyOnOk_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("stored");
        QTest::newRow("OK stores") << QStringLiteral("OK") << true;
        QTest::newRow("Cancel stores nothing") << QStringLiteral("Cancel") << false;
    }

    void projectSettingsChangeTheProjectOnlyOnOk()
    {
        QFETCH(QString, button);
        QFETCH(bool, stored);
        m_fixture->project.SetName(QStringLiteral("Arena"));
        m_fixture->project.SetAuthor(QStringLiteral("A. Author"));
        m_fixture->application.m_changed = false;
        Trevalo::ProjectSettingsDialog dialog(&m_fixture->application, nullptr);
        QCOMPARE(dialog.GetNameField()->text(), QStringLiteral("Arena"));
        QCOMPARE(dialog.GetAuthorField()->text(), QStringLiteral("A. Author"));
        dialog.GetNameField()->setText(QStringLiteral("Arena 2"));
        dialog.GetCommentsField()->setPlainText(QStringLiteral("Two shows"));
        TestSupport::FindButton(&dialog, button)->click();
        QCOMPARE(m_fixture->project.GetName(), stored ? QStringLiteral("Arena 2") : QStringLiteral("Arena"));
        QCOMPARE(m_fixture->project.GetComments(), stored ? QStringLiteral("Two shows") : QString());
        QCOMPARE(m_fixture->project.GetAuthor(), QStringLiteral("A. Author"));
        QCOMPARE(m_fixture->application.m_changed, stored);
        QCOMPARE(dialog.result(), stored ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    void systemReportIsSavedAsLatin1()
    {
        SystemInfoDialog dialog(&m_fixture->application, nullptr);
        QVERIFY(dialog.GetSystemInfo().contains(QStringLiteral("Qt version currently used for execution:")));
        QCOMPARE(dialog.findChild<QTextEdit*>(QStringLiteral("textEdit"))->toPlainText(), dialog.GetSystemInfo());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.txt"));
        QString reason;
        QVERIFY(SystemInfoDialog::WriteReport(QStringLiteral("Z\u00fcrich \u2192 Bern\n"), path, &reason));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Z\xfcrich ? Bern\n"));
        QVERIFY(!SystemInfoDialog::WriteReport(
            QStringLiteral("x"), folder.filePath(QStringLiteral("no/report.txt")), &reason));
        QVERIFY(!reason.isEmpty());
    }

    void systemReportCloses()
    {
        SystemInfoDialog dialog(&m_fixture->application, nullptr);
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    void printPreviewAsksForItsPages()
    {
        QPrinter printer(QPrinter::HighResolution);
        PrintPreviewDialog dialog(&printer, nullptr, Qt::WindowFlags());
        // This platform has no style of that name: the application's stays.
        QCOMPARE(dialog.style(), QApplication::style());
        QList<QPrinter*> asked;
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&asked](QPrinter* pages) { asked << pages; });
        dialog.setGeometry(100, 100, 800, 600);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.first(), &printer);
        dialog.reject();
    }

    void venueDatabaseConnectsOnlyByItsType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("connected");
        QTest::newRow("JSONREST") << QStringLiteral("JSONREST") << true;
        QTest::newRow("another type") << QStringLiteral("SOAP") << false;
        QTest::newRow("the type in small letters") << QStringLiteral("jsonrest") << false;
        QTest::newRow("no type") << QString() << false;
    }

    void venueDatabaseConnectsOnlyByItsType()
    {
        QFETCH(QString, type);
        QFETCH(bool, connected);
        kelvon::Ui::VenueDatabase::VenueDbDialog dialog(nullptr);
        QCOMPARE(dialog.ConnectVdb(type), connected);
        QCOMPARE(dialog.GetVdbConnectionInfo(),
            connected ? QStringLiteral("JsonRest connection ") : QStringLiteral("no connection specified"));
        QVERIFY(dialog.GetCentralWidget());
    }

    void venueDatabaseWindowOnlyHidesOnClose()
    {
        QWidget owner;
        auto* dialog = new kelvon::Ui::VenueDatabase::VenueDbDialog(&owner);
        QVERIFY(dialog->ConnectVdb(QStringLiteral("JSONREST")));
        QSignalSpy help(dialog, &kelvon::Ui::VenueDatabase::VenueDbDialog::HelpRequested);
        QSignalSpy dayNight(dialog, &kelvon::Ui::VenueDatabase::VenueDbDialog::DayModeChangeRequested);
        dialog->Open(QGuiApplication::primaryScreen());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(!dialog->isModal());
        dialog->findChild<QPushButton*>(QStringLiteral("pbHelp"))->click();
        QTest::keyClick(dialog, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(help.count(), 1);
        QCOMPARE(dayNight.count(), 1);
        QPointer<QDialog> alive(dialog);
        dialog->close();
        QVERIFY(!dialog->isVisible());
        QVERIFY(alive);
        dialog->Open(nullptr);
        QVERIFY(dialog->isVisible());
    }
};

QTEST_MAIN(TestAppDialogs)
#include "tst_appdialogs.moc"
